package com.brontek.slots.kelvo;

import java.io.IOException;
import java.security.GeneralSecurityException;
import java.util.List;
import java.util.UUID;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The store on this machine. A purchase succeeds at once: after a short delay its own thread
 * signs the purchase data with the store's key (see PurchaseSigner), keeps the purchase in the
 * data folder until it is consumed, and reports through SlotsHelper's natives with the billing
 * interface's response codes. A product bought and not yet consumed is reported as already owned,
 * with that purchase's order id, data and signature, so the game can have it credited and
 * consumed. Requests are carried out one at a time, in the order made.
 */
public final class StandInStore {
    static final String INVENTORY_FILE = "kelvo-store-purchases";
    private static final long DELAY_MS = 100;

    // The billing interface's response codes that this store gives.
    private static final int OK = 0;
    private static final int BILLING_UNAVAILABLE = 3;
    private static final int DEVELOPER_ERROR = 5;
    private static final int ERROR = 6;
    private static final int ITEM_ALREADY_OWNED = 7;
    private static final int ITEM_NOT_OWNED = 8;

    private static final int NO_FORCED_CODE = Integer.MIN_VALUE;
    private static final AtomicInteger nextPurchaseCode = new AtomicInteger(NO_FORCED_CODE);
    private static final AtomicInteger nextConsumeCode = new AtomicInteger(NO_FORCED_CODE);
    private static final AtomicBoolean forgeNextPurchase = new AtomicBoolean();

    private static final ScheduledExecutorService storeThread = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "kelvo-store");
        thread.setDaemon(true);
        return thread;
    });

    private static PurchaseSigner signer;
    private static boolean setUpTried;

    private StandInStore() {}

    /**
     * The next purchase ends with the billing code {@code storeCode} (1 for a purchase the player
     * cancelled) and buys nothing; for trying the game's failure paths.
     */
    public static void failNextPurchase(int storeCode) {
        nextPurchaseCode.set(storeCode);
    }

    /**
     * The next consumption ends with the billing code {@code storeCode} and consumes nothing; for
     * trying the game's failure paths.
     */
    public static void failNextConsume(int storeCode) {
        nextConsumeCode.set(storeCode);
    }

    /**
     * The next purchase is kept and reported as bought, but its signature does not match its
     * data, as a forged purchase's would not; for trying the server's refusal.
     */
    public static void forgeNextPurchase() {
        forgeNextPurchase.set(true);
    }

    /** Whether the store can sell: its signing key could be read. */
    static synchronized boolean isSetUp() {
        if (!setUpTried) {
            setUpTried = true;
            try {
                signer = PurchaseSigner.fromSettings();
            } catch (IOException noKey) {
                System.err.println("[StandInStore] billing is unavailable: " + noKey.getMessage());
            }
        }
        return signer != null;
    }

    static void pay(String sku) {
        later(() -> {
            String product = sku == null ? "" : sku;
            int forced = nextPurchaseCode.getAndSet(NO_FORCED_CODE);
            if (forced != NO_FORCED_CODE) {
                SlotsHelper.onPayFinished(product, "", "", "", forced);
            } else if (!isSetUp()) {
                SlotsHelper.onPayFinished(product, "", "", "", BILLING_UNAVAILABLE);
            } else if (product.isEmpty()) {
                SlotsHelper.onPayFinished(product, "", "", "", DEVELOPER_ERROR);
            } else {
                buy(product);
            }
        }, () -> SlotsHelper.onPayFinished(sku, "", "", "", ERROR));
    }

    static void consume(String sku) {
        later(() -> {
            int forced = nextConsumeCode.getAndSet(NO_FORCED_CODE);
            if (forced != NO_FORCED_CODE) {
                SlotsHelper.onConsumeFinished(sku, "", forced);
                return;
            }
            StoreInventory inventory = StoreInventory.read(DataFolder.file(INVENTORY_FILE));
            StoreInventory.Purchase owned = inventory.owned(sku == null ? "" : sku);
            if (owned == null) {
                SlotsHelper.onConsumeFinished(sku, "", ITEM_NOT_OWNED);
                return;
            }
            inventory.remove(owned);
            inventory.write();
            SlotsHelper.onConsumeFinished(owned.sku, owned.orderId, OK);
        }, () -> SlotsHelper.onConsumeFinished(sku, "", ERROR));
    }

    /** Every unconsumed purchase; an inventory that cannot be read is reported empty. */
    static void queryInventory() {
        later(() -> {
            List<StoreInventory.Purchase> owned = StoreInventory.read(DataFolder.file(INVENTORY_FILE)).purchases();
            String[] skus = new String[owned.size()];
            String[] orderIds = new String[owned.size()];
            String[] purchaseDatas = new String[owned.size()];
            String[] signatures = new String[owned.size()];
            for (int i = 0; i < owned.size(); i++) {
                skus[i] = owned.get(i).sku;
                orderIds[i] = owned.get(i).orderId;
                purchaseDatas[i] = owned.get(i).purchaseData;
                signatures[i] = owned.get(i).signature;
            }
            SlotsHelper.onQueryInventoryFinished(skus, orderIds, purchaseDatas, signatures);
        }, () -> SlotsHelper.onQueryInventoryFinished(new String[0], new String[0], new String[0], new String[0]));
    }

    // The purchase is kept before it is reported, so a reported purchase is never lost.
    private static void buy(String sku) throws IOException, GeneralSecurityException {
        StoreInventory inventory = StoreInventory.read(DataFolder.file(INVENTORY_FILE));
        StoreInventory.Purchase owned = inventory.owned(sku);
        if (owned != null) {
            SlotsHelper.onPayFinished(sku, owned.orderId, owned.purchaseData, owned.signature, ITEM_ALREADY_OWNED);
            return;
        }
        String orderId = "GPA." + UUID.randomUUID();
        String data = "{\"orderId\":" + jsonString(orderId)
                + ",\"packageName\":\"com.brontek.slots.kelvo\""
                + ",\"productId\":" + jsonString(sku)
                + ",\"purchaseTime\":" + System.currentTimeMillis()
                + ",\"purchaseState\":0"
                + ",\"purchaseToken\":" + jsonString("token." + UUID.randomUUID()) + "}";
        String signature = signer.sign(forgeNextPurchase.getAndSet(false) ? data + " " : data);
        StoreInventory.Purchase purchase = new StoreInventory.Purchase(sku, orderId, data, signature);
        inventory.add(purchase);
        inventory.write();
        SlotsHelper.onPayFinished(sku, orderId, data, purchase.signature, OK);
    }

    private interface StoreTask {
        void run() throws IOException, GeneralSecurityException;
    }

    // A request that fails (the data folder unreadable or unwritable, a signing failure) is
    // logged and still answered, with `failed`.
    private static void later(StoreTask task, Runnable failed) {
        storeThread.schedule(() -> {
            try {
                task.run();
            } catch (IOException | GeneralSecurityException | RuntimeException failure) {
                System.err.println("[StandInStore] a store request failed: " + failure);
                failed.run();
            }
        }, DELAY_MS, TimeUnit.MILLISECONDS);
    }

    private static String jsonString(String text) {
        StringBuilder quoted = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            if (c == '"' || c == '\\') {
                quoted.append('\\').append(c);
            } else if (c < 0x20) {
                quoted.append(String.format("\\u%04x", (int) c));
            } else {
                quoted.append(c);
            }
        }
        return quoted.append('"').toString();
    }
}
