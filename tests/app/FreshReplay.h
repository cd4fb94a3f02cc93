#pragma once

#include "app/GameScene.h"

// The base scene's replay is the process's: a test starts it afresh.
inline void forgetTheReplay() {
    slots_kelvo::GameScene::pendingProductIds.clear();
    slots_kelvo::GameScene::pendingOrderIds.clear();
    slots_kelvo::GameScene::pendingPurchaseData.clear();
    slots_kelvo::GameScene::pendingSignatures.clear();
    slots_kelvo::GameScene::pendingCursor = 0;
    slots_kelvo::GameScene::replayStep = slots_kelvo::GameScene::ReplayStep::WAITING;
}
