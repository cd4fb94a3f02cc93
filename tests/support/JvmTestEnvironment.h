#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo_test {

// Starts the process's one JVM before the first test, with the game's jar,
// and has it load the game's shared library, as the app does on a phone. A
// process can only ever have one JVM, so a test program registers one of
// these (::testing::AddGlobalTestEnvironment) and every test shares it.
// -Xcheck:jni is always on: the JVM verifies every JNI call made.
class JvmTestEnvironment : public ::testing::Environment {
public:
    // `jarsBeforeGame` are searched before the game's jar (a test's own
    // classes, or stand-ins that shadow one of the game's); `options` are
    // further JVM options.
    explicit JvmTestEnvironment(std::vector<std::string> jarsBeforeGame = {},
                                std::vector<std::string> options = {});

    // One whose Java side keeps its files (the device id among them) in a
    // fresh folder of the program's own, its "kelvo.data.dir": a new device
    // each run. The folder is made now and removed at exit.
    static JvmTestEnvironment* withOwnDataFolder();

    void SetUp() override;

private:
    std::vector<std::string> _jarsBeforeGame;
    std::vector<std::string> _options;
};

} // namespace kelvo_test
