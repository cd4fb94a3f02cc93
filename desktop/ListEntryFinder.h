#pragma once

#include <string>

namespace engine {
class ListView;
class Node;
class Widget;
} // namespace engine

namespace desktop {

// The list view named `listName` in `root`'s tree that is shown, or null.
engine::ListView* findShownList(engine::Node* root, const std::string& listName);

// The item of `list` named `entryName`, or null; it may lie outside the
// list's visible part. Not retained.
engine::Widget* findListEntry(const engine::ListView& list, const std::string& entryName);

} // namespace desktop
