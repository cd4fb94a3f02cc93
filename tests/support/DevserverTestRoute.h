#pragma once

// One of the dev server's test routes (devserver/start --test), asked on the
// connection the game logged in with while engine frames run. Header-only:
// the test programs that use it link the server library.

#include "engine/base/Ref.h"
#include "server/PomeloClient.h"
#include "server/PomeloRecords.h"
#include "support/EngineFrames.h"

#include <jansson.h>

// The reply's code, or -1 when there was no connection or no reply came.
// `body` is taken over.
inline int askTestRoute(const char* route, json_t* body = json_object()) {
    struct Reply : engine::Ref {
        void onReply(engine::Node*, void* data) {
            const auto* reply = static_cast<slots_kelvo::PomeloResponse_*>(data);
            json_t* replyCode = reply->status == 0 ? json_object_get(reply->json, "code") : nullptr;
            code = replyCode ? static_cast<int>(json_integer_value(replyCode)) : -1;
            answered = true;
        }
        int code = -1;
        bool answered = false;
    };
    slots_kelvo::PomeloClient* connector = slots_kelvo::PomeloClient::getActivePomeloClient();
    if (!connector) {
        json_decref(body);
        return -1;
    }
    auto* reply = new Reply();
    const int sent = connector->request(route, body, reply, static_cast<slots_kelvo::SEL_PomeloCallback>(&Reply::onReply));
    if (sent == slots_kelvo::PomeloClient::NOT_SENT) {
        json_decref(body);
        reply->release();
        return -1;
    }
    // A reply that never comes keeps its target alive rather than answering freed memory.
    if (!runFramesUntil([reply] { return reply->answered; })) {
        return -1;
    }
    const int code = reply->code;
    reply->release();
    return code;
}
