package com.brontek.slots.kelvo.ads;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The Java side's own network lists for ads positions, which replace the game's configured ones.
 * None by default; tests set them.
 */
public final class AdsPositionOverrides {
    private static final Map<String, String> LISTS = new ConcurrentHashMap<>();

    private AdsPositionOverrides() {}

    /** The comma-separated list for {@code position}, or "" to keep the game's own. */
    public static String answer(String position) {
        return position == null ? "" : LISTS.getOrDefault(position, "");
    }

    /** Test hook: answers {@code networks} for {@code position} from now on; "" takes the override back. */
    public static void set(String position, String networks) {
        if (networks == null || networks.isEmpty()) {
            LISTS.remove(position);
        } else {
            LISTS.put(position, networks);
        }
    }

    static void clear() {
        LISTS.clear();
    }
}
