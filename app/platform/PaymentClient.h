#pragma once

#include <memory>
#include <string>

namespace slots_kelvo {

class PaymentResponse;

// The game's door to the store the Java side runs. Requests return at once;
// each store result comes back as a custom event whose data is a
// PaymentResponse, dispatched on the engine thread (every listener has run
// when the on... call returns). It keeps no state and decides nothing: the
// purchase dialogs and the base scene's replay run the purchase flow.
// One per process; engine thread only.
class PaymentClient {
public:
    static constexpr const char* QUERY_INVENTORY_FINISHED = "onQueryInventoryFinished";
    static constexpr const char* PAY_FINISHED = "onPayFinished";
    static constexpr const char* CONSUME_FINISHED = "onConsumeFinished";
    // Without data.
    static constexpr const char* PAYMENT_READY = "onPaymentReady";

    // Made on first use.
    static PaymentClient* getInstance();
    static void destroyInstance();

    PaymentClient(const PaymentClient&) = delete;
    PaymentClient& operator=(const PaymentClient&) = delete;
    ~PaymentClient() = default;

    // Whether the Java side reports billing set up; false when it cannot be asked.
    bool isPaymentReady() const;
    // Asks for the purchases owned and not yet consumed: QUERY_INVENTORY_FINISHED.
    void queryInventory();
    // Starts the purchase of product `sku`: PAY_FINISHED.
    void pay(const std::string& sku);
    // Uses up the owned product `sku` so that it can be bought again: CONSUME_FINISHED.
    void consume(const std::string& sku);

    // The store's results, handed over by the Java bridge; `response` stays
    // owned by the caller.
    void onQueryInventoryFinished(PaymentResponse* response);
    void onPayFinished(PaymentResponse* response);
    void onConsumeFinished(PaymentResponse* response);
    // The Java side finished setting billing up.
    void onPaymentReady();

private:
    PaymentClient() = default;

    static void dispatch(const char* event, PaymentResponse* response);

    static std::unique_ptr<PaymentClient> _instance;
};

} // namespace slots_kelvo
