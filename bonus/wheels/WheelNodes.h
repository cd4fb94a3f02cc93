#pragma once

#include <functional>
#include <memory>

namespace engine {
class EventCustom;
class MenuItemImage;
class Node;
} // namespace engine

namespace slots_kelvo {

class ShopItem;

// What both prize wheels do alike with their nodes and replies.
namespace wheel_nodes {

// The hint arrow slides in from the top-right corner beside the spin
// button, or back out; both moves are relative to where it stands.
void slideArrowIn(engine::Node* arrow);
void slideArrowOut(engine::Node* arrow);
// A button's normal picture becomes `normal`, its selected one `selected`
// (`normal` when null).
void setButtonPictures(engine::MenuItemImage* button, const char* normal, const char* selected = nullptr);
// Hides and disables a button, or shows and enables it.
void showButton(engine::MenuItemImage* button, bool shown);
// The respin offer under `key` of a reply with code 200, owned by the
// caller; null for another code or a reply without it.
ShopItem* respinOfferIn(engine::EventCustom* reply, const char* key);

// Closes the busy layer tagged `tag` on `wheel`, when it is there.
void closeBusyLayer(engine::Node* wheel, int tag);
// Runs `work` on the engine thread's queue, at the next pass.
void queueOnEngineThread(std::function<void()> work);
// The loading is over: the busy layer closes and the wheel's `next` step
// runs from the engine thread's queue, if the wheel (`life`) still exists.
template <class Wheel>
void endLoading(const std::shared_ptr<Wheel*>& life, int busyTag, void (Wheel::*next)()) {
    closeBusyLayer(*life, busyTag);
    queueOnEngineThread([life, next] {
        if (Wheel* wheel = *life) {
            (wheel->*next)();
        }
    });
}

} // namespace wheel_nodes

} // namespace slots_kelvo
