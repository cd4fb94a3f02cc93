/*
 * Writes an automatic run's figures as one JSON line and decides whether the run succeeded. The
 * machine tag is the one free text among the figures, so it alone goes through the escaping
 * helper.
 */
#include "desktop/AutoPlayReport.h"

#include <cstdio>

namespace desktop {

namespace {

// `text` as a JSON string: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned int>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

std::string AutoPlayReport::jsonLine() const {
    return "{\"machine\":" + jsonString(machine) + ",\"spins\":" + std::to_string(spins) +
           ",\"coinsShown\":" + std::to_string(coinsShown) + ",\"coinsServer\":" + std::to_string(coinsServer) +
           ",\"sessions\":" + std::to_string(sessions) + ",\"freeSpins\":" + std::to_string(freeSpins) +
           ",\"bonusGames\":" + std::to_string(bonusGames) + ",\"reconnects\":" + std::to_string(reconnects) +
           "}";
}

bool AutoPlayReport::passed() const {
    // A run that ended early fails even with equal coins, because backInLobby is then still false.
    return spins == spinsWanted && failures == 0 && backInLobby && coinsShown == coinsServer;
}

} // namespace desktop
