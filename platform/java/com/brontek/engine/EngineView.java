package com.brontek.engine;

/** The Java side's drawing view: it tells the engine when its surface is ready. */
public final class EngineView {
    private EngineView() {}

    /**
     * The view's drawing surface exists, {@code width} x {@code height} pixels; call it on the engine
     * thread. The first call creates the game's application and launches it; later ones only bring
     * the new size. Whether the game launched.
     */
    public static boolean surfaceCreated(int width, int height) {
        return nativeInit(width, height);
    }

    private static native boolean nativeInit(int width, int height);
}
