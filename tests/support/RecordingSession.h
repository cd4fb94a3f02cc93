#pragma once

#include "social/SessionImpl.h"

#include <string>
#include <vector>

// The platform's session layer: writes into a trace what a screen asks of
// the session ("session open with login <permissions>", "session publish
// <permissions>", ...), and does nothing else.
class RecordingSession : public vorn::facebook::SessionImpl {
public:
    explicit RecordingSession(std::vector<std::string>* trace) : trace(trace) {}
    void open(bool allowUI, const std::vector<std::string>& permissions, vorn::facebook::DefaultAudience,
              vorn::facebook::LoginBehavior) override {
        trace->push_back(std::string("session open") + (allowUI ? " with login" : "") + " " + joined(permissions));
    }
    void close() override { trace->push_back("session close"); }
    void requestReadPermissions(const std::vector<std::string>& permissions) override {
        trace->push_back("session read " + joined(permissions));
    }
    void requestPublishPermissions(const std::vector<std::string>& permissions) override {
        trace->push_back("session publish " + joined(permissions));
    }

private:
    static std::string joined(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) {
            text += (text.empty() ? "" : ",") + name;
        }
        return text;
    }
    std::vector<std::string>* trace;
};
