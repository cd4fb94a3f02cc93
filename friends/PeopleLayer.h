#pragma once

#include "app/DialogLayer.h"
#include "engine/base/Vector.h"

#include <cstdint>

namespace engine {
class EventCustom;
class MenuItemImage;
class NotificationPayload;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class Gift;
class GiftLayer;
class People;
class PeopleLayout;

// The friend picker that sends one gift: the gifts dialog's friends not
// gifted lately, eight to a page in two columns, each ticked or not as a
// recipient, at most MAX_CHOSEN at once (by hand or with "Select All"). The
// send button sends the gift as one app request to every chosen friend;
// once the social network confirms, those friends leave the list and their
// ids go to the gifts dialog's gifted ids and to the server. With nobody
// left, the all-sent view and its OK button. A cancelled or failed send
// changes nothing.
//
// The gifts dialog hides itself while the picker is open and shows again
// when it closes; the picker works on that dialog's lists and holds one
// reference to it and to the gift, so neither goes while it is open. Added
// to the gifts dialog's parent at z 16. Engine thread only.
class PeopleLayer : public DialogLayer {
public:
    static constexpr const char* BACKGROUND = "bg_common_dlg.png";
    static constexpr int CELLS_PER_PAGE = 8;
    static constexpr int MAX_CHOSEN = 50;
    static constexpr float CELL_WIDTH = 650;
    static constexpr float CELL_HEIGHT = 160;

    // An autoreleased picker of `gift` for `owner`'s friends, or null
    // without its background.
    static PeopleLayer* create(GiftLayer* owner, Gift* gift, bool animated);
    ~PeopleLayer() override;

    using DialogLayer::init;
    virtual bool init(GiftLayer* owner, Gift* gift, bool animated);
    // Closes the picker and shows the gifts dialog again.
    void exit(bool animated) override;

    // The shown page's cells, the page buttons' states.
    void updateList();
    // The send button, the select-all box and the boxes follow the choice.
    void updateCheckState(const engine::NotificationPayload& payload);
    void onSelectAll();
    void showEmptyView();
    void sendGift();
    void onPhotoDownloaded(engine::EventCustom* event);

    bool allSelected = true;
    engine::MenuItemImage* selectAllItem = nullptr;
    GiftLayer* ownerLayer = nullptr;
    engine::MenuItemImage* sendButton = nullptr;
    engine::MenuItemImage* prevPageButton = nullptr;
    engine::MenuItemImage* nextPageButton = nullptr;
    int32_t currentPage = 0;
    Gift* giftToSend = nullptr;
    // The cells in the order of their tags 0 to 7; empty in the all-sent view.
    engine::Vector<PeopleLayout*> friendCells;
    engine::Sprite* allSentSprite = nullptr;

private:
    PeopleLayer() = default;
    void buildPage();
    void onButton(engine::Ref* sender);
    // After a confirmed send: `sent` leave the list and are reported gifted.
    void onSent(const engine::Vector<People*>& sent);
};

} // namespace slots_kelvo
