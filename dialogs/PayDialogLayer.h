#pragma once

#include "app/DialogLayer.h"
#include "app/PurchaseCredit.h"

#include <functional>

namespace engine {
class EventCustom;
class Node;
} // namespace engine

namespace slots_kelvo {

class PaymentResponse;
class ShopItem;

// The outcome of one purchase, as a purchase dialog hears it.
enum PAYCODE : int {
    PAY_COMPLETED = 0,
    PAY_CANCELLED = 1,
    PAY_FAILED = -1,
};

// The base of every dialog that sells for real money. It runs the purchase
// of one ShopItem: the store's payment, the server's verification and
// credit ("applyPurchaseCB"), the consume at the store, and a product the
// store still counts as owned (verified, consumed, then paid again). The
// subclass hears the outcome once per purchase through onPayResult and
// shows the result panel (buildResultPanel).
//
// Only the server credits: what its replies raised of the player record is
// posted as "MSG_COIN_PURCHASED_OK" and the spell-count notifications when
// the player presses OK on the result panel, or when the dialog leaves the
// scene with some of it not yet shown. Every purchase starts and ends in the
// normal state, whatever happened to the one before. Only product ids and
// codes are logged. Engine thread only.
class PayDialogLayer : public DialogLayer {
public:
    static constexpr const char* APPLY_ACTION_PURCHASE = "APPLY_ACTION_PURCHASE";
    // Posted by every store and offer when it closes: the lobby shows its next offer.
    static constexpr const char* MSG_SHOW_NEXT_ADS = "MSG_SHOW_NEXT_ADS";

    // The purchase state: what the store's "already owned" answer started.
    enum State {
        // Nothing owned in the way.
        STATE_NORMAL = 0,
        // The owned purchase is being verified and consumed.
        STATE_OWNED = 1,
        // The owned purchase's consume has ended; after a success the product is paid again.
        STATE_OWNED_CONSUMED = 2,
    };

    ~PayDialogLayer() override;
    // Posts what is credited and not yet shown.
    void onExit() override;

    // Buys `item` (the dialog holds a reference to it from now on): the
    // state goes back to normal and the store is asked to pay. Callers show
    // the spinner first (showLoading(true)).
    void purchase(ShopItem* item);
    // The outcome, once for each purchase, on the engine thread.
    virtual void onPayResult(PAYCODE code) = 0;

    // The three events; each acts only on the step the purchase is at and
    // on what belongs to it (its transaction id).
    void onPayFinished(PaymentResponse* response);
    void onApplyPurchaseFinished(engine::EventCustom* event);
    void onConsumeFinished(PaymentResponse* response);
    // The analytics record of a payment the store accepted.
    void sendUmengPayEvent();

    State getPurchaseState() const { return state; }
    ShopItem* getPendingItem() const { return pendingItem; }
    // What the server's replies of this purchase raised and is not yet posted.
    const PurchaseCredit& getUnpostedCredit() const { return credit; }

protected:
    PayDialogLayer();

    // Ends a store's `create`: null (the store released) when it did not
    // initialise; otherwise the store autoreleased and its opening logged
    // as the analytics event `analyticsId` with the opener `from`.
    template <class Store>
    static Store* opened(Store* store, bool initialised, const char* analyticsId, const char* from) {
        return reportOpened(store, initialised, analyticsId, from) ? store : nullptr;
    }
    // Hands each reply of the server event `event` with code 200 to
    // `handle`, while the dialog is in the running scene.
    void listenForList(const char* event, std::function<void(const ValueMap&)> handle);

    // Runs `work` at the next scheduler pass while the dialog is alive and
    // still in a scene; the outcome never acts inside the handler that
    // reported it.
    void later(std::function<void()> work);
    // The result panel on `panel` (the common background): the closable flag
    // cleared, the mascot, the picture of `code` and an OK button in a menu
    // of its own; OK posts the credit, then runs `close`. A panel whose OK
    // button cannot be made leaves the back key to close the dialog. The
    // mascot's bottom stands at `mascotY` of the panel.
    void buildResultPanel(engine::Node* panel, PAYCODE code, std::function<void()> close, float mascotY = 0);
    // The result panel on the dialog's own background, which takes the
    // common picture: its menu and close button hidden, shown again with or
    // without the pop-in.
    void showResultOnBackground(PAYCODE code, bool pop, std::function<void()> close, float mascotY = 0);
    // Posts the credit not yet posted (nothing when there is none).
    void postCredit();
    // The stores' sprite sheet, held until the dialog goes (once however often asked).
    void holdShopSheet();

private:
    static bool reportOpened(PayDialogLayer* store, bool initialised, const char* analyticsId, const char* from);

    // Where the purchase under way waits.
    enum class Step { NONE, PAYING, VERIFYING, CONSUMING };

    void listenTo(const char* event, void (PayDialogLayer::*handler)(PaymentResponse*));
    // Ends the purchase: back to the normal state, then the outcome.
    void finish(PAYCODE code);
    void verify(const PaymentResponse& paid);

    // Held from `purchase` until the next one or the end of the dialog.
    ShopItem* pendingItem = nullptr;
    State state = STATE_NORMAL;
    Step step = Step::NONE;
    PurchaseCredit credit;
    bool shopSheetHeld = false;
};

} // namespace slots_kelvo
