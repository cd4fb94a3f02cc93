#pragma once

// The friends screens on the headless screen fixture, in a scene with a
// stand-in of the lobby's main layer: the request dialogs of the social
// library held for the test to answer too. What the screens do is written
// into one trace, in order: requests sent, Graph requests, request dialogs
// shown, notifications, videos and analytics events.

#include "app/DialogLayer.h"
#include "app/platform/FreeCoinClient.h"
#include "app/platform/UmengClient.h"
#include "dialogs/FreeSpinGiftReceiver.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/PhotoLoader.h"
#include "social/utils/JsonUtils.h"
#include "state/FixtureJson.h"
#include "state/Gift.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "support/FakeWebDialogPresenter.h"
#include "support/HeadlessScreenFixture.h"
#include "support/NodeSearch.h"
#include "support/PictureFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace friends_test {

using slots_kelvo::Gift;
using slots_kelvo::Value;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

const engine::Size kGiftsBackground(1400, 900);
const engine::Size kCommonBackground(1400, 960);
const engine::Size kButton(200, 100);
const char* const kPlayerId = "100001";
const char* const kAppId = "700100200";

const Picture kPictures[] = {
    {"bg_gifts.png", kGiftsBackground},
    {"bg_common_dlg.png", kCommonBackground},
    {"bg_send_gifts.png", kGiftsBackground},
    {"bg_collect_gifts.png", kGiftsBackground},
    {"bt_dlg_close_nor.png", {60, 60}},
    {"bt_dlg_close_hl.png", {60, 60}},
    {"ic_dlg_loading.png", {100, 100}},
    {"bt_send_gifts.png", {300, 100}},
    {"bt_collect_gifts.png", {300, 100}},
    {"ic_logintosend.png", {600, 200}},
    {"ic_empty_gift.png", {400, 300}},
    {"ic_fb_default.png", {128, 128}},
    {"ic_rova.png", {128, 128}},
    {"ic_gift_collected.png", kButton},
    {"ic_gift_giftedback.png", kButton},
    {"bt_checkbox_off.png", {60, 60}},
    {"bt_checkbox_on.png", {60, 60}},
    {"bt_add.png", {80, 80}},
    {"bt_added.png", {80, 80}},
    {"di_people.png", {650, 4}},
    {"ic_allsend.png", {500, 300}},
    {"bg_leaderboard_global.png", {1300, 860}},
    {"bg_leaderboard_friends.png", {1300, 860}},
    {"bt_leaderboard_global.png", {300, 100}},
    {"bt_leaderboard_friends.png", {300, 100}},
    {"ic_leaderboard_rank1.png", {80, 80}},
    {"ic_leaderboard_rank2.png", {80, 80}},
    {"ic_leaderboard_rank3.png", {80, 80}},
    {"ic_leaderboard_selected_table.png", {1200.7f, 110}},
};
// Buttons of kButton's size, each with its pressed picture "_hl" beside the normal "_nor".
const char* const kButtons[] = {"bt_invite", "bt_giftcoin", "bt_giftspins", "bt_giftbomb",
                                "bt_giftwild", "bt_giftboost5", "bt_fb_connect", "bt_send_gift",
                                "bt_invite_friends", "bt_collect", "bt_giftback", "bt_send",
                                "bt_pre_page", "bt_next_page", "bt_ok"};
// Buttons with a disabled picture "_dis" too.
const char* const kDisabledButtons[] = {"bt_giftbomb", "bt_giftwild", "bt_giftboost5", "bt_send", "bt_pre_page",
                                        "bt_next_page"};

// The lobby's main layer as the gifts dialog meets it: it takes a free-spin gift.
class StandInLobbyLayer : public engine::Layer, public slots_kelvo::FreeSpinGiftReceiver {
public:
    static StandInLobbyLayer* create(std::vector<std::string>* trace) {
        auto* layer = new StandInLobbyLayer();
        layer->trace = trace;
        layer->init();
        layer->autorelease();
        return layer;
    }
    void collectFreeSpin(Gift* gift) override {
        trace->push_back("free spins " + std::to_string(gift->id) + " " + std::to_string(gift->objCount));
    }

private:
    std::vector<std::string>* trace = nullptr;
};

