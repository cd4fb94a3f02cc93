#pragma once

// A new player on the dev server that ctest's fixture runs, through the
// game's own client: it logs in as the loading screen does and waits for
// the replies it asks for while engine frames run. Header-only: the test
// programs that use it link the server library.

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotsController.h"
#include "support/EngineFrames.h"
#include "support/NewDevice.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

class DevserverPlayer {
public:
    // Keeps the replies "connectCB", "getUserInformationCB" and `events`
    // bring, and waits for each with frames paced by `replyPacing`. A reply
    // that comes after this object is gone reaches only the listener's own
    // copy of the replies.
    explicit DevserverPlayer(std::initializer_list<const char*> events = {},
                             const FramePacing& replyPacing = FramePacing())
        : pacing(replyPacing) {
        listen("connectCB");
        listen("getUserInformationCB");
        for (const char* event : events) {
            listen(event);
        }
    }

    // Sends `request` and waits for the reply `event`; an empty map when none came.
    slots_kelvo::ValueMap ask(const char* event, const std::function<void()>& request) {
        replies->erase(event);
        request();
        if (!runFramesUntil([&] { return replies->count(event) > 0; }, pacing)) {
            return {};
        }
        return (*replies)[event];
    }

    // Logs in as a player the server has never seen, its device id led by
    // `prefix`, and hands the controller its record. The reply's code.
    int logInAsNewPlayer(const std::string& prefix) {
        const std::string device = newDeviceId(prefix);
        slots_kelvo::SlotsKelvoClient* client = slots_kelvo::SlotsKelvoClient::getInstance();
        client->setAccount(device.c_str(), "", "");
        const slots_kelvo::ValueMap reply = ask("connectCB", [client] { client->connect(); });
        const auto code = reply.find("code");
        const auto user = reply.find("user");
        if (code == reply.end() || user == reply.end()) {
            return -1;
        }
        slots_kelvo::SlotsController::getInstance()->parseMe(user->second.asValueMap());
        return code->second.asInt();
    }

    // The player's record as the server stores it; empty when no reply, or
    // a refusal, came.
    slots_kelvo::ValueMap serverUser() {
        const slots_kelvo::ValueMap reply = ask(
            "getUserInformationCB", [] { slots_kelvo::SlotsKelvoClient::getInstance()->getUserInformation(); });
        const auto code = reply.find("code");
        const auto user = reply.find("user");
        if (code == reply.end() || code->second.asInt() != 200 || user == reply.end()) {
            return {};
        }
        return user->second.asValueMap();
    }
    // The player's coins as the server stores them; -1 when none came.
    long long serverCoins() {
        const slots_kelvo::ValueMap user = serverUser();
        const auto coins = user.find("coins");
        return coins != user.end() ? coins->second.asLongLong() : -1;
    }

private:
    void listen(const char* event) {
        if (!listened.insert(event).second) {
            return;
        }
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [replies = replies, name = std::string(event)](engine::EventCustom* custom) {
                auto* response = static_cast<slots_kelvo::SlotsKelvoResponse*>(custom->getUserData());
                (*replies)[name] = response ? response->result : slots_kelvo::ValueMap();
            });
    }

    const std::shared_ptr<std::map<std::string, slots_kelvo::ValueMap>> replies =
        std::make_shared<std::map<std::string, slots_kelvo::ValueMap>>();
    std::set<std::string> listened;
    const FramePacing pacing;
};
