#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// The engine's variant value: nothing, a scalar, a text or a container of
// further values. A Value owns what it holds; copies are deep.
//
// Every `as...` conversion succeeds: numbers convert between themselves
// (int from float/double truncates toward zero and clamps to the int range),
// texts parse like atoi/strtod, and a kind that has no sensible answer gives
// 0, false, "" or an empty container. There is deliberately no 64-bit kind.
class Value {
public:
    enum class Type { NONE, BYTE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    // The shared NONE value, for functions that return a reference to a value.
    static const Value Null;

    constexpr Value() noexcept {}
    Value(unsigned char v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(bool v);
    // A null pointer makes an empty text.
    Value(const char* v);
    Value(const std::string& v);
    Value(std::string&& v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);
    Value(const Value& other);
    // Leaves `other` NONE.
    Value(Value&& other) noexcept;
    ~Value();

    // Assigning any of the kinds above goes through its constructor; both
    // forms are safe when the source lives inside this value.
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    // The low 8 bits of asInt(), or the byte itself.
    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // False for 0, "", "0", "false", NONE and containers.
    bool asBool() const;
    // Decimal text for integers and bytes, fixed notation with 7 (float) or
    // 16 (double) digits after the point, "true"/"false", the text itself;
    // "" for NONE and containers.
    std::string asString() const;

    // The held container, or a shared empty one when this value is of
    // another kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    // The held container, mutable. A value of another kind first becomes an
    // empty container of this kind, so nested maps can be built in place:
    // `v.asValueMap()["a"].asValueMap()["b"] = 5`.
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // Deep comparison; values of different kinds are never equal.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A readable multi-line dump for debugging, nested containers indented
    // and map keys sorted.
    std::string getDescription() const;

    // Back to NONE, freeing what was held.
    void clear();

private:
    union Field {
        unsigned char byteValue;
        int intValue;
        float floatValue;
        double doubleValue;
        bool boolValue;
        std::string* stringValue;
        ValueVector* vectorValue;
        ValueMap* mapValue;
        ValueMapIntKey* intKeyMapValue;
    };

    void swap(Value& other) noexcept;
    void describe(std::string& out, int depth) const;
    template <class Container>
    Container& holdContainer(Type type, Container* Field::*slot);

    Field _field{};
    Type _type = Type::NONE;
};

} // namespace engine
