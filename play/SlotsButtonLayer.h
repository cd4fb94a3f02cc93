#pragma once

#include "engine/base/Vector.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "play/GuideLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Armature;
class ClippingNode;
class EventCustom;
class Label;
class Layout;
class MenuItem;
class MenuItemSprite;
class Node;
class ProgressTimer;
class Ref;
class Touch;
} // namespace engine

namespace slots_kelvo {

class LivePlayerInfo;
class LiveRoomAllPrize;
class LiveRoomInfo;
class SpinResult;

// The play screen's control bar: the machine's decorations around the reel
// window, the bottom toolbar (spin, max bet, win, total bet, bet, lines and
// the double-win offer) and the title bar (lobby, coins and the coin shop,
// level and experience, pay table, settings). Every press goes through
// btnCallback; the notifications of the spin under way keep its labels and
// buttons in step. It also carries the spell panel at the right edge (the
// bomb, the wild spell and the boost x5 with their count badges), the
// bomb's aim, the boost's mark and the tutorial guides. The play scene adds
// it after the reel layer. A missing picture leaves its button out; the
// panels that carry labels are then empty sprites, so every label still
// shows. Engine thread only.
class SlotsButtonLayer : public engine::Layer {
public:
    // Tags of the bar's buttons, dispatched by btnCallback.
    enum Tag {
        TAG_TITLE_BAR = 5,
        TAG_COIN_PANEL = 6,
        TAG_EXP_PANEL = 7,
        TAG_TOOLBAR = 8,
        TAG_BET_PANEL = 9,
        TAG_LINES_PANEL = 10,
        TAG_TOTAL_BET_PANEL = 11,
        TAG_WIN_PANEL = 12,
        TAG_SPIN = 17,
        TAG_MAX_BET = 18,
        TAG_BET = 19,
        TAG_LINES = 22,
        TAG_LOBBY = 24,
        TAG_PAY_TABLE = 25,
        TAG_COIN_SHOP = 26,
        TAG_SETTINGS = 27,
        TAG_TITLE_MENU = 30,
        TAG_SPELL_PANEL = 38,
        // The boost's "winspell5x" mark, a child of the win panel.
        TAG_BOOST_MARK = 38,
        TAG_BOMB_ANIMATION = 39,
        TAG_WILD_ANIMATION = 40,
        TAG_BOOST_ANIMATION = 41,
        TAG_CLOSE_SPELLS = 42,
        TAG_OPEN_SPELLS = 43,
        TAG_SPELL_INFO = 44,
        TAG_BUY_SPELLS = 45,
        TAG_BOMB = 46,
        TAG_WILD = 47,
        TAG_BOOST5 = 48,
        // The bomb's three explosions, children of the bar: 100 to 102.
        TAG_FIRST_EXPLOSION = 100,
    };
    static constexpr int BAR_Z = 13;
    // The spell shop's tab of each spell, as OBJTYPE numbers.
    static constexpr int OBJTYPE_BOMB = 10002;
    static constexpr int OBJTYPE_BOOST5 = 10004;
    static constexpr int OBJTYPE_WILD = 10009;
    static constexpr int BOOST_MULTIPLIER = 5;
    // Seconds from the end of a session to the next auto spin.
    static constexpr float AUTO_SPIN_DELAY = 1.0f;
    static constexpr float AUTO_SPIN_DELAY_AFTER_WIN = 4.0f;

    // An autoreleased bar, or null when the engine's layer cannot be set up.
    static SlotsButtonLayer* create();
    // Removes its observers.
    ~SlotsButtonLayer() override;
    // Hands a machine's free-spin gift to the reels.
    void onEnter() override;
    // The gift was handed over: the machine no longer carries it.
    void onExit() override;
    bool init() override;

    // The one press handler of the bar's buttons, by the sender's tag.
    void btnCallback(engine::Ref* sender);
    // The one way the bar asks for a spin: posts "MSG_SPIN".
    void startNewSpin();

