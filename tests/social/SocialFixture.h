#pragma once

#include "social/FetchEvent.h"
#include "social/Session.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"

#include "support/FakeGraph.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A writable folder of its own, a fake Graph executor, an autorelease pool
// and a record of the library's events ("name:code").
class SocialFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_folder.path().empty());
        engine::FileUtils::getInstance()->setWritablePath(_folder.path());
        _graph.plugIn();
    }

    void TearDown() override {
        _graph.replyToAll(1);
        FakeGraph::unplug();
        engine::Director::destroyInstance();
        vorn::facebook::Session::destroyAllSessions();
        vorn::facebook::Session::setPlatform({});
        engine::FileUtils::destroyInstance();
    }

    // Records each event of `name` with the error code it carries.
    void listen(const std::string& name) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::EventCustom* event) {
                _events.push_back(name + ":" + std::to_string(vorn::facebook::FetchEvent::errorCode(event)));
            });
    }

    std::string document(const std::string& name) const { return _folder.path() + "/" + name; }

    TempFolder _folder;
    engine::AutoreleasePool _pool;
    FakeGraph _graph;
    std::vector<std::string> _events;
};
