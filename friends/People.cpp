/*
 * Makes blank person records already handed to autorelease, so whoever keeps one must hold it.
 */
#include "friends/People.h"

namespace slots_kelvo {

People* People::create() {
    auto* people = new People();
    people->autorelease();
    return people;
}

} // namespace slots_kelvo
