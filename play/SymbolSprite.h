#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/nodes/Sprite.h"

#include <string>

namespace engine {
class Armature;
class Label;
} // namespace engine

namespace slots_kelvo {

// One reel cell: a symbol's picture, the experience badge of an "Exp" cell
// and the symbol's animation. The reel layer makes twenty of them once per
// machine and recycles them while the reels turn. Engine thread only.
class SymbolSprite : public engine::Sprite {
public:
    using MovementCallback = engine::ArmatureAnimation::MovementEventCallback;

    // An autoreleased cell showing `image`: the loose file of that name when
    // the asset index lists one, else the sprite frame of that name. A
    // picture found in neither makes no cell (null), unless the engine's
    // placeholder art is on (then the cell works and shows a labelled box).
    static SymbolSprite* create(const std::string& image);
    // Removes a running animation from the window.
    ~SymbolSprite() override;

    // Shows `image` by the rule of `create`; a picture found nowhere leaves
    // the cell without one (drawn as a labelled box).
    void showPicture(const std::string& image);
    // An "Exp" cell shows `expBet` with thousands separators in its badge;
    // any other cell loses its badge.
    void updateExpIfNeed(int expBet);
    // Starts the symbol's animation over the cell, in the cell's parent,
    // unless one already runs. `loop` goes to the armature's play (-1: the
    // movement's own setting); `callback`, when set, receives its movement
    // events. The special symbols hide the cell meanwhile.
    void runSymbolAction(int loop, const MovementCallback& callback);
    // Ends the animation (unloading the file of a special symbol that is not
    // "Wild") and shows the cell again unless `stayHidden` is set.
    void stopSymbolAction();
    // Plays armature `name` from "<name>.ExportJson" over the cell, at z 13
    // in its parent; nothing when an animation runs, the file is missing or
    // holds no such animation, or the cell has no parent.
    void attachSymbolArmature(const std::string& name, int loop, const MovementCallback& callback);
    // An "Exp" cell posts "MSG_DO_EXP_ANIMATION" with the flight from its
    // place to the experience bar; other cells post nothing.
    void runExpAction();

    std::string symbolName;
    // The running animation, a child of the cell's parent; retained while
    // it runs, null when none runs.
    engine::Armature* armature = nullptr;
    // The badge of an "Exp" cell, a child of the cell; null on other cells.
    engine::Label* expLabel = nullptr;
    // Kept hidden when an animation stops (the wild spell covers the column).
    bool stayHidden = false;

protected:
    SymbolSprite() = default;

private:
    // The texture of the loose file `image` when the asset index lists one
    // and it loads; null otherwise.
    static engine::Texture2D* listedFileTexture(const std::string& image);

    // The file to unload when the running animation stops; empty for none.
    std::string fileUnloadedAtStop;
};

} // namespace slots_kelvo
