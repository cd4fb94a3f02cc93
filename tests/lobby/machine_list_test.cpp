// The lobby's machine list: its items and marks, which taps open a machine,
// the download prompt, one machine per lobby, the search paths of the
// machine entered and the free-spin gift that goes with it.
#include "LobbyFixture.h"

#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "app/Loading.h"
#include "app/ThemeConfigDownload.h"
#include "state/Gift.h"
#include "support/NodeSearch.h"

#include <chrono>
#include <functional>
#include <thread>

namespace lobby_test {

namespace {

using engine::Vec2;
using slots_kelvo::SlotTheme;

// The list's items: 400 x 500 pictures at scale 0.8, side by side from the
// left edge, centred on the list, which is 30 above the screen's centre.
constexpr float kItemWidth = 320;
// Half of the design height of 1080 is 540, and 30 more gives 570.
constexpr float kListCentreY = 570;

// The tests touch the list at computed screen positions and read the outcome from the fixture's
// trace, in which entering a machine and opening or closing a dialog leave a line each. Changes to
// the machines go before openLobby, because the list is built there.
class MachineListTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
    }
    // The lobby back from a machine, its arrival over, the trace empty.
    void openLobby() {
        // The trace is emptied last, so what a test compares holds only what its own touches
        // caused and nothing from the arrival.
        arrive(1);
        frames(10);
        trace.clear();
    }
    static Vec2 itemCentre(int index) {
        // Item 0 is centred at x = 160 and item 3 at 3 * 320 + 160 = 1120. This holds only while
        // the list has not been scrolled.
        return Vec2(kItemWidth * static_cast<float>(index) + kItemWidth / 2, kListCentreY);
    }
    void tapMachine(const std::string& tag) {
        const Vec2 at = itemCentre(indexOf(tag));
        input.tap(at.x, at.y);
        // The tap is followed by two frames so that its effect is in the trace when the caller
        // looks.
        frames(2);
    }
    static int indexOf(const std::string& tag) {
        for (int i = 0; i < static_cast<int>(std::size(kMachines)); ++i) {
            if (tag == kMachines[i]) {
                return i;
            }
        }
        // A tag not in the list leads tapMachine to x = -160, left of the screen, so a misspelt
        // tag opens nothing instead of hitting another machine.
        return -1;
    }
    // The mark on the item of `tag`: "lock <level>", "download" or "none".
    std::string markOf(const std::string& tag) const {
        // The mark is read from what is drawn, the picture names of the item's children, and not
        // from the machine's state. The first lock or download picture found decides.
        engine::Widget* item = layer()->getMachineEntry(indexOf(tag));
        for (engine::Node* child : item->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite) {
                continue;
            }
            if (sprite->getPictureName() == "ic_lock.png") {
                auto* level =
                    sprite->getChildren().empty() ? nullptr : dynamic_cast<engine::Label*>(sprite->getChildren().at(0));
                EXPECT_EQ(sprite->getAnchorPoint(), Vec2(1, 1));
                // The position is in the item's own units, before its scale of 0.8, so the corner
                // is at the full picture size of 400 x 500 and not at 320 x 400.
                EXPECT_EQ(sprite->getPosition(), Vec2(400, 500)) << "the item's top-right corner";
                // A lock without a label gives "lock ?", which fails the caller's comparison with
                // a readable message.
                return "lock " + (level ? level->getString() : std::string("?"));
            }
            if (sprite->getPictureName() == "ic_download.png") {
                return "download";
            }
        }
        return "none";
    }
    // It returns void because ASSERT_NE needs that; with a null node it records the failure and
    // touches nothing.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const Vec2 at = node->convertToWorldSpace(Vec2(node->getContentSize()) / 2);
        input.tap(at.x, at.y);
        frames(2);
    }
};

TEST_F(MachineListTest, one_item_per_machine_in_catalogue_order_then_a_spacer) {
    openLobby();
    engine::ListView* list = layer()->getMachineList();
    // The extra item is the spacer at the end.
    ASSERT_EQ(list->getItems().size(), std::size(kMachines) + 1);
    for (int i = 0; i < static_cast<int>(std::size(kMachines)); ++i) {
        engine::Widget* item = layer()->getMachineEntry(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getName(), kMachines[i]);
        EXPECT_EQ(item->getContentSize(), kMachinePicture);
        EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
        // The middle is taken in the item's own units, (200, 250), and converting it to the screen
        // applies the scale and the list's position. The first item must therefore land on (160,
        // 570).
        const Vec2 centre = item->convertToWorldSpace(Vec2(kMachinePicture) / 2);
        EXPECT_FLOAT_EQ(centre.x, itemCentre(i).x) << kMachines[i];
        EXPECT_FLOAT_EQ(centre.y, itemCentre(i).y) << kMachines[i];
    }
    // The spacer can be reached through the list's own getItem but not as a machine entry, so an
    // index one past the last machine gives null.
    EXPECT_EQ(layer()->getMachineEntry(static_cast<int>(std::size(kMachines))), nullptr) << "the spacer is no machine";
    EXPECT_FLOAT_EQ(list->getItem(static_cast<int>(std::size(kMachines)))->getContentSize().width, 80);
}

