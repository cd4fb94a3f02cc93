#include "RenderFixture.h"

#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/NodePainter.h"

#include <functional>

namespace {

using engine::Color4B;
using engine::Sprite;

class MissingPictureTest : public RenderFixture {};

Color4B fillOf(const std::string& name) {
    const SDL_Color c = engine::NodePainter::missingPictureColor(name);
    return {c.r, c.g, c.b, 255};
}

// A sprite made under the placeholder-art setting, or one that lost its
// picture. The box covers the content size (100 x 100 when there is none,
// centred on the sprite's position), in the name's colour, with the name inside.
TEST_P(MissingPictureTest, a_missing_picture_draws_a_named_box_of_its_content_size) {
    const std::function<Sprite*()> placeholder = [] {
        engine::setPlaceholderArt(true);
        Sprite* sprite = Sprite::create("ui/not_drawn_yet.png");
        engine::setPlaceholderArt(false);
        return sprite;
    };
    const std::function<Sprite*()> lost = [] {
        Sprite* sprite = Sprite::create();
        sprite->setTexture(std::string("ui/not_drawn_yet.png"));
        return sprite;
    };
    const struct {
        const char* name;
        const std::function<Sprite*()>& make;
        engine::Size contentSize;
        // Expected box, y up.
        float left, bottom, width, height;
    } cases[] = {
        {"placeholder, no size", placeholder, {0, 0}, 50, 30, 100, 100},
        {"placeholder, sized", placeholder, {60, 40}, 70, 60, 60, 40},
        {"lost picture", lost, {0, 0}, 50, 30, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->isPictureMissing());
        if (c.contentSize.width > 0) {
            sprite->setContentSize(c.contentSize);
        }
        sprite->setPosition(100, 80);
        scene->addChild(sprite);
        const Screenshot shot = takeScreenshot(1, 200, 160);
        const Color4B fill = fillOf("ui/not_drawn_yet.png");
        const float right = c.left + c.width, top = c.bottom + c.height;
        // Just inside each corner the fill shows; just outside, nothing.
        for (const auto& [x, y] : {std::pair{c.left + 1, c.bottom + 1}, {right - 2, c.bottom + 1},
                                   {c.left + 1, top - 2}, {right - 2, top - 2}}) {
            EXPECT_EQ(shot.at(static_cast<int>(x), row(y, 160)), fill) << x << ", " << y;
        }
        for (const auto& [x, y] : {std::pair{c.left - 2, c.bottom + 5}, {right + 1, top - 5},
                                   {c.left + 5, c.bottom - 2}, {right - 5, top + 1}}) {
            EXPECT_EQ(shot.at(static_cast<int>(x), row(y, 160)), Color4B::BLACK) << x << ", " << y;
        }
        // The name is written across the middle in a dark colour.
        int dark = 0;
        for (int x = static_cast<int>(c.left); x < static_cast<int>(right); ++x) {
            const Color4B p = shot.at(x, row(80, 160));
            dark += p.r < fill.r / 2 && p.g < fill.g / 2 ? 1 : 0;
        }
        EXPECT_GT(dark, 3);
        sprite->removeFromParent();
    }
}

TEST(MissingPictureColorTest, the_fill_depends_on_the_name_only) {
    EXPECT_EQ(fillOf("a.png"), fillOf("a.png"));
    EXPECT_NE(fillOf("a.png"), fillOf("b.png"));
    EXPECT_NE(fillOf("reel/cherry.png"), fillOf("reel/lemon.png"));
}

} // namespace

RENDER_TEST_ON_BOTH_BACKENDS(MissingPictureTest);
