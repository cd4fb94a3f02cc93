/*
 * Keeps the route table as two maps, one for each direction, which add() fills together: codeOf
 * looks up by text and routeOf by code.
 */
#include "pomelo/RouteDictionary.h"

namespace pomelo {

bool RouteDictionary::fromJson(const json_t* dict, RouteDictionary& out, std::string& error) {
    // Filled aside and moved out only at the end, so a bad entry halfway leaves out as it was.
    RouteDictionary table;
    if (dict) {
        if (!json_is_object(dict)) {
            error = "the route dictionary is not an object";
            return false;
        }
        const char* route;
        json_t* code;
        json_object_foreach(const_cast<json_t*>(dict), route, code) {
            // The range is tested before the cast to 16 bits, which would turn 65536 into 0.
            if (!json_is_integer(code) || json_integer_value(code) < 0 || json_integer_value(code) > 0xFFFF) {
                error = std::string("the route dictionary gives \"") + route + "\" a code that is not 0 to 65535";
                return false;
            }
            table.add(route, static_cast<uint16_t>(json_integer_value(code)));
        }
    }
    out = std::move(table);
    return true;
}

void RouteDictionary::add(const std::string& route, uint16_t code) {
    _codes[route] = code;
    _routes[code] = route;
}

bool RouteDictionary::codeOf(const std::string& route, uint16_t& code) const {
    const auto found = _codes.find(route);
    if (found == _codes.end()) {
        return false;
    }
    code = found->second;
    return true;
}

const std::string* RouteDictionary::routeOf(uint16_t code) const {
    // The pointer returned leads into the map, so it is good only while the table keeps that
    // entry.
    const auto found = _routes.find(code);
    return found == _routes.end() ? nullptr : &found->second;
}

} // namespace pomelo