TEST_F(MachineListTest, the_marks_follow_the_level_the_open_to_all_period_and_the_package) {
    // The lock comes before the download mark: "candy" is both locked and missing its package and
    // shows only the lock. A flag without time left does not lift the lock, as with "ocean", while
    // a remaining time of 1 is enough for "sop". The lock prints the unlock level as it stands,
    // even -1. The coming-soon entry has no mark in either case.
    struct Case {
        const char* tag;
        int unlockLevel;
        bool openToAll;
        long long openToAllLeftTime;
        bool installed;
        const char* mark;
    };
    // The player is at level 14.
    const Case cases[] = {
        {"oz", 1, false, 0, true, "none"},
        {"vegas", 14, false, 0, false, "download"},
        {"fruit", 20, true, 86400000, false, "download"},
        {"ocean", 20, true, 0, true, "lock 20"},
        {"candy", 15, false, 0, false, "lock 15"},
        {"vampire", -1, false, 0, true, "lock -1"},
        {"sop", 30, true, 1, true, "none"},
        {"cs", 30, false, 0, false, "none"},
    };
    for (const Case& c : cases) {
        SlotTheme* theme = machine(c.tag);
        theme->unlockLevel = c.unlockLevel;
        theme->openToAll = c.openToAll;
        theme->openToAllLeftTime = c.openToAllLeftTime;
        // A machine counts as installed when its installed version matches the catalogue's
        // resource version; 0 stands for no package.
        theme->installedVersion = c.installed ? theme->resVersion : 0;
    }
    openLobby();
    // All rows are checked in a single lobby, which works because each uses a different machine
    // and all were set up before the list was built.
    for (const Case& c : cases) {
        EXPECT_EQ(markOf(c.tag), c.mark) << c.tag;
    }
}

