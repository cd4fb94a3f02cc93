#pragma once

#include "BonusSceneFixture.h"

#include "app/DialogLayer.h"
#include "bonus/BonusNodes.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <string>
#include <vector>

// A prize wheel's scene on the bonus games' headless engine: the player at
// a level whose row holds its collect coins, the respin offer answered by
// the test, and the notifications the wheels post written down.
class WheelSceneFixture : public BonusSceneFixture {
protected:
    static constexpr const char* kOfferJson =
        R"({"code":200,"%s":{"sku":"kelvo.respin","realPrice":0.99,)"
        R"("items":[{"objType":10000,"objCount":1,"extraPercentage":0}]}})";

    void SetUp() override {
        BonusSceneFixture::SetUp();
        controller->parseLevelInfo(
            slots_kelvo::ValueVector{slots_kelvo::ValueMap{{"userLevel", 5}, {"specialBonus", 1000}}}, true);
        controller->getMe()->xpLevel = 5;
        for (const char* name : {"MSG_UPDATE_SHOWING_COIN", "MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT",
                                 "MSG_UPDATE_BOOST5_COUNT"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                recorder,
                [this, name](const engine::NotificationPayload& payload) {
                    ended.push_back(std::string(name) + " " + std::to_string(payload.asLongLong()));
                },
                name);
        }
    }

    // The server answers the offer request on `route` with the offer under `key`.
    void answerOffer(const char* route, const char* key) {
        const std::vector<size_t> asked = sentOn(route);
        ASSERT_FALSE(asked.empty()) << "the offer was not asked for";
        char json[400];
        std::snprintf(json, sizeof json, kOfferJson, key);
        answerRequest(asked.back(), json);
    }
    // A tap on the middle of `node`, then a frame.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(slots_kelvo::worldCentreOf(*node));
    }
    bool shown(const engine::Node* node) const { return node && node->isVisible(); }
    // Leaves the way a player does: the close button, then the close of the
    // offer dialog (of type Offer) it opens; what is posted from then on is in `ended`.
    template <class Offer, class Wheel>
    void leaveThroughTheOffer(Wheel* wheel) {
        tapOn(wheel->getCloseButton());
        frames(0.5f);
        auto* offer = dialogOn<Offer>(wheel);
        ASSERT_NE(offer, nullptr);
        ended.clear();
        tapOn(dialogCloseButton(offer));
    }
    // The first dialog of type Dialog on `parent`, or null.
    template <class Dialog>
    static Dialog* dialogOn(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
        }
        return nullptr;
    }
    // The close button of a dialog.
    static engine::Node* dialogCloseButton(engine::Node* dialog) {
        return findTagged(dialog, slots_kelvo::DialogLayer::CLOSE_ITEM_TAG);
    }
    static engine::Node* findTagged(engine::Node* root, int tag) {
        engine::Node* found = nullptr;
        root->visit([&found, tag](engine::Node* node, const engine::AffineTransform&) {
            if (!found && node->getTag() == tag) found = node;
        });
        return found;
    }
};
