#pragma once

namespace engine {
class EventCustom;
class EventListenerCustom;
class Node;
class NotificationPayload;
} // namespace engine

namespace desktop {

// What the automatic player learns without touching anything, from its
// construction to its destruction: the play screen's notifications about
// spins and sessions, and the server's replies to spin reports. Counts only
// grow, so a reader compares them with what it saw before acting. Engine
// thread only; destroyed before the director.
class AutoPlayWatch {
public:
    AutoPlayWatch();
    ~AutoPlayWatch();
    AutoPlayWatch(const AutoPlayWatch&) = delete;
    AutoPlayWatch& operator=(const AutoPlayWatch&) = delete;

    // "MSG_ON_SPIN_STARTED": the reels began to turn.
    int spinStarts() const { return _spinStarts; }
    // "MSG_ALLACTION_STOPPED": a session and all its effects are over.
    int actionsStopped() const { return _actionsStopped; }
    // "MSG_SPIN_SESSION_END".
    int sessions() const { return _sessions; }
    // Free spins won in the sessions that ended.
    int freeSpins() const { return _freeSpins; }
    // "MSG_BONUS_END": bonus games played to their end.
    int bonusGames() const { return _bonusGames; }
    // "MSG_SPIN_ABANDONED": spins the reels gave up (refused or unanswered).
    int abandonedSpins() const { return _abandonedSpins; }
    // "MSG_SHOW_OUTOFCOIN": spins refused for lack of coins.
    int outOfCoins() const { return _outOfCoins; }
    // Replies to spin and prize reports ("updateCB") other than 200.
    int refusedReports() const { return _refusedReports; }
    // Whether a report was accepted, and the player's coins in the last one.
    bool hasServerCoins() const { return _hasServerCoins; }
    long long serverCoins() const { return _serverCoins; }

private:
    void count(const char* name, int& counter);
    void onSessionEnd(const engine::NotificationPayload& payload);
    void onReportReply(engine::EventCustom* event);

    // The notifications' target; holds one reference.
    engine::Node* _observer;
    // Held by the dispatcher; removed on destruction.
    engine::EventListenerCustom* _replyListener;
    int _spinStarts = 0;
    int _actionsStopped = 0;
    int _sessions = 0;
    int _freeSpins = 0;
    int _bonusGames = 0;
    int _abandonedSpins = 0;
    int _outOfCoins = 0;
    int _refusedReports = 0;
    bool _hasServerCoins = false;
    long long _serverCoins = 0;
};

} // namespace desktop
