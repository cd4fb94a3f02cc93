/*
 * Implements a variant that holds nothing, a number, a boolean, a string or a container of further
 * variants. `_type` says which member of `_field` is in use; strings and containers live on the
 * heap and belong to one value, so copying clones them, while moving and assigning go through
 * `swap`. The number and text getters convert between types and fall back to zero, false or an
 * empty string. On a type mismatch the const container getters return a shared empty container,
 * whereas the non-const ones replace the content.
 */
#include "engine/base/Value.h"

#include "engine/base/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Keeps one immutable instance per container type, so that a const getter can return a reference
// that outlives the call even when the value holds something else.
template <class Container>
const Container& sharedEmpty() {
    static const Container empty;
    return empty;
}

std::string keyText(const std::string& key) {
    return key;
}

std::string keyText(int key) {
    return std::to_string(key);
}

// Map entries as (key text, value), in key order so dumps are stable.
template <class Map>
std::vector<std::pair<std::string, const Value*>> sortedEntries(const Map& map) {
    std::vector<std::pair<typename Map::key_type, const Value*>> byKey;
    byKey.reserve(map.size());
    for (const auto& entry : map) {
        // Keeps pointers instead of copying the values; they hold only while the map is left
        // unchanged.
        byKey.emplace_back(entry.first, &entry.second);
    }
    // Compares the original keys, not their text, so integer key 2 comes before 10; as text, "10"
    // would come first.
    std::sort(byKey.begin(), byKey.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, const Value*>> entries;
    entries.reserve(byKey.size());
    for (const auto& entry : byKey) {
        entries.emplace_back(keyText(entry.first) + ": ", entry.second);
    }
    return entries;
}

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth) * 4, ' ');
}

} // namespace

const Value Value::Null;

Value::Value(unsigned char v) : _type(Type::BYTE) {
    _field.byteValue = v;
}

Value::Value(int v) : _type(Type::INTEGER) {
    _field.intValue = v;
}

Value::Value(float v) : _type(Type::FLOAT) {
    _field.floatValue = v;
}

Value::Value(double v) : _type(Type::DOUBLE) {
    _field.doubleValue = v;
}

Value::Value(bool v) : _type(Type::BOOLEAN) {
    _field.boolValue = v;
}

// Without this overload a string literal would become a boolean, since a pointer converts to bool
// ahead of std::string. A null pointer becomes an empty string.
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}

Value::Value(const std::string& v) : _type(Type::STRING) {
    _field.stringValue = new std::string(v);
}

Value::Value(std::string&& v) : _type(Type::STRING) {
    _field.stringValue = new std::string(std::move(v));
}

Value::Value(const ValueVector& v) : _type(Type::VECTOR) {
    _field.vectorValue = new ValueVector(v);
}

Value::Value(ValueVector&& v) : _type(Type::VECTOR) {
    _field.vectorValue = new ValueVector(std::move(v));
}

Value::Value(const ValueMap& v) : _type(Type::MAP) {
    _field.mapValue = new ValueMap(v);
}

Value::Value(ValueMap&& v) : _type(Type::MAP) {
    _field.mapValue = new ValueMap(std::move(v));
}

Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapValue = new ValueMapIntKey(v);
}

Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP) {
    _field.intKeyMapValue = new ValueMapIntKey(std::move(v));
}

// The field is first copied as it stands, which is enough for numbers and booleans. For the owned
// types the copied pointer is then replaced by a clone, so that no two values delete the same
// object. If an allocation throws, this object's destructor does not run and the source keeps its
// content.
Value::Value(const Value& other) : _field(other._field), _type(other._type) {
    switch (_type) {
    case Type::STRING:
        _field.stringValue = new std::string(*other._field.stringValue);
        break;
    case Type::VECTOR:
        _field.vectorValue = new ValueVector(*other._field.vectorValue);
        break;
    case Type::MAP:
        _field.mapValue = new ValueMap(*other._field.mapValue);
        break;
    case Type::INT_KEY_MAP:
        _field.intKeyMapValue = new ValueMapIntKey(*other._field.intKeyMapValue);
        break;
    default:
        break;
    }
}

