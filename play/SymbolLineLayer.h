#pragma once

#include "engine/scene/Layer.h"
#include "play/EffectSeam.h"

#include <string>

namespace engine {
class ClippingNode;
class Node;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class DrawLineNode;
class ScoredLine;
class SpinResult;

// The win-presentation layer over the reels (tag 104, z 5 in the play
// scene). It shows the winning lines of a spin: all together, then one by
// one, blinking once a second, with coloured cell frames, symbol animations
// and the wild sounds; after its first 3.0 s it tells the reel layer to go
// on ("MSG_FINISH_ONE_CIRCLE_DRAW_LINE"), and it cycles until the next
// "MSG_STOP_DRAW_LINE". It also answers the celebrations and symbol effects
// the reel layer asks for. It holds one reference to the result it shows.
// Built after the reel layer (it takes the reel window's place and size).
// Engine thread only.
class SymbolLineLayer : public engine::Layer {
public:
    // Autoreleased, or null when the layer cannot be set up.
    static SymbolLineLayer* create();
    ~SymbolLineLayer() override;

    void onEnter() override;
    // Also stops the inline wilds' looping sound.
    void onExit() override;
    bool init() override;

    // --- The winning-line display ---------------------------------------------

    // "MSG_DRAW_LINE": shows the lines of `result` from now on (tick 1 at once).
    void drawLine(SpinResult* result);
    // "MSG_STOP_DRAW_LINE": the display and the symbol animations stop, the
    // inline wilds go, the result is let go and the lines are hidden.
    void stopDrawLine();
    // One second of the display.
    void drawLineStep(float elapsed);
    // The sound of the strongest wild on `line`, if any.
    void playWildEffectIfNeed(const ScoredLine* line);

    // --- Effects (see LineLayerEffects.cpp) ------------------------------------

    void showBigWin();
    void showMegaWin();
    // "MSG_SHOW_LEVELUP" with the new level.
    void showLevelup(int level);
    // "MSG_DISMISS_LEVELUP" and the panel's own closing: announces a
    // machine the new level unlocked, or the dismissal.
    void dismissLevelup();
    void startCoinsAnimation();
    void startExpAnimation(const engine::NotificationPayload& flight);
    void showFiveOfKind(SpinResult* result);
    void showWildInline(SpinResult* result);
    void showWildSpellAnimation();
    void removeWildSpellAnimation();

    // Which line last played its wild sound (several lines), or the shown
    // ticks of a single line; -1 at the start of each display.
    int lastWildSoundLine = -1;
    int bigWinSoundId = -1;
    // The inline wilds' looping sound, stopped with the display.
    int inlineWildSoundId = -1;
    // The result whose lines are shown; one reference held while it is.
    SpinResult* currentResult = nullptr;
    DrawLineNode* drawLineNode = nullptr;
    // Inverted: the lines and frames show only outside the frames' insides.
    engine::ClippingNode* clipNode = nullptr;
    // The outer and inner polygons of the shown cell frames; retained.
    engine::Node* frameNode = nullptr;
    engine::Node* stencilNode = nullptr;

protected:
    SymbolLineLayer();

private:
    void observe();
    // Holds `result` (or nothing) as the result shown.
    void keepResult(SpinResult* result);
    // The frame of the cell of `line` in `col`, and the symbol animation of a framed cell.
    void frameCell(const ScoredLine& line, int col);
    void stopSymbolAnimations();

    EffectSeam celebration;
    EffectSeam fiveOfKind;
    EffectSeam inlineWild;
    // A level-up panel is open and not yet dismissed.
    bool levelupOpen = false;
};

} // namespace slots_kelvo
