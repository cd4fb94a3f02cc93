#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a Java VM inside this process, for the desktop program and the
// tests, and has it load the game's native library the way the app does on
// a phone: Java calls System.load, the library's JNI_OnLoad hands the VM to
// JniHelper and the library's natives bind to their Java classes.
//
// The VM lives until the process ends: a VM can be created only once per
// process, and destroying it cannot be undone, so it is never destroyed.
class JavaVmLauncher {
public:
    JavaVmLauncher() = delete;

    // Creates the VM with `classPath` (our jar) and the extra JVM options,
    // then loads the shared library at `nativeLibraryPath` through
    // com.brontek.engine.NativeLibrary. Only the first call does anything;
    // every later one returns what the first returned, whatever its
    // arguments. The calling thread stays attached to the VM.
    static bool start(const std::string& classPath, const std::string& nativeLibraryPath,
                      const std::vector<std::string>& extraOptions = {});

    // Whether a start succeeded: the VM runs and the library is loaded.
    static bool isRunning();
};

} // namespace engine
