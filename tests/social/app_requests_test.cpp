/*
 * Drives the AppRequests store with canned graph replies and checks what it holds in memory and
 * what it writes to apprequests.plist. A test starts a fetch, hands the reply to _graph, and then
 * reads the store, the recorded events or the file. The store is a single instance, so a restart
 * is played by destroying it and asking for it again, which makes it load from the file. The kind
 * of a request is the number under _t in its data, and getRequests can filter on it.
 */
#include "social/AppRequests.h"
#include "social/data/Data.h"

#include "SocialFixture.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using namespace vorn::facebook;

// A reply of me/apprequests holding requests of the given ids and data texts.
std::string reply(const std::vector<std::pair<std::string, std::string>>& requests) {
    // The data of a request goes in as text inside the JSON, not as a nested object, so a test can
    // also send text that does not parse.
    engine::ValueVector data;
    for (const auto& request : requests) {
        data.emplace_back(ValueMap{{"id", Value(request.first)},
                                   {"from", Value(ValueMap{{"id", Value("200")}, {"name", Value("Bob")}})},
                                   {"message", Value("a gift")},
                                   {"data", Value(request.second)}});
    }
    return vorn::utils::JsonUtils::toJsonString(ValueMap{{"data", Value(data)}});
}

// Sorted, so that the checks do not depend on the order in which the store lists its requests.
std::vector<std::string> ids(const engine::Vector<GraphRequest*>& requests) {
    std::vector<std::string> list;
    for (GraphRequest* request : requests) {
        list.push_back(request->getId());
    }
    std::sort(list.begin(), list.end());
    return list;
}

class AppRequestsTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        listen(FacebookRequestsDidFetchNotification);
    }
    void TearDown() override {
        // The store goes first, while the services of the base fixture are still up.
        AppRequests::destroyInstance();
        SocialFixture::TearDown();
    }

    // Runs one whole successful fetch without a callback. The reply is handled inside replyLast,
    // so the returned store is already filled.
    AppRequests* fetched(const std::string& json) {
        AppRequests* store = AppRequests::getInstance();
        store->fetchAppRequests(nullptr);
        _graph.replyLast(0, json);
        return store;
    }
    // Opens the file anew, so it shows what was saved and not what the store merely holds in
    // memory.
    Value stored(const std::string& key) const { return vorn::data::Data(document("apprequests.plist")).get(key); }
};

TEST_F(AppRequestsTest, a_fetch_sends_its_fields_and_keeps_data_as_a_map) {
    AppRequests* store = AppRequests::getInstance();
    std::vector<std::string> seen;
    store->fetchAppRequests([&seen](int error, const engine::Vector<GraphRequest*>& requests) {
        for (GraphRequest* request : requests) {
            GraphObject* data = request->getDataObject();
            // Gives error, id and kind in one text, such as "0 11_100 2" for the reply below.
            seen.push_back(std::to_string(error) + " " + request->getId() + " " +
                           (data ? std::to_string(data->getInt("_t")) : "none"));
        }
    });
    EXPECT_EQ(_graph.last().path, "me/apprequests");
    EXPECT_EQ(_graph.last().params, (ValueMap{{"fields", Value("action_type,application,from,to,message,data")}}));
    _graph.replyLast(0, reply({{"11_100", R"({"_t":2,"coins":500})"}}));

    EXPECT_EQ(seen, (std::vector<std::string>{"0 11_100 2"})) << "the callback sees the parsed data";
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookRequestsDidFetchNotification:0"}));
    // The data text was parsed before it was saved, so the file holds a map with numbers under the
    // id of the request.
    EXPECT_EQ(stored("__requests__/11_100/data"), Value(ValueMap{{"_t", Value(2)}, {"coins", Value(500)}}));
    EXPECT_EQ(stored("__requests__/11_100/from/name"), Value("Bob"));
    EXPECT_EQ(ids(store->getRequests(2)), (std::vector<std::string>{"11_100"}));
    EXPECT_TRUE(store->getRequests(1).empty());
}

