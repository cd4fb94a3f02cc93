/*
 * Builds one scene out of textures computed in code, files from the media folder and engine nodes.
 * createDemoScene lays down a backdrop and passes the scene to helpers that add their own nodes;
 * makePanel instead returns a finished panel for its caller to add. The computed textures go
 * through makeTexture, which asks a shading function for the colour of each pixel. Movement comes
 * from endlessly repeated actions attached while the nodes are built, so no code here runs per
 * frame.
 */
#include "desktop/DemoScene.h"

#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturePixels.h"
#include "engine/ui/Layout.h"

#include <memory>
#include <string>
#include <vector>

namespace desktop {

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

// Installed with the fonts-dejavu-core package the project depends on.
constexpr const char* kTrueTypeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A texture from pixels computed by `shade(x, y)` as RGBA.
template <typename Shade>
engine::Texture2D* makeTexture(const std::string& key, int size, Shade shade) {
    // The cast makes the whole product a size_t rather than an int; a size of 128 gives 65536
    // bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Color4B colour = shade(x, y);
            // Rows follow one another with four bytes to a pixel, so in a texture of size 128 the
            // pixel x 3, y 2 starts at byte (2 * 128 + 3) * 4 = 1036.
            unsigned char* pixel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = colour.a;
        }
    }
    return engine::Texture2D::createWithPixels(key, std::make_shared<engine::TexturePixels>(size, size, rgba));
}

engine::Texture2D* checkerTexture() {
    return makeTexture("demo/checker", 128, [](int x, int y) {
        // Integer division numbers the 16-pixel squares, and the parity of the two numbers summed
        // picks the colour: x 20, y 5 gives 1 + 0, which is odd, so it is red.
        const bool light = ((x / 16) + (y / 16)) % 2 == 0;
        return light ? Color4B(240, 200, 60, 255) : Color4B(170, 40, 40, 255);
    });
}

// A disc fading out towards its rim, for the coins.
engine::Texture2D* coinTexture() {
    constexpr int kSize = 96;
    return makeTexture("demo/coin", kSize, [](int x, int y) {
        // The half pixel measures from pixel centres, so columns 47 and 48 lie at -0.5 and 0.5 and
        // the disc is symmetric.
        const float dx = static_cast<float>(x) - kSize / 2.0f + 0.5f;
        const float dy = static_cast<float>(y) - kSize / 2.0f + 0.5f;
        // This is the squared distance over the squared radius (48 * 48 = 2304), which avoids a
        // square root: 0 is the centre and 1 the rim. A corner pixel comes to about 1.96 and is
        // left transparent.
        const float distance = (dx * dx + dy * dy) / (kSize * kSize / 4.0f);
        if (distance > 1.0f) {
            return Color4B(0, 0, 0, 0);
        }
        // Since distance is at most 1 here, shade runs from 254 in the middle to about 135 at the
        // rim and fits a byte. Only the colour darkens; alpha stays 255 inside the disc.
        const auto shade = static_cast<uint8_t>(255 - 120 * distance);
        return Color4B(shade, static_cast<uint8_t>(shade * 0.8f), 40, 255);
    });
}

// The two moves are relative and cancel out, so a node repeating this returns to its starting
// point without drifting. `seconds` is the time for one way; a full cycle takes twice that.
engine::ActionInterval* backAndForth(float seconds, const Vec2& delta) {
    return engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveBy::create(seconds, delta)),
                                    engine::EaseSineInOut::create(engine::MoveBy::create(seconds, -delta)));
}

// Builds the panel with its three labels as children, so they move with it. Their x of 380 is half
// the panel's width of 760 and has to change with it.
engine::Layout* makePanel(const std::string& media) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(engine::Size(760, 420));
    panel->setPosition(80, 560);
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(30, 60, 110));
    panel->setBackGroundColorOpacity(230);

    engine::Label* title = engine::Label::createWithTTF("Kelvo Slots", kTrueTypeFont, 72);
    title->setPosition(380, 330);
    title->setColor(Color3B(255, 220, 90));
    panel->addChild(title);

    engine::Label* caption = engine::Label::createWithTTF("the engine's own elements", kTrueTypeFont, 32);
    caption->setPosition(380, 240);
    panel->addChild(caption);

    engine::Label* digits = engine::Label::createWithBMFont(media + "digits.fnt", "12 AV 21");
    digits->setScale(8);
    digits->setPosition(380, 110);
    // The second tint returns to white, so from the second round on the colour passes from one
    // repeat to the next without a jump.
    digits->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(1.0f, 120, 255, 140), engine::TintTo::create(1.0f, 255, 255, 255))));
    panel->addChild(digits);
    return panel;
}

