#pragma once

#include "engine/jni/JniCallTypes.h"
#include "engine/jni/JniMethodInfo.h"

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>

namespace engine {

// The engine's door to the Java side: the process's one Java VM, the JNIEnv
// of the calling thread, and calls of Java static methods with C++ values.
//
// Every call works from any thread: a thread that is not attached to the VM
// is attached on first use and detached when it ends. Failures (no VM, a
// missing class or method, a Java exception) are logged, leave no exception
// pending, and give the call's default result (false, 0, "").
class JniHelper {
public:
    JniHelper() = delete;

    // Set once, by the native library's JNI_OnLoad; the VM lives as long as
    // the process.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's JNIEnv, or nullptr when there is no VM or the
    // thread cannot be attached.
    static JNIEnv* getEnv();

    // Finds the static method `methodName` with the JNI `signature` in the
    // class `className` ("com/brontek/engine/JniProbe"). On success `info`
    // holds a local reference to the class that the caller deletes.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Calls a Java static method; its signature comes from the argument
    // types: std::string and const char* are String, int is int, bool is
    // boolean, int64_t is long, float and double are themselves.
    template <typename... Args>
    static void callStaticVoidMethod(const char* className, const char* methodName,
                                     const Args&... args) {
        callStatic<void>(className, methodName, args...);
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const char* className, const char* methodName,
                                        const Args&... args) {
        return callStatic<bool>(className, methodName, args...);
    }
    template <typename... Args>
    static int callStaticIntMethod(const char* className, const char* methodName,
                                   const Args&... args) {
        return callStatic<int>(className, methodName, args...);
    }
    template <typename... Args>
    static std::string callStaticStringMethod(const char* className, const char* methodName,
                                              const Args&... args) {
        return callStatic<std::string>(className, methodName, args...);
    }

    // As callStaticStringMethod, but tells a missing answer apart from an
    // empty one: nullopt when the call fails or the method answers null.
    template <typename... Args>
    static std::optional<std::string> callStaticNullableStringMethod(const char* className,
                                                                     const char* methodName,
                                                                     const Args&... args) {
        return callStatic<std::optional<std::string>>(className, methodName, args...);
    }

    // The text of a Java string in UTF-8; empty for null. Does not delete
    // the reference.
    static std::string jstring2string(jstring text);
    // A new Java string holding `text` (UTF-8); a local reference the caller
    // deletes.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);

    // When a Java exception is pending on `env`, logs it with `context` (what
    // was being called), clears it and returns true.
    static bool clearPendingException(JNIEnv* env, const char* context);

private:
    static bool clearCallException(JNIEnv* env, const char* className, const char* methodName);

    template <typename R, typename... Args>
    static R callStatic(const char* className, const char* methodName, const Args&... args) {
        const std::string signature = jni_detail::methodSignature<R, Args...>();
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature.c_str())) {
            return R();
        }
        JNIEnv* env = info.env;
        jni_detail::LocalRefs refs(env);
        refs.add(info.classID);
        // One spare element keeps the array valid for a method without arguments.
        const jvalue values[] = {jni_detail::ArgumentOf<Args>::convert(env, refs, args)...,
                                 jvalue{}};
        if (clearCallException(env, className, methodName)) {
            return R();
        }
        if constexpr (std::is_void_v<R>) {
            env->CallStaticVoidMethodA(info.classID, info.methodID, values);
            clearCallException(env, className, methodName);
        } else if constexpr (std::is_same_v<R, bool>) {
            const jboolean result = env->CallStaticBooleanMethodA(info.classID, info.methodID, values);
            return !clearCallException(env, className, methodName) && result != JNI_FALSE;
        } else if constexpr (std::is_same_v<R, int>) {
            const jint result = env->CallStaticIntMethodA(info.classID, info.methodID, values);
            return clearCallException(env, className, methodName) ? 0 : result;
        } else {
            const jobject result = refs.add(env->CallStaticObjectMethodA(info.classID, info.methodID, values));
            if (clearCallException(env, className, methodName) || !result) {
                return R();
            }
            return R(jstring2string(static_cast<jstring>(result)));
        }
    }
};

} // namespace engine
