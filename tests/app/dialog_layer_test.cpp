/*
 * Drives DialogLayer through a real scene with simulated touches, keys and frames, and checks what
 * a player and the rest of the game notice of it. TestDialog is a small subclass that logs its
 * button, cancel and exit calls; Watcher logs the show and dismiss notifications, and a node under
 * the dialogs logs touches that get through. They write to one Journal, so a test can compare the
 * order of events across them. Screen positions are worked out from the design size and picture
 * sizes that SetUp() puts in place, and hold once the background has finished growing.
 */
#include "app/DialogLayer.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::KeyCode;
using engine::NotificationCenter;
using engine::Size;
using engine::Vec2;
using slots_kelvo::DialogLayer;

// Pictures of known sizes: the default background, the close button and the
// spinner as sprite frames, another background as a loose texture.
const Size kDefaultBackground(800, 600);
const Size kPaytableBackground(1000, 700);
// Half of the 1920 x 1080 design size set in SetUp(); a change there has to be followed here.
const Vec2 kScreenCentre(960, 540);
// Where the default background's close button and one of the subclass's own
// buttons (at (400, 100) on the background) show on the screen.
const Vec2 kCloseButton(kScreenCentre.x - 400 + 790, kScreenCentre.y - 300 + 590);
// The background's lower left corner is at (560, 240), so this is (960, 340), and the close button
// above is (1350, 830).
const Vec2 kOwnButton(kScreenCentre.x - 400 + 400, kScreenCentre.y - 300 + 100);
// The default background covers 560 to 1360 across and 240 to 840 up, so this point is on the
// dialog's dark layer but off its picture.
const Vec2 kOutsideBackground(100, 100);

// What the dialogs and the scene did, in order.
struct Journal {
    std::vector<std::string> lines;
    // Raised by the destructor, so a dialog whose init failed counts as well.
    int destroyed = 0;
    int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// A dialog of the family: a `create` in the usual shape, one button of its
// own, and what it does logged.
class TestDialog : public DialogLayer {
public:
    // The dialog keeps a reference to the journal and writes to it even in its destructor, so the
    // journal has to outlive the dialog.
    static TestDialog* create(Journal& journal, const std::string& picture = "", bool popIn = true) {
        auto* dialog = new TestDialog(journal);
        return engine::autoreleasedOrNull(dialog, dialog->init(picture, popIn));
    }
    ~TestDialog() override { ++journal.destroyed; }

    bool init(const std::string& picture, bool popIn) {
        // The base goes first because it makes `menu`, to which the button is added below.
        if (!DialogLayer::init(picture, popIn)) {
            return false;
        }
        auto* own = engine::MenuItemImage::create("bt_dlg_close_nor.png", "", [this](engine::Ref*) {
            journal.lines.push_back("own button");
        });
        // The position is relative to the background, as the menu is its child; kOwnButton is the
        // same point on the screen.
        own->setPosition(400, 100);
        menu->addChild(own);
        setCancelCallback([this] { journal.lines.push_back("cancel"); });
        return true;
    }
    // Logged before the base acts, so the line comes ahead of the dismiss notification that
    // leaving posts.
    void exit(bool flag) override {
        journal.lines.push_back(flag ? "exit(true)" : "exit(false)");
        DialogLayer::exit(flag);
    }

