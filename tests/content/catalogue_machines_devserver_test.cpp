// Every machine of the dev server's catalogue entered as the game enters it
// (the ctest fixture whose machines are all open, in KELVO_DEVSERVER_DIR):
// the real login, the machine loading that downloads the configuration and
// the package from the server, unzips it and loads its resources, and the
// play scene, with the generated resources and placeholder art off. Every
// resource name of the manifest is found, and no picture is missing: none
// is logged as missing and no sprite is drawn as a labelled box. Pictures
// of the lobby and of a few play screens show drawn art.
#include "SourcesPlan.h"

#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "app/Loading.h"
#include "app/ShellScreens.h"
#include "dialogs/ShellDialogs.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "lobby/MachineAccess.h"
#include "play/PlayScene.h"
#include "server/SlotsKelvoClient.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/JvmTestEnvironment.h"
#include "support/LaunchToLobby.h"
#include "support/EngineFrames.h"
#include "support/PrivateDevserver.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Director;

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

const std::string kResources = KELVO_CONTENT_DIR "/resources/";
// What the engine logs for a picture it cannot show.
const char* const kMissingPictureLogs[] = {"no sprite made", "shows a placeholder"};
// The play screens pictured, and the frames a screen runs before its picture.
const std::set<std::string> kPictured = {"oz", "ocean", "candy"};
constexpr int kSettleFrames = 90;

// The tag of every machine design, in name order.
std::vector<std::string> designTags() {
    std::vector<std::string> tags;
    for (const fs::directory_entry& entry : fs::directory_iterator(KELVO_CONTENT_SOURCE_DIR "/machines")) {
        if (entry.path().extension() == ".json") tags.push_back(entry.path().stem().string());
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

const art::ContentFolder* machineFolder(const art::ContentPlan& plan, const std::string& tag) {
    for (const art::ContentFolder& folder : plan.machines) {
        if (folder.name == tag) return &folder;
    }
    return nullptr;
}

// The visible sprites of the running scene that have no picture: the renderer draws each as a labelled box.
std::vector<std::string> boxedSprites() {
    std::vector<std::string> boxed;
    Director::getInstance()->getRunningScene()->visit([&boxed](engine::Node* node, const engine::AffineTransform&) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && !sprite->getTexture() && sprite->getDisplayedOpacity() > 0) {
            boxed.push_back(sprite->getPictureName());
        }
    });
    return boxed;
}

std::vector<std::string> missingPictureLines(const std::string& log) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        for (const char* missing : kMissingPictureLogs) {
            if (line.find(missing) != std::string::npos) lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// The number of distinct colours in a rectangle of the picture, counted to `enough`.
size_t coloursIn(const Screenshot& shot, int left, int top, int width, int height, size_t enough) {
    std::set<unsigned int> colours;
    for (int y = top; y < top + height && colours.size() < enough; y += 2) {
        for (int x = left; x < left + width; x += 2) {
            const engine::Color4B c = shot.at(x, y);
            colours.insert((static_cast<unsigned int>(c.r) << 16) | (static_cast<unsigned int>(c.g) << 8) | c.b);
        }
    }
    return colours.size();
}

struct Region {
    const char* what;
    int left, top, width, height;
};

// Drawn art: every region of the picture holds many colours, as a drawn
// picture does and a flat fill or an empty screen does not.
void expectDrawnArt(const Screenshot& shot, const std::vector<Region>& regions, const std::string& screen) {
    ASSERT_GT(shot.width, 0) << "no renderer";
    constexpr size_t kDrawn = 24;
    for (const Region& region : regions) {
        EXPECT_GE(coloursIn(shot, region.left, region.top, region.width, region.height, kDrawn), kDrawn)
            << screen << ": " << region.what << " is not drawn";
    }
}

// The game on the fixture's server, up to the lobby, with the generated
// resources and only the pictures that exist.
class CatalogueMachines : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) GTEST_SKIP() << unusable;
        engine::setPlaceholderArt(false);
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(kResources);
        slots_kelvo::ShellScreens& screens = slots_kelvo::shellScreens();
        slots_kelvo::installLobbyScreen(screens);
        slots_kelvo::installShellDialogs(screens);
        screens.playScene = [](slots_kelvo::SlotTheme* theme, int lobbyValue) -> engine::Scene* {
            return slots_kelvo::PlayScene::createScene(theme, lobbyValue);
        };
        ::testing::internal::CaptureStderr();
        lobby = launchToLobby(application);
        for (int i = 0; i < kSettleFrames; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
        lobbyLog = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(lobby, nullptr) << "the lobby was never reached\n" << lobbyLog;
    }
    void TearDown() override {
        slots_kelvo::shellScreens().playScene = nullptr;
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        Director::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }

    DevserverPorts ports;
    TempFolder writable;
    slots_kelvo::GameApplication application;
    slots_kelvo::LobbyScene* lobby = nullptr;
    std::string lobbyLog;
};

