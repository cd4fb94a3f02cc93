// The purchase dialog base on a headless engine, the store's results and the
// server's replies handed to it as the clients would: what belongs to the
// purchase under way, what the player is credited and shown, and the result
// panel every purchase dialog ends on. The purchase road itself, through the
// real store stand-in and the dev server, is in pay_dialog_store_test.cpp.
#include "RecordingPayDialog.h"
#include "ShopDialogTest.h"

#include "dialogs/AdLayer.h"
#include "dialogs/CoinShop.h"
#include "dialogs/PayDialogLayer.h"
#include "dialogs/SingleItemBuyLayer.h"
#include "dialogs/SpellShop.h"
#include "state/Ads.h"
#include "state/ShopItem.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::CoinShop;
using slots_kelvo::PAY_CANCELLED;
using slots_kelvo::PAY_COMPLETED;
using slots_kelvo::PAY_FAILED;
using slots_kelvo::PAYCODE;
using slots_kelvo::PayDialogLayer;
using slots_kelvo::ShopItem;

const int kOk = slots_kelvo::PAYMENT_OK;
const int kOwned = slots_kelvo::PAYMENT_ITEM_ALREADY_OWNED;
const int kCancelled = slots_kelvo::PAYMENT_USER_CANCELLED;

// Feeds the dialog its answers by hand: paid for the store, applied for the server, consumed for
// the store's consume. A purchase moves on only when the answer for its present step arrives, so
// the order of these calls is the road under test.
class PayDialogTest : public ShopDialogTest {
protected:
    void SetUp() override {
        ShopDialogTest::SetUp();
        // The names a purchase dialog may post on its way out. Unless recorded here a message
        // would not reach calls, and a wrong post would go unseen.
        for (const char* name : {"MSG_COIN_PURCHASED_OK", "MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT",
                                 "MSG_UPDATE_BOOST5_COUNT", "MSG_SHOW_NEXT_ADS", "MSG_SINGLEITEM_BOUGHT"}) {
            record(name);
        }
    }
    // Returns a dialog whose purchase has started and now waits for the store's answer.
    RecordingPayDialog* buying(const std::string& sku) {
        RecordingPayDialog* dialog = show(RecordingPayDialog::create());
        dialog->purchase(coinPackage(sku, 20000));
        return dialog;
    }
};

// Each case brings a purchase to one step, sends it an answer meant for something else, and then
// finishes it properly. A stray answer taken for the real one would either end the purchase early
// or leave the proper ending without effect.
TEST_F(PayDialogTest, what_does_not_belong_to_the_purchase_under_way_changes_nothing) {
    struct Case {
        const char* name;
        // Brings the purchase of "p" to the step under test.
        std::function<void()> before;
        // What must change nothing there.
        std::function<void()> stray;
        // What then ends the purchase as it should.
        std::function<void()> after;
        std::vector<int> results;
    };
    const auto paidOk = [] { paid(kOk, "p", "order-1"); };
    const auto appliedOk = [] { applied(200, "order-1"); };
    const auto consumedOk = [] { consumed(kOk, "p", "order-1"); };
    // Captures by copy, since this lambda is itself copied into the cases below.
    const auto thenAll = [=] {
        appliedOk();
        consumedOk();
    };
    const Case cases[] = {
        {"a consume answer while paying, with no order id yet", [] {},
         [] { consumed(slots_kelvo::PAYMENT_ITEM_NOT_OWNED, "p", ""); },
         [=] {
             // The stray answer came before the payment, so the payment is still to be made here.
             // At that moment the purchase has no order id, and the stray consume has an empty
             // one: comparing order ids alone would let it through.
             paidOk();
             thenAll();
         },
         {PAY_COMPLETED}},
        {"the replay's reply", paidOk, [] { applied(200, "order-1", "", "APPLY_ACTION_QUERY"); }, thenAll,
         {PAY_COMPLETED}},
        {"another purchase's reply", paidOk, [] { applied(507, "order-2"); }, thenAll, {PAY_COMPLETED}},
        {"a reply without an action", paidOk,
         [] { dispatch("applyPurchaseCB", reply(R"({"code":500,"transactionId":"order-1"})")); }, thenAll,
         {PAY_COMPLETED}},
        {"a reply without a transaction id", paidOk,
         [] { dispatch("applyPurchaseCB", reply(R"({"code":500,"action":"APPLY_ACTION_PURCHASE"})")); }, thenAll,
         {PAY_COMPLETED}},
        {"a second store answer while verifying", paidOk, [] { paid(slots_kelvo::PAYMENT_ERROR, "p", ""); }, thenAll,
         {PAY_COMPLETED}},
        {"another order's consume", [=] {
             // The purchase has to be paid and applied first, or it would not yet be waiting for a
             // consume and the stray order id would prove nothing.
             paidOk();
             appliedOk();
         },
         [] { consumed(kOk, "p", "order-2"); }, consumedOk, {PAY_COMPLETED}},
        {"another product's failed consume, which names no order", [=] {
             // At the same step, but with the order id empty, so only the product can show that
             // the answer is for q and not for p.
             paidOk();
             appliedOk();
         },
         [] { consumed(slots_kelvo::PAYMENT_ITEM_NOT_OWNED, "q", ""); }, consumedOk, {PAY_COMPLETED}},
    };
    for (const Case& c : cases) {
        RecordingPayDialog* dialog = buying("p");
        c.before();
        c.stray();
        // Several strays carry failing codes such as 507 or 500; had one been accepted, a failure
        // would stand here already.
        EXPECT_TRUE(dialog->results.empty()) << c.name;
        c.after();
        // Exactly one result, so the stray answer neither replaced the real outcome nor added to
        // it.
        EXPECT_EQ(dialog->results, c.results) << c.name;
        // Closed before the next case, so that its answers meet one dialog only.
        dialog->exit(false);
    }
    // A dialog that never started a purchase gets a complete and successful road, and must report
    // nothing.
    RecordingPayDialog* idle = show(RecordingPayDialog::create());
    paidOk();
    appliedOk();
    consumedOk();
    EXPECT_TRUE(idle->results.empty()) << "no pending item";
}

