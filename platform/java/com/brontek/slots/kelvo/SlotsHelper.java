package com.brontek.slots.kelvo;

import com.brontek.engine.EngineDirector;
import com.brontek.engine.EngineThread;
import com.brontek.slots.kelvo.ads.AdNetworks;
import com.brontek.slots.kelvo.ads.AdsPositionOverrides;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * The platform services the game calls through JNI. On this machine there is no push service
 * behind them: ids are local. The store is a local stand-in (StandInStore) that sells at once; the
 * rewarded videos come from the stand-in networks of {@link AdNetworks}, which report through the
 * natives below.
 */
public final class SlotsHelper {
    private static String deviceId;
    private static final AtomicInteger endGameCalls = new AtomicInteger();
    private static final AtomicInteger applovinLoadCalls = new AtomicInteger();
    private static final AtomicInteger vungleInitCalls = new AtomicInteger();

    private SlotsHelper() {}

    /** A random id made on the first run and kept in the data folder, so it survives restarts. */
    public static synchronized String getDeviceId() {
        if (deviceId == null) {
            deviceId = DeviceId.loadOrCreate(DataFolder.file(DeviceId.FILE));
        }
        return deviceId;
    }

    /** No push service here: the empty text. */
    public static String getRegistrationId() {
        return "";
    }

    /** Ends the game: the engine's loop stops after the frame in which this request runs. */
    public static void endGame() {
        endGameCalls.incrementAndGet();
        EngineThread.post(EngineDirector::end);
    }

    // --- Rewarded videos ---------------------------------------------------------------------

    /** The Java side's list for the position, or "" to keep the game's own. */
    public static String getAdsPositionConfig(String position) {
        return AdsPositionOverrides.answer(position);
    }

    public static void loadApplovinIncentivizedInterstitial() {
        applovinLoadCalls.incrementAndGet();
        AdNetworks.loadApplovin();
    }

    public static void showApplovinIncentivizedInterstitial() {
        AdNetworks.show("applovin");
    }

    public static void initVungleAds() {
        vungleInitCalls.incrementAndGet();
        AdNetworks.setUpVungle();
    }

    public static boolean isVungleAdsPlayable() {
        return AdNetworks.isReady("vungle");
    }

    public static void showVungleAds() {
        AdNetworks.show("vungle");
    }

    public static boolean isAdColonyReady() {
        return AdNetworks.isReady("colony");
    }

    // Billing, through the store stand-in.

    /** True once the store can sell: its signing key could be read. */
    public static boolean isIabSetupFinished() {
        return StandInStore.isSetUp();
    }

    /** Answered through onQueryInventoryFinished. */
    public static void queryInventory() {
        StandInStore.queryInventory();
    }

    /** Answered through onPayFinished. */
    public static void pay(String sku) {
        StandInStore.pay(sku);
    }

    /** Answered through onConsumeFinished. */
    public static void consume(String sku) {
        StandInStore.consume(sku);
    }

    // Analytics, the app's own pages and notifications: no target here, recorded only.

    /** The order id is the player's: it is kept for tests, never logged. */
    public static void sendGAEcommerce(String sku, String transactionId, String category, float price) {
        PlatformRequests.record("sendGAEcommerce " + sku + " " + transactionId + " " + category + " " + price,
                "sendGAEcommerce " + sku + " " + category + " " + price);
    }

    public static void sendGAEvent(String category, String action, String label) {
        PlatformRequests.record("sendGAEvent " + category + " " + action + " " + label);
    }

    public static void sendFeedback() {
        PlatformRequests.record("sendFeedback");
    }

    public static void openPrivacypolicy() {
        PlatformRequests.record("openPrivacypolicy");
    }

    public static void upgrade() {
        PlatformRequests.record("upgrade");
    }

    public static void ratingUs() {
        PlatformRequests.record("ratingUs");
    }

    public static void enableNotification() {
        PlatformRequests.record("enableNotification");
    }

    public static void disableNotification() {
        PlatformRequests.record("disableNotification");
    }

    public static void searchMarket(String query) {
        PlatformRequests.record("searchMarket " + query);
    }

    // The game's natives for billing, push registration and the server connection; callable from
    // any thread, each hands its work to the engine thread.

    static native void onIabSetupFinished();

    static native void onQueryInventoryFinished(String[] skus, String[] orderIds, String[] purchaseDatas,
            String[] signatures);

    static native void onPayFinished(String sku, String orderId, String purchaseData, String signature,
            int storeCode);

    static native void onConsumeFinished(String sku, String orderId, int storeCode);

    /** Closes the game-server connection, if it is up. */
    static native void disconnect();

    static native void updateRegistrationId(String id);
    public static void showAdColony() {
        AdNetworks.show("colony");
    }

    public static boolean isUnityAdReady() {
        return AdNetworks.isReady("unity");
    }

    public static void showUnityAd() {
        AdNetworks.show("unity");
    }

    public static boolean isFbAdReady() {
        return AdNetworks.isReady("fb");
    }

    public static void showFbAds() {
        AdNetworks.show("fb");
    }

    public static boolean isAdmobAdReady() {
        return AdNetworks.isReady("admob");
    }

    public static void showAdmobAds() {
        AdNetworks.show("admob");
    }

    public static boolean isShuffleAdReady() {
        return AdNetworks.isReady("shuffle");
    }

    /** {@code network} is the name the game lists the service under, "shuffle". */
    public static void shuffleAds(String network) {
        AdNetworks.show("shuffle");
    }

    // The networks' reports, called on their own threads; the game takes them on its engine thread.
    public static native void onApplovinAdReceived();
    public static native void onApplovinFailedToReceiveAd(int errorCode);
    public static native void onApplovinUserRewardVerified();
    public static native void onApplovinUserOverQuota();
    public static native void onApplovinUserRewardRejected();
    public static native void onApplovinValidationRequestFailed(int errorCode);
    public static native void onApplovinUserDeclinedToViewAd();
    public static native void onApplovinVideoPlaybackBegan();
    public static native void onApplovinVideoPlaybackEnded(double percentViewed, boolean fullyWatched);
    public static native void onVungleAdEnd(boolean wasCallToActionClicked);
    public static native void onVungleAdPlayableChanged(boolean playable);
    public static native void onVungleAdStart();
    public static native void onVungleAdUnavailable();
    public static native void onVungleVideoView(boolean completedView, int watchedMillis, int videoMillis);
    public static native void onAdColonyAvailabilityChange(boolean available);
    public static native void onAdColonyV4VCReward(boolean success, int amount, String name);
    public static native void onAdColonyAdAttemptFinished(boolean canceled, boolean shown, boolean skipped,
            boolean noFill);
    public static native void onAdColonyAdStarted();
    public static native void onUnityAdFetchCompleted();
    public static native void onUnityAdFetchFailed();
    public static native void onUnityAdHide();
    public static native void onUnityAdShow();
    public static native void onUnityAdVideoCompleted(String rewardKey, boolean skipped);
    public static native void onUnityAdVideoStarted();

    public static int endGameCalls() {
        return endGameCalls.get();
    }

    public static int applovinLoadCalls() {
        return applovinLoadCalls.get();
    }

    public static int vungleInitCalls() {
        return vungleInitCalls.get();
    }
}
