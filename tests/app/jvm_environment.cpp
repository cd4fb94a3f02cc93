/*
 * Registers a JVM environment whose data folder is a temporary one, built on first call so static
 * initialisation can use it.
 */
#include "AppJvm.h"

#include "support/JvmTestEnvironment.h"

const TempFolder& javaDataFolder() {
    static const TempFolder folder;
    return folder;
}

namespace {

::testing::Environment* const jvmEnvironment = ::testing::AddGlobalTestEnvironment(
    new kelvo_test::JvmTestEnvironment({KELVO_APP_TEST_JAR}, {"-Dkelvo.data.dir=" + javaDataFolder().path()}));

} // namespace
