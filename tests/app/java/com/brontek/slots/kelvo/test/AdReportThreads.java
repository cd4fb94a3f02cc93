package com.brontek.slots.kelvo.test;

import com.brontek.slots.kelvo.SlotsHelper;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * Ad-network reports sent at once from three Java threads, each a run of reports whose order
 * decides where the game ends up: Vungle's playable flag ends true, AppLovin's load ends received,
 * AdColony's reports end each video rewarded.
 */
public final class AdReportThreads {
    private AdReportThreads() {}

    /** Returns once every thread has sent its {@code rounds} rounds (an even number). */
    public static void send(int rounds) throws InterruptedException {
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> threads = new ArrayList<>();
        threads.add(new Thread(() -> {
            await(start);
            for (int i = 0; i < rounds; ++i) {
                SlotsHelper.onVungleAdPlayableChanged(i % 2 == 1);
            }
        }, "vungle-reports"));
        threads.add(new Thread(() -> {
            await(start);
            for (int i = 0; i < rounds; ++i) {
                SlotsHelper.onApplovinFailedToReceiveAd(i);
                SlotsHelper.onApplovinAdReceived();
            }
        }, "applovin-reports"));
        threads.add(new Thread(() -> {
            await(start);
            for (int i = 0; i < rounds; ++i) {
                SlotsHelper.onAdColonyAdStarted();
                SlotsHelper.onAdColonyV4VCReward(true, 1, "coins");
            }
        }, "adcolony-reports"));
        for (Thread thread : threads) {
            thread.start();
        }
        start.countDown();
        for (Thread thread : threads) {
            thread.join();
        }
    }

    private static void await(CountDownLatch start) {
        try {
            start.await();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }
}
