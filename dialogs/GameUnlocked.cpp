/*
 * Announces an unlocked machine and carries out one choice, guarded by the chosen flag. Play and
 * continue both go through shareThen, which runs the next step at once or after the share's
 * answer. Play then loads the machine directly or puts a download offer over the hidden dialog.
 * The ways that stay with the current machine end in dismiss, which posts the message; gotoTheme
 * closes without it. Since answers may come late, the callbacks hold references that keep the
 * dialog alive.
 */
#include "dialogs/GameUnlocked.h"

#include "app/LoadingFlow.h"
#include "app/ShellScreens.h"
#include "app/platform/UmengClient.h"
#include "core/Retained.h"
#include "dialogs/DownloadThemeDlg.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "social/Session.h"
#include "state/Me.h"
#include "state/ShareParameter.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kMachineSheet = "kelvos.plist";
const char* const kTitle = "ic_new_level_unlocked.png";
const char* const kShareCaption = "ic_new_game_unlocked_share.png";
const char* const kShareTicked = "bt_new_game_unlocked_share_hl.png";
const char* const kShareUnticked = "bt_new_game_unlocked_share_nor.png";
// The pictures the dialog loads, given back when it goes.
const char* const kOwnTextures[] = {kTitle,
                                    kShareCaption,
                                    kShareUnticked,
                                    kShareTicked,
                                    "bt_playnewgame_nor.png",
                                    "bt_playnewgame_hl.png",
                                    "bt_new_game_unlocked_continue_nor.png",
                                    "bt_new_game_unlocked_continue_hl.png"};
constexpr float kTitleAboveCentre = 50;
constexpr float kMachineY = 270;
constexpr float kMachineScale = 2.0f;
constexpr float kCaptionY = 230;
constexpr float kShareBoxY = 235;
constexpr float kShareBoxGap = 10;
// The buttons stand this far in from the sides, at kButtonY.
constexpr float kButtonInset = 400;
constexpr float kButtonY = 110;
constexpr int kOfferZ = 16;

// Having no active session counts as closed, so the share box is then left out.
bool socialSessionOpen() {
    const vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened();
}

} // namespace

GameUnlocked* GameUnlocked::create(SlotTheme* unlocked, SlotTheme* current) {
    // The level is reported before the dialog is built, so it is sent even if the dialog then
    // cannot be shown.
    if (unlocked) {
        UmengClient::setUserLevel(unlocked->tag.c_str());
    }
    auto* dialog = new GameUnlocked();
    return engine::autoreleasedOrNull(dialog, dialog->init(unlocked, current));
}

GameUnlocked::GameUnlocked() {
    // Loaded in the constructor so that the machine's picture can be found in init, and so that
    // the destructor's removal has its match even when init fails.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMachineSheet);
}

GameUnlocked::~GameUnlocked() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kMachineSheet);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* texture : kOwnTextures) {
        textures->removeTextureForKey(texture);
    }
    // Both references are still null if init stopped early, for example on a missing button.
    if (shareRequest) {
        shareRequest->release();
    }
    if (unlockedTheme) {
        unlockedTheme->release();
    }
}

bool GameUnlocked::init(SlotTheme* unlocked, SlotTheme* current) {
    // The null check comes first: everything below, from the picture to the share request, reads
    // the unlocked machine.
    if (!unlocked || !DialogLayer::init("", true)) {
        return false;
    }
    auto* play = engine::MenuItemImage::create("bt_playnewgame_nor.png", "bt_playnewgame_hl.png",
                                               [this](engine::Ref*) { onPlay(); });
    auto* goOn = engine::MenuItemImage::create("bt_new_game_unlocked_continue_nor.png",
                                               "bt_new_game_unlocked_continue_hl.png",
                                               [this](engine::Ref*) { onContinue(); });
    if (!play || !goOn) {
        return false;
    }
    // The catalogue may be replaced while the dialog shows.
    unlockedTheme = unlocked;
    unlockedTheme->retain();
    currentTheme = current;
    if (closeItem) {
        closeItem->setVisible(false);
    }
    const engine::Size frame = background->getContentSize();
    if (engine::Sprite* title = engine::Sprite::create(kTitle)) {
        title->setPosition(frame.width / 2, frame.height / 2 + kTitleAboveCentre);
        background->addChild(title);
        // The machine's picture is a child of the title and placed in its coordinates, so without
        // the title it is not shown either. Neither is required for the dialog to open.
        if (engine::Sprite* machine = engine::Sprite::create(unlocked->getKelvoBgStr())) {
            machine->setPosition(title->getContentSize().width / 2, kMachineY);
            machine->setScale(kMachineScale);
            title->addChild(machine);
        }
    }
    // A box the player cannot see is never ticked for them.
    shareChecked = false;
    if (socialSessionOpen()) {
        engine::Sprite* caption = engine::Sprite::create(kShareCaption);
        const float captionWidth = caption ? caption->getContentSize().width : 0;
        if (caption) {
            caption->setPosition(frame.width / 2, kCaptionY);
            background->addChild(caption);
        }
        // Created with the ticked picture to match shareChecked, which becomes true only once the
        // box exists. onShareBox swaps the picture later.
        shareItem = engine::MenuItemImage::create(kShareTicked, "", [this](engine::Ref*) { onShareBox(); });
        if (shareItem) {
            shareItem->setAnchorPoint(engine::Vec2(1, 0.5f));
            // The box's right edge is kept 10 left of the caption. In a 1200 wide frame with a 300
            // wide caption it is at 600 - 150 - 10 = 440; without a caption the width counts as 0
            // and it is at 590.
            shareItem->setPosition(frame.width / 2 - captionWidth / 2 - kShareBoxGap, kShareBoxY);
            menu->addChild(shareItem);
            shareChecked = true;
        }
    }
    shareRequest = ShareParameter::create();
    // Keeps the request beyond init, since it is used only when the player chooses; the destructor
    // releases it.
    shareRequest->retain();
    shareRequest->type = "unlock";
    const Me* me = SlotsController::getInstance()->getMe();
    // Without a player the request carries level 0.
    shareRequest->level = me ? me->xpLevel : 0;
    shareRequest->name = unlocked->title;
    shareRequest->key = unlocked->tag;

    play->setPosition(frame.width - kButtonInset, kButtonY);
    goOn->setPosition(kButtonInset, kButtonY);
    menu->addChild(play);
    menu->addChild(goOn);
    return true;
}

