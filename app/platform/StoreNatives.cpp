// The store's results, called by com.brontek.slots.kelvo.SlotsHelper on any
// Java thread: each copies its arguments into a PaymentResponse and hands it
// to the payment client on the engine thread.
#include "app/platform/EngineThreadHandOver.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using slots_kelvo::PaymentClient;
using slots_kelvo::PaymentResponse;

const char* const kTag = "StoreNatives";

using Delivery = void (PaymentClient::*)(PaymentResponse*);

// The hand-over owns the response's one plain reference and drops it on the
// engine thread after the delivery; a listener that keeps it retains it.
void deliverOnEngineThread(PaymentResponse* response, Delivery deliver) {
    std::shared_ptr<PaymentResponse> held(response, [](PaymentResponse* r) { r->release(); });
    slots_kelvo::handToEngineThread([held = std::move(held), deliver] {
        (PaymentClient::getInstance()->*deliver)(held.get());
    });
}

std::string text(jstring value) {
    return engine::JniHelper::jstring2string(value);
}

// Element `row` of `array` for each row; a row past the end of a shorter (or
// null) array reads as "", so the inventory keeps its purchases in line.
std::vector<std::string> column(JNIEnv* env, jobjectArray array, jsize rows, const char* name) {
    const jsize length = array ? env->GetArrayLength(array) : 0;
    if (length < rows) {
        engine::log(kTag, "inventory: %s has %d of %d entries; the missing ones are empty", name,
                    static_cast<int>(length), static_cast<int>(rows));
    }
    std::vector<std::string> values;
    values.reserve(static_cast<size_t>(rows));
    for (jsize row = 0; row < rows; ++row) {
        if (row >= length) {
            values.emplace_back();
            continue;
        }
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, row));
        values.push_back(text(element));
        env->DeleteLocalRef(element);
    }
    return values;
}

} // namespace

// Nothing waits on billing being set up but the loading layer, which hears it
// as "onPaymentReady" and then asks for the inventory.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onIabSetupFinished(JNIEnv*, jclass) {
    slots_kelvo::handToEngineThread([] { PaymentClient::getInstance()->onPaymentReady(); });
}

// Row i of the inventory is element i of each array, for every element of the
// first; a null first array is an empty inventory.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onQueryInventoryFinished(
    JNIEnv* env, jclass, jobjectArray skus, jobjectArray orderIds, jobjectArray purchaseDatas,
    jobjectArray signatures) {
    const jsize rows = skus ? env->GetArrayLength(skus) : 0;
    auto* response = new PaymentResponse();
    response->code = slots_kelvo::PAYMENT_OK;
    response->skus = column(env, skus, rows, "the product ids");
    response->orderIds = column(env, orderIds, rows, "the order ids");
    response->purchaseDatas = column(env, purchaseDatas, rows, "the purchase data");
    response->signatures = column(env, signatures, rows, "the signatures");
    deliverOnEngineThread(response, &PaymentClient::onQueryInventoryFinished);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onPayFinished(
    JNIEnv*, jclass, jstring sku, jstring orderId, jstring purchaseData, jstring signature, jint storeCode) {
    auto* response = new PaymentResponse();
    response->code = slots_kelvo::mapping_to_internal_code(storeCode);
    response->sku = text(sku);
    response->orderId = text(orderId);
    response->purchaseData = text(purchaseData);
    response->signature = text(signature);
    deliverOnEngineThread(response, &PaymentClient::onPayFinished);
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_onConsumeFinished(
    JNIEnv*, jclass, jstring sku, jstring orderId, jint storeCode) {
    auto* response = new PaymentResponse();
    response->code = slots_kelvo::mapping_to_internal_code(storeCode);
    response->sku = text(sku);
    response->orderId = text(orderId);
    deliverOnEngineThread(response, &PaymentClient::onConsumeFinished);
}
