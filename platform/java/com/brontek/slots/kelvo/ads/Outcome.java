package com.brontek.slots.kelvo.ads;

/** What a stand-in network reports when a video is played; each network maps it onto its own reports. */
public enum Outcome {
    /** Watched to the end and rewarded. */
    REWARDED("rewarded"),
    /** Closed or skipped before the end. */
    INCOMPLETE("incomplete"),
    /** Watched, but the network rejected the reward. */
    REJECTED("rejected"),
    /** The network refuses more rewards to this player. */
    OVER_QUOTA("overQuota"),
    /** The video could not be played, or its validation failed. */
    FAILED("failed");

    private final String text;

    Outcome(String text) {
        this.text = text;
    }

    /** The outcome named {@code text} ("rewarded", "incomplete", "rejected", "overQuota", "failed"). */
    public static Outcome named(String text) {
        for (Outcome outcome : values()) {
            if (outcome.text.equals(text)) {
                return outcome;
            }
        }
        throw new IllegalArgumentException("no ad outcome named \"" + text + "\"");
    }
}
