#pragma once

#include "app/DialogLayer.h"

namespace engine {
class MenuItemImage;
class Ref;
} // namespace engine

namespace slots_kelvo {

// The loading screen's prompt after the social user's details could not be
// fetched: reconnect fetches them again, not now logs in with the stored
// social id. Its parent is the loading layer, which both answers go to. Not
// closable: no close button, and the back key does nothing.
class FBReconnect : public DialogLayer {
public:
    // An autoreleased prompt, or null when its background picture is missing.
    static FBReconnect* create();
    ~FBReconnect() override = default;

    using DialogLayer::init;
    bool init() override;

    // Either button: hands the answer to the loading layer, then closes.
    void btnCallBack(engine::Ref* item);

private:
    FBReconnect() = default;

    // Children of the dialog's menu.
    engine::MenuItemImage* reconnectItem = nullptr;
    engine::MenuItemImage* notNowItem = nullptr;
};

} // namespace slots_kelvo
