/*
 * Puts a line layer over a reel layer in a headless scene, then lets a test drive it with posted
 * notifications and fixed time steps. What comes back is gathered as text: one observer turns the
 * layer's answers into entries in `answers`, and the backend's call list is searched by sound.
 * `frames()` both steps the director and advances the counter stamped on entries, so a direct
 * `stepFrame` leaves the stamps behind.
 */
#pragma once

#include "ReelFixture.h"

#include "core/SpinResult.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "play/SymbolLineLayer.h"
#include "state/SlotTheme.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// The line layer over the reels of "ocean" in the running scene, with a
// silent audio backend; the notifications it posts back are written down
// with the frame they came in ("12 MSG_BIG_MEGA_WIN_END"), frames counted
// from the test's start at 60 a second.
class LineLayerFixture : public ReelFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        ReelFixture::SetUp();
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        reels = enter("ocean");
        lines = slots_kelvo::SymbolLineLayer::create();
        ASSERT_NE(lines, nullptr);
        scene->addChild(lines, 5, 104);
        watcher = engine::Node::create();
        // The watcher is in no scene, so this reference keeps it alive until TearDown releases it.
        watcher->retain();
        for (const char* name : {"MSG_BIG_MEGA_WIN_END", "MSG_ON_FIVEOFALINE_END", "MSG_ON_WILD_ANIMATION_END",
                                 "MSG_ON_LEVELUP_DISMISSED", "MSG_SHOW_GAME_UNLOCK_DLG"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    std::string entry = std::to_string(frame) + " " + name;
                    // The null test comes first because `result` is still null while SetUp runs,
                    // and a payload without an object would otherwise match it.
                    if (payload.asObject() && payload.asObject() == result) {
                        entry += " with the result";
                    } else if (auto* theme = dynamic_cast<slots_kelvo::SlotTheme*>(payload.asObject())) {
                        entry += " " + theme->tag;
                    }
                    answers.push_back(entry);
                },
                name);
        }
        result = new slots_kelvo::SpinResult();
        // Drops the calls made while entering the machine, so tests see just their own.
        audio()->clearCalls();
    }
    void TearDown() override {
        result->release();
        // Must precede the base TearDown, which steps one more frame and then destroys the
        // notification center; the callbacks write into this fixture.
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        ReelFixture::TearDown();
        engine::SimpleAudioEngine::end();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a post during the first stepped frame is stamped 1, and
            // one made before any step 0.
            ++frame;
            stepFrame(kFrame);
        }
    }
    // The added half rounds to the nearest frame: 0.51 s is 30.6 frames, which runs 31, where
    // plain truncation would give 30.
    void seconds(float time) { frames(static_cast<int>(time * 60 + 0.5f)); }
    static void post(const char* name, engine::Ref* object = nullptr) {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }
    static void post(const char* name, int value) {
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }

    // The entries without their frames.
    static std::vector<std::string> names(const std::vector<std::string>& entries) {
        std::vector<std::string> stripped;
        for (const std::string& entry : entries) {
            // Cuts at the first space and keeps any suffix: "12 MSG_X with the result" becomes
            // "MSG_X with the result".
            stripped.push_back(entry.substr(entry.find(' ') + 1));
        }
        return stripped;
    }

    static engine::HeadlessAudioBackend* audio() {
        // The cast is unchecked and relies on the backend chosen in SetUp.
        return static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    }
    // The audio calls about `sound`, in order ("playEffect", then "stopEffect"
    // of the same id, ...).
    static std::vector<std::string> callsOf(const std::string& sound) {
        // For "playEffect 3 win.mp3" then "stopEffect 3", asking for "win.mp3" gives both verbs,
        // as the id links them. Words are split at whitespace, so `sound` must contain none.
        std::vector<std::string> found;
        std::vector<std::string> ids;
        for (const std::string& call : audio()->getCalls()) {
            std::istringstream words(call);
            std::string verb;
            std::string second;
            std::string third;
            words >> verb >> second >> third;
            const bool names = second == sound || third == sound;
            if (names && verb == "playEffect") {
                ids.push_back(second);
            }
            // A playEffect has to name the sound itself, so another sound played under the same id
            // is left out.
            if (names || (verb != "playEffect" && std::find(ids.begin(), ids.end(), second) != ids.end())) {
                found.push_back(verb);
            }
        }
        return found;
    }
    static bool played(const std::string& sound) {
        const std::vector<std::string> calls = callsOf(sound);
        return std::find(calls.begin(), calls.end(), "playEffect") != calls.end();
    }

    // What a celebration put on the darkened panel (its own background left out).
    std::vector<engine::Node*> onPanel() const {
        std::vector<engine::Node*> shown;
        // Without a panel the answer is an empty list.
        if (!lines->animationBg) {
            return shown;
        }
        for (engine::Node* child : lines->animationBg->getChildren()) {
            if (child != lines->animationBg->getBackGroundColorLayer()) {
                shown.push_back(child);
            }
        }
        return shown;
    }
    bool panelShown() const { return lines->animationBg && lines->animationBg->isVisible(); }

    // A listener under the line layer that writes down each touch that reaches it.
    void listenBeneath() {
        auto* beneath = engine::EventListenerTouchOneByOne::create();
        beneath->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBeneath;
            return true;
        };
        // Priority follows the reels' place in the scene graph, so a touch swallowed by a node
        // above them leaves `touchesBeneath` unchanged.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(beneath, reels);
    }

    // The scene holds both layers; these pointers take no reference of their own.
    slots_kelvo::SlotsSymbolLayer* reels = nullptr;
    slots_kelvo::SymbolLineLayer* lines = nullptr;
    engine::Node* watcher = nullptr;
    slots_kelvo::SpinResult* result = nullptr;
    InputDriver input;
    int frame = 0;
    int touchesBeneath = 0;
    std::vector<std::string> answers;
};
