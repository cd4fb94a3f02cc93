#pragma once

#include "app/DialogLayer.h"

#include <functional>
#include <string>

namespace slots_kelvo {

// A dialog that tells the player something about a bonus and has one OK
// button. OK and the back key close it and run its continuation, once.
class BonusNoticeDlg : public DialogLayer {
public:
    // An autoreleased notice with `message`, or null when its pictures are missing.
    static BonusNoticeDlg* create(const std::string& message, std::function<void()> then);
    ~BonusNoticeDlg() override = default;

    using DialogLayer::init;
    virtual bool init(const std::string& message, std::function<void()> then);

private:
    BonusNoticeDlg() = default;
    void close();

    std::function<void()> _then;
};

} // namespace slots_kelvo
