package com.brontek.slots.kelvo;

import java.util.ArrayList;
import java.util.List;

/**
 * Calls the game's SlotsHelper natives as the Java side's libraries do: each from a Java thread
 * of its own. Every method returns once its natives have returned.
 */
public final class NativeCalls {
    private NativeCalls() {}

    public static void payFinished(String sku, String orderId, String purchaseData, String signature, int storeCode)
            throws InterruptedException {
        onThread(() -> SlotsHelper.onPayFinished(sku, orderId, purchaseData, signature, storeCode));
    }

    public static void consumeFinished(String sku, String orderId, int storeCode) throws InterruptedException {
        onThread(() -> SlotsHelper.onConsumeFinished(sku, orderId, storeCode));
    }

    /** An inventory of {@code rows} purchases: row i is "sku-i", "order-i", "data-i", "signature-i". */
    public static void inventory(int rows) throws InterruptedException {
        String[][] columns = new String[4][rows];
        String[] names = {"sku", "order", "data", "signature"};
        for (int column = 0; column < 4; column++) {
            for (int row = 0; row < rows; row++) {
                columns[column][row] = names[column] + "-" + row;
            }
        }
        onThread(() -> SlotsHelper.onQueryInventoryFinished(columns[0], columns[1], columns[2], columns[3]));
    }

    public static void inventoryWithoutArrays() throws InterruptedException {
        onThread(() -> SlotsHelper.onQueryInventoryFinished(null, null, null, null));
    }

    /** Two product ids but one order id, a null element of purchase data and no signatures. */
    public static void inventoryWithShortColumns() throws InterruptedException {
        onThread(() -> SlotsHelper.onQueryInventoryFinished(new String[] {"sku-0", "sku-1"}, new String[] {"order-0"},
                new String[] {null, "data-1"}, null));
    }

    public static void iabSetupFinished() throws InterruptedException {
        onThread(SlotsHelper::onIabSetupFinished);
    }

    public static void disconnect() throws InterruptedException {
        onThread(SlotsHelper::disconnect);
    }

    public static void updateRegistrationId(String id) throws InterruptedException {
        onThread(() -> SlotsHelper.updateRegistrationId(id));
    }

    /**
     * {@code threads} Java threads at once, each reporting {@code perThread} purchases in turn:
     * product id "t:i" for purchase i of thread t.
     */
    public static void payFinishedFromThreads(int threads, int perThread) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            final int thread = t;
            Thread caller = new Thread(() -> {
                for (int i = 0; i < perThread; i++) {
                    SlotsHelper.onPayFinished(thread + ":" + i, "order", "data", "signature", 0);
                }
            });
            caller.start();
            started.add(caller);
        }
        for (Thread caller : started) {
            caller.join();
        }
    }

    private static void onThread(Runnable call) throws InterruptedException {
        Thread caller = new Thread(call);
        caller.start();
        caller.join();
    }
}
