package com.vorn.facebook;

import android.os.Bundle;

import com.brontek.engine.EngineThread;

import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The request and feed dialogs. Nothing is shown on this machine: the dialog completes at once,
 * on the engine thread, as if the player had confirmed it, or with the result a test chose
 * ({@link #setNextResult}).
 */
public final class WebDialog {
    private static final CallLog calls = new CallLog();
    private static int shown;
    private static Integer nextError;
    private static String nextResult;

    private WebDialog() {}

    public static synchronized void show(long requestCode, String dialog, Bundle params) {
        CallFailures.check("WebDialog.show");
        calls.add(requestCode + "|" + dialog + "|" + params);
        shown++;
        final int error;
        final String result;
        if (nextError != null) {
            error = nextError;
            result = nextResult;
            nextError = null;
            nextResult = null;
        } else {
            error = 0;
            result = confirmed(dialog, params);
        }
        EngineThread.post(() -> nativeCompleteAppRequest(requestCode, error, "", result));
    }

    /** The error and JSON result text of the next dialog, instead of a confirmation. */
    public static synchronized void setNextResult(int error, String resultJson) {
        nextError = error;
        nextResult = resultJson;
    }

    /** The dialogs shown, one a line: "code|dialog|params". */
    public static String calls() {
        return calls.text();
    }

    public static synchronized void reset() {
        calls.clear();
        nextError = null;
        nextResult = null;
    }

    // What the platform answers when the player confirms: a request names its id and each
    // recipient as "to[i]", a feed post its id.
    private static String confirmed(String dialog, Bundle params) {
        Map<String, Object> result = new LinkedHashMap<>();
        String user = Session.accessToken() != null ? Session.accessToken() : GraphSettings.defaultUser();
        if (dialog.equals("apprequests")) {
            result.put("request", "5000" + shown);
            String to = params.getString("to");
            if (to != null && !to.isEmpty()) {
                String[] recipients = to.split(",");
                for (int i = 0; i < recipients.length; i++) {
                    result.put("to[" + i + "]", recipients[i]);
                }
            }
        } else if (dialog.equals("feed")) {
            result.put("post_id", user + "_" + (7000 + shown));
        }
        return Json.of(result);
    }

    private static native void nativeCompleteAppRequest(long requestCode, int error, String unused, String result);
}
