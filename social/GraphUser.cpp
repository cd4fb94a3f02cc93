/*
 * Defines the keys of a person's fields and the factory. The getters look values up by these
 * texts, so they must match the reply's keys exactly.
 */
#include "social/GraphUser.h"

namespace vorn {
namespace facebook {

const char* const GraphUser::ID = "id";
const char* const GraphUser::NAME = "name";
const char* const GraphUser::FIRST_NAME = "first_name";
const char* const GraphUser::LAST_NAME = "last_name";
const char* const GraphUser::SCORE = "score";
const char* const GraphUser::INSTALLED = "installed";
const char* const GraphUser::EMAIL = "email";

GraphUser* GraphUser::create(const engine::Value& value) {
    return wrap<GraphUser>(value);
}

} // namespace facebook
} // namespace vorn
