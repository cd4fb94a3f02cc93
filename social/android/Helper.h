#pragma once

#include "engine/base/Value.h"

#include <jni.h>

#include <string>
#include <vector>

namespace vorn {
namespace jni {

// The social bridge's JNI cache and its conversions between the library's
// values and Java objects. All static; engine thread only.
//
// Texts cross exactly in both directions (UTF-8 here, UTF-16 in Java), so a
// name outside the basic plane survives. The text form of a value is the
// engine value's asString(): decimal, fixed notation with 7 (float) or 16
// (double) digits, true/false, the text itself, empty for null and
// containers. Every conversion that returns a Java object returns a new
// local reference that the caller deletes.
class Helper {
public:
    Helper() = delete;

    // Finds the classes and methods the bridge calls. Runs at every start-up
    // report; the global references of an earlier run are released first.
    // False, with a log line, when a class or method is missing: calls that
    // need the cache are then skipped.
    static bool initialize(JNIEnv* env);
    // Whether the last initialize found everything.
    static bool isInitialized();

    static jstring string2jString(JNIEnv* env, const std::string& text);
    // Empty for null.
    static std::string jString2String(JNIEnv* env, jstring text);
    static jobjectArray stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list);
    // Empty for null; a null element becomes the empty text.
    static std::vector<std::string> jStringArray2StringList(JNIEnv* env, jobjectArray array);
    // A Bundle: vectors as string arrays of their elements' text forms,
    // string-keyed maps as nested Bundles, anything else as its text form.
    static jobject valueMap2jBundle(JNIEnv* env, const engine::ValueMap& map);
    static std::vector<std::string> valueVector2StringList(const engine::ValueVector& vector);
    // An Object[]: maps as Bundles, vectors as nested arrays, anything else
    // as its text form.
    static jobjectArray valueVector2jObjectArray(JNIEnv* env, const engine::ValueVector& vector);

    static jclass jBundleClassID;
    static jclass jStringClassID;
    static jclass jObjectClassID;
    static jclass jRequestClassID;
    static jclass jWebDialogClassID;
    static jclass jDialogClassID;
    static jclass jTwitterClassID;
    static jmethodID jBundleConstructor;
    static jmethodID jBundlePutStringMethodID;
    static jmethodID jBundlePutBundleMethodID;
    static jmethodID jBundlePutStringArrayMethodID;
    static jmethodID jRequestRequestMethodID;
    static jmethodID jWebDialogShowMethodID;
    static jmethodID jDialogCanPresentShareDialogMethodID;
    static jmethodID jDialogCanPresentShareActionDialogMethodID;
    static jmethodID jDialogPresentShareDialogMethodID;
    static jmethodID jDialogPresentShareActionDialogMethodID;
    static jmethodID jTwitterTweetMethodID;

private:
    static void release(JNIEnv* env);
};

} // namespace jni
} // namespace vorn
