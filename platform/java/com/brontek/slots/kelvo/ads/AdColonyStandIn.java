package com.brontek.slots.kelvo.ads;

import com.brontek.slots.kelvo.SlotsHelper;

/**
 * AdColony: reports each change of its readiness; a video played pays the reward, or reports it
 * refused (rejected and over quota alike), and every attempt ends with a report of whether a video
 * was shown.
 */
final class AdColonyStandIn extends StandInNetwork {
    private static final int REWARD_AMOUNT = 1;
    private static final String REWARD_NAME = "coins";

    AdColonyStandIn() {
        super("colony", true);
    }

    @Override
    void setReady(boolean ready) {
        super.setReady(ready);
        later(() -> SlotsHelper.onAdColonyAvailabilityChange(ready));
    }

    @Override
    void play(boolean available, Outcome outcome) {
        if (!available || outcome == Outcome.FAILED) {
            SlotsHelper.onAdColonyAdAttemptFinished(false, false, false, !available);
            return;
        }
        SlotsHelper.onAdColonyAdStarted();
        if (outcome == Outcome.REWARDED) {
            SlotsHelper.onAdColonyV4VCReward(true, REWARD_AMOUNT, REWARD_NAME);
        } else if (outcome != Outcome.INCOMPLETE) {
            SlotsHelper.onAdColonyV4VCReward(false, 0, REWARD_NAME);
        }
        SlotsHelper.onAdColonyAdAttemptFinished(outcome == Outcome.INCOMPLETE, true, false, false);
    }
}