    // --- Counters and labels -------------------------------------------
    // "MSG_UPDATE_COIN_LABEL": counts the coin label toward targetCoins,
    // about a hundredth of the way each frame.
    void updateCoinLabel(const engine::NotificationPayload& payload);
    void updateCoinLabelStep(float dt);
    // "MSG_UPDATE_PBAR" with the experience just gained.
    void updatePbar(const engine::NotificationPayload& payload);
    // "MSG_UPDATE_WIN_LABEL" with a coin amount; none shows 0.
    void updateWinLabel(const engine::NotificationPayload& payload);
    // "MSG_UPDATE_FREE_SPIN" with the free spins left.
    void updateFreeSpin(const engine::NotificationPayload& payload);
    void updateBetLabel();
    void updateLineLabel();
    void updateTbetLabel();

    // --- Spell panel (SpellPanel.cpp, SpellBadges.cpp) -------------------
    // Builds the panel, open, with its badges at the owned counts (at 0
    // while the first-visit spell gift is due).
    void initPropUI();
    // Tags 42 and 43: the panel slides out of the screen or back in.
    void closeSpellPanel();
    void openSpellPanel();
    // What a press on the bomb, wild or boost button (`item`) does.
    void pressSpell(engine::MenuItem* item);
    // The change of a spell's shown count, from its notification.
    void updateBombCount(const engine::NotificationPayload& payload);
    void updateWildCount(const engine::NotificationPayload& payload);
    void updateBoost5Count(const engine::NotificationPayload& payload);
    // Adds `delta` to the shown count and refreshes the badge: at once, or
    // with a pop whose top shows the new count when `animate`. 0 does nothing.
    void updateBombCount(int delta, bool animate);
    void updateWildCount(int delta, bool animate);
    void updateBoost5Count(int delta, bool animate);
    // The badges take the owned counts of the player record, so they never
    // show a spell the server does not hold: at each session end, after a
    // spin given up, and one frame after a server reply that carries the
    // counts while no session runs (a session's own replies wait for its end).
    void showOwnedSpellCounts();
    void onOwnedSpellsChanged(const engine::NotificationPayload& payload);

    // --- Bomb (BombSpell.cpp) --------------------------------------------
    // Arms the bomb: the screen dims but for the five columns and the spell
    // panel, a marker pulses over each column, and a tap on a column fires.
    void showBombAnimation();
    // Disarms it (and removes a shown guide); safe when nothing is armed.
    void removeBombAnimation();
    // Fires on `column`: three explosions, the column's cells go, and 1.8 s
    // later the reels re-spin it. Nothing while a column moves or without a
    // spin to change.
    void fireBomb(int column);
    // The aiming overlay's touch: true swallows it (a column fires, anything
    // else does nothing); the panel's hole lets it through.
    bool onBombAimTouch(engine::Touch* touch);

    // --- Wild spell and boost x5 (WildSpell.cpp, BoostSpell.cpp) ----------
    // Arms the wild spell: column 0's cells give way to the big wild.
    void useWildSpell();
    // Shows the armed boost: its icon flies to the win panel, which gets
    // the x5 mark; `item` is the pressed boost button.
    void showBoost(engine::MenuItem* item);
    // Takes the boost's icon, mark and animation away.
    void removeBoost();

    // --- Tutorial guides (TutorialGuides.cpp, SpellGiftGuide.cpp) ----------
    // Each guide dims the screen but for a hole over the one control to
    // press next; only touches in the hole get through. A guide whose
    // control cannot move the tutorial on (disabled, none owned, or a
    // picture missing) is not shown: the tutorial skips its step, or ends.
    // The frame shared by the four guides of the chain; false when there is
    // no line layer to hold it.
    bool initGuideParent();
    // "MSG_SHOW_SPIN_GUIDE" (nothing posts it yet) and the boost's step.
    void showSpinGuide(const engine::NotificationPayload& payload);
    void showBombGuide();
    void showBombAnimationGuide();
    void showBoostGuide();
    // "MSG_SHOW_SPELLGIFT_GUIDE": a 3.0 s show that counts the gift onto
    // the badges (shown counts only) over the dimmed screen.
    void showSpellGiftGuide(const engine::NotificationPayload& payload);
    void dismissGuideIfNeed();
    // Whether a touch at `location` falls in the hole of the shown guide.
    bool guideLetsThrough(const engine::Vec2& location) const;

