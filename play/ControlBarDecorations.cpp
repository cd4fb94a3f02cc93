// The control bar's machine decorations: the reel case with its "candy"
// animation, the "farm" layers, the "luxury" stars, the logo and the
// "pirates" flag. Each is optional: a missing picture or export leaves it out.

#include "play/SlotsButtonLayer.h"

#include "engine/armature/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "play/ControlBarLayout.h"
#include "play/EffectArt.h"
#include "play/LoadedArmature.h"
#include "play/PlayScreenState.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

// The reel case stands this far above the bottom of the reel frame.
constexpr float kCaseRaise = 24;
constexpr float kTabletCaseAnimationInsetX = 7;
// Measured down from the top of the visible height, because on a tablet the animation stands on
// the layer and not on the case.
constexpr float kTabletCaseAnimationTop = 270;
constexpr float kTabletCaseAnimationScale = 1.17f;
// Measured down from the case's top edge, in the case's own coordinates.
constexpr float kCaseAnimationTopInset = 16;
// Counted in symbol widths, so the side picture follows the size of the reels.
constexpr float kFarmLayerReels = 2.5f;
constexpr float kTabletLuxuryScaleX = 1.18f;
constexpr float kTabletLuxuryScaleY = 1.42f;
constexpr float kLogoOverlap = 20;
constexpr int kLogoZ = 15;
constexpr engine::Vec2 kPiratesFlagOffset(-18, 230);
constexpr engine::Vec2 kTabletPiratesFlagOffset(-12, 395);
constexpr int kPiratesFlagZ = 0;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 visibleOrigin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

// A machine whose package is the one built into the app has no tablet art.
bool withoutTabletArt() {
    return PlayScreenState::tabletLayout && PlayScreenState::theme && PlayScreenState::theme->resVersion == 0;
}

} // namespace

// The reel case comes first because the candy animation may hang on it. The logo and the flag are
// added by addTitleBar.
void SlotsButtonLayer::addDecorations() {
    engine::Sprite* reelCase = addReelCase();
    if (PlayScreenState::isMachine("candy")) {
        addCaseAnimation(reelCase);
    } else if (PlayScreenState::isMachine("farm")) {
        addFarmLayers();
    } else if (PlayScreenState::isMachine("luxury")) {
        addLuxuryStars();
    }
}

// Returns the case, already a child of this layer, or null when the tablet has no art for it or
// the picture does not load. Callers have to allow for null.
engine::Sprite* SlotsButtonLayer::addReelCase() {
    if (withoutTabletArt()) {
        return nullptr;
    }
    engine::Sprite* reelCase = engine::Sprite::create("case.png");
    if (!reelCase) {
        return nullptr;
    }
    const engine::Size visible = visibleSize();
    const float x = visibleOrigin().x + visible.width / 2;
    reelCase->setAnchorPoint(engine::Vec2(0.5f, 0));
    if (PlayScreenState::isMachine("fruit")) {
        // Its top at the top of the screen.
        reelCase->setPosition(x, visible.height - reelCase->getContentSize().height);
    } else {
        const std::string tag = PlayScreenState::theme ? PlayScreenState::theme->tag : std::string();
        const float offset = ControlBarLayout::caseOffset(tag, PlayScreenState::tabletLayout);
        // Starts from the bottom edge of a reel frame centred on the screen. With a visible height
        // of 640, a frame 400 high and the phone offset 42 of "farm", y is 320 - 200 + 24 - 42 =
        // 102, which is 18 below the frame's edge at 120.
        reelCase->setPosition(x, visible.height / 2 - PlayScreenState::reelFrameSize.height / 2 + kCaseRaise - offset);
    }
    addChild(reelCase, BAR_Z);
    return reelCase;
}

