#pragma once

namespace vorn {
namespace jni {

// Plugs the Android bridge into the library: sessions, Graph requests, web
// dialogs and share dialogs made from now on go to the Java classes of
// "com/vorn". The application calls it once, before Session::start.
void installAndroidPlatform();

} // namespace jni
} // namespace vorn
