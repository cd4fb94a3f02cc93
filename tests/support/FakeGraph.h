#pragma once

#include "social/GraphObject.h"
#include "social/Request.h"
#include "social/RequestImpl.h"
#include "social/utils/JsonUtils.h"

#include <memory>
#include <string>
#include <vector>

// Stands in for the platform's Graph executor: records every request that
// would be sent and answers them when the test says, with canned JSON.
class FakeGraph {
public:
    struct Sent {
        std::string path;
        engine::ValueMap params;
        vorn::facebook::Request::Method method;
        vorn::facebook::Request::Callback reply;
    };

    // Plugs this graph in as the executor of requests made from now on.
    void plugIn() {
        auto sent = _sent;
        vorn::facebook::Request::setPlatform([sent] { return std::make_unique<Executor>(sent); });
    }
    static void unplug() { vorn::facebook::Request::setPlatform(nullptr); }

    const std::vector<Sent>& sent() const { return *_sent; }
    const Sent& last() const { return _sent->back(); }

    // Answers the request sent as number `index` (from 0).
    void reply(size_t index, int error, const std::string& json) const {
        vorn::facebook::Request::Callback callback = (*_sent)[index].reply;
        callback(error, vorn::facebook::GraphObject::create(vorn::utils::JsonUtils::parse(json)));
    }
    void replyLast(int error, const std::string& json) const { reply(_sent->size() - 1, error, json); }
    // Answers every request sent; those already answered ignore it. Leaves
    // the process-wide in-flight list as the test found it.
    void replyToAll(int error) const {
        for (size_t i = 0; i < _sent->size(); ++i) {
            reply(i, error, "{}");
        }
    }

private:
    class Executor : public vorn::facebook::RequestImpl {
    public:
        explicit Executor(std::shared_ptr<std::vector<Sent>> sent) : _sent(std::move(sent)) {}
        void execute(vorn::facebook::Request* request) override {
            _sent->push_back({request->getGraphPath(), request->getParams(), request->getMethod(),
                              request->getCallback()});
        }

    private:
        std::shared_ptr<std::vector<Sent>> _sent;
    };

    std::shared_ptr<std::vector<Sent>> _sent = std::make_shared<std::vector<Sent>>();
};
