// The friend picker: its pages, the 50-friend limit, select-all and sending.
#include "FriendsFixture.h"

#include "engine/menu/MenuItemImage.h"
#include "engine/ui/CheckBox.h"
#include "friends/GiftLayer.h"
#include "friends/PeopleLayer.h"
#include "friends/PeopleLayout.h"

#include <ostream>

namespace friends_test {

namespace {

using slots_kelvo::GiftLayer;
using slots_kelvo::PeopleLayer;
using slots_kelvo::PeopleLayout;

// Tests read the choice from two sides: the People in the gifts dialog's friendList, which span
// all pages, and the check boxes of the page on show.
class PickerTest : public FriendsFixture {
public:
    void SetUp() override {
        FriendsFixture::SetUp();
        // The replies are in place before the session opens. A test that needs a different one
        // overwrites its entry before calling openPicker.
        giveGifts("[]");
        answers["getUserInformation"] = R"({"code":200,"user":{}})";
        answers["getGiftedFacebookIds"] = R"({"code":200,"facebookIds":[]})";
        openSession({});
    }

    // The gifts dialog with `friends` friends, then the picker of a coin gift over it.
    PeopleLayer* openPicker(int friends) {
        gifts = GiftLayer::create(true);
        scene->addChild(gifts, 16);
        frames(3);
        // The friends reply comes after the gifts dialog has had frames to ask for it, and before
        // the tap, because the picker works on the dialog's friendList.
        answerGraph("me/friends", friendsJson(friends));
        seconds(0.5f);
        tap(gifts->coinGiftItem);
        // The picker is a child of the scene, not of the gifts dialog. The last match is kept, so
        // an earlier picker must have been closed and removed before this is called again.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<PeopleLayer*>(child)) {
                picker = found;
            }
        }
        EXPECT_NE(picker, nullptr);
        seconds(0.5f);
        // Drops what opening caused, so tests see only the results of their own taps.
        trace.clear();
        return picker;
    }

