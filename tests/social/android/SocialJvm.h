#pragma once

#include "support/TempFolder.h"

#include <functional>

namespace vorn {
namespace facebook {
class Session;
}
} // namespace vorn

// The writable folder of this test program, set before the JVM starts.
const TempFolder& writableFolder();

// Runs engine frames until `done` holds; false when it still does not after
// about ten seconds of frames.
bool runFramesUntil(const std::function<bool()>& done);

// Starts the session layer and waits for the Java side's start-up report;
// then the active session (with a failed expectation when none came).
vorn::facebook::Session* startJavaSession();

// Puts our social Java classes and the library's singletons back to a first
// start: no remembered login, no sessions, no facade.
void resetSocialState();
