/*
 * Holds one value of a changing kind in a variant: numbers and booleans inline, strings and
 * containers each in a heap object the value owns alone. Assignments of text and containers go
 * through store, and the matching constructors go through those assignments, so ownership is
 * settled in one place. The scalar readers convert between kinds, with asLongLong and asDouble
 * doing the base work for the narrower ones. The container accessors do not convert; on another
 * kind they hand out an empty container. Comparison and the text dump recurse into nested values.
 */
#include "core/Value.h"

#include "engine/base/NumberText.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace slots_kelvo {

const Value Value::Null;

namespace {

constexpr double kEqualityTolerance = 1.1920928955078125e-7;  // 2^-23

// One empty container per type, built on first use and never written, so a const accessor can
// return a reference even when the kind does not match.
template <class Container>
const Container& sharedEmpty() {
    static const Container empty;
    return empty;
}

// What a mistyped non-const accessor hands out: emptied on every call, so
// nothing written into it survives to the next reader.
template <class Container>
Container& scratchEmpty() {
    // One object per container type and thread: a reference from an earlier mistyped call is the
    // same container and is emptied by the next such call.
    thread_local Container scratch;
    scratch.clear();
    return scratch;
}

// Every entry of `a` has an equal entry in `b`; b's extra entries are not
// looked at.
template <class Map>
bool entriesFoundIn(const Map& a, const Map& b) {
    for (const auto& entry : a) {
        const auto found = b.find(entry.first);
        if (found == b.end() || found->second != entry.second) {
            return false;
        }
    }
    return true;
}

} // namespace

static_assert(sizeof(Value) <= 16, "a value stays an 8-byte payload and its kind");

// A value that already holds a T keeps that very object, so references to
// it stay valid; the incoming T is built before anything is freed, so
// `source` may live inside this value's own tree.
template <class T, class Source>
void Value::store(Source&& source) {
    if (auto* held = std::get_if<std::unique_ptr<T>>(&_payload)) {
        // Assigning a value's own container back to it, as in v = v.asValueVector(), must change
        // nothing, so it skips the needless copy or move.
        if (held->get() != &source) {
            T incoming(std::forward<Source>(source));
            **held = std::move(incoming);
        }
        return;
    }
    auto incoming = std::make_unique<T>(std::forward<Source>(source));
    // Replacing the payload destroys the old one, possibly with `source` inside it; by now
    // `incoming` no longer needs it.
    _payload = std::move(incoming);
}

// Naming the alternative in each scalar constructor fixes the kind exactly, so a bool or an
// unsigned char cannot end up as another number kind.
Value::Value(unsigned char v) : _payload(std::in_place_type<unsigned char>, v) {}
Value::Value(int v) : _payload(std::in_place_type<int>, v) {}
Value::Value(long long v) : _payload(std::in_place_type<long long>, v) {}
Value::Value(float v) : _payload(std::in_place_type<float>, v) {}
Value::Value(double v) : _payload(std::in_place_type<double>, v) {}
Value::Value(bool v) : _payload(std::in_place_type<bool>, v) {}
Value::Value(const char* v) { *this = v; }
Value::Value(const std::string& v) { *this = v; }
Value::Value(const ValueVector& v) { *this = v; }
Value::Value(ValueVector&& v) { *this = std::move(v); }
Value::Value(const ValueMap& v) { *this = v; }
Value::Value(ValueMap&& v) { *this = std::move(v); }
Value::Value(const ValueMapIntKey& v) { *this = v; }
Value::Value(ValueMapIntKey&& v) { *this = std::move(v); }
Value::Value(const Value& other) { *this = other; }

Value::Value(Value&& other) noexcept : _payload(std::move(other._payload)) {
    // A moved-from unique_ptr is null but the variant would keep its kind, and the readers
    // dereference that pointer unchecked. Resetting leaves `other` a proper NONE value.
    other._payload = std::monostate{};
}

Value::~Value() = default;

Value& Value::operator=(unsigned char v) {
    _payload.emplace<unsigned char>(v);
    return *this;
}

Value& Value::operator=(int v) {
    _payload.emplace<int>(v);
    return *this;
}

Value& Value::operator=(long long v) {
    _payload.emplace<long long>(v);
    return *this;
}

Value& Value::operator=(float v) {
    _payload.emplace<float>(v);
    return *this;
}

Value& Value::operator=(double v) {
    _payload.emplace<double>(v);
    return *this;
}

Value& Value::operator=(bool v) {
    _payload.emplace<bool>(v);
    return *this;
}

Value& Value::operator=(const char* v) {
    // A null pointer becomes an empty STRING, not NONE. The text is copied into a temporary first,
    // so `v` may point into the string held here.
    store<std::string>(std::string(v ? v : ""));
    return *this;
}

