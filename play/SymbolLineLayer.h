#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
class ClippingNode;
class Label;
class Layout;
class Node;
class NotificationPayload;
class ParticleSystemQuad;
class Sprite;
class SpriteBatchNode;
} // namespace engine

namespace slots_kelvo {

class DrawLineNode;
class ParticleAnimationParams;
class ScoredLine;
class SpinResult;

// The win-presentation layer over the reels (tag 104, z 5 in the play
// scene). It shows the winning lines of a spin: all together, then one by
// one, blinking once a second, with coloured cell frames, symbol animations
// and the wild sounds; after its first 3.0 s it tells the reel layer to go
// on ("MSG_FINISH_ONE_CIRCLE_DRAW_LINE"), and it cycles until the next
// "MSG_STOP_DRAW_LINE". It also shows the big and mega win, the level-up
// panel, the symbol feature effects and the coin and experience flights,
// each ending with the notification the reel layer waits for (on a later
// frame when its art is missing). It holds one reference to the result it
// shows.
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

    // --- Big and mega win (BigMegaWin.cpp) -------------------------------------

    // "MSG_SHOW_BIG_WIN" and "MSG_SHOW_MEGA_WIN": the session win counted up
    // over the darkened screen; "MSG_BIG_MEGA_WIN_END" 2.0 s after the count
    // has reached it (a tap finishes the count).
    void showBigWin();
    void showMegaWin();
    // The kind's armature from its export file, loaded already, and the
    // amount label `labelBelowCentre` under the visible centre, over the
    // darkened screen; then the count-up and the tap that finishes it.
    void showBigMegaWin(const std::string& exportFile, const std::string& armatureName, float labelBelowCentre);
    // The count-up, every frame while it runs.
    void updateBigWinStep(float elapsed);
    void onBigWinEnd(float elapsed);
    // The celebrations' darkened panel, made on first use and kept.
    void initAnimationBgIfNeed();

    // --- Level-up panel (LevelupPanel.cpp) ---------------------------------------

    // "MSG_SHOW_LEVELUP" with the new level.
    void showLevelup(int level);
    // "MSG_DISMISS_LEVELUP" and the collect button: closes an open panel and
    // announces a machine the new level unlocked, or the dismissal.
    void dismissLevelup();
    // A reward icon at `x` of `parent` with its count under it, both transparent.
    engine::Node* addLevelupBonus(const std::string& image, float x, int count, engine::Node* parent);
    // A transparent row of `parent` at `y`: the value, then its title.
    engine::Node* showLevelupLabel(int value, engine::Node* parent, const std::string& title, float y);

    // --- Symbol feature effects (SymbolFeatureEffects.cpp) ----------------------

    // "MSG_SHOW_FIVEOFALINE": "MSG_ON_FIVEOFALINE_END" 3.0 s later.
    void showFiveOfKind(SpinResult* result);
    // "MSG_SHOW_WILD_INLINE": a wild grows over each reel turned wild;
    // "MSG_ON_WILD_ANIMATION_END" once, when the first growth completes.
    void showWildInline(SpinResult* result);
    // The big wild over reel column 0 while the wild spell is armed.
    void showWildSpellAnimation();
    void removeWildSpellAnimation();

    // --- Coin and experience flights (ParticleFlight.cpp) -----------------------

    // "MSG_DO_COINS_ANIMATION": coins from the win label to the coin label;
    // a flight handed in (a reward's coins from the button pressed) flies as
    // given, without the start sound, which its sender plays.
    void startCoinsAnimation(const engine::NotificationPayload& flight);
    // "MSG_DO_EXP_ANIMATION": stars to the experience bar, between the two
    // points of the flight given, or the control bar's anchors without one.
    void startExpAnimation(const engine::NotificationPayload& flight);
    // One flight into `params->parent`: two trails and four sprite streams
    // on curves from `from` to `to`, leaving one after another; 1.4 s after
    // the start its six nodes go and its arrival sound plays. The flight is
    // the record's one owner from then on: it holds it until that moment and
    // then lets it go. Nothing without a parent.
    static void startParticleAnimation(ParticleAnimationParams* params);
    // The coins' flight (their trails, sprites and arrival sound) from `from`
    // to `to` inside `parent`, without the start sound: the caller plays its
    // own. Screens outside the machine fly their coins with it.
    static void flyCoins(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to);
    // Places `trail` at `from` and flies it to `to` after `delay` seconds.
    static void fillInParticle(engine::ParticleSystemQuad* trail, const engine::Vec2& from, const engine::Vec2& to,
                               const engine::Vec2& control, float delay);
    // Animates and spins `sprite` and flies `batch` (which holds it) from
    // `params->from` to `params->to` after `delay` seconds.
    static void fillInSprite(engine::Sprite* sprite, engine::SpriteBatchNode* batch,
                             const ParticleAnimationParams& params, const engine::Vec2& control, float delay);

    // Which line last played its wild sound (several lines), or the shown
    // ticks of a single line; -1 at the start of each display.
    int lastWildSoundLine = -1;
    int bigWinSoundId = -1;
    // The amount the count-up shows and adds per frame.
    long long bigWinShown = 0;
    long long bigWinStep = 0;
    // The counted amount; a child of animationBg while a celebration runs.
    engine::Label* bigWinLabel = nullptr;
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
    // Black at half opacity over the visible area, at z 14: the big and mega
    // win, five of a kind and the level-up panel fill it one at a time.
    engine::Layout* animationBg = nullptr;

protected:
    SymbolLineLayer();

private:
    void observe();
    // Holds `result` (or nothing) as the result shown.
    void keepResult(SpinResult* result);
    // The frame of the cell of `line` in `col`, and the symbol animation of a framed cell.
    void frameCell(const ScoredLine& line, int col);
    void stopSymbolAnimations();

    // Removes what a celebration put on animationBg (its own background stays) and hides it.
    void emptyAnimationBg();
    // The level label grows, then the rewards, then the rows and the button fade in.
    void revealLevelupInStages();

    // The total the count-up reaches.
    long long bigWinTotal = 0;
    // The level-up panel is open and not yet dismissed.
    bool levelupOpen = false;
    // The level-up panel's parts that fade in, children of animationBg while it is open.
    engine::Label* levelupLabel = nullptr;
    std::vector<engine::Node*> levelupIcons;
    std::vector<engine::Node*> levelupRows;
    engine::Node* levelupMenu = nullptr;
};

} // namespace slots_kelvo