    // --- Live panel (LivePanel.cpp, LiveMiniPanel.cpp, LivePanelLists.cpp)
    // Shown while the machine is played in a tournament room whose live
    // state is 1 when the bar is built: time left, prize pool, players and
    // the first three places, at the left edge of the reels.
    // Starts loading the panel's sheet when the panel is needed; the panel
    // is built once it has loaded, unless the bar is gone by then.
    void initLiveRoomAsync();
    void initLiveRoom();
    void initLivePlayerInfo();
    // The one-second step: the countdown, its bar, the time-up hand-over
    // and the room information asked for after a refresh interval without.
    void updateLiveCountdown(float dt);
    // "MSG_UPDATE_ROOM_INFO", and after new room information: the labels,
    // the rows (flipped when the player's own rank changed) and the strip.
    void updateLiveRoomInfo(const engine::NotificationPayload& payload = engine::NotificationPayload());
    // "getRoomInformationCB".
    void onRoomInformation(engine::EventCustom* event);
    // "MSG_ON_LIVE_ROOM_BALANCE".
    void onLiveRoomBalance(const engine::NotificationPayload& payload);
    // True when the end of the tournament is handled: with no spin running,
    // the busy dialog while the result is awaited (live state 2), the
    // result dialog once it is stored (0).
    bool endLiveIfNeed();
    // The close and open buttons: the panel slides out, leaving the strip,
    // and back.
    void collapseLivePanel();
    void expandLivePanel();
    void showMiniLiveRoom();
    void updateMiniLiveRoom();
    // The "more" button: opens the "more" panel, or closes it when open.
    void showMoreLive();
    // "MSG_HIDE_LIVE_MORE" and the panel's own ways: closes the "more" panel.
    void hideLiveMore(const engine::NotificationPayload& payload = engine::NotificationPayload());
    void onRoomAllPrize(engine::EventCustom* event);
    void onRoomTop3(engine::EventCustom* event);
    // Opens the all-prizes list (bands in order), or closes it when open.
    void showLivePrize(const engine::Vector<LiveRoomAllPrize*>& bands);
    engine::Layout* createLivePrizeItem(const std::string& ranks, long long prize, float width, float height);
    // Opens the top-players list, or closes it when open.
    void showLiveTop(const engine::Vector<LivePlayerInfo*>& players);
    engine::Sprite* createLiveTopItem(LivePlayerInfo* player);

    // --- Spin session and auto-spin ------------------------------------
    void disableAllBtns(const engine::NotificationPayload& payload);
    void enableAllBtns(const engine::NotificationPayload& payload);
    // "MSG_SPIN_SESSION_END" with the SpinResult: charges the armed spells'
    // badges, then ends free-spin mode or lets the reels finish the session.
    void onSpinSessionEnd(const engine::NotificationPayload& payload);
    void onFreeSpinStart(const engine::NotificationPayload& payload);
    void onFreeSpinEnd(SpinResult* result);
    void onSpinStarted(const engine::NotificationPayload& payload);
    // Every effect of the session ended: strips, a gift's bet, the next
    // auto spin or the rate prompt.
    void onAllActionStopped(const engine::NotificationPayload& payload);
    // After a gift's free spins: the bet the player had, or the highest
    // the level allows when that one is above it.
    void restoreBetAfterGift();
    // A long press on the spin button switches auto-spin on and spins.
    void onMenuLongPressed(const engine::NotificationPayload& payload);
    // Back to single spins: the normal look and music.
    void stopAutoSpin();
    // A spin that could not run ("MSG_SPIN_ABANDONED", "MSG_SHOW_OUTOFCOIN")
    // ends auto-spin, so it does not wait on a session that never comes.
    void onSpinRefused(const engine::NotificationPayload& payload);
    void startNewSpinByTouch(const engine::NotificationPayload& payload);
    // "MSG_APP_RESUME" with the milliseconds spent away.
    void onAppResume(const engine::NotificationPayload& payload);
    // Disarms the wild spell: column 0 shows its own cells again.
    void dropWildSpell(const engine::NotificationPayload& payload = engine::NotificationPayload());

