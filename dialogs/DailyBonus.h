#pragma once

#include "app/DialogLayer.h"
#include "dialogs/DailyBonusReward.h"

namespace engine {
class EventCustom;
class Label;
} // namespace engine

namespace slots_kelvo {

// The seven-day daily bonus: the ladder with the day the server offers
// (`Me::dailyBonusCount`) highlighted, the days before it ticked, and a
// collect button that asks the server to credit the day's coins and spells.
// On the server's acceptance the player record takes the reply's values, the
// lobby counts the coins up ("MSG_UPDATE_SHOWING_COIN" with the coins), a
// free-spin reward goes to the lobby's main layer (FreeSpinGiftReceiver) and
// the dialog closes with nothing left to collect. A refusal credits nothing
// and leaves the day waiting: the dialog says so and can then be closed (or
// the collect tried again). Until then neither the back key nor a close
// button leaves it.
//
// The frames come from the sheet SHEET, in the frame cache for as long as
// the dialog exists.
class DailyBonus : public DialogLayer {
public:
    static constexpr const char* SHEET = "dailybonus.plist";
    static constexpr const char* REFUSAL_TEXT = "The daily bonus could not be collected. Please try again later.";

    // An autoreleased dialog for day `day` (0 to 6), or null when its
    // background picture is missing.
    static DailyBonus* create(int day);
    ~DailyBonus() override;

    using DialogLayer::init;
    virtual bool init(int day);

    // The collect button: the spinner while the server is asked.
    void onCollect();
    // The server's answer to the collection.
    void onCollectDailyBonusCallback(engine::EventCustom* event);

    const DailyBonusReward& getReward() const { return reward; }
    // The refusal's text, shown once the server refused; null before.
    engine::Label* getRefusalLabel() const { return refusalLabel; }

private:
    DailyBonus();

    void addCells(int day);
    void handOverFreeSpins();
    void showRefusal();

    DailyBonusReward reward;
    bool waitingForReply = false;
    engine::Label* refusalLabel = nullptr;
};

} // namespace slots_kelvo
