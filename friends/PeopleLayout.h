#pragma once

#include "engine/menu/MenuItem.h"

#include <string>

namespace engine {
class CheckBox;
class Label;
class Sprite;
class Texture2D;
} // namespace engine

namespace slots_kelvo {

class People;

// One friend of the friend picker: the photo, the name and a check box that
// says whether the friend is a recipient. Ticking or unticking the box
// changes the friend's People::chosen and posts CHECK_STATE_CHANGED (no
// object). A menu item, so the picker's menu holds and places it; the
// friend is not held (the gifts dialog's list holds it). Engine thread only.
class PeopleLayout : public engine::MenuItem {
public:
    static constexpr const char* CHECK_STATE_CHANGED = "MSG_CHECKSTATE_CHANGED";
    static constexpr float MARGIN = 10;
    static constexpr float AVATAR_SIZE = 128;

    // An autoreleased cell without content.
    static PeopleLayout* create();
    // An autoreleased cell of that size with its photo, name and ticked box.
    static PeopleLayout* getDefaultPeopleLayout(float width, float height);

    bool init();
    // Shows `people`: its name, its stored photo when there is one, its choice.
    void setUser(People* people);
    People* getUser() const { return cellPeople; }
    void setPeopleName(const std::string& name);
    // The box's state, without changing the friend or posting.
    void setChecked(bool checked);
    // The photo, shown AVATAR_SIZE wide; null is ignored.
    void setPeopleAvatar(engine::Texture2D* texture);
    // Whether the cell shows the friend of that social id.
    bool equalUsers(const std::string& uid) const;
    // The box's event: the friend becomes chosen or not.
    void selectedEvent(bool selected);

    engine::Label* getNameLabel() const { return friendNameLabel; }
    // Null when its pictures are missing.
    engine::CheckBox* getChoiceBox() const { return friendChoiceBox; }
    engine::Sprite* getAvatar() const { return friendAvatar; }

protected:
    PeopleLayout() = default;

private:
    void build(float width, float height);

    engine::Label* friendNameLabel = nullptr;
    engine::CheckBox* friendChoiceBox = nullptr;
    engine::Sprite* friendAvatar = nullptr;
    People* cellPeople = nullptr;
};

} // namespace slots_kelvo
