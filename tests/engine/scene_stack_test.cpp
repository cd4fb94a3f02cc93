/*
 * Checks how the director applies scene changes: calls such as push, pop and replace are queued
 * and take effect in a later step of mainLoop. Probe scenes write enter, exit, cleanup and free
 * into one log, and the tests compare that log with the expected order. The fixture creates scenes
 * by name, builds a starting stack and advances frames. A frame also drains the autorelease pool,
 * which decides when a scene without another owner is freed.
 */
#include "RecordingAction.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Scene;

constexpr float kFrame = 0.25f;

// A scene that writes its life cycle into a shared log.
class ProbeScene : public Scene {
public:
    // The result is autoreleased: unless the director takes it, it is freed when the pool is next
    // drained. The log is borrowed and must outlive the scene, because the destructor writes to
    // it.
    static ProbeScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new ProbeScene(log, name);
        return engine::autoreleasedOrNull(scene, scene->init());
    }
    ~ProbeScene() override { _log->push_back("free " + getName()); }
    // The entry is logged before the base class runs, so anything entering causes is logged after
    // it. The hook comes last, when the scene has fully entered.
    void onEnter() override {
        _log->push_back("enter " + getName());
        Scene::onEnter();
        if (onEnterHook) {
            onEnterHook();
        }
    }
    void onExit() override {
        _log->push_back("exit " + getName());
        Scene::onExit();
    }
    void cleanup() override {
        _log->push_back("cleanup " + getName());
        Scene::cleanup();
    }

    std::function<void()> onEnterHook;

private:
    ProbeScene(std::vector<std::string>* log, const std::string& name) : _log(log) { setName(name); }
    std::vector<std::string>* _log;
};

class SceneStackTest : public ::testing::Test {
protected:
    void SetUp() override { director = Director::getInstance(); }
    // Frees the remaining scenes while the log, a member of the fixture, still exists for their
    // destructors.
    void TearDown() override { Director::destroyInstance(); }

    // Creates a scene on first use and returns the same pointer for that name afterwards. The map
    // does not keep scenes alive, so a name must not be looked up again once its scene has been
    // freed.
    ProbeScene* scene(const std::string& name) {
        auto found = scenes.find(name);
        if (found == scenes.end()) {
            found = scenes.emplace(name, ProbeScene::create(&log, name)).first;
        }
        return found->second;
    }
    // Shows `names` as a stack, bottom first, the last one running; then clears the log.
    void stackUp(const std::vector<std::string>& names) {
        // The list must not be empty, since front() is read without a check. The pushes are queued
        // behind this call and applied in the same frame.
        director->runWithScene(scene(names.front()));
        for (size_t i = 1; i < names.size(); ++i) {
            director->pushScene(scene(names[i]));
        }
        // Besides applying the changes, this drains the pool, so the stack alone holds these
        // scenes. That is why they are freed as soon as they leave it.
        frame();
        log.clear();
    }
    void frame() { director->mainLoop(kFrame); }

    Director* director = nullptr;
    std::vector<std::string> log;
    // Not owned: the director's stack holds them once they are on it.
    std::map<std::string, ProbeScene*> scenes;
};

TEST_F(SceneStackTest, changes_wait_for_the_next_frame_and_the_stack_keeps_its_scenes) {
    director->runWithScene(scene("A"));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    // The frame drains the pool: only the stack's reference is left.
    frame();
    EXPECT_EQ(director->getRunningScene(), scene("A"));
    EXPECT_TRUE(scene("A")->isRunning());
    // The count of 1 shows that neither the pool nor the finished change request still holds the
    // scene.
    EXPECT_EQ(scene("A")->getReferenceCount(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{"enter A"});
}

struct SequenceCase {
    const char* name;
    std::vector<std::string> before;
    // Gets the fixture as well as the director, so a case can create scenes at the moment of its
    // calls.
    std::function<void(Director*, SceneStackTest*)> calls;
    std::vector<std::string> expectedLog;
    std::string running;
    size_t depth;
};

// Found by GoogleTest through argument-dependent lookup; a failing case is then printed by name
// instead of as raw bytes.
void PrintTo(const SequenceCase& param, std::ostream* out) {
    *out << param.name;
}

class SceneSequenceTest : public SceneStackTest, public ::testing::WithParamInterface<SequenceCase> {
public:
    // Public way to scene(), which is protected and so out of reach for the lambdas in the case
    // table.
    ProbeScene* named(const std::string& name) { return scene(name); }
};

TEST_P(SceneSequenceTest, applies_the_calls_of_one_frame_in_order) {
    const SequenceCase& param = GetParam();
    stackUp(param.before);
    param.calls(director, this);
    frame();
    EXPECT_EQ(log, param.expectedLog);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getName(), param.running);
    EXPECT_EQ(director->getSceneStackDepth(), param.depth);
}

