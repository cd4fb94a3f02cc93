#pragma once

namespace slots_kelvo {

// The experience one spin earns: the bet's share and the share of its "Exp"
// cells, each raised by the machine's extra percentage. The report to the
// server sends the total; the experience bar shows the bet's share when the
// spin starts and the cells' share when their experience flies, so what the
// bar shows always adds up to what was reported.
struct ExperienceGain {
    long long betShare = 0;
    long long cellShare = 0;

    long long total() const { return betShare + cellShare; }
};

// The gain of a spin staked with `totalBet` whose cells give `cellExp`, with
// `extraXp` percent more (0 for none). The extra is computed in single
// precision, the bet's extra rounded from the half in double precision, as
// the server's own records are.
ExperienceGain experienceOf(long long totalBet, long long cellExp, int extraXp);

} // namespace slots_kelvo