Value& Value::operator=(const std::string& v) {
    store<std::string>(v);
    return *this;
}

Value& Value::operator=(const ValueVector& v) {
    store<ValueVector>(v);
    return *this;
}

Value& Value::operator=(ValueVector&& v) {
    store<ValueVector>(std::move(v));
    return *this;
}

Value& Value::operator=(const ValueMap& v) {
    store<ValueMap>(v);
    return *this;
}

Value& Value::operator=(ValueMap&& v) {
    store<ValueMap>(std::move(v));
    return *this;
}

Value& Value::operator=(const ValueMapIntKey& v) {
    store<ValueMapIntKey>(v);
    return *this;
}

Value& Value::operator=(ValueMapIntKey&& v) {
    store<ValueMapIntKey>(std::move(v));
    return *this;
}

// Copies deeply: the containers copy their elements, which come back through this class's copying.
// Scalars reach their operators by value, so `other` may sit inside this value's own tree and be
// destroyed by the assignment without harm.
Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    switch (other.getType()) {
    case Type::STRING:
        store<std::string>(*std::get<std::unique_ptr<std::string>>(other._payload));
        break;
    case Type::VECTOR:
        store<ValueVector>(*std::get<std::unique_ptr<ValueVector>>(other._payload));
        break;
    case Type::MAP:
        store<ValueMap>(*std::get<std::unique_ptr<ValueMap>>(other._payload));
        break;
    case Type::INT_KEY_MAP:
        store<ValueMapIntKey>(*std::get<std::unique_ptr<ValueMapIntKey>>(other._payload));
        break;
    case Type::NONE: clear(); break;
    case Type::BYTE: *this = std::get<unsigned char>(other._payload); break;
    case Type::INTEGER: *this = std::get<int>(other._payload); break;
    case Type::LONGLONG: *this = std::get<long long>(other._payload); break;
    case Type::FLOAT: *this = std::get<float>(other._payload); break;
    case Type::DOUBLE: *this = std::get<double>(other._payload); break;
    case Type::BOOLEAN: *this = std::get<bool>(other._payload); break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Detach first: `other` may live inside this value's tree.
        Payload incoming = std::move(other._payload);
        // This reset must come before the next line, which may destroy `other` together with the
        // old tree, as in v = std::move(v.asValueVector()[0]).
        other._payload = std::monostate{};
        _payload = std::move(incoming);
    }
    return *this;
}

// Changes the kind and starts it at zero, false or empty. A value already of that kind keeps its
// contents: an INTEGER 7 is still 7 after reset(Type::INTEGER).
void Value::reset(Type type) {
    if (getType() == type) {
        return;
    }
    switch (type) {
    case Type::NONE: _payload.emplace<std::monostate>(); break;
    case Type::BYTE: _payload.emplace<unsigned char>(0); break;
    case Type::INTEGER: _payload.emplace<int>(0); break;
    case Type::LONGLONG: _payload.emplace<long long>(0); break;
    case Type::FLOAT: _payload.emplace<float>(0.0f); break;
    case Type::DOUBLE: _payload.emplace<double>(0.0); break;
    case Type::BOOLEAN: _payload.emplace<bool>(false); break;
    case Type::STRING: _payload = std::make_unique<std::string>(); break;
    case Type::VECTOR: _payload = std::make_unique<ValueVector>(); break;
    case Type::MAP: _payload = std::make_unique<ValueMap>(); break;
    case Type::INT_KEY_MAP: _payload = std::make_unique<ValueMapIntKey>(); break;
    }
}

void Value::clear() {
    _payload = std::monostate{};
}

// Keeps the low byte of the whole number, so an INTEGER 300 gives 44. Floating kinds pass through
// an unsigned 32-bit range first, the other kinds through asInt.
unsigned char Value::asByte() const {
    switch (getType()) {
    case Type::BYTE: return std::get<unsigned char>(_payload);
    case Type::FLOAT:
    case Type::DOUBLE:
        return static_cast<unsigned char>(
            engine::truncateClamped<std::uint32_t>(asDouble(), 0, UINT32_MAX));
    default: return static_cast<unsigned char>(asInt());
    }
}

// Kinds differ when the number does not fit: floating kinds and strings are read with the int
// limits as bounds, while a LONGLONG wraps, so 4294967297 gives 1. NONE and the containers give 0
// by way of asLongLong.
int Value::asInt() const {
    switch (getType()) {
    case Type::FLOAT:
    case Type::DOUBLE: return engine::truncateClamped<int>(asDouble(), INT_MIN, INT_MAX);
    case Type::STRING:
        return static_cast<int>(
            engine::readClampedInteger(*std::get<std::unique_ptr<std::string>>(_payload), INT_MIN, INT_MAX));
    default:
        // LONGLONG keeps its low 32 bits.
        return static_cast<int>(static_cast<std::uint32_t>(asLongLong()));
    }
}