// Messages must carry the difference between the coins the player had and those in the server's
// reply, and must wait for OK. A reply that brings no rise, or no player at all, posts no coin
// message.
TEST_F(PayDialogTest, the_player_is_shown_what_the_server_stored_once_on_ok) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> road;
        // The coin amounts are the reply less the 1000 held at the start: 21000 gives 20000, and
        // 41000 after two credits gives 40000. For 8589935592 the rise is 8589934592, which is 2
        // to the power of 33 and would turn into 0 if cut to 32 bits. A fall to 400 gives nothing
        // to post.
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {"applied", {[] { paid(kOk, "p", "o1"); }, [] { applied(200, "o1", R"({"coins":21000,"wildSpell":2})"); },
                     [] { consumed(kOk, "p", "o1"); }},
         {"MSG_COIN_PURCHASED_OK 20000", "MSG_UPDATE_WILD_COUNT 2"}},
        // The replay had credited it: the record already holds the coins.
        {"applied before", {[] { paid(kOk, "p", "o1"); }, [] { applied(503, "o1", R"({"coins":1000})"); },
                            [] { consumed(kOk, "p", "o1"); }},
         {}},
        {"beyond 32 bits", {[] { paid(kOk, "p", "o1"); }, [] { applied(200, "o1", R"({"coins":8589935592})"); },
                            [] { consumed(kOk, "p", "o1"); }},
         {"MSG_COIN_PURCHASED_OK 8589934592"}},
        // The owned purchase and the new one: the server credited both.
        {"owned, then bought again",
         {[] { paid(kOwned, "p", "owned"); }, [] { applied(200, "owned", R"({"coins":21000})"); },
          [] { consumed(kOk, "p", "owned"); }, [] { paid(kOk, "p", "o2"); },
          [] { applied(200, "o2", R"({"coins":41000})"); }, [] { consumed(kOk, "p", "o2"); }},
         {"MSG_COIN_PURCHASED_OK 40000"}},
        {"the coins fell meanwhile", {[] { paid(kOk, "p", "o1"); }, [] { applied(200, "o1", R"({"coins":400})"); },
                                       [] { consumed(kOk, "p", "o1"); }},
         {}},
        {"a reply without the player", {[] { paid(kOk, "p", "o1"); }, [] { applied(200, "o1"); },
                                         [] { consumed(kOk, "p", "o1"); }},
         {}},
    };
    for (const Case& c : cases) {
        // Sets the balance the rises are measured from, before the shop opens.
        playerHas(1000);
        calls.clear();
        CoinShop* shop = show(CoinShop::create("lobby"));
        shop->purchase(coinPackage("p", 20000));
        for (const auto& step : c.road) {
            step();
        }
        // The credit is known by now, yet it has to wait until the player presses OK.
        EXPECT_TRUE(calls.empty()) << c.name << ": shown before OK";
        // The result panel is not there as soon as the last answer is handled; it comes up during
        // these frames.
        input.stepFrames(30);
        engine::Node* ok = findButton(shop, "bt_ok_nor.png");
        ASSERT_NE(ok, nullptr) << c.name;
        tapOn(ok);
        std::vector<std::string> expected = c.posted;
        // The request for the next offer comes last, after the credits, and also when there was
        // nothing to credit.
        expected.push_back("MSG_SHOW_NEXT_ADS");
        EXPECT_EQ(calls, expected) << c.name;
        EXPECT_FALSE(inScene(shop)) << c.name;
        // Drops the player's state, so that the next case again starts from exactly 1000 coins.
        slots_kelvo::SlotsController::destroyInstance();
    }
}

