package com.vorn.facebook;

import java.util.ArrayList;
import java.util.List;

/** The calls one of our social classes received, in order, so a test can see what the game sent. */
public final class CallLog {
    private final List<String> calls = new ArrayList<>();

    public synchronized void add(String call) {
        calls.add(call);
    }

    /** Every call since the last clear, one a line. */
    public synchronized String text() {
        return String.join("\n", calls);
    }

    public synchronized String last() {
        return calls.isEmpty() ? "" : calls.get(calls.size() - 1);
    }

    public synchronized int count() {
        return calls.size();
    }

    public synchronized void clear() {
        calls.clear();
    }
}
