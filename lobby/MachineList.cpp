// The lobby's machine list: one picture per machine of the catalogue with
// its lock or download mark, and the way into a machine.
#include "lobby/LobbyMainLayer.h"

#include "app/LoadingFlow.h"
#include "dialogs/DownloadThemeDlg.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/math/Color3B.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Layout.h"
#include "lobby/LobbyState.h"
#include "lobby/MachineAccess.h"
#include "state/CommonConfig.h"
#include "state/Gift.h"
#include "state/MachineTag.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <cstdint>

namespace slots_kelvo {

using engine::Vec2;

namespace {

const char* const kLogTag = "lobby";
// Every item is as big as the coming-soon picture, which is only measured.
const char* const kItemSizePicture = "cs.png";
// The item size when that picture is missing, so that the machines can still be tapped.
const engine::Size kUnmeasuredItemSize(360, 480);
constexpr float kItemScale = 0.8f;
constexpr float kListAboveCentre = 30;
const char* const kLockPicture = "ic_lock.png";
const char* const kDownloadPicture = "ic_download.png";
const char* const kLockFont = "ft_collect.fnt";
const Vec2 kLockLevelPosition(180, 69);
constexpr float kLockLevelScale = 0.7f;
// The free-spin prompt's bands slide in from beyond the screen's edges.
constexpr float kBandHeight = 150;
constexpr float kBandSeconds = 1.0f;
constexpr uint8_t kBandOpacity = 128;
// Above the on-sale banner, whose Z is 13.
constexpr int kBandZ = 15;
const char* const kFreeSpinPrompt = "ic_select_to_freespin.png";

bool needsPackage(const SlotTheme& theme) { return theme.needDownload() || theme.needUpgrade(); }

// The lock with the unlock level, or null without the picture.
engine::Sprite* makeLockMark(int unlockLevel) {
    engine::Sprite* lock = engine::Sprite::create(kLockPicture);
    if (!lock) {
        return nullptr;
    }
    if (engine::Label* level = engine::Label::createWithBMFont(kLockFont, std::to_string(unlockLevel))) {
        level->setPosition(kLockLevelPosition);
        level->setScale(kLockLevelScale);
        lock->addChild(level);
    }
    return lock;
}

// A picture with an empty side counts as missing too: items without an area would leave nothing to
// tap.
engine::Size itemSize() {
    engine::Sprite* measure = engine::Sprite::create(kItemSizePicture);
    const engine::Size size = measure ? measure->getContentSize() : engine::Size::ZERO;
    if (size.width <= 0 || size.height <= 0) {
        engine::log(kLogTag, "no \"%s\" to measure the machine list by: its items take a size of their own",
                    kItemSizePicture);
        return kUnmeasuredItemSize;
    }
    return size;
}

} // namespace

// Item i of the list stands for machine i of the catalogue, and one spacer follows the last
// machine. getMachineEntry() and selectedItemEvent() both rely on this, so anything else put into
// the list would shift the machines they find.
void LobbyMainLayer::buildMachineList(const engine::Size& visible) {
    machineList = engine::ListView::create();
    machineList->setName(MACHINE_LIST_NAME);
    machineList->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    machineList->setTouchEnabled(true);
    machineList->setBounceEnabled(true);
    machineList->setGravity(engine::ListView::Gravity::CENTER_VERTICAL);
    machineList->setContentSize(visible);
    machineList->setAnchorPoint(Vec2(0.5f, 0.5f));
    machineList->setPosition(visible.width / 2, visible.height / 2 + kListAboveCentre);
    machineList->addEventListener(
        [this](engine::Ref* list, engine::ListView::EventType type) { selectedItemEvent(list, type); });
    addChild(machineList);

    const engine::Size size = itemSize();
    // Each machine gets an item, even one without a picture or a known tag, which keeps the
    // positions in step with the catalogue.
    for (SlotTheme* theme : SlotsController::getInstance()->getThemes()) {
        machineList->pushBackCustomItem(createListItem(theme->tag, size.width, size.height, kItemScale));
    }
    engine::Layout* spacer = engine::Layout::create();
    // As wide as the part that scaling takes off an item: 72 for the unmeasured width of 360, as
    // (1 - 0.8) * 360.
    spacer->setContentSize(engine::Size((1 - kItemScale) * size.width, visible.height));
    machineList->pushBackCustomItem(spacer);
}

// Always returns an item, if need be a bare one with only its name and size, so the caller can add
// it unchecked.
engine::Widget* LobbyMainLayer::createListItem(const std::string& tag, float width, float height, float scale) {
    engine::Layout* item = engine::Layout::create();
    item->setName(tag);
    // The scale works around the anchor, so the item shrinks towards its right edge.
    item->setAnchorPoint(Vec2(1, 0.5f));
    item->setContentSize(engine::Size(width, height));
    item->setTouchEnabled(true);
    item->setScale(scale);
    // A tag that is no plain name names no picture: the machine is unknown.
    if (!isPlainMachineTag(tag)) {
        return item;
    }
    if (engine::Sprite* picture = engine::Sprite::create(tag + ".png")) {
        picture->setPosition(width / 2, height / 2);
        item->addChild(picture);
    }
    SlotTheme* theme = SlotsController::getInstance()->getThemeByTag(tag);
    if (!theme || tag == LobbyState::COMING_SOON_TAG) {
        return item;
    }
    engine::Sprite* mark = nullptr;
    // The lock goes before the download mark, and an item shows at most one of them. With unlock
    // level 10 and a player at level 5 the lock reads 10; while the same machine is open to all,
    // it shows the download mark if its package is absent or outdated, and otherwise nothing.
    if (isLockedByLevel(*theme) && !isOpenToAllNow(*theme)) {
        mark = makeLockMark(theme->unlockLevel);
    } else if (needsPackage(*theme)) {
        mark = engine::Sprite::create(kDownloadPicture);
    }
    if (mark) {
        // Anchored by its own top-right corner, the mark sits flush in that corner of the item,
        // whatever its size.
        mark->setAnchorPoint(Vec2(1, 1));
        mark->setPosition(width, height);
        item->addChild(mark);
    }
    return item;
}

bool LobbyMainLayer::isOpenToPlayer(const SlotTheme& theme) {
    return canOpenMachine(theme);
}

// The last item is the spacer, never a machine: of 6 items, indexes 0 to 4 give an item and 5
// gives null.
engine::Widget* LobbyMainLayer::getMachineEntry(int index) const {
    const int machines = static_cast<int>(machineList->getItems().size()) - 1;
    return index < machines ? machineList->getItem(index) : nullptr;
}

void LobbyMainLayer::selectedItemEvent(engine::Ref*, engine::ListView::EventType type) {
    // The list reports other stages of a touch as well; entering on the end alone keeps one tap
    // from acting twice.
    if (type != engine::ListView::EventType::ON_SELECTED_ITEM_END) {
        return;
    }
    const int index = machineList->getCurSelectedIndex();
    const engine::Vector<SlotTheme*>& themes = SlotsController::getInstance()->getThemes();
    // The spacer after the machines, or a catalogue changed since the list was built.
    if (index < 0 || index >= static_cast<int>(machineList->getItems().size()) - 1 ||
        index >= static_cast<int>(themes.size())) {
        return;
    }
    const std::string tag = themes.at(static_cast<size_t>(index))->tag;
    if (tag == LobbyState::COMING_SOON_TAG) {
        return;
    }
    SlotTheme* theme = SlotsController::getInstance()->getThemeByTag(tag);
    // Access is judged at the tap and not when the list was built, so a machine unlocked since
    // then opens although its item may still show the lock.
    if (theme && isOpenToPlayer(*theme)) {
        goToTheme(theme, true);
    }
}

// Can run twice for one machine. The first pass, with `checkPackage` set, may stop at the download
// prompt; the prompt's callback then comes back with it cleared, which skips the prompt and
// enters.
void LobbyMainLayer::goToTheme(SlotTheme* theme, bool checkPackage) {
    if (!theme) {
        return;
    }
    if (checkPackage && needsPackage(*theme)) {
        const std::string picture = theme->getKelvoBgStr();
        // The callback holds plain pointers to this layer and to the machine, so both must still
        // exist when the player answers. The prompt becomes a child of this layer.
        DownloadThemeDlg* prompt =
            DownloadThemeDlg::create(picture.c_str(), [this, theme] { goToTheme(theme, false); });
        if (prompt) {
            addChild(prompt, DIALOG_Z);
            // Leaves before `enteringMachine` is set, so a player who turns the prompt down can
            // still pick a machine.
            return;
        }
        // The machine stays reachable: its loading screen shows the download.
        engine::log(kLogTag, "no download prompt for \"%s\": entering it, the package downloads first",
                    theme->tag.c_str());
    }
    // A further tap while the switch is under way would start the loading a second time.
    if (enteringMachine) {
        return;
    }
    enteringMachine = true;
    // Handed over before loading starts, since that leaves the lobby. Without a waiting gift this
    // passes null.
    theme->setFreeSpinGift(LobbyState::getPendingFreeSpinGift());
    loadTheme(theme);
}

// The tag becomes a folder name in the search paths, which is why it has to be a plain name here,
// even though the list has checked it before.
void LobbyMainLayer::loadTheme(SlotTheme* theme) {
    if (!theme || !isPlainMachineTag(theme->tag)) {
        engine::log(kLogTag, "a machine without a plain tag cannot be entered");
        return;
    }
    const std::string& tag = theme->tag;
    // The shared folders come first, then the machine's own: for the tag "oz" these are "oz",
    // "oz/image", "oz/music", "oz/effect" and "oz/fonts".
    std::vector<std::string> paths = {"common", "common/fonts", "common/effect", "common/music",  "common/image",
                                      tag,      tag + "/image", tag + "/music",  tag + "/effect", tag + "/fonts"};
    // Nothing to search before the house-ads folder is made.
    if (!LobbyState::adsFolder.empty()) {
        paths.push_back(LobbyState::adsFolder);
    }
    // Set before the loading flow starts, so that the flow already looks in this machine's
    // folders.
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    LoadingFlow::goToTheme(theme, theme->index);
}

// Only stores the gift and asks for a choice. The gift reaches a machine when the player picks one
// and goToTheme() passes it on.
void LobbyMainLayer::collectFreeSpin(Gift* gift) {
    LobbyState::setPendingFreeSpinGift(gift);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    freeSpinTopBand = makeFreeSpinBand(visible, true);
    freeSpinBottomBand = makeFreeSpinBand(visible, false);
    if (engine::Sprite* prompt = engine::Sprite::create(kFreeSpinPrompt)) {
        prompt->setAnchorPoint(Vec2(0.5f, 0));
        prompt->setPosition(visible.width / 2, 0);
        // As a child of the bottom band the prompt slides in with it and needs no action of its
        // own.
        freeSpinBottomBand->addChild(prompt);
    }
}

// Each band starts just outside the screen and moves by its own height. On a screen 1080 high the
// top band hangs from its upper edge at 1230, covering 1080 to 1230, and ends at 1080, covering
// 930 to 1080. The bottom band stands on its lower edge and goes from -150 to 0.
engine::Layout* LobbyMainLayer::makeFreeSpinBand(const engine::Size& visible, bool top) {
    engine::Layout* band = engine::Layout::create();
    band->setContentSize(engine::Size(visible.width, kBandHeight));
    band->setAnchorPoint(Vec2(0.5f, top ? 1.0f : 0.0f));
    band->setPosition(visible.width / 2, top ? visible.height + kBandHeight : -kBandHeight);
    band->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    band->setBackGroundColor(engine::Color3B::BLACK);
    band->setBackGroundColorOpacity(kBandOpacity);
    // It takes the touches on the bar it covers.
    band->setTouchEnabled(true);
    addChild(band, kBandZ);
    band->runAction(engine::MoveBy::create(kBandSeconds, Vec2(0, top ? -kBandHeight : kBandHeight)));
    return band;
}

} // namespace slots_kelvo
