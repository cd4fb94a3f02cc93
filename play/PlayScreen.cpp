/*
 * Fills in three callbacks of the shell, which create the play scene, leave a machine and fly
 * coins, each by forwarding to a static function of the play code.
 */
#include "play/PlayScreen.h"

#include "app/ShellScreens.h"
#include "play/PlayScene.h"
#include "play/SymbolLineLayer.h"

namespace slots_kelvo {

void installPlayScreen(ShellScreens& screens) {
    screens.playScene = [](SlotTheme* theme, int lobbyValue) -> engine::Scene* {
        return PlayScene::createScene(theme, lobbyValue);
    };
    screens.leaveMachine = [] { PlayScene::prepareToQuit(); };
    screens.coinFlight = [](engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to) {
        SymbolLineLayer::flyCoins(parent, from, to);
    };
}

} // namespace slots_kelvo
