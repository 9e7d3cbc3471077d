// The staff page inside the management window: opened on its tab, a tap on a tile opens the staff
// pop-up with that tile, and what the pop-up and the tiles change redraws the window's staff grid:
// a hire, a look at a new type, the end of a cool-down. The save after a restart shows the same tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/ConfigManager.h"
#include "screens/manage/StaffPageItem.h"
#include "screens/manage/StaffUIItem.h"
#include "screens/manage/UIDriveManager.h"
#include "screens/manage/UIStaffMsg.h"
#include "StaffFixture.h"

namespace {

// Follows the staff page through real taps: a tile opens the pop-up, a button in the pop-up
// changes the player's state, and the grid is read again for the result. No test refills the grid
// by hand, so a changed tile proves that the game redrew it. Tiles are looked up afresh after a
// redraw, and the window after a relaunch, because earlier pointers may no longer stand for what
// is shown.
constexpr int32_t kWang = 1;
constexpr int32_t kLi = 2;

class StaffWindowTest : public stafftest::StaffFixture {
protected:
    // The parameter 2 selects the staff tab. A missing window is reported and returned as null, so
    // callers assert on the result before using it.
    UIDriveManager* OpenStaffTab() {
        UIDriveManager* window = Open<UIDriveManager>({2});
        EXPECT_NE(window, nullptr) << Errors();
        if (window == nullptr) return nullptr;
        Step(1);
        return window;
    }
    StaffUIItem* Tile(UIDriveManager* window, int32_t type) {
        const std::vector<int32_t>& types = ConfigManager::Instance().StaffTypeMap();
        engine::LoopGridView* grid = window->StaffGrid();
        // The grid is tested inside the loop condition, so a window without one falls through to
        // the failure below.
        for (int i = 0; grid && i < grid->itemCount(); ++i) {
            engine::LoopItem* item = grid->GetShownItem(i);
            if (item && types[static_cast<size_t>(i)] == type) return item->sceneObject()->GetComponent<StaffUIItem>();
        }
        ADD_FAILURE() << "no tile of type " << type;
        return nullptr;
    }
    // A hidden pop-up can still be registered with the manager, so being found is not enough; it
    // must also be showing.
    UIStaffMsg* ShownPopUp() {
        auto* pop = UIManager::Instance().TryGetView<UIStaffMsg>();
        return pop && pop->IsShow() ? pop : nullptr;
    }
    static StaffProperty& State(int32_t type) { return *Player().GetStaffProperty(type); }
};

TEST_F(StaffWindowTest, TheStaffTabShowsOneTilePerTypeOnTheStaffPageClass) {
    Boot();
    UIDriveManager* window = OpenStaffTab();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PageType(), UIDriveManager::UIDMPageType::STAFF);
    // The page is handed out as a base type; the cast proves which class was really put on the
    // tab.
    ASSERT_NE(dynamic_cast<StaffPageItem*>(window->Page(UIDriveManager::UIDMPageType::STAFF)), nullptr);
    ASSERT_NE(window->StaffGrid(), nullptr);
    EXPECT_EQ(window->StaffGrid()->itemCount(), static_cast<int>(ConfigManager::Instance().StaffTypeMap().size()));
    StaffUIItem* wang = Tile(window, kWang);
    ASSERT_NE(wang, nullptr);
    EXPECT_EQ(TextAt(wang->sceneObject(), "Item/ItemName"), "王教练");
    Screenshot("UIDriveManager-staff");
}

