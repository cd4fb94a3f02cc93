/*
 * Gathers the leaderboard in steps and then builds its two pages once. Opening registers the
 * listeners, shows the spinner, starts a timer and asks the server; the reply fills the global
 * entries and, when publishing is permitted, leads on to the friends' scores. The last reply, a
 * dropped fetch or the timer ends in initUi, which moves the stage to BUILT, and from then on late
 * answers are ignored. Rows are made from the entries when a page is first shown, and photos that
 * arrive afterwards are put into the rows on display.
 */
#include "friends/Leadboard.h"

#include "app/ListenOn.h"
#include "app/LoadingReplies.h"
#include "dialogs/FriendInvitation.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ListView.h"
#include "friends/AvatarPhoto.h"
#include "friends/LeadboardItem.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/GraphScore.h"
#include "social/PhotoLoaderEvent.h"
#include "social/Session.h"
#include "state/ValueMapLookup.h"

#include <cmath>

namespace slots_kelvo {

namespace {

const char* const kTag = "leaderboard";
const char* const kPublishPermission = "publish_actions";
const char* const kGlobalPage = "bg_leaderboard_global.png";
const char* const kFriendsPage = "bg_leaderboard_friends.png";
const char* const kGlobalTab = "bt_leaderboard_global.png";
const char* const kFriendsTab = "bt_leaderboard_friends.png";
const char* const kInviteNormal = "bt_invite_friends_nor.png";
const char* const kInvitePressed = "bt_invite_friends_hl.png";
const char* const kRowPicture = "ic_leaderboard_selected_table.png";
const char* const kWaitKey = "leaderboardWait";
// The pictures the dialog loads itself, dropped from the cache as it leaves.
const char* const kOwnTextures[] = {kGlobalPage,
                                    kGlobalTab,
                                    kFriendsTab,
                                    kInviteNormal,
                                    kInvitePressed,
                                    "ic_leaderboard_rank1.png",
                                    "ic_leaderboard_rank2.png",
                                    "ic_leaderboard_rank3.png",
                                    kRowPicture};
constexpr int kPageZ = 2;
constexpr float kGlobalTabX = 27;
// Measured from the page's bottom edge, like kInviteY: both the lists and the invite button are
// anchored at their bottom centre.
constexpr float kListY = 170;
constexpr float kInviteY = 40;

// Null both without an active session and with one that lacks the permission; togglePage asks for
// the session separately to tell the two apart.
vorn::facebook::Session* sessionWithPublishing() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->hasPermission(kPublishPermission) ? session : nullptr;
}

} // namespace