TEST_F(PayDialogTest, a_credit_with_no_ok_to_press_is_shown_when_the_dialog_leaves) {
    playerHas(1000);
    CoinShop* shop = show(CoinShop::create("lobby"));
    shop->purchase(coinPackage("p", 20000));
    // The store reports p as owned. The server then credits that old purchase, 1000 to 21000, and
    // the consume frees it to be paid for again.
    paid(kOwned, "p", "owned");
    applied(200, "owned", R"({"coins":21000})");
    consumed(kOk, "p", "owned");
    // Paid again, and cancelled: the dialog comes back without a panel.
    paid(kCancelled, "p", "");
    input.stepFrames(30);
    // A cancelled payment brings no result panel, so the credit from the old purchase has no OK to
    // wait for.
    EXPECT_EQ(findButton(shop, "bt_ok_nor.png"), nullptr);
    // The credit is held back even now, while the shop is still open.
    EXPECT_TRUE(calls.empty());
    // The back key must work again after the cancel, and leaving is the last chance to show the
    // 20000 coins.
    input.pressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"MSG_COIN_PURCHASED_OK 20000", "MSG_SHOW_NEXT_ADS"}));
}

// Covers roads that end without success at different steps: at the store, at the server, at the
// consume, and at the second payment. Each must report once and leave nothing behind in the
// dialog.
TEST_F(PayDialogTest, every_purchase_ends_in_the_normal_state) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> road;
        // An item still owned after its consume ends as a failure; the dialog must not begin the
        // verify and consume round a second time.
        int result;
    };
    const Case cases[] = {
        {"cancelled", {[] { paid(kCancelled, "p", ""); }}, PAY_CANCELLED},
        {"refused", {[] { paid(kOwned, "p", "owned"); }, [] { applied(507, "owned"); }}, PAY_FAILED},
        {"owned, not consumed",
         {[] { paid(kOwned, "p", "owned"); }, [] { applied(200, "owned"); },
          [] { consumed(slots_kelvo::PAYMENT_ERROR, "p", "owned"); }},
         PAY_FAILED},
        {"owned twice", {[] { paid(kOwned, "p", "owned"); }, [] { applied(200, "owned"); },
                         [] { consumed(kOk, "p", "owned"); }, [] { paid(kOwned, "p", "owned"); }},
         PAY_FAILED},
    };
    for (const Case& c : cases) {
        // The dialog is used for two purchases, the one that ends badly and a new one for q.
        RecordingPayDialog* dialog = buying("p");
        for (const auto& step : c.road) {
            step();
        }
        EXPECT_EQ(dialog->results, std::vector<int>{c.result}) << c.name;
        EXPECT_EQ(dialog->getPurchaseState(), PayDialogLayer::STATE_NORMAL) << c.name;
        // The next purchase from the same dialog takes the owned road again.
        dialog->purchase(coinPackage("q", 20000));
        // The owned answer works as a probe: it leads to STATE_OWNED only if the dialog accepts q
        // as a new purchase, with no product, order or state left over from p.
        paid(kOwned, "q", "owned-q");
        EXPECT_EQ(dialog->getPurchaseState(), PayDialogLayer::STATE_OWNED) << c.name;
        // This purchase is left unfinished; closing the dialog keeps it out of the next round.
        dialog->exit(false);
    }
}

