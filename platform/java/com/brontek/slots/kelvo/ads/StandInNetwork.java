package com.brontek.slots.kelvo.ads;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * A rewarded-video network without a network behind it: it is ready or not, and a video it plays
 * ends in the outcome it was given, reported from its own thread after a short delay.
 */
abstract class StandInNetwork {
    private final String name;
    private final boolean readyByDefault;
    private final DeliveryThread thread;
    private final AtomicInteger shows = new AtomicInteger();
    private volatile boolean ready;
    private volatile Outcome outcome = Outcome.REWARDED;

    StandInNetwork(String name, boolean readyByDefault) {
        this.name = name;
        this.readyByDefault = readyByDefault;
        this.ready = readyByDefault;
        this.thread = new DeliveryThread(name);
    }

    final String name() {
        return name;
    }

    /** Whether the network has a video to play now. */
    boolean isReady() {
        return ready;
    }

    void setReady(boolean ready) {
        this.ready = ready;
    }

    final void setOutcome(Outcome outcome) {
        this.outcome = outcome;
    }

    /** Plays a video, or fails to: the outcome follows from this network's thread. */
    final void show() {
        shows.incrementAndGet();
        final Outcome played = outcome;
        final boolean available = ready;
        later(() -> play(available, played));
    }

    final int shows() {
        return shows.get();
    }

    final void later(Runnable reports) {
        thread.later(AdNetworks.delayMillis(), reports);
    }

    final void awaitIdle() throws InterruptedException {
        thread.awaitIdle();
    }

    /** Back to the state of a fresh start; no report is on its way any more. */
    void reset() throws InterruptedException {
        thread.awaitIdle();
        ready = readyByDefault;
        outcome = Outcome.REWARDED;
        shows.set(0);
    }

    /** Reports a video that was asked for while the network was {@code available}. */
    abstract void play(boolean available, Outcome outcome);
}
