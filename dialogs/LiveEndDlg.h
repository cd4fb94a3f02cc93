#pragma once

#include "app/DialogLayer.h"

namespace engine {
class EventCustom;
class Label;
class MenuItemImage;
} // namespace engine

namespace slots_kelvo {

class LiveRoomInfo;
class SlotTheme;

// The result of the tournament played on this machine, from the settlement
// stored in its room: a win (cup, rank, prize and a claim button), a loss
// with the rank, or the no-rank picture when the player scored nothing.
// Claiming asks the server for the prize; its 200 credits the coins the
// server stored, flies them, and 2.0 s later leaves for the tournament
// scene. A refused claim says so and leaves the prize claimable: the claim
// button stays, beside an OK that leaves (the history keeps the prize).
// Every way out leaves the machine for the room list. Not closable: the
// back key does nothing.
class LiveEndDlg : public DialogLayer {
public:
    static constexpr float COIN_FLIGHT_SECONDS = 2.0f;
    static constexpr const char* CLAIM_REFUSED_MESSAGE =
        "The prize could not be claimed now.\nTry again, or claim it later in the history.";

    // An autoreleased dialog of the settlement stored in `theme`'s room, or
    // null when the background is missing or the room holds no settlement.
    static LiveEndDlg* create(SlotTheme* theme);
    ~LiveEndDlg() override;

    using DialogLayer::init;
    virtual bool init(SlotTheme* theme);

    using DialogLayer::exit;
    // Detaches the room from `theme`, leaves the machine and shows the
    // tournament scene's room list (the lobby when there is none), which
    // takes the play scene's place and this dialog with it.
    void exit(SlotTheme* theme);

    // The claim button of the win; null in the other cases.
    engine::MenuItemImage* claimItem = nullptr;
    // The OK of the loss and the no-rank cases, and of a refused claim.
    engine::MenuItemImage* okItem = nullptr;
    // The refusal's message, once a claim was refused.
    engine::Label* refusedLabel = nullptr;

private:
    LiveEndDlg() = default;
    void buildWin();
    void buildLossOrNoRank();
    // Adds the picture at `position`, or an empty sprite there when it is
    // missing, so that the labels it carries still show.
    engine::Sprite* addHolder(const char* picture, const engine::Vec2& position);
    engine::MenuItemImage* addButton(const char* normal, const char* pressed, const engine::Vec2& position,
                                     void (LiveEndDlg::*press)());
    void onClaim();
    void onOk();
    void onClaimReply(engine::EventCustom* event);
    void showRefusal();

    // Held from init to destruction.
    SlotTheme* theme = nullptr;
    LiveRoomInfo* room = nullptr;
    // A claim waits for its reply, or a way out was taken.
    bool claiming = false;
    bool leaving = false;
};

} // namespace slots_kelvo
