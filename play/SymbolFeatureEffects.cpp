// The symbol feature effects: five of a kind, the inline wilds that turn
// whole reels wild, and the big wild of the armed wild spell.

#include "play/SymbolLineLayer.h"

#include "core/Retained.h"
#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Layout.h"
#include "play/EffectArt.h"
#include "play/EffectEnd.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "state/SlotsController.h"

#include <memory>

namespace slots_kelvo {

namespace {

const char* const kFiveOfKindFile = "fiveofakind.ExportJson";
const char* const kFiveOfKind = "fiveofakind";
constexpr float kFiveOfKindSeconds = 3.0f;
constexpr float kFiveOfKindTabletScale = 1.2f;

const char* const kInlineWildFile = "wildinline.ExportJson";
const char* const kInlineWild = "wildinline";
// The growth from the triggering cell, by its window row; then the column.
const char* const kGrowth[] = {"wildinlineup", "wildinlinemid", "wildinlinedown"};
// A growth starts this far above (below, when negative) its cell's centre.
constexpr float kGrowthRise[] = {35, 0, -20};
constexpr int kMiddleRow = 1;
constexpr int kFirstInlineWildTag = 105;
constexpr int kEffectZ = 13;

const char* const kBigWildFile = "bigwild.ExportJson";
const char* const kBigWild = "bigwild";
constexpr int kBigWildTag = 120;
constexpr float kBigWildScale = 1.4f;
// The big wild hangs from this far above the reel window's top edge.
constexpr float kBigWildAboveWindow = 20;

void postWithResult(const char* name, SpinResult* result) {
    engine::NotificationCenter::getInstance()->postNotification(name, result);
}

// The scene place of the cell in window row `row` (0 to 2) of `reel`, or false.
bool windowCellPlace(int reel, int row, engine::Vec2& place) {
    if (reel < 0 || reel >= ReelGeometry::COLUMNS || row < 0 || row > 2) {
        return false;
    }
    const SymbolSprite* cell = PlayScreenState::reelCell(ReelGeometry::cellIndex(reel, row + 1));
    if (cell) {
        place = PlayScreenState::cellScenePosition(*cell);
    }
    return cell != nullptr;
}

} // namespace

void SymbolLineLayer::showFiveOfKind(SpinResult* result) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->playEffect("five_of_kind.mp3", false, 1.0f, 0.0f, 1.0f);
    initAnimationBgIfNeed();
    engine::Armature* armature = animationBg ? loadArmature(kFiveOfKindFile, kFiveOfKind) : nullptr;
    if (animationBg) {
        animationBg->setTouchEnabled(true);
        animationBg->setVisible(true);
    }
    if (armature) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        armature->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        armature->setPosition(visible.width / 2, visible.height / 2);
        if (SlotsController::isIpad()) {
            armature->setScale(kFiveOfKindTabletScale);
        }
        animationBg->addChild(armature);
        armature->getAnimation()->play(kFiveOfKind);
    }
    std::shared_ptr<SpinResult> held = retained(result);
    // Timed on the armature, or on the layer when there is none to show.
    engine::Node* clock = armature ? static_cast<engine::Node*>(armature) : this;
    clock->runAction(engine::Sequence::create(engine::DelayTime::create(kFiveOfKindSeconds),
                                              engine::CallFunc::create([this, held] {
                                                  engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
                                                  emptyAnimationBg();
                                                  engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(
                                                      kFiveOfKindFile);
                                                  postWithResult("MSG_ON_FIVEOFALINE_END", held.get());
                                              })));
}

void SymbolLineLayer::showWildInline(SpinResult* result) {
    if (!result) {
        return;
    }
    std::shared_ptr<SpinResult> held = retained(result);
    auto end = [held] { postWithResult("MSG_ON_WILD_ANIMATION_END", held.get()); };
    const std::vector<int>& reels = result->wildInLineReels;
    const std::vector<int>& rows = result->wildInLineRows;
    // The first armature made carries the effect's end; the others only grow.
    bool endCarried = false;
    for (size_t i = 0; i < reels.size() && i < rows.size(); ++i) {
        const int reel = reels[i];
        const int row = rows[i];
        if (reel == 0 && PlayScreenState::wildSpellArmed) {
            // The big wild covers reel 0 already.
            if (reels.size() == 1) {
                end();
                return;
            }
            continue;
        }
        engine::Vec2 cell;
        engine::Vec2 column;
        if (!windowCellPlace(reel, row, cell) || !windowCellPlace(reel, kMiddleRow, column)) {
            continue;
        }
        engine::Armature* armature = loadArmature(kInlineWildFile, kInlineWild);
        if (!armature) {
            continue;
        }
        armature->setPosition(cell + engine::Vec2(0, kGrowthRise[row]));
        armature->getAnimation()->play(kGrowth[row]);
        if (!armature->getAnimation()->isPlaying()) {
            // An export without the growth has nothing to show.
            continue;
        }
        addChild(armature, kEffectZ, kFirstInlineWildTag + static_cast<int>(i));
        // Once grown, the wild stands on its whole column.
        auto grown = [column](engine::Armature* wild, engine::MovementEventType type, const std::string& movement) {
            if (type == engine::MovementEventType::START) {
                return;
            }
            if (movement != kInlineWild) {
                wild->setPosition(column);
                wild->getAnimation()->play(kInlineWild);
            } else if (type == engine::MovementEventType::COMPLETE) {
                // The column keeps showing even when its movement does not loop.
                wild->getAnimation()->play(kInlineWild);
            }
        };
        if (endCarried) {
            armature->getAnimation()->setMovementEventCallFunc(grown);
        } else {
            endAfterFirstRound(armature, this, end, grown);
            endCarried = true;
        }
    }
    if (!endCarried) {
        endOnLaterFrame(this, end);
    }
    inlineWildSoundId =
        static_cast<int>(engine::SimpleAudioEngine::getInstance()->playEffect("wild_inline.mp3", true, 1.0f, 0.0f, 1.0f));
}

void SymbolLineLayer::showWildSpellAnimation() {
    // Armed twice, it still shows one big wild.
    if (engine::Node* shown = getChildByTag(kBigWildTag)) {
        removeChild(shown, true);
    }
    const SymbolSprite* topOfReel0 = PlayScreenState::reelCell(ReelGeometry::cellIndex(0, 1));
    engine::Armature* armature = topOfReel0 ? loadArmature(kBigWildFile, kBigWild) : nullptr;
    if (!armature) {
        return;
    }
    const engine::Vec2& origin = PlayScreenState::reelWindowOrigin;
    const engine::Size& window = PlayScreenState::reelWindowSize;
    armature->setAnchorPoint(engine::Vec2(0.5f, 1));
    armature->setPosition(origin.x - window.width / 2 + topOfReel0->getPositionX(),
                          origin.y + window.height / 2 + kBigWildAboveWindow);
    armature->setScale(kBigWildScale);
    addChild(armature, kEffectZ, kBigWildTag);
    armature->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* wild, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::COMPLETE) {
                wild->getAnimation()->play("bigwild_loop");
            }
        });
    armature->getAnimation()->play("bigwild_expand", -1, 0);
}

void SymbolLineLayer::removeWildSpellAnimation() {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kBigWildFile);
    if (engine::Node* shown = getChildByTag(kBigWildTag)) {
        removeChild(shown, true);
    }
}

} // namespace slots_kelvo