// A scene made in the same frame is also held by the pool, so it is freed
// when the frame ends rather than when it leaves the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneSequenceTest,
    ::testing::Values(
        SequenceCase{"push_covers_the_running_scene", {"A"},
                     [](Director* d, SceneStackTest* t) { d->pushScene(static_cast<SceneSequenceTest*>(t)->named("B")); },
                     {"exit A", "enter B"}, "B", 2},
        SequenceCase{"pop_shows_the_covered_scene_again", {"A", "B"}, [](Director* d, SceneStackTest*) { d->popScene(); },
                     {"exit B", "cleanup B", "free B", "enter A"}, "A", 1},
        SequenceCase{"replace_frees_the_old_scene", {"A"},
                     [](Director* d, SceneStackTest* t) {
                         d->replaceScene(static_cast<SceneSequenceTest*>(t)->named("B"));
                     },
                     {"exit A", "cleanup A", "free A", "enter B"}, "B", 1},
        SequenceCase{"pop_to_root_then_replace_leaves_only_the_new_scene", {"A", "B", "C"},
                     [](Director* d, SceneStackTest* t) {
                         // C is the only one to log an exit, because A and B were already covered.
                         // The stack is taken down from the top, and D enters only after A has
                         // gone, leaving a depth of 1.
                         d->popToRootScene();
                         d->replaceScene(static_cast<SceneSequenceTest*>(t)->named("D"));
                     },
                     {"exit C", "cleanup C", "free C", "cleanup B", "free B", "cleanup A", "free A", "enter D"}, "D",
                     1},
        SequenceCase{"replace_right_after_a_push_replaces_the_pushed_scene", {"A"},
                     [](Director* d, SceneStackTest* t) {
                         auto* test = static_cast<SceneSequenceTest*>(t);
                         // B is replaced before it was ever shown, so it is cleaned up without an
                         // enter or exit. A stays underneath C, hence depth 2, and B is freed last
                         // because the pool still holds it.
                         d->pushScene(test->named("B"));
                         d->replaceScene(test->named("C"));
                     },
                     {"exit A", "cleanup B", "enter C", "free B"}, "C", 2},
        SequenceCase{"a_push_then_its_pop_re_enters_the_covered_scene", {"A"},
                     [](Director* d, SceneStackTest* t) {
                         // A exits and enters again although B never shows: the two calls are
                         // applied one by one and do not cancel out.
                         d->pushScene(static_cast<SceneSequenceTest*>(t)->named("B"));
                         d->popScene();
                     },
                     {"exit A", "cleanup B", "enter A", "free B"}, "A", 1},
        SequenceCase{"a_scene_already_on_the_stack_is_not_pushed_again", {"A", "B"},
                     [](Director* d, SceneStackTest* t) { d->pushScene(static_cast<SceneSequenceTest*>(t)->named("A")); },
                     {}, "B", 2},
        SequenceCase{"run_with_scene_on_a_running_stack_is_ignored", {"A"},
                     [](Director* d, SceneStackTest* t) { d->runWithScene(static_cast<SceneSequenceTest*>(t)->named("B")); },
                     {"free B"}, "A", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneStackTest, a_change_asked_for_while_a_scene_enters_waits_for_the_next_frame) {
    // B is created and autoreleased during the first frame but used in the second, so the pending
    // change must hold its own reference across the drain.
    scene("A")->onEnterHook = [this] { director->replaceScene(scene("B")); };
    director->runWithScene(scene("A"));
    frame();
    EXPECT_EQ(director->getRunningScene(), scene("A"));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "cleanup A", "free A", "enter B"}));
}

TEST_F(SceneStackTest, popping_the_last_scene_ends_the_director) {
    stackUp({"A"});
    director->popScene();
    frame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(SceneStackTest, a_covered_scene_holds_its_schedules_actions_and_listeners_until_it_shows_again) {
    stackUp({"A"});
    ProbeScene* a = scene("A");
    int ticks = 0;
    int heard = 0;
    a->schedule([&](float) { ++ticks; }, 0, "tick");
    // Lasts 100 seconds against frames of 0.25, so it cannot finish and stop updating by itself.
    RecordingAction* action = RecordingAction::create(100.0f);
    a->runAction(action);
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    auto* listener = engine::EventListenerCustom::create("ping", [&](engine::EventCustom*) { ++heard; });
    ASSERT_TRUE(dispatcher->addEventListenerWithOwner(listener, a));

    frame();
    dispatcher->dispatchCustomEvent("ping");
    director->pushScene(scene("B"));
    // A still gets its tick and action step in this frame, since the push is applied after them.
    // The counts to compare with are therefore taken afterwards.
    frame();
    // The push happens after this frame's callbacks, so these frames are the covered ones.
    const int ticksWhenCovered = ticks;
    const size_t stepsWhenCovered = action->updates.size();
    frame();
    frame();
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, ticksWhenCovered);
    EXPECT_EQ(action->updates.size(), stepsWhenCovered);
    EXPECT_EQ(heard, 1);

    director->popScene();
    // This frame only brings A back, after its callbacks would have run. The next one is the first
    // to tick, so the counts grow by 1 and not 2.
    frame();
    frame();
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, ticksWhenCovered + 1);
    EXPECT_EQ(action->updates.size(), stepsWhenCovered + 1);
    EXPECT_EQ(heard, 2);
}

TEST_F(SceneStackTest, destroying_the_director_ends_and_frees_every_scene) {
    stackUp({"A", "B"});
    Director::destroyInstance();
    // B is ended before A, from the top down. A logs no exit because it already left when B
    // covered it. TearDown then calls destroyInstance a second time, which must do no harm.
    EXPECT_EQ(log, (std::vector<std::string>{"exit B", "cleanup B", "free B", "cleanup A", "free A"}));
}

} // namespace
