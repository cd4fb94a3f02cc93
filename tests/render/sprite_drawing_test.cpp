#include "RenderFixture.h"

#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"

#include <cmath>

namespace {

using engine::Color4B;
using engine::Sprite;
using engine::Vec2;

constexpr int kWidth = 240;
constexpr int kHeight = 160;

struct PlacementCase {
    const char* name;
    Vec2 position;
    float rotation;  // degrees clockwise
    float scaleX;
    float scaleY;
    // A parent that moves and scales the sprite's space.
    Vec2 parentPosition;
    float parentScale;
};

class SpriteDrawingTest : public RenderFixture {};

// Every output pixel whose centre lies clearly inside the sprite's quad is
// the texture's colour; every one clearly outside is the background.
TEST_P(SpriteDrawingTest, a_sprite_covers_the_pixels_of_its_transformed_quad) {
    const PlacementCase cases[] = {
        {"placed", {60, 50}, 0, 1, 1, {0, 0}, 1},
        {"rotated and scaled", {120, 80}, 30, 2, 1.5f, {0, 0}, 1},
        {"turned a quarter, mirrored", {100, 70}, 90, -1, 2, {0, 0}, 1},
        {"inside a moved, scaled parent", {20, 10}, -45, 1, 1, {100, 60}, 2},
    };
    const float w = 40, h = 20;
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScale(c.parentScale);
        scene->addChild(parent);
        Sprite* sprite = Sprite::createWithTexture(solidTexture("red", 40, 20, Color4B::RED));
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        parent->addChild(sprite);
        const Screenshot shot = takeScreenshot(1, kWidth, kHeight);
        ASSERT_EQ(shot.width, kWidth);

        // The expected map back from the world to the sprite's own space, worked out here.
        const float radians = c.rotation * 3.14159265f / 180;
        int inside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 world(x + 0.5f, kHeight - (y + 0.5f));
                const Vec2 inParent = (world - c.parentPosition) / c.parentScale - c.position;
                // Undo the clockwise turn, then the scale, then the centre anchor.
                const Vec2 unturned(inParent.x * std::cos(radians) - inParent.y * std::sin(radians),
                                    inParent.x * std::sin(radians) + inParent.y * std::cos(radians));
                const Vec2 local(unturned.x / c.scaleX + w / 2, unturned.y / c.scaleY + h / 2);
                const float margin = 1.5f;
                const bool clearlyInside =
                    local.x > margin && local.x < w - margin && local.y > margin && local.y < h - margin;
                const bool clearlyOutside = local.x < -margin || local.x > w + margin || local.y < -margin ||
                                            local.y > h + margin;
                if (clearlyInside) {
                    ++inside;
                    ASSERT_EQ(shot.at(x, y), Color4B::RED) << "inside at " << x << ", " << y;
                } else if (clearlyOutside) {
                    ASSERT_EQ(shot.at(x, y), Color4B::BLACK) << "outside at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(inside, 200);
        parent->removeFromParent();
    }
}

// A frame stored a quarter turn clockwise in its sheet shows upright: the
// picture's left half (red) is stored as the top half of its cell.
TEST_P(SpriteDrawingTest, a_rotated_frame_shows_its_picture_upright) {
    // A 2-pixel border of blue around the 10 x 20 cell at (4, 2) of a 20 x 24 sheet.
    engine::Texture2D* sheet = texture("sheet", 20, 24, [](int x, int y) {
        const bool inCell = x >= 4 && x < 14 && y >= 2 && y < 22;
        if (!inCell) {
            return Color4B::BLUE;
        }
        return y < 12 ? Color4B::RED : Color4B::GREEN;
    });
    // Upright the picture is 20 wide and 10 tall.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(sheet, engine::Rect(4, 2, 20, 10), true, Vec2::ZERO, engine::Size(20, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(50, 50);
    sprite->setScale(2);
    scene->addChild(sprite);
    const Screenshot shot = takeScreenshot(1, 100, 100);
    // Drawn over x 30..70, y 40..60 (y up).
    EXPECT_EQ(shot.at(32, row(50, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(48, row(42, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(48, row(58, 100)), Color4B::RED);
    EXPECT_EQ(shot.at(52, row(42, 100)), Color4B::GREEN);
    EXPECT_EQ(shot.at(68, row(58, 100)), Color4B::GREEN);
    EXPECT_EQ(shot.at(50, row(62, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(72, row(50, 100)), Color4B::BLACK);
}

TEST_P(SpriteDrawingTest, a_flipped_sprite_mirrors_its_picture) {
    engine::Texture2D* halves =
        texture("halves", 20, 10, [](int x, int) { return x < 10 ? Color4B::RED : Color4B::GREEN; });
    Sprite* sprite = Sprite::createWithTexture(halves);
    sprite->setPosition(50, 50);
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    const Screenshot shot = takeScreenshot(1, 100, 100);
    EXPECT_EQ(shot.at(42, row(50, 100)), Color4B::GREEN);
    EXPECT_EQ(shot.at(57, row(50, 100)), Color4B::RED);
}

// Small pictures share atlas pages. One drawn twenty times its size,
// between two others uploaded just before and after it, shows its own
// colour up to its quad's edges and nothing of its neighbours.
TEST_P(SpriteDrawingTest, a_small_picture_drawn_large_shows_nothing_of_its_neighbours) {
    const struct {
        const char* key;
        Color4B colour;
        Vec2 position;
        float scale;
    } sprites[] = {{"green", Color4B::GREEN, {5, 5}, 1},
                   {"red", Color4B::RED, {60, 50}, 20},
                   {"blue", Color4B::BLUE, {115, 95}, 1}};
    for (const auto& s : sprites) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(s.key, 4, 4, s.colour));
        sprite->setPosition(s.position);
        sprite->setScale(s.scale);
        scene->addChild(sprite);
    }
    const Screenshot shot = takeScreenshot(1, 120, 100);
    // The red quad spans x 20..100 and y 10..90, y up.
    int wrong = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 20; x < 100; ++x) {
            const float up = 100 - (y + 0.5f);
            if (up > 10 && up < 90 && shot.at(x, y) != Color4B::RED && ++wrong <= 5) {
                ADD_FAILURE() << "at " << x << ", " << y << ": " << shot.at(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(shot.at(19, row(50, 100)), Color4B::BLACK);
    EXPECT_EQ(shot.at(100, row(50, 100)), Color4B::BLACK);
}

// A large picture drawn large (a dialog's background), placed straight and
// turned: each quarter of the texture lands on its quarter of the quad.
TEST_P(SpriteDrawingTest, a_large_picture_drawn_large_shows_each_part_where_it_belongs) {
    constexpr int kTextureWidth = 1300;
    constexpr int kTextureHeight = 960;
    const Color4B quarters[2][2] = {{Color4B::RED, Color4B::GREEN}, {Color4B::BLUE, Color4B::WHITE}};
    const struct {
        const char* name;
        float scale;
        float rotation;
    } cases[] = {{"scaled down", 0.667f, 0}, {"at its size", 1, 0}, {"turned", 0.6f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(
            texture("quarters", kTextureWidth, kTextureHeight, [&](int x, int y) {
                return quarters[y < kTextureHeight / 2 ? 0 : 1][x < kTextureWidth / 2 ? 0 : 1];
            }));
        sprite->setPosition(640, 360);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        scene->addChild(sprite);
        const Screenshot shot = takeScreenshot(1, 1280, 720);
        ASSERT_EQ(shot.width, 1280);
        const float radians = c.rotation * 3.14159265f / 180;
        // Points of the texture, in its pixels from the top left, a little inside each quarter's corners.
        for (const float u : {0.05f, 0.45f, 0.55f, 0.95f}) {
            for (const float v : {0.05f, 0.45f, 0.55f, 0.95f}) {
                const float dx = (u - 0.5f) * kTextureWidth * c.scale;
                const float dy = (0.5f - v) * kTextureHeight * c.scale;
                // Clockwise rotation in a y-up world.
                const float x = 640 + dx * std::cos(radians) + dy * std::sin(radians);
                const float y = 360 - dx * std::sin(radians) + dy * std::cos(radians);
                const int column = static_cast<int>(x);
                if (column < 0 || column >= 1280 || y < 0 || y >= 720) continue;
                EXPECT_EQ(shot.at(column, row(y, 720)), quarters[v < 0.5f ? 0 : 1][u < 0.5f ? 0 : 1])
                    << "texture point (" << u << ", " << v << ")";
            }
        }
    }
}

} // namespace

// A picture that covers much of the screen, drawn at 1920 x 1080 over black:
// a frame stays open in its middle, and a half-transparent picture shows one
// even colour, with no band or seam where it is drawn in pieces.
TEST_P(SpriteDrawingTest, a_large_picture_is_drawn_evenly_to_its_edges) {
    engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    const struct {
        int width, height;
        float scale;
    } sizes[] = {{1400, 800, 1}, {1000, 600, 1}, {700, 400, 2}, {1400, 800, 0.7f}};
    constexpr int kBorder = 40;
    const Color4B frameColour(85, 100, 84, 255);
    const Color4B halfGrey(200, 200, 200, 128);
    for (const auto& size : sizes) {
        for (const bool frame : {true, false}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + " at " +
                         std::to_string(size.scale) + (frame ? ", a frame" : ", half transparent"));
            const int w = size.width, h = size.height;
            Sprite* sprite = Sprite::createWithTexture(texture("large", w, h, [&](int x, int y) {
                const bool open = x >= kBorder && y >= kBorder && x < w - kBorder && y < h - kBorder;
                return frame ? (open ? Color4B(0, 0, 0, 0) : frameColour) : halfGrey;
            }));
            sprite->setScale(size.scale);
            sprite->setPosition(960, 540);
            scene->addChild(sprite);
            const Screenshot shot = takeScreenshot(1, 1920, 1080);
            ASSERT_EQ(shot.width, 1920);
            // The inside, a little way in from the frame's border.
            const int margin = static_cast<int>(std::ceil((kBorder + 2) * size.scale));
            const int left = 960 - static_cast<int>(w * size.scale / 2) + margin;
            const int right = 960 + static_cast<int>(w * size.scale / 2) - margin;
            const int top = 540 - static_cast<int>(h * size.scale / 2) + margin;
            const int bottom = 540 + static_cast<int>(h * size.scale / 2) - margin;
            // Half of the grey over black.
            const Color4B expected = frame ? Color4B::BLACK : Color4B(100, 100, 100, 255);
            int wrong = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, 1080); ++y) {
                for (int x = std::max(left, 0); x < std::min(right, 1920); ++x) {
                    wrong += near(shot.at(x, y), expected, 1) ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "inside should be " << expected;
            scene->removeChild(sprite);
        }
    }
}

RENDER_TEST_ON_BOTH_BACKENDS(SpriteDrawingTest);
