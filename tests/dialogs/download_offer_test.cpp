/*
 * Covers the offer to download a machine: its layout, its ways out, and when it is not made at
 * all. The fixture counts two outcomes, downloads through the callback given at creation and
 * cancels through the one set afterwards. Each way out must close the dialog and raise just one of
 * the two counts.
 */
#include "DialogTest.h"

#include "dialogs/DownloadThemeDlg.h"

#include <functional>

namespace {

using engine::Vec2;
using slots_kelvo::DownloadThemeDlg;

const Vec2 kDownloadButton(600, 150);
// 10 in from the top right corner of the 1200 by 800 background.
const Vec2 kCloseButton(1200 - 10, 800 - 10);

class DownloadOfferTest : public DialogTest {
protected:
    int downloads = 0;
    int cancels = 0;

    DownloadThemeDlg* showOffer(std::function<void()> onDownload) {
        DownloadThemeDlg* offer = DownloadThemeDlg::create("kelvo_ocean.png", std::move(onDownload));
        // Creation returns null when a picture is missing, so the cancel callback is set only on a
        // dialog that exists.
        if (offer) {
            offer->setCancelCallback([this] { ++cancels; });
        }
        return show(offer);
    }
};

TEST_F(DownloadOfferTest, the_machine_picture_shows_doubled_under_the_top_above_the_notice_and_the_button) {
    DownloadThemeDlg* offer = showOffer(nullptr);
    ASSERT_NE(offer, nullptr);
    engine::Sprite* machine = findPicture(offer, "kelvo_ocean.png");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getScale(), 2);
    EXPECT_EQ(machine->getPosition(), Vec2(600, 800 - 190));
    engine::Sprite* notice = findPicture(offer, "ic_download_required.png");
    EXPECT_EQ(notice->getAnchorPoint(), Vec2(0.5f, 0));
    // The notice stands on its bottom edge, 125 above the button's centre, so its height does not
    // move it.
    EXPECT_EQ(notice->getPosition(), Vec2(600, 150 + 125));
    EXPECT_EQ(findButton(offer, "bt_download_nor.png")->getPosition(), kDownloadButton);
    EXPECT_TRUE(closeButton(offer)->isVisible());
    EXPECT_TRUE(offer->isClosable());
}

TEST_F(DownloadOfferTest, each_way_out_closes_and_only_the_download_button_downloads) {
    struct Case {
        const char* name;
        std::function<void()> press;
        int downloads;
        int cancels;
    };
    const Case cases[] = {
        {"download button", [this] { tapOnBackground(kDownloadButton); }, 1, 0},
        {"close button", [this] { tapOnBackground(kCloseButton); }, 0, 1},
        {"back key", [this] { input.pressBack(); }, 0, 1},
    };
    for (const Case& c : cases) {
        // The counts belong to the fixture and would otherwise carry over from the case before.
        downloads = cancels = 0;
        DownloadThemeDlg* offer = showOffer([this] { ++downloads; });
        c.press();
        EXPECT_FALSE(inScene(offer)) << c.name;
        EXPECT_EQ(downloads, c.downloads) << c.name;
        EXPECT_EQ(cancels, c.cancels) << c.name;
        input.stepFrames(1);
    }
}

TEST_F(DownloadOfferTest, with_an_empty_callback_the_download_button_only_closes) {
    DownloadThemeDlg* offer = showOffer(nullptr);
    // Calling an empty std::function throws, so the dialog has to check it before the call.
    // Leaving this way is not a cancel either.
    tapOnBackground(kDownloadButton);
    EXPECT_FALSE(inScene(offer));
    EXPECT_EQ(cancels, 0);
}

TEST_F(DownloadOfferTest, no_offer_is_made_without_the_machine_picture_or_the_background) {
    struct Case {
        const char* name;
        const char* picture;
        bool removeBackground;
    };
    const Case cases[] = {
        {"picture not found", "kelvo_nowhere.png", false},
        {"empty name", "", false},
        {"no name", nullptr, false},
        {"background missing", "kelvo_ocean.png", true},
    };
    for (const Case& c : cases) {
        if (c.removeBackground) {
            // The background is not put back, so this case has to stay last: after it, any row
            // would fail for want of the background.
            removePicture(slots_kelvo::DialogLayer::DEFAULT_BACKGROUND);
        }
        bool called = false;
        EXPECT_EQ(DownloadThemeDlg::create(c.picture, [&called] { called = true; }), nullptr) << c.name;
        // The frame runs while called is still in scope, so a callback delayed by a frame would be
        // noticed too.
        input.stepFrames(1);
        EXPECT_FALSE(called) << c.name;
    }
}

} // namespace
