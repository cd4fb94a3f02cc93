/*
 * Connects the engine's application callbacks to the demonstration scene. Launch fixes the design
 * resolution and then runs the scene, built from the media folder kept since construction; the
 * background and foreground callbacks pause and resume music and effects as a matching pair.
 */
#include "desktop/DemoApplication.h"

#include "desktop/DemoScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/runtime/Director.h"

namespace desktop {

namespace {

// The game is laid out for this size; the height always fills the window.
constexpr float kDesignWidth = 1920;
constexpr float kDesignHeight = 1080;

} // namespace

DemoApplication::DemoApplication(std::string mediaFolder) : _mediaFolder(std::move(mediaFolder)) {}

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // This comes before the scene is built, because createDemoScene reads the window size for its
    // backdrop.
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_HEIGHT);
    director->runWithScene(createDemoScene(_mediaFolder.c_str()));
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->pauseAllEffects();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->resumeAllEffects();
}

} // namespace desktop
