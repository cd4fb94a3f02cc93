#pragma once

#include "engine/base/Value.h"

#include <rapidjson/fwd.h>

#include <cstdint>
#include <list>
#include <string>

namespace vorn {
namespace utils {

// Builds an engine value from the events of a RapidJSON walk (a reader or a
// document's Accept). Objects become maps, arrays vectors; nulls are left
// out (a member whose value is null goes with its name). Whole numbers
// outside the int range are kept as their decimal text. One converter per
// document.
class JsonValueConverter {
public:
    // Deeper documents are refused: nothing the service sends comes near,
    // and the values built are copied and freed recursively.
    static constexpr int kMaxDepth = 256;

    struct StackItem {
        engine::Value value;
        std::string key;
        int32_t count = 0;
    };

    bool Null();
    bool Bool(bool b);
    bool Int(int i);
    bool Uint(unsigned u);
    bool Int64(int64_t i);
    bool Uint64(uint64_t u);
    bool Double(double d);
    // Only a reader told to keep numbers as text sends it; kept as text.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy);
    bool String(const char* str, rapidjson::SizeType length, bool copy);
    bool Key(const char* str, rapidjson::SizeType length, bool copy);
    bool StartObject();
    bool EndObject(rapidjson::SizeType memberCount);
    bool StartArray();
    bool EndArray(rapidjson::SizeType elementCount);

    // The root item's value: null until the walk has begun its top-level
    // object or array.
    engine::Value& getValue();

private:
    bool push(engine::Value container);
    bool pop();
    // Refused (false) only for a scalar outside any container.
    bool deliver(engine::Value value);

    std::list<StackItem> _stack;
    engine::Value _none;
};

} // namespace utils
} // namespace vorn
