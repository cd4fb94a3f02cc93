#include "VampirePlayers.h"

using slots_kelvo::VampireRules;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A touch to a card whose face is up: the back's turn and the face's.
constexpr double kFaceUp = VampireRules::BACK_TURN_SECONDS + VampireRules::FACE_TURN_SECONDS;
// Two kinds up until they turn back, which takes a frame.
constexpr double kMismatch = VampireRules::MISMATCH_SHOWN_SECONDS + kFrame;

// The game's clock and what has been found against it.
class Table {
public:
    Table(const std::vector<int>& deck, const VampireRules::PairTable& values)
        : _deck(deck), _values(values), _matched(deck.size(), false),
          _end(VampireRules::ticksToRunOut() * VampireRules::TICK) {}

    bool timeLeft() const { return _time < _end; }
    int kind(int card) const { return _deck[static_cast<size_t>(card)]; }
    bool matched(int card) const { return _matched[static_cast<size_t>(card)]; }
    bool allFound() const { return _found == VampireRules::PAIRS; }

    // Touches `first`, then `second` once the player may (after `decide`
    // seconds); true when both touches came in time.
    bool open(int first, int second, double decide) {
        if (!timeLeft()) {
            return false;
        }
        const double secondTouch = _time + decide;
        _time = secondTouch + kFaceUp;
        if (secondTouch >= _end) {
            return false;
        }
        if (kind(first) != kind(second)) {
            _time += kMismatch;
            return true;
        }
        _matched[static_cast<size_t>(first)] = _matched[static_cast<size_t>(second)] = true;
        _score += VampireRules::pairValue(_values, kind(first));
        ++_found;
        return true;
    }
    long long score() const { return _score; }

private:
    const std::vector<int>& _deck;
    const VampireRules::PairTable& _values;
    std::vector<bool> _matched;
    double _end;
    double _time = 0;
    long long _score = 0;
    int _found = 0;
};

} // namespace

long long perfectPlayerScore(const std::vector<int>& deck, const VampireRules::PairTable& values) {
    Table table(deck, values);
    // The card of each kind seen and not matched, -1 for none.
    std::vector<int> seen(VampireRules::KINDS + 1, -1);
    std::vector<int> knownPairs;
    int next = 0;
    const int cards = static_cast<int>(deck.size());
    while (!table.allFound() && table.timeLeft()) {
        if (!knownPairs.empty()) {
            const int kind = knownPairs.back();
            knownPairs.pop_back();
            int first = -1;
            int second = -1;
            for (int card = 0; card < cards; ++card) {
                if (!table.matched(card) && table.kind(card) == kind) {
                    (first < 0 ? first : second) = card;
                }
            }
            table.open(first, second, kFrame);
            continue;
        }
        if (next >= cards) {
            break;
        }
        const int first = next++;
        const int kind = table.kind(first);
        const int partner = seen[static_cast<size_t>(kind)];
        // The kind shows once the back has turned; the second touch waits for it.
        const double decide = VampireRules::BACK_TURN_SECONDS;
        if (partner >= 0) {
            seen[static_cast<size_t>(kind)] = -1;
            table.open(first, partner, decide);
            continue;
        }
        if (next >= cards) {
            break;
        }
        const int second = next++;
        const int secondKind = table.kind(second);
        if (!table.open(first, second, decide) || secondKind == kind) {
            continue;
        }
        seen[static_cast<size_t>(kind)] = first;
        if (seen[static_cast<size_t>(secondKind)] >= 0) {
            seen[static_cast<size_t>(secondKind)] = -1;
            knownPairs.push_back(secondKind);
        } else {
            seen[static_cast<size_t>(secondKind)] = second;
        }
    }
    return table.score();
}

long long randomPlayerScore(const std::vector<int>& deck, const VampireRules::PairTable& values,
                            const slots_kelvo::RandomDraw& draw) {
    Table table(deck, values);
    while (!table.allFound() && table.timeLeft()) {
        std::vector<int> down;
        for (int card = 0; card < static_cast<int>(deck.size()); ++card) {
            if (!table.matched(card)) {
                down.push_back(card);
            }
        }
        slots_kelvo::shuffleWith(down, draw);
        table.open(down[0], down[1], kFrame);
    }
    return table.score();
}
