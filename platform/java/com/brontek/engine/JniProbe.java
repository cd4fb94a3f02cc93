package com.brontek.engine;

import java.util.ArrayList;
import java.util.List;

/** Java methods the native tests call and that call back into native code. */
public final class JniProbe {
    private static String remembered = "";
    private static final List<String> posted = new ArrayList<>();
    private static Thread engineThread;
    private static int runsOffEngineThread;

    private JniProbe() {}

    public static int add(int a, int b) {
        return a + b;
    }

    public static boolean isBlank(String text) {
        return text == null || text.trim().isEmpty();
    }

    /** The text followed by its length in UTF-16 units, e.g. "ab" gives "ab<2>". */
    public static String echo(String text) {
        return text + "<" + text.length() + ">";
    }

    /** Every argument as Java received it, to check each kind's conversion. */
    public static String describe(int i, boolean z, long j, float f, double d, String s) {
        return i + "|" + z + "|" + j + "|" + f + "|" + d + "|" + s;
    }

    public static void remember(String text) {
        remembered = text;
    }

    public static String remembered() {
        return remembered;
    }

    public static String throwing() {
        throw new IllegalStateException("thrown on purpose");
    }

    /** Records the calling thread as the one posted tasks must run on. */
    public static synchronized void markEngineThread() {
        engineThread = Thread.currentThread();
        runsOffEngineThread = 0;
        posted.clear();
    }

    /**
     * Starts {@code threads} Java threads that each post {@code perThread} tasks, recording
     * "thread:index" when they run; returns once every task is posted.
     */
    public static void postFromThreads(int threads, int perThread) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            final int thread = t;
            Thread poster = new Thread(() -> {
                for (int i = 0; i < perThread; i++) {
                    final String entry = thread + ":" + i;
                    EngineThread.post(() -> record(entry));
                }
            });
            poster.start();
            started.add(poster);
        }
        for (Thread poster : started) {
            poster.join();
        }
    }

    public static void postThrowing() {
        EngineThread.post(() -> {
            throw new IllegalStateException("task thrown on purpose");
        });
    }

    /** The entries of tasks that ran, in the order they ran, separated by commas. */
    public static synchronized String postedRecord() {
        return String.join(",", posted);
    }

    public static synchronized int runsOffEngineThread() {
        return runsOffEngineThread;
    }

    private static synchronized void record(String entry) {
        if (Thread.currentThread() != engineThread) {
            runsOffEngineThread++;
        }
        posted.add(entry);
    }
}
