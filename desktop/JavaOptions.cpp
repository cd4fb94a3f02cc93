/*
 * Turns the data folder and the gate address into system properties for the JVM, leaving out each
 * one whose source is empty or unusable.
 */
#include "desktop/JavaOptions.h"

namespace desktop {

namespace {

// "scheme://host[:port]" of an http or https address; empty for anything else.
std::string originOf(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return std::string();
    }
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") {
        return std::string();
    }
    const size_t hostStart = schemeEnd + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    // An address that stops right after "://" leaves hostEnd at npos, not at hostStart, so it
    // needs the second test.
    if (hostEnd == hostStart || hostStart == url.size()) {
        return std::string();
    }
    // With no path after the host, hostEnd is npos and substr keeps the whole address.
    return url.substr(0, hostEnd);
}

} // namespace

std::vector<std::string> javaOptions(const std::string& dataFolder, const std::string& gateUrl) {
    std::vector<std::string> options;
    if (!dataFolder.empty()) {
        options.push_back("-Dkelvo.data.dir=" + dataFolder);
    }
    const std::string origin = originOf(gateUrl);
    if (!origin.empty()) {
        options.push_back("-Dkelvo.graph.url=" + origin + "/graph/");
    }
    return options;
}

} // namespace desktop
