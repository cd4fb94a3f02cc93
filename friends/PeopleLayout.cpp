/*
 * Builds a friend picker cell and keeps its check box and the friend's chosen flag in step.
 * Control runs both ways: setUser() copies the friend's data into the cell, while a tick by the
 * user goes through selectedEvent() into the friend and is then announced to whoever observes it.
 * The cell is built once and reused for different friends as pages change, so setUser() has to
 * overwrite everything the previous friend left behind.
 */
#include "friends/PeopleLayout.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "friends/AvatarPhoto.h"
#include "friends/People.h"

namespace slots_kelvo {

namespace {

const char* const kFont = "arial.ttf";
constexpr float kNameFontSize = 42;
const engine::Size kNameSize(240, 40);

} // namespace

PeopleLayout* PeopleLayout::create() {
    auto* cell = new PeopleLayout();
    return engine::autoreleasedOrNull(cell, cell->init());
}

PeopleLayout* PeopleLayout::getDefaultPeopleLayout(float width, float height) {
    PeopleLayout* cell = create();
    if (cell) {
        cell->build(width, height);
    }
    return cell;
}

// The cell is a menu item without an action of its own; the check box inside it handles the
// ticking.
bool PeopleLayout::init() { return initWithCallback(nullptr); }

void PeopleLayout::build(float width, float height) {
    setContentSize(engine::Size(width, height));
    friendAvatar = engine::Sprite::create(kDefaultAvatar);
    if (friendAvatar) {
        friendAvatar->setAnchorPoint(engine::Vec2(0, 0.5f));
        friendAvatar->setContentSize(engine::Size(AVATAR_SIZE, AVATAR_SIZE));
        friendAvatar->setPosition(MARGIN, height / 2);
        addChild(friendAvatar);
    }
    // The text area has a fixed size, so a long name does not widen the label towards the check
    // box.
    friendNameLabel = engine::Label::createWithTTF("", kFont, kNameFontSize, kNameSize);
    if (friendNameLabel) {
        friendNameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The photo covers 10 to 138, so the name starts at 3 * 10 + 128 = 158, leaving a gap of
        // 20.
        friendNameLabel->setPosition(3 * MARGIN + AVATAR_SIZE, height / 2);
        addChild(friendNameLabel);
    }
    friendChoiceBox = engine::CheckBox::create("bt_add.png", "bt_add.png", "bt_added.png", "bt_added.png",
                                               "bt_added.png");
    if (friendChoiceBox) {
        friendChoiceBox->setAnchorPoint(engine::Vec2(1, 0.5f));
        friendChoiceBox->setPosition(width - MARGIN, height / 2);
        // A starting state only; setUser() replaces it with the friend's own choice.
        friendChoiceBox->setSelected(true);
        friendChoiceBox->addEventListener([this](engine::Ref*, engine::CheckBox::EventType type) {
            selectedEvent(type == engine::CheckBox::EventType::SELECTED);
        });
        addChild(friendChoiceBox);
    }
}

void PeopleLayout::selectedEvent(bool selected) {
    if (cellPeople) {
        cellPeople->chosen = selected;
    }
    // Posted after the flag is written, because the picker recounts the flags when it hears this.
    // It is posted even when the cell has no friend.
    engine::NotificationCenter::getInstance()->postNotification(CHECK_STATE_CHANGED);
}

void PeopleLayout::setUser(People* people) {
    // With null the cell forgets its friend but keeps the old name, photo and tick on show, so the
    // caller has to hide it.
    cellPeople = people;
    if (!people) {
        return;
    }
    setPeopleName(people->name);
    // A cell shown for another friend before must not keep that one's photo.
    showDefaultAvatar(friendAvatar, AVATAR_SIZE);
    // Without a stored photo this changes nothing and the default picture set above stays.
    setPeopleAvatar(storedPhoto(people->uid));
    setChecked(people->chosen);
}

void PeopleLayout::setPeopleName(const std::string& name) {
    if (friendNameLabel) {
        friendNameLabel->setString(name);
    }
}

void PeopleLayout::setChecked(bool checked) {
    if (friendChoiceBox) {
        friendChoiceBox->setSelected(checked);
    }
}

void PeopleLayout::setPeopleAvatar(engine::Texture2D* texture) { showPhoto(friendAvatar, texture, AVATAR_SIZE); }

// A cell without a friend matches no id, not even an empty one.
bool PeopleLayout::equalUsers(const std::string& uid) const { return cellPeople && cellPeople->uid == uid; }

} // namespace slots_kelvo
