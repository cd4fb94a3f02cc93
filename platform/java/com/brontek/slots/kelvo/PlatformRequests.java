package com.brontek.slots.kelvo;

import java.util.ArrayDeque;
import java.util.Deque;

/**
 * Requests that have no real target on this machine (rating, feedback, the privacy policy, store
 * pages, notifications, analytics): each is logged and kept, the last {@value #KEPT} of them, for
 * tools and tests to look at.
 */
public final class PlatformRequests {
    private static final int KEPT = 100;
    private static final Deque<String> recent = new ArrayDeque<>();

    private PlatformRequests() {}

    static void record(String request) {
        record(request, request);
    }

    /** Keeps {@code request} and logs {@code logged}: what the log may show of it. */
    static synchronized void record(String request, String logged) {
        System.err.println("[SlotsHelper] " + logged);
        if (recent.size() == KEPT) {
            recent.removeFirst();
        }
        recent.addLast(request);
    }

    /** The last request recorded, or "" when there is none. */
    public static synchronized String last() {
        return recent.isEmpty() ? "" : recent.getLast();
    }
}
