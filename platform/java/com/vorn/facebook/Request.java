package com.vorn.facebook;

import android.os.Bundle;

import com.brontek.engine.EngineThread;

import java.net.URI;
import java.net.URLEncoder;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.charset.StandardCharsets;
import java.time.Duration;

/**
 * One Graph call, sent with Java's HTTP client to the Graph root of {@link GraphSettings}; the
 * reply reaches the game on the engine thread. The error is 0 for a 2xx answer, the HTTP status
 * for any other answer, and {@link #UNREACHABLE} when no answer came or the call could not be made.
 */
public final class Request {
    public static final int GET = 0;
    public static final int POST = 1;
    public static final int DELETE = 2;
    public static final int UNREACHABLE = 1;

    private static final Duration CONNECT_TIMEOUT = Duration.ofSeconds(5);
    private static final Duration REPLY_TIMEOUT = Duration.ofSeconds(15);
    // HTTP/1.1 only: an upgrade offer to HTTP/2 makes a plain HTTP/1.1 server drop the connection.
    private static final HttpClient client = HttpClient.newBuilder()
            .version(HttpClient.Version.HTTP_1_1)
            .connectTimeout(CONNECT_TIMEOUT)
            .followRedirects(HttpClient.Redirect.NEVER)
            .build();
    private static final CallLog calls = new CallLog();

    private Request() {}

    public static void request(long requestCode, String graphPath, Bundle params, int method) {
        CallFailures.check("Request.request");
        calls.add(requestCode + "|" + method + "|" + graphPath + "|" + params);
        HttpRequest call;
        try {
            call = build(graphPath, params, method);
        } catch (IllegalArgumentException refused) {
            System.err.println("[Request] not sent: " + refused.getMessage());
            complete(requestCode, UNREACHABLE, "");
            return;
        }
        client.sendAsync(call, HttpResponse.BodyHandlers.ofString(StandardCharsets.UTF_8))
                .whenComplete((reply, failure) -> {
                    if (failure != null) {
                        System.err.println("[Request] " + graphPath + " got no answer: " + failure);
                        complete(requestCode, UNREACHABLE, "");
                    } else {
                        int status = reply.statusCode();
                        complete(requestCode, status / 100 == 2 ? 0 : status, reply.body());
                    }
                });
    }

    /** The calls received, one a line: "code|method|path|params". */
    public static String calls() {
        return calls.text();
    }

    public static void clearCalls() {
        calls.clear();
    }

    private static void complete(long requestCode, int error, String result) {
        EngineThread.post(() -> nativeCallback(requestCode, error, "", result));
    }

    private static HttpRequest build(String graphPath, Bundle params, int method) {
        String root = GraphSettings.graphUrl();
        if (root == null) {
            throw new IllegalArgumentException("no Graph address is set (" + GraphSettings.GRAPH_URL_PROPERTY + ")");
        }
        StringBuilder form = new StringBuilder();
        for (String key : params.keySet()) {
            appendField(form, key, fieldText(params.get(key)));
        }
        String token = Session.accessToken();
        if (token != null) {
            appendField(form, "access_token", token);
        }
        String address = root + encodePath(graphPath);
        HttpRequest.Builder builder = HttpRequest.newBuilder().timeout(REPLY_TIMEOUT);
        switch (method) {
            case GET:
                return builder.uri(withQuery(address, form)).GET().build();
            case DELETE:
                return builder.uri(withQuery(address, form)).DELETE().build();
            case POST:
                return builder.uri(URI.create(address))
                        .header("Content-Type", "application/x-www-form-urlencoded")
                        .POST(HttpRequest.BodyPublishers.ofString(form.toString(), StandardCharsets.UTF_8))
                        .build();
            default:
                throw new IllegalArgumentException("unknown method " + method);
        }
    }

    // Each segment is escaped on its own, so a path can never leave the Graph root.
    private static String encodePath(String graphPath) {
        StringBuilder path = new StringBuilder();
        for (String segment : graphPath.split("/", -1)) {
            if (segment.isEmpty() || segment.equals(".") || segment.equals("..")) {
                throw new IllegalArgumentException("bad Graph path \"" + graphPath + "\"");
            }
            if (path.length() > 0) {
                path.append('/');
            }
            path.append(encode(segment));
        }
        return path.toString();
    }

    private static URI withQuery(String address, StringBuilder form) {
        return URI.create(form.length() == 0 ? address : address + "?" + form);
    }

    private static String fieldText(Object value) {
        if (value instanceof String[]) {
            return String.join(",", (String[]) value);
        }
        if (value instanceof Bundle) {
            return Json.of((Bundle) value);
        }
        return value == null ? "" : value.toString();
    }

    private static void appendField(StringBuilder form, String key, String value) {
        if (form.length() > 0) {
            form.append('&');
        }
        form.append(encode(key)).append('=').append(encode(value));
    }

    private static String encode(String text) {
        return URLEncoder.encode(text, StandardCharsets.UTF_8).replace("+", "%20");
    }

    private static native void nativeCallback(long requestCode, int error, String unused, String result);
}
