#include "play/PlayScreen.h"

#include "app/ShellScreens.h"
#include "play/PlayScene.h"

namespace slots_kelvo {

void installPlayScreen(ShellScreens& screens) {
    screens.playScene = [](SlotTheme* theme, int lobbyValue) -> engine::Scene* {
        return PlayScene::createScene(theme, lobbyValue);
    };
    screens.leaveMachine = [] { PlayScene::prepareToQuit(); };
}

} // namespace slots_kelvo