Leadboard* Leadboard::create() {
    auto* dialog = new Leadboard();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

Leadboard::~Leadboard() = default;

bool Leadboard::init() {
    if (!DialogLayer::init(BACKGROUND, true)) {
        return false;
    }
    // The listeners are in place before getLeaderBoard is called below, so no answer can come
    // ahead of them.
    listenOn(this, "getLeaderBoardCB", [this](engine::EventCustom* event) { onLeaderBoardCallback(event); });
    listenOn(this, vorn::facebook::PhotoLoaderLoadedNotification,
             [this](engine::EventCustom* event) { onPhotoDownloaded(event); });
    listenOn(this, vorn::facebook::FacebookScoresDidFetchNotification,
             [this](engine::EventCustom* event) { onScoresFetchEnded(event); });
    showLoading(true);
    // One timer covers both waits, the server's reply and the friends' scores, counted from the
    // opening. It has a key so that initUi can cancel it.
    scheduleOnce(
        [this](float) {
            if (stage != Stage::BUILT) {
                engine::log(kTag, "no answer in %.0f s: showing what the leaderboard has", REPLY_WAIT_SECONDS);
                initUi();
            }
        },
        REPLY_WAIT_SECONDS, kWaitKey);
    SlotsKelvoClient::getInstance()->getLeaderBoard();
    return true;
}

// Keeps the order of the values and skips those that are not maps. Entries already there stay,
// which lets onLeaderBoardCallback put the player's standing after the top list.
void Leadboard::parsePeople(engine::Vector<People*>& entries, const ValueVector& values) {
    for (const Value& value : values) {
        if (value.getType() != Value::Type::MAP) {
            continue;
        }
        const ValueMap& map = value.asValueMap();
        People* people = People::create();
        people->uid = valueForKey(map, "facebookId").asString();
        people->level = valueForKey(map, "level").asInt();
        people->rank = valueForKey(map, "rank").asInt();
        people->name = valueForKey(map, "facebookName").asString();
        entries.pushBack(people);
    }
}

void Leadboard::onLeaderBoardCallback(engine::EventCustom* event) {
    // Drops a reply that comes after the timer has built the pages, and a second one while the
    // scores are awaited; either would append the entries again.
    if (stage != Stage::BOARD) {
        return;
    }
    // A refusal does not end the opening: the friends' scores are still fetched below when the
    // session allows it.
    if (replyCode(event) == 200) {
        const ValueMap& reply = replyMap(event);
        parsePeople(globalEntries, valueForKey(reply, "topList").asValueVector());
        // The spacer is added only with a standing to follow it. Ten top players and one standing
        // make twelve entries, the spacer being the eleventh.
        if (const Value* myRank = findValue(reply, "myRank")) {
            // An empty spacer row before the player's own.
            globalEntries.pushBack(People::create());
            parsePeople(globalEntries, myRank->asValueVector());
        }
    } else {
        engine::log(kTag, "the server refused the leaderboard: its global page stays empty");
    }
    if (!sessionWithPublishing()) {
        initUi();
        return;
    }
    // Set before the fetch starts, so that an answer given during the call itself is already
    // accepted.
    stage = Stage::SCORES;
    // The handler holds a bare pointer to the dialog; onExit clears it so that it is not called on
    // a dialog that has left.
    vorn::facebook::Facebook::getInstance()->fetchScores(
        [this](int code, const engine::Vector<vorn::facebook::GraphScore*>& scores) {
            onFacebookScoreFetched(code, scores);
        });
}

// The result code is not used: whatever scores arrive become entries, and an empty list leaves the
// friends page empty.
void Leadboard::onFacebookScoreFetched(int, const engine::Vector<vorn::facebook::GraphScore*>& scores) {
    if (stage != Stage::SCORES) {
        return;
    }
    int rank = 0;
    for (vorn::facebook::GraphScore* score : scores) {
        vorn::facebook::GraphUser* user = score->getUser();
        People* people = People::create();
        people->name = user ? user->getName() : std::string();
        people->uid = user ? user->getId() : std::string();
        people->level = static_cast<int32_t>(score->getScore());
        // Ranks follow the order of arrival, with no sorting here and no shared places: scores of
        // 30, 30 and 12 get ranks 1, 2 and 3.
        people->rank = ++rank;
        friendsEntries.pushBack(people);
    }
    initUi();
}

void Leadboard::onScoresFetchEnded(engine::EventCustom*) {
    // This dialog's own fetch ends in its handler first; a fetch that ends
    // while it still waits was another's, and this one's was dropped.
    if (stage == Stage::SCORES) {
        engine::log(kTag, "the friends' scores were not fetched: showing the leaderboard without them");
        initUi();
    }
}

engine::ListView* Leadboard::addListView(float width) {
    engine::ListView* list = engine::ListView::create();
    list->setBounceEnabled(true);
    // The height shows whole rows: 5 rows of 118 make 590, so the list spans y 170 to 760 on the
    // page.
    list->setContentSize(engine::Size(width, VISIBLE_ROWS * rowHeight));
    list->setAnchorPoint(engine::Vec2(0.5f, 0));
    list->setPosition(pageBackground->getContentSize().width / 2, kListY);
    pageBackground->addChild(list);
    return list;
}

void Leadboard::initUi() {
    // The server's reply, the scores, a dropped fetch and the timer can each lead here; only the
    // first one builds.
    if (stage == Stage::BUILT) {
        return;
    }
    stage = Stage::BUILT;
    unschedule(kWaitKey);
    pageBackground = engine::Sprite::create(kGlobalPage);
    if (!pageBackground) {
        engine::log(kTag, "no page picture: the leaderboard shows nothing");
        // The dialog still opens, so the player can leave it. The lists and tabs stay null, which
        // is why onPhotoDownloaded and onExit check the lists first.
        showDlg(true);
        return;
    }
    const engine::Size frame = background->getContentSize();
    const engine::Size page = pageBackground->getContentSize();
    pageBackground->setPosition(frame.width / 2, frame.height / 2);
    background->addChild(pageBackground, kPageZ);

    const auto pressed = [this](engine::Ref* sender) { togglePage(sender); };
    globalTab = engine::MenuItemImage::create(kGlobalTab, "", pressed);
    friendsTab = engine::MenuItemImage::create(kFriendsTab, "", pressed);
    auto* tabs = engine::Menu::create();
    tabs->setPosition(engine::Vec2::ZERO);
    background->addChild(tabs);
    if (globalTab) {
        globalTab->setAnchorPoint(engine::Vec2(0, 1));
        globalTab->setPosition(kGlobalTabX, page.height);
        tabs->addChild(globalTab);
    }
    if (friendsTab) {
        friendsTab->setAnchorPoint(engine::Vec2(0, 1));
        friendsTab->setPosition(0, page.height);
        friendsTab->setVisible(false);
        tabs->addChild(friendsTab);
    }

    engine::Sprite* row = engine::Sprite::create(kRowPicture);
    // The row sprite is only measured and never added to the page. A width of 1104.5 becomes 1104;
    // without the picture the rows take the page's width.
    rowWidth = std::trunc(row ? row->getContentSize().width : page.width);
    globalListView = addListView(rowWidth);
    friendsListView = addListView(rowWidth);

    if (auto* inviteItem = engine::MenuItemImage::create(kInviteNormal, kInvitePressed,
                                                         [](engine::Ref*) { inviteFriends(); })) {
        inviteItem->setAnchorPoint(engine::Vec2(0.5f, 0));
        inviteItem->setPosition(page.width / 2, kInviteY);
        auto* inviteMenu = engine::Menu::create({inviteItem});
        inviteMenu->setPosition(engine::Vec2::ZERO);
        pageBackground->addChild(inviteMenu, kPageZ);
    }
    // Also right when the global tab could not be created: togglePage takes a null sender for the
    // global page. This call fills the global list, too.
    togglePage(globalTab);
    showDlg(true);
    // Asked for after the rows exist, so that onPhotoDownloaded finds the rows to update.
    fetchPhotos();
}

void Leadboard::fetchPhotos() {
    for (People* people : globalEntries) {
        // Entries without an id, such as the spacer, have no photo to fetch, and a stored one is
        // not fetched again.
        if (!people->uid.empty() && !storedPhoto(people->uid)) {
            fetchPhoto(people->uid);
        }
    }
}

void Leadboard::togglePage(engine::Ref* sender) {
    const bool friends = sender != nullptr && sender != globalTab;
    if (friends) {
        // Read before the dialog closes, since the permission is requested after exit. Without any
        // session the dialog just closes.
        vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
        if (!sessionWithPublishing()) {
            exit(true);
            if (session) {
                session->requestPublishPermissions({kPublishPermission});
            }
            return;
        }
    }
    // Only the picture changes: both lists and the invite button are children of this sprite and
    // stay in place.
    pageBackground->setTexture(friends ? kFriendsPage : kGlobalPage);
    if (friendsTab) {
        // The tab on show is the one that leads to the other page, so each page hides its own.
        friendsTab->setVisible(!friends);
    }
    if (globalTab) {
        globalTab->setVisible(friends);
    }
    updateListView(friends ? friendsEntries : globalEntries, friends);
    friendsListView->setVisible(friends);
    globalListView->setVisible(!friends);
}

void Leadboard::updateListView(const engine::Vector<People*>& entries, bool friends) {
    // A reference, so that setting it at the end marks the right list. An empty page counts as
    // filled too, and entries appended after that get no row.
    bool& filled = friends ? friendsListFilled : globalListFilled;
    if (filled) {
        return;
    }
    engine::ListView* list = friends ? friendsListView : globalListView;
    for (People* people : entries) {
        if (LeadboardItem* item = LeadboardItem::create(people, rowWidth, rowHeight)) {
            list->pushBackCustomItem(item);
        }
    }
    list->jumpToTop();
    filled = true;
}

void Leadboard::onPhotoDownloaded(engine::EventCustom* event) {
    auto* photo = dynamic_cast<vorn::facebook::PhotoLoaderEvent*>(event);
    // There are no rows before initUi has built the lists, so earlier photos have nothing to
    // update.
    if (!photo || !globalListView) {
        return;
    }
    // Only the list on display is searched.
    engine::ListView* shown = globalListView->isVisible() ? globalListView : friendsListView;
    for (engine::Widget* item : shown->getItems()) {
        auto* row = dynamic_cast<LeadboardItem*>(item);
        // The search goes on after a match, because a player among the top ones can appear again
        // in the standing below. The check for an empty id keeps the spacer row from ever
        // matching.
        if (row && !row->getPeopleId().empty() && row->getPeopleId() == photo->getUid()) {
            row->setAvatar(storedPhoto(photo->getUid()));
        }
    }
}

void Leadboard::onExit() {
    DialogLayer::onExit();
    // Pairs with the handler given to fetchScores, which refers to this dialog.
    vorn::facebook::Facebook::getInstance()->clearScoreFetchHandler();
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    for (engine::ListView* list : {globalListView, friendsListView}) {
        // Null when the dialog leaves before its pages were built, or when the page picture was
        // missing.
        if (list) {
            list->removeAllItems();
        }
    }
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Runs after the rows are gone; the cache is keyed by the same file names the pictures were
    // loaded with.
    for (const char* name : kOwnTextures) {
        textures->removeTextureForKey(name);
    }
}

} // namespace slots_kelvo