// Whole-number kinds come straight from the payload without a detour through asDouble, because a
// double cannot hold each long long above 2^53 exactly.
long long Value::asLongLong() const {
    switch (getType()) {
    case Type::BYTE: return std::get<unsigned char>(_payload);
    case Type::INTEGER: return std::get<int>(_payload);
    case Type::LONGLONG: return std::get<long long>(_payload);
    case Type::FLOAT:
    case Type::DOUBLE: return engine::truncateClamped<long long>(asDouble(), LLONG_MIN, LLONG_MAX);
    case Type::BOOLEAN: return std::get<bool>(_payload) ? 1 : 0;
    case Type::STRING:
        return engine::readClampedInteger(*std::get<std::unique_ptr<std::string>>(_payload), LLONG_MIN, LLONG_MAX);
    default: return 0;
    }
}

// A FLOAT returns its stored bits; the other kinds are read as double first and narrowed once.
float Value::asFloat() const {
    if (getType() == Type::FLOAT) {
        return std::get<float>(_payload);
    }
    return engine::narrowToFloat(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::BYTE: return std::get<unsigned char>(_payload);
    case Type::INTEGER: return std::get<int>(_payload);
    case Type::LONGLONG: return static_cast<double>(std::get<long long>(_payload));
    case Type::FLOAT: return std::get<float>(_payload);
    case Type::DOUBLE: return std::get<double>(_payload);
    case Type::BOOLEAN: return std::get<bool>(_payload) ? 1.0 : 0.0;
    // Text is read through ss_atof, so decimals after the seventh are dropped: "1.123456789" reads
    // as 1.1234567.
    case Type::STRING: return ss_atof(std::get<std::unique_ptr<std::string>>(_payload)->c_str());
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::BYTE: return std::get<unsigned char>(_payload) != 0;
    case Type::INTEGER: return std::get<int>(_payload) != 0;
    case Type::LONGLONG: return std::get<long long>(_payload) != 0;
    case Type::FLOAT: return std::get<float>(_payload) != 0.0f;
    case Type::DOUBLE: return std::get<double>(_payload) != 0.0;
    case Type::BOOLEAN: return std::get<bool>(_payload);
    case Type::STRING: {
        const std::string& text = *std::get<std::unique_ptr<std::string>>(_payload);
        // The match is exact and looks at the text, not at a number: "False" and "0.0" both count
        // as true.
        return text != "0" && text != "false";
    }
    default: return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    // A BYTE is written as the character with that code, not as a number: 65 gives "A", while an
    // INTEGER 65 gives "65".
    case Type::BYTE: return std::string(1, static_cast<char>(std::get<unsigned char>(_payload)));
    case Type::INTEGER: return std::to_string(std::get<int>(_payload));
    case Type::LONGLONG: return std::to_string(std::get<long long>(_payload));
    case Type::FLOAT: return engine::formatFixed(std::get<float>(_payload), 7);
    case Type::DOUBLE: return engine::formatFixed(std::get<double>(_payload), 16);
    case Type::BOOLEAN: return std::get<bool>(_payload) ? "true" : "false";
    case Type::STRING: return *std::get<std::unique_ptr<std::string>>(_payload);
    default: return std::string();
    }
}

// The reference points into this value and holds only while the value keeps this kind; clearing it
// or assigning another kind frees the container.
const ValueVector& Value::asValueVector() const {
    const auto* held = std::get_if<std::unique_ptr<ValueVector>>(&_payload);
    return held ? **held : sharedEmpty<ValueVector>();
}

const ValueMap& Value::asValueMap() const {
    const auto* held = std::get_if<std::unique_ptr<ValueMap>>(&_payload);
    return held ? **held : sharedEmpty<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    const auto* held = std::get_if<std::unique_ptr<ValueMapIntKey>>(&_payload);
    return held ? **held : sharedEmpty<ValueMapIntKey>();
}

// Writes reach this value only if it already is a VECTOR. To fill a new value, call
// reset(Type::VECTOR) first; otherwise the elements land in the scratch container and are lost.
// The two map accessors below work the same way.
ValueVector& Value::asValueVector() {
    auto* held = std::get_if<std::unique_ptr<ValueVector>>(&_payload);
    return held ? **held : scratchEmpty<ValueVector>();
}

ValueMap& Value::asValueMap() {
    auto* held = std::get_if<std::unique_ptr<ValueMap>>(&_payload);
    return held ? **held : scratchEmpty<ValueMap>();
}

ValueMapIntKey& Value::asIntKeyMap() {
    auto* held = std::get_if<std::unique_ptr<ValueMapIntKey>>(&_payload);
    return held ? **held : scratchEmpty<ValueMapIntKey>();
}

