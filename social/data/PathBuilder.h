#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace vorn {
namespace data {

// Builds a path piece by piece: every append adds the separator ("/" until
// changed) and then the piece, also after an empty root.
class PathBuilder : public engine::Ref {
public:
    explicit PathBuilder(const std::string& root);
    // Autoreleased.
    static PathBuilder* create(const std::string& root);

    PathBuilder* append(const std::string& part);
    // Applies to later appends only.
    PathBuilder* setSeprator(const std::string& separator);
    const std::string& build() const { return _path; }

private:
    std::string _path;
    std::string _separator = "/";
};

} // namespace data
} // namespace vorn
