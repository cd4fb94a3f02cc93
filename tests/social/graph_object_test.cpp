/*
 * Tests the typed objects that wrap an engine Value tree: reading and writing by slash-separated
 * path, turning nested values into other object types, and the keys that the specific setters
 * fill. Conversions copy the data, while getValue exposes the object's own tree, and several tests
 * rely on that difference. Objects from getProperty are autoreleased, whereas list elements belong
 * to the returned vector. The fixture keeps an autorelease pool for the length of each test, as
 * the tests hold raw pointers throughout.
 */
#include "social/GraphObject.h"
#include "social/GraphRequest.h"
#include "social/GraphScore.h"
#include "social/GraphUser.h"
#include "social/OpenGraphAction.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/ShareDialogParams.h"

#include "engine/base/AutoreleasePool.h"

#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using namespace vorn::facebook;
using Texts = std::vector<std::string>;

Value user(const std::string& id, const std::string& name) {
    return Value(ValueMap{{"id", Value(id)}, {"name", Value(name)}});
}

bool autoreleased(const engine::Ref* object) {
    return engine::PoolManager::getInstance()->isObjectInPools(object);
}

class GraphObjectTest : public ::testing::Test {
protected:
    engine::AutoreleasePool _pool;
};

TEST_F(GraphObjectTest, a_property_becomes_a_typed_object_only_when_present) {
    GraphObject* object = GraphObject::create(Value(ValueMap{
        {"from", user("7", "Ann")}, {"text", Value("not a map")}, {"email", Value("a@example.org")}}));

    EXPECT_EQ(object->getProperty<GraphUser>("missing"), nullptr);
    // The path goes through the existing "from" map and fails only at its last step; the result is
    // null just as for a missing first step.
    EXPECT_EQ(object->getProperty<GraphUser>("from/missing"), nullptr);

    GraphUser* from = object->getProperty<GraphUser>("from");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->getId(), "7");
    EXPECT_EQ(from->getName(), "Ann");
    EXPECT_TRUE(autoreleased(from));

    // Null means absence, not a wrong kind of value. A caller that gets an object here still has
    // to expect fields that read as "".
    GraphUser* text = object->getProperty<GraphUser>("text");
    ASSERT_NE(text, nullptr) << "any kind of value is wrapped";
    EXPECT_EQ(text->getValue(), Value("not a map"));
    EXPECT_EQ(text->getId(), "");
    EXPECT_EQ(text->getName(), "");
    EXPECT_FALSE(text->hasProperty("id"));
}

TEST_F(GraphObjectTest, a_list_property_becomes_typed_objects_in_order_owned_by_the_vector) {
    // The rows differ on purpose: a numeric score, a score given as text, and an entry with no
    // user.
    const Value scores(ValueVector{
        Value(ValueMap{{"user", user("1", "A")}, {"score", Value(30)}}),
        Value(ValueMap{{"user", user("2", "B")}, {"score", Value("20")}}),
        Value(ValueMap{{"score", Value(10)}}),
    });
    // Two near misses for a list: a map whose key "0" looks like an index, and a text that looks
    // like a JSON array. Both must give an empty vector, the same as a missing key.
    GraphObject* reply = GraphObject::create(Value(ValueMap{
        {"data", scores}, {"map", Value(ValueMap{{"0", scores.asValueVector()[0]}})}, {"text", Value("[1]")}}));

    for (const char* notAList : {"missing", "map", "text"}) {
        EXPECT_TRUE(reply->getPropertyAsList<GraphScore>(notAList).empty()) << notAList;
    }

    engine::Vector<GraphScore*> list = reply->getPropertyAsList<GraphScore>("data");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0)->getUser()->getId(), "1");
    EXPECT_EQ(list.at(0)->getScore(), 30);
    EXPECT_EQ(list.at(1)->getUser()->getName(), "B");
    // The text "20" is converted when read.
    EXPECT_EQ(list.at(1)->getScore(), 20);
    EXPECT_EQ(list.at(2)->getUser(), nullptr);
    for (GraphScore* score : list) {
        // A reference still waiting in a pool would add to the count, so 1 together with the pool
        // check shows that the elements live exactly as long as something such as this vector
        // retains them.
        EXPECT_EQ(score->getReferenceCount(), 1u) << "the vector must hold the only reference";
        EXPECT_FALSE(autoreleased(score));
    }

    // The element type is the caller's choice and is not checked against the data: the same three
    // score entries also come back as three requests.
    engine::Vector<GraphRequest*> requests = reply->getPropertyAsList<GraphRequest>("data");
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(GraphObjectTest, longs_are_kept_as_text_and_read_back_like_integers) {
    GraphObject* object = GraphObject::create(Value(ValueMap{{"int", Value(1234)}}));
    // The long overload stores the text "1234", while the int overload used below keeps a number.
    // getLong accepts both forms.
    object->set("score", 1234L);
    EXPECT_EQ(object->get("score"), Value("1234"));
    EXPECT_EQ(object->getLong("score"), 1234);
    EXPECT_EQ(object->getLong("int"), 1234);
    // Zero also stands for a missing key, so hasProperty is needed to tell the two apart.
    EXPECT_EQ(object->getLong("missing"), 0);

    // Nothing exists under "a" yet: the first set creates the map, and the later ones add to it
    // without dropping earlier keys.
    object->set("a/b", 5);
    object->set("a/yes", true);
    // A string literal converts to bool more readily than to std::string, so this guards against
    // the text being stored as true.
    object->set("a/text", "t");
    object->set("a/string", std::string("s"));
    object->set("a/list", Value(ValueVector{Value(1)}));
    EXPECT_EQ(object->get("a"), Value(ValueMap{{"b", Value(5)},
                                               {"yes", Value(true)},
                                               {"text", Value("t")},
                                               {"string", Value("s")},
                                               {"list", Value(ValueVector{Value(1)})}}));
    object->clear("a/b");
    EXPECT_FALSE(object->hasProperty("a/b"));
    EXPECT_TRUE(object->hasProperty("a/yes"));
}

