package com.vorn.facebook;

import android.os.Bundle;

import com.brontek.engine.EngineThread;

/**
 * The native share dialogs. They complete at once, on the engine thread, as a share the player
 * posted, or with the outcome a test chose ({@link #setNextResult}).
 */
public final class Dialog {
    private static final CallLog calls = new CallLog();
    private static boolean canPresent = true;
    private static int presented;
    private static Outcome next;

    private static final class Outcome {
        final boolean didCancel;
        final String gesture;
        final String postId;
        final int error;

        Outcome(boolean didCancel, String gesture, String postId, int error) {
            this.didCancel = didCancel;
            this.gesture = gesture;
            this.postId = postId;
            this.error = error;
        }
    }

    private Dialog() {}

    public static synchronized boolean canPresentShareDialog() {
        return canPresent;
    }

    public static void presentShareDialog(long requestCode, Bundle params) {
        CallFailures.check("Dialog.presentShareDialog");
        present(requestCode, "share", params);
    }

    public static void presentShareOpenGraphActionDialog(long requestCode, Bundle params) {
        present(requestCode, "openGraphAction", params);
    }

    public static synchronized void setCanPresent(boolean can) {
        canPresent = can;
    }

    public static synchronized void setNextResult(boolean didCancel, String gesture, String postId, int error) {
        next = new Outcome(didCancel, gesture, postId, error);
    }

    /** The dialogs presented, one a line: "code|kind|params". */
    public static String calls() {
        return calls.text();
    }

    public static synchronized void reset() {
        calls.clear();
        canPresent = true;
        next = null;
    }

    private static synchronized void present(long requestCode, String kind, Bundle params) {
        calls.add(requestCode + "|" + kind + "|" + params);
        presented++;
        Outcome outcome = next != null ? next : new Outcome(false, "post", String.valueOf(8000 + presented), 0);
        next = null;
        EngineThread.post(() -> nativeCompleteDialog(requestCode, outcome.didCancel, outcome.gesture,
                outcome.postId, outcome.error));
    }

    private static native void nativeCompleteDialog(long requestCode, boolean didCancel, String completionGesture,
            String postId, int error);
}
