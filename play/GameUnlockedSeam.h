#pragma once

namespace slots_kelvo {

class AnsweringSeam;

// Stands in for the machine-unlocked dialog until it is built.
namespace GameUnlockedSeam {

// Answers "MSG_SHOW_GAME_UNLOCK_DLG" as the dialog's continue button would:
// "MSG_ON_LEVELUP_DISMISSED", no object. Autoreleased; add it to the scene.
AnsweringSeam* create();

} // namespace GameUnlockedSeam

} // namespace slots_kelvo
