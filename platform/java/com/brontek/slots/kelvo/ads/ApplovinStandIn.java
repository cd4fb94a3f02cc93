package com.brontek.slots.kelvo.ads;

import com.brontek.slots.kelvo.SlotsHelper;

/**
 * AppLovin: a video is loaded on request (ready means that loads succeed) and can be played once.
 * The player's choice and the reward follow the outcome: incomplete declines the video, which
 * stays loaded; every other outcome plays it.
 */
final class ApplovinStandIn extends StandInNetwork {
    private static final int NO_FILL = 204;
    private static final int VALIDATION_FAILED = -600;

    // Read and written on this network's thread only, apart from reset.
    private volatile boolean loaded;

    ApplovinStandIn() {
        super("applovin", true);
    }

    void load() {
        later(() -> {
            if (isReady()) {
                loaded = true;
                SlotsHelper.onApplovinAdReceived();
            } else {
                SlotsHelper.onApplovinFailedToReceiveAd(NO_FILL);
            }
        });
    }

    @Override
    void play(boolean available, Outcome outcome) {
        if (!loaded) {
            return;
        }
        if (outcome == Outcome.INCOMPLETE) {
            SlotsHelper.onApplovinUserDeclinedToViewAd();
            return;
        }
        loaded = false;
        SlotsHelper.onApplovinVideoPlaybackBegan();
        switch (outcome) {
            case REWARDED:
                SlotsHelper.onApplovinUserRewardVerified();
                break;
            case OVER_QUOTA:
                SlotsHelper.onApplovinUserOverQuota();
                break;
            case REJECTED:
                SlotsHelper.onApplovinUserRewardRejected();
                break;
            default:
                SlotsHelper.onApplovinValidationRequestFailed(VALIDATION_FAILED);
                break;
        }
        SlotsHelper.onApplovinVideoPlaybackEnded(100.0, true);
    }

    @Override
    void reset() throws InterruptedException {
        super.reset();
        loaded = false;
    }
}