TEST_F(GraphObjectTest, conversions_copy_so_neither_side_sees_later_changes) {
    GraphObject* source = GraphObject::create(Value(ValueMap{{"id", Value("1")}, {"from", user("2", "B")}}));
    GraphUser* cast = GraphObject::castTo<GraphObject, GraphUser>(source);
    GraphUser* from = source->getProperty<GraphUser>("from");

    // Both conversions were made before these changes, so an object sharing its tree with the
    // source would now read "changed".
    source->set("id", "changed");
    source->set("from/name", "changed");
    EXPECT_EQ(cast->getId(), "1");
    EXPECT_EQ(from->getName(), "B");

    // The same check in the other direction: writes to the copies must not reach the source, not
    // even its nested "from" map.
    cast->set("name", "cast");
    from->set("id", "from");
    EXPECT_FALSE(source->hasProperty("name"));
    EXPECT_EQ(source->getString("from/id"), "2");

    source->getValue().asValueMap()["direct"] = 3;
    EXPECT_EQ(source->getInt("direct"), 3) << "getValue changes the object in place";
}

TEST_F(GraphObjectTest, lists_of_texts_read_numbers_as_their_text) {
    OpenGraphAction* action = OpenGraphAction::create();
    EXPECT_TRUE(action->getTags().empty());
    action->setTags({"11", "22"});
    EXPECT_EQ(action->get("tags"), Value(ValueVector{Value("11"), Value("22")}));
    // Replaces the list with mixed kinds: the number 33 must be read as "33".
    action->set("tags", Value(ValueVector{Value(33), Value("x")}));
    EXPECT_EQ(action->getTags(), (Texts{"33", "x"}));
    // A lone text is not treated as a list of one; the result is empty.
    action->set("tags", "not a list");
    EXPECT_TRUE(action->getTags().empty());

    ShareDialogParams* params = ShareDialogParams::create();
    params->setFriends({"5", "6"});
    EXPECT_EQ(params->getFriends(), (Texts{"5", "6"}));
}

TEST_F(GraphObjectTest, share_parameters_fill_their_keys) {
    ShareDialogParams* link = ShareDialogParams::create();
    link->setLink("http://l");
    link->setName("n");
    link->setCaption("c");
    link->setDescription("d");
    link->setPicture("p");
    // Comparing the whole map also catches a setter that writes an extra key.
    EXPECT_EQ(link->getValue(), Value(ValueMap{{"link", Value("http://l")},
                                               {"name", Value("n")},
                                               {"caption", Value("c")},
                                               {"description", Value("d")},
                                               {"picture", Value("p")}}));

    OpenGraphActionShareDialogParams* share = OpenGraphActionShareDialogParams::create();
    share->setActionType("kelvo:win");
    share->setPreviewPropertyName("machine");
    EXPECT_EQ(share->getAction(), nullptr);
    OpenGraphAction* action = OpenGraphAction::create();
    action->set("machine", "url");
    share->setAction(action);
    // setAction has already copied the action, so the stored one keeps "url". Changes meant for
    // the dialog have to be made before the call.
    action->set("machine", "changed");
    ASSERT_NE(share->getAction(), nullptr);
    EXPECT_EQ(share->getAction()->getString("machine"), "url");
    // Passing null removes the key instead of storing an empty value, which the full comparison
    // below confirms.
    share->setAction(nullptr);
    EXPECT_FALSE(share->hasProperty("action"));
    EXPECT_EQ(share->getValue(), Value(ValueMap{{"actionType", Value("kelvo:win")},
                                                {"previewPropertyName", Value("machine")}}));
}

TEST_F(GraphObjectTest, an_object_for_a_post_starts_with_its_create_flag) {
    GraphObject* post = GraphObject::createForPost();
    post->set("title", "Big win");
    EXPECT_EQ(post->getValue(), Value(ValueMap{{"fbsdk:create_object", Value(1)}, {"title", Value("Big win")}}));
    // A default-constructed object holds an empty map, not a null value, and carries no create
    // flag.
    const GraphObject fresh;
    EXPECT_EQ(fresh.getValue(), Value(ValueMap{}));
}

TEST_F(GraphObjectTest, a_request_reads_its_people_and_data) {
    // Here "data" is JSON kept as text, and getDataString must return it unparsed; further down
    // the same key holds a map and is read through getDataObject.
    GraphRequest* request = GraphRequest::create(Value(ValueMap{
        {"id", Value("55_7")}, {"from", user("1", "A")}, {"data", Value(R"({"_t":2})")}}));
    EXPECT_EQ(request->getId(), "55_7");
    EXPECT_EQ(request->getFrom()->getName(), "A");
    EXPECT_EQ(request->getTo(), nullptr);
    EXPECT_EQ(request->getDataString(), R"({"_t":2})");
    request->set("data", Value(ValueMap{{"_t", Value(2)}}));
    ASSERT_NE(request->getDataObject(), nullptr);
    EXPECT_EQ(request->getDataObject()->getInt("_t"), 2);
}

} // namespace
