package com.brontek.engine;

/** Hands work from any Java thread to the game's engine thread. */
public final class EngineThread {
    private EngineThread() {}

    /**
     * Runs {@code task} on the engine thread during one of its next frames, after every task posted
     * before it from the same thread. An exception the task throws is logged and dropped.
     */
    public static native void post(Runnable task);
}
