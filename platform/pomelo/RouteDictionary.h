#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace pomelo {

// The route compression table the server sends in its handshake answer:
// each listed route travels as a 2-byte code instead of its text.
class RouteDictionary {
public:
    // Reads {"route": code, ...}; codes are integers from 0 to 65535. False,
    // with error set and out untouched, for anything else. NULL is an empty
    // table.
    static bool fromJson(const json_t* dict, RouteDictionary& out, std::string& error);

    void add(const std::string& route, uint16_t code);
    // False when the route has no code.
    bool codeOf(const std::string& route, uint16_t& code) const;
    // nullptr when the code is not in the table.
    const std::string* routeOf(uint16_t code) const;

private:
    std::unordered_map<std::string, uint16_t> _codes;
    std::unordered_map<uint16_t, std::string> _routes;
};

} // namespace pomelo
