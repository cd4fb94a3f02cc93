/*
 * Measures what one director frame costs when a large node tree is running and a fifth of its
 * nodes are animated. The tree is built once, outside the timed loop, and each timed iteration
 * then advances the same scene by a sixtieth of a second.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One director frame of a running scene holding a tree of 5,000 nodes
// (the scene, 50 groups, their leaves), 1,000 leaves of which run an
// action forever: a move there and back, a turn, or a fade out and in.
void BM_MainLoopWithTreeAndActions(benchmark::State& state) {
    using namespace engine;
    constexpr int kGroups = 50;
    constexpr int kLeavesPerGroup = 99;
    constexpr int kAnimatedEvery = 4;
    constexpr int kActions = 1000;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    int nodes = 1;
    int leaves = 0;
    int animated = 0;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        scene->addChild(group);
        ++nodes;
        // The node limit cuts only the last group short: 1 scene, 50 groups and 49 * 99 leaves
        // make 4902 nodes, so group 50 gets 98 leaves.
        for (int l = 0; l < kLeavesPerGroup && nodes < 5000; ++l, ++nodes) {
            Node* leaf = Node::create();
            leaf->setPosition(static_cast<float>(l), static_cast<float>(g));
            group->addChild(leaf);
            // The leaf count rises even when the leaf is skipped. Every fourth of the 4949 leaves
            // would give 1238 actions, so the cap stops them at leaf index 3996.
            if (leaves++ % kAnimatedEvery != 0 || animated == kActions) {
                continue;
            }
            ActionInterval* round = nullptr;
            switch (animated++ % 3) {
            case 0: {
                MoveBy* there = MoveBy::create(1.0f, {40, 0});
                // Ending each round where it began keeps endless repeats from drifting away.
                round = Sequence::create(there, there->reverse());
                break;
            }
            case 1:
                round = RotateBy::create(2.0f, 360.0f);
                break;
            default:
                round = Sequence::create(FadeTo::create(0.5f, 0), FadeTo::create(0.5f, 255));
                break;
            }
            leaf->runAction(RepeatForever::create(round));
        }
    }
    // An untimed frame, so that the full tree's first pass stays out of the measurement.
    director->mainLoop(1.0f / 60.0f);

    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["nodes"] = nodes;
    // Read before the director is destroyed, which leaves this pointer dead.
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    Director::destroyInstance();
}
BENCHMARK(BM_MainLoopWithTreeAndActions)->Unit(benchmark::kMicrosecond);

} // namespace
