#pragma once

#include <cstdint>
#include <map>

namespace vorn {
namespace jni {

// The callbacks of one bridge waiting for their completion, under the
// request code their Java call carried. Codes count up from 1 for the life
// of the process, each bridge on its own. Engine thread only.
template <typename Callback>
class PendingCallbacks {
public:
    // The next code; the callback, when not empty, waits under it.
    int32_t add(const Callback& callback) {
        // Unsigned arithmetic: after 2^31 calls the code wraps instead of overflowing.
        _requestCode = static_cast<int32_t>(static_cast<uint32_t>(_requestCode) + 1u);
        if (callback) {
            _callbacks[_requestCode] = callback;
        }
        return _requestCode;
    }

    // Removes and returns the callback of the code the Java side brought
    // back (its low 32 bits); empty when none waits, so a second completion
    // of a code does nothing.
    Callback take(int64_t code) {
        const auto found = _callbacks.find(static_cast<int32_t>(static_cast<uint32_t>(code)));
        if (found == _callbacks.end()) {
            return Callback();
        }
        Callback callback = std::move(found->second);
        _callbacks.erase(found);
        return callback;
    }

private:
    int32_t _requestCode = 0;
    std::map<int32_t, Callback> _callbacks;
};

} // namespace jni
} // namespace vorn
