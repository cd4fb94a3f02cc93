/*
 * Exercises one symbol cell at a time: its picture, its badge, its animation and the request it
 * posts for the experience flight. The animation is an armature placed beside the cell in the
 * window, not inside it, so several tests search the window's children as well as reading the
 * cell's own pointer. Running the action makes the armature and, for special symbols, hides the
 * cell; stopping it removes the armature and shows the cell again unless it is kept hidden. The
 * armature's file must exist before the action runs, or the cell gets no armature.
 */
#include "ReelFixture.h"

#include "engine/armature/Armature.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Node.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "play/ParticleAnimationParams.h"
#include "play/SymbolSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Armature;
using engine::MovementEventType;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SymbolSprite;

// A cell of the "ocean" machine in a window node of the running scene.
class SymbolSpriteTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        ASSERT_TRUE(load("ocean"));
        window = engine::Node::create();
        scene->addChild(window);
    }

    // A cell of `symbol`, whose picture is given a frame when the machine has none.
    SymbolSprite* cellOf(const std::string& symbol) {
        const std::string image = "s_" + symbol + ".png";
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // Looked up first so that a frame the machine already has is not replaced. One must exist
        // before the cell is made, because create returns null for a picture it cannot find.
        if (!frames->findSpriteFrame(image)) {
            frames->addSpriteFrame(engine::SpriteFrame::create(engine::Texture2D::create("extra.png", engine::Size(253, 220)),
                                                               engine::Rect(0, 0, 253, 220)),
                                   image);
        }
        SymbolSprite* cell = SymbolSprite::create(image);
        // Set apart from the picture, since the badge and the choice of animation go by this name
        // and not by the image shown.
        cell->symbolName = symbol;
        // The centre of the top cell of reel 1, measured from the window's lower-left corner: 126
        // + 253 = 379 across and 550 up.
        cell->setPosition(379, 550);
        window->addChild(cell, 12);
        return cell;
    }

    std::vector<Armature*> armaturesInWindow() const {
        std::vector<Armature*> found;
        // The cells are children of the same node, so the cast is what picks out the armatures
        // among them.
        for (engine::Node* child : window->getChildren()) {
            if (auto* armature = dynamic_cast<Armature*>(child)) {
                found.push_back(armature);
            }
        }
        return found;
    }

    static bool loaded(const std::string& file) {
        return engine::ArmatureDataManager::getInstance()->isFileLoaded(file);
    }

    engine::Node* window = nullptr;
};

TEST_F(SymbolSpriteTest, a_listed_loose_file_is_shown_whole_and_any_other_name_as_a_frame) {
    engine::Director::getInstance()->getTextureCache()->addTexture(
        "s_Pearl.png", engine::Texture2D::create("s_Pearl.png", engine::Size(253, 220)));
    slots_kelvo::AssetLoader::getInstance()->addImage("s_Pearl.png");
    engine::Texture2D* sheet = engine::Texture2D::create("symbols.png", engine::Size(1024, 1024));
    // The frame is 200 x 180 while the loose file is 253 x 220, so the content size alone tells
    // which of the two a cell is showing.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2(300, 0), engine::Size(200, 180))), "s_K.png");

    SymbolSprite* file = SymbolSprite::create("s_Pearl.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getTexture()->getKey(), "s_Pearl.png");
    EXPECT_EQ(file->getContentSize(), engine::Size(253, 220));

    SymbolSprite* frame = SymbolSprite::create("s_K.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("s_K.png"));

    // A picture found nowhere makes no cell, unless placeholder art is asked for.
    EXPECT_EQ(SymbolSprite::create("s_Nowhere.png"), nullptr);
    // The switch is global. It goes back off before the assertion below, which would leave the
    // test on failure and let placeholder art leak into later tests.
    engine::setPlaceholderArt(true);
    SymbolSprite* missing = SymbolSprite::create("s_Nowhere.png");
    engine::setPlaceholderArt(false);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isPictureMissing());
    EXPECT_EQ(missing->getPictureName(), "s_Nowhere.png");

    // Showing another picture replaces the whole of the first.
    file->showPicture("s_K.png");
    EXPECT_EQ(file->getContentSize(), engine::Size(200, 180));
    // Going from a frame to a whole file must also drop the frame; a leftover one would still be
    // reported by getSpriteFrame.
    frame->showPicture("s_Pearl.png");
    EXPECT_EQ(frame->getContentSize(), engine::Size(253, 220));
    EXPECT_EQ(frame->getSpriteFrame(), nullptr);
}

TEST_F(SymbolSpriteTest, an_exp_cell_carries_a_badge_that_follows_the_bet_and_the_symbol) {
    SymbolSprite* cell = cellOf("Exp");
    cell->updateExpIfNeed(1200);
    engine::Label* badge = cell->expLabel;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getString(), "1,200");
    EXPECT_EQ(badge->getFontName(), "ft_white.fnt");
    EXPECT_EQ(badge->getParent(), cell);
    // The badge sits at the middle of the cell's width and 10 below the middle of its height, in
    // the cell's own coordinates.
    EXPECT_EQ(badge->getPosition(), engine::Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2 - 10));

    // A new bet rewrites the text of the label already there; the same pointer shows that no
    // second badge is made.
    cell->updateExpIfNeed(25000);
    EXPECT_EQ(cell->expLabel, badge);
    EXPECT_EQ(badge->getString(), "25,000");

    // A cell can change its symbol during its life. On the next update the badge has to leave the
    // cell and expLabel has to become null, or the pointer would outlast the label.
    cell->symbolName = "Pearl";
    cell->updateExpIfNeed(25000);
    EXPECT_EQ(cell->expLabel, nullptr);
    EXPECT_TRUE(cell->getChildren().empty());

    cell->symbolName = "Exp";
    cell->updateExpIfNeed(400);
    ASSERT_NE(cell->expLabel, nullptr);
    EXPECT_EQ(cell->expLabel->getString(), "400");
    // One child in total shows that the earlier badge did not stay behind when the new one was
    // made.
    EXPECT_EQ(cell->getChildren().size(), 1u);
}

