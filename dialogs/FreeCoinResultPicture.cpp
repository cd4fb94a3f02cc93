/*
 * Maps a video's outcome code to a picture name, a string literal the caller must not free; 0 or
 * 7, for example, gives the load-failure picture.
 */
#include "dialogs/FreeCoinResultPicture.h"

namespace slots_kelvo {

namespace {

constexpr int kOutcomeOverQuota = 3;
constexpr int kOutcomeRejected = 4;

} // namespace

const char* freeCoinResultPicture(int outcome) {
    switch (outcome) {
    case kOutcomeRejected:
        return "ic_freecoins_reward_rejected.png";
    case kOutcomeOverQuota:
        return "ic_freecoins_not_available.png";
    default:
        return "ic_freecoins_load_fail.png";
    }
}

} // namespace slots_kelvo
