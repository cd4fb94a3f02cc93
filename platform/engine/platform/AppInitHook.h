#pragma once

namespace engine {

// The game's app-init hook, which the game defines once. The engine calls it
// once per process, on the engine thread, when its drawing surface first
// exists and just before the launch: it makes the game's one Application, a
// plain allocation that the engine keeps for the life of the process
// (Application::getInstance).
void applicationInit();

} // namespace engine
