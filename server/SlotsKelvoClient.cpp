/*
 * Holds the client's single instance, its account, its connection state and the last steps of
 * delivering a reply. getInstance creates the object on demand and destroyInstance gives up that
 * reference. replyFrom turns server JSON into a reply, and raise sends a reply out as a custom
 * event through the director's dispatcher.
 */
#include "server/SlotsKelvoClient.h"

#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "server/GateLookupWorker.h"
#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "server/SlotsKelvoResponse.h"

#include <jansson.h>

namespace slots_kelvo {

SlotsKelvoClient* SlotsKelvoClient::s_instance = nullptr;

SlotsKelvoClient* SlotsKelvoClient::getInstance() {
    if (!s_instance) {
        s_instance = new SlotsKelvoClient();
    }
    return s_instance;
}

void SlotsKelvoClient::destroyInstance() {
    if (s_instance) {
        SlotsKelvoClient* leaving = s_instance;
        // Cleared before the release, so the static pointer no longer leads to the object while
        // its destructor runs.
        s_instance = nullptr;
        leaving->release();
    }
}

SlotsKelvoClient::SlotsKelvoClient() = default;

SlotsKelvoClient::~SlotsKelvoClient() {
    gateLookup.reset();
    clearPendingSlotsKelvoResponse();
    engine::safeRelease(gateClient);
    engine::safeRelease(connectorClient);
}

void SlotsKelvoClient::setAccount(const char* device, const char* facebook, const char* registration) {
    deviceId = device ? device : "";
    facebookId = facebook ? facebook : "";
    registrationId = registration ? registration : "";
}

bool SlotsKelvoClient::isConnected() const {
    return connectorClient && connectorClient->isConnected();
}

bool SlotsKelvoClient::isConnecting() const {
    if (connectorClient && connectorClient->isConnecting()) {
        return true;
    }
    return gateClient && gateClient->isConnecting();
}

SlotsKelvoResponse* SlotsKelvoClient::replyFrom(const json_t* json) {
    // Told apart first, because convert also answers null for JSON nested too deeply, and that
    // case has to become a 500 reply instead of nothing.
    if (!json) {
        return nullptr;
    }
    SlotsKelvoResponse* response = convert(json);
    if (!response) {
        return errorResponse(500, kTooDeepMessage);
    }
    return response;
}

void SlotsKelvoClient::raise(const std::string& event, SlotsKelvoResponse* response) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, response);
}

} // namespace slots_kelvo