TEST_F(CatalogueMachines, the_servers_catalogue_lists_every_design_and_opens_each_one) {
    std::vector<std::string> listed;
    for (slots_kelvo::SlotTheme* theme : slots_kelvo::SlotsController::getInstance()->themes) {
        if (slots_kelvo::isComingSoon(*theme)) continue;
        listed.push_back(theme->tag);
        EXPECT_TRUE(slots_kelvo::canOpenMachine(*theme)) << theme->tag;
        EXPECT_GT(theme->resVersion, 0.0f) << theme->tag;
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, designTags());
}

TEST_F(CatalogueMachines, the_lobby_shows_its_drawn_art_and_misses_no_picture) {
    EXPECT_EQ(missingPictureLines(lobbyLog), std::vector<std::string>());
    EXPECT_EQ(boxedSprites(), std::vector<std::string>());
    expectDrawnArt(takeScreenshot(1),
                   {{"the middle of the screen", 0, 90, 1280, 550}},
                   "lobby");
}

class CatalogueMachine : public CatalogueMachines, public ::testing::WithParamInterface<std::string> {};

TEST_P(CatalogueMachine, enters_through_the_machine_loading_finds_every_resource_and_misses_no_picture) {
    const std::string tag = GetParam();
    slots_kelvo::SlotTheme* theme = slots_kelvo::SlotsController::getInstance()->getThemeByTag(tag);
    ASSERT_NE(theme, nullptr) << tag << " is not in the server's catalogue";

    ::testing::internal::CaptureStderr();
    slots_kelvo::Loading::goToTheme(theme, theme->index);
    // Far above what a machine's download and loading take.
    const bool entered = runFramesUntil(
        [] { return dynamic_cast<slots_kelvo::PlayScene*>(Director::getInstance()->getRunningScene()) != nullptr; },
        std::chrono::seconds(60));
    for (int i = 0; entered && i < kSettleFrames; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(entered) << "the play scene of " << tag << " was never reached\n" << log;

    EXPECT_EQ(missingPictureLines(log), std::vector<std::string>());
    EXPECT_EQ(boxedSprites(), std::vector<std::string>());

    // The machine's resources come from its unzipped package; the game's own
    // are found too, where the machine has none of the same name.
    const art::ContentPlan plan = readSourcesPlan();
    const art::ContentFolder* machine = machineFolder(plan, tag);
    ASSERT_NE(machine, nullptr);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string package = writable.path() + tag + "/";
    for (const art::PlannedResource& planned : machine->resources) {
        const std::string found = files->fullPathForFilename(planned.resource.name);
        EXPECT_EQ(found.rfind(package, 0), 0u) << planned.resource.name << " found at '" << found << "'";
    }
    for (const art::PlannedResource& planned : plan.common.resources) {
        const std::string found = files->fullPathForFilename(planned.resource.name);
        EXPECT_TRUE(!found.empty() && fs::exists(found)) << planned.resource.name << " found at '" << found << "'";
    }
    // What the machine and every play screen preload is loaded.
    for (const art::ContentFolder* folder : {machine, &plan.common}) {
        for (const art::PlannedResource& planned : folder->resources) {
            if (planned.preloadList != tag && planned.preloadList != "playcom") continue;
            for (const art::Resource& frame : planned.resource.frames) {
                EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame.name), nullptr)
                    << frame.name << " of " << planned.resource.name;
            }
            for (const art::ArmatureEntry& armature : planned.resource.armatures) {
                EXPECT_NE(engine::ArmatureDataManager::getInstance()->getArmatureData(armature.name), nullptr)
                    << armature.name;
            }
        }
    }

    if (kPictured.count(tag)) {
        expectDrawnArt(takeScreenshot(1),
                       {{"the reels", 240, 140, 800, 380}, {"the control bar", 0, 620, 1280, 100},
                        {"the top bar", 0, 0, 1280, 60}},
                       tag);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDesign, CatalogueMachine, ::testing::ValuesIn(designTags()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
