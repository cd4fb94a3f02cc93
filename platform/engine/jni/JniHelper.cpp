/*
 * Connects native threads to the Java VM and does the parts of a Java call that need no templates.
 * The VM pointer, stored once the library is loaded, is the state everything else starts from:
 * getEnv() derives the thread's environment from it, attaching the thread if needed. Method lookup
 * and string reading go through getEnv(). Failed lookups and calls end in clearPendingException(),
 * because most JNI functions must not be called while an exception is pending.
 */
#include "engine/jni/JniHelper.h"

#include "engine/base/Log.h"
#include "engine/jni/Utf16Conversion.h"

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace engine {

namespace {

const char* const kTag = "JniHelper";

// Atomic because the thread that stores it need not be one of those that read it.
std::atomic<JavaVM*> javaVM{nullptr};

pthread_key_t attachedThreadKey;
std::once_flag attachedThreadKeyOnce;

// Runs as a thread the helper attached ends: a thread must leave the VM
// before it is gone, or the VM keeps its Java thread alive forever.
void detachEndingThread(void*) {
    if (JavaVM* vm = javaVM.load()) {
        vm->DetachCurrentThread();
    }
}

// The exception's toString(), or a fixed text when even that fails.
std::string describeThrowable(JNIEnv* env, jthrowable throwable) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto description = static_cast<jstring>(env->CallObjectMethod(throwable, toString));
        // If toString() itself throws or returns null, the fixed text stays and the exception is
        // cleared below.
        if (!env->ExceptionCheck() && description) {
            text = JniHelper::jstring2string(description);
        }
        env->DeleteLocalRef(description);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(objectClass);
    return text;
}

} // namespace

namespace jni_detail {

jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    // Built from UTF-16 with an explicit length because JNI's NewStringUTF expects modified UTF-8,
    // which encodes characters beyond U+FFFF and embedded zeros differently.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

jstring newJavaString(JNIEnv* env, const char* text) {
    // A null C string becomes a Java null, not an empty string.
    return text ? newJavaString(env, std::string(text)) : nullptr;
}

} // namespace jni_detail

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) {
        log(kTag, "no Java VM: the native library was not loaded by Java (JNI_OnLoad did not run)");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    // Only a detached thread can be helped by attaching; any other status is final.
    if (status != JNI_EDETACHED) {
        log(kTag, "the Java VM refused this thread an environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    // The key must exist before the first pthread_setspecific, and one key serves all threads.
    std::call_once(attachedThreadKeyOnce, [] { pthread_key_create(&attachedThreadKey, detachEndingThread); });
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log(kTag, "could not attach this thread to the Java VM");
        return nullptr;
    }
    // The value only has to be non-null, since pthreads runs the key's destructor just for such
    // values. Threads that were already attached return earlier and never set it, so they are not
    // detached here.
    pthread_setspecific(attachedThreadKey, env);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Reset first, so a failed lookup leaves no values from an earlier one in `info`.
    info = JniMethodInfo();
    if (!className || !methodName || !signature) {
        log(kTag, "a static method lookup needs a class, a name and a signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) {
        return false;
    }
    jclass classID = env->FindClass(className);
    if (!classID) {
        const std::string context = std::string("class ") + className + " not found";
        clearPendingException(env, context.c_str());
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        const std::string context =
            std::string("static method ") + className + "." + methodName + signature + " not found";
        clearPendingException(env, context.c_str());
        // On failure the caller gets no class reference to delete, so it is released here.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) {
        return std::string();
    }
    JNIEnv* env = getEnv();
    if (!env) {
        return std::string();
    }
    // The length counts UTF-16 units, not characters: an emoji beyond U+FFFF takes two units here
    // and four bytes in UTF-8.
    std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    return jni_detail::newJavaString(env, text);
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable throwable = env->ExceptionOccurred();
    // Cleared before describing it, because describeThrowable() makes JNI calls that are not
    // allowed while an exception is pending. The local reference keeps the throwable usable until
    // it is deleted.
    env->ExceptionClear();
    log(kTag, "%s: %s", context, describeThrowable(env, throwable).c_str());
    env->DeleteLocalRef(throwable);
    return true;
}

// callStatic() runs this after converting the arguments and again after the call. The check comes
// first so that a call without an exception does not build the context text.
bool JniHelper::clearCallException(JNIEnv* env, const char* className, const char* methodName) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    const std::string context = std::string(className) + "." + methodName;
    return clearPendingException(env, context.c_str());
}

} // namespace engine
