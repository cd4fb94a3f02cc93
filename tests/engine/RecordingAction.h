#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/CreateHelper.h"

#include <functional>
#include <utility>
#include <vector>

// An interval action that records the progress it is given and its stops,
// and can run a test's code from inside its update.
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(float duration, std::function<void(float)> onUpdate = nullptr) {
        auto* action = new RecordingAction(std::move(onUpdate));
        return engine::autoreleasedOrNull(action, action->initWithDuration(duration));
    }
    RecordingAction* clone() const override { return create(getDuration(), _onUpdate); }
    void update(float t) override {
        updates.push_back(t);
        if (_onUpdate) {
            _onUpdate(t);
        }
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }

    std::vector<float> updates;
    int stops = 0;

private:
    explicit RecordingAction(std::function<void(float)> onUpdate) : _onUpdate(std::move(onUpdate)) {}
    std::function<void(float)> _onUpdate;
};

// An instant action that counts its updates.
class CountingInstant : public engine::ActionInstant {
public:
    static CountingInstant* create() {
        auto* action = new CountingInstant();
        return engine::autoreleasedOrNull(action, true);
    }
    CountingInstant* clone() const override { return create(); }
    void update(float t) override { updates.push_back(t); }

    std::vector<float> updates;
};