class FriendsFixture : public HeadlessScreenFixture {
public:
    void SetUp() override {
        startEngine("friends-pictures.png");
        addPictures();
        useCatalogue(ValueMap());
        usePlayer(ValueMap{{"userLevel", Value(14)}, {"systemGiftCoin", Value(250)}});
        ASSERT_NO_FATAL_FAILURE(logIn());
        holdSocialRequests();
        FakeWebDialogPresenter::plugIn(dialogs);
        record();
        scene = engine::Scene::create();
        lobbyLayer = StandInLobbyLayer::create(&trace);
        scene->addChild(lobbyLayer, 0, slots_kelvo::FreeSpinGiftReceiver::LOBBY_MAIN_LAYER_TAG);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
        trace.clear();
    }

    void TearDown() override {
        FakeWebDialogPresenter::finish(dialogs, 1);
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        slots_kelvo::UmengClient::setObserver(nullptr);
        vorn::facebook::PhotoLoader::setPictureBaseAddress("");
        tearDownScreen();
    }

    // --- The game's data ----------------------------------------------------

    // The player's gifts become `gifts`, as a "listGiftsCB" reply would give them.
    void giveGifts(const std::string& json) {
        controller->parseGifts(toValue(json).asValueVector());
    }
    void systemGiftDue(bool due) { me()->presentGiftLeftTime = due ? 0 : 3600000; }

