/*
 * Grows one path string in place; append and setSeprator return the builder itself, so calls chain
 * in order.
 */
#include "social/data/PathBuilder.h"

namespace vorn {
namespace data {

PathBuilder::PathBuilder(const std::string& root) : _path(root) {}

PathBuilder* PathBuilder::create(const std::string& root) {
    auto* builder = new PathBuilder(root);
    builder->autorelease();
    return builder;
}

// Root "a", append("b"), setSeprator("-"), append("c") gives "a/b-c".
PathBuilder* PathBuilder::append(const std::string& part) {
    _path += _separator;
    _path += part;
    return this;
}

PathBuilder* PathBuilder::setSeprator(const std::string& separator) {
    _separator = separator;
    return this;
}

} // namespace data
} // namespace vorn
