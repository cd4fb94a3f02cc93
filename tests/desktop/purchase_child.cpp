// A game process that buys one coin package through the purchase dialog and
// stops at a chosen point between the store's success and the server's
// reply, for a test to kill it there; or only logs in and says its coins.
// The game's Java side (the store stand-in) keeps its files in DATA, as the
// desktop program's does with --data DATA, so both are one device.
//
//   kelvo-purchase-child DATA coins       prints "COINS <n>" and ends
//   kelvo-purchase-child DATA unsent      the connection drops before the store answers:
//                                         the verification is never sent
//   kelvo-purchase-child DATA reply-lost  the server applies it; its reply never reaches the dialog
//   kelvo-purchase-child DATA leave       the verification is sent; on SIGTERM the game ends
//                                         as the desktop program's does, whatever the server does
//
// At the stopping point it prints "KILL-POINT" and waits, running no more frames;
// in "leave" it prints "LEAVE-POINT" and runs frames until SIGTERM.

#include "support/EngineFrames.h"

#include "app/GameShutdown.h"
#include "dialogs/PayDialogLayer.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/jni/JavaVmLauncher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Me.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using slots_kelvo::SlotsKelvoClient;

// The outcome, should the dialog ever hear one.
class OneCoinPackage : public slots_kelvo::PayDialogLayer {
public:
    static OneCoinPackage* create() {
        auto* dialog = new OneCoinPackage();
        return engine::autoreleasedOrNull(dialog, dialog->DialogLayer::init("", false));
    }
    void onPayResult(slots_kelvo::PAYCODE code) override { std::printf("RESULT %d\n", static_cast<int>(code)); }
};

void listen(const char* event, int priority, std::function<void(engine::EventCustom*)> heard) {
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        engine::EventListenerCustom::create(event, std::move(heard)), priority);
}

bool logIn() {
    int code = 0;
    listen("connectCB", -1, [&code](engine::EventCustom* e) {
        const auto* reply = static_cast<slots_kelvo::SlotsKelvoResponse*>(e->getUserData());
        code = reply ? slots_kelvo::valueForKey(reply->result, "code").asInt() : 500;
        if (code == 200) {
            slots_kelvo::SlotsController::getInstance()->parseMe(
                slots_kelvo::valueForKey(reply->result, "user").asValueMap());
        }
    });
    slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    client->setAccount(controller->getDeviceId().c_str(), "", "");
    client->connect();
    return runFramesUntil([&code] { return code != 0; }) && code == 200;
}

slots_kelvo::ShopItem* tier1() {
    slots_kelvo::ShopItem* item = slots_kelvo::SlotsController::getInstance()->parseShopItem(
        {{"sku", slots_kelvo::Value("kelvo.coins.tier1")},
         {"realPrice", slots_kelvo::Value(1.99)},
         {"items", slots_kelvo::Value(slots_kelvo::ValueVector{slots_kelvo::Value(slots_kelvo::ValueMap{
                       {"objType", slots_kelvo::Value(10001)}, {"objCount", slots_kelvo::Value(20000)}})})}});
    item->autorelease();
    return item;
}

volatile std::sig_atomic_t s_leave = 0;

void onTerm(int) {
    s_leave = 1;
}

// Runs frames until SIGTERM, then ends the game as the desktop program does.
int leaveOnTerm() {
    std::signal(SIGTERM, onTerm);
    std::printf("LEAVE-POINT\n");
    std::fflush(stdout);
    while (!s_leave) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        usleep(1000);
    }
    slots_kelvo::shutDownGame();
    return 0;
}

[[noreturn]] void stopHere() {
    std::printf("KILL-POINT\n");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[2] : "";
    if (mode != "coins" && mode != "unsent" && mode != "reply-lost" && mode != "leave") {
        std::fprintf(stderr, "usage: kelvo-purchase-child DATA coins|unsent|reply-lost|leave\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!engine::JavaVmLauncher::start(KELVO_TEST_JAR, KELVO_TEST_NATIVE_LIBRARY,
                                       {std::string("-Dkelvo.data.dir=") + argv[1]})) {
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Texture2D* sheet = engine::Texture2D::create("child.png", engine::Size(64, 64));
    for (const char* picture : {"bg_common_dlg.png", "ic_dlg_loading.png", "bt_dlg_close_nor.png"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 64, 64)), picture);
    }
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
    if (!logIn()) {
        std::fprintf(stderr, "kelvo-purchase-child: the login failed\n");
        return 1;
    }
    std::printf("COINS %lld\n", slots_kelvo::SlotsController::getInstance()->getMe()->coins);
    if (mode == "coins") {
        SlotsKelvoClient::destroyInstance();
        return 0;
    }

    OneCoinPackage* dialog = OneCoinPackage::create();
    scene->addChild(dialog, 16);
    // After the dialog has heard the store's success.
    bool paid = false;
    listen("onPayFinished", 1, [&paid](engine::EventCustom*) { paid = true; });
    bool replyLost = false;
    listen("applyPurchaseCB", -1, [&replyLost](engine::EventCustom* e) {
        replyLost = true;
        e->stopPropagation();
    });
    dialog->purchase(tier1());
    if (mode == "leave") {
        return runFramesUntil([&paid] { return paid; }) ? leaveOnTerm() : 1;
    }
    if (mode == "unsent") {
        SlotsKelvoClient::getInstance()->disconnect();
        if (runFramesUntil([&paid] { return paid; })) {
            stopHere();
        }
    } else if (runFramesUntil([&replyLost] { return replyLost; })) {
        stopHere();
    }
    std::fprintf(stderr, "kelvo-purchase-child: the purchase never reached its stopping point\n");
    return 1;
}
