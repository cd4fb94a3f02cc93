/*
 * Starts the symbol action of every cell, but ties `then` to the first cell's armature alone. With
 * no cells, `then` is handed to a later frame instead.
 */
#include "play/CueAnimation.h"

#include "play/EffectEnd.h"
#include "play/SymbolSprite.h"

#include <utility>

namespace slots_kelvo {

void playCueAnimations(engine::Node* host, const std::vector<SymbolSprite*>& cells, std::function<void()> then) {
    for (size_t i = 1; i < cells.size(); ++i) {
        cells[i]->runSymbolAction(-1, nullptr);
    }
    if (cells.empty()) {
        endOnLaterFrame(host, std::move(then));
        return;
    }
    SymbolSprite* first = cells.front();
    first->runSymbolAction(0, nullptr);
    endAfterFirstRound(first->armature, host, std::move(then));
}

} // namespace slots_kelvo
