#include "lobby/MachineList.h"

#include "core/Utils.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/LayerColor.h"
#include "lobby/MachineAccess.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <vector>

namespace slots_kelvo {

namespace {

const engine::Size kButtonSize(420, 90);
constexpr float kButtonGap = 30;
const engine::Color4B kOpenFace(40, 110, 190, 255);
const engine::Color4B kLockedFace(90, 90, 90, 255);
constexpr const char* kFont = "arial.ttf";
constexpr float kFontSize = 36;

std::string buttonText(const SlotTheme& theme, bool open) {
    const std::string title = theme.title.empty() ? theme.tag : theme.title;
    return open ? title : title + " (level " + Utils::to_string(theme.unlockLevel) + ")";
}

engine::MenuItem* createMachineButton(const SlotTheme& theme, const engine::MenuItem::Callback& callback) {
    const bool open = canOpenMachine(theme);
    engine::MenuItem* button = engine::MenuItem::create(callback);
    engine::LayerColor* face = engine::LayerColor::create(open ? kOpenFace : kLockedFace, kButtonSize.width,
                                                          kButtonSize.height);
    engine::Label* text = engine::Label::createWithTTF(buttonText(theme, open), kFont, kFontSize);
    if (!button || !face || !text) {
        return nullptr;
    }
    button->setContentSize(kButtonSize);
    button->setTag(MACHINE_BUTTON_TAG);
    button->setName(theme.tag);
    button->setEnabled(open);
    button->addChild(face);
    text->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
    button->addChild(text);
    return button;
}

} // namespace

engine::Menu* createMachineList(const engine::Vec2& firstRowCentre, float width,
                                const engine::MenuItem::Callback& callback) {
    engine::Menu* list = engine::Menu::create();
    if (!list) {
        return nullptr;
    }
    list->setPosition(engine::Vec2::ZERO);
    std::vector<engine::MenuItem*> buttons;
    for (SlotTheme* theme : SlotsController::getInstance()->getThemes()) {
        engine::MenuItem* button = isComingSoon(*theme) ? nullptr : createMachineButton(*theme, callback);
        if (button) {
            buttons.push_back(button);
        }
    }
    const int count = static_cast<int>(buttons.size());
    const int fitting = static_cast<int>((width + kButtonGap) / (kButtonSize.width + kButtonGap));
    const int columns = std::clamp(fitting, 1, MACHINE_COLUMNS);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // Every row is centred, a short last row too.
        const int inRow = std::min(columns, count - row * columns);
        const float column = static_cast<float>(i % columns) - static_cast<float>(inRow - 1) / 2;
        buttons[static_cast<size_t>(i)]->setPosition(firstRowCentre.x + column * (kButtonSize.width + kButtonGap),
                                                     firstRowCentre.y - static_cast<float>(row) *
                                                                            (kButtonSize.height + kButtonGap));
        list->addChild(buttons[static_cast<size_t>(i)]);
    }
    return list;
}

} // namespace slots_kelvo
