#pragma once

#include <string>

namespace desktop {

// What an automatic player's run came to: the figures of its JSON line and
// what decides its exit status.
struct AutoPlayReport {
    std::string machine;
    // Spins the spin button started.
    int spins = 0;
    // What the coin label showed before leaving the machine.
    long long coinsShown = 0;
    // The player's coins in the last server reply.
    long long coinsServer = 0;
    int sessions = 0;
    int freeSpins = 0;
    int bonusGames = 0;
    // Times the connection-lost dialog's reconnect was pressed.
    int reconnects = 0;

    // The spins asked for.
    int spinsWanted = 0;
    // What went wrong on the way: reports the server refused, spins given
    // up unanswered, spins refused for lack of coins.
    int failures = 0;
    // The run came back to the lobby after its spins.
    bool backInLobby = false;

    // One line, no newline: {"machine":TAG,"spins":N,...}.
    std::string jsonLine() const;
    // Every spin asked for was made and accepted, the run came back to the
    // lobby, and the coins shown are the server's.
    bool passed() const;
};

} // namespace desktop
