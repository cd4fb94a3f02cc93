/*
 * Runs one purchase per case by feeding payment and server results to the dialog step by step,
 * then checks the posted messages and whether the dialog is still there. A cancel closes it
 * without a message; an error or a completed purchase posts a result and leaves a panel whose OK
 * button closes it.
 */
#include "ShopDialogTest.h"

#include "dialogs/SingleItemBuyLayer.h"
#include "state/ShopItem.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::SingleItemBuyLayer;

class SingleItemBuyTest : public ShopDialogTest {};

TEST_F(SingleItemBuyTest, it_buys_at_once_and_reports_a_finished_purchase_a_cancel_closes_it) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> road;
        std::vector<std::string> posted;
        bool panel;
    };
    const Case cases[] = {
        {"cancelled", {[] { paid(slots_kelvo::PAYMENT_USER_CANCELLED, "item", ""); }}, {}, false},
        {"failed", {[] { paid(slots_kelvo::PAYMENT_ERROR, "item", ""); }}, {"MSG_SINGLEITEM_BOUGHT -1"}, true},
        {"completed",
         {[] { paid(slots_kelvo::PAYMENT_OK, "item", "o1"); },
          [] { applied(200, "o1", R"({"coins":1500})"); }, [] { consumed(slots_kelvo::PAYMENT_OK, "item", "o1"); }},
         {"MSG_SINGLEITEM_BOUGHT 0"}, true},
    };
    record(SingleItemBuyLayer::MSG_SINGLEITEM_BOUGHT);
    record("MSG_COIN_PURCHASED_OK");
    for (const Case& c : cases) {
        calls.clear();
        playerHas(1000);
        auto* item = new slots_kelvo::ShopItem();
        item->sku = "item";
        SingleItemBuyLayer* dialog = show(SingleItemBuyLayer::create(item), 0);
        // The test gives up its own reference here; afterwards it only compares the pointer.
        item->release();
        ASSERT_EQ(dialog->getPendingItem(), item) << c.name;
        EXPECT_TRUE(findPicture(dialog, "ic_dlg_loading.png")->isVisible()) << c.name;
        EXPECT_FALSE(findPicture(dialog, "bg_common_dlg.png")->isVisible()) << c.name;
        for (const auto& step : c.road) {
            step();
        }
        input.stepFrames(30);
        EXPECT_EQ(calls, c.posted) << c.name;
        EXPECT_EQ(inScene(dialog), c.panel) << c.name;
        if (c.panel) {
            tapOn(findButton(dialog, "bt_ok_nor.png"));
            EXPECT_FALSE(inScene(dialog)) << c.name;
        }
        slots_kelvo::SlotsController::destroyInstance();
    }
    // From the completed case: 1500 coins in the reply less the 1000 the player had give 500. The
    // message is not yet in calls when c.posted is compared, so it comes after that check.
    EXPECT_EQ(calls.back(), "MSG_COIN_PURCHASED_OK 500");
    EXPECT_EQ(SingleItemBuyLayer::create(nullptr), nullptr);
}

} // namespace
