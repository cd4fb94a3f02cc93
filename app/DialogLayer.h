#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vec2.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Menu;
class MenuItemImage;
class NotificationPayload;
class Sprite;
} // namespace engine

namespace slots_kelvo {

// The base of every modal dialog: a dark layer over the whole screen that
// takes every touch, a background picture in the middle that pops in and
// holds the subclass's content, a close button at its top-right corner, an
// empty menu for the subclass's buttons, a busy spinner, the back key, a
// cancel callback, a sound when shown, and the notifications
// MSG_ON_DLG_SHOW and MSG_ON_DLG_DISMISS (no object) as it enters and
// leaves a scene.
//
// A subclass's `create` runs its own `init`, which calls `DialogLayer::init`
// first. The opener adds the dialog to the running scene (z 16 unless
// stated otherwise) and keeps no pointer: the scene owns it, and `exit`
// removes it. Engine thread only.
class DialogLayer : public engine::LayerColor {
public:
    static constexpr const char* MSG_ON_DLG_SHOW = "MSG_ON_DLG_SHOW";
    static constexpr const char* MSG_ON_DLG_DISMISS = "MSG_ON_DLG_DISMISS";
    static constexpr const char* DEFAULT_BACKGROUND = "bg_common_dlg.png";
    static constexpr const char* SHOW_SOUND = "show_dialog.mp3";
    static constexpr int CLOSE_ITEM_TAG = 100000;

    ~DialogLayer() override;
    // Pops the background in, posts MSG_ON_DLG_SHOW, then takes the back
    // key (after the post, so an observer that drops every key listener
    // leaves this one), plays the sound and watches other dialogs leave.
    void onEnter() override;
    // Posts MSG_ON_DLG_DISMISS once it no longer watches for it itself.
    void onExit() override;
    // The back key cancels and closes a closable dialog; other keys, and
    // any key on a dialog that is not closable, do nothing. Whatever the
    // dialog does with it, the back key goes no further than the top-most
    // dialog.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Closes the dialog: removes it from its parent at once, with its
    // actions, schedules and listeners. The dialog itself lives on to the
    // end of the frame, so the handler that closed it may still read it.
    // The base ignores the flag; the close button and the back key pass
    // `animated`.
    virtual void exit(bool animated);

    using engine::LayerColor::init;
    // Builds the frame on the picture `pictureName` (DEFAULT_BACKGROUND
    // when empty); `popIn` makes the background grow from nothing when the
    // dialog is shown. False when the picture is neither a listed file nor a
    // loaded sprite frame: the dialog must then not be shown. The close
    // button and the spinner are left out when their pictures are missing.
    bool init(const std::string& pictureName, bool popIn);

    // Shows the spinner turning once every 2 s; `hideBackground` also hides
    // the picture and what it holds.
    void showLoading(bool hideBackground);
    // Shows the picture again and hides the spinner. An animated dialog pops
    // in again with `pop`, and is shown at full size at once without it.
    void showDlg(bool pop);
    // Adds the picture `name` to the background with its anchor point
    // `anchor` at `position`, unless the picture is missing (a dialog's
    // pictures are optional). Returns the y of the picture's lower edge on
    // the background; `position.y` for a missing one, which takes no room.
    float addPicture(const std::string& name, const engine::Vec2& position,
                     const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE);
    // Shows or hides the close button, when the dialog has one.
    void setCloseItemVisible(bool visible);
    // Runs the cancel callback, if any.
    void onCancel();
    // Replaces the callback the close button and the back key run before closing.
    void setCancelCallback(std::function<void()> callback);
    bool isClosable() const { return closable; }
    // Another dialog left: the back key comes back to this one, in case the
    // other's arrival took it away.
    void onDlgDismissed(const engine::NotificationPayload& payload);

protected:
    DialogLayer() = default;

    // Swallows every touch while the dialog is in the scene; held by the
    // dispatcher and by the dialog.
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // The picture's name; its texture leaves the texture cache with the dialog.
    std::string backgroundName;
    // Whether the back key closes the dialog.
    bool closable = true;
    // Children of the dialog and its background; the tree holds them. The
    // spinner and the close item are null when their pictures are missing.
    engine::Sprite* spinner = nullptr;
    engine::Sprite* background = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    bool animated = true;
    std::function<void()> cancelCallback;

private:
    void addCloseItem();
    void onCloseItem();
    void popIn();
    void listenForBackKey();

    // Held by the dialog, and by the dispatcher while registered.
    engine::EventListenerKeyboard* keyListener = nullptr;
};

} // namespace slots_kelvo
