package com.brontek.engine;

/** The engine's director as the Java side may use it. */
public final class EngineDirector {
    private EngineDirector() {}

    /** Asks the host program to stop after the current frame; call it on the engine thread only. */
    public static native void end();
}
