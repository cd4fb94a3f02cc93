#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class EventCustom;
class Layout;
class MenuItem;
class MenuItemImage;
class NotificationPayload;
class Scene;
class Sprite;
class Label;
} // namespace engine

namespace slots_kelvo {

class LiveHistoryInfo;
class LiveRoomInfo;

// The pages of the tournament scene.
enum LivePageIndex { LIVE_PAGE_ROOMS = 0, LIVE_PAGE_HISTORY = 1, LIVE_PAGE_INFO = 2 };

// The tournament scene's layer: the room list (LiveRoomList.cpp), the
// player's finished tournaments with their prize claims (LiveHistoryPage.cpp)
// and an information page (LiveInfoPage.cpp), under a title bar with a tab
// per page and a back button. Its two picture sheets load behind a busy
// dialog; the first reply of the page it starts on completes the loading,
// and only then do the tabs show. Leaving pops the scene back to the lobby
// it was pushed over, or loads the lobby. Engine thread only.
class LiveLayer : public engine::Layer {
public:
    static constexpr int BUSY_DIALOG_TAG = 100;
    static constexpr int DIALOG_Z = 16;
    static constexpr int PAGE_Z = 4;
    static constexpr int HIDDEN_PAGE_Z = 2;
    static constexpr int TABS_Z = 5;
    // Seconds between two room-list polls, and between two countdown steps.
    static constexpr float LIST_ROOM_INTERVAL = 5.0f;
    static constexpr float COUNTDOWN_INTERVAL = 1.0f;
    // A room-list request still unanswered after this many polls is given up,
    // and the poll after asks again.
    static constexpr int POLLS_BEFORE_GIVING_UP = 3;

    // A base game scene holding the layer; the caller pushes it or replaces
    // the running scene with it. Null when the layer cannot be made.
    static engine::Scene* createScene(bool pushed, LivePageIndex page);
    static LiveLayer* create(bool pushed, LivePageIndex page);
    // Releases the room and history records.
    ~LiveLayer() override;
    bool init() override;
    void onEnter() override;
    // Stops the polls and countdowns, its listeners and observer, and gives
    // its pictures back to the caches.
    void onExit() override;

    // --- Scene frame (LiveLayer.cpp) ---
    void gotoPage(LivePageIndex page);
    void showLoading();
    void hideLoading();
    // One step of the loading: the two sheets, then the first reply.
    void onLoadingEnd(float dt);
    // The back button.
    void goBack();

    // --- Room list (LiveRoomList.cpp) ---
    void initTourIfNeed();
    engine::Layout* createLiveItem(float width, float height, float margin);
    void updateLiveItem(engine::Layout* item, LiveRoomInfo* room);
    void updateLiveItems(bool showEmpty);
    void listRoom(float dt);
    void updateCountdown(float dt);
    void onListRoom(engine::EventCustom* event);
    void onJoinRoom(engine::EventCustom* event);
    // The room list's selection: a tap on a tile joins its room when it is
    // open and playable.
    void selectedItemEvent(engine::Ref* sender, engine::ListView::EventType type);
    void gotoTheme(LiveRoomInfo* room);
    void onAppResume(const engine::NotificationPayload& away);
    void unloadTourRes();

    // --- History and information (LiveHistoryPage.cpp, LiveInfoPage.cpp) ---
    void initHistoryIfNeed();
    void updateHistory();
    engine::Layout* createLiveHistoryItem(LiveHistoryInfo* record, float width, float height);
    void onHistory(engine::EventCustom* event);
    void claim(LiveHistoryInfo* record, engine::MenuItem* button);
    void onClaim(engine::EventCustom* event);
    void onUnclaimedCount(engine::EventCustom* event);
    // Shows `count` on the history tab's badge.
    void showUnclaimedCount(int count);
    void unloadHistoryRes();
    void initInfoIfNeed();
    void hideInfoPage();

    // --- Members ---
    int64_t claimedCoins = 0;
    bool pushed = false;
    LivePageIndex startPage = LIVE_PAGE_ROOMS;
    bool listRequestPending = false;
    // Polls that found the last room-list request unanswered.
    int pollsWithoutReply = 0;
    int loadingSteps = 0;
    engine::MenuItemImage* tourTab = nullptr;
    engine::MenuItemImage* historyTab = nullptr;
    engine::MenuItemImage* infoTab = nullptr;
    engine::Layout* tourPage = nullptr;
    engine::Layout* historyPage = nullptr;
    engine::Sprite* unclaimedBadge = nullptr;
    engine::Label* unclaimedLabel = nullptr;
    engine::Sprite* infoPage = nullptr;
    engine::Vector<LiveRoomInfo*> rooms;
    engine::Vector<LiveHistoryInfo*> histories;
    // -1 none yet, a LivePageIndex, or -2 while the scene leaves.
    int currentPage = -1;
    engine::ListView* roomList = nullptr;
    engine::Sprite* noRoomPicture = nullptr;

private:
    LiveLayer(bool pushed, LivePageIndex page);
    void listen(const char* event, void (LiveLayer::*handler)(engine::EventCustom*));
    void loadSheet(const char* texture, const char* sheet);
    void addTabs();
    // The tab's normal picture, for the page shown or left.
    void showTabPicture(int page, bool shown);
    // The room whose join is awaited, held until its reply.
    LiveRoomInfo* joiningRoom = nullptr;
    // The history row whose claim is awaited, and its record.
    engine::MenuItem* claimingButton = nullptr;
    LiveHistoryInfo* claimingRecord = nullptr;
    // The page background that was loaded.
    std::string backgroundName;
    // Cleared by the destructor, so a sheet that loads after the layer is gone counts nothing.
    std::shared_ptr<LiveLayer*> lifeline;
};

} // namespace slots_kelvo