TEST_F(SymbolSpriteTest, special_symbols_are_hidden_under_their_animation_and_shown_again_at_stop) {
    struct Case {
        const char* symbol;
        const char* armature;
        bool fileStaysLoaded;
    };
    // The armature name is both the file's base name and the movement expected to play. "Wild" is
    // the one special symbol here whose file stays loaded after the stop.
    const Case cases[] = {{"Wild", "wild", true},       {"Wild2", "wild2", false}, {"Wild3", "wild3", false},
                          {"Scatter", "scatter", false}, {"Bonus", "bonus", false}};
    for (const Case& c : cases) {
        writeArmature(c.armature);
        SymbolSprite* cell = cellOf(c.symbol);
        cell->runSymbolAction(-1, nullptr);
        EXPECT_FALSE(cell->isVisible()) << c.symbol;
        ASSERT_NE(cell->armature, nullptr) << c.symbol;
        EXPECT_EQ(cell->armature->getParent(), window) << c.symbol;
        // The cell was added at order 12, so 13 draws the animation just above its neighbours at
        // that order.
        EXPECT_EQ(cell->armature->getLocalZOrder(), 13) << c.symbol;
        EXPECT_EQ(cell->armature->getPosition(), cell->getPosition()) << c.symbol;
        EXPECT_EQ(cell->armature->getAnimation()->getCurrentMovementID(), c.armature) << c.symbol;
        EXPECT_TRUE(cell->armature->getAnimation()->isPlaying()) << c.symbol;

        cell->stopSymbolAction();
        EXPECT_TRUE(cell->isVisible()) << c.symbol;
        EXPECT_EQ(cell->armature, nullptr) << c.symbol;
        // Checked in the window too, since a null pointer in the cell would not prove that the
        // armature had left the scene.
        EXPECT_TRUE(armaturesInWindow().empty()) << c.symbol;
        EXPECT_EQ(loaded(std::string(c.armature) + ".ExportJson"), c.fileStaysLoaded) << c.symbol;
    }
}

TEST_F(SymbolSpriteTest, a_special_symbol_without_its_file_is_hidden_with_nothing_in_its_place) {
    SymbolSprite* cell = cellOf("Bonus");
    // Hiding does not wait for the file to be found. The stop therefore has to bring the cell back
    // even though there is no armature to remove.
    cell->runSymbolAction(-1, nullptr);
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(cell->armature, nullptr);
    EXPECT_TRUE(armaturesInWindow().empty());
    cell->stopSymbolAction();
    EXPECT_TRUE(cell->isVisible());
}

TEST_F(SymbolSpriteTest, a_cell_kept_hidden_stays_hidden_when_its_animation_stops) {
    writeArmature("wild");
    SymbolSprite* cell = cellOf("Wild");
    cell->stayHidden = true;
    cell->runSymbolAction(-1, nullptr);
    cell->stopSymbolAction();
    EXPECT_FALSE(cell->isVisible());
    // Clearing the flag does not show the cell by itself; it takes another stop, which works here
    // with no animation running.
    cell->stayHidden = false;
    cell->stopSymbolAction();
    EXPECT_TRUE(cell->isVisible());
}

TEST_F(SymbolSpriteTest, an_ordinary_symbol_plays_the_effect_of_its_level_only_when_the_file_exists) {
    // "A" is a level-2 symbol of the machine, "Q" a level-1 one.
    writeArmature("a02fx");
    SymbolSprite* withEffect = cellOf("A");
    withEffect->runSymbolAction(-1, nullptr);
    EXPECT_TRUE(withEffect->isVisible());
    ASSERT_NE(withEffect->armature, nullptr);
    EXPECT_EQ(withEffect->armature->getAnimation()->getCurrentMovementID(), "a02fx");

    SymbolSprite* withoutEffect = cellOf("Q");
    withoutEffect->runSymbolAction(-1, nullptr);
    EXPECT_TRUE(withoutEffect->isVisible());
    EXPECT_EQ(withoutEffect->armature, nullptr);

    withEffect->stopSymbolAction();
    // The effect files of ordinary symbols are kept after a stop, just as the file of "Wild" is.
    EXPECT_TRUE(loaded("a02fx.ExportJson"));
    EXPECT_TRUE(armaturesInWindow().empty());
}

