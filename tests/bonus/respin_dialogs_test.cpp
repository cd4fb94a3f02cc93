// The wheels' respin dialogs on a headless engine: the store's and the
// server's answers handed to them as the payment and game-server clients
// would, on a stand-in wheel that writes down what it is asked.
#include "ShopDialogTest.h"

#include "bonus/wheels/RespinDialogs.h"
#include "bonus/wheels/RespinWheel.h"
#include "core/Retained.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace slots_kelvo;

// The dialogs need a parent node and something that answers to RespinWheel, and this is both at
// once. Each request becomes a line of text in the log, so a test checks what was asked, and in
// what order, with one vector comparison.
class StandInWheel : public engine::Layer, public RespinWheel {
public:
    explicit StandInWheel(std::vector<std::string>& calls) : _calls(calls) {}
    void showCloseButton() override { _calls.push_back("wheel close button shown"); }
    void postVisitTotals() override { _calls.push_back("wheel totals posted"); }

private:
    std::vector<std::string>& _calls;
};

enum class Pair { EGYPT, MEGA };
enum class Opened { OFFER, LOADING };

class RespinDialogsTest : public ShopDialogTest {
protected:
    void SetUp() override {
        ShopDialogTest::SetUp();
        for (const char* picture : {"ic_respin.png", "bt_spin_now_nor.png", "bt_spin_now_hl.png"}) {
            addPicture(picture, {300, 120});
        }
        record(WheelRespinDialog::MSG_RESPIN_PURCHASED_OK);
        offer = respinOffer(1);
        // Held by the test too, so it outlives a pop and can be pushed again.
        wheelScene = engine::Scene::create();
        wheelScene->retain();
        wheel = new StandInWheel(calls);
        // The creation reference goes to the autorelease pool, which leaves the scene as the
        // wheel's lasting holder. The bare pointer in the fixture is good for as long as
        // wheelScene lives.
        wheel->autorelease();
        wheelScene->addChild(wheel);
        engine::Director::getInstance()->pushScene(wheelScene);
        input.stepFrames(2);
    }
    void TearDown() override {
        engine::safeRelease(wheelScene);
        engine::safeRelease(offer);
        ShopDialogTest::TearDown();
    }

    // An offer of `count` respins as the server lists it, held by the test.
    static ShopItem* respinOffer(long long count) {
        // With a count of zero the list stays empty instead of holding an object counted zero, so
        // the offer then has no first object to read respins from.
        ValueVector items;
        if (count > 0) {
            items.push_back(Value(ValueMap{{"objType", Value(10000)}, {"objCount", Value(count)}}));
        }
        return SlotsController::getInstance()->parseShopItem(
            {{"sku", Value("respin")}, {"realPrice", Value(0.99)}, {"items", Value(items)}});
    }

    // The dialog is held by the test as well, so it can be read once it has gone.
    using Held = std::shared_ptr<WheelRespinDialog>;
    Held open(Pair pair, Opened opened) {
        WheelRespinDialog* dialog = nullptr;
        // The dialog's class follows from both arguments. The cast to the shared base fixes the
        // type of the conditional, so that the pointer in its other arm converts to it as well.
        if (pair == Pair::EGYPT) {
            dialog = opened == Opened::OFFER ? static_cast<WheelRespinDialog*>(EgyptWheelDialog::create(offer))
                                             : EgyptWheelLoadingDialog::create(offer);
        } else {
            dialog = opened == Opened::OFFER ? static_cast<WheelRespinDialog*>(MegaWheelDialog::create(offer))
                                             : MegaWheelLoadingDialog::create(offer);
        }
        EXPECT_NE(dialog, nullptr);
        wheel->addChild(dialog, 1000);
        input.stepFrames(30);
        return retained(dialog);
    }
    // A closed dialog has no parent any more, while one whose whole scene was popped still has the
    // wheel as its parent.
    bool onWheel(const engine::Node* dialog) const { return dialog->getParent() == wheel; }
    // Opens the dialog and brings it to the store's payment.
    Held buying(Pair pair, Opened opened) {
        Held dialog = open(pair, opened);
        // A loading dialog is already buying once it is open, so only an offer needs its button
        // tapped. The check that follows holds for both and makes sure that the store's answers
        // will meet a pending purchase.
        if (opened == Opened::OFFER) {
            tapOn(dialog->getSpinNowButton());
            input.stepFrames(1);
        }
        EXPECT_EQ(dialog->getPendingItem(), offer);
        return dialog;
    }
    // Plays the three answers of a successful purchase in their order: the store takes the
    // payment, the server applies it with status 200, and the store consumes the item. The same
    // order id, o1, ties them together.
    static void completePurchase() {
        paid(PAYMENT_OK, "respin", "o1");
        applied(200, "o1", R"({"coins":1000})");
        consumed(PAYMENT_OK, "respin", "o1");
    }

