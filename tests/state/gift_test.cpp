/*
 * Checks how a gift's kind code decides its description, its type name and its object id, and what
 * a new Gift holds. The parameterized test passes hand-filled gifts through setGiftDesc, while the
 * object id test calls getGiftObjectId with bare codes. Both also cover codes that stand for no
 * known kind.
 */
#include "state/Gift.h"
#include "state/SlotsController.h"

#include "ControllerFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using slots_kelvo::Gift;

struct DescCase {
    int objType;
    int objCount;
    const char* desc;
    const char* typeName;
};

class GiftTest : public ControllerFixture, public ::testing::WithParamInterface<DescCase> {};

TEST_P(GiftTest, description_and_type_name_follow_the_kind) {
    const DescCase& c = GetParam();
    Gift* gift = Gift::create();
    gift->objType = c.objType;
    gift->objCount = c.objCount;
    // A value set beforehand tells a kind that writes its type name from one that leaves it alone.
    gift->typeName = "previous";
    controller->setGiftDesc(gift);
    EXPECT_EQ(gift->desc, c.desc);
    EXPECT_EQ(gift->typeName, c.typeName);
}

// The test names are built from objType, so two cases with the same code would clash. The count is
// printed as it stands, without a plural form or a lower bound: -3 gives "Send you -3 wild".
INSTANTIATE_TEST_SUITE_P(Kinds, GiftTest,
    ::testing::Values(DescCase{0, 100, "Send you 100 coins", "systemgift"},
                      DescCase{10000, 10, "Send you 10 free spins", "freespin"},
                      DescCase{10001, 5000, "Send you 5000 coins", "coin"},
                      DescCase{10002, 1, "Send you 1 bomb(s)", "bomb"},
                      DescCase{10004, 2, "Send you 2 boosts(x5)", "boost5"},
                      DescCase{10009, -3, "Send you -3 wild", "wild"},
                      // Unknown kinds (the old boost code included) get no line and keep their type name.
                      DescCase{10003, 2, "", "previous"},
                      DescCase{7, 4, "", "previous"}),
    [](const ::testing::TestParamInfo<DescCase>& info) { return "type_" + std::to_string(info.param.objType); });

using GiftObjectId = ControllerFixture;

TEST_F(GiftObjectId, each_kind_has_its_own_id_and_both_boost_codes_share_one) {
    std::set<std::string> ids;
    for (int objType : {10000, 10001, 10002, 10004, 10009}) {
        std::string id = controller->getGiftObjectId(objType);
        EXPECT_NE(id, "-1") << objType;
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so a size of 5 proves that no two of these kinds share an id.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(controller->getGiftObjectId(10003), controller->getGiftObjectId(10004));
    for (int objType : {0, 7, -1, 10005}) {
        EXPECT_EQ(controller->getGiftObjectId(objType), "-1") << objType;
    }
}

TEST(GiftRecord, starts_as_a_gift_the_server_does_not_hold) {
    // This test has no fixture, so it opens its own pool to receive the autoreleased gift and free
    // it at the end of the scope.
    engine::AutoreleasePool pool;
    Gift* gift = Gift::create();
    EXPECT_EQ(gift->id, -1);
    EXPECT_EQ(gift->objType, 0);
    EXPECT_FALSE(gift->localGift);
    EXPECT_TRUE(pool.contains(gift));
}

} // namespace
