#pragma once

// A device id the dev server has never seen: `prefix`, this process and the
// moment, so runs and test programs that share one server never meet.

#include <unistd.h>

#include <chrono>
#include <string>

inline std::string newDeviceId(const std::string& prefix) {
    return prefix + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}
