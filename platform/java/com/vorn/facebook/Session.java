package com.vorn.facebook;

import com.brontek.engine.EngineThread;

import java.util.Arrays;
import java.util.LinkedHashSet;
import java.util.Set;

/**
 * The social network's login session. There is no login screen on this machine: a login
 * succeeds at once as the test user with the permissions asked for, unless a test chose another
 * outcome ({@link #setNextResult}). A login is remembered for later starts, as the platform's
 * token cache would, and for later runs too when the app's data folder is set ({@link TokenCache}).
 * Every report reaches the game on the engine thread.
 */
public final class Session {
    public static final int CREATED = 1;
    public static final int CREATED_TOKEN_LOADED = 2;
    public static final int OPENING = 3;
    public static final int OPENED = 4;
    public static final int OPENED_TOKEN_UPDATED = 5;
    public static final int CLOSED_LOGIN_FAILED = 6;
    public static final int CLOSED = 7;

    private static final CallLog calls = new CallLog();

    private static int state = CREATED;
    private static String[] permissions = {};
    private static String user = GraphSettings.defaultUser();
    // The remembered login, as the platform's token cache keeps it; null when there is none.
    private static String tokenUser;
    private static String[] tokenPermissions = {};
    private static Integer nextState;
    private static String[] nextPermissions;

    private Session() {}

    /** Reports the session as it is at start-up: a remembered login is loaded, not opened. */
    public static synchronized void start() {
        calls.add("start");
        TokenCache.Login kept = TokenCache.load();
        if (kept != null) {
            tokenUser = kept.user;
            tokenPermissions = kept.permissions.clone();
        }
        if (tokenUser != null) {
            state = CREATED_TOKEN_LOADED;
            permissions = tokenPermissions.clone();
        } else {
            state = CREATED;
            permissions = new String[0];
        }
        final int reported = state;
        final String[] granted = permissions.clone();
        final String appId = GraphSettings.appId();
        EngineThread.post(() -> nativeInit(reported, appId, granted));
    }

    public static synchronized void open(boolean allowUI, String[] asked, int defaultAudience, int loginBehavior) {
        calls.add("open|" + allowUI + "|" + Arrays.toString(asked) + "|" + defaultAudience + "|" + loginBehavior);
        if (nextState != null) {
            applyChosen();
        } else if (tokenUser != null) {
            enter(OPENED, union(tokenPermissions, asked), tokenUser);
        } else if (allowUI) {
            enter(OPENED, union(new String[0], asked), user);
        } else {
            // Nothing remembered and no screen allowed: the platform cannot log in.
            enter(CLOSED_LOGIN_FAILED, new String[0], null);
        }
        report();
    }

    public static synchronized void close() {
        calls.add("close");
        enter(CLOSED, new String[0], null);
        report();
    }

    public static synchronized void requestReadPermissions(String[] asked) {
        calls.add("requestReadPermissions|" + Arrays.toString(asked));
        grant(asked);
    }

    public static synchronized void requestPublishPermissions(String[] asked) {
        calls.add("requestPublishPermissions|" + Arrays.toString(asked));
        grant(asked);
    }

    /** The token the Graph stand-in knows the signed-in user by; null while no session is open. */
    public static synchronized String accessToken() {
        return state == OPENED || state == OPENED_TOKEN_UPDATED ? tokenUser : null;
    }

    /** The outcome of the next open or permission request, instead of the usual success. */
    public static synchronized void setNextResult(int chosenState, String[] chosenPermissions) {
        nextState = chosenState;
        nextPermissions = chosenPermissions.clone();
    }

    /** The user the next login signs in as. */
    public static synchronized void setUser(String id) {
        user = id;
    }

    /** Forgets the remembered login and every test choice: the next start is a first start. */
    public static synchronized void reset() {
        state = CREATED;
        permissions = new String[0];
        user = GraphSettings.defaultUser();
        tokenUser = null;
        tokenPermissions = new String[0];
        nextState = null;
        nextPermissions = null;
        calls.clear();
        TokenCache.forget();
    }

    /** The calls received, one a line, e.g. "open|true|[email]|3|0". */
    public static String calls() {
        return calls.text();
    }

    private static void grant(String[] asked) {
        if (nextState != null) {
            applyChosen();
        } else if (tokenUser != null) {
            enter(OPENED_TOKEN_UPDATED, union(permissions, asked), tokenUser);
        }
        // Without an open session the platform refuses: the report repeats what holds.
        report();
    }

    private static void applyChosen() {
        int chosen = nextState;
        String[] granted = nextPermissions;
        nextState = null;
        nextPermissions = null;
        boolean open = chosen == OPENED || chosen == OPENED_TOKEN_UPDATED;
        enter(chosen, granted, open ? (tokenUser != null ? tokenUser : user) : null);
    }

    private static void enter(int newState, String[] granted, String signedIn) {
        state = newState;
        permissions = granted.clone();
        boolean closed = newState == CLOSED || newState == CLOSED_LOGIN_FAILED;
        if (closed) {
            tokenUser = null;
            tokenPermissions = new String[0];
            TokenCache.forget();
        } else if (signedIn != null) {
            tokenUser = signedIn;
            tokenPermissions = granted.clone();
            TokenCache.store(new TokenCache.Login(signedIn, granted));
        }
    }

    private static void report() {
        final int reported = state;
        final String[] granted = permissions.clone();
        EngineThread.post(() -> nativeUpdateState(reported, granted));
    }

    private static String[] union(String[] held, String[] asked) {
        Set<String> all = new LinkedHashSet<>(Arrays.asList(held));
        all.addAll(Arrays.asList(asked));
        return all.toArray(new String[0]);
    }

    private static native void nativeInit(int state, String appId, String[] permissions);

    private static native void nativeUpdateState(int state, String[] permissions);
}
