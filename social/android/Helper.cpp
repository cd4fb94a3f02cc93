/*
 * Looks up the Java classes and methods the bridge calls, and converts values between C++ and
 * Java. Two tables pair JNI names with the static slots they fill: initialize walks the classes,
 * then the methods, and release empties the same slots. After a failed lookup all slots are null
 * again and isInitialized is false, which callers such as DialogAndroid check before using a slot.
 * The conversions delete the local references they create, except the one they return.
 */
#include "social/android/Helper.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/Utf16Conversion.h"

namespace vorn {
namespace jni {

namespace {

const char* const kTag = "vorn::jni::Helper";

// True only while every slot of both tables is filled: set as the last step of initialize and
// cleared as the first of release.
bool initialized = false;

// One class to find; slot is the static member that receives its global reference.
struct ClassEntry {
    jclass* slot;
    const char* name;
};

// One method to find. owner points to the class slot rather than holding the class, because the
// table is built before any class has been looked up.
struct MethodEntry {
    jmethodID* slot;
    jclass* owner;
    const char* name;
    const char* signature;
    bool isStatic;
};

// A class has to be listed here before a method in kMethods can name it as owner.
const ClassEntry kClasses[] = {
    {&Helper::jBundleClassID, "android/os/Bundle"},
    {&Helper::jStringClassID, "java/lang/String"},
    {&Helper::jObjectClassID, "java/lang/Object"},
    {&Helper::jRequestClassID, "com/vorn/facebook/Request"},
    {&Helper::jWebDialogClassID, "com/vorn/facebook/WebDialog"},
    {&Helper::jDialogClassID, "com/vorn/facebook/Dialog"},
    {&Helper::jTwitterClassID, "com/vorn/twitter/Twitter"},
};

// Names and signatures must match the Java side exactly; a mismatch compiles and shows only when
// initialize fails. For example, "(JLjava/lang/String;Landroid/os/Bundle;I)V" takes a long, a
// String, a Bundle and an int and returns nothing.
const MethodEntry kMethods[] = {
    {&Helper::jBundleConstructor, &Helper::jBundleClassID, "<init>", "()V", false},
    {&Helper::jBundlePutStringMethodID, &Helper::jBundleClassID, "putString",
     "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {&Helper::jBundlePutBundleMethodID, &Helper::jBundleClassID, "putBundle",
     "(Ljava/lang/String;Landroid/os/Bundle;)V", false},
    {&Helper::jBundlePutStringArrayMethodID, &Helper::jBundleClassID, "putStringArray",
     "(Ljava/lang/String;[Ljava/lang/String;)V", false},
    {&Helper::jRequestRequestMethodID, &Helper::jRequestClassID, "request",
     "(JLjava/lang/String;Landroid/os/Bundle;I)V", true},
    {&Helper::jWebDialogShowMethodID, &Helper::jWebDialogClassID, "show",
     "(JLjava/lang/String;Landroid/os/Bundle;)V", true},
    {&Helper::jDialogCanPresentShareDialogMethodID, &Helper::jDialogClassID, "canPresentShareDialog", "()Z", true},
    // The platform asks the same question for both kinds of share.
    {&Helper::jDialogCanPresentShareActionDialogMethodID, &Helper::jDialogClassID, "canPresentShareDialog", "()Z",
     true},
    {&Helper::jDialogPresentShareDialogMethodID, &Helper::jDialogClassID, "presentShareDialog",
     "(JLandroid/os/Bundle;)V", true},
    {&Helper::jDialogPresentShareActionDialogMethodID, &Helper::jDialogClassID, "presentShareOpenGraphActionDialog",
     "(JLandroid/os/Bundle;)V", true},
    {&Helper::jTwitterTweetMethodID, &Helper::jTwitterClassID, "tweet", "(Ljava/lang/String;)V", true},
};

} // namespace

jclass Helper::jBundleClassID = nullptr;
jclass Helper::jStringClassID = nullptr;
jclass Helper::jObjectClassID = nullptr;
jclass Helper::jRequestClassID = nullptr;
jclass Helper::jWebDialogClassID = nullptr;
jclass Helper::jDialogClassID = nullptr;
jclass Helper::jTwitterClassID = nullptr;
jmethodID Helper::jBundleConstructor = nullptr;
jmethodID Helper::jBundlePutStringMethodID = nullptr;
jmethodID Helper::jBundlePutBundleMethodID = nullptr;
jmethodID Helper::jBundlePutStringArrayMethodID = nullptr;
jmethodID Helper::jRequestRequestMethodID = nullptr;
jmethodID Helper::jWebDialogShowMethodID = nullptr;
jmethodID Helper::jDialogCanPresentShareDialogMethodID = nullptr;
jmethodID Helper::jDialogCanPresentShareActionDialogMethodID = nullptr;
jmethodID Helper::jDialogPresentShareDialogMethodID = nullptr;
jmethodID Helper::jDialogPresentShareActionDialogMethodID = nullptr;
jmethodID Helper::jTwitterTweetMethodID = nullptr;

// Releasing first lets it run again without leaking the earlier global references. Call it on a
// thread where FindClass sees the application's class loader, such as in JNI_OnLoad or a native
// method called from Java; on a thread attached from native code the "com/vorn" classes would not
// be found.
bool Helper::initialize(JNIEnv* env) {
    release(env);
    for (const ClassEntry& entry : kClasses) {
        jclass local = env->FindClass(entry.name);
        // A failed lookup leaves a Java exception pending, which has to be cleared before the JNI
        // calls in release.
        if (engine::JniHelper::clearPendingException(env, entry.name) || !local) {
            engine::log(kTag, "class %s not found: social calls are off", entry.name);
            env->DeleteLocalRef(local);
            release(env);
            return false;
        }
        *entry.slot = static_cast<jclass>(env->NewGlobalRef(local));
        // The local reference is valid only in this native call and thread; the global one made
        // above outlives it and keeps the class loaded, which the method IDs rely on.
        env->DeleteLocalRef(local);
    }
    // Runs after all classes are found, since each lookup reads its owner's slot.
    for (const MethodEntry& entry : kMethods) {
        *entry.slot = entry.isStatic ? env->GetStaticMethodID(*entry.owner, entry.name, entry.signature)
                                     : env->GetMethodID(*entry.owner, entry.name, entry.signature);
        if (engine::JniHelper::clearPendingException(env, entry.name) || !*entry.slot) {
            engine::log(kTag, "method %s%s not found: social calls are off", entry.name, entry.signature);
            release(env);
            return false;
        }
    }
    initialized = true;
    return true;
}

bool Helper::isInitialized() {
    return initialized;
}

// Also serves a half-finished initialize: class slots that are still null are skipped. Method IDs
// are not references, so they are only reset.
void Helper::release(JNIEnv* env) {
    initialized = false;
    for (const ClassEntry& entry : kClasses) {
        if (*entry.slot) {
            env->DeleteGlobalRef(*entry.slot);
            *entry.slot = nullptr;
        }
    }
    for (const MethodEntry& entry : kMethods) {
        *entry.slot = nullptr;
    }
}

jstring Helper::string2jString(JNIEnv* env, const std::string& text) {
    return engine::JniHelper::newStringUTF(env, text);
}

// Null gives empty text. Reads UTF-16 units and converts them, because JNI's own UTF functions use
// a modified UTF-8: an emoji such as U+1F600 is two units here and four bytes in standard UTF-8,
// but six in the modified form.
std::string Helper::jString2String(JNIEnv* env, jstring text) {
    if (!text) {
        return std::string();
    }
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return engine::utf16ToUtf8(utf16);
}

// Looks String up itself instead of using the cached slot, so it does not depend on initialize.
// Returns null when the array cannot be allocated.
jobjectArray Helper::stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(list.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; array && i < list.size(); ++i) {
        jstring element = string2jString(env, list[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        // Freed on each pass, as a long list could otherwise fill the local reference table.
        env->DeleteLocalRef(element);
    }
    return array;
}

// A null array gives an empty list, and null elements become empty strings, so positions are kept.
std::vector<std::string> Helper::jStringArray2StringList(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> list;
    if (!array) {
        return list;
    }
    const jsize length = env->GetArrayLength(array);
    list.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        list.push_back(jString2String(env, element));
        env->DeleteLocalRef(element);
    }
    return list;
}

// Needs a successful initialize, as it uses the cached Bundle class and methods. Vectors become
// String arrays, maps become nested Bundles by recursion, and everything else is stored as text,
// so Java must read numbers and booleans with getString.
jobject Helper::valueMap2jBundle(JNIEnv* env, const engine::ValueMap& map) {
    jobject bundle = env->NewObject(jBundleClassID, jBundleConstructor);
    if (!bundle) {
        return nullptr;
    }
    for (const auto& entry : map) {
        jstring key = string2jString(env, entry.first);
        const engine::Value& value = entry.second;
        if (value.getType() == engine::Value::Type::VECTOR) {
            // Flattens the elements to text, so maps or vectors inside a vector do not keep their
            // structure.
            jobjectArray array = stringList2jStringArray(env, valueVector2StringList(value.asValueVector()));
            env->CallVoidMethod(bundle, jBundlePutStringArrayMethodID, key, array);
            env->DeleteLocalRef(array);
        } else if (value.getType() == engine::Value::Type::MAP) {
            jobject nested = valueMap2jBundle(env, value.asValueMap());
            env->CallVoidMethod(bundle, jBundlePutBundleMethodID, key, nested);
            env->DeleteLocalRef(nested);
        } else {
            jstring text = string2jString(env, value.asString());
            env->CallVoidMethod(bundle, jBundlePutStringMethodID, key, text);
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(key);
        // Cleared for each entry, so that one failed put does not stop the entries after it.
        engine::JniHelper::clearPendingException(env, "filling a Bundle");
    }
    return bundle;
}

std::vector<std::string> Helper::valueVector2StringList(const engine::ValueVector& vector) {
    std::vector<std::string> list;
    list.reserve(vector.size());
    for (const engine::Value& element : vector) {
        list.push_back(element.asString());
    }
    return list;
}

// Keeps nesting, unlike valueVector2StringList: maps become Bundles, vectors become inner Object
// arrays and the rest Strings. Needs the cached Object class, so initialize must have succeeded.
jobjectArray Helper::valueVector2jObjectArray(JNIEnv* env, const engine::ValueVector& vector) {
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(vector.size()), jObjectClassID, nullptr);
    for (size_t i = 0; array && i < vector.size(); ++i) {
        const engine::Value& value = vector[i];
        jobject element = nullptr;
        if (value.getType() == engine::Value::Type::MAP) {
            element = valueMap2jBundle(env, value.asValueMap());
        } else if (value.getType() == engine::Value::Type::VECTOR) {
            element = valueVector2jObjectArray(env, value.asValueVector());
        } else {
            element = string2jString(env, value.asString());
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        env->DeleteLocalRef(element);
    }
    return array;
}

} // namespace jni
} // namespace vorn
