#pragma once

namespace slots_kelvo {

class AnsweringSeam;
class SpinResult;

// Stands in for the wild-magic effect until it is built.
namespace WildMagicSeam {

// Answers "MSG_SHOW_WILD_MAGIC" of `result` as the effect would: the wilds
// shown ("MSG_ON_MAGICLIGHT_BOMB"), then its end ("MSG_ON_WILD_ANIMATION_END"),
// both with the result; only the end when the armed wild spell already
// covers every magic cell (all in reel 0). Autoreleased; add it to the scene.
AnsweringSeam* create(SpinResult* result);

} // namespace WildMagicSeam

} // namespace slots_kelvo
