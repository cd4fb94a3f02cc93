#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// A scene of the engine's own elements (textured sprites, bitmap and
// TrueType labels, a panel, drawn shapes, a progress ring, missing-art
// boxes, running actions) for the window and the screenshot to show until
// the game's own start-up runs. Its pictures come from `mediaFolder`
// (ending with "/") and from pixels made here. Returns an autoreleased
// scene sized to the design resolution.
engine::Scene* createDemoScene(const char* mediaFolder);

} // namespace desktop
