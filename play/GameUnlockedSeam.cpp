/*
 * Gives an AnsweringSeam its single answer, a notification paired with a null object.
 */
#include "play/GameUnlockedSeam.h"

#include "play/AnsweringSeam.h"

namespace slots_kelvo {

AnsweringSeam* GameUnlockedSeam::create() {
    return AnsweringSeam::create({{"MSG_ON_LEVELUP_DISMISSED", nullptr}});
}

} // namespace slots_kelvo