    // These reach protected members of the base, so tests can look at the parts without widening
    // DialogLayer itself.
    void setClosable(bool value) { closable = value; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getSpinner() const { return spinner; }
    engine::MenuItemImage* getCloseItem() const { return closeItem; }
    engine::Menu* getMenu() const { return menu; }
    const std::string& getBackgroundName() const { return backgroundName; }

private:
    explicit TestDialog(Journal& log) : journal(log) {}
    Journal& journal;
};

// Logs the dialogs' notifications as they are posted.
class Watcher : public engine::Ref {
public:
    explicit Watcher(Journal& log) : journal(log) {
        for (const char* name : {DialogLayer::MSG_ON_DLG_SHOW, DialogLayer::MSG_ON_DLG_DISMISS}) {
            NotificationCenter::getInstance()->addObserver(
                this, [this, name](const engine::NotificationPayload& payload) {
                    // A payload would change the logged line, so comparing with the bare name also
                    // proves that the notification carries no object.
                    journal.lines.push_back(std::string(name) + (payload.isEmpty() ? "" : " with an object"));
                },
                name);
        }
    }
    // The callbacks capture `this`, so they must be gone before the object is, and the
    // notification center must still exist at that point.
    ~Watcher() override { NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    Journal& journal;
};

class DialogLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::Texture2D* sheet = engine::Texture2D::create("dialogs.png", Size(1024, 1024));
        // The dialog's pictures have to be in the cache before a dialog is created, since init
        // looks them up by name.
        addFrame(sheet, DialogLayer::DEFAULT_BACKGROUND, kDefaultBackground);
        addFrame(sheet, "bt_dlg_close_nor.png", Size(60, 60));
        addFrame(sheet, "bt_dlg_close_hl.png", Size(60, 60));
        addFrame(sheet, "ic_dlg_loading.png", Size(100, 100));
        addPaytableTexture();
        // playedEffects() casts the backend to the headless one, so it depends on this choice.
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);

        scene = engine::Scene::create();
        director->runWithScene(scene);
        // One frame makes the scene the running one. After that, a dialog added to it enters at
        // once, and tests can check the show notification without a further frame.
        input.stepFrames(1);
        // A node as large as the screen that swallows every touch reaching it: a line from it
        // means that a dialog let the touch through.
        under = engine::Node::create();
        under->setContentSize(director->getWinSize());
        scene->addChild(under);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            journal.lines.push_back("touch under the dialog");
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
    }
    void TearDown() override {
        // The watcher goes first because its destructor still uses the notification center, which
        // is destroyed last. Dialogs that leave with the director are then no longer logged as
        // dismissed.
        watcher.reset();
        Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::SimpleAudioEngine::end();
        NotificationCenter::destroyInstance();
    }

    static void addFrame(engine::Texture2D* sheet, const std::string& name, Size size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(Vec2::ZERO, size)), name);
    }
    // Kept as a loose texture and not as a frame, so both ways of finding a background picture are
    // covered.
    static void addPaytableTexture() {
        Director::getInstance()->getTextureCache()->addTexture(
            "paytable_bg.png", engine::Texture2D::create("paytable_bg.png", kPaytableBackground));
    }
    // The scene owns the dialog and the returned pointer is borrowed. After exit() the dialog
    // lasts until the end of the next frame; from then on the pointer may be compared but not
    // used.
    TestDialog* show(const std::string& picture = "", bool popIn = true) {
        TestDialog* dialog = TestDialog::create(journal, picture, popIn);
        EXPECT_NE(dialog, nullptr);
        scene->addChild(dialog, 16);
        return dialog;
    }
    static std::vector<std::string> playedEffects() {
        auto* audio =
            static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
        std::vector<std::string> played;
        // rfind with position 0 tests for a prefix, so other audio calls are left out.
        std::copy_if(audio->getCalls().begin(), audio->getCalls().end(), std::back_inserter(played),
                     [](const std::string& call) { return call.rfind("playEffect", 0) == 0; });
        return played;
    }
    void watchNotifications() { watcher.reset(new Watcher(journal)); }
    // Compares addresses without touching the dialog, so it may be asked about one that has
    // already been destroyed.
    bool inScene(const DialogLayer* dialog) const {
        const auto& children = scene->getChildren();
        return std::find(children.begin(), children.end(), dialog) != children.end();
    }

    engine::Scene* scene = nullptr;
    engine::Node* under = nullptr;
    InputDriver input;
    Journal journal;
    // A Ref is given up with release() and not with delete, hence the deleter. It drops the one
    // reference that `new` in watchNotifications() started with.
    std::unique_ptr<Watcher, void (*)(Watcher*)> watcher{nullptr, [](Watcher* w) { w->release(); }};
};

