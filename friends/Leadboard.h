#pragma once

#include "app/DialogLayer.h"
#include "core/Value.h"
#include "engine/base/Vector.h"
#include "friends/People.h"

namespace engine {
class EventCustom;
class ListView;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace vorn {
namespace facebook {
class GraphScore;
} // namespace facebook
} // namespace vorn

namespace slots_kelvo {

// The leaderboard, opened by the lobby while a social session is open, on
// two pages: the game server's top players and then the player's own
// standing, and the friends ranked by the scores they published on the
// social network (where the game publishes each player's level). Each row
// shows the rank, the photo, the name and the level (LeadboardItem). The
// friends page needs the "publish_actions" permission: without it the
// friends tab closes the dialog and asks for that permission.
//
// It never waits for ever: a refused leaderboard request, a score fetch the
// social library drops (another one was still running) or a reply that has
// not come REPLY_WAIT_SECONDS after opening build the pages with what the
// dialog has. Photos are fetched for the global entries; leaving drops the
// dialog's pictures from the texture cache. The lobby adds it at z 16.
// Engine thread only.
class Leadboard : public DialogLayer {
public:
    static constexpr const char* BACKGROUND = "bg_gifts.png";
    static constexpr float REPLY_WAIT_SECONDS = 20;
    static constexpr int VISIBLE_ROWS = 5;

    // An autoreleased dialog that has asked for the leaderboard, or null.
    static Leadboard* create();
    ~Leadboard() override;

    using DialogLayer::init;
    bool init() override;
    void onExit() override;

    // Appends one entry per map of `values` to `entries`.
    static void parsePeople(engine::Vector<People*>& entries, const ValueVector& values);
    void onLeaderBoardCallback(engine::EventCustom* event);
    void onFacebookScoreFetched(int code, const engine::Vector<vorn::facebook::GraphScore*>& scores);
    // A score fetch ended: when it was not this dialog's, this one was dropped.
    void onScoresFetchEnded(engine::EventCustom* event);
    void initUi();
    // The global tab shows the global page; the friends tab the friends page.
    void togglePage(engine::Ref* sender);
    // Fills the page's list once.
    void updateListView(const engine::Vector<People*>& entries, bool friends);
    void onPhotoDownloaded(engine::EventCustom* event);

    float rowHeight = 118;
    engine::Sprite* pageBackground = nullptr;
    engine::ListView* globalListView = nullptr;
    engine::ListView* friendsListView = nullptr;
    engine::MenuItemImage* globalTab = nullptr;
    engine::MenuItemImage* friendsTab = nullptr;
    engine::Vector<People*> globalEntries;
    engine::Vector<People*> friendsEntries;
    bool friendsListFilled = false;
    bool globalListFilled = false;

private:
    enum class Stage { BOARD, SCORES, BUILT };

    Leadboard() = default;
    engine::ListView* addListView(float width);
    void fetchPhotos();

    Stage stage = Stage::BOARD;
    float rowWidth = 0;
};

} // namespace slots_kelvo
