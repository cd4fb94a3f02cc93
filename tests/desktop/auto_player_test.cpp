// The automatic player against stand-in screens: a lobby scene with one
// button a machine, and a play scene whose spin and lobby buttons run a
// scripted session the way the real control bar and reels announce it.
#include "StandInMenus.h"
#include "app/DialogLayer.h"
#include "bonus/BonusGame.h"
#include "desktop/AutoPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ListView.h"
#include "core/Utils.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyMainLayer.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using desktop::AutoPlayer;
using engine::Director;
using engine::Vec2;
using slots_kelvo::PlayScreenState;

// Game time moves only by this step, so a session of one second takes about 60 turns of the loop
// in play(), however fast the test itself runs.
constexpr float kFrame = 1.0f / 60;
constexpr long long kLoginCoins = 100000;
constexpr long long kWin = 250;
// An accepted spin adds kWin - kBet = 150 coins, so four of them take the login's 100000 to
// 100600.
constexpr long long kBet = 100;

// A dialog of the base's pattern: its close button is the way out.
class StandInDialog : public slots_kelvo::DialogLayer {
public:
    // Returns null when init fails. Otherwise the dialog is autoreleased, so it has to be added to
    // a scene before the pool is drained.
    static StandInDialog* create() {
        auto* dialog = new StandInDialog();
        if (!dialog->init("", true)) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
};

// A bonus game that offers one place after another to touch and ends,
// back to the reels, once each was touched. Its places may bob up and down
// without rest, `bob` design pixels a frame, as floating things do.
class StandInBonusGame : public slots_kelvo::BonusGame {
public:
    // `touched` counts the places touched; it outlives the game.
    static StandInBonusGame* create(std::vector<Vec2> places, size_t* touched, float bob) {
        auto* game = new StandInBonusGame(std::move(places), touched, bob);
        game->init();
        game->autorelease();
        return game;
    }
    // Offers just the next untouched place, and nothing once all are touched. The point is worked
    // out for the current frame, so with a bob an answer kept from an earlier frame is out of
    // date.
    std::vector<Vec2> touchTargets() const override {
        return *_touched < _places.size() ? std::vector<Vec2>{place(*_touched)} : std::vector<Vec2>();
    }
    void onEnter() override {
        BonusGame::onEnter();
        // An interval of 0 runs the callback every frame. The count it keeps is what moves the
        // places; without it they would stand still.
        schedule([this](float) { ++_frames; }, 0, "bob");
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Claims the touch; a listener that returns false here is not told of the touch's end,
        // where the hit is counted.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            // The hit is measured against where the place is when the finger lifts, not when it
            // came down. At a bob of 0.2 a point taken 10 frames earlier on the way up is 2 pixels
            // off and counts; one taken 30 frames earlier is 6 off and misses.
            if (*_touched < _places.size() && touch->getLocation().distance(place(*_touched)) < 5) {
                ++*_touched;
            }
            if (*_touched == _places.size()) {
                // Leaving the scene is asked for before the notification goes out, because the
                // observer set in playBonus() ends the spin session at once.
                Director::getInstance()->popScene();
                engine::NotificationCenter::getInstance()->postNotification("MSG_BONUS_END");
            }
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
protected:
    void showResult() override {}
    void hideResult() override {}
    void showShareChecked(bool) override {}

private:
    static constexpr int kBobFrames = 120;

    StandInBonusGame(std::vector<Vec2> places, size_t* touched, float bob)
        : BonusGame("standin", ""), _places(std::move(places)), _touched(touched), _bob(bob) {}
    // Up for kBobFrames frames, down as many, and again.
    Vec2 place(size_t index) const {
        // A triangle wave of 240 frames. Frame 150 gives phase 150 and a rise of 240 - 150 = 90,
        // which at a bob of 0.2 is 18 pixels; the top is 24 pixels at frame 120, and frame 240 is
        // back at 0.
        const int phase = _frames % (2 * kBobFrames);
        const int rise = phase < kBobFrames ? phase : 2 * kBobFrames - phase;
        return _places[index] + Vec2(0, _bob * static_cast<float>(rise));
    }
    std::vector<Vec2> _places;
    size_t* _touched;
    float _bob;
    int _frames = 0;
};

void writePng(const std::string& path, int width, int height) {
    const std::vector<unsigned char> png =
        picture_files::encodePng(width, height, picture_files::patternRgba(width, height));
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

// Scripts a whole run around the player. A test sets the fields that choose what happens
// (refusedSpin, dialogSpin, bonusSpin, labelOff and the like), starts the director with lobby(),
// and lets play() turn the frames. Touching "oz" or "vegas" replaces the lobby with playScreen(),
// whose buttons call spin() or go back to a new lobby. The screens' callbacks hold `this` and
// write what happened into the fixture, so the results can be read after the scenes are gone.
class AutoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePng(pictures.path() + slots_kelvo::DialogLayer::DEFAULT_BACKGROUND, 400, 300);
        writePng(pictures.path() + "bt_dlg_close_nor.png", 40, 40);
        writePng(pictures.path() + "bt_dlg_close_hl.png", 40, 40);
        writePng(pictures.path() + "ic_dlg_loading.png", 40, 40);
        // The temporary folder is the only search path, so the pictures written above are the ones
        // found.
        engine::FileUtils::getInstance()->setSearchPaths({pictures.path()});
        Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
        // Level 5 lies between the unlock levels of "oz" (1) and "vegas" (10), which makes the
        // first open and the second locked.
        controller->parseMe({{"deviceId", slots_kelvo::Value("dev-auto")}, {"xpLevel", slots_kelvo::Value(5)},
                             {"coins", slots_kelvo::Value(kLoginCoins)}});
        // The coming-soon entry and a locked machine come before the first one the player may open.
        addMachine("cs", 0);
        addMachine("vegas", 10);
        addMachine("oz", 1);
        // The scripted server's balance has to start equal to the controller's, or the coins would
        // disagree before the first spin.
        coins = kLoginCoins;
    }
    // These singletons live longer than the fixture. Dropping them keeps this test's scenes,
    // machines and balance out of the next one.
    void TearDown() override {
        Director::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::PoolManager::destroyInstance();
    }