TEST_F(DialogLayerTest, the_frame_is_built_on_the_named_picture_or_the_default_one) {
    struct Case {
        const char* picture;
        const char* used;
        Size size;
    };
    const Case cases[] = {
        {"", DialogLayer::DEFAULT_BACKGROUND, kDefaultBackground},
        {"paytable_bg.png", "paytable_bg.png", kPaytableBackground},
    };
    for (const Case& c : cases) {
        TestDialog* dialog = TestDialog::create(journal, c.picture);
        ASSERT_NE(dialog, nullptr) << c.picture;
        EXPECT_EQ(dialog->getBackgroundName(), c.used);
        EXPECT_EQ(dialog->getColor4B(), engine::Color4B(0, 0, 0, 196));
        EXPECT_EQ(dialog->getContentSize(), Size(1920, 1080));
        EXPECT_EQ(dialog->getBackground()->getContentSize(), c.size) << c.picture;
        EXPECT_EQ(dialog->getBackground()->getPosition(), kScreenCentre);
        EXPECT_EQ(dialog->getCloseItem()->getTag(), DialogLayer::CLOSE_ITEM_TAG);
        // Ten points in from the top right corner: (790, 590) on the default background and (990,
        // 690) on the other one.
        EXPECT_EQ(dialog->getCloseItem()->getPosition(), Vec2(c.size.width - 10, c.size.height - 10));
        EXPECT_EQ(dialog->getCloseItem()->getParent()->getLocalZOrder(), 20);
        EXPECT_EQ(dialog->getMenu()->getParent(), dialog->getBackground());
        EXPECT_EQ(dialog->getSpinner()->getPosition(), kScreenCentre);
        EXPECT_EQ(dialog->getSpinner()->getLocalZOrder(), 10);
        EXPECT_FALSE(dialog->getSpinner()->isVisible());
        EXPECT_TRUE(dialog->isClosable());
    }
    // An unknown picture fails the creation and the half-made dialog is destroyed at once. The two
    // good ones are not counted, as no frame has run to release them.
    EXPECT_EQ(TestDialog::create(journal, "no_such_picture.png"), nullptr);
    EXPECT_EQ(journal.destroyed, 1);
}

// Creating a dialog must have no outside effect; the notifications and the sound belong to
// entering the scene.
TEST_F(DialogLayerTest, entering_and_leaving_post_one_notification_each_and_entering_plays_the_sound) {
    watchNotifications();
    TestDialog::create(journal);
    input.stepFrames(1);
    EXPECT_TRUE(journal.lines.empty()) << "a dialog never shown posts nothing";

    TestDialog* dialog = show();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"MSG_ON_DLG_SHOW"}));
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"playEffect 1 show_dialog.mp3 loop=0 pitch=1 pan=0 gain=1"}));

    input.stepFrames(30);
    dialog->exit(true);
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"MSG_ON_DLG_SHOW", "exit(true)", "MSG_ON_DLG_DISMISS"}));
    // The dialog just closed is not counted yet. It survives its own exit() and goes with the next
    // frame, so code still running inside one of its callbacks does not lose it.
    EXPECT_EQ(journal.destroyed, 1) << "the dialog never shown, at the end of its frame";
    input.stepFrames(1);
    EXPECT_EQ(journal.destroyed, 2);
}

TEST_F(DialogLayerTest, the_background_grows_in_three_tenths_of_a_second_unless_the_dialog_is_not_animated) {
    TestDialog* animated = show();
    TestDialog* still = show("paytable_bg.png", false);
    EXPECT_EQ(animated->getBackground()->getScale(), 0);
    EXPECT_EQ(still->getBackground()->getScale(), 1);
    // The first frame starts the action; each later one moves it 0.05 s.
    input.stepFrames(4, 0.05f);
    EXPECT_NEAR(animated->getBackground()->getScale(), 0.5f, 1e-4);
    input.stepFrames(3, 0.05f);
    EXPECT_EQ(animated->getBackground()->getScale(), 1);
    EXPECT_EQ(still->getBackground()->getScale(), 1);
}

