#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace slots_kelvo {

class Value;

// JSON arrays.
using ValueVector = std::vector<Value>;
// JSON objects and the reply map of every server reply; iteration order
// carries no meaning.
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// The game's variant value, into which every server reply is converted.
//
// A plain value type of 16 bytes: an 8-byte payload and the kind, kept as a
// std::variant. Texts and containers live on the heap behind the payload and
// are owned by exactly one value;
// copies are deep, moves hand the heap object over and leave the source NONE.
//
// Conversions never fail: a kind that does not suit gives 0, 0.0, false, ""
// or an empty container, so a missing or mistyped reply key reads as empty.
// Not safe for concurrent use; values live on the engine thread.
class Value {
public:
    enum class Type : std::int32_t {
        NONE = 0,
        BYTE = 1,
        INTEGER = 2,
        LONGLONG = 3,  // JSON integers
        FLOAT = 4,
        DOUBLE = 5,    // JSON reals
        BOOLEAN = 6,
        STRING = 7,
        VECTOR = 8,
        MAP = 9,
        INT_KEY_MAP = 10,
    };

    static const Value Null;

    constexpr Value() noexcept {}
    Value(unsigned char v);
    Value(int v);
    Value(long long v);
    Value(float v);
    Value(double v);
    Value(bool v);
    // A null pointer makes the empty text.
    Value(const char* v);
    Value(const std::string& v);
    Value(const ValueVector& v);
    // Moves the elements out of `v`.
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);
    Value(const Value& other);
    // Leaves `other` NONE.
    Value(Value&& other) noexcept;
    ~Value();

    // Every assignment is safe when the source lives inside this value's own
    // tree (`v = v.asValueMap()["child"]`).
    Value& operator=(unsigned char v);
    Value& operator=(int v);
    Value& operator=(long long v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(bool v);
    Value& operator=(const char* v);
    Value& operator=(const std::string& v);
    Value& operator=(const ValueVector& v);
    Value& operator=(ValueVector&& v);
    Value& operator=(const ValueMap& v);
    Value& operator=(ValueMap&& v);
    Value& operator=(const ValueMapIntKey& v);
    Value& operator=(ValueMapIntKey&& v);
    Value& operator=(const Value& other);
    // Leaves `other` NONE.
    Value& operator=(Value&& other) noexcept;

    // Same kind: nothing changes, the payload included. Otherwise the value
    // is cleared and becomes a zero scalar or an empty text or container.
    void reset(Type type);
    // Frees what is held; the value becomes NONE.
    void clear();

    Type getType() const { return static_cast<Type>(_payload.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Integer readings of floats truncate toward zero and clamp at the
    // ends of the target range (NaN gives 0); texts read like atoi/atoll,
    // clamping to the range.
    unsigned char asByte() const;
    int asInt() const;
    long long asLongLong() const;
    // Texts read through ss_atof (at most 7 decimals).
    float asFloat() const;
    double asDouble() const;
    // A text is false only when it is exactly "0" or "false" (so "" is true).
    bool asBool() const;
    // FLOAT in fixed notation with 7 decimals, DOUBLE with 16, a BYTE as one
    // character; "" for NONE and containers.
    std::string asString() const;

    // The held container; for a value of another kind, one empty container
    // shared by all such reads.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    // The held container, to change the tree in place. For a value of
    // another kind, an empty scratch container of this thread, emptied again
    // on every such call: a stray write through it is never seen by a later
    // read, and the value itself is not changed.
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // Different kinds are never equal. FLOAT and DOUBLE are equal when they
    // differ by at most 2^-23. A map equals another when each of its entries
    // is found equal there: extra entries of `other` are not looked at, so
    // this is not symmetric for maps.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // An indented multi-line text of the whole tree, for debugging.
    std::string getDescription() const;

private:
    // Alternatives in the order of Type, so the index is the kind. A held
    // text or container is owned here and never shared.
    using Payload = std::variant<std::monostate, unsigned char, int, long long, float, double, bool,
                                 std::unique_ptr<std::string>, std::unique_ptr<ValueVector>,
                                 std::unique_ptr<ValueMap>, std::unique_ptr<ValueMapIntKey>>;

    // Stores `source` as the held T (a text or container); defined in Value.cpp.
    template <class T, class Source>
    void store(Source&& source);
    void describe(std::string& out, int depth) const;

    Payload _payload;
};

// The number in `text` with at most 7 decimals: the text is cut 7 characters
// after its first "." before it is read like atof, so an exponent behind
// more decimals is lost ("1.23456789e3" reads as 1.2345678). Only the first
// 255 characters count; a null pointer or no number gives 0.0.
double ss_atof(const char* text);

// Reply logging hook; deliberately does nothing.
inline void dump_result(const ValueMap&) {}

} // namespace slots_kelvo
