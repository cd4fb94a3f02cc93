// Pushes on the connector connection, their hold in the background, and disconnecting.
#include "server/SlotsKelvoClient.h"

#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "server/SlotsKelvoResponse.h"

#include <utility>

namespace slots_kelvo {

// Turns pushes on the connector connection into named events, and holds those events back while
// the app is in the background. The push handlers end in announceOrHold(), which either raises the
// event or stores it in two parallel vectors under pendingMutex; onAppResume() replays them in
// order, and a new login discards them. disconnect() unbinds the disconnect and kick listeners
// before it closes the connector, so the client's own closing is not reported as a loss.
void SlotsKelvoClient::bindEventListeners() {
    if (!connectorClient) {
        return;
    }
    connectorClient->addListener(PC_EVENT_DISCONNECT, this,
                                 static_cast<SEL_PomeloCallback>(&SlotsKelvoClient::onDisconnectCB));
    connectorClient->addListener("onKick", this, static_cast<SEL_PomeloCallback>(&SlotsKelvoClient::onKickCB));
    _pushListenersBound = true;
}

void SlotsKelvoClient::unbindEventListeners() {
    if (!connectorClient) {
        return;
    }
    connectorClient->removeListener(PC_EVENT_DISCONNECT);
    connectorClient->removeListener("onKick");
    _pushListenersBound = false;
}

void SlotsKelvoClient::registerBalanceRoomListener() {
    if (isConnected()) {
        connectorClient->addListener("onBalanceRoom", this,
                                     static_cast<SEL_PomeloCallback>(&SlotsKelvoClient::onBalanceRoomCB));
    }
}

void SlotsKelvoClient::unregisterBalanceRoomListener() {
    if (isConnected()) {
        connectorClient->removeListener("onBalanceRoom");
    }
}

void SlotsKelvoClient::onDisconnectCB(engine::Node*, void* data) {
    disconnect();
    dispatchEventCallback("onDisconnect", static_cast<PomeloEvent_*>(data));
}

void SlotsKelvoClient::onKickCB(engine::Node*, void* data) {
    disconnect();
    dispatchEventCallback("onKick", static_cast<PomeloEvent_*>(data));
}

void SlotsKelvoClient::onBalanceRoomCB(engine::Node*, void* data) {
    dispatchEventCallback("onBalanceRoom", static_cast<PomeloEvent_*>(data));
}

// For a loss noticed through a failed request, where there is no push record: "onDisconnect" then
// carries a null response, which its listeners must accept.
void SlotsKelvoClient::onConnectionLost() {
    disconnect();
    announceOrHold("onDisconnect", nullptr);
}

void SlotsKelvoClient::dispatchEventCallback(const std::string& event, PomeloEvent_* push) {
    announceOrHold(event, replyFrom(push ? push->json : nullptr));
}

void SlotsKelvoClient::announceOrHold(const std::string& event, SlotsKelvoResponse* response) {
    if (appActive) {
        raise(event, response);
        return;
    }
    std::lock_guard<std::mutex> lock(pendingMutex);
    if (response) {
        response->retain();
    }
    // Stored also when the response is null, so that both vectors keep one entry per event and
    // index i pairs name and response. The retain above is given back in onAppResume() or
    // clearPendingSlotsKelvoResponse().
    pendingEventNames.push_back(event);
    pendingResponses.push_back(response);
}

void SlotsKelvoClient::onAppPause() {
    appActive = false;
}

void SlotsKelvoClient::onAppResume() {
    // Set before the swap, so that an event arriving after it is raised directly and does not wait
    // for the next resume.
    appActive = true;
    std::vector<std::string> names;
    std::vector<SlotsKelvoResponse*> responses;
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        names.swap(pendingEventNames);
        responses.swap(pendingResponses);
    }
    // No lock while listeners run: one may log in again, which discards held pushes.
    for (size_t i = 0; i < names.size(); ++i) {
        raise(names[i], responses[i]);
        engine::safeRelease(responses[i]);
    }
}

void SlotsKelvoClient::clearPendingSlotsKelvoResponse() {
    std::vector<SlotsKelvoResponse*> responses;
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        pendingEventNames.clear();
        responses.swap(pendingResponses);
    }
    // Released after the lock is gone, so no destructor runs from here while pendingMutex is held.
    for (SlotsKelvoResponse*& response : responses) {
        engine::safeRelease(response);
    }
}

void SlotsKelvoClient::disconnect() {
    if (gateClient && !gateClient->isDisconnecting()) {
        gateClient->disconnect();
    }
    // A second call while closing does nothing, so the push handlers and onConnectionLost() can
    // call disconnect() without checking first.
    if (connectorClient && !connectorClient->isDisconnecting()) {
        unbindEventListeners();
        connectorClient->disconnect();
    }
}

} // namespace slots_kelvo
