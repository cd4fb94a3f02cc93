#pragma once

#include "SequenceFixture.h"
#include "SpellArt.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "play/PlayScene.h"
#include "play/SlotsButtonLayer.h"
#include "support/InputDriver.h"

#include <algorithm>
#include <string>
#include <vector>

// A play scene of a machine with the reels of "ocean", made by createScene
// on a screen of 1920 x 1080 with the bar's and the spells' pictures and
// animations, every draw scripted, and a stand-in server that keeps the
// player's coins and spells as a report changes them (never below 0) and
// answers every request. A person's touches go through the engine's input.
class SpellFixture : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        // The real bar takes the stand-in's place.
        engine::NotificationCenter::getInstance()->removeAllObservers(SequenceFixture::bar);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        addSpellArt(folder.path());
        watcher = engine::Node::create();
        watcher->retain();
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        SequenceFixture::TearDown();
    }

    // Enters the play scene of `tag` with `draws` scripted, the player owning these spells.
    void enterWithSpells(const std::vector<Window>& draws, int bombs, int wildSpells, int boosts,
                         const std::string& tag = "ocean") {
        if (playScene) {
            // The scene before leaves the play screen's state first, as it does through the loading screen.
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
            stepFrame();
        }
        ownedBombs = bombs;
        ownedWildSpells = wildSpells;
        ownedBoosts = boosts;
        withPlayer(slots_kelvo::ValueMap{{"bomb", bombs}, {"wildSpell", wildSpells}, {"boost5", boosts}});
        ASSERT_TRUE(load(tag, twoFreeSpinsForThreeScatters()));
        controller->parseLevelInfo(levelTable(), true);
        scriptDraws(*controller, draws);
        playScene = slots_kelvo::PlayScene::createScene(machines.back(), 7);
        ASSERT_NE(playScene, nullptr);
        engine::Director::getInstance()->replaceScene(playScene);
        scene = playScene;
        stepFrame();
        for (engine::Node* child : playScene->getChildren()) {
            if (auto* found = dynamic_cast<slots_kelvo::SlotsButtonLayer*>(child)) {
                controlBar = found;
            }
        }
        ASSERT_NE(controlBar, nullptr);
        trace.clear();
    }

    // Each posting of the named notifications, with the integer it carries.
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            engine::NotificationCenter::getInstance()->addObserver(
                watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    posts.push_back(payload.isInt() ? std::string(name) + " " + std::to_string(payload.asInt())
                                                    : std::string(name));
                },
                name);
        }
    }
    bool wasPosted(const std::string& entry) const {
        return std::find(posts.begin(), posts.end(), entry) != posts.end();
    }

    // A tap at the middle of `node` as the player makes it.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) / 2);
        input.tap(centre.x, centre.y);
    }
    void tapAt(engine::Vec2 at) { input.tap(at.x, at.y); }
    // A press on spin, then the session served to its end.
    void spinSession() {
        trace.clear();
        tap(controlBar->spinItem);
        runSession();
    }

    // Badge texts of the bomb, wild and boost, then the shown counts.
    std::vector<std::string> badges() const {
        return {controlBar->bombCountLabel->getString(), controlBar->wildCountLabel->getString(),
                controlBar->boost5CountLabel->getString()};
    }
    static std::vector<int> shownCounts() {
        return {PlayScreenState::bombCount, PlayScreenState::wildCount, PlayScreenState::boost5Count};
    }
    // The stand-in server's spells: bombs, wild spells, boosts.
    std::vector<int> serverCounts() const { return {ownedBombs, ownedWildSpells, ownedBoosts}; }

    static engine::HeadlessAudioBackend* audio() {
        return static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    }

    // The stand-in server keeps the spells as the reports change them.
    std::string moreReportReplyFields(size_t place) override {
        const auto apply = [this, place](int& owned, const char* change) {
            owned = static_cast<int>(std::max(0LL, owned + sentValue(place, change)));
        };
        apply(ownedWildSpells, "wildSpellChange");
        apply(ownedBoosts, "boost5Change");
        apply(ownedBombs, "bombChange");
        return R"(,"wildSpell":)" + std::to_string(ownedWildSpells) + R"(,"boost5":)" +
               std::to_string(ownedBoosts) + R"(,"bomb":)" + std::to_string(ownedBombs);
    }

    slots_kelvo::PlayScene* playScene = nullptr;
    slots_kelvo::SlotsButtonLayer* controlBar = nullptr;
    InputDriver input;
    engine::Node* watcher = nullptr;
    std::vector<std::string> posts;
    int ownedBombs = 0;
    int ownedWildSpells = 0;
    int ownedBoosts = 0;
};
