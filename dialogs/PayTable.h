#pragma once

#include "app/DialogLayer.h"

#include <string>

namespace engine {
class MenuItem;
class Ref;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;

// The machine's pay table: a viewer of its four or five page pictures
// ("ic_paytable_p1.png" to "ic_paytable_p5.png", five when the machine's
// package has the fifth), with previous and next arrows and a back button
// that closes it and drops its textures. Every opening starts on the first
// page. The back key closes it too, keeping the textures.
class PayTable : public DialogLayer {
public:
    static constexpr int MAX_PAGE_COUNT = 5;

    // An autoreleased viewer, or null when its background or back button is
    // missing. `theme` is the machine played; the pages are found through
    // the search paths, on which its package stands first.
    static PayTable* create(SlotTheme* theme);
    ~PayTable() override = default;

    using DialogLayer::init;
    virtual bool init(SlotTheme* theme);

    // The press of any of the three buttons: back, previous, or (any other
    // sender) next. An arrow is disabled at the end it leads past.
    void btnCallBack(engine::Ref* sender);
    // The picture of the page shown; the first page's for an index out of range.
    std::string getCurrentPageImage() const;
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }

private:
    PayTable() = default;
    void showPage(int page);

    // Children of the background; the tree holds them. An arrow whose
    // picture is missing is left out.
    engine::Sprite* pageSprite = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* previousItem = nullptr;
    engine::MenuItem* nextItem = nullptr;
    int currentPage = 0;
    int pageCount = MAX_PAGE_COUNT - 1;
};

} // namespace slots_kelvo
