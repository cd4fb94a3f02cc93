package com.brontek.slots.kelvo.ads;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The thread a stand-in network reports from, as an ad library does from its own: reports run one
 * after another, in the order they were sent, each after the network's delay.
 */
final class DeliveryThread {
    private final ScheduledExecutorService executor;
    private int pending;

    DeliveryThread(String name) {
        executor = Executors.newSingleThreadScheduledExecutor(task -> {
            Thread thread = new Thread(task, "ads-" + name);
            thread.setDaemon(true);
            return thread;
        });
    }

    /** Runs {@code reports} on this thread after {@code delayMillis}. */
    void later(long delayMillis, Runnable reports) {
        synchronized (this) {
            ++pending;
        }
        executor.schedule(() -> {
            try {
                reports.run();
            } finally {
                synchronized (this) {
                    --pending;
                    notifyAll();
                }
            }
        }, delayMillis, TimeUnit.MILLISECONDS);
    }

    /** Returns once every report sent so far has been made. */
    synchronized void awaitIdle() throws InterruptedException {
        while (pending > 0) {
            wait();
        }
    }
}