    // --- Members -----------------------------------------------------
    engine::Armature* caseAnimation = nullptr;
    bool freeSpinMode = false;
    // What the coin label shows while it counts, and the step of each frame.
    long long labelCoins = 0;
    long long coinStep = 0;
    bool bombAimShown = false;
    // The bet index the player had before a gift's spins took theirs; -1 when none did.
    int betBeforeGift = -1;
    float lastExpPercent = 0;
    engine::Label* levelLabel = nullptr;
    engine::Label* winLabel = nullptr;
    engine::Label* totalBetLabel = nullptr;
    engine::Label* betLabel = nullptr;
    engine::Label* linesLabel = nullptr;
    engine::Label* expPercentLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    // Null until the first free spins.
    engine::Label* freeSpinLabel = nullptr;
    engine::MenuItemSprite* spinItem = nullptr;
    engine::MenuItemSprite* maxBetItem = nullptr;
    engine::MenuItemSprite* betItem = nullptr;
    engine::MenuItemSprite* linesItem = nullptr;
    engine::MenuItemSprite* lobbyItem = nullptr;
    engine::MenuItemSprite* payTableItem = nullptr;
    engine::MenuItemSprite* settingsItem = nullptr;
    engine::MenuItemSprite* coinShopItem = nullptr;
    // Transparent and disabled: the double-win game is not built yet.
    engine::MenuItemSprite* doubleWinItem = nullptr;
    engine::Sprite* winPanel = nullptr;
    engine::ProgressTimer* expBar = nullptr;
    engine::Sprite* expBarCap = nullptr;