void addSprites(engine::Scene* scene, const std::string& media) {
    engine::Sprite* checker = engine::Sprite::createWithTexture(checkerTexture());
    checker->setPosition(1100, 780);
    checker->setScale(1.5f);
    // A whole turn ends at the angle it began with, so the repeats join smoothly.
    checker->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    scene->addChild(checker);

    // One texture serves the five coins and the progress ring below.
    engine::Texture2D* coin = coinTexture();
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(coin);
        // The coins stand at x 220, 390, 560, 730 and 900. Their one-way times grow from 0.6 to
        // 1.2 seconds, so they start together and then fall out of step.
        sprite->setPosition(220 + 170 * i, 380);
        sprite->runAction(engine::RepeatForever::create(backAndForth(0.6f + 0.15f * i, Vec2(0, 90))));
        scene->addChild(sprite);
    }

    engine::Sprite* sheet = engine::Sprite::create(media + "sheet.png");
    sheet->setPosition(1100, 420);
    sheet->setScale(5);
    sheet->setSkewX(12);
    scene->addChild(sheet);

    engine::ProgressTimer* ring = engine::ProgressTimer::create(engine::Sprite::createWithTexture(coin));
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setScale(2);
    ring->setPosition(1600, 780);
    ring->runAction(engine::RepeatForever::create(engine::ProgressTo::create(3.0f, 100)));
    scene->addChild(ring);
}

// Art no file provides yet: each shows as a labelled box of its size.
void addMissingArt(engine::Scene* scene) {
    const struct {
        const char* name;
        float width, height, x, y;
    } boxes[] = {
        {"lobby/btn_spin.png", 300, 120, 1600, 440},
        {"lobby/machine_icon_01.png", 220, 220, 1480, 170},
        {"dialogs/frame_daily_bonus.png", 0, 0, 1780, 170},
    };
    for (const auto& box : boxes) {
        engine::Sprite* sprite = engine::Sprite::create(box.name);
        // A width of 0 marks an entry that sets no size, so that sprite keeps the one it was
        // created with.
        if (box.width > 0) {
            sprite->setContentSize(engine::Size(box.width, box.height));
        }
        sprite->setPosition(box.x, box.y);
        scene->addChild(sprite);
    }
}

void addShapes(engine::Scene* scene) {
    engine::DrawNode* shapes = engine::DrawNode::create();
    // The ten points alternate between the star's tips and its inner corners, going round the
    // node's own origin.
    const std::vector<Vec2> star = {{0, 90}, {22, 30}, {86, 28}, {35, -10}, {53, -72},
                                    {0, -36}, {-53, -72}, {-35, -10}, {-86, 28}, {-22, 30}};
    shapes->drawPolygon(star, Color4F(1.0f, 0.85f, 0.2f, 1.0f), 3, Color4F(0.6f, 0.3f, 0.0f, 1.0f));
    // The coordinates are relative to the node, which is placed at (560, 170): the line starts out
    // from x 160 to 960 at height 30, and slides 200 to the right and back along with the star.
    shapes->drawSegment(Vec2(-400, -140), Vec2(400, -140), 6, Color4F(0.3f, 0.9f, 0.9f, 1.0f));
    shapes->setPosition(560, 170);
    shapes->runAction(engine::RepeatForever::create(backAndForth(2.0f, Vec2(200, 0))));
    scene->addChild(shapes);
}

} // namespace

engine::Scene* createDemoScene(const char* mediaFolder) {
    const std::string media = mediaFolder;
    engine::Scene* scene = engine::Scene::create();
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The order of -1 puts the backdrop behind the nodes added below without an order of their
    // own.
    scene->addChild(engine::LayerColor::create(Color4B(16, 24, 40, 255), size.width, size.height), -1);
    scene->addChild(makePanel(media));
    addSprites(scene, media);
    addMissingArt(scene);
    addShapes(scene);
    return scene;
}

} // namespace desktop
