package com.brontek.slots.kelvo.ads;

import java.util.Arrays;
import java.util.List;

/**
 * The stand-ins of the rewarded-video networks, under the names the game's ads-position lists use:
 * "applovin", "vungle", "colony", "unity", "fb", "admob", "shuffle". By default the first four have
 * videos and every video played is rewarded; the rest have none. The static setters are test hooks.
 */
public final class AdNetworks {
    private static final int DEFAULT_DELAY_MILLIS = 300;

    private static final ApplovinStandIn APPLOVIN = new ApplovinStandIn();
    private static final VungleStandIn VUNGLE = new VungleStandIn();
    private static final List<StandInNetwork> ALL = Arrays.asList(APPLOVIN, VUNGLE, new AdColonyStandIn(),
            new UnityAdsStandIn(), new SilentStandIn("fb"), new SilentStandIn("admob"), new SilentStandIn("shuffle"));

    private static volatile int delayMillis = DEFAULT_DELAY_MILLIS;

    private AdNetworks() {}

    /** Loads an AppLovin video; AppLovin reports whether it arrived. */
    public static void loadApplovin() {
        APPLOVIN.load();
    }

    /** Sets Vungle up; it then reports whether it is playable. */
    public static void setUpVungle() {
        VUNGLE.setUp();
    }

    public static boolean isReady(String network) {
        return named(network).isReady();
    }

    /** Plays a video on {@code network}; its reports follow from the network's own thread. */
    public static void show(String network) {
        named(network).show();
    }

    /** Test hook: whether {@code network} has videos (for AppLovin: whether its loads succeed). */
    public static void setReady(String network, boolean ready) {
        named(network).setReady(ready);
    }

    /** Test hook: how the next videos of {@code network} end (see {@link Outcome#named}). */
    public static void setOutcome(String network, String outcome) {
        named(network).setOutcome(Outcome.named(outcome));
    }

    /** Test hook: how long a network takes to answer a request. */
    public static void setDelayMillis(int millis) {
        delayMillis = Math.max(0, millis);
    }

    /** Test hook: how many videos {@code network} was asked to show since the last reset. */
    public static int shows(String network) {
        return named(network).shows();
    }

    /** Test hook: returns once every network has made every report asked of it so far. */
    public static void awaitIdle() throws InterruptedException {
        for (StandInNetwork network : ALL) {
            network.awaitIdle();
        }
    }

    /** Test hook: every network as at start-up, no report on its way, no position overridden. */
    public static void reset() throws InterruptedException {
        for (StandInNetwork network : ALL) {
            network.reset();
        }
        delayMillis = DEFAULT_DELAY_MILLIS;
        AdsPositionOverrides.clear();
    }

    static int delayMillis() {
        return delayMillis;
    }

    private static StandInNetwork named(String network) {
        for (StandInNetwork candidate : ALL) {
            if (candidate.name().equals(network)) {
                return candidate;
            }
        }
        throw new IllegalArgumentException("no ad network named \"" + network + "\"");
    }
}