TEST_F(DialogLayerTest, touches_never_reach_what_lies_under_a_dialog) {
    TestDialog* dialog = show();
    // Lets the pop-in finish, since the button is at its computed place only at full scale.
    input.stepFrames(30);
    for (Vec2 at : {kOutsideBackground, kScreenCentre}) {
        input.tap(at.x, at.y);
    }
    input.drag(kOutsideBackground, kScreenCentre);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(inScene(dialog));

    // The dialog's own buttons, above it, still get theirs.
    input.tap(kOwnButton.x, kOwnButton.y);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"own button"}));

    // A busy dialog hides its picture: the screen stays blocked.
    dialog->showLoading(true);
    // The own button sits in a menu on the hidden background, so it must not answer, and the tap
    // must not fall through either.
    input.tap(kOwnButton.x, kOwnButton.y);
    EXPECT_EQ(journal.count("own button"), 1);
    EXPECT_EQ(journal.count("touch under the dialog"), 0);

    // The counter-check: with the dialog gone the same kind of tap arrives below, so the silence
    // before was the dialog's doing and not a dead listener.
    dialog->exit(true);
    input.tap(kOutsideBackground.x, kOutsideBackground.y);
    EXPECT_EQ(journal.count("touch under the dialog"), 1);
}

// Cancelling comes before closing, and the flag given to exit() repeats the popIn value the dialog
// was created with. A refused key leaves no line at all.
TEST_F(DialogLayerTest, the_back_key_cancels_and_closes_only_a_closable_dialog) {
    struct Case {
        const char* name;
        bool closable;
        bool popIn;
        KeyCode key;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"closable", true, true, KeyCode::KEY_BACK, {"cancel", "exit(true)"}},
        {"closable, not animated", true, false, KeyCode::KEY_BACK, {"cancel", "exit(false)"}},
        {"not closable", false, true, KeyCode::KEY_BACK, {}},
        {"another key", true, true, KeyCode::KEY_BACKSPACE, {}},
    };
    for (const Case& c : cases) {
        journal.lines.clear();
        TestDialog* dialog = show("", c.popIn);
        dialog->setClosable(c.closable);
        input.stepFrames(1);
        input.pressKey(c.key);
        input.releaseKey(c.key);
        EXPECT_EQ(journal.lines, c.lines) << c.name;
        EXPECT_EQ(inScene(dialog), c.lines.empty()) << c.name;
        // A dialog that stayed would still be on top and take the key meant for the next case.
        if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

// The closable flag governs the back key; the button on the picture works regardless of it.
TEST_F(DialogLayerTest, the_close_button_cancels_and_closes_even_a_dialog_that_is_not_closable) {
    for (bool popIn : {true, false}) {
        journal.lines.clear();
        TestDialog* dialog = show("", popIn);
        dialog->setClosable(false);
        input.stepFrames(30);
        input.tap(kCloseButton.x, kCloseButton.y);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"cancel", popIn ? "exit(true)" : "exit(false)"}));
        EXPECT_FALSE(inScene(dialog));
        input.stepFrames(1);
    }
    EXPECT_EQ(journal.destroyed, 2);
}

// A dialog that is not closable still uses the key up. If it let it pass, the back key would close
// an older dialog that the player can't reach.
TEST_F(DialogLayerTest, the_back_key_goes_to_the_newest_dialog_alone) {
    TestDialog* older = show();
    TestDialog* newer = show();
    newer->setClosable(false);
    input.stepFrames(1);

    input.pressBack();
    EXPECT_TRUE(inScene(older)) << "a busy dialog on top keeps the back key from the one under it";
    EXPECT_TRUE(journal.lines.empty());

    // The same dialog answers as soon as the flag changes, so the flag is read when the key
    // arrives and not when the dialog is shown. One press closes one dialog.
    newer->setClosable(true);
    input.pressBack();
    EXPECT_FALSE(inScene(newer));
    EXPECT_TRUE(inScene(older));
    EXPECT_EQ(journal.count("cancel"), 1);

    input.pressBack();
    EXPECT_FALSE(inScene(older));
    EXPECT_EQ(journal.count("cancel"), 2);
}

