/*
 * Makes responses whose first reference the engine's autorelease pool later drops.
 */
#include "app/platform/PaymentResponse.h"

namespace slots_kelvo {

PaymentResponse* PaymentResponse::create() {
    auto* response = new PaymentResponse();
    response->autorelease();
    return response;
}

} // namespace slots_kelvo
