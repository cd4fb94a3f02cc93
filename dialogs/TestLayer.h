#pragma once

#ifdef KELVO_DEV_TOOLS

#include "app/DialogLayer.h"

namespace engine {
class ListView;
} // namespace engine

namespace slots_kelvo {

// A developer's trial page, in developer builds only: a horizontally
// scrolling map in which machine pictures alternate with bridges. Nothing in
// the game opens it; the back key closes it (it has no close button).
class TestLayer : public DialogLayer {
public:
    static constexpr const char* BACKGROUND = "new_bg.jpg";
    static constexpr const char* SHEET = "livepage.plist";
    static constexpr int MACHINE_PICTURES = 5;

    // Autoreleased, or null when its background picture is missing.
    static TestLayer* create();
    ~TestLayer() override = default;

    using DialogLayer::init;
    bool init() override;

    // The map; a child of the dialog.
    engine::ListView* getMap() const { return map; }

private:
    TestLayer() = default;

    void addItems();

    engine::ListView* map = nullptr;
};

} // namespace slots_kelvo

#endif
