#pragma once

namespace slots_kelvo {

// The big and mega win's count-up, in 64 bits: a 200th of the total per
// frame (at least 1), so any win of 400 or more is counted in 200 to 300
// frames and a smaller one by 1 a frame.
long long countUpStep(long long total);
// The amount shown after one more frame: `shown` + `step`, never past `total`.
long long nextCountUpAmount(long long shown, long long step, long long total);

} // namespace slots_kelvo