// Kinds are compared before contents and nothing is converted, so an INTEGER 1 differs from a
// LONGLONG 1 and from a DOUBLE 1.0. The identity shortcut makes a value holding NaN equal to
// itself, though not to a copy.
bool Value::operator==(const Value& other) const {
    if (this == &other) {
        return true;
    }
    if (getType() != other.getType()) {
        return false;
    }
    switch (getType()) {
    case Type::NONE: return true;
    case Type::BYTE: return std::get<unsigned char>(_payload) == std::get<unsigned char>(other._payload);
    case Type::INTEGER: return std::get<int>(_payload) == std::get<int>(other._payload);
    case Type::LONGLONG: return std::get<long long>(_payload) == std::get<long long>(other._payload);
    case Type::FLOAT: {
        // The difference is taken in float, then widened.
        const float difference = std::get<float>(_payload) - std::get<float>(other._payload);
        // The tolerance is absolute, not relative: neighbouring floats near 1000000 lie 0.0625
        // apart, so at that size only the same number matches.
        return std::fabs(static_cast<double>(difference)) <= kEqualityTolerance;
    }
    case Type::DOUBLE:
        return std::fabs(std::get<double>(_payload) - std::get<double>(other._payload)) <=
               kEqualityTolerance;
    case Type::BOOLEAN: return std::get<bool>(_payload) == std::get<bool>(other._payload);
    case Type::STRING:
        return *std::get<std::unique_ptr<std::string>>(_payload) ==
               *std::get<std::unique_ptr<std::string>>(other._payload);
    case Type::VECTOR: {
        const ValueVector& a = asValueVector();
        const ValueVector& b = other.asValueVector();
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    case Type::MAP: return entriesFoundIn(asValueMap(), other.asValueMap());
    case Type::INT_KEY_MAP: return entriesFoundIn(asIntKeyMap(), other.asIntKeyMap());
    }
    return false;
}

std::string Value::getDescription() const {
    std::string out = "\n";
    describe(out, 0);
    return out;
}

// Lists the children as key text and pointer first, so that one loop prints all three container
// kinds; the pointers stay good because nothing changes the tree meanwhile. A VECTOR holding the
// INTEGER 7 prints "[", then a tab and "0: 7", then "]", each on its own line.
void Value::describe(std::string& out, int depth) const {
    std::vector<std::pair<std::string, const Value*>> entries;
    const char* open = "{\n";
    const char* close = "}\n";
    switch (getType()) {
    case Type::VECTOR: {
        const ValueVector& elements = asValueVector();
        for (size_t i = 0; i < elements.size(); ++i) {
            entries.emplace_back(std::to_string(i), &elements[i]);
        }
        open = "[\n";
        close = "]\n";
        break;
    }
    case Type::MAP:
        for (const auto& entry : asValueMap()) {
            entries.emplace_back(entry.first, &entry.second);
        }
        break;
    case Type::INT_KEY_MAP:
        for (const auto& entry : asIntKeyMap()) {
            entries.emplace_back(std::to_string(entry.first), &entry.second);
        }
        break;
    default:
        // No indent here: for a nested value the caller has already written the tabs and the key
        // on this line.
        out += asString();
        out += '\n';
        return;
    }
    // A nested container follows its "key: " on the same line, so it breaks the line before its
    // bracket; at depth 0 getDescription has already done so.
    if (depth > 0) {
        out += '\n';
    }
    out.append(static_cast<size_t>(depth), '\t');
    out += open;
    for (const auto& entry : entries) {
        out.append(static_cast<size_t>(depth + 1), '\t');
        out += entry.first;
        out += ": ";
        entry.second->describe(out, depth + 1);
    }
    out.append(static_cast<size_t>(depth), '\t');
    out += close;
}

double ss_atof(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    char buffer[256];
    // Text longer than 255 characters is cut there, which leaves room for the terminator, and
    // strnlen looks no further than that.
    const size_t length = strnlen(text, sizeof(buffer) - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    // The cut is on the text, before reading: at most 7 decimals remain.
    const char* point = std::strchr(buffer, '.');
    // Offset 8 keeps the point and seven digits. The bound keeps the write inside the buffer: a
    // point at 247 writes index 255, the last one, and from 248 on the cut to 255 characters
    // leaves six decimals at most. In a shorter text the write lands at or behind the existing
    // terminator and changes nothing.
    if (point != nullptr && point - buffer < 248) {
        buffer[(point - buffer) + 8] = '\0';
    }
    // strtod stops at the first character that does not fit, so "12px" gives 12 and text that
    // starts with no number gives 0.
    return std::strtod(buffer, nullptr);
}

} // namespace slots_kelvo