TEST_F(SymbolSpriteTest, a_cell_keeps_its_running_animation_when_asked_again) {
    writeArmature("scatter");
    SymbolSprite* cell = cellOf("Scatter");
    cell->runSymbolAction(-1, nullptr);
    Armature* first = cell->armature;
    // Shown by hand so that the second call has something to do: it must hide the cell again while
    // leaving the running armature alone.
    cell->setVisible(true);
    cell->runSymbolAction(-1, nullptr);
    EXPECT_EQ(cell->armature, first);
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(armaturesInWindow().size(), 1u);
}

TEST_F(SymbolSpriteTest, the_callback_hears_the_movement_and_the_loop_argument_reaches_the_play) {
    // The file says the movement loops, and the 0 passed below must override that. Were the
    // argument lost, the movement would loop and the list would not end in COMPLETE.
    writeArmature("bonus", true);
    SymbolSprite* cell = cellOf("Bonus");
    std::vector<MovementEventType> heard;
    cell->runSymbolAction(0, [&](Armature* armature, MovementEventType type, const std::string& movement) {
        // Holds at both events, so a movement that completes is not by itself a reason for the
        // cell to let go of its armature before the callback runs.
        EXPECT_EQ(armature, cell->armature);
        EXPECT_EQ(movement, "bonus");
        heard.push_back(type);
    });
    // 4 frames at 16 a second: played once, it completes within 0.3 s.
    for (int frame = 0; frame < 20; ++frame) {
        stepFrame();
    }
    EXPECT_EQ(heard, (std::vector<MovementEventType>{MovementEventType::START, MovementEventType::COMPLETE}));
}

TEST_F(SymbolSpriteTest, on_the_tablet_layout_the_animation_takes_the_cells_scale) {
    PlayScreenState::useLayout(true);
    writeArmature("wild");
    SymbolSprite* cell = cellOf("Wild");
    // An uneven number such as 1.2 cannot be mistaken for the default scale of 1, and both axes
    // are compared because each could be set apart.
    cell->setScale(1.2f);
    cell->runSymbolAction(-1, nullptr);
    ASSERT_NE(cell->armature, nullptr);
    EXPECT_FLOAT_EQ(cell->armature->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(cell->armature->getScaleY(), 1.2f);
}

TEST_F(SymbolSpriteTest, a_cell_going_away_takes_its_animation_out_of_the_window) {
    writeArmature("wild");
    SymbolSprite* cell = cellOf("Wild");
    cell->runSymbolAction(-1, nullptr);
    ASSERT_EQ(armaturesInWindow().size(), 1u);
    // The armature is the cell's sibling, so removing the cell does not take it along as it would
    // a child. The cell has to remove it, or it would go on playing in the window with no owner.
    window->removeChild(cell);
    // The check comes one frame later, so the removal need not happen inside removeChild.
    stepFrame();
    EXPECT_TRUE(armaturesInWindow().empty());
}

TEST_F(SymbolSpriteTest, only_an_exp_cell_asks_for_the_experience_flight) {
    PlayScreenState::useLayout(false);
    PlayScreenState::expFlyTo = engine::Vec2(400, 1000);
    struct Flight {
        int posts = 0;
        engine::Ref* object = nullptr;
    };
    Flight flight;
    engine::Node* observer = engine::Node::create();
    // The handler writes to the local flight by reference, so it must not stay registered longer
    // than this test runs.
    engine::NotificationCenter::getInstance()->addObserver(
        observer,
        [&](const engine::NotificationPayload& payload) {
            ++flight.posts;
            flight.object = payload.asObject();
            if (flight.object) {
                // The object is examined after the post has returned, when the sender may have let
                // go of it. This reference keeps it alive until the matching release at the end.
                flight.object->retain();
            }
        },
        "MSG_DO_EXP_ANIMATION");

    cellOf("Pearl")->runExpAction();
    EXPECT_EQ(flight.posts, 0);

    cellOf("Exp")->runExpAction();
    ASSERT_EQ(flight.posts, 1);
    auto* params = dynamic_cast<slots_kelvo::ParticleAnimationParams*>(flight.object);
    ASSERT_NE(params, nullptr);
    // The cell at (379, 550), shifted by the margins of the 1318 x 700 frame on the 1920 x 1080 screen.
    EXPECT_EQ(params->from, engine::Vec2(379 + 301, 550 + 190));
    EXPECT_EQ(params->to, engine::Vec2(400, 1000));
    flight.object->release();
    engine::NotificationCenter::getInstance()->removeAllObservers(observer);
}

} // namespace
