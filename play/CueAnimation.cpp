#include "play/CueAnimation.h"

#include "engine/armature/MovementEventType.h"
#include "play/SymbolSprite.h"

#include <memory>

namespace slots_kelvo {

void playCueAnimations(const std::vector<SymbolSprite*>& cells, const std::function<void()>& then) {
    for (size_t i = 1; i < cells.size(); ++i) {
        cells[i]->runSymbolAction(-1, nullptr);
    }
    if (cells.empty()) {
        then();
        return;
    }
    SymbolSprite* first = cells.front();
    auto done = std::make_shared<bool>(false);
    first->runSymbolAction(0, [done, then](engine::Armature*, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::COMPLETE && !*done) {
            *done = true;
            then();
        }
    });
    if (!first->armature) {
        *done = true;
        then();
    }
}

} // namespace slots_kelvo
