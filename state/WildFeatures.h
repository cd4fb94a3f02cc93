#pragma once

#include <string>
#include <vector>

namespace slots_kelvo {

class ScoredLine;

// The wild features as pure functions over a spin's window: one entry per
// reel, three names per reel, rows top down.
using Window = std::vector<std::vector<std::string>>;

// "Wild", "Wild2" or "Wild3".
bool isWildName(const std::string& name);

// Turns every wild of `reel` into "Wild3"; true when the reel held a wild
// (also one that already was "Wild3").
bool turnWildsIntoWild3(Window& window, int reel);

// Every cell of `reel` becomes "Wild"; nothing for a reel the window lacks.
void fillReelWithWild(Window& window, int reel);

// A plain "Wild" together with a "Scatter" or a "Bonus" in one reel's window.
bool showsWildWithScatterOrBonus(const std::vector<std::string>& reelWindow);

// The first stop of `strip` whose window shows no plain "Wild" with a
// "Scatter" or "Bonus"; -1 when every stop does.
int firstStopWithoutWildWithScatterOrBonus(const std::vector<std::string>& strip);

// A random cell (reel * 3 + row, 0 to 14) for the wild magic: not among
// `chosen` and holding neither "Scatter" nor "Bonus". The draw is retried a
// bounded number of times, then the first such cell is taken; -1 when the
// window has none.
int drawMagicWildCell(const Window& window, const std::vector<int>& chosen);

// The reels the wild-in-line rule expands, in reel order, with the row of
// the line cell whose "Wild" marks each: for every reel, the first paying
// line with a wild whose run reaches the reel and whose cell there is "Wild".
void findWildInLineReels(const Window& window, const std::vector<ScoredLine*>& lines, std::vector<int>& reels,
                         std::vector<int>& rows);

} // namespace slots_kelvo
