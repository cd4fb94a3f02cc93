/*
 * Joins the jars and options into the arguments of a single JVM start, made in SetUp, where a
 * failed start is a fatal test failure.
 */
#include "support/JvmTestEnvironment.h"

#include "engine/jni/JavaVmLauncher.h"
#include "support/TempFolder.h"

#include <utility>

namespace kelvo_test {

JvmTestEnvironment::JvmTestEnvironment(std::vector<std::string> jarsBeforeGame, std::vector<std::string> options)
    : _jarsBeforeGame(std::move(jarsBeforeGame)), _options(std::move(options)) {}

JvmTestEnvironment* JvmTestEnvironment::withOwnDataFolder() {
    // Static, so the folder outlives the returned environment, and further calls in the same
    // process get the same folder.
    static const TempFolder folder;
    return new JvmTestEnvironment({}, {"-Dkelvo.data.dir=" + folder.path()});
}

void JvmTestEnvironment::SetUp() {
    std::string classPath;
    for (const std::string& jar : _jarsBeforeGame) {
        classPath += jar + ":";
    }
    classPath += KELVO_TEST_JAR;
    std::vector<std::string> options = {"-Xcheck:jni"};
    options.insert(options.end(), _options.begin(), _options.end());
    ASSERT_TRUE(engine::JavaVmLauncher::start(classPath, KELVO_TEST_NATIVE_LIBRARY, options));
}

} // namespace kelvo_test
