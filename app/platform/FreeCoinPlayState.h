#pragma once

namespace slots_kelvo {

// The outcome of a rewarded video, as the free-coin client records it.
enum FREE_COIN_PLAY_STATE {
    // Nothing to announce.
    FREE_COIN_PLAY_IDLE = 0,
    FREE_COIN_PLAY_STARTED = 1,
    // Watched to the end: the player earns the reward.
    FREE_COIN_PLAY_REWARDED = 2,
    // The network refuses more rewards.
    FREE_COIN_PLAY_OVER_QUOTA = 3,
    FREE_COIN_PLAY_REJECTED = 4,
    // Validation failed, or the video failed to play.
    FREE_COIN_PLAY_FAILED = 5,
};

} // namespace slots_kelvo