TEST_F(AppRequestsTest, the_kind_of_a_request_comes_from_its_data) {
    AppRequests* store = fetched(reply({
        {"1", R"({"_t":2})"},
        {"2", "{}"},
        {"3", "not json"},
        {"4", "[2]"},
        {"5", ""},
        {"6", R"({"_t":"10001"})"},
    }));
    EXPECT_EQ(ids(store->getRequests()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(ids(store->getRequests(2)), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids(store->getRequests(0)), (std::vector<std::string>{"2"}))
        << "an empty data map is of kind 0; a request without a data map is of none";
    // The kind was sent as the text "10001" and still matches the number 10001.
    EXPECT_EQ(ids(store->getRequests(10001)), (std::vector<std::string>{"6"}));
    EXPECT_TRUE(stored("__requests__/3/data").isNull()) << "data that is not a JSON object is dropped";
    EXPECT_TRUE(stored("__requests__/4/data").isNull());
    EXPECT_EQ(stored("__requests__/5/data"), Value("")) << "an empty text is left as it is";
}

TEST_F(AppRequestsTest, later_fetches_replace_by_id_and_keep_the_rest) {
    AppRequests* store = fetched(reply({{"1", R"({"_t":1})"}, {"2", R"({"_t":1})"}}));
    // Taken after the first save. A later save, even of the same content, would move this time.
    const auto modified = std::filesystem::last_write_time(document("apprequests.plist"));

    _graph.replyLast(0, R"({"data":[]})");
    store->fetchAppRequests(nullptr);
    _graph.replyLast(0, R"({"data":[]})");
    EXPECT_EQ(std::filesystem::last_write_time(document("apprequests.plist")), modified)
        << "an empty reply saves nothing";

    store->fetchAppRequests(nullptr);
    // Id 2 changes its kind from 1 to 3, while id 1 is missing from this reply and must stay.
    _graph.replyLast(0, reply({{"2", R"({"_t":3})"}}));
    EXPECT_EQ(ids(store->getRequests()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(store->getRequest("2")->getDataObject()->getInt("_t"), 3);
}

TEST_F(AppRequestsTest, a_failed_fetch_is_announced_and_stores_nothing) {
    AppRequests* store = AppRequests::getInstance();
    int error = 0;
    store->fetchAppRequests([&error](int e, const engine::Vector<GraphRequest*>&) { error = e; });
    store->fetchAppRequests(nullptr);
    ASSERT_EQ(_graph.sent().size(), 2u) << "there is no guard against a second fetch";
    // The failed reply carries a usable request on purpose: with error 4 its body must be ignored.
    // Replies are addressed by the order of sending, so 0 is the fetch with the callback.
    _graph.reply(0, 4, reply({{"1", "{}"}}));
    _graph.reply(1, 0, reply({}));
    EXPECT_EQ(error, 4);
    EXPECT_EQ(_events, (std::vector<std::string>{"FacebookRequestsDidFetchNotification:4",
                                                 "FacebookRequestsDidFetchNotification:0"}));
    EXPECT_TRUE(store->getRequests().empty());
    EXPECT_FALSE(std::filesystem::exists(document("apprequests.plist")));
}

TEST_F(AppRequestsTest, cleared_requests_are_gone_after_a_restart) {
    AppRequests* store = fetched(reply({{"1", "{}"}, {"2", "{}"}, {"3", "{}"}}));
    // A request can be cleared by its id or by the object itself, and an unknown id such as 404
    // leaves the others alone.
    store->clearRequest("1");
    store->clearRequest(store->getRequest("2"));
    store->clearRequest("404");
    EXPECT_EQ(store->getRequest("1"), nullptr);
    // Without this the next lines would read the same instance and prove nothing about the file.
    AppRequests::destroyInstance();

    store = AppRequests::getInstance();
    EXPECT_EQ(ids(store->getRequests()), (std::vector<std::string>{"3"}));
    store->purgeData();
    AppRequests::destroyInstance();
    EXPECT_TRUE(AppRequests::getInstance()->getRequests().empty());
}

TEST_F(AppRequestsTest, ids_of_another_shape_are_not_stored) {
    // An id becomes one step of a slash-separated path in the store, so "1/../x" would address
    // another place and an empty id none. Digits joined by an underscore, as in 7_8, are accepted.
    AppRequests* store = fetched(reply({{"1/../x", "{}"}, {"", "{}"}, {"7_8", "{}"}}));
    EXPECT_EQ(ids(store->getRequests()), (std::vector<std::string>{"7_8"}));
    EXPECT_EQ(store->getRequest("7_8/.."), nullptr);
}

} // namespace
