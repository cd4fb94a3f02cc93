#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <utility>

// A Ref that counts its destruction, so tests see exactly when a release
// frees it, and can look at its owners from its destructor.
class Tracked : public engine::Ref {
public:
    explicit Tracked(int* destroyed, std::function<void()> onDestroy = nullptr)
        : _destroyed(destroyed), _onDestroy(std::move(onDestroy)) {}
    ~Tracked() override {
        ++*_destroyed;
        if (_onDestroy) {
            _onDestroy();
        }
    }

private:
    int* _destroyed;
    std::function<void()> _onDestroy;
};