    // The spell panel, the bomb's aim, the boost's icon and the tutorial
    // guides (null when not shown, or when a picture is missing), then the
    // live panel (null until built): every use of a null one is skipped.
    engine::MenuItem* spellOpenButton = nullptr;
    engine::MenuItem* bombButton = nullptr;
    engine::Sprite* bombBadge = nullptr;
    engine::Label* bombCountLabel = nullptr;
    engine::MenuItem* wildButton = nullptr;
    engine::Sprite* wildBadge = nullptr;
    engine::Label* wildCountLabel = nullptr;
    engine::MenuItem* boost5Button = nullptr;
    engine::Sprite* boost5Badge = nullptr;
    engine::Label* boost5CountLabel = nullptr;
    engine::MenuItem* buySpellsButton = nullptr;
    engine::MenuItem* spellInfoButton = nullptr;
    engine::ClippingNode* bombAim = nullptr;
    engine::Sprite* boostIcon = nullptr;
    engine::ClippingNode* guideClip = nullptr;
    engine::Node* guideOverlay = nullptr;
    engine::Sprite* guideSpotlight = nullptr;
    bool bombGuideDue = false;
    bool bombAimGuideDue = false;
    bool boostGuideDue = false;
    bool boostOffGuideDue = false;
    bool spinGuideAfterBoost = false;
    engine::MenuItem* liveOpenButton = nullptr;
    engine::MenuItem* liveCloseButton = nullptr;
    engine::Sprite* livePanel = nullptr;
    engine::Sprite* liveMiniPanel = nullptr;
    engine::ProgressTimer* liveMiniBar = nullptr;
    engine::Sprite* liveMiniAvatarFrame = nullptr;
    engine::Sprite* liveMiniAvatar = nullptr;
    engine::ProgressTimer* liveTimeBar = nullptr;
    engine::Label* liveCountdownLabel = nullptr;
    engine::Label* livePrizePoolLabel = nullptr;
    engine::Label* livePlayerCountLabel = nullptr;
    engine::MenuItem* liveMoreButton = nullptr;
    engine::Vector<engine::Sprite*> livePlayerRows;
    int liveShownRank = -1;
    // The "more" panel's two list buttons, while it is open.
    engine::MenuItem* liveAllPrizesButton = nullptr;
    engine::MenuItem* liveTopButton = nullptr;

protected:
    SlotsButtonLayer();

private:
    void observe();
    // The machine's pictures and animations around the reel window.
    void addDecorations();
    engine::Sprite* addReelCase();
    void addCaseAnimation(engine::Sprite* reelCase);
    void addFarmLayers();
    void addLuxuryStars();
    void addLogo(float titleBarHeight);
    void addPiratesFlag();
    // The bottom toolbar with its labels; the title bar with its contents.
    void addToolbar();
    void addBetAndLinesButtons(engine::Sprite* betPanel, engine::Sprite* linesPanel);
    void addTitleBar();
    void addCoinPanel(float cx, float ty);
    void addExperiencePanel(float cx, float ty);
    // Shown spell counts start from the owned ones (but for the first-visit gift).
    void initSpellCounts();
    // A count badge at the top-right corner of a spell button, showing "0".
    void addBadge(engine::MenuItem* button, engine::Sprite** badge, engine::Label** label);
    void updateSpellCount(int& count, engine::Sprite* badge, engine::Label* label, int delta, bool animate);
    // The aiming overlay, dimmed when `dimmed`; returns its full-screen layout.
    engine::Layout* buildBombAim(bool dimmed);
    // The timed part of the firing: the cells go, then the re-spin of `column`.
    void runBombFiring(int column);
    // A boost armed through a session that used the last one is given up.
    void giveUpBoostIfUsedUp(SpinResult* result);
    // After a session's actions: the bomb guide, then the boost guide, when due.
    void showGuidesAfterSession();
    // One guide of the chain: its glow (the hole, scaled by `glowScale`),
    // hand and caption, placed by `place` from their pictures' sizes.
    struct GuideLook {
        const char* glow;
        const char* caption;
        const char* hand;
        float glowScale;
        // The caption is drawn only outside the hole.
        bool captionOutsideHole;
        std::function<GuideLayout::Placement(const GuideLayout::Pictures&)> place;
    };
    // False, with nothing shown, when the glow picture or the line layer is missing.
    bool showGuide(const GuideLook& look);
    // The screen y of a spell button's middle.
    float spellButtonCentreY(engine::MenuItem* button) const;
    // The play scene's line layer, which holds the guides; null without one.
    engine::Node* lineLayer() const;
    // One of the bar's buttons: the three pictures and btnCallback.
    engine::MenuItemSprite* makeItem(int tag, const char* normal, const char* pressed, const char* disabled);
    // Replaces the spin button's pictures; a missing picture keeps the old one.
    void showSpinPictures(const char* normal, const char* pressed);
    void showSpinDisabledPicture(const char* disabled);
    void showCoins(long long coins);
    void playBackgroundMusicAfresh(const char* music, bool releaseData);
    // The double-win offer (DoubleWinOffer.cpp): the button fades in or out;
    // offered after a session that meets the rule, withdrawn at the next spin.
    void enableCardgameBtn();
    void disableCardgameBtn();
    void offerDoubleWin();
    void withdrawDoubleWin();
    void pressDoubleWin();
    // "MSG_ON_CARDGAME_END": the coins and the win label take the change.
    void onCardgameEnd(const engine::NotificationPayload& payload);
    void leaveForLobby();
    void post(const char* name);
    // The room of the machine played, or null.
    static LiveRoomInfo* liveRoom();
    void listenToLiveReplies();
    // Fills ranking row `row` with `player`.
    void fillLiveRow(engine::Sprite* row, LivePlayerInfo* player);
    // A list panel of the "more" panel with `tag`, taking the touches inside it.
    engine::Sprite* addLiveListPanel(engine::Node* more, int tag);
    // The "more" panel's list buttons: ask for a list, marking the one asked for.
    void askLiveList(bool allPrizes);
    void leaveForLiveLobby();
    // Cleared by the destructor, so a sheet that loads after the bar is gone builds nothing.
    std::shared_ptr<SlotsButtonLayer*> liveLifeline;
};

} // namespace slots_kelvo