Value::Value(Value&& other) noexcept {
    // Owned pointers change hands without an allocation, and the source gets the state this
    // object's members started with.
    swap(other);
}

Value::~Value() {
    clear();
}

// Both build the new content before the old is freed, so the source may be
// an element of this value.
Value& Value::operator=(const Value& other) {
    // If copying throws, this value has not been touched yet. After the swap, `copy` frees the old
    // content as it goes out of scope.
    Value copy(other);
    swap(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    // Moving a value onto itself keeps its content: it goes into `taken` and the swap brings it
    // back.
    Value taken(std::move(other));
    swap(taken);
    return *this;
}

void Value::swap(Value& other) noexcept {
    std::swap(_field, other._field);
    std::swap(_type, other._type);
}

void Value::clear() {
    switch (_type) {
    case Type::STRING:
        delete _field.stringValue;
        break;
    case Type::VECTOR:
        delete _field.vectorValue;
        break;
    case Type::MAP:
        delete _field.mapValue;
        break;
    case Type::INT_KEY_MAP:
        delete _field.intKeyMapValue;
        break;
    default:
        break;
    }
    // Resetting both members keeps a second `clear`, such as the destructor's, from freeing the
    // same pointer again.
    _field = Field{};
    _type = Type::NONE;
}

unsigned char Value::asByte() const {
    if (_type == Type::BYTE) {
        return _field.byteValue;
    }
    // Other types go through `asInt`, and the cast keeps the low eight bits, so integer 300 gives
    // 44.
    return static_cast<unsigned char>(asInt());
}

int Value::asInt() const {
    switch (_type) {
    case Type::BYTE:
        return _field.byteValue;
    case Type::INTEGER:
        return _field.intValue;
    case Type::FLOAT:
        // 2.9 gives 2, 3e9 gives INT_MAX and NaN gives 0.
        return truncateClamped<int>(_field.floatValue, INT_MIN, INT_MAX);
    case Type::DOUBLE:
        return truncateClamped<int>(_field.doubleValue, INT_MIN, INT_MAX);
    case Type::BOOLEAN:
        return _field.boolValue ? 1 : 0;
    case Type::STRING:
        // "12px" gives 12 and "abc" gives 0; the clamping ensures that the narrowing cast loses
        // nothing.
        return static_cast<int>(readClampedInteger(*_field.stringValue, INT_MIN, INT_MAX));
    default:
        return 0;
    }
}

float Value::asFloat() const {
    switch (_type) {
    case Type::FLOAT:
        return _field.floatValue;
    case Type::STRING:
        // Parsed directly as a float, since going through double could round twice.
        return std::strtof(_field.stringValue->c_str(), nullptr);
    default:
        return narrowToFloat(asDouble());
    }
}

double Value::asDouble() const {
    switch (_type) {
    case Type::BYTE:
        return _field.byteValue;
    case Type::INTEGER:
        return _field.intValue;
    case Type::FLOAT:
        return _field.floatValue;
    case Type::DOUBLE:
        return _field.doubleValue;
    case Type::BOOLEAN:
        return _field.boolValue ? 1.0 : 0.0;
    case Type::STRING:
        return std::strtod(_field.stringValue->c_str(), nullptr);
    default:
        return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::BYTE:
        return _field.byteValue != 0;
    case Type::INTEGER:
        return _field.intValue != 0;
    case Type::FLOAT:
        return _field.floatValue != 0.0f;
    case Type::DOUBLE:
        return _field.doubleValue != 0.0;
    case Type::BOOLEAN:
        return _field.boolValue;
    case Type::STRING: {
        const std::string& text = *_field.stringValue;
        // The match is exact and case-sensitive: "False", "00" and "0.0" all count as true.
        return !(text.empty() || text == "0" || text == "false");
    }
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
    case Type::BYTE:
    case Type::INTEGER:
        return std::to_string(asInt());
    case Type::FLOAT:
        // The number of decimals is fixed, so 0.5 gives "0.5000000" here and sixteen decimals as a
        // double.
        return formatFixed(_field.floatValue, 7);
    case Type::DOUBLE:
        return formatFixed(_field.doubleValue, 16);
    case Type::BOOLEAN:
        return _field.boolValue ? "true" : "false";
    case Type::STRING:
        return *_field.stringValue;
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    return _type == Type::VECTOR ? *_field.vectorValue : sharedEmpty<ValueVector>();
}

const ValueMap& Value::asValueMap() const {
    return _type == Type::MAP ? *_field.mapValue : sharedEmpty<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapValue : sharedEmpty<ValueMapIntKey>();
}

// Returns the container of the wanted type, first replacing any other content with an empty one.
// `slot` names the `_field` member that belongs to `type`, so the two must match. Calling a
// container getter on a non-const value can therefore discard a string or number it held.
template <class Container>
Container& Value::holdContainer(Type type, Container* Field::*slot) {
    if (_type != type) {
        // Allocated before `clear`, so that a failed allocation leaves the old content in place.
        auto* container = new Container();
        clear();
        _field.*slot = container;
        _type = type;
    }
    return *(_field.*slot);
}

ValueVector& Value::asValueVector() {
    return holdContainer(Type::VECTOR, &Field::vectorValue);
}

ValueMap& Value::asValueMap() {
    return holdContainer(Type::MAP, &Field::mapValue);
}

ValueMapIntKey& Value::asIntKeyMap() {
    return holdContainer(Type::INT_KEY_MAP, &Field::intKeyMapValue);
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: integer 1 and double 1.0 are unequal.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::BYTE:
        return _field.byteValue == other._field.byteValue;
    case Type::INTEGER:
        return _field.intValue == other._field.intValue;
    case Type::FLOAT:
        return _field.floatValue == other._field.floatValue;
    case Type::DOUBLE:
        return _field.doubleValue == other._field.doubleValue;
    case Type::BOOLEAN:
        return _field.boolValue == other._field.boolValue;
    case Type::STRING:
        return *_field.stringValue == *other._field.stringValue;
    case Type::VECTOR:
        return *_field.vectorValue == *other._field.vectorValue;
    case Type::MAP:
        return *_field.mapValue == *other._field.mapValue;
    case Type::INT_KEY_MAP:
        return *_field.intKeyMapValue == *other._field.intKeyMapValue;
    }
    return false;
}

std::string Value::getDescription() const {
    std::string out;
    describe(out, 0);
    out += '\n';
    return out;
}

// Appends the value at the current position without a leading indent or a final newline, which are
// the caller's to add; a nested container's opening bracket thus follows its key on the same line.
// `depth` is the level of the line the value starts on: elements go one level, or four spaces,
// deeper, and the closing bracket returns to that level.
void Value::describe(std::string& out, int depth) const {
    std::vector<std::pair<std::string, const Value*>> entries;
    char open = '{';
    char close = '}';
    switch (_type) {
    case Type::NONE:
        out += "null";
        return;
    case Type::STRING:
        out += '"' + *_field.stringValue + '"';
        return;
    case Type::VECTOR:
        for (const Value& element : *_field.vectorValue) {
            // Vector elements have no key; the empty text lets the loop below serve all three
            // container types.
            entries.emplace_back(std::string(), &element);
        }
        open = '[';
        close = ']';
        break;
    case Type::MAP:
        entries = sortedEntries(*_field.mapValue);
        break;
    case Type::INT_KEY_MAP:
        entries = sortedEntries(*_field.intKeyMapValue);
        break;
    default:
        out += asString();
        return;
    }
    out += open;
    // An empty container prints as [] or {} on one line.
    if (!entries.empty()) {
        out += '\n';
        for (const auto& entry : entries) {
            appendIndent(out, depth + 1);
            out += entry.first;
            entry.second->describe(out, depth + 1);
            out += '\n';
        }
        appendIndent(out, depth);
    }
    out += close;
}

} // namespace engine
