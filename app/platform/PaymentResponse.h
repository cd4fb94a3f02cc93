#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// One store result: a purchase (the four single texts), a consumption (sku
// and orderId) or an inventory (the four lists, always of one length: row i
// of each is the same owned purchase, and code is PAYMENT_OK).
//
// The data of the payment client's custom events. A listener that keeps the
// response past its event retains it or copies what it needs.
class PaymentResponse : public engine::Ref {
public:
    // A new response with every member empty and code 0; autoreleased, so
    // for the engine thread only (the Java bridge uses `new` and holds its
    // one plain reference instead).
    static PaymentResponse* create();

    PaymentResponse() = default;

    // A PaymentCode.
    int code = 0;
    std::string sku;
    std::string orderId;
    std::string purchaseData;
    std::string signature;
    std::vector<std::string> skus;
    std::vector<std::string> orderIds;
    std::vector<std::string> purchaseDatas;
    std::vector<std::string> signatures;
};

} // namespace slots_kelvo
