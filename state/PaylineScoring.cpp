/*
 * Scores a window of symbol numbers payline by payline. scoreWindow gathers a line's cells into a
 * local array and passes it to scoreLine, which measures the run with sameSymbolCount, applies the
 * wild multiplier and adds the result to the shared WindowScore. For the right-to-left pass
 * scoreLine reverses that array and calls itself once more. parseLineColor stands apart and only
 * decodes a colour.
 */
#include "state/PaylineScoring.h"

#include "state/SaturatingInt.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Scatter and Bonus never pay as a run from the line's start; bonuses are counted anywhere on the
// line instead.
bool startsRun(SymbolRole role) {
    return role != SymbolRole::Scatter && role != SymbolRole::Bonus;
}

// Longest line the scoring reads: a payline has one row per reel.
constexpr int kMaxLineLength = SymbolWindow::kMaxReels;

} // namespace

void WindowScore::clear() {
    wins.clear();
    lineWin = 0;
    reverseWin = 0;
    bonusCount = 0;
    bonusWin = 0;
    bonusLineCount = 0;
    fiveOfAKind = false;
}

int sameSymbolCount(const SymbolPayTable& table, const int* ids, int length, int start, bool allowWild) {
    if (start < 0 || start >= length) {
        return 0;
    }
    // With allowWild, A Wild A B from 0 gives 3. A wild base is also continued by wilds of the
    // other kinds.
    const int base = ids[start];
    int n = 1;
    for (int k = start + 1; k < length; ++k) {
        if (ids[k] == base || (allowWild && table.isWild(ids[k]))) {
            ++n;
        } else {
            break;
        }
    }
    return n;
}

bool scoreLine(const SymbolPayTable& table, int* ids, int length, int line, bool reversed, bool rightToLeftPass,
               WindowScore& out) {
    if (length <= 0) {
        return false;
    }
    const int first = ids[0];
    int name = first;
    int count = 0;
    int score = 0;
    if (table.isWild(first)) {
        // Leading wilds can pay as themselves or stand in for the next symbol. Wild Wild A A B
        // compares the pay for 2 wilds with that for 4 A's and takes the larger.
        count = sameSymbolCount(table, ids, length, 0, true);
        score = table.pay(first, count);
        // count equals length when the whole line is wild, and then there is no next symbol to
        // read.
        if (count < length && startsRun(table.role(ids[count]))) {
            const int next = ids[count];
            const int run = sameSymbolCount(table, ids, length, count, true);
            const int asNext = table.pay(next, count + run);
            // On a tie the wilds' own pay stands.
            if (asNext > score) {
                score = asNext;
                name = next;
                count += run;
            }
        }
    } else if (startsRun(table.role(first))) {
        count = sameSymbolCount(table, ids, length, 0, true);
        score = table.pay(first, count);
    }

    LineWin win;
    win.line = line;
    win.reversed = reversed;
    win.count = count;
    for (int k = 0; k < length; ++k) {
        const SymbolRole role = table.role(ids[k]);
        if (role == SymbolRole::Bonus) {
            ++win.bonusCount;
        }
        // Only wilds inside the chosen run count towards the multiplier, whereas bonuses are
        // counted along the whole line.
        if (k < count && table.isWild(ids[k])) {
            ++win.wildCount;
            win.wild2Count += role == SymbolRole::Wild2;
            win.wild3Count += role == SymbolRole::Wild3;
        }
    }
    win.bonusScore = table.pay(table.bonus(), win.bonusCount);
    win.symbol = win.bonusScore > 0 ? table.bonus() : name;
    // A plain "Wild" does not multiply.
    const long long specialWilds = 2LL * win.wild2Count + 3LL * win.wild3Count;
    // Multipliers add up: one Wild2 and one Wild3 make 5, so a pay of 20 becomes 100. The product
    // is formed in 64 bits before it is narrowed.
    win.score = saturateToInt((specialWilds > 0 ? specialWilds : 1) * score);

    if (score > 0 || win.bonusScore > 0) {
        out.lineWin += win.score;
        if (reversed) {
            out.reverseWin += win.score;
        }
        // Bonus count and pay are the largest of any recorded line, not sums; the bonus pay is not
        // part of lineWin.
        out.bonusCount = std::max(out.bonusCount, win.bonusCount);
        if (win.bonusScore > 0) {
            ++out.bonusLineCount;
        }
        out.bonusWin = std::max(out.bonusWin, win.bonusScore);
        out.fiveOfAKind = out.fiveOfAKind || count == 5;
        out.wins.push_back(win);
    }

    // A run of five covers a five-reel line from either end, so a second pass would pay it twice.
    // The reversed flag ends the recursion after one extra pass.
    if (rightToLeftPass && !reversed && count != 5) {
        std::reverse(ids, ids + length);
        scoreLine(table, ids, length, line, true, rightToLeftPass, out);
        return true;
    }
    return false;
}

void scoreWindow(const SymbolPayTable& table, const SymbolWindow& window, const std::vector<std::vector<int>>& paylines,
                 int lineCount, bool rightToLeftPass, WindowScore& out) {
    out.clear();
    const int lines = std::min(lineCount, static_cast<int>(paylines.size()));
    int ids[kMaxLineLength];
    for (int line = 0; line < lines; ++line) {
        const std::vector<int>& rows = paylines[static_cast<size_t>(line)];
        const int length = static_cast<int>(rows.size());
        // Tested before any cell is stored, because a longer row would overrun ids.
        bool inWindow = length <= kMaxLineLength;
        for (int reel = 0; inWindow && reel < length; ++reel) {
            ids[reel] = window.at(reel, rows[static_cast<size_t>(reel)]);
            // One kNone cell drops the whole line, as scoreLine needs numbers the table knows.
            inWindow = ids[reel] != SymbolPayTable::kNone;
        }
        if (inWindow) {
            // The result can be ignored: ids may come back reversed, but the next line refills it.
            scoreLine(table, ids, length, line, false, rightToLeftPass, out);
        }
    }
}

std::vector<int> parseLineColor(const std::string& text) {
    std::vector<int> rgb(3, 0);
    for (size_t channel = 0; channel < 3; ++channel) {
        const size_t at = channel * 2;
        // "FF800" gives 255, 128, 0: the lone last digit makes no channel.
        if (at + 1 >= text.size()) {
            break;
        }
        const int high = hexDigit(text[at]);
        const int low = hexDigit(text[at + 1]);
        // A bad character zeroes just its own channel: "FFG080" gives 255, 0, 128.
        if (high >= 0 && low >= 0) {
            rgb[channel] = high * 16 + low;
        }
    }
    return rgb;
}

} // namespace slots_kelvo
