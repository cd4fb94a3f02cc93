package com.vorn.twitter;

import com.brontek.engine.EngineThread;
import com.vorn.facebook.CallFailures;
import com.vorn.facebook.CallLog;

/**
 * Posts a tweet. Nothing leaves this machine: the tweet completes at once, on the engine thread,
 * with result 0 (posted) or the result a test chose ({@link #setNextResult}).
 */
public final class Twitter {
    private static final CallLog calls = new CallLog();
    private static int nextResult;

    private Twitter() {}

    public static synchronized void tweet(String text) {
        CallFailures.check("Twitter.tweet");
        calls.add(text);
        final int result = nextResult;
        nextResult = 0;
        EngineThread.post(() -> nativeCallback(result));
    }

    public static synchronized void setNextResult(int result) {
        nextResult = result;
    }

    /** The texts tweeted, one a line. */
    public static String calls() {
        return calls.text();
    }

    private static native void nativeCallback(int result);
}
