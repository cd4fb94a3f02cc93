package com.brontek.engine;

/** Loads the game's native library, whose path the starting program gives in a system property. */
public final class NativeLibrary {
    public static final String PATH_PROPERTY = "kelvo.native.library";

    private NativeLibrary() {}

    /** Loads the library once; its JNI_OnLoad runs and its natives bind. */
    public static void load() {
        String path = System.getProperty(PATH_PROPERTY);
        if (path == null || path.isEmpty()) {
            throw new IllegalStateException("system property " + PATH_PROPERTY + " names no library");
        }
        System.load(path);
    }
}