// The lobby's manners: every dialog that shows takes all key listeners away,
// and the lobby's own back key comes back when the last dialog has gone.
class LobbyKeys : public engine::Ref {
public:
    explicit LobbyKeys(Journal& log) : journal(log) {
        backKey = engine::EventListenerKeyboard::create();
        // The listener is taken out of the dispatcher and put back later, so the lobby needs a
        // reference of its own to keep it alive in between.
        backKey->retain();
        backKey->onKeyReleased = [this](KeyCode key, engine::Event*) {
            if (key == KeyCode::KEY_BACK) {
                journal.lines.push_back("exit dialog");
            }
        };
        dispatcher()->addEventListenerWithFixedPriority(backKey, 1);
        NotificationCenter* notifications = NotificationCenter::getInstance();
        notifications->addObserver(
            this,
            [this](const engine::NotificationPayload&) {
                ++openDialogs;
                // Removes listeners by type, which takes the lobby's own back key and those of
                // dialogs already open.
                dispatcher()->removeEventListenersForType(engine::Event::Type::KEYBOARD);
            },
            DialogLayer::MSG_ON_DLG_SHOW);
        notifications->addObserver(
            this,
            [this](const engine::NotificationPayload&) {
                // Two open dialogs count down from 2 to 1 to 0, and the lobby's key returns at 0.
                if (--openDialogs <= 0) {
                    dispatcher()->addEventListenerWithFixedPriority(backKey, 1);
                }
            },
            DialogLayer::MSG_ON_DLG_DISMISS);
    }
    ~LobbyKeys() override {
        NotificationCenter::getInstance()->removeAllObservers(this);
        backKey->release();
    }

private:
    static engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Journal& journal;
    engine::EventListenerKeyboard* backKey = nullptr;
    int openDialogs = 0;
};

// Showing the second dialog clears the key listeners while the first is open, yet the first must
// still answer once it is on top again.
TEST_F(DialogLayerTest, in_the_lobby_the_remaining_dialog_answers_the_back_key_before_the_lobby_does) {
    auto* lobby = new LobbyKeys(journal);
    TestDialog* older = show();
    TestDialog* newer = show();
    input.stepFrames(1);

    input.pressBack();
    EXPECT_FALSE(inScene(newer));
    EXPECT_TRUE(inScene(older));
    // Closing the last dialog puts the lobby's listener back while this very press is being
    // handled. The lobby must not react to it too, or one press would close the dialog and ask
    // about leaving.
    input.pressBack();
    EXPECT_FALSE(inScene(older));
    EXPECT_EQ(journal.count("exit dialog"), 0);
    input.pressBack();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"cancel", "exit(true)", "cancel", "exit(true)", "exit dialog"}));
    // The lobby unregisters from the notification center, so it goes before TearDown() destroys
    // that.
    lobby->release();
}

// Covers three ways to go: exit(), removal by tag and replacement of the whole scene. In each an
// action is still running on a child, which must not keep the dialog alive or upset the one show
// and one dismiss it posts.
TEST_F(DialogLayerTest, a_dialog_that_goes_while_its_picture_grows_or_its_spinner_turns_leaves_cleanly) {
    watchNotifications();
    TestDialog* closed = show();
    // Two of the three frames move the action, so the scale is about a third when the dialog
    // closes.
    input.stepFrames(3, 0.05f);
    ASSERT_GT(closed->getBackground()->getScale(), 0);
    ASSERT_LT(closed->getBackground()->getScale(), 1);
    closed->exit(true);

    TestDialog* removed = show();
    removed->setTag(103);
    removed->showLoading(true);
    input.stepFrames(3, 0.05f);
    scene->removeChildByTag(103);

    show();
    input.stepFrames(2, 0.05f);
    // The old scene goes together with its dialog, so the fixture's `scene` must not be used after
    // this.
    Director::getInstance()->replaceScene(engine::Scene::create());
    input.stepFrames(10, 0.05f);

    EXPECT_EQ(journal.destroyed, 3);
    EXPECT_EQ(journal.count("MSG_ON_DLG_SHOW"), 3);
    EXPECT_EQ(journal.count("MSG_ON_DLG_DISMISS"), 3);
}