TEST_F(MachineListTest, which_taps_open_a_machine) {
    using Step = std::function<void(MachineListTest&)>;
    // Each row is one tap. `expected` lists the trace lines that begin with entering or showing,
    // so an empty list means the tap did nothing.
    struct Case {
        const char* name;
        const char* tag;
        // Before the lobby is built, and while it is shown.
        Step given;
        // An empty std::function cannot be called, so the loop tests both steps before it runs
        // them.
        Step meanwhile;
        std::vector<std::string> expected;
    };
    // A remaining time of 1000 outlasts the few frames of openLobby, so the first of the two rows
    // using it opens. In the second, one more second passes before the tap and the machine is
    // locked again, which shows that the time is checked at the tap and not only when the list is
    // built.
    const Step openToAll = [](MachineListTest& t) {
        t.machine("candy")->openToAll = true;
        t.machine("candy")->openToAllLeftTime = 1000;
    };
    const Case cases[] = {
        {"unlocked and installed", "ocean", nullptr, nullptr, {"enter ocean 3"}},
        {"locked", "candy", nullptr, nullptr, {}},
        {"locked but open to all for a while", "candy", openToAll, nullptr, {"enter candy 4"}},
        {"open to all until the time ran out", "candy", openToAll, [](MachineListTest& t) { t.seconds(1.0f); }, {}},
        {"locked, with every machine unlocked by the configuration",
         "vampire",
         [](MachineListTest& t) {
             // This replaces the machines the loop has just installed, so they have to be
             // installed again; otherwise the tap would lead to the download prompt.
             t.useCatalogue(
                 ValueMap{{"latestversion", Value(LobbyScene::APP_REVISION)}, {"all_theme_unlocked", Value(true)}});
             t.installEverything();
         },
         nullptr,
         {"enter vampire 5"}},
        {"its package missing",
         "vegas",
         [](MachineListTest& t) { t.machine("vegas")->installedVersion = 0; },
         nullptr,
         {"show download prompt"}},
        {"its package outdated",
         "vegas",
         [](MachineListTest& t) { t.machine("vegas")->installedVersion = 1.5f; },
         nullptr,
         {"show download prompt"}},
        {"coming soon", "cs", nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is installed first and the row's own step runs after it, so a step can take a
        // single package away again.
        installEverything();
        if (c.given) {
            c.given(*this);
        }
        openLobby();
        if (c.meanwhile) {
            c.meanwhile(*this);
        }
        tapMachine(c.tag);
        EXPECT_EQ(traced({"enter", "show"}), c.expected);
        // The fixture is taken down and set up by hand to give each row a new controller and
        // lobby. The order leaves it set up after the last row, ready for the TearDown that gtest
        // itself calls.
        TearDown();
        SetUp();
    }
}

TEST_F(MachineListTest, a_tap_on_the_spacer_or_a_drag_across_a_machine_opens_nothing) {
    installEverything();
    openLobby();
    // The spacer right of the last machine.
    input.tap(kItemWidth * std::size(kMachines) + 40, kListCentreY);
    frames(2);
    const Vec2 ocean = itemCentre(indexOf("ocean"));
    // The finger goes down on "ocean" at x = 1120 and comes up at 920, over the item before it.
    // Neither of the two may open.
    input.drag(ocean, ocean + Vec2(-200, 0));
    frames(2);
    EXPECT_EQ(traced({"enter", "show"}), std::vector<std::string>{});
    // Without this the test would also pass if the drag had never reached the list.
    EXPECT_LT(layer()->getMachineList()->getInnerContainerPosition().x, 0) << "the drag scrolled the list";
}

TEST_F(MachineListTest, confirming_the_download_enters_the_machine_without_a_second_prompt) {
    installEverything();
    // Only the package is missing; "vegas" is not locked, so the tap leads to the prompt.
    machine("vegas")->installedVersion = 0;
    openLobby();
    tapMachine("vegas");
    tapNode(node_search::findButton(lobby, "bt_download_nor.png"));
    // Nothing here installs the package, so the single "show" proves that the confirmed entry
    // skips the package check. The order matters too: the machine is entered while the prompt is
    // still up, and the prompt closes after that.
    EXPECT_EQ(traced({"enter", "show", "close"}),
              (std::vector<std::string>{"show download prompt", "enter vegas 1", "close download prompt"}));
}

TEST_F(MachineListTest, two_quick_taps_load_only_the_first_machine) {
    installEverything();
    openLobby();
    tapMachine("ocean");
    // tapMachine runs two frames, so the lobby must remember its choice across frames and not just
    // within one.
    tapMachine("oz");
    EXPECT_EQ(traced({"enter"}), std::vector<std::string>{"enter ocean 3"});
}

TEST_F(MachineListTest, entering_a_machine_installs_its_search_paths_with_the_house_ads_last) {
    const std::string root = folder.path() + "resources/";
    // The expected paths are all built on this root, so it is set before any machine is entered.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(root);
    installEverything();
    openLobby();
    struct Case {
        std::string adsFolder;
        std::vector<std::string> paths;
    };
    const std::string ads = folder.path() + "ads/";
    // The common folders come before the machine's own, each group led by its base folder.
    const std::vector<std::string> machinePaths = {
        root + "common/",       root + "common/fonts/", root + "common/effect/", root + "common/music/",
        root + "common/image/", root + "ocean/",        root + "ocean/image/",   root + "ocean/music/",
        root + "ocean/effect/", root + "ocean/fonts/"};
    std::vector<std::string> withAds = machinePaths;
    withAds.push_back(ads);
    // The second round shows that the paths are replaced and not added to: the ads folder of the
    // first round must be gone. An empty ads folder adds no entry.
    for (const Case& c : {Case{ads, withAds}, Case{"", machinePaths}}) {
        LobbyState::adsFolder = c.adsFolder;
        // The direct call passes by the lobby's one-machine guard, which is why one lobby enters
        // "ocean" twice here.
        LobbyMainLayer::loadTheme(machine("ocean"));
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), c.paths)
            << "ads folder \"" << c.adsFolder << "\"";
    }
    EXPECT_EQ(traced({"enter"}), (std::vector<std::string>{"enter ocean 3", "enter ocean 3"}));
}

