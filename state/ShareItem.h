#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace slots_kelvo {

// One share template of the common configuration, selected by its `key`
// (the share type).
class ShareItem : public engine::Ref {
public:
    // Story title and feed name, with "%s" placeholders.
    std::string title;
    std::string key;
    // The Open Graph object type.
    std::string type;
    std::string desc;
    std::string actionType;
    // For "unlock" it holds a "%s" for the machine's tag.
    std::string image;
    // The action's property that carries the object.
    std::string propertyName;
    // The same for every template of one configuration.
    std::string caption;
};

} // namespace slots_kelvo