TEST_F(DialogLayerTest, the_spinner_turns_while_busy_and_the_picture_comes_back) {
    TestDialog* dialog = show();
    // One frame to start and six of 0.05 s to move make up the 0.3 s of growing, so the picture is
    // whole before the dialog turns busy.
    input.stepFrames(7, 0.05f);
    dialog->showLoading(true);
    EXPECT_FALSE(dialog->getBackground()->isVisible());
    EXPECT_TRUE(dialog->getSpinner()->isVisible());
    // Ten moving frames are 0.5 s and give 90 degrees, so the spinner makes half a turn a second.
    input.stepFrames(11, 0.05f);
    EXPECT_NEAR(dialog->getSpinner()->getRotation(), 90, 1e-3);
    // Asked again, it keeps its pace.
    dialog->showLoading(false);
    // The second call replaces the turning action: one frame starts it and ten move it, from 90 to
    // 180. Had the old action run on, eleven moving frames would give 189, and two actions at once
    // would turn it faster still.
    input.stepFrames(11, 0.05f);
    EXPECT_NEAR(dialog->getSpinner()->getRotation(), 180, 1e-3);
    EXPECT_EQ(dialog->getSpinner()->getNumberOfRunningActions(), 1u);
    // Passing false to showLoading() does not end the busy state; showDlg() does that.
    EXPECT_FALSE(dialog->getBackground()->isVisible());

    dialog->showDlg(true);
    EXPECT_TRUE(dialog->getBackground()->isVisible());
    EXPECT_FALSE(dialog->getSpinner()->isVisible());
    EXPECT_EQ(dialog->getSpinner()->getNumberOfRunningActions(), 0u);
    // The growth starts over from nothing although the picture had been whole before.
    EXPECT_EQ(dialog->getBackground()->getScale(), 0);
    input.stepFrames(4, 0.05f);
    EXPECT_NEAR(dialog->getBackground()->getScale(), 0.5f, 1e-4);
    dialog->showLoading(true);
    dialog->showDlg(false);
    // Called in the middle of the growth, at scale 0.5, showDlg(false) jumps to the full size and
    // stays there over the next frames.
    EXPECT_EQ(dialog->getBackground()->getScale(), 1);
    input.stepFrames(5, 0.05f);
    EXPECT_EQ(dialog->getBackground()->getScale(), 1);
}

// A dialog that enters busy does not grow, so its picture is still at scale 0 after ten frames.
// showDlg(false) therefore has to set the scale as well as the visibility, or the picture would be
// visible but have no size.
TEST_F(DialogLayerTest, a_dialog_that_entered_busy_is_shown_whole_by_show_dlg_without_pop) {
    TestDialog* dialog = TestDialog::create(journal);
    dialog->showLoading(true);
    scene->addChild(dialog, 16);
    input.stepFrames(10, 0.05f);
    EXPECT_EQ(dialog->getBackground()->getScale(), 0);
    dialog->showDlg(false);
    EXPECT_TRUE(dialog->getBackground()->isVisible());
    EXPECT_EQ(dialog->getBackground()->getScale(), 1);
}

// Large backgrounds should not stay in memory, so a closing dialog drops its texture from the
// cache without asking whether another dialog uses the same one. That works because an open
// dialog's sprite holds the texture itself and does not need the cache entry.
TEST_F(DialogLayerTest, the_background_texture_leaves_the_cache_with_its_dialog) {
    engine::TextureCache* textures = Director::getInstance()->getTextureCache();
    TestDialog* first = show("paytable_bg.png");
    TestDialog* second = show("paytable_bg.png");
    input.stepFrames(1);
    first->exit(true);
    input.stepFrames(1);
    EXPECT_EQ(textures->getTextureForKey("paytable_bg.png"), nullptr);
    EXPECT_FALSE(second->getBackground()->isPictureMissing()) << "a dialog still open keeps its own picture";
}

} // namespace
