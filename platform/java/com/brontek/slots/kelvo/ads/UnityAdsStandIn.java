package com.brontek.slots.kelvo.ads;

import com.brontek.slots.kelvo.SlotsHelper;

/**
 * Unity Ads: a video played is completed when rewarded and skipped for every other outcome but
 * failed, which finds no video to fetch.
 */
final class UnityAdsStandIn extends StandInNetwork {
    private static final String REWARD_KEY = "coins";

    UnityAdsStandIn() {
        super("unity", true);
    }

    @Override
    void play(boolean available, Outcome outcome) {
        if (!available || outcome == Outcome.FAILED) {
            SlotsHelper.onUnityAdFetchFailed();
            return;
        }
        SlotsHelper.onUnityAdShow();
        SlotsHelper.onUnityAdVideoStarted();
        SlotsHelper.onUnityAdVideoCompleted(REWARD_KEY, outcome != Outcome.REWARDED);
        SlotsHelper.onUnityAdHide();
    }
}
