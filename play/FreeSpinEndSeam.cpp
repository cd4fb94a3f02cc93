/*
 * Gives an AnsweringSeam its single answer, the summary's end notification paired with `result`.
 */
#include "play/FreeSpinEndSeam.h"

#include "core/SpinResult.h"
#include "play/AnsweringSeam.h"

namespace slots_kelvo {

AnsweringSeam* FreeSpinEndSeam::create(SpinResult* result) {
    return AnsweringSeam::create({{"MSG_ONFREESPIN_DLG_END", result}});
}

} // namespace slots_kelvo
