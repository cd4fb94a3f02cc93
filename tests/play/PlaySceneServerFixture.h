#pragma once

#include "PlaySceneFixture.h"
#include "ServerReelFixture.h"

#include "app/platform/FreeCoinClient.h"
#include "engine/network/HttpClient.h"
#include "play/ParticleAnimationParams.h"
#include "support/InputDriver.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The play scene's fixture over the reel fixture whose game-server client is
// logged in through the stand-in Pomelo library, so the test answers the
// scene's requests as the server; its local HTTP server also serves what
// the scene downloads. Records the notifications the test names with
// record(), and keeps the flights posted.
class PlaySceneServerFixture : public PlaySceneOn<ServerReelFixture> {
protected:
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        flights.clear();
        slots_kelvo::FreeCoinClient::destroyInstance();
        engine::HttpClient::destroyInstance();
        PlaySceneOn<ServerReelFixture>::TearDown();
    }

    void addFrame(const std::string& name, engine::Size size) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(engine::Vec2::ZERO, size)), name);
    }

    // Writes "<name>[ <integer>]" for each post; keeps the flights posted.
    void record(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher,
            [this, name](const engine::NotificationPayload& payload) {
                posted.push_back(std::string(name) + (payload.isInt() ? " " + std::to_string(payload.asLongLong()) : ""));
                if (auto* flight = dynamic_cast<slots_kelvo::ParticleAnimationParams*>(payload.asObject())) {
                    flights.pushBack(flight);
                }
            },
            name);
    }

    // The last request sent on `route`; fails the test when there is none.
    size_t lastOn(const std::string& route) const {
        const std::vector<size_t> places = sentOn(route);
        EXPECT_FALSE(places.empty()) << "nothing sent on " << route;
        return places.empty() ? 0 : places.back();
    }

    // The play scene's children that are dialogs of `Dialog`.
    template <class Dialog>
    std::vector<Dialog*> dialogs() const {
        std::vector<Dialog*> found;
        for (engine::Node* child : played->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child)) {
                found.push_back(dialog);
            }
        }
        return found;
    }
    int busyDialogs() const {
        const auto& children = played->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](engine::Node* child) {
            return child->getTag() == slots_kelvo::PlayScene::BUSY_DIALOG_TAG;
        }));
    }
    static void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            stepFrame(dt);
        }
    }

    slots_kelvo::PlayScene* played = nullptr;
    InputDriver input;
    std::vector<std::string> posted;
    engine::Vector<slots_kelvo::ParticleAnimationParams*> flights;

private:
    struct Watcher : engine::Ref {};
    Watcher watcher;
};
