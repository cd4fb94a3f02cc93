/*
 * Starts the JVM through JavaVmLauncher with the jar and library paths worked out from the
 * executable's folder, passing the data folder as a system property and logging a failed start.
 */
#include "desktop/JavaStartup.h"

#include "desktop/InstallPaths.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaVmLauncher.h"

namespace desktop {

bool startJava(const std::string& dataFolder) {
    const std::string jar = gameJarPath();
    const std::string library = gameLibraryPath();
    if (!engine::JavaVmLauncher::start(jar, library, {"-Dkelvo.data.dir=" + dataFolder})) {
        engine::log("desktop", "the Java side did not start (jar %s, library %s); is the build complete?",
                    jar.c_str(), library.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
