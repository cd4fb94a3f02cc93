// The login chain: gate document, gate, gate query, connector, entry, enter game.
#include "server/SlotsKelvoClient.h"

#include "core/AppVersion.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "server/GateLookup.h"
#include "server/GateLookupWorker.h"
#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "server/ServerAddress.h"

#include <jansson.h>

#include <cstdlib>
#include <memory>

namespace slots_kelvo {

namespace {

// Runs the login as a chain of callbacks: connect() looks up the gate document, its address opens
// the gate connection, the gate's answer names a connector, and on that second connection the
// player enters and then joins the game. Each step is started from the callback of the one before,
// and a failure ends the chain there. Steps on the way raise events of their own, while
// "connectCB" closes the login for good or ill, so its listener must look at the response.
const char* const kTag = "SlotsKelvoClient";

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

// A connection that is still closing counts as busy too, so connect() does not reopen a client
// halfway through its teardown. A client not created yet is not busy.
bool busy(const PomeloClient* connection) {
    return connection &&
           (connection->isConnecting() || connection->isConnected() || connection->isDisconnecting());
}

// Integers of a reply are read as their low 32 bits; missing ones as 0.
int codeOf(const json_t* reply) {
    // A null reply, a missing code and a code sent as text all read as 0, which is not 200 and so
    // counts as a refusal.
    const json_t* code = json_object_get(reply, "code");
    return json_is_integer(code) ? static_cast<int>(json_integer_value(code)) : 0;
}

// Fits only the callbacks of connect() calls: request callbacks get a PomeloResponse_ through the
// same untyped pointer.
int statusOf(void* data) {
    return static_cast<PomeloConnect_*>(data)->status;
}

} // namespace

void SlotsKelvoClient::connect() {
    // With a login under way or a live connection the call does nothing and raises no event.
    // gateLookup covers the time before either client is connecting.
    if (gateLookup || busy(gateClient) || busy(connectorClient)) {
        return;
    }
    const char* url = std::getenv(kGateUrlSetting);
    if (!url || !*url) {
        raise("connectCB", errorResponse(500, std::string("resolve gate failed. ") + kGateUrlSetting + " is not set"));
        return;
    }
    gateLookup = std::make_unique<GateLookupWorker>(
        engine::Director::getInstance()->getScheduler()->getEngineThreadQueue(), url,
        [this](const GateDocument& document) { onResolveGateCB(document); });
}

void SlotsKelvoClient::onResolveGateCB(const GateDocument& document) {
    // Clears the guard that connect() tests before any event goes out, so a listener of the failed
    // "connectCB" can start a new lookup.
    gateLookup.reset();
    if (document.tooLarge) {
        raise("connectCB", errorResponse(500, "resolve gate failed. document too large"));
        return;
    }
    if (document.body.empty()) {
        raise("connectCB", errorResponse(500, "resolve gate failed. empty string"));
        return;
    }
    // Parsed by length, so the body needs no closing zero byte. With flags 0 the top level must be
    // an object or an array.
    Json parsed(json_loadb(document.body.data(), document.body.size(), 0, nullptr), &json_decref);
    if (!parsed) {
        raise("connectCB", errorResponse(500, "resolve gate failed"));
        return;
    }
    // Raised once the document parses, before its address is checked: a listener can get this
    // success and then a failed "connectCB".
    raise("resolveGateCB", successResponse());
    ServerAddress address;
    if (!ServerAddress::read(parsed.get(), address)) {
        raise("connectCB", errorResponse(500, "resolve gate failed. no usable host and port"));
        return;
    }
    gate(address.host.c_str(), address.port);
}

void SlotsKelvoClient::gate(const char* host, int port) {
    if (!gateClient) {
        gateClient = new PomeloClient();
    }
    gateClient->connect(host, port, this, static_cast<SEL_PomeloCallback>(&SlotsKelvoClient::onGateCB));
}

void SlotsKelvoClient::onGateCB(engine::Node*, void* data) {
    if (statusOf(data) != 0) {
        raise("connectCB", errorResponse(500, "connect gate failed"));
        return;
    }
    raise("gateSuccessCB", successResponse());
    queryEntry();
}

void SlotsKelvoClient::queryEntry() {
    json_t* body = json_object();
    json_object_set_new(body, "deviceId", json_string(deviceId.c_str()));
    requestOn(gateClient, "gate.gateHandler.queryEntry", body, &SlotsKelvoClient::onQueryEntryCB);
}

void SlotsKelvoClient::onQueryEntryCB(engine::Node*, void* data) {
    const PomeloResponse_* reply = static_cast<PomeloResponse_*>(data);
    if (reply->status != 0) {
        raise("connectCB", errorResponse(500, "query entry failed, status error"));
        return;
    }
    if (codeOf(reply->json) != 200) {
        failLogin(gateClient, reply->json, "server side error: NO ERROR MESSAGE");
        return;
    }
    raise("queryEntrySuccessCB", successResponse());
    // Closed before the connector opens: one connection at a time.
    gateClient->disconnect();
    ServerAddress address;
    // The gate has already been told to close, so this exit has no connection left to drop.
    if (!ServerAddress::read(reply->json, address)) {
        raise("connectCB", errorResponse(500, "query entry failed. no usable host and port"));
        return;
    }
    connector(address.host.c_str(), address.port);
}

void SlotsKelvoClient::connector(const char* host, int port) {
    if (!connectorClient) {
        connectorClient = new PomeloClient();
    }
    // Events held for the previous session must not be replayed into this one: an old
    // "onDisconnect" would tell the player that the new connection is lost.
    clearPendingSlotsKelvoResponse();
    connectorClient->connect(host, port, this, static_cast<SEL_PomeloCallback>(&SlotsKelvoClient::onConnectorCB));
}

void SlotsKelvoClient::onConnectorCB(engine::Node*, void* data) {
    if (statusOf(data) != 0) {
        raise("connectCB", errorResponse(500, "connect connector failed"));
        return;
    }
    raise("connectorSuccessCB", successResponse());
    entry();
}

void SlotsKelvoClient::entry() {
    json_t* body = json_object();
    json_object_set_new(body, "deviceId", json_string(deviceId.c_str()));
    json_object_set_new(body, "facebookId", json_string(facebookId.c_str()));
    requestOn(connectorClient, "connector.entryHandler.entry", body, &SlotsKelvoClient::onEntryCB);
}

void SlotsKelvoClient::onEntryCB(engine::Node*, void* data) {
    const PomeloResponse_* reply = static_cast<PomeloResponse_*>(data);
    if (reply->status != 0) {
        raise("connectCB", errorResponse(500, "entry failed, status error"));
        return;
    }
    if (codeOf(reply->json) != 200) {
        failLogin(connectorClient, reply->json, "NO ERROR MESSAGE");
        return;
    }
    raise("entrySuccessCB", successResponse());
    enterGame();
}

void SlotsKelvoClient::enterGame() {
    json_t* body = json_pack("{s:s,s:i,s:b}", "platform", "android", "revision", APP_REVISION, "release", 1);
    // Added apart from json_pack(), which gives no object at all if a text is not valid UTF-8;
    // this way only the registrationId key would be missing.
    json_object_set_new(body, "registrationId", json_string(registrationId.c_str()));
    requestOn(connectorClient, "casino.casinoHandler.enterGame", body, &SlotsKelvoClient::onEnterGameCB);
}

void SlotsKelvoClient::onEnterGameCB(engine::Node*, void* data) {
    const PomeloResponse_* reply = static_cast<PomeloResponse_*>(data);
    if (reply->status != 0) {
        raise("connectCB", errorResponse(500, "entry game failed, status error"));
        return;
    }
    if (codeOf(reply->json) != 200) {
        failLogin(connectorClient, reply->json, "NO ERROR MESSAGE");
        return;
    }
    SlotsKelvoResponse* response = convert(reply->json);
    // The server has already let the player in, so a reply that cannot be converted must also
    // close the connection.
    if (!response) {
        connectorClient->disconnect();
        raise("connectCB", errorResponse(500, kTooDeepMessage));
        return;
    }
    raise("connectCB", response);
    bindEventListeners();
}

// Ends a login that the server answered but refused, on whichever connection carried the reply. A
// reply {"code":403,"errMsg":"full"} raises error 403 with "full"; one with neither field raises
// error 0 with the fallback text.
void SlotsKelvoClient::failLogin(PomeloClient* connection, const json_t* reply, const char* fallbackMessage) {
    const json_t* message = json_object_get(reply, "errMsg");
    const std::string text = json_is_string(message) ? json_string_value(message) : fallbackMessage;
    engine::log(kTag, "login refused by the server (%d): %s", codeOf(reply), text.c_str());
    connection->disconnect();
    raise("connectCB", errorResponse(codeOf(reply), text));
}

} // namespace slots_kelvo
