/*
 * Finds a list view by name in the shown part of a node tree, and an item by name within a list.
 */
#include "desktop/ListEntryFinder.h"

#include "engine/math/AffineTransform.h"
#include "engine/ui/ListView.h"

namespace desktop {

engine::ListView* findShownList(engine::Node* root, const std::string& listName) {
    engine::ListView* found = nullptr;
    if (!root) {
        return found;
    }
    // Hidden subtrees are not visited.
    root->visit([&](engine::Node* node, const engine::AffineTransform&) {
        auto* list = dynamic_cast<engine::ListView*>(node);
        if (list && list->getName() == listName) {
            // The visit goes on after a match, so of several lists with this name the last one
            // visited is returned.
            found = list;
        }
    });
    return found;
}

engine::Widget* findListEntry(const engine::ListView& list, const std::string& entryName) {
    for (engine::Widget* item : list.getItems()) {
        if (item->getName() == entryName) {
            return item;
        }
    }
    return nullptr;
}

} // namespace desktop
