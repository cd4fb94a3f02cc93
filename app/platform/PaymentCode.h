#pragma once

namespace slots_kelvo {

// The game's codes for store results (PaymentResponse::code). PAYMENT_OK is
// the only success.
enum PaymentCode {
    PAYMENT_OK = 20000,
    // Every store code without a code of its own, service-unavailable included.
    PAYMENT_UNKNOWN_STORE_CODE = 20001,
    PAYMENT_USER_CANCELLED = 20002,
    PAYMENT_BILLING_UNAVAILABLE = 20003,
    PAYMENT_ITEM_UNAVAILABLE = 20004,
    PAYMENT_DEVELOPER_ERROR = 20005,
    PAYMENT_ERROR = 20006,
    PAYMENT_ITEM_ALREADY_OWNED = 20007,
    PAYMENT_ITEM_NOT_OWNED = 20008,
    PAYMENT_REMOTE_EXCEPTION = 20009,
    PAYMENT_BAD_RESPONSE = 20010,
    PAYMENT_VERIFICATION_FAILED = 20011,
    PAYMENT_SEND_INTENT_FAILED = 20012,
    PAYMENT_UNKNOWN_PURCHASE_RESPONSE = 20013,
    PAYMENT_MISSING_TOKEN = 20014,
    PAYMENT_SUBSCRIPTIONS_NOT_AVAILABLE = 20015,
    PAYMENT_INVALID_CONSUMPTION = 20016,
};

// The PaymentCode of a response code of the store's billing interface (0 to
// 8) or of the Java side's billing layer (-1001 to -1010).
int mapping_to_internal_code(int storeCode);

} // namespace slots_kelvo
