/*
 * Runs a move action on one node while the nodes it was given as targets do the moving. A column
 * of four cells stands in for the targets, and the tests compare the cells' heights after a few
 * fixed steps. The action takes its start positions from the targets, so when they are set decides
 * where a run begins and ends.
 */
#include "ReelFixture.h"

#include "engine/scene/Node.h"
#include "play/MoveByEx.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;
using slots_kelvo::MoveByEx;

class MoveByExTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        runner = Node::create();
        runner->setPosition(5, 5);
        scene->addChild(runner);
        // Top to bottom with 220 between neighbours, so a delta of -220 brings each cell to the
        // height of the one below it.
        for (float y : {770.0f, 550.0f, 330.0f, 110.0f}) {
            Node* cell = Node::create();
            cell->setPosition(126, y);
            scene->addChild(cell);
            cells.pushBack(cell);
        }
    }

    void TearDown() override {
        // The references to cells and moves are dropped before the base fixture tears down what
        // they belong to.
        cells.clear();
        moves.clear();
        ReelFixture::TearDown();
    }

    std::vector<float> heights() const {
        std::vector<float> ys;
        for (Node* cell : cells) {
            ys.push_back(cell->getPositionY());
        }
        return ys;
    }

    // Runs `move` on the runner to its end in steps of 0.05 s.
    void runToEnd(MoveByEx* move) {
        // Three steps are needed for a move of 0.1 s: the first one only starts the clock at 0,
        // the second reaches 0.05 s and the third 0.1 s.
        runner->runAction(move);
        for (int frame = 0; frame < 3; ++frame) {
            stepFrame(0.05f);
        }
    }

    // A move kept past its end, for a test that looks at it or runs it again.
    MoveByEx* kept(MoveByEx* move) {
        moves.pushBack(move);
        return move;
    }

    Node* runner = nullptr;
    engine::Vector<Node*> cells;
    engine::Vector<MoveByEx*> moves;
};

TEST_F(MoveByExTest, a_step_moves_every_target_one_cell_down_and_not_the_runner) {
    MoveByEx* move = kept(MoveByEx::create(0.1f, Vec2(0, -220)));
    move->setTargets(cells);
    runner->runAction(move);
    stepFrame(0.05f);
    stepFrame(0.05f);
    // Two steps are half the duration, so each cell is down by 110 of the 220: 770 becomes 660.
    EXPECT_EQ(heights(), (std::vector<float>{660, 440, 220, 0}));
    stepFrame(0.05f);
    EXPECT_EQ(heights(), (std::vector<float>{550, 330, 110, -110}));
    EXPECT_EQ(runner->getPosition(), Vec2(5, 5));
    EXPECT_EQ(move->runnerStartPosition, Vec2(5, 5));
    for (Node* cell : cells) {
        EXPECT_FLOAT_EQ(cell->getPositionX(), 126);
    }
}

TEST_F(MoveByExTest, setting_the_targets_again_starts_them_where_they_stand) {
    MoveByEx* move = kept(MoveByEx::create(0.1f, Vec2(0, -220)));
    move->setTargets(cells);
    runToEnd(move);
    // Puts the lowest cell, now at -110, back on top, as a turning reel would.
    cells.at(3)->setPositionY(770);
    // Setting the same cells again replaces the remembered starts. With the old ones the last cell
    // would start from 110 and not from 770.
    move->setTargets(cells);
    EXPECT_EQ(move->startPositions, (std::vector<Vec2>{{126, 550}, {126, 330}, {126, 110}, {126, 770}}));
    runToEnd(move);
    EXPECT_EQ(heights(), (std::vector<float>{330, 110, -110, 550}));
}

TEST_F(MoveByExTest, an_update_without_a_running_node_moves_nothing) {
    MoveByEx* move = MoveByEx::create(0.1f, Vec2(0, -220));
    move->setTargets(cells);
    // Called directly at full progress, without runAction, so the action has no node it runs on.
    move->update(1);
    EXPECT_EQ(heights(), (std::vector<float>{770, 550, 330, 110}));
}

TEST_F(MoveByExTest, a_clone_repeats_the_move_and_a_reverse_undoes_it) {
    MoveByEx* move = MoveByEx::create(0.1f, Vec2(0, -220));
    move->setTargets(cells);
    // The clone is made before any run and is the one that runs, so it must carry the targets over
    // itself.
    MoveByEx* copy = kept(move->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.1f);
    runToEnd(copy);
    EXPECT_EQ(heights(), (std::vector<float>{550, 330, 110, -110}));
    MoveByEx* back = copy->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->delta, Vec2(0, 220));
    // The way back has to begin where the cells stand now. From the first move's starts the top
    // cell would end at 770 + 220 = 990.
    runToEnd(back);
    EXPECT_EQ(heights(), (std::vector<float>{770, 550, 330, 110}));
}

TEST_F(MoveByExTest, targets_removed_from_the_scene_stay_valid_while_the_move_holds_them) {
    MoveByEx* move = kept(MoveByEx::create(0.1f, Vec2(0, -220)));
    move->setTargets(cells);
    Node* first = cells.at(0);
    // Clearing the list and then removing the node from the scene leaves the move as its holder.
    // The move in turn is kept by `moves`, so the node can still be read after the run.
    cells.clear();
    scene->removeChild(first);
    runToEnd(move);
    EXPECT_FLOAT_EQ(first->getPositionY(), 550);
}

} // namespace
