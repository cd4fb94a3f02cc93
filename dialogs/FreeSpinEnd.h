#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

class SpinResult;

// The summary of a free-spin series: how many free spins were played and
// what the session won. However it leaves the scene (its OK button, the
// back key, the scene going away) it posts "MSG_ONFREESPIN_DLG_END" with
// the session's last result, once; the result sequence goes on with it.
class FreeSpinEnd : public DialogLayer {
public:
    // An autoreleased summary, or null when its background or its OK button
    // cannot be shown. Holds one reference to `result` until it is destroyed.
    static FreeSpinEnd* create(SpinResult* result, int totalWin, int freeSpinCount);
    ~FreeSpinEnd() override;

    // Then posts the end of the summary, the first time only.
    void onExit() override;

    using DialogLayer::init;
    virtual bool init(SpinResult* result, int totalWin, int freeSpinCount);

    SpinResult* spinResult = nullptr;

private:
    FreeSpinEnd() = default;

    bool ended = false;
};

} // namespace slots_kelvo