    static void addMachine(const char* tag, int unlockLevel) {
        slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create(tag);
        theme->unlockLevel = unlockLevel;
        // The controller releases the creation reference too, as it does for the server's catalogue.
        slots_kelvo::SlotsController::getInstance()->getThemes().pushBack(theme);
    }

    // The lobby's machine list: one entry a machine, and fillers, so that
    // "oz" lies beyond the list's visible part until the list is swiped.
    engine::Scene* lobby() {
        engine::Scene* scene = engine::Scene::create();
        engine::ListView* list = engine::ListView::create();
        list->setName(slots_kelvo::LobbyMainLayer::MACHINE_LIST_NAME);
        list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
        list->setTouchEnabled(true);
        list->setContentSize(engine::Size(1200, 400));
        list->setPosition(Vec2(360, 300));
        // Six entries of 360 make at least 2160 pixels in a view of 1200. "oz" begins at 1800 or
        // later, so it is wholly out of sight at first. "cs" has no entry here, though the
        // controller knows it.
        for (const char* tag : {"vegas", "filler1", "filler2", "filler3", "filler4", "oz"}) {
            engine::Widget* entry = engine::Widget::create();
            entry->setName(tag);
            entry->setContentSize(engine::Size(360, 400));
            entry->setTouchEnabled(true);
            list->pushBackCustomItem(entry);
        }
        list->addEventListener([this, list](engine::Ref*, engine::ListView::EventType type) {
            // The list reports the start of a selection as well; acting on both would log and
            // enter a machine twice for one touch.
            if (type != engine::ListView::EventType::ON_SELECTED_ITEM_END) {
                return;
            }
            const std::string name = list->getItem(list->getCurSelectedIndex())->getName();
            // Logged before the name is looked at, so a touch on a filler shows up in `pressed`
            // even though it opens nothing.
            pressed.push_back(name);
            if (name == "oz" || name == "vegas") {
                Director::getInstance()->replaceScene(playScreen());
            }
        });
        scene->addChild(list);
        return scene;
    }

