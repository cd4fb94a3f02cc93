#pragma once

// The game's own start-up run in the test's process against the dev server
// that ctest's fixture runs, with the desktop program's resources
// (KELVO_DESKTOP_RESOURCES), a writable folder of the test's own and the
// lobby installed for the shell. The test program registers the JVM
// environment (support/JvmTestEnvironment.h).
#include "app/ShellScreens.h"
#include "dialogs/AdLayer.h"
#include "dialogs/ShellDialogs.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widget.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "play/PlayScreen.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "support/InputDriver.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class GameOnDevserver : public ::testing::Test {
protected:
    // Skips the test when there is no fixture server to talk to; a subclass
    // that sets up more checks IsSkipped() first.
    void SetUp() override {
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(KELVO_DESKTOP_RESOURCES "/");
        slots_kelvo::installLobbyScreen(slots_kelvo::shellScreens());
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&posts);
        engine::setPlaceholderArt(false);
        slots_kelvo::shellScreens() = slots_kelvo::ShellScreens();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        vorn::facebook::Facebook::destroyInstance();
        vorn::facebook::Session::destroyAllSessions();
        engine::Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    // The play screen and the shell's dialogs too, as the program installs them.
    static void installPlayAndDialogs() {
        slots_kelvo::installPlayScreen(slots_kelvo::shellScreens());
        slots_kelvo::installShellDialogs(slots_kelvo::shellScreens());
    }
    // The art still to come drawn as boxes a finger can press, as in the
    // desktop program, until TearDown.
    static void usePlaceholderArt() { engine::setPlaceholderArt(true); }
    // Counts the posts of the notification `name` into `count` until TearDown.
    void countPosts(const char* name, int& count) {
        engine::NotificationCenter::getInstance()->addObserver(
            &posts, [&count](const engine::NotificationPayload&) { ++count; }, name);
    }
    // A finger on the middle of `node`.
    void touch(engine::Node* node) {
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(node->getContentSize()) / 2);
        input.tap(centre.x, centre.y);
    }

    // An offer (a house ad, the out-of-coins offer) has no button: a player
    // closes it by its close corner. True when one was open.
    bool closeOffer() {
        const slots_kelvo::AdLayer* offer = nullptr;
        engine::Director::getInstance()->getRunningScene()->visit(
            [&offer](engine::Node* node, const engine::AffineTransform&) {
                if (auto* found = dynamic_cast<const slots_kelvo::AdLayer*>(node)) {
                    offer = found;
                }
            });
        if (offer) {
            const engine::Vec2 corner = offer->closeCornerPoint();
            input.tap(corner.x, corner.y);
        }
        return offer != nullptr;
    }

    // The lobby's entry of the machine `tag` in its machine list, or null.
    static engine::Widget* machineEntry(slots_kelvo::LobbyScene* lobby, const std::string& tag) {
        auto* layer = lobby ? dynamic_cast<slots_kelvo::LobbyMainLayer*>(
                                  lobby->getChildByTag(slots_kelvo::LobbyScene::MAIN_LAYER_TAG))
                            : nullptr;
        for (int i = 0; layer && layer->getMachineEntry(i); ++i) {
            if (layer->getMachineEntry(i)->getName() == tag) {
                return layer->getMachineEntry(i);
            }
        }
        return nullptr;
    }

    // The download button of the running scene's download offer once it has
    // stopped moving (the offer pops in; a person taps what they see), else null.
    engine::MenuItem* downloadOfferButton() {
        engine::MenuItem* download = nullptr;
        engine::Director::getInstance()->getRunningScene()->visit([&download](engine::Node* node,
                                                                                const engine::AffineTransform&) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
            auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
            if (normal && normal->getPictureName() == "bt_download_nor.png") {
                download = item;
            }
        });
        const engine::Vec2 at = download ? download->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2();
        const bool settled = download && at == offerButtonAt;
        offerButtonAt = at;
        return settled ? download : nullptr;
    }

    DevserverPorts ports;
    TempFolder writable;
    InputDriver input;
    // Where the download offer's button stood at the last look.
    engine::Vec2 offerButtonAt;

private:
    // The observer of the counted notifications.
    struct Posts : engine::Ref {};
    Posts posts;
};
