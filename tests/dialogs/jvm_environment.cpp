#include "support/JvmTestEnvironment.h"

namespace {

::testing::Environment* const jvmEnvironment =
    ::testing::AddGlobalTestEnvironment(new kelvo_test::JvmTestEnvironment());

} // namespace
