package com.brontek.slots.kelvo;

/**
 * An older or broken Java side that shadows the game's: most methods are missing, some have
 * other signatures, the rest fail.
 */
public final class SlotsHelper {
    private SlotsHelper() {}

    public static String getDeviceId() {
        return null;
    }

    public static String getRegistrationId() {
        throw new IllegalStateException("no push service");
    }

    public static int isVungleAdsPlayable() {
        return 1;
    }

    public static String getAdsPositionConfig(int position) {
        return "applovin";
    }
}
