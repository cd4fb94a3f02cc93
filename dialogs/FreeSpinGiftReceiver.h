#pragma once

namespace slots_kelvo {

class Gift;

// Who keeps a free-spin gift until the player picks a machine: the lobby's
// main layer, found by the dialogs that hand one over (the daily bonus, the
// gifts dialog) as the child of their scene with LOBBY_MAIN_LAYER_TAG.
class FreeSpinGiftReceiver {
public:
    static constexpr int LOBBY_MAIN_LAYER_TAG = 1000001;

    // Takes the gift (autoreleased when handed over: a receiver that keeps
    // it retains it) for the next machine the player enters.
    virtual void collectFreeSpin(Gift* gift) = 0;

protected:
    ~FreeSpinGiftReceiver() = default;
};

} // namespace slots_kelvo