    ShopItem* offer = nullptr;
    engine::Scene* wheelScene = nullptr;
    StandInWheel* wheel = nullptr;
};

struct Kind {
    const char* name;
    Pair pair;
    Opened opened;
};
// The order matters: the back key test picks its cases from this table by index.
const Kind kKinds[] = {
    {"spell wheel offer", Pair::EGYPT, Opened::OFFER},
    {"spell wheel loading", Pair::EGYPT, Opened::LOADING},
    {"collect wheel offer", Pair::MEGA, Opened::OFFER},
    {"collect wheel loading", Pair::MEGA, Opened::LOADING},
};

TEST_F(RespinDialogsTest, each_outcome_ends_as_the_wheel_needs_on_every_dialog) {
    // How one answer of the store should end. With panel false the dialog goes by itself, so
    // picture is null and never looked up, and afterOk is not compared.
    struct Outcome {
        const char* name;
        std::function<void()> store;
        bool panel;
        const char* picture;
        std::vector<std::string> afterOk;
    };
    const Outcome outcomes[] = {
        {"completed", completePurchase, true, "ic_paysuccess.png", {"MSG_RESPIN_PURCHASED_OK 1"}},
        {"failed", [] { paid(PAYMENT_ERROR, "respin", ""); }, true, "ic_purchase_failed.png",
         {"wheel close button shown"}},
        {"cancelled", [] { paid(PAYMENT_USER_CANCELLED, "respin", ""); }, false, nullptr, {}},
    };
    // Twelve rounds, four dialogs by three outcomes, share one wheel. Each round that passes ends
    // with its dialog off the wheel, so the next one starts clear.
    for (const Kind& kind : kKinds) {
        for (const Outcome& outcome : outcomes) {
            const Held held = buying(kind.pair, kind.opened);
            WheelRespinDialog* dialog = held.get();
            calls.clear();
            outcome.store();
            EXPECT_TRUE(calls.empty()) << kind.name << ", " << outcome.name << ": acts only on the engine thread";
            input.stepFrames(2);
            if (!outcome.panel) {
                EXPECT_FALSE(onWheel(dialog)) << kind.name << ", " << outcome.name;
                // Fatal, because front() of an empty vector is undefined. Just the first call is
                // compared, which leaves room for others after it; the check on the purchase
                // message rules that one out among them.
                ASSERT_FALSE(calls.empty()) << kind.name << ", " << outcome.name;
                EXPECT_EQ(calls.front(), "wheel close button shown") << kind.name;
                EXPECT_EQ(count("MSG_RESPIN_PURCHASED_OK 1"), 0) << kind.name;
                continue;
            }
            EXPECT_TRUE(calls.empty()) << kind.name << ", " << outcome.name << ": nothing before OK";
            ASSERT_TRUE(onWheel(dialog)) << kind.name << ", " << outcome.name;
            ASSERT_NE(findPicture(dialog, outcome.picture), nullptr) << kind.name << ", " << outcome.name;
            EXPECT_TRUE(findPicture(dialog, outcome.picture)->isVisible());
            if (kind.opened == Opened::OFFER) {
                EXPECT_FALSE(dialog->getSpinNowButton()->isVisible()) << kind.name;
            }
            input.pressBack();
            input.stepFrames(1);
            EXPECT_TRUE(onWheel(dialog)) << kind.name << ", " << outcome.name << ": the back key leaves the panel";
            tapOn(findButton(dialog, "bt_ok_nor.png"));
            input.stepFrames(1);
            EXPECT_FALSE(onWheel(dialog)) << kind.name << ", " << outcome.name;
            EXPECT_EQ(calls, outcome.afterOk) << kind.name << ", " << outcome.name;
        }
    }
}

TEST_F(RespinDialogsTest, the_back_key_closes_only_a_buying_spell_wheel_dialog) {
    struct Case {
        Kind kind;
        bool startBuying;
        bool closes;
    };
    // The loading kinds, rows 1 and 3 of the table, have no offered state and so appear only as
    // buying. The same key on a buying dialog closes kinds 0 and 1 and leaves kinds 2 and 3
    // standing.
    const Case cases[] = {
        {kKinds[0], false, false}, {kKinds[0], true, true}, {kKinds[1], true, true},
        {kKinds[2], false, false}, {kKinds[2], true, false}, {kKinds[3], true, false},
    };
    for (const Case& c : cases) {
        const Held held = c.startBuying ? buying(c.kind.pair, c.kind.opened) : open(c.kind.pair, c.kind.opened);
        WheelRespinDialog* dialog = held.get();
        calls.clear();
        input.pressBack();
        input.stepFrames(1);
        EXPECT_EQ(onWheel(dialog), !c.closes) << c.kind.name << (c.startBuying ? " buying" : " offered");
        EXPECT_EQ(calls, c.closes ? std::vector<std::string>{"wheel close button shown"} : std::vector<std::string>{})
            << c.kind.name;
        // A dialog the key left open is taken off by hand, or the next case would open its own on
        // top of it.
        if (onWheel(dialog)) {
            wheel->removeChild(dialog, true);
        }
    }
}

