#pragma once

namespace slots_kelvo {

// The app's version as its store page shows it, and its revision: the build
// number the server is told at login and compares with its latest one.
constexpr const char* APP_VERSION_NAME = "1.9";
constexpr int APP_REVISION = 1235;

} // namespace slots_kelvo