    // What the control bar and the reels post for one spin, over a second of
    // game time, and the bar's coin label, on its coin panel.
    engine::Scene* playScreen() {
        // The label hangs under a node with the real coin panel's tag, and the buttons carry the
        // tags AutoPlayer declares. It starts with the plain balance; `labelOff` comes in only
        // after an accepted spin.
        slots_kelvo::PlayScene* scene = slots_kelvo::PlayScene::create();
        engine::Node* coinPanel = engine::Node::create();
        scene->addChild(coinPanel, 0, slots_kelvo::SlotsButtonLayer::TAG_COIN_PANEL);
        coinLabel = engine::Label::createWithBMFont("ft_white.fnt", slots_kelvo::Utils::toStringWithComma(coins));
        coinPanel->addChild(coinLabel);
        engine::Menu* bar = stand_in_menus::menuIn(scene);
        if (withSpinButton) {
            stand_in_menus::itemIn(bar, AutoPlayer::SPIN_BUTTON_TAG, "spin", Vec2(1700, 100),
                                   [this, scene] { spin(scene); });
        }
        // The new lobby is built when the button is pressed, not along with the play screen;
        // lobby() and playScreen() would otherwise build each other without end.
        stand_in_menus::itemIn(bar, AutoPlayer::LOBBY_BUTTON_TAG, "lobby", Vec2(200, 1000), [this] {
            pressed.push_back("lobby");
            Director::getInstance()->replaceScene(lobby());
        });
        return scene;
    }

    // Plays one spin in two parts. Buttons off and spin started are posted at once; a second later
    // come the reply, the label's new figure and then one of three endings: given up, bonus game,
    // or session end.
    void spin(engine::Scene* scene) {
        pressed.push_back("spin");
        // Numbers start at 1. The timer captures this copy, which picks the spin's scripted events
        // and gives the timer a name of its own.
        const int spin = ++spins;
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        centre->postNotification("MSG_DISABLE_ALL_BTN");
        centre->postNotification("MSG_ON_SPIN_STARTED");
        scene->scheduleOnce(
            [this, scene, spin](float) {
                const bool refused = spin == refusedSpin;
                slots_kelvo::SlotsKelvoResponse* reply = slots_kelvo::SlotsKelvoResponse::create();
                reply->result["code"] = slots_kelvo::Value(refused ? 504 : 200);
                if (!refused) {
                    // Only an accepted spin moves the balance. A refused reply carries no coins,
                    // so the last accepted figure stands on both sides.
                    coins += kWin - kBet;
                    reply->result["coins"] = slots_kelvo::Value(coins);
                }
                Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("updateCB", reply);
                engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
                if (refused) {
                    // No session end follows, which is why a run with one refused spin counts one
                    // session fewer than spins.
                    centre->postNotification("MSG_SPIN_ABANDONED");
                    return;
                }
                coinLabel->setString(slots_kelvo::Utils::toStringWithComma(coins + labelOff));
                if (spin == bonusSpin) {
                    // Returns without ending the session: the observer that playBonus() adds posts
                    // the three closing notifications after the last place is touched.
                    playBonus(scene);
                    return;
                }
                if (spin == dialogSpin) {
                    if (StandInDialog* dialog = StandInDialog::create()) {
                        scene->addChild(dialog, 16);
                        // Counted only when a dialog was really made, so that a closed dialog can
                        // be told from one that never opened.
                        ++dialogsOpened;
                    }
                }
                // Set before the session end is posted, so it is in place for whoever reads it
                // then. Each plain ending writes it anew: left at 7 after spin 3, it could be
                // counted again for spin 4.
                PlayScreenState::freeSpinsWon = spin == freeSpinsSpin ? 7 : 0;
                centre->postNotification("MSG_SPIN_SESSION_END");
                centre->postNotification("MSG_ENABLE_ALL_BTN");
                centre->postNotification("MSG_ALLACTION_STOPPED");
            },
            1.0f, "session" + std::to_string(spin));
    }

    // The bonus game's scene over the play screen; the session ends once it is over.
    void playBonus(engine::Scene* play) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(
            StandInBonusGame::create({Vec2(300, 300), Vec2(900, 700), Vec2(1500, 200)}, &bonusTouches, bonusBob));
        // Pushed, not replaced, so the play screen stays underneath and is there for the next spin
        // when the game pops itself.
        Director::getInstance()->pushScene(scene);
        engine::NotificationCenter::getInstance()->addObserver(
            play,
            [](const engine::NotificationPayload&) {
                engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
                centre->postNotification("MSG_SPIN_SESSION_END");
                centre->postNotification("MSG_ENABLE_ALL_BTN");
                centre->postNotification("MSG_ALLACTION_STOPPED");
            },
            "MSG_BONUS_END");
    }

