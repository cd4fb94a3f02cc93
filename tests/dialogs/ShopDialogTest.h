/*
 * Lets a test play both the store and the game server towards the purchase dialogs. paid(),
 * consumed() and applied() build a response object and send it through the Director's dispatcher
 * as a custom event, with the object as the event's user data. What the dialogs do in return is
 * collected as text: notifications named with record() go into the `calls` list of DialogTest, and
 * analytics events into `analytics`. Player and package data go through SlotsController's own
 * parsing.
 */
#pragma once

// The purchase dialogs on a headless engine: their pictures as sprite frames
// of known sizes, server replies and store results handed to them as the
// game-server and payment clients would, and the notifications they post
// written down with their objects.

#include "DialogTest.h"

#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "app/platform/UmengClient.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/Label.h"
#include "server/ReplyConversion.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Me.h"
#include "state/ShopItem.h"

#include <jansson.h>

#include <string>
#include <vector>

const engine::Size kMascot(300, 400);
const engine::Size kResultPicture(500, 200);

class ShopDialogTest : public DialogTest {
protected:
    void SetUp() override {
        // Must come first: addPicture() cuts its frames from `sheet`, which the base creates here.
        DialogTest::SetUp();
        for (const PictureSize& picture : kShopPictures) {
            addPicture(picture.name, picture.size);
        }
        // The observer holds `this`, so TearDown() has to take it off again before the fixture
        // goes.
        slots_kelvo::UmengClient::setObserver(
            [this](const std::string& id, const std::string& label) { analytics.push_back(id + " " + label); });
    }
    // The base comes last, since it destroys the notification center that the first line still
    // needs. It removes only its own watcher's observers, so those registered under `recorder` are
    // removed here.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&recorder);
        slots_kelvo::UmengClient::setObserver({});
        slots_kelvo::PaymentClient::destroyInstance();
        DialogTest::TearDown();
    }

    // A server reply made from JSON, as the game-server client makes it.
    static slots_kelvo::SlotsKelvoResponse* reply(const std::string& json) {
        json_t* parsed = json_loads(json.c_str(), 0, nullptr);
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value;
        // the text is printed when it does not parse.
        EXPECT_NE(parsed, nullptr) << json;
        slots_kelvo::SlotsKelvoResponse* response = slots_kelvo::ReplyConversion::convert(parsed);
        // json_loads() gives the caller a reference of its own, which is handed back once the
        // conversion is done.
        json_decref(parsed);
        return response;
    }
    // `data` loses its type on the way and the listener casts it back, so it must be the type that
    // belongs to the event: a PaymentResponse for the two payment events, a SlotsKelvoResponse for
    // "applyPurchaseCB".
    static void dispatch(const char* event, void* data) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
    // The store's answer to a payment or a consume.
    static void storeAnswers(const char* event, int code, const std::string& sku, const std::string& orderId) {
        slots_kelvo::PaymentResponse* response = slots_kelvo::PaymentResponse::create();
        response->code = code;
        response->sku = sku;
        response->orderId = orderId;
        // The texts are derived from the order id, so a test can tell whose data was passed on:
        // order "o1" gets "data of o1" and "signature of o1". An empty order id leaves both empty.
        response->purchaseData = orderId.empty() ? "" : "data of " + orderId;
        response->signature = orderId.empty() ? "" : "signature of " + orderId;
        dispatch(event, response);
    }
    static void paid(int code, const std::string& sku, const std::string& orderId) {
        storeAnswers(slots_kelvo::PaymentClient::PAY_FINISHED, code, sku, orderId);
    }
    static void consumed(int code, const std::string& sku, const std::string& orderId) {
        storeAnswers(slots_kelvo::PaymentClient::CONSUME_FINISHED, code, sku, orderId);
    }
    // The server's "applyPurchaseCB"; `user` is the player map's JSON, or empty.
    static void applied(int code, const std::string& transactionId, const std::string& user = "",
                        const char* action = "APPLY_ACTION_PURCHASE") {
        // The JSON is joined as plain text without escaping, so `action` and `transactionId` must
        // hold no quotes or backslashes, while `user` goes in unquoted and must itself be valid
        // JSON. For code 200 and transaction "o1" the reply has those two, the action, the
        // category and the price; a `user` of {"coins":5} is added as a last member, and an empty
        // one leaves the key out.
        dispatch("applyPurchaseCB",
                 reply(R"({"code":)" + std::to_string(code) + R"(,"action":")" + action +
                       R"(","transactionId":")" + transactionId + R"(","category":"coin","realPrice":1.99)" +
                       (user.empty() ? "" : ",\"user\":" + user) + "}"));
    }
    // The player as the server last sent it.
    static void playerHas(long long coins) {
        slots_kelvo::SlotsController::getInstance()->parseMe({{"coins", slots_kelvo::Value(coins)}});
    }

    // An autoreleased package of `count` coins, as the server lists it.
    static slots_kelvo::ShopItem* coinPackage(const std::string& sku, long long count) {
        // The package holds a single item entry, with `count` as its objCount; the price is the
        // same 1.99 that applied() reports.
        slots_kelvo::ShopItem* item = slots_kelvo::SlotsController::getInstance()->parseShopItem(
            {{"sku", slots_kelvo::Value(sku)},
             {"realPrice", slots_kelvo::Value(1.99)},
             {"items", slots_kelvo::Value(slots_kelvo::ValueVector{slots_kelvo::Value(slots_kelvo::ValueMap{
                           {"objType", slots_kelvo::Value(10001)}, {"objCount", slots_kelvo::Value(count)}})})}});
        // A test that needs the item for longer than the autorelease pool keeps it must retain it.
        item->autorelease();
        return item;
    }

    // Writes each posting of `name` into `calls` as "<name>", "<name> <integer>" or "<name> '<text>'".
    void record(const char* name) {
        // Registered under `recorder`, not the base's watcher, so TearDown() can remove these
        // observers by themselves.
        engine::NotificationCenter::getInstance()->addObserver(
            &recorder,
            [this, name](const engine::NotificationPayload& payload) {
                // The lambda keeps only the pointer `name` and reads it at each posting, so pass a
                // string literal or one that outlives the fixture.
                std::string line = name;
                if (payload.isInt()) {
                    line += " " + std::to_string(payload.asLongLong());
                } else if (payload.isText()) {
                    line += " '" + payload.asText() + "'";
                } else if (!payload.isEmpty()) {
                    // What is neither a number, a text nor empty is noted without its content, in
                    // the same words as the base's watch() uses.
                    line += " with an object";
                }
                calls.push_back(line);
            },
            name);
    }

    // The texts of the labels directly under `node`, in child order.
    static std::vector<std::string> labelTexts(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            // Other kinds of child are passed over, and labels deeper down are not looked for.
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    // Where `node`'s anchor point shows on the screen.
    static engine::Vec2 onScreen(const engine::Node* node) {
        // A node's position is given in its parent's space, so the parent converts it; `node` must
        // therefore have one.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A tap on the middle of `node`.
    void tapOn(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        // The middle is taken in the node's own space, so the anchor point does not matter: a 300
        // x 120 button is tapped at its local (150, 60), wherever its parents put it.
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        input.tap(at.x, at.y);
    }

    // One entry for each event, the id and the label with a space between, in order of arrival.
    std::vector<std::string> analytics;

private:
    // Carries no data; its address is what the observers are registered and removed under. The
    // base's counterpart is private, so this class needs its own.
    struct Recorder : engine::Ref {};
    Recorder recorder;

    // All frames are cut from the same corner of the base's 2048 x 2048 sheet and overlap, since
    // only names and sizes count here. The largest is 1920 x 1080; a new entry should fit the
    // sheet as well.
    static constexpr PictureSize kShopPictures[] = {
        {"ic_paysuccess_rova.png", kMascot},
        {"ic_paysuccess.png", kResultPicture},
        {"ic_purchase_failed.png", kResultPicture},
        {"bg_coins_store_normal.png", {1400, 900}},
        {"bg_coins_store_firstpurchase.png", {1400, 1000}},
        {"bt_coins_store_check_nor.png", {40, 40}},
        {"bt_coins_store_check_hl.png", {40, 40}},
        {"bt_coin_store_close_nor.png", {80, 80}},
        {"bt_coin_store_close_hl.png", {80, 80}},
        {"bt_coins_store_buy_nor.png", {300, 120}},
        {"bt_coins_store_buy_hl.png", {300, 120}},
        {"bt_store_freecoins_nor.png", {360, 120}},
        {"bt_store_freecoins_hl.png", {360, 120}},
        {"bg_spells_bomb.png", {1600, 700}},
        {"bg_spells_wild.png", {1500, 700}},
        {"bg_spells_boost5.png", {1700, 700}},
        {"bt_spells_bomb_nor.png", {400, 100}},
        {"bt_spells_bomb_hl.png", {400, 100}},
        {"bt_spells_wild_nor.png", {400, 100}},
        {"bt_spells_wild_hl.png", {400, 100}},
        {"bt_spells_boost5_nor.png", {400, 100}},
        {"bt_spells_boost5_hl.png", {400, 100}},
        {"ic_spells_store_title.png", {600, 90}},
        {"bt_spells_store_package_nor.png", {300, 400}},
        {"bt_spells_store_hot_package_nor.png", {300, 400}},
        {"bt_spells_store_package_hl.png", {300, 400}},
        {"bt_bomb_nor.png", {100, 100}},
        {"bt_wild_nor.png", {100, 100}},
        {"bt_boost5_nor.png", {100, 100}},
        {"ic_spells_store_hot.png", {80, 80}},
        {"ic_spells_store_red_line.png", {90, 6}},
        {"offer_picture.png", {1920, 1080}},
        {"small_offer_picture.png", {1000, 600}},
    };
};
