#pragma once

namespace slots_kelvo {

class AnsweringSeam;
class SpinResult;

// Stands in for the free-spin summary dialog until it is built.
namespace FreeSpinEndSeam {

// Answers "MSG_SHOW_FREE_END_DLG" as closing the summary would:
// "MSG_ONFREESPIN_DLG_END" with `result`. Autoreleased; add it to the scene.
AnsweringSeam* create(SpinResult* result);

} // namespace FreeSpinEndSeam

} // namespace slots_kelvo
