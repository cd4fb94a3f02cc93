// The big and mega win: the session win counted up over the darkened screen,
// and the darkened panel the celebrations share.

#include "play/SymbolLineLayer.h"

#include "core/Utils.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "play/EffectArt.h"
#include "play/PlayScreenState.h"
#include "play/WinCountUp.h"
#include "state/SlotsController.h"

#include <vector>

namespace slots_kelvo {

namespace {

// Scheduler keys: the count runs under the first and the closing hold under the second, so the
// count can be stopped on its own.
const char* const kCountKey = "big_win_count";
const char* const kEndKey = "big_win_end";
// The full amount stays this long once counted.
constexpr float kHoldSeconds = 2.0f;
const char* const kAmountFont = "ft_bigmega_coin.fnt";
constexpr float kTabletScale = 1.3f;
constexpr int kPanelZ = 14;
constexpr uint8_t kPanelOpacity = 128;

// What differs between the two wins; showBigMegaWin does the rest for both.
struct Celebration {
    const char* sound;
    const char* exportFile;
    const char* armature;
    // The amount label stands this far below the visible centre.
    float labelBelowCentre;
};
const Celebration kBigWin{"big_win.mp3", "bigwin.ExportJson", "bigwin", 55};
const Celebration kMegaWin{"mega_win.mp3", "megawin.ExportJson", "megawin", 200};

// Pauses the music and keeps the effect's id, which onBigWinEnd uses to stop the sound before it
// resumes the music.
void celebrate(SymbolLineLayer& layer, const Celebration& kind) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    layer.bigWinSoundId = static_cast<int>(audio->playEffect(kind.sound, false, 1.0f, 0.0f, 1.0f));
    layer.showBigMegaWin(kind.exportFile, kind.armature, kind.labelBelowCentre);
}

// The origin is added because the visible area need not begin at (0, 0). A 960 by 640 area that
// does gives (480, 320), which puts the big win's label at y 265 and the mega win's at y 120.
engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
}

} // namespace

// Built on first use and then kept: emptyAnimationBg clears and hides the panel rather than
// removing it. It stays null when the layout cannot be created, so its users test for that.
void SymbolLineLayer::initAnimationBgIfNeed() {
    if (animationBg) {
        return;
    }
    animationBg = engine::Layout::create();
    if (!animationBg) {
        return;
    }
    animationBg->setContentSize(engine::Director::getInstance()->getVisibleSize());
    animationBg->setPosition(engine::Vec2::ZERO);
    animationBg->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    animationBg->setBackGroundColor(engine::Color3B::BLACK);
    animationBg->setBackGroundColorOpacity(kPanelOpacity);
    animationBg->setVisible(false);
    addChild(animationBg, kPanelZ);
}

void SymbolLineLayer::emptyAnimationBg() {
    if (!animationBg) {
        return;
    }
    animationBg->stopAllActions();
    // A copy, because removing a child changes the list being walked. The colour layer is spared:
    // it is what darkens the screen, and it is set up only once.
    const std::vector<engine::Node*> children(animationBg->getChildren().begin(), animationBg->getChildren().end());
    for (engine::Node* child : children) {
        if (child != animationBg->getBackGroundColorLayer()) {
            animationBg->removeChild(child, true);
        }
    }
    animationBg->setVisible(false);
}

void SymbolLineLayer::showBigWin() {
    celebrate(*this, kBigWin);
}

void SymbolLineLayer::showMegaWin() {
    celebrate(*this, kMegaWin);
}

// Starts the sequence: updateBigWinStep runs every frame until the total is shown and held, then
// onBigWinEnd clears up. Without a panel nothing is drawn, but the count still runs, so
// MSG_BIG_MEGA_WIN_END is still posted.
void SymbolLineLayer::showBigMegaWin(const std::string& exportFile, const std::string& armatureName,
                                     float labelBelowCentre) {
    initAnimationBgIfNeed();
    const engine::Vec2 centre = visibleCentre();
    if (animationBg) {
        animationBg->setTouchEnabled(false);
        animationBg->setVisible(true);
        if (engine::Armature* armature = loadArmature(exportFile, armatureName)) {
            armature->setPosition(centre);
            animationBg->addChild(armature);
            armature->getAnimation()->play(armatureName);
            if (SlotsController::isIpad()) {
                armature->setScale(kTabletScale);
            }
        }
        bigWinLabel = engine::Label::createWithBMFont(kAmountFont, "0", engine::TextHAlignment::LEFT, 0);
        if (bigWinLabel) {
            bigWinLabel->setPosition(centre.x, centre.y - labelBelowCentre);
            animationBg->addChild(bigWinLabel);
        }
    }
    // The amount is read once: it is the session's, which no longer changes.
    bigWinTotal = PlayScreenState::sessionWin;
    bigWinShown = 1;
    bigWinStep = countUpStep(bigWinTotal);
    schedule([this](float elapsed) { updateBigWinStep(elapsed); }, 0.0f, kCountKey);
    if (!animationBg) {
        return;
    }
    engine::EventListenerTouchOneByOne* tap = engine::EventListenerTouchOneByOne::create();
    tap->setSwallowTouches(true);
    tap->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Only a touch inside the panel is claimed and so swallowed; returning false leaves it to
        // other listeners.
        const engine::Vec2 at = animationBg->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = animationBg->getContentSize();
        if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) {
            return false;
        }
        // Skips the counting, not the hold: the next update finds nothing left to count, shows the
        // total and starts the 2 seconds.
        bigWinShown = bigWinTotal;
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, animationBg);
}

void SymbolLineLayer::updateBigWinStep(float) {
    long long value = bigWinTotal;
    // The update that reaches the total only shows it; the one after it stops the count and starts
    // the hold. With a total of 0 or 1 the first update does so already, since the count starts at
    // 1.
    if (bigWinShown < bigWinTotal) {
        bigWinShown = nextCountUpAmount(bigWinShown, bigWinStep, bigWinTotal);
        value = bigWinShown;
    } else {
        unschedule(kCountKey);
        scheduleOnce([this](float elapsed) { onBigWinEnd(elapsed); }, kHoldSeconds, kEndKey);
    }
    if (bigWinLabel) {
        bigWinLabel->setString(Utils::toStringWithComma(value));
    }
}

void SymbolLineLayer::onBigWinEnd(float) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // The id is kept signed so that -1 can mean there is no sound to stop.
    if (bigWinSoundId != -1) {
        audio->stopEffect(static_cast<unsigned int>(bigWinSoundId));
    }
    if (animationBg) {
        // The panel outlives the celebration, so a listener left on it could go on swallowing
        // taps.
        getEventDispatcher()->removeEventListenersForTarget(animationBg, false);
    }
    emptyAnimationBg();
    // The label was removed with the panel's children, so the pointer must not be used again.
    bigWinLabel = nullptr;
    // Posted once the panel is cleared; nothing after it uses a member of this layer.
    engine::NotificationCenter::getInstance()->postNotification("MSG_BIG_MEGA_WIN_END");
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(kMegaWin.exportFile);
    armatures->removeArmatureFileInfo(kBigWin.exportFile);
    audio->resumeBackgroundMusic();
}

} // namespace slots_kelvo