TEST_F(MachineListTest, the_loading_of_the_machine_entered_puts_its_download_folders_in_front) {
    const std::string root = folder.path() + "resources/";
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(root);
    installEverything();
    // Its configuration cannot be fetched: the loading goes no further than its folders.
    machine("ocean")->configUrl = "http://127.0.0.1:1/ocean.json";
    openLobby();
    slots_kelvo::LoadingFlow::install({});
    slots_kelvo::LoadingFlow::Actions real;
    // This puts the real step behind a tap: entering a machine now runs Loading::goToTheme, which
    // adds the download folders.
    real.goToTheme = [](SlotTheme* theme, int lobbyValue) { slots_kelvo::Loading::goToTheme(theme, lobbyValue); };
    slots_kelvo::LoadingFlow::install(real);
    LobbyState::adsFolder = writable + "ads/";
    tapMachine("ocean");
    const std::string ocean = writable + "ocean";
    // The downloaded folders stand in the reverse order of the installed ones, fonts first and the
    // base folder last. All five come before the installed paths, so a downloaded file is found
    // ahead of the installed one of the same name, and the ads folder stays at the end.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{ocean + "/fonts/", ocean + "/effect/", ocean + "/music/", ocean + "/image/",
                                        ocean + "/", root + "common/", root + "common/fonts/", root + "common/effect/",
                                        root + "common/music/", root + "common/image/", root + "ocean/",
                                        root + "ocean/image/", root + "ocean/music/", root + "ocean/effect/",
                                        root + "ocean/fonts/", writable + "ads/"}));
    // The configuration's worker ends before the engine goes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The wait ends after 20 seconds at the latest, measured on a clock that does not jump when
    // the system time is changed.
    while (slots_kelvo::ThemeConfigDownload::inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(5);
}

TEST_F(MachineListTest, a_machine_without_a_plain_tag_shows_no_picture_and_cannot_be_entered) {
    ValueMap config = fixture_json::load("common_configure.json")["commonConfigure"].asValueMap();
    ValueVector themes = config["themes"].asValueVector();
    // Only the first machine's tag is changed, in a copy of the fixture's list; the other machines
    // keep theirs.
    themes[0].asValueMap()["tag"] = Value("../oz");
    useCatalogue(ValueMap{{"themes", Value(themes)}, {"latestversion", Value(LobbyScene::APP_REVISION)}});
    // The picture is registered under the very name this tag would give, so an empty item is due
    // to the tag and not to missing art.
    addPicture("../oz.png", kMachinePicture);
    openLobby();
    engine::Widget* item = layer()->getMachineEntry(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->getChildren().empty()) << "no picture, no mark";
    input.tap(itemCentre(0).x, itemCentre(0).y);
    frames(2);
    EXPECT_EQ(traced({"enter", "show"}), std::vector<std::string>{});
    // The entry is also tried without a tap, which shows that loadTheme refuses the tag itself and
    // does not rely on the list to do so.
    LobbyMainLayer::loadTheme(controller->getThemes().at(0));
    EXPECT_EQ(traced({"enter"}), std::vector<std::string>{});
}

TEST_F(MachineListTest, a_collected_free_spin_gift_goes_with_the_next_machine_and_is_held_until_then) {
    installEverything();
    openLobby();
    // Made for the lobby alone: nothing but the lobby holds it once the caller lets go.
    auto* gift = new slots_kelvo::Gift();
    gift->objType = 10000;
    gift->objCount = 10;
    layer()->collectFreeSpin(gift);
    // From here on the gift lives only through the reference the lobby has taken, so the checks
    // below also depend on that reference being held.
    gift->release();
    // 70 frames are a little more than the second the bands take to slide in.
    frames(70);
    ASSERT_NE(layer()->freeSpinTopBand, nullptr);
    EXPECT_FLOAT_EQ(layer()->freeSpinTopBand->getPositionY(), 1080) << "flush with the top edge after 1 s";
    EXPECT_FLOAT_EQ(layer()->freeSpinBottomBand->getPositionY(), 0);
    EXPECT_EQ(LobbyState::getPendingFreeSpinGift(), gift);

    tapMachine("ocean");
    EXPECT_EQ(traced({"enter"}), std::vector<std::string>{"enter ocean 3"});
    // The machine must receive the same object and not a copy, and it must do so by the time it is
    // entered.
    ASSERT_EQ(machine("ocean")->getFreeSpinGift(), gift);
    EXPECT_EQ(gift->objCount, 10);

    // The next lobby forgets it; a machine entered from there goes without.
    machine("ocean")->setFreeSpinGift(nullptr);
    // The old lobby is cleared away first, so the one opened next is a new arrival, and it is the
    // arrival that drops the pending gift.
    clearStage();
    openLobby();
    EXPECT_EQ(LobbyState::getPendingFreeSpinGift(), nullptr);
    tapMachine("oz");
    EXPECT_EQ(machine("oz")->getFreeSpinGift(), nullptr);
}

} // namespace

} // namespace lobby_test
