package com.brontek.slots.kelvo.ads;

import com.brontek.slots.kelvo.SlotsHelper;

/**
 * Vungle: playable once set up and while it has a video; it reports each change of that. A video
 * played is a completed view when rewarded and a partial one for every other outcome but failed,
 * which finds no video.
 */
final class VungleStandIn extends StandInNetwork {
    private static final int VIDEO_MILLIS = 30000;

    private volatile boolean setUp;

    VungleStandIn() {
        super("vungle", true);
    }

    void setUp() {
        later(() -> {
            setUp = true;
            SlotsHelper.onVungleAdPlayableChanged(isReady());
        });
    }

    @Override
    boolean isReady() {
        return setUp && super.isReady();
    }

    @Override
    void setReady(boolean ready) {
        super.setReady(ready);
        if (setUp) {
            later(() -> SlotsHelper.onVungleAdPlayableChanged(ready));
        }
    }

    @Override
    void play(boolean available, Outcome outcome) {
        if (!setUp || !available || outcome == Outcome.FAILED) {
            SlotsHelper.onVungleAdUnavailable();
            return;
        }
        SlotsHelper.onVungleAdStart();
        final boolean completed = outcome == Outcome.REWARDED;
        SlotsHelper.onVungleVideoView(completed, completed ? VIDEO_MILLIS : VIDEO_MILLIS / 3, VIDEO_MILLIS);
        SlotsHelper.onVungleAdEnd(false);
    }

    @Override
    void reset() throws InterruptedException {
        super.reset();
        setUp = false;
    }
}