    // A social session the platform reports open with `permissions`, the
    // player known to the social library as kPlayerId.
    void openSession(const std::vector<std::string>& permissions) {
        vorn::facebook::Session::initActiveSession(vorn::facebook::Session::OPENED, kAppId, permissions);
        engine::ValueMap player{{"id", engine::Value(kPlayerId)}, {"name", engine::Value("Mira Kovan")}};
        vorn::facebook::Facebook::getInstance()->saveUserDetail(
            vorn::facebook::GraphUser::create(engine::Value(player)));
    }
    // `count` friends "F<i>" with the ids 200000 + i.
    static std::string friendsJson(int count) {
        std::string json = R"({"data":[)";
        for (int i = 0; i < count; ++i) {
            json += (i ? "," : "") + std::string(R"({"id":")") + friendId(i) + R"(","name":"F)" + std::to_string(i) +
                    R"("})";
        }
        return json + "]}";
    }
    static std::string friendId(int i) { return std::to_string(200000 + i); }
    // Answers the Graph request for `path` sent last.
    void answerGraph(const std::string& path, const std::string& json, int error = 0) {
        for (size_t i = graph.sent().size(); i-- > 0;) {
            if (graph.sent()[i].path == path) {
                graph.reply(i, error, json);
                return;
            }
        }
        ADD_FAILURE() << "no Graph request for " << path;
    }
    // A stored photo of `uid`, `width` pixels wide and square.
    void storePhoto(const std::string& uid, int width) {
        // The loader makes its folder once per process; each test has a folder of its own.
        std::filesystem::create_directories(folder.path() + "facebook-images");
        const std::vector<unsigned char> png =
            picture_files::encodePng(width, width, picture_files::patternRgba(width, width));
        std::ofstream(folder.path() + "facebook-images/" + uid + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // --- Running ----------------------------------------------------------------

    // After each frame, the requests sent and the request dialogs shown are
    // written down and the requests with a scripted answer answered.
    void pump() override {
        recordGraphRequests();
        while (dialogsRecorded < dialogs->size()) {
            const FakeWebDialogPresenter::Shown& shown = (*dialogs)[dialogsRecorded++];
            std::string line = "dialog " + shown.dialog;
            for (const char* key : {"to", "data", "filters", "message", "object_id", "action_type"}) {
                const auto found = shown.params.find(key);
                if (found != shown.params.end()) {
                    const std::string text = found->second.asString();
                    line += std::string(" ") + key + "=" + (key == std::string("data") ? sortedKeys(text) : text);
                }
            }
            trace.push_back(line);
        }
        recordServerRequests();
    }
    // Answers the request `route` sent last with `json`.
    void answerLast(const std::string& route, const std::string& json) {
        pump();
        for (size_t i = library.sent.size(); i-- > 0;) {
            if (routeName(library.sent[i].route) == route) {
                library.reply(i, json);
                frames(2);
                return;
            }
        }
        ADD_FAILURE() << "no request to " << route;
    }
    // Completes the request dialog shown last with `error`: a confirmation
    // names its recipients as the platform does.
    void completeLastDialog(int error) {
        pump();
        ASSERT_FALSE(dialogs->empty());
        FakeWebDialogPresenter::Shown shown = dialogs->back();
        dialogs->pop_back();
        --dialogsRecorded;
        engine::ValueMap result;
        if (error == 0) {
            result["request"] = engine::Value("5001");
        }
        vorn::facebook::WebDialog::Callback complete = shown.complete;
        complete(error, result);
        frames(2);
    }

    // Taps the centre of `node` as a player would.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) / 2);
        input.tap(at.x, at.y);
        frames(2);
    }
    engine::MenuItemSprite* button(engine::Node* root, const std::string& picture) {
        return node_search::findButton(root, picture);
    }

    // A JSON object's text with its keys in order: a map's order is the hash's.
    static std::string sortedKeys(const std::string& json) {
        engine::ValueMap map;
        if (!vorn::utils::JsonUtils::parse(json, map)) {
            return json;
        }
        std::map<std::string, engine::Value> sorted(map.begin(), map.end());
        std::string text;
        for (const auto& [key, value] : sorted) {
            const std::string one = vorn::utils::JsonUtils::toJsonString(engine::ValueMap{{key, value}});
            text += (text.empty() ? "" : ",") + one.substr(1, one.size() - 2);
        }
        return "{" + text + "}";
    }

    static Value toValue(const std::string& json) {
        rapidjson::Document document;
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError()) << json;
        return fixture_json::toValue(document);
    }

    FakeWebDialogPresenter::ShownList dialogs = std::make_shared<std::vector<FakeWebDialogPresenter::Shown>>();
    engine::Scene* scene = nullptr;
    StandInLobbyLayer* lobbyLayer = nullptr;

private:
    void addPictures() {
        for (const Picture& picture : kPictures) {
            addPicture(picture.name, picture.size);
        }
        for (const char* stem : kButtons) {
            addPicture(std::string(stem) + "_nor.png", kButton);
            addPicture(std::string(stem) + "_hl.png", kButton);
        }
        for (const char* stem : kDisabledButtons) {
            addPicture(std::string(stem) + "_dis.png", kButton);
        }
    }

    void record() {
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        for (const char* name : {"MSG_UPDATE_SHOWING_COIN", "MSG_ON_GIFT_LOADED", "MSG_SHOW_FB_DLG", "MSG_LOGIN"}) {
            centre->addObserver(
                &watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    pump();
                    trace.push_back(std::string("post ") + name +
                                    (payload.isInt() ? " " + std::to_string(payload.asLongLong()) : ""));
                },
                name);
        }
        slots_kelvo::FreeCoinClient::setAdsPositionLists([this](const std::string& position) {
            pump();
            trace.push_back("video " + position);
            return std::vector<std::string>();
        });
        slots_kelvo::UmengClient::setObserver([this](const std::string& id, const std::string& label) {
            pump();
            trace.push_back("analytics " + id + " " + label);
        });
    }

    size_t dialogsRecorded = 0;
};

} // namespace friends_test