    // The player acts first, then the frame runs. The limit of 20000 frames is about 333 seconds
    // of game time; a run that hangs stops there and its report is returned as it stands, so tests
    // have to check how far it came.
    desktop::AutoPlayReport play(AutoPlayer& player, int frameLimit = 20000) {
        for (int frame = 0; frame < frameLimit && !Director::getInstance()->isEnded(); ++frame) {
            player.update();
            Director::getInstance()->mainLoop(kFrame);
        }
        return player.report();
    }

    // Two spins, the first one with the bonus game, played to the lobby.
    void expectBonusGamePlayed() {
        // The bonus comes in the first of two spins, so the second shows that play goes on after
        // it.
        bonusSpin = 1;
        Director::getInstance()->runWithScene(lobby());
        AutoPlayer player(2, "oz");
        const desktop::AutoPlayReport report = play(player);

        // One touch for each place: a place counts only while it is the one on offer.
        EXPECT_EQ(bonusTouches, 3u);
        EXPECT_EQ(report.spins, 2);
        EXPECT_EQ(report.sessions, 2);
        EXPECT_EQ(report.bonusGames, 1);
        EXPECT_TRUE(report.passed());
    }

    // Walks the running scene's whole tree. The visit goes on after a match, so `found` must keep
    // an earlier hit. No running scene counts as no dialog.
    bool dialogShown() const {
        bool found = false;
        if (engine::Scene* scene = Director::getInstance()->getRunningScene()) {
            scene->visit([&found](engine::Node* node, const engine::AffineTransform&) {
                found = found || dynamic_cast<slots_kelvo::DialogLayer*>(node) != nullptr;
            });
        }
        return found;
    }

    TempFolder pictures;
    // Shown on the stand-in bar; what it shows is the balance plus `labelOff`.
    engine::Label* coinLabel = nullptr;
    long long labelOff = 0;
    // The balance the scripted server holds. It is kept here and not in a scene, so a play screen
    // entered later starts from it.
    long long coins = 0;
    int spins = 0;
    // A spin's number, as in the other fields named for a spin; 0 matches none and so leaves the
    // event out.
    int refusedSpin = 0;
    int dialogSpin = 0;
    int dialogsOpened = 0;
    int freeSpinsSpin = 0;
    int bonusSpin = 0;
    float bonusBob = 0;
    size_t bonusTouches = 0;
    bool withSpinButton = true;
    // Machine entries, spins and the way back in the order they were pressed. Swipes and touches
    // on a dialog or in a bonus game are not logged.
    std::vector<std::string> pressed;
};

// "oz" lies beyond the list's visible part: the list is swiped before the entry is touched.
TEST_F(AutoPlayerTest, plays_its_spins_in_the_first_open_machine_and_comes_back_to_the_lobby) {
    dialogSpin = 2;
    freeSpinsSpin = 3;
    Director::getInstance()->runWithScene(lobby());
    // With no tag given the player has to choose: "cs" is no playable machine and "vegas" is
    // locked at level 5, which leaves "oz".
    AutoPlayer player(4, "");
    const desktop::AutoPlayReport report = play(player);

    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_TRUE(player.isDone());
    EXPECT_EQ(pressed, (std::vector<std::string>{"oz", "spin", "spin", "spin", "spin", "lobby"}));
    EXPECT_EQ(dialogsOpened, 1);
    EXPECT_FALSE(dialogShown()) << "the dialog's close button was not touched";
    EXPECT_EQ(report.machine, "oz");
    EXPECT_EQ(report.spins, 4);
    EXPECT_EQ(report.sessions, 4);
    EXPECT_EQ(report.freeSpins, 7);
    EXPECT_EQ(report.coinsServer, kLoginCoins + 4 * (kWin - kBet));
    EXPECT_EQ(report.coinsShown, report.coinsServer);
    EXPECT_TRUE(report.backInLobby);
    EXPECT_TRUE(report.passed());
}

