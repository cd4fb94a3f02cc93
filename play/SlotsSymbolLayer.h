#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "play/ColumnState.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
class ClippingNode;
class Node;
class Sprite;
template <class T>
class Vector;
} // namespace engine

namespace slots_kelvo {

// The play scene's layer of the five reels: the machine's background, the
// clipping reel window with its twenty cells (PlayScreenState::reelSprites),
// one state and one strip position per column. The play scene makes it
// once per visit of a machine, after PlayScreenState's theme and layout are
// set and the controller holds the machine's reels. Engine thread only.
class SlotsSymbolLayer : public engine::Layer {
public:
    // An autoreleased layer, or null when the base layer or a cell cannot be set up.
    static SlotsSymbolLayer* create();
    // Ends its subscriptions and lets go of its cells.
    ~SlotsSymbolLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The centre of the cell at `row` (0 above the window) of `col`, in the
    // reel window's coordinates.
    engine::Vec2 getSpriteCoor(int row, int col);

    // The stop request: from spin state 1 the spin state becomes 2 and so
    // does every scrolling column. Nothing in any other spin state.
    void stopScroll();

    // The symbol of the strip position that enters `col` at its next step.
    std::string enteringSymbol(int col);
    // One step of `col` after its cells moved one row down: the cell that
    // left the window at the bottom shows `symbol` and goes back above the
    // window (hidden in column 0 while the wild spell is armed), the cells
    // take their new rows in PlayScreenState::reelSprites and the column's
    // strip position moves one back, wrapping around the strip. A column
    // outside the reels is refused with a log line.
    void recycleColumnCell(int col, const std::string& symbol);
    // The four cells of `col` in row order, for the move that carries them;
    // empty for a column outside the reels.
    engine::Vector<engine::Node*> columnCells(int col) const;

    engine::Sprite* background = nullptr;
    engine::Armature* freeSpinArmature = nullptr;
    engine::Armature* minerArmature = nullptr;
    // Where the last touch that began in the reel window went down, in scene coordinates.
    engine::Vec2 touchStart;
    std::function<void()> levelupContinuation;
    std::vector<STATE> columnStates;
    // Per column, the strip position whose symbol enters at the next step.
    std::vector<int> stripPositions;
    int freeSpinsLeft = 0;
    bool reelWaitMusicOn = false;

protected:
    SlotsSymbolLayer();

private:
    bool validColumn(int col, const char* operation) const;
    engine::ClippingNode* reelWindow() const;
    void addBackground();
    void addOceanBubbles();
    void addBackingPanel();
    void addReelWindow();
    // False when a cell cannot be made.
    bool fillReelWindow();
};

} // namespace slots_kelvo