void GameUnlocked::onShareBox() {
    // The flag still has its old value here, so a ticked box gets the unticked picture and the
    // other way round; the flag is flipped afterwards.
    if (engine::Sprite* look = engine::Sprite::create(shareChecked ? kShareUnticked : kShareTicked)) {
        shareItem->setNormalImage(look);
    }
    shareChecked = !shareChecked;
}

void GameUnlocked::shareThen(std::function<void()> then) {
    // With the box unticked the next step runs inside this call, before the button's handler
    // returns.
    if (!shareChecked) {
        then();
        return;
    }
    // The dialog stays alive for the share's answer; a dialog whose scene
    // went meanwhile has nothing left to do.
    std::shared_ptr<GameUnlocked> self = retained(this);
    // The steps passed in capture a plain this, which stays valid because self is held by the same
    // callback. The share's result code is ignored: a failed share must not block the player's
    // choice.
    SlotsController::getInstance()->share(shareRequest, [self, then](int) {
        if (self->isRunning()) {
            then();
        }
    });
}

void GameUnlocked::onPlay() {
    if (chosen) {
        return;
    }
    // Set before sharing starts, because the answer may take a while and a second press or the
    // back key must not start another way out meanwhile.
    chosen = true;
    shareThen([this] {
        // Hidden rather than closed: the dialog has to stay in the scene while the download offer
        // is open, as the offer's callbacks still use it.
        setVisible(false);
        SlotTheme* unlocked = unlockedTheme;
        SlotTheme* current = currentTheme;
        // Only a machine that is both present and up to date is entered directly; either condition
        // alone leads to the offer.
        if (!unlocked->needDownload() && !unlocked->needUpgrade()) {
            gotoTheme(unlocked, current);
            return;
        }
        std::shared_ptr<GameUnlocked> self = retained(this);
        DownloadThemeDlg* offer = DownloadThemeDlg::create(
            unlocked->getKelvoBgStr().c_str(), [self] { self->gotoTheme(self->unlockedTheme, self->currentTheme); });
        if (!offer || !getParent()) {
            // Nothing to ask: the session goes on as after "continue".
            engine::log("dialog", "no download offer for %s: the play screen goes on", unlocked->tag.c_str());
            dismiss();
            return;
        }
        // Like the download callback, this one holds its own reference to the dialog, so whichever
        // button the player uses on the offer finds it alive.
        offer->setCancelCallback([self] { self->onDownloadCancel(); });
        // The offer is added beside this dialog, not inside it, because children of a hidden node
        // are not drawn.
        getParent()->addChild(offer, kOfferZ);
    });
}

void GameUnlocked::onContinue() {
    if (chosen) {
        return;
    }
    chosen = true;
    // Runs dismiss only after the share is over, so the result sequence does not go on underneath
    // a share still in progress.
    shareThen([this] { dismiss(); });
}

void GameUnlocked::gotoTheme(SlotTheme* unlocked, SlotTheme*) {
    const ShellScreens& screens = shellScreens();
    // The hook is optional. It runs before the new machine is loaded, so that the one being played
    // is left first.
    if (screens.leaveMachine) {
        screens.leaveMachine();
    }
    LoadingFlow::goToTheme(unlocked, unlocked->index);
    exit(true);
}

void GameUnlocked::onDownloadCancel() {
    dismiss();
}

void GameUnlocked::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The chosen check matters while a share is running or the offer is open: the back key would
    // otherwise dismiss the dialog a second time.
    if (!closable || key != engine::KeyCode::KEY_BACK || chosen) {
        return;
    }
    chosen = true;
    dismiss();
}

void GameUnlocked::dismiss() {
    // Closing starts before the message is posted, so receivers that show the next dialog do so
    // with this one already leaving. Callers set chosen beforehand, which keeps the message to
    // one.
    exit(animated);
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_LEVELUP_DISMISSED");
}

} // namespace slots_kelvo