TEST_F(StaffWindowTest, HiringFromATileRedrawsTheGridAndSurvivesARestart) {
    Boot();
    // The hire costs 800, so 1000 coins leave the 200 expected after the restart.
    SetCoins(1000);
    Player().Info()->Popularity = 100;
    UIDriveManager* window = OpenStaffTab();
    ASSERT_NE(window, nullptr);
    StaffUIItem* li = Tile(window, kLi);
    ASSERT_NE(li, nullptr);
    EXPECT_TRUE(ShowsAt(li->sceneObject(), "Item/NewImage"));
    TapAt(li->sceneObject(), "Item");
    UIStaffMsg* pop = ShownPopUp();
    ASSERT_NE(pop, nullptr) << Errors();
    EXPECT_EQ(pop->Type(), kLi);
    // The pop-up is still open here, so the look itself redrew the grid and not the closing.
    EXPECT_FALSE(ShowsAt(Tile(window, kLi)->sceneObject(), "Item/NewImage")) << "looked at: the grid redrew";
    TapAt(pop->sceneObject(), "BG/GetButton");
    EXPECT_EQ(State(kLi).Level, 1);
    li = Tile(window, kLi);
    EXPECT_TRUE(ShowsAt(li->sceneObject(), "Item/Rest")) << "the grid shows the hire";
    EXPECT_FALSE(ShowsAt(li->sceneObject(), "Item/TipsText"));
    // Once hired, the tile shows the price of the next level, 500, in place of the hire price of
    // 800.
    EXPECT_EQ(TextAt(li->sceneObject(), "Item/Price/Text"), "500");

    SaveAndRelaunch();
    // The old window belonged to the run that ended, so it is opened anew before any tile is read.
    window = OpenStaffTab();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(State(kLi).Level, 1);
    EXPECT_TRUE(ShowsAt(Tile(window, kLi)->sceneObject(), "Item/Rest"));
    EXPECT_EQ(Coins(), 200);
}

// The tile counts its own cool-down once a frame and, when it ends, redraws the grid: the level-up
// hint is back without anything else asking.
TEST_F(StaffWindowTest, ALevelUpsCoolDownEndsOnTheTileAndItsHintReturns) {
    Boot();
    AlignToWholeSecond();
    SetCoins(10000);
    UIDriveManager* window = OpenStaffTab();
    ASSERT_NE(window, nullptr);
    TapAt(Tile(window, kWang)->sceneObject(), "Item");
    UIStaffMsg* pop = ShownPopUp();
    ASSERT_NE(pop, nullptr) << Errors();
    TapAt(pop->sceneObject(), "BG/LevelUpButton");
    ASSERT_EQ(State(kWang).Level, 2);
    StaffUIItem* wang = Tile(window, kWang);
    EXPECT_TRUE(ShowsAt(wang->sceneObject(), "Item/FillBG"));
    EXPECT_FALSE(ShowsAt(wang->sceneObject(), "Item/LevelTipsText"));
    EXPECT_FALSE(pop->StopUpdate());
    // Hiding the pop-up leaves the tile as the one whose countdown is under test.
    pop->Hide();
    Advance(5);
    // 10 - 5 = 5 seconds are left of the cool-down that the level-up started.
    EXPECT_EQ(TextAt(Tile(window, kWang)->sceneObject(), "Item/FillBG/Time"), "00:05");
    // 5 + 6 = 11 seconds, one beyond the cool-down, so its end has surely been noticed.
    Advance(6);
    wang = Tile(window, kWang);
    EXPECT_FALSE(ShowsAt(wang->sceneObject(), "Item/FillBG"));
    EXPECT_TRUE(ShowsAt(wang->sceneObject(), "Item/LevelTipsText"));
}

TEST_F(StaffWindowTest, AWindowDestroyedWithItsStaffTilesCountingLeavesNothingBehind) {
    Boot();
    // Written before the window opens, so the tile is counting from its first fill and is still
    // doing so when the window goes.
    State(kWang).LevelUpTime = Now() + 20;
    UIDriveManager* window = OpenStaffTab();
    ASSERT_NE(window, nullptr);
    const engine::Ref<engine::SceneObject> tile(Tile(window, kWang)->sceneObject());
    window->DestroySelf();
    Step(1);
    EXPECT_FALSE(tile);
    Advance(21);
    Step(2);
    // Opening again shows that the manager does not hand back the destroyed window.
    ASSERT_NE(OpenStaffTab(), nullptr);
}

}  // namespace