TEST_F(AutoPlayerTest, a_bonus_game_is_played_by_touching_what_it_offers_one_place_after_another) {
    expectBonusGamePlayed();
}

// The pirate barrels bob without rest, a frame taking them up to this far.
TEST_F(AutoPlayerTest, a_bonus_game_whose_places_never_rest_is_played_too) {
    // Three pixels take 15 frames, so the place is never at rest when it is touched.
    bonusBob = 0.2f;
    expectBonusGamePlayed();
}

TEST_F(AutoPlayerTest, a_refused_spin_fails_the_run_but_play_goes_on) {
    // Two accepted spins of three leave 100300 coins on the label and at the server. The coins
    // agree, so the run fails by its counts alone.
    refusedSpin = 2;
    Director::getInstance()->runWithScene(lobby());
    AutoPlayer player(3, "oz");
    const desktop::AutoPlayReport report = play(player);

    EXPECT_EQ(report.spins, 3);
    EXPECT_EQ(report.sessions, 2);
    EXPECT_EQ(report.failures, 2) << "the refused reply and the spin given up";
    EXPECT_TRUE(report.backInLobby);
    EXPECT_EQ(report.coinsShown, report.coinsServer);
    EXPECT_FALSE(report.passed());
}

TEST_F(AutoPlayerTest, what_the_coin_label_shows_is_held_against_the_servers_coins) {
    // The server ends at 100300 and the label at 100299. Everything else about the run is in
    // order, so this one coin is what fails it.
    labelOff = -1;
    Director::getInstance()->runWithScene(lobby());
    AutoPlayer player(2, "oz");
    const desktop::AutoPlayReport report = play(player);

    EXPECT_EQ(report.spins, 2);
    EXPECT_EQ(report.coinsServer, kLoginCoins + 2 * (kWin - kBet));
    EXPECT_EQ(report.coinsShown, report.coinsServer - 1) << "the label's figure, not the balance it heads for";
    EXPECT_TRUE(report.backInLobby);
    EXPECT_FALSE(report.passed());
}

TEST_F(AutoPlayerTest, without_a_spin_button_it_leaves_with_no_spins_and_fails) {
    // The run still enters the machine and returns with matching coins; it fails because none of
    // the 20 spins was made.
    withSpinButton = false;
    Director::getInstance()->runWithScene(lobby());
    AutoPlayer player(20, "");
    const desktop::AutoPlayReport report = play(player);

    EXPECT_EQ(pressed, (std::vector<std::string>{"oz", "lobby"}));
    EXPECT_EQ(report.spins, 0);
    EXPECT_EQ(report.coinsServer, kLoginCoins);
    EXPECT_EQ(report.coinsShown, kLoginCoins);
    EXPECT_TRUE(report.backInLobby);
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(report.jsonLine(), "{\"machine\":\"oz\",\"spins\":0,\"coinsShown\":100000,\"coinsServer\":100000,"
                                 "\"sessions\":0,\"freeSpins\":0,\"bonusGames\":0,\"reconnects\":0}");
}

TEST_F(AutoPlayerTest, a_machine_it_cannot_enter_ends_the_run_at_the_lobby) {
    // Three ways to be shut out: "atlantis" is neither known nor listed, "vegas" is listed but
    // locked, and "cs" is known but has no entry in the list.
    const struct {
        const char* machine;
    } cases[] = {{"atlantis"}, {"vegas"}, {"cs"}};
    for (const auto& testCase : cases) {
        // The last case left a director that has ended, and play() would stop before its first
        // frame with it.
        Director::destroyInstance();
        pressed.clear();
        Director::getInstance()->runWithScene(lobby());
        AutoPlayer player(5, testCase.machine);
        // 600 frames are ten seconds of game time, enough for the player to give up by itself,
        // which isDone() then confirms.
        const desktop::AutoPlayReport report = play(player, 600);
        EXPECT_TRUE(player.isDone()) << testCase.machine;
        EXPECT_TRUE(pressed.empty()) << testCase.machine;
        EXPECT_EQ(report.machine, testCase.machine);
        EXPECT_FALSE(report.passed()) << testCase.machine;
    }
}

} // namespace
