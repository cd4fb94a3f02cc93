#pragma once

#include "app/DialogLayer.h"
#include "engine/base/Vector.h"
#include "friends/People.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class Layout;
class ListView;
class MenuItem;
class MenuItemImage;
} // namespace engine

namespace slots_kelvo {

class Gift;
class GiftItemLayout;

// The lobby's gifts dialog, on two pages. The collect page lists the gifts
// friends sent, after the game's daily system gift while that is due: each
// can be collected (coins and spells by the server, free spins handed to
// the lobby for the next machine) or sent back to its sender. The send page
// offers the five gift kinds (coins, free spins, bomb, wild, boost x5, the
// spells from a level each); choosing one opens the friend picker
// (PeopleLayer) on the friends not gifted yet, or the invitation when the
// player has no friends. Without a social session it offers the connect
// button instead.
//
// Before any page shows, behind its spinner, the dialog refreshes the
// player record, asks the server which friends were gifted lately and
// fetches the friend list; without a session it builds at once. Coins the
// server credits reach the lobby's counter ("MSG_UPDATE_SHOWING_COIN" with
// the rise of the player's coins) and the gift badge follows
// ("MSG_ON_GIFT_LOADED"); leaving posts "MSG_SHOW_FB_DLG" with 1 unless the
// player chose to invite or connect, and asks for the "giftdlg" video.
//
// The lobby adds it to its scene at z 16. Its construction and the opening
// replies are here; the send page in GiftSendPage.cpp, the collect page in
// GiftCollectPage.cpp, collecting and giving back in GiftCollecting.cpp.
// Engine thread only.
class GiftLayer : public DialogLayer {
public:
    static constexpr const char* BACKGROUND = "bg_gifts.png";
    // A row of the collect page.
    static constexpr float ROW_WIDTH = 1300;
    static constexpr float ROW_HEIGHT = 160;
    // The friends chosen at most in the picker, and at first.
    static constexpr int MAX_RECIPIENTS = 50;

    // An autoreleased dialog that opens on the send page when `sendPage`,
    // else on the collect page; null without its background.
    static GiftLayer* create(bool sendPage);
    ~GiftLayer() override;

    using DialogLayer::init;
    virtual bool init(bool sendPage);
    void onExit() override;

    // --- Building (here) ----------------------------------------------------

    // The invite button, the two tabs, then the page asked for.
    void initUi();
    // Shows the page `onSendPage` names, building it the first time.
    void togglePage();
    // The social network's invitation; no tip when the dialog closes.
    void invite();

    void onGetUserInfoCallback(engine::EventCustom* event);
    void onGiftedFacebookIdReceived(engine::EventCustom* event);
    // Builds `friendList` from the friends the social library has stored,
    // leaving out those gifted lately.
    void onFriendsFetched(engine::EventCustom* event);

    // --- The send page (GiftSendPage.cpp) -----------------------------------

    void initSendGiftIfNeed();
    // A gift button: the picker for that kind, or the invitation without friends.
    void onGiftKindChosen(int kindIndex);

    // --- The collect page (GiftCollectPage.cpp) -----------------------------

    void initCollectGiftIfNeed();
    // One row per gift, the system gift first; the empty view when none.
    void initGiftPage();
    // Rows whose sender was gifted lately show the gift back done.
    void updateGiftList();
    // A stored photo arrived: the rows of that sender show it.
    void onPhotoDownloaded(engine::EventCustom* event);
    // The rows of the collect page, in order; empty before it is built.
    std::vector<GiftItemLayout*> rows() const;

    // --- Collecting and giving back (GiftCollecting.cpp) --------------------

    // A row's collect button.
    void collect(Gift* gift);
    // A row's gift-back button: the same gift, through the social network, to its sender.
    void giftBack(Gift* gift);
    void collectGiftCallback(engine::EventCustom* event);
    void onCollectSystemGiftCallback(engine::EventCustom* event);
    void appendFacebookIdCallback(engine::EventCustom* event);

    // Friends not gifted lately, in the social library's order; the picker
    // shows them and takes out those it sends to.
    engine::Vector<People*> friendList;
    // Social ids of friends gifted lately: the server's, then every send and gift back.
    std::vector<std::string> giftedIds;
    // The stored friend list was not empty.
    bool hasFriends = false;
    // The pages, children of the background once built.
    engine::Layout* sendPageLayout = nullptr;
    engine::MenuItemImage* spinsGiftItem = nullptr;
    engine::MenuItemImage* coinGiftItem = nullptr;
    engine::MenuItemImage* bombGiftItem = nullptr;
    engine::MenuItemImage* wildGiftItem = nullptr;
    engine::MenuItemImage* boost5GiftItem = nullptr;
    engine::Layout* collectPageLayout = nullptr;
    engine::ListView* giftRowList = nullptr;
    engine::Layout* emptyGiftLayout = nullptr;
    // Shown while the other page is.
    engine::MenuItemImage* sendTab = nullptr;
    engine::MenuItemImage* collectTab = nullptr;
    bool onSendPage = false;
    // Cleared by the invite and connect buttons.
    bool showFbTipOnExit = true;

private:
    // What the dialog waits for before its pages can be built.
    enum class Stage { PLAYER, GIFTED_IDS, FRIENDS, BUILT };

    GiftLayer() = default;
    void listen(const char* event, void (GiftLayer::*handler)(engine::EventCustom*));
    // The page layout on the background: its picture, the background's size, centred.
    engine::Layout* addPage(const char* picture);
    void buildGiftButtons(engine::Layout* page);
    void buildConnectOffer(engine::Layout* page);
    void buildEmptyView();
    // The spinner until the server answers a collect or a gift back; none
    // is asked for while one is awaited.
    void waitForReply(bool hideBackground);
    // A collect or gift-back reply came: the dialog shows again.
    void endWait();
    // The lobby's counter takes what the reply raised the player's coins by.
    void applyPlayerReply(engine::EventCustom* event);

    Stage stage = Stage::PLAYER;
    bool awaitingReply = false;
};

} // namespace slots_kelvo