TEST_F(RespinDialogsTest, the_offer_close_button_leaves_the_wheel_while_it_is_still_there) {
    for (const Pair pair : {Pair::EGYPT, Pair::MEGA}) {
        const Held held = open(pair, Opened::OFFER);
        WheelRespinDialog* dialog = held.get();
        ASSERT_NE(findPicture(dialog, "ic_respin.png"), nullptr);
        calls.clear();
        tapOn(closeButton(dialog));
        // Compared without stepping a frame: the totals are posted during the tap itself, while
        // the pop waits for the next frame.
        EXPECT_EQ(calls, (std::vector<std::string>{"wheel totals posted"}));
        EXPECT_TRUE(onWheel(dialog)) << "the dialog goes with the popped scene";
        input.stepFrames(1);
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), wheelScene);
        // The popped scene is still alive through the reference taken in SetUp, so it is put back
        // for the next pair, and the dialog it still carries is removed.
        engine::Director::getInstance()->pushScene(wheelScene);
        input.stepFrames(1);
        wheel->removeChild(dialog, true);
    }
}

TEST_F(RespinDialogsTest, a_second_tap_on_the_way_out_before_the_pop_leaves_once) {
    for (const Pair pair : {Pair::EGYPT, Pair::MEGA}) {
        const Held held = open(pair, Opened::OFFER);
        WheelRespinDialog* dialog = held.get();
        calls.clear();
        // No frame runs between the taps, so the second one reaches a button that is still there.
        // A second pop would take away the fixture's own scene below the wheel's as well.
        tapOn(closeButton(dialog));
        tapOn(closeButton(dialog));
        EXPECT_EQ(calls, (std::vector<std::string>{"wheel totals posted"}));
        input.stepFrames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "only the wheel's scene is popped";
        engine::Director::getInstance()->pushScene(wheelScene);
        input.stepFrames(1);
        wheel->removeChild(dialog, true);
    }
}

TEST_F(RespinDialogsTest, the_result_panel_stands_the_mascot_below_the_background_and_the_picture_beside_it) {
    const struct {
        const char* name;
        std::function<void()> store;
        const char* picture;
        // Taken off the mascot's width to place the picture: 50 after a payment and 150 after a
        // failure, so the failure picture stands 100 further left.
        float overlap;
    } outcomes[] = {
        {"completed", completePurchase, "ic_paysuccess.png", 50},
        {"failed", [] { paid(PAYMENT_ERROR, "respin", ""); }, "ic_purchase_failed.png", 150},
    };
    for (const Kind& kind : kKinds) {
        for (const auto& outcome : outcomes) {
            const Held held = buying(kind.pair, kind.opened);
            outcome.store();
            input.stepFrames(2);
            engine::Sprite* mascot = findPicture(held.get(), "ic_paysuccess_rova.png");
            engine::Sprite* picture = findPicture(held.get(), outcome.picture);
            ASSERT_NE(mascot, nullptr) << kind.name << ", " << outcome.name;
            ASSERT_NE(picture, nullptr) << kind.name << ", " << outcome.name;
            EXPECT_EQ(mascot->getPosition(), engine::Vec2(35, -25)) << kind.name << ", " << outcome.name;
            EXPECT_FLOAT_EQ(picture->getPositionX(), 35 + kMascot.width - outcome.overlap)
                << kind.name << ", " << outcome.name;
            wheel->removeChild(held.get(), true);
        }
    }
}

TEST_F(RespinDialogsTest, a_completed_purchase_posts_the_respins_of_the_first_object) {
    // The last count is 4294967301; its low 32 bits are 5, and 5 is what gets posted. A count of 0
    // makes an offer without objects and posts 0.
    const struct {
        long long count;
        int posted;
    } cases[] = {{1, 1}, {3, 3}, {0, 0}, {(1LL << 32) + 5, 5}};
    for (const auto& c : cases) {
        engine::safeRelease(offer);
        offer = respinOffer(c.count);
        EXPECT_EQ(WheelRespinDialog::respinsOf(offer), c.posted) << c.count;
        const Held held = buying(Pair::MEGA, Opened::LOADING);
        WheelRespinDialog* dialog = held.get();
        completePurchase();
        input.stepFrames(2);
        calls.clear();
        tapOn(findButton(dialog, "bt_ok_nor.png"));
        EXPECT_EQ(calls, (std::vector<std::string>{"MSG_RESPIN_PURCHASED_OK " + std::to_string(c.posted)})) << c.count;
    }
    // A null offer is allowed and counts as no respins.
    EXPECT_EQ(WheelRespinDialog::respinsOf(nullptr), 0);
}

} // namespace
