#pragma once

#include "bonus/BonusNodes.h"

// The visible areas the game lays out on: the phone's and the tablet's design sizes.
namespace layout_screens {

inline const slots_kelvo::VisibleArea kPhone{{0, 0}, {1920, 1080}};
inline const slots_kelvo::VisibleArea kTablet{{0, 0}, {2048, 1536}};

} // namespace layout_screens
