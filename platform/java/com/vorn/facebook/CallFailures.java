package com.vorn.facebook;

import java.util.HashSet;
import java.util.Set;

/**
 * Calls a test asked to fail once, as a platform that throws would: the next call of that name
 * throws instead of being carried out. Names are "Class.method", such as "Request.request".
 */
public final class CallFailures {
    private static final Set<String> failing = new HashSet<>();

    private CallFailures() {}

    public static synchronized void failNext(String call) {
        failing.add(call);
    }

    /** Throws when `call` was asked to fail; the failure is used up. */
    public static synchronized void check(String call) {
        if (failing.remove(call)) {
            throw new IllegalStateException(call + " refused by the platform");
        }
    }

    public static synchronized void reset() {
        failing.clear();
    }
}
