#pragma once

namespace slots_kelvo {

// What a respin dialog asks of the prize wheel it stands on (its parent).
class RespinWheel {
public:
    // The wheel's close button visible and enabled again.
    virtual void showCloseButton() = 0;
    // The player leaves: the wheel's scene is already being popped; the
    // wheel posts what its visit won to the scene below. It is still there
    // while this runs.
    virtual void postVisitTotals() = 0;

protected:
    ~RespinWheel() = default;
};

} // namespace slots_kelvo