void SlotsButtonLayer::addCaseAnimation(engine::Sprite* reelCase) {
    // On a phone the animation is a child of the case, so without a case it has no place. On a
    // tablet it stands on the layer and a null case does not matter.
    if (!PlayScreenState::tabletLayout && !reelCase) {
        return;
    }
    caseAnimation = loadArmature("caseanimation.ExportJson", "caseanimation");
    if (!caseAnimation) {
        return;
    }
    // Still until a spin starts.
    if (PlayScreenState::tabletLayout) {
        const engine::Size visible = visibleSize();
        caseAnimation->setPosition(visible.width / 2 - kTabletCaseAnimationInsetX,
                                   visible.height - kTabletCaseAnimationTop);
        caseAnimation->setScale(kTabletCaseAnimationScale);
        addChild(caseAnimation, BAR_Z);
    } else {
        const engine::Size& size = reelCase->getContentSize();
        // These are the case's coordinates, not the screen's: as its child, the animation follows
        // the case wherever addReelCase put it.
        caseAnimation->setPosition(size.width / 2, size.height - kCaseAnimationTopInset);
        reelCase->addChild(caseAnimation);
    }
}

void SlotsButtonLayer::addFarmLayers() {
    // The front picture decides for both layers: without it the side picture is not tried either.
    if (!engine::FileUtils::getInstance()->isFileExist("bg_layer1.png")) {
        return;
    }
    const engine::Size visible = visibleSize();
    if (engine::Sprite* front = engine::Sprite::create("bg_layer1.png")) {
        front->setAnchorPoint(engine::Vec2(0.5f, 0));
        front->setPosition(visibleOrigin().x + visible.width / 2, 0);
        addChild(front, BAR_Z);
    }
    engine::Sprite* side = engine::Sprite::create("bg_layer2.png");
    if (!side) {
        return;
    }
    const float cellWidth = PlayScreenState::symbolSize.width;
    // A side picture that fits left of the line two cells from the centre stands at the left edge.
    // A wider one hangs by its right edge 2.5 cells from the centre and runs off the left. With a
    // width of 960 and cells of 120 the limit is 240: a picture 200 wide covers 0 to 200, one 300
    // wide covers -120 to 180.
    if (side->getContentSize().width > visible.width / 2 - 2 * cellWidth) {
        side->setAnchorPoint(engine::Vec2(1, 0));
        side->setPosition(visible.width / 2 - kFarmLayerReels * cellWidth, 0);
    } else {
        side->setAnchorPoint(engine::Vec2(0, 0));
        side->setPosition(0, 0);
    }
    addChild(side, BAR_Z);
}

void SlotsButtonLayer::addLuxuryStars() {
    engine::Armature* stars = loadArmature("luxurystar.ExportJson", "luxurystar");
    if (!stars) {
        return;
    }
    const engine::Size visible = visibleSize();
    stars->setPosition(visible.width / 2, visible.height / 2);
    stars->getAnimation()->play("luxurystar");
    if (PlayScreenState::tabletLayout) {
        // The two axes take different factors, so the stars are stretched more in height than in
        // width.
        stars->setScaleX(kTabletLuxuryScaleX);
        stars->setScaleY(kTabletLuxuryScaleY);
    }
    addChild(stars, BAR_Z);
}

void SlotsButtonLayer::addLogo(float titleBarHeight) {
    if (withoutTabletArt()) {
        return;
    }
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    if (!logo) {
        return;
    }
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    logo->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Hung by its top centre, with the top edge 20 above the lower edge of the title bar. With the
    // screen's top at 640 and a bar 60 high, y is 640 - 60 + 20 = 600.
    logo->setPosition(origin.x + visible.width / 2, origin.y + visible.height - titleBarHeight + kLogoOverlap);
    addChild(logo, kLogoZ);
}

void SlotsButtonLayer::addPiratesFlag() {
    if (!PlayScreenState::isMachine("pirates")) {
        return;
    }
    engine::Armature* flag = loadArmature("piratesflag.ExportJson", "piratesflag");
    if (!flag) {
        return;
    }
    const engine::Size visible = visibleSize();
    const engine::Vec2 offset = PlayScreenState::tabletLayout ? kTabletPiratesFlagOffset : kPiratesFlagOffset;
    flag->setAnchorPoint(engine::Vec2(0, 0));
    // The offset runs from the middle of the screen to the flag's lower left corner: on a phone 18
    // to the left and 230 up.
    flag->setPosition(visibleOrigin().x + visible.width / 2 + offset.x, visible.height / 2 + offset.y);
    flag->getAnimation()->play("piratesflag");
    addChild(flag, kPiratesFlagZ);
}

} // namespace slots_kelvo
