#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class JniHelper;

// How JniHelper's call templates turn C++ values into JNI ones; not for use
// outside them.
namespace jni_detail {

// Deletes, at the end of one call, the local references made for it; a
// thread the helper attached never returns to Java, so nothing else would.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : _env(env) {}
    ~LocalRefs() {
        for (jobject ref : _refs) {
            _env->DeleteLocalRef(ref);
        }
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;

    jobject add(jobject ref) {
        if (ref) {
            _refs.push_back(ref);
        }
        return ref;
    }

private:
    JNIEnv* _env;
    std::vector<jobject> _refs;
};

template <typename T>
struct Unsupported : std::false_type {};

// One definition per C++ type a Java method can take: its signature
// letter and its conversion.
template <typename T>
struct Argument {
    static_assert(Unsupported<T>::value,
                  "JNI calls take std::string, const char*, int, bool, int64_t, float or double");
};

jstring newJavaString(JNIEnv* env, const char* text);
jstring newJavaString(JNIEnv* env, const std::string& text);

// A scalar: its signature letter and the jvalue member it travels in.
template <typename T, typename J, J jvalue::*member, char letter>
struct ScalarArgument {
    static constexpr char signature[] = {letter, '\0'};
    static jvalue convert(JNIEnv*, LocalRefs&, T value) {
        jvalue v;
        v.*member = static_cast<J>(value);
        return v;
    }
};
template <>
struct Argument<int> : ScalarArgument<int, jint, &jvalue::i, 'I'> {};
template <>
struct Argument<bool> : ScalarArgument<bool, jboolean, &jvalue::z, 'Z'> {};
// int64_t is `long` here and `long long` elsewhere: both map to a Java long.
template <>
struct Argument<long> : ScalarArgument<long, jlong, &jvalue::j, 'J'> {};
template <>
struct Argument<long long> : ScalarArgument<long long, jlong, &jvalue::j, 'J'> {};
template <>
struct Argument<float> : ScalarArgument<float, jfloat, &jvalue::f, 'F'> {};
template <>
struct Argument<double> : ScalarArgument<double, jdouble, &jvalue::d, 'D'> {};

template <typename T>
struct StringArgument {
    static constexpr const char* signature = "Ljava/lang/String;";
    static jvalue convert(JNIEnv* env, LocalRefs& refs, const T& value) {
        jvalue v;
        v.l = refs.add(newJavaString(env, value));
        return v;
    }
};
template <>
struct Argument<std::string> : StringArgument<std::string> {};
template <>
struct Argument<const char*> : StringArgument<const char*> {};
template <>
struct Argument<char*> : StringArgument<const char*> {};

// The argument type as called, with string literals and arrays decayed.
template <typename T>
using ArgumentOf = Argument<std::decay_t<const T&>>;

template <typename R>
struct ReturnSignature;
template <>
struct ReturnSignature<void> {
    static constexpr const char* value = "V";
};
template <>
struct ReturnSignature<bool> {
    static constexpr const char* value = "Z";
};
template <>
struct ReturnSignature<int> {
    static constexpr const char* value = "I";
};
template <>
struct ReturnSignature<std::string> {
    static constexpr const char* value = "Ljava/lang/String;";
};

template <>
struct ReturnSignature<std::optional<std::string>> : ReturnSignature<std::string> {};

template <typename R, typename... Args>
std::string methodSignature() {
    std::string signature = "(";
    (signature.append(ArgumentOf<Args>::signature), ...);
    signature += ')';
    signature += ReturnSignature<R>::value;
    return signature;
}

} // namespace jni_detail
} // namespace engine
