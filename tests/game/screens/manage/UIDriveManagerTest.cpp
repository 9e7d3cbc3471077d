// The management window on its real template: the page each opener asks for, the tab bar that does not
// repeat, the redraws on popularity and delivery, a page class plugged in by type, and closing.
#include <gtest/gtest.h>

#include <vector>

#include "screens/manage/CarPageItem.h"
#include "screens/manage/CarUIItem.h"
#include "screens/manage/OrnamentPageItem.h"
#include "ManageFixture.h"

namespace {

using Page = UIDriveManager::UIDMPageType;

// A page that counts its shows and hides, plugged in where the template carries no page class.
class CountingPage : public BaseItem {
public:
    // IsShow gives only the present state; the counts also reveal a page that was shown or hidden
    // twice.
    int shows = 0;
    int hides = 0;

protected:
    // The base class runs first, so the page keeps its normal show state and the count is merely
    // added to it.
    void OnShow(const ObjectArray& p) override {
        BaseItem::OnShow(p);
        ++shows;
    }
    void OnHide(const ObjectArray& p) override {
        BaseItem::OnHide(p);
        ++hides;
    }
};

// The tests open the window through the HUD button or with a page index, then compare the
// requested page type with the pages that are really shown. The counting page stands in as the
// staff page, so that repeated shows and hides can be seen there.
class UIDriveManagerTest : public managetest::ManageFixture {
protected:
    // The class is registered for the page type and not for a window, so it has to be in place
    // before a test builds its window.
    void SetUp() override { UIDriveManager::RegisterPageClass<CountingPage>(Page::STAFF); }
    // The registration is static and would reach later tests; an empty entry takes it out again.
    void TearDown() override { UIDriveManager::RegisterPageClass(Page::STAFF, {}); }
    // Gives null when the staff page is absent or of another class, so a test that has not checked
    // this asserts it before reading the counts.
    static CountingPage* Staff(UIDriveManager* w) { return dynamic_cast<CountingPage*>(w->Page(Page::STAFF)); }
    // A page that does not exist counts as not shown.
    static bool PageShown(UIDriveManager* w, Page type) {
        BaseItem* page = w->Page(type);
        return page && page->IsShow();
    }
};

TEST_F(UIDriveManagerTest, TheHudButtonOpensTheOrnamentPageWithItsRows) {
    UIDriveManager* window = OpenFromHud();
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_EQ(window->PageType(), Page::ORNAMENT);
    EXPECT_TRUE(PageShown(window, Page::ORNAMENT));
    EXPECT_FALSE(PageShown(window, Page::CAR));
    EXPECT_EQ(window->Tabs().CurIndex(), 0);
    ASSERT_NE(window->OrnamentList(), nullptr);
    // The item count covers every ornament type, while the shown count below covers only the rows
    // on display, so that one need only be above zero.
    EXPECT_EQ(window->OrnamentList()->itemCount(),
              static_cast<int>(ConfigManager::Instance().GetOrnamentTypeList().size()));
    EXPECT_GT(window->OrnamentList()->shownItemCount(), 0);
    ASSERT_NE(window->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(window->BlackMaskImage()->color().a, UIDriveManager::kMaskAlpha);
    EXPECT_EQ(MissingViewRequests("UIDriveManager"), 0);
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(UIDriveManagerTest, AnOpenerAsksForItsPageWhateverPageWasLeftOpen) {
    Boot();
    // The index follows the tab order: 0 is the ornaments, 1 the cars and 2 the staff.
    UIDriveManager* window = OpenManager({int32_t{1}});
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_EQ(window->PageType(), Page::CAR);
    EXPECT_TRUE(PageShown(window, Page::CAR));
    window->Hide();
    EXPECT_FALSE(PageShown(window, Page::CAR));
    window->Show({int32_t{2}});
    Step(1);
    EXPECT_EQ(window->PageType(), Page::STAFF);
    ASSERT_NE(Staff(window), nullptr) << "the plugged-in staff page";
    EXPECT_EQ(Staff(window)->shows, 1);
    EXPECT_FALSE(PageShown(window, Page::CAR));
    window->Hide();
    // Without an index the window goes to the ornaments, not back to the staff page it was closed
    // on.
    window->Show();
    Step(1);
    EXPECT_EQ(window->PageType(), Page::ORNAMENT);
    // The staff page was hidden together with the window; opening another page afterwards must not
    // hide it a second time.
    EXPECT_EQ(Staff(window)->hides, 1);
}

TEST_F(UIDriveManagerTest, TabsSwitchPagesAndTheCurrentTabDoesNothing) {
    Boot();
    UIDriveManager* window = OpenManager({int32_t{2}});
    ASSERT_NE(window, nullptr);
    // The staff tab is already current, so the page is neither shown again nor hidden: the counts
    // stay at 1 and 0.
    TapAt(window, "BG/SwitchBtns/Staff");
    EXPECT_EQ(Staff(window)->shows, 1);
    EXPECT_EQ(Staff(window)->hides, 0);
    TapAt(window, "BG/SwitchBtns/Car");
    EXPECT_EQ(window->PageType(), Page::CAR);
    EXPECT_EQ(Staff(window)->hides, 1);
    EXPECT_TRUE(PageShown(window, Page::CAR));
    EXPECT_TRUE(Shows(window, "BG/SwitchBtns/Car/Down"));
    EXPECT_FALSE(Shows(window, "BG/SwitchBtns/Staff/Down"));
}

TEST_F(UIDriveManagerTest, APageIndexOutsideTheTabsShowsNoPage) {
    Boot();
    // One index below the first tab, the first one past the last, and one further out.
    for (int32_t index : {-1, 3, 7}) {
        SCOPED_TRACE(index);
        UIDriveManager* window = OpenManager({index});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->PageType(), Page::NONE);
        for (Page p : {Page::ORNAMENT, Page::CAR, Page::STAFF}) EXPECT_FALSE(PageShown(window, p));
        window->Hide();
    }
}

TEST_F(UIDriveManagerTest, TheCloseButtonHidesTheWindowAndItsPage) {
    Boot();
    UIDriveManager* window = OpenManager({int32_t{1}});
    ASSERT_NE(window, nullptr);
    TapAt(window, "BG/CloseBtn");
    EXPECT_FALSE(window->IsShow());
    EXPECT_FALSE(PageShown(window, Page::CAR));
    // Hiding the page also clears the tiles on display from its grid.
    EXPECT_EQ(window->CarGrid()->shownItemCount(), 0);
}

// A buyable car's price colour follows the coins only when the window redraws: on a popularity change,
// not on a delivery arrival.
TEST_F(UIDriveManagerTest, PopularityRedrawsEveryPageButADeliveryOnlyTheOrnaments) {
    Boot();
    SetPopularity(60);
    // Follows the popularity set above, so that the car map is worked out for 60 before the window
    // draws the car as buyable.
    Player().RefreshCarMap(false);
    SetCoins(2000);
    UIDriveManager* window = OpenManager({int32_t{1}});
    ASSERT_NE(window, nullptr);
    // The tile is looked up at each call, so a redraw that replaces tiles leaves no stale pointer
    // here.
    auto enoughColour = [&] {
        CarUIItem* tile = CarTile(window, "1003");
        EXPECT_NE(tile, nullptr);
        return tile && HasColour(tile, "Item/UnGet/PriceText", CarUIItem::kEnoughColor);
    };
    EXPECT_TRUE(enoughColour());
    // One coin below the 2000 that were enough. The colour is now out of date, and whether it
    // stays so tells if an event redrew the car page.
    SetCoins(1999);
    Broadcast(PEvent::DeliveryOrnament);
    EXPECT_TRUE(enoughColour());
    Broadcast(PEvent::PopularityChanged);
    EXPECT_FALSE(enoughColour());
}

}  // namespace