// Opens each of the four purchase dialogs once for each outcome, eight rounds in all, and expects
// the same panel at the same places. The last answer only settles the outcome; the panel follows
// in later frames and then blocks the back key until OK is pressed.
TEST_F(PayDialogTest, the_result_panel_shows_the_outcome_and_ok_closes_it) {
    struct Outcome {
        const char* name;
        std::vector<std::function<void()>> road;
        const char* picture;
        // The left edge of the result picture, as it is anchored at its top left corner: 285 for
        // the completed purchase and 185 for the failed one.
        float pictureX;
    };
    // The mascot is 300 wide at x 35; "paid" reaches back 50 over it, "failed" 150.
    const Outcome outcomes[] = {
        {"completed", {[] { paid(kOk, "p", "o1"); }, [] { applied(200, "o1"); }, [] { consumed(kOk, "p", "o1"); }},
         "ic_paysuccess.png", 35 + 300 - 50},
        {"failed", {[] { paid(slots_kelvo::PAYMENT_ERROR, "p", ""); }}, "ic_purchase_failed.png", 35 + 300 - 150},
    };
    // Held by the test and by the offer.
    ShopItem* item = coinPackage("p", 20000);
    // The item is used again in each round, long after the frame it was made in, so the test needs
    // a reference of its own.
    item->retain();
    auto* ads = new slots_kelvo::Ads();
    ads->fileName = "offer_picture.png";
    ads->action = 1;
    ads->shopItem = item;
    // This second reference goes with the assignment just above; the release of item at the end
    // gives up only the test's own.
    item->retain();
    // Each entry opens its dialog and starts the purchase of the same item, so that one list of
    // answers suits them all. They are functions because each outcome needs a new dialog. The
    // single-item dialog gets no purchase call: it is given the item when created.
    const std::vector<std::pair<const char*, std::function<PayDialogLayer*()>>> dialogs = {
        {"coin shop",
         [&] {
             PayDialogLayer* shop = show(slots_kelvo::CoinShop::create("lobby"));
             shop->purchase(item);
             return shop;
         }},
        {"spell shop",
         [&] {
             PayDialogLayer* shop = show(slots_kelvo::SpellShop::create("ads", 10002));
             // The shop gets its list reply before the purchase, with no spells in it; the item
             // bought is passed in directly and needs no row.
             dispatch("listShopSpellCB", reply(R"({"code":200,"shopSpell":[]})"));
             shop->purchase(item);
             return shop;
         }},
        {"offer",
         [&] {
             // Made anew in each round from the one offer object, which therefore has to live
             // until the loops are done.
             PayDialogLayer* offer = show(slots_kelvo::AdLayer::create(ads), 17);
             offer->purchase(item);
             return offer;
         }},
        {"one item", [&] { return show(slots_kelvo::SingleItemBuyLayer::create(item), 0); }},
    };
    for (const auto& [dialogName, open] : dialogs) {
        for (const Outcome& outcome : outcomes) {
            // Names the dialog and the outcome together, so that a failed check can be traced to
            // its round.
            const std::string name = std::string(dialogName) + ", " + outcome.name;
            PayDialogLayer* dialog = open();
            for (const auto& step : outcome.road) {
                step();
            }
            // Looked for before any frame is stepped: the handler of the last answer must not
            // build the panel itself.
            EXPECT_EQ(findPicture(dialog, outcome.picture), nullptr) << name << ": built inside the handler";
            input.stepFrames(30);
            engine::Sprite* result = findPicture(dialog, outcome.picture);
            ASSERT_NE(result, nullptr) << name;
            // The panel is reached from the result picture, so the picture must hang directly on
            // the background sprite and not on a layer between.
            auto* panel = dynamic_cast<engine::Sprite*>(result->getParent());
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_EQ(panel->getPictureName(), "bg_common_dlg.png") << name;
            EXPECT_TRUE(panel->isVisible()) << name;
            EXPECT_EQ(onScreen(panel), Vec2(960, 540)) << name;
            // Searched for in the panel and not in the whole dialog, as its position is measured
            // from the panel's corner.
            engine::Sprite* mascot = findPicture(panel, "ic_paysuccess_rova.png");
            ASSERT_NE(mascot, nullptr) << name;
            EXPECT_EQ(mascot->getPosition(), Vec2(35, 0)) << name;
            EXPECT_EQ(mascot->getAnchorPoint(), Vec2(0, 0)) << name;
            // y is 800 - 230 = 570, the top edge of the picture, for both outcomes.
            EXPECT_EQ(result->getPosition(), Vec2(outcome.pictureX, 800 - 230)) << name;
            EXPECT_EQ(result->getAnchorPoint(), Vec2(0, 1)) << name;
            engine::Node* ok = findButton(panel, "bt_ok_nor.png");
            ASSERT_NE(ok, nullptr) << name;
            // Works out to (700, 250): 100 to the right of the middle at 600, and 320 below the
            // top of the result picture. With its anchor at the top, 250 is the button's upper
            // edge.
            EXPECT_EQ(ok->getPosition(), Vec2(600 + 100, 800 - 230 - 200 - 120)) << name;
            EXPECT_EQ(ok->getAnchorPoint(), Vec2(0.5f, 1)) << name;
            // The panel must be answered with OK, so that the credit and the messages that follow
            // are not passed by.
            EXPECT_FALSE(dialog->isClosable()) << name;

            input.pressBack();
            // Tried with a real key press too, as isClosable alone does not show that the key
            // obeys it.
            EXPECT_TRUE(inScene(dialog)) << name << ": the back key closed the panel";
            tapOn(ok);
            EXPECT_FALSE(inScene(dialog)) << name;
            // Lets the closed dialog go before the next one opens.
            input.stepFrames(1);
        }
    }
    // The offer goes first, while the test still holds the item that the offer points to.
    ads->release();
    item->release();
}

} // namespace
