/*
 * Folds the store's and the billing layer's result numbers into the game's own codes with a single
 * switch, which keeps no state and answers for every int.
 */
#include "app/platform/PaymentCode.h"

namespace slots_kelvo {

int mapping_to_internal_code(int storeCode) {
    switch (storeCode) {
    case 0:
        return PAYMENT_OK;
    case 1:
    // A cancellation can come from either source: 1 and -1005 both give 20002, and the caller
    // cannot tell them apart.
    case -1005:
        return PAYMENT_USER_CANCELLED;
    case 3:
        return PAYMENT_BILLING_UNAVAILABLE;
    case 4:
        return PAYMENT_ITEM_UNAVAILABLE;
    case 5:
        return PAYMENT_DEVELOPER_ERROR;
    case 6:
    case -1008:
        return PAYMENT_ERROR;
    case 7:
        return PAYMENT_ITEM_ALREADY_OWNED;
    case 8:
        return PAYMENT_ITEM_NOT_OWNED;
    case -1001:
        return PAYMENT_REMOTE_EXCEPTION;
    case -1002:
        return PAYMENT_BAD_RESPONSE;
    case -1003:
        return PAYMENT_VERIFICATION_FAILED;
    case -1004:
        return PAYMENT_SEND_INTENT_FAILED;
    case -1006:
        return PAYMENT_UNKNOWN_PURCHASE_RESPONSE;
    case -1007:
        return PAYMENT_MISSING_TOKEN;
    case -1009:
        return PAYMENT_SUBSCRIPTIONS_NOT_AVAILABLE;
    case -1010:
        return PAYMENT_INVALID_CONSUMPTION;
    // Unlisted numbers end here, so 2 and -1011 both give 20001 and never pass for success.
    default:
        return PAYMENT_UNKNOWN_STORE_CODE;
    }
}

} // namespace slots_kelvo
