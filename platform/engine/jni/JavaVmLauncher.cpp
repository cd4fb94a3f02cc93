/*
 * Creates the process's Java VM and has Java load the native library, in that order, since loading
 * needs a VM to run in. The outcome of the single attempt is kept in two flags under one mutex,
 * which later calls read instead of trying again. Success needs both steps, plus proof that the
 * library handed this same VM to JniHelper.
 */
#include "engine/jni/JavaVmLauncher.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

#include <mutex>

namespace engine {

namespace {

const char* const kTag = "JavaVmLauncher";

std::mutex startMutex;
bool attempted = false;
bool running = false;

// The options point into the strings of `optionTexts` without copying them, so those must stay
// unchanged until JNI_CreateJavaVM returns.
JavaVM* createJavaVM(const std::vector<std::string>& optionTexts) {
    std::vector<JavaVMOption> options;
    for (const std::string& text : optionTexts) {
        options.push_back(JavaVMOption{const_cast<char*>(text.c_str()), nullptr});
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        log(kTag, "could not create the Java VM (status %d); check the JVM options", static_cast<int>(status));
        return nullptr;
    }
    return vm;
}

// Runs NativeLibrary.load() on the thread that created the VM. JniHelper
// cannot be used yet: it learns of the VM only from the library's JNI_OnLoad.
bool loadNativeLibrary(JavaVM* vm, const std::string& path) {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    jclass nativeLibrary = env->FindClass("com/brontek/engine/NativeLibrary");
    jmethodID load = nativeLibrary ? env->GetStaticMethodID(nativeLibrary, "load", "()V") : nullptr;
    if (load) {
        env->CallStaticVoidMethod(nativeLibrary, load);
    }
    env->DeleteLocalRef(nativeLibrary);
    const std::string context = "loading the native library " + path;
    // Covers all three steps above: a missing class, a missing method and an error thrown by
    // load() each leave an exception pending.
    if (JniHelper::clearPendingException(env, context.c_str())) {
        return false;
    }
    if (JniHelper::getJavaVM() != vm) {
        log(kTag, "%s loaded, but its JNI_OnLoad did not hand over the Java VM", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool JavaVmLauncher::start(const std::string& classPath, const std::string& nativeLibraryPath,
                           const std::vector<std::string>& extraOptions) {
    std::lock_guard<std::mutex> lock(startMutex);
    if (attempted) {
        return running;
    }
    // Set before the work, so a failed start also counts as the one attempt.
    attempted = true;
    // -Xrs leaves SIGINT, SIGTERM and SIGQUIT to the program.
    std::vector<std::string> options = {"-Djava.class.path=" + classPath,
                                        "-Dkelvo.native.library=" + nativeLibraryPath, "-Xrs"};
    options.insert(options.end(), extraOptions.begin(), extraOptions.end());
    JavaVM* vm = createJavaVM(options);
    running = vm && loadNativeLibrary(vm, nativeLibraryPath);
    return running;
}

bool JavaVmLauncher::isRunning() {
    // Waits for a start in progress on another thread to finish before answering.
    std::lock_guard<std::mutex> lock(startMutex);
    return running;
}

} // namespace engine
