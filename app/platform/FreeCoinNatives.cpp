// The ad networks' reports: natives of com.brontek.slots.kelvo.SlotsHelper
// that the Java side calls on any of its threads. Each copies its arguments
// and hands the call over to the engine thread, where the free-coin client
// (made on first use) takes it; reports from one Java thread keep their
// order. The director must exist before the first report: it is made on
// the engine thread at start-up.
#include "app/platform/EngineThreadHandOver.h"
#include "app/platform/FreeCoinClient.h"

#include "engine/jni/JniHelper.h"

#include <jni.h>

#include <string>

namespace {

using slots_kelvo::FreeCoinClient;

// The two packs are deduced separately, Params from the client's method and Args from the values
// passed, so a std::string argument can serve a const std::string& parameter. Args are taken by
// value, which gives the queued call its own copies once the native has returned.
template <typename... Params, typename... Args>
void handOver(void (FreeCoinClient::*report)(Params...), Args... copies) {
    // getInstance is called inside the lambda, so the client is looked up, and if need be made, on
    // the engine thread when the work runs. A client replaced in the meantime is no problem,
    // because no pointer to it is captured.
    slots_kelvo::handToEngineThread([report, copies...] { (FreeCoinClient::getInstance()->*report)(copies...); });
}

// jboolean is an unsigned 8-bit integer, so this compares with JNI_FALSE and takes every other
// value as true.
bool flag(jboolean value) {
    return value != JNI_FALSE;
}

} // namespace

// --- AppLovin -----------------------------------------------------------------

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinAdReceived(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onApplovinAdReceived);
}

// The JVM finds these functions by their exported names, built from the Java package, class and
// method. Renaming either side, or dropping extern "C", breaks the link, which shows only when
// Java calls the method.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinFailedToReceiveAd(JNIEnv*, jclass,
                                                                                                    jint errorCode) {
    handOver(&FreeCoinClient::onApplovinFailedToReceiveAd, static_cast<int>(errorCode));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinUserRewardVerified(JNIEnv*,
                                                                                                     jclass) {
    // The client tests for a pause when the queued call runs, not when Java reports, so a reward
    // reported just before the app goes to the background may still be held.
    handOver(&FreeCoinClient::onApplovinUserRewardVerified);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinUserOverQuota(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onApplovinUserOverQuota);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinUserRewardRejected(JNIEnv*,
                                                                                                     jclass) {
    handOver(&FreeCoinClient::onApplovinUserRewardRejected);
}

extern "C" JNIEXPORT void JNICALL
Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinValidationRequestFailed(JNIEnv*, jclass, jint errorCode) {
    handOver(&FreeCoinClient::onApplovinValidationRequestFailed, static_cast<int>(errorCode));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinUserDeclinedToViewAd(JNIEnv*,
                                                                                                       jclass) {
    // The client's handler is empty, but the queued call still makes the client if none exists.
    handOver(&FreeCoinClient::onApplovinUserDeclinedToViewAd);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinVideoPlaybackBegan(JNIEnv*,
                                                                                                     jclass) {
    handOver(&FreeCoinClient::onApplovinVideoPlaybackBegan);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onApplovinVideoPlaybackEnded(
    JNIEnv*, jclass, jdouble percentViewed, jboolean fullyWatched) {
    // The handler takes a double and a bool, so both JNI values are converted before they are
    // queued.
    handOver(&FreeCoinClient::onApplovinVideoPlaybackEnded, static_cast<double>(percentViewed), flag(fullyWatched));
}

// --- Vungle -------------------------------------------------------------------

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onVungleAdEnd(JNIEnv*, jclass,
                                                                                      jboolean wasClicked) {
    handOver(&FreeCoinClient::onVungleAdEnd, flag(wasClicked));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onVungleAdPlayableChanged(JNIEnv*, jclass,
                                                                                                  jboolean playable) {
    // If this report is the one that makes the client, the constructor first asks Java for the
    // current value and the reported one then replaces it.
    handOver(&FreeCoinClient::onVungleAdPlayableChanged, flag(playable));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onVungleAdStart(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onVungleAdStart);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onVungleAdUnavailable(JNIEnv*, jclass) {
    // This leaves the client's Vungle flag as it was; only the playable-changed report updates it.
    handOver(&FreeCoinClient::onVungleAdUnavailable);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onVungleVideoView(
    JNIEnv*, jclass, jboolean completedView, jint watchedMillis, jint videoMillis) {
    // Both durations are plain ints, so swapping them would compile without a warning; keep the
    // order of the client's method.
    handOver(&FreeCoinClient::onVungleVideoView, flag(completedView), static_cast<int>(watchedMillis),
             static_cast<int>(videoMillis));
}

// --- AdColony -----------------------------------------------------------------

extern "C" JNIEXPORT void JNICALL
Java_com_brontek_slots_kelvo_SlotsHelper_onAdColonyAvailabilityChange(JNIEnv*, jclass, jboolean available) {
    // Nothing is stored from this report, since the client asks Java about AdColony each time it
    // looks for a ready network.
    handOver(&FreeCoinClient::onAdColonyAvailabilityChange, flag(available));
}

// The reward's name is not read: the game credits its own amount.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onAdColonyV4VCReward(JNIEnv*, jclass,
                                                                                             jboolean success,
                                                                                             jint amount, jstring) {
    // An empty string fills the name parameter, which saves a conversion from the Java string; the
    // client ignores that parameter.
    handOver(&FreeCoinClient::onAdColonyV4VCReward, flag(success), static_cast<int>(amount), std::string());
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onAdColonyAdAttemptFinished(
    JNIEnv*, jclass, jboolean canceled, jboolean shown, jboolean skipped, jboolean noFill) {
    // Four flags of one type are matched by position alone. The client acts only on the second, so
    // a change of order would turn some other flag into the failure test.
    handOver(&FreeCoinClient::onAdColonyAdAttemptFinished, flag(canceled), flag(shown), flag(skipped), flag(noFill));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onAdColonyAdStarted(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onAdColonyAdStarted);
}

// --- Unity Ads ----------------------------------------------------------------

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdFetchCompleted(JNIEnv*, jclass) {
    // The fetch reports do not affect readiness: the client queries Java for Unity when it walks a
    // position's list.
    handOver(&FreeCoinClient::onUnityAdFetchCompleted);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdFetchFailed(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onUnityAdFetchFailed);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdHide(JNIEnv*, jclass) {
    // Hiding the video settles no outcome; for Unity that comes from the completed report.
    handOver(&FreeCoinClient::onUnityAdHide);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdShow(JNIEnv*, jclass) {
    handOver(&FreeCoinClient::onUnityAdShow);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdVideoCompleted(JNIEnv*, jclass,
                                                                                                jstring rewardKey,
                                                                                                jboolean skipped) {
    // The key is converted here, before the hand-over, because a JNI local reference is valid only
    // on this thread and only until the native returns. The queued call then carries an ordinary
    // std::string.
    handOver(&FreeCoinClient::onUnityAdVideoCompleted, engine::JniHelper::jstring2string(rewardKey), flag(skipped));
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onUnityAdVideoStarted(JNIEnv*, jclass) {
    // Sent separately from the show report, and the only one of the two that changes the play
    // state.
    handOver(&FreeCoinClient::onUnityAdVideoStarted);
}
