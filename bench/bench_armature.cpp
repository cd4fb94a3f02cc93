/*
 * Times the frame loop while a scene of identical looping armatures animates. The export text is
 * built in memory, written to a temporary file and loaded by path, and this has to happen before
 * any armature is created, since creation looks up "chain" by name. Armatures are set playing
 * before they join the scene, and the timed loop then does nothing but advance the director.
 */
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An armature of 20 chained bones, each with a tweened track, in one looping movement.
std::string chainExport() {
    std::string bones;
    std::string tracks;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "b" + std::to_string(i);
        const std::string parent = i == 0 ? "" : "b" + std::to_string(i - 1);
        // The comma goes before each entry except the first, so the joined list has no trailing
        // comma, which JSON forbids.
        bones += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "parent": ")" + parent +
                 R"(", "x": 10, "displays": ["p.png"]})";
        tracks += (i ? "," : "") + std::string(R"({"bone": ")") + name +
                  R"(", "frames": [{"index": 0}, {"index": 12, "rotation": 30, "opacity": 100}, {"index": 24}]})";
    }
    return R"({"armatures": [{"name": "chain", "bones": [)" + bones +
           R"(]}], "animations": [{"armature": "chain", "movements": [{"name": "m", "duration": 24, "loop": true, "bones": [)" +
           tracks + "]}]}]}";
}

// One frame with the given number of playing armatures.
void BM_FrameOfPlayingArmatures(benchmark::State& state) {
    const std::string file = "/tmp/kelvo-bench-chain.ExportJson";
    engine::FileUtils::getInstance()->writeStringToFile(chainExport(), file);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::Armature* armature = engine::Armature::create("chain");
        armature->getAnimation()->play("m");
        scene->addChild(armature);
    }
    // One untimed frame keeps first-frame work out of the measurement.
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    // The library may call this function several times while choosing an iteration count, so each
    // call tears down what it set up.
    engine::Director::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    engine::FileUtils::getInstance()->removeFile(file);
}
BENCHMARK(BM_FrameOfPlayingArmatures)->Arg(1)->Arg(50)->ArgName("armatures");

} // namespace