    // Cells without a friend stay in friendCells and are merely hidden, so the size of that list
    // says nothing about how full a page is.
    int visibleCells() const {
        int visible = 0;
        for (PeopleLayout* cell : picker->friendCells) {
            visible += cell->isVisible() ? 1 : 0;
        }
        return visible;
    }
    // Counts over the whole friend list, including friends on pages that are not shown.
    int chosen() const {
        int count = 0;
        for (slots_kelvo::People* people : gifts->friendList) {
            count += people->chosen ? 1 : 0;
        }
        return count;
    }
    // Whether, on the shown page, exactly the ticked boxes take touches.
    bool onlyChosenBoxesEnabled() const {
        for (PeopleLayout* cell : picker->friendCells) {
            engine::CheckBox* box = cell->getChoiceBox();
            // Hidden cells are passed over because their boxes belong to nobody on this page.
            // Enabled and ticked must agree both ways.
            if (cell->isVisible() && box->isEnabled() != box->isSelected()) {
                return false;
            }
        }
        return true;
    }
    bool allBoxesEnabled() const {
        for (PeopleLayout* cell : picker->friendCells) {
            if (cell->isVisible() && !cell->getChoiceBox()->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    // The index is the cell's place on the current page, not in friendList: cell 3 on page 7 is
    // friend 7 * 8 + 3 = 59. A missing cell throws.
    void tapBox(int cell) { tap(picker->friendCells.at(cell)->getChoiceBox()); }
    void nextPage() { tap(picker->nextPageButton); }
    // Copies the ids as strings, so the result can still be compared after a send has taken People
    // out of the list.
    std::vector<std::string> uids() const {
        std::vector<std::string> ids;
        for (slots_kelvo::People* people : gifts->friendList) {
            ids.push_back(people->uid);
        }
        return ids;
    }

    GiftLayer* gifts = nullptr;
    PeopleLayer* picker = nullptr;
};

struct PagesCase {
    int friends;
    // The cells shown on each page, in order.
    std::vector<int> pages;
};

std::ostream& operator<<(std::ostream& out, const PagesCase& c) { return out << c.friends << " friends"; }

class PickerPages : public PickerTest, public ::testing::WithParamInterface<PagesCase> {};

// The cases sit around the page size of 8: one friend, a full page, one over it, and 120 friends,
// which is 15 pages and above the limit of 50.
const PagesCase kPages[] = {
    {1, {1}},
    {8, {8}},
    {9, {8, 1}},
    {120, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
};

TEST_P(PickerPages, shows_eight_friends_a_page_and_pages_while_there_are_more) {
    const PagesCase& c = GetParam();
    openPicker(c.friends);
    // The picker opens with a choice already made: everyone, or the first fifty when there are
    // more.
    EXPECT_EQ(chosen(), std::min(c.friends, 50));
    EXPECT_TRUE(picker->selectAllItem->isSelected());
    EXPECT_TRUE(picker->sendButton->isEnabled());
    // Pages count from 0, so 120 friends end on page 14.
    const int last = static_cast<int>(c.pages.size()) - 1;
    for (int page = 0; page <= last; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(picker->currentPage, page);
        EXPECT_EQ(visibleCells(), c.pages[page]);
        EXPECT_EQ(picker->prevPageButton->isEnabled(), page > 0);
        EXPECT_EQ(picker->nextPageButton->isEnabled(), page < last);
        // With 120 friends the edge falls inside page 6, which shows friends 48 to 55: two boxes
        // are ticked and enabled, six are neither.
        if (c.friends >= 50) {
            EXPECT_TRUE(onlyChosenBoxesEnabled()) << "a 51st friend could be chosen";
        } else {
            EXPECT_TRUE(allBoxesEnabled());
        }
        if (page < last) {
            nextPage();
        }
    }
    // The loop has stopped on the last page, where the button is disabled, so this tap must have
    // no effect.
    nextPage();
    EXPECT_EQ(picker->currentPage, last) << "the last page's next button moved on";
}

INSTANTIATE_TEST_SUITE_P(Picker, PickerPages, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PagesCase>& info) {
                             return std::to_string(info.param.friends) + "_friends";
                         });

TEST_F(PickerTest, at_fifty_chosen_only_the_chosen_boxes_can_change) {
    openPicker(120);
    // Unticking one of the fifty brings the count to 49, which must free the boxes of the friends
    // not chosen as well.
    tapBox(0);
    EXPECT_EQ(chosen(), 49);
    EXPECT_FALSE(gifts->friendList.at(0)->chosen);
    EXPECT_TRUE(allBoxesEnabled()) << "below fifty every box takes touches";
    EXPECT_FALSE(picker->selectAllItem->isSelected());

    // Page 7 shows the 57th to 64th friends, none of them chosen.
    for (int i = 0; i < 7; ++i) {
        nextPage();
    }
    // Counted from 0, this page starts at friend 56, so cell 3 is friend 59 and fills the place
    // given up by friend 0.
    tapBox(3);
    EXPECT_EQ(chosen(), 50);
    EXPECT_TRUE(gifts->friendList.at(59)->chosen);
    EXPECT_TRUE(onlyChosenBoxesEnabled());
    // The mark means that as many are chosen as can be. It is on at 50 of 120, even though friend
    // 0 is no longer among them.
    EXPECT_TRUE(picker->selectAllItem->isSelected());
    tapBox(4);
    EXPECT_EQ(chosen(), 50) << "a disabled box was ticked";
}

TEST_F(PickerTest, select_all_clears_a_full_choice_and_chooses_the_first_fifty_otherwise) {
    openPicker(10);
    ASSERT_TRUE(picker->selectAllItem->isSelected());
    // The choice is full at 10 of 10, so this tap clears it; with nothing chosen the next one
    // fills it again.
    tap(picker->selectAllItem);
    EXPECT_EQ(chosen(), 0);
    EXPECT_FALSE(picker->sendButton->isEnabled());
    EXPECT_FALSE(picker->selectAllItem->isSelected());
    for (PeopleLayout* cell : picker->friendCells) {
        EXPECT_FALSE(cell->isVisible() && cell->getChoiceBox()->isSelected());
    }
    tap(picker->selectAllItem);
    EXPECT_EQ(chosen(), 10);

    // Both layers go before the second openPicker, which makes a new gifts dialog and searches the
    // scene for a picker. The frame lets the removal finish.
    picker->exit(false);
    gifts->exit(false);
    frames(1);
    openPicker(120);
    // Leaves 49 chosen with a gap at the front. Select-all then has to fill up to the first fifty,
    // not clear and not add friend 50.
    tapBox(0);
    tap(picker->selectAllItem);
    EXPECT_EQ(chosen(), 50);
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(gifts->friendList.at(i)->chosen, i < 50) << i;
    }
}

TEST_F(PickerTest, a_send_takes_the_chosen_friends_out_and_reports_them_gifted) {
    openPicker(10);
    const std::vector<std::string> before = uids();
    // The first two friends are unticked, so the send goes to the other eight and these two have
    // to remain.
    tapBox(0);
    tapBox(1);
    trace.clear();
    tap(picker->sendButton);
    std::string recipients;
    for (size_t i = 2; i < before.size(); ++i) {
        recipients += (recipients.empty() ? "" : ",") + before[i];
    }
    // The trace holds just the dialog: nothing is reported to the server or to analytics until the
    // dialog has completed.
    EXPECT_EQ(trace, std::vector<std::string>{"dialog apprequests to=" + recipients +
                                              " data={\"_t\":10001,\"count\":\"100\"} message=Send you 100 coins "
                                              "object_id=418207802197584 action_type=send"});
    // A code of 0 is the success that takes the recipients out of the list; the cancelled case
    // below passes another code.
    completeLastDialog(0);
    EXPECT_EQ(uids(), (std::vector<std::string>{before[0], before[1]}));
    EXPECT_EQ(gifts->giftedIds, std::vector<std::string>(before.begin() + 2, before.end()));
    std::string ids;
    for (size_t i = 2; i < before.size(); ++i) {
        ids += (ids.empty() ? "\"" : ",\"") + before[i] + "\"";
    }
    // The order counts too: the server is told who was gifted before analytics is.
    EXPECT_EQ(traced({"send", "analytics"}),
              (std::vector<std::string>{"send appendGiftedFacebookIds {\"appendFacebookIds\":[" + ids + "]}",
                                        "analytics send_gift coin"}));
    // The page is filled again from the shortened list, so the two friends left move into visible
    // cells.
    EXPECT_EQ(visibleCells(), 2);
    EXPECT_FALSE(picker->sendButton->isEnabled()) << "the two left were not chosen";

    // The last ones sent: the all-sent view, whose OK brings the gifts dialog back.
    tap(picker->selectAllItem);
    tap(picker->sendButton);
    completeLastDialog(0);
    EXPECT_TRUE(gifts->friendList.empty());
    ASSERT_NE(picker->allSentSprite, nullptr);
    EXPECT_TRUE(picker->friendCells.empty());
    EXPECT_FALSE(gifts->isVisible());
    // The OK button takes the picker off the scene, which could free it. The extra reference keeps
    // getParent() valid until the release below.
    picker->retain();
    tap(button(picker, "bt_ok_nor.png"));
    EXPECT_EQ(picker->getParent(), nullptr);
    EXPECT_TRUE(gifts->isVisible());
    picker->release();
}

TEST_F(PickerTest, a_cancelled_send_changes_nothing) {
    openPicker(3);
    const std::vector<std::string> before = uids();
    tap(picker->sendButton);
    // Cleared once the dialog is open, so a server report or analytics event caused by the cancel
    // would show up.
    trace.clear();
    completeLastDialog(4201);
    EXPECT_EQ(uids(), before);
    EXPECT_TRUE(gifts->giftedIds.empty());
    EXPECT_EQ(chosen(), 3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(visibleCells(), 3);
}

TEST_F(PickerTest, with_everyone_gifted_the_picker_opens_on_the_all_sent_view) {
    // Both of the two friends are already gifted, so the picker has nobody left to offer.
    answers["getGiftedFacebookIds"] = R"({"code":200,"facebookIds":["200000","200001"]})";
    openPicker(2);
    // Having friends who are all gifted is kept apart from having none: the flag stays true with
    // nobody left to choose.
    EXPECT_TRUE(gifts->hasFriends);
    EXPECT_NE(picker->allSentSprite, nullptr);
    // The all-sent view is built in place of the picking controls, so the send button stays null
    // and must not be used here.
    EXPECT_EQ(picker->sendButton, nullptr);
    EXPECT_EQ(button(picker, "bt_dlg_close_nor.png"), nullptr) << "the all-sent view keeps the close button";
}

} // namespace

} // namespace friends_test
