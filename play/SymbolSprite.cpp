/*
 * Draws one symbol cell and runs its armature animation, which is placed beside the cell in the
 * parent rather than inside it. Pictures come from a loose file if one is listed and loads,
 * otherwise from a sprite frame, both on creation and on a later change. The symbol's name and
 * level select the animation; starting it may hide the cell, and stopSymbolAction undoes that. An
 * experience cell also carries a number badge and can post a flight message, which the line layer
 * observes.
 */
#include "play/SymbolSprite.h"

#include "app/AssetLoader.h"
#include "core/Symbol.h"
#include "core/Utils.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "play/ParticleAnimationParams.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolAnimation.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kExpSymbol = "Exp";

// A name the controller does not know counts as level 1, so an animation can still be chosen for
// it.
int levelOf(const std::string& symbolName) {
    Symbol* symbol = SlotsController::getInstance()->getSymbolForKey(symbolName);
    return symbol ? symbol->level : 1;
}

} // namespace

SymbolSprite* SymbolSprite::create(const std::string& image) {
    auto* cell = new SymbolSprite();
    engine::Texture2D* texture = listedFileTexture(image);
    // A picture found nowhere makes no cell (one log line), unless placeholder art is on.
    const bool initialised =
        texture ? cell->initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()), false)
                : cell->initWithSpriteFrameName(image);
    return engine::autoreleasedOrNull(cell, initialised);
}

// The armature is a child of the cell's parent, so it would stay on screen after the cell is gone
// unless it is taken out here. The cell's own reference keeps it valid until the release.
SymbolSprite::~SymbolSprite() {
    if (armature) {
        armature->removeFromParent();
        armature->release();
    }
}

// Null sends both callers to the sprite frame of the same name. Only a listed file that fails to
// load is logged; an unlisted one is an ordinary case.
engine::Texture2D* SymbolSprite::listedFileTexture(const std::string& image) {
    if (!AssetLoader::getInstance()->fileExists(image)) {
        return nullptr;
    }
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(image);
    if (!texture) {
        engine::log("reels", "the symbol picture file %s cannot be loaded; trying it as a sprite frame",
                    image.c_str());
    }
    return texture;
}

void SymbolSprite::showPicture(const std::string& image) {
    if (engine::Texture2D* texture = listedFileTexture(image)) {
        setTexture(texture);
        // The rectangle is set along with the texture, because a recycled cell may have shown a
        // picture of another size or a region of a larger sheet.
        setTextureRect(engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
        return;
    }
    setSpriteFrame(image);
}

// Keeps the badge in step with symbolName, so set the name first. A badge already there only gets
// new text; one left from an earlier symbol is removed and its pointer cleared, so a later
// experience symbol builds a fresh one.
void SymbolSprite::updateExpIfNeed(int expBet) {
    if (symbolName == kExpSymbol) {
        const std::string text = Utils::toStringWithComma(expBet);
        if (expLabel) {
            expLabel->setString(text);
            return;
        }
        expLabel = engine::Label::createWithBMFont("ft_white.fnt", text, engine::TextHAlignment::LEFT, 0);
        if (expLabel) {
            const engine::Size& size = getContentSize();
            // Centred across the cell and 10 units below its middle: in a cell of 150 by 140 the
            // badge sits at (75, 60).
            expLabel->setPosition(size.width / 2, size.height / 2 - 10);
            addChild(expLabel);
        }
        return;
    }
    if (expLabel) {
        expLabel->removeFromParent();
        expLabel = nullptr;
    }
}

void SymbolSprite::runSymbolAction(int loop, const MovementCallback& callback) {
    const SymbolAnimation animation = symbolAnimationFor(symbolName, levelOf(symbolName));
    attachSymbolArmature(animation.armatureName, loop, callback);
    if (animation.hidesCell) {
        // Hiding the cell does not hide the armature, which is its sibling and not its child.
        setVisible(false);
    }
}

void SymbolSprite::attachSymbolArmature(const std::string& name, int loop, const MovementCallback& callback) {
    Node* window = getParent();
    // One animation at a time: a second request leaves the running one and its callback untouched.
    if (armature || !window) {
        return;
    }
    const std::string file = name + ".ExportJson";
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        return;
    }
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The file is registered first, since the animation data is looked up by name among what has
    // been loaded.
    if (!armatures->addArmatureFileInfo(file) || !armatures->getAnimationData(name)) {
        return;
    }
    engine::Armature* created = engine::Armature::create(name);
    if (!created) {
        return;
    }
    created->getAnimation()->play(name, -1, loop);
    if (callback) {
        created->getAnimation()->setMovementEventCallFunc(callback);
    }
    // The cell's position can be used unchanged because both nodes share the same parent.
    created->setPosition(getPosition());
    if (PlayScreenState::tabletLayout) {
        created->setScale(getScaleX(), getScaleY());
    }
    window->addChild(created, ReelGeometry::ANIMATION_Z);
    // A second reference beside the parent's, so the pointer stays valid even if the parent drops
    // its children; stopSymbolAction or the destructor gives it back.
    created->retain();
    armature = created;
    const SymbolAnimation animation = symbolAnimationFor(symbolName, levelOf(symbolName));
    // The file name is fixed at the start, so a change of symbolName while the animation runs
    // cannot make the stop unload another symbol's file.
    fileUnloadedAtStop = animation.unloadedAtStop ? animation.fileName() : std::string();
}

// The armature goes before its file is unloaded, so the data is not removed while this cell still
// plays it. With no animation running, the call still makes the cell visible unless stayHidden is
// set.
void SymbolSprite::stopSymbolAction() {
    if (armature) {
        armature->removeFromParent();
        armature->release();
        armature = nullptr;
        if (!fileUnloadedAtStop.empty()) {
            engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(fileUnloadedAtStop);
            fileUnloadedAtStop.clear();
        }
    }
    if (!stayHidden) {
        setVisible(true);
    }
}

void SymbolSprite::runExpAction() {
    if (symbolName != kExpSymbol) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& frame = PlayScreenState::reelFrameSize;
    ParticleAnimationParams* flight = ParticleAnimationParams::create();
    // Shifts the cell's position by the margin of a reel frame centred on the screen. With a
    // visible size of 1280 by 720 and a frame of 1000 by 600 the shift is (140, 60), so a cell at
    // (200, 100) starts its flight at (340, 160).
    flight->from = getPosition() +
                   engine::Vec2((visible.width - frame.width) / 2, (visible.height - frame.height) / 2);
    flight->to = PlayScreenState::expFlyTo;
    engine::NotificationCenter::getInstance()->postNotification("MSG_DO_EXP_ANIMATION", flight);
}

} // namespace slots_kelvo
