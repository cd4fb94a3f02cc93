#pragma once

// Two contenders timed in alternating rounds, the first one ahead in even
// rounds and behind in odd ones, so that a change in the machine's load
// during the run falls on both alike. Header-only, for the benchmarks.

struct RoundTotals {
    double first = 0;  // seconds over all rounds
    double second = 0;
};

// Each contender runs one round and returns its seconds, negative on a
// failure; report(round, firstSeconds, secondSeconds) follows each round.
// False, at the first failure, when one failed.
template <typename First, typename Second, typename Report>
bool alternateRounds(int rounds, First first, Second second, Report report, RoundTotals& totals) {
    for (int round = 0; round < rounds; ++round) {
        double firstSeconds = 0;
        double secondSeconds = 0;
        if (round % 2 == 0) {
            firstSeconds = first();
            secondSeconds = firstSeconds < 0 ? 0 : second();
        } else {
            secondSeconds = second();
            firstSeconds = secondSeconds < 0 ? 0 : first();
        }
        if (firstSeconds < 0 || secondSeconds < 0) {
            return false;
        }
        report(round, firstSeconds, secondSeconds);
        totals.first += firstSeconds;
        totals.second += secondSeconds;
    }
    return true;
}
