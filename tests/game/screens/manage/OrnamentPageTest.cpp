// The ornament page and the ornament purchase on the real templates and tables: cells by state, buying
// a level, its delivery and its use that changes the school map's model, both scroll positions kept by
// the redraw after a purchase, the batch-use bar and its selection, suits and the drag direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/config/SystemConst.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/OrnamentListItem.h"
#include "screens/manage/OrnamentPageItem.h"
#include "screens/manage/OrnamentSuitItem.h"
#include "simulation/world/Map.h"
#include "ManageFixture.h"

namespace {

using Page = UIDriveManager::UIDMPageType;
constexpr const char* kCone = "trafficecone";  // level 1: 200 coins, no delivery; level 2: 1000, 60 s

// Every test drives the real window: the helpers scroll to a cell, tap it through its object path
// and read the result from the window, the player data or the map. Looking up a row or a cell
// moves the lists as a side effect, so a test that compares scroll positions takes its cell first
// and records the positions afterwards.
class OrnamentPageTest : public managetest::ManageFixture {
protected:
    // Coins and popularity are set between the boot and the opening, so the cells are first drawn
    // against them. With popularity 0 the cone's level 2 is locked; the tests that buy it open
    // with 40.
    UIDriveManager* OpenPage(int64_t coins, int32_t popularity = 40) {
        Boot();
        SetCoins(coins);
        SetPopularity(popularity);
        return OpenManager();
    }
    // The cast yields null when the ornament page is absent or of another class; the window itself
    // must not be null.
    static OrnamentPageItem* PageOf(UIDriveManager* w) {
        return dynamic_cast<OrnamentPageItem*>(w->Page(Page::ORNAMENT));
    }
    // The shown row of an ornament type (scrolled into view).
    static OrnamentListItem* Row(UIDriveManager* w, const std::string& type) {
        // Rows follow the order of the configured type list, so the position of the type there is
        // its row index. The type must be in that list: for an unknown one the index would be one
        // past the last row.
        const auto& types = ConfigManager::Instance().GetOrnamentTypeList();
        const auto at = std::find(types.begin(), types.end(), type) - types.begin();
        w->OrnamentList()->MoveToItemIndex(static_cast<int>(at));
        engine::LoopItem* item = w->OrnamentList()->GetShownItem(static_cast<int>(at));
        return item ? item->sceneObject()->GetComponent<OrnamentListItem>() : nullptr;
    }
    // The shown cell of a level (its row scrolled to it).
    static OrnamentItem* Cell(UIDriveManager* w, const std::string& type, int32_t level) {
        // The row has to be found first because the levels' list belongs to it. Levels count from
        // 1 and list items from 0, so level 3 is item 2.
        OrnamentListItem* row = Row(w, type);
        if (!row) return nullptr;
        row->List()->MoveToItemIndex(level - 1);
        engine::LoopItem* item = row->List()->GetShownItem(level - 1);
        return item ? item->sceneObject()->GetComponent<OrnamentItem>() : nullptr;
    }
    // Null means that no pop-up came up, which is what the locked cell's test expects. A cell that
    // can't be found also gives null, but it fails the expectation first, so the two cases stay
    // distinguishable in the output.
    UIItemMsg* TapCell(UIDriveManager* w, const std::string& type, int32_t level) {
        OrnamentItem* cell = Cell(w, type, level);
        EXPECT_NE(cell, nullptr) << type << level;
        if (!cell) return nullptr;
        // The lookup may just have scrolled both lists, so a frame runs before the tap is aimed at
        // the cell.
        Step(1);
        TapAt(cell, "Item");
        return ItemMsg();
    }
    static const OrnamentProperty* Saved(const std::string& type) { return Player().GetOrnamentProperty(type); }
    // Without a current map the answer is -1, which equals no level the tests wait for, so a
    // StepUntil on this value simply goes on polling until a map is there.
    static int32_t MapLevel(const std::string& type) { return Map::Current() ? Map::Current()->ShownLevel(type) : -1; }
};

// The school has neither coins nor popularity. The cone's level 1 is still buyable, because the
// state follows the unlock condition and not the purse; the missing money shows only in the colour
// of the price.
TEST_F(OrnamentPageTest, CellsShowTheirLevelsState) {
    UIDriveManager* window = OpenPage(0, 0);
    ASSERT_NE(window, nullptr) << Errors();
    struct Case {
        const char* type;
        int32_t level;
        int32_t state;
    };
    for (const Case& c : {Case{"desk", 1, OrnamentItem::kInUse}, Case{"desk", 2, OrnamentItem::kLocked},
                          Case{kCone, 1, OrnamentItem::kBuyable}, Case{kCone, 2, OrnamentItem::kLocked}}) {
        SCOPED_TRACE(std::string(c.type) + std::to_string(c.level));
        OrnamentItem* cell = Cell(window, c.type, c.level);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->State(), c.state);
        // Comparing each part with the expected state checks the hidden parts as well as the shown
        // one: for the desk's level 1 the first two must be hidden and the use image visible.
        EXPECT_EQ(Shows(cell, "Item/UnFind"), c.state == OrnamentItem::kLocked);
        EXPECT_EQ(Shows(cell, "Item/UnGet"), c.state == OrnamentItem::kBuyable);
        EXPECT_EQ(Shows(cell, "Item/Get/UseImage"), c.state == OrnamentItem::kInUse);
    }
    // The loop ended on the cone's row, so the desk's cell is scrolled to and looked up again.
    OrnamentItem* desk = Cell(window, "desk", 1);
    EXPECT_EQ(TextAt(desk, "Item/Get/Text"), "使用中");
    EXPECT_TRUE(HasColour(desk, "Item/Get/Text", OrnamentItem::kInUseColor));
    OrnamentItem* cone = Cell(window, kCone, 1);
    EXPECT_EQ(TextAt(cone, "Item/UnGet/PriceText"), "200");
    EXPECT_TRUE(HasColour(cone, "Item/UnGet/PriceText", OrnamentItem::kShortColor));
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(OrnamentPageTest, ALockedCellToastsItsCondition) {
    // 5000 coins are well above the 1000 that level 2 costs, so only the unlock condition can stop
    // the purchase.
    UIDriveManager* window = OpenPage(5000, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TapCell(window, kCone, 2), nullptr);
    // The expected text is built from the same table entry the cell uses, so a changed condition
    // doesn't break the test. Two empty strings would also be equal, hence the separate check that
    // the toast says something.
    EXPECT_EQ(Toast(), ConfigManager::Instance().GetUnReachConditionString(
                           ConfigManager::Instance().GetOrnamentCfg(kCone, 2)->UnlockCondition));
    EXPECT_FALSE(Toast().empty());
}

// Level 1 arrives at once and is used from the pop-up; level 2 travels for its delivery time, then is
// used too: each use changes the model the school map shows, and the save keeps it after a restart.
TEST_F(OrnamentPageTest, BuyingAndUsingLevelsChangesTheMapAndSurvivesARestart) {
    // The two levels cost 200 and 1000 coins, so 1450 pays for both and leaves 250.
    UIDriveManager* window = OpenPage(1200 + 200 + 50);
    ASSERT_NE(window, nullptr);
    // Income and popularity are noted before the first purchase, because the later checks are on
    // the gain over these values.
    const int64_t income = Player().Info()->MinIncome;
    const int32_t popularity = Player().Info()->Popularity;
    UIItemMsg* msg = TapCell(window, kCone, 1);
    ASSERT_NE(msg, nullptr) << Errors();
    EXPECT_EQ(TextAt(msg, "BG/OrnamentMsg/ItemNameText"), ConfigManager::Instance().GetOrnamentCfg(kCone, 1)->OrnamentName);
    TapAt(msg, "BG/Button");
    EXPECT_EQ(Toast(), "购买成功");
    EXPECT_TRUE(msg->IsShow()) << "an ornament purchase keeps the pop-up open";
    EXPECT_TRUE(Shows(msg, "BG/UseButton"));
    EXPECT_FALSE(Shows(msg, "BG/Button"));
    EXPECT_EQ(Player().Info()->MinIncome, income + 5);
    EXPECT_EQ(Player().Info()->Popularity, popularity + 20);
    // Buying alone doesn't put a level in use: the cell reads as owned until the use button is
    // tapped.
    EXPECT_EQ(Cell(window, kCone, 1)->State(), OrnamentItem::kOwned);
    TapAt(msg, "BG/UseButton");
    EXPECT_FALSE(msg->IsShow());
    EXPECT_FALSE(window->IsShow());
    // The model on the map changes some frames after the tap, so the test steps until it does, for
    // at most a second.
    ASSERT_TRUE(StepUntil([&] { return MapLevel(kCone) == 1; }, 1.0f));
    EXPECT_EQ(Saved(kCone)->UsingLevel, 1);
    // The use has to finish before the manager is opened again. A missing task also keeps the
    // condition false, so a use that started none fails here.
    ASSERT_TRUE(StepUntil([&] { return msg->UseTask() && !msg->UseTask()->Running(); }, 3.0f));

    window = OpenManager();
    msg = TapCell(window, kCone, 2);
    ASSERT_NE(msg, nullptr);
    TapAt(msg, "BG/Button");
    EXPECT_TRUE(Shows(msg, "BG/OrnamentMsg/Delivery"));
    EXPECT_FALSE(Shows(msg, "BG/UseButton"));
    EXPECT_EQ(TextAt(msg, "BG/OrnamentMsg/Delivery/DeliveryTimeText"), GameUtils::SecToTimeStr(60));
    // The income already counts at the purchase, while level 2 is still on its way. Adding the
    // levels up would give 17 instead of 12.
    EXPECT_EQ(Player().Info()->MinIncome, income + 12) << "level 2's 12 replaces level 1's 5";
    EXPECT_EQ(Cell(window, kCone, 2)->State(), OrnamentItem::kInDelivery);
    // Two seconds are enough to show that the countdown is redrawn while the pop-up stays open.
    StepSeconds(2.0f);
    EXPECT_NE(TextAt(msg, "BG/OrnamentMsg/Delivery/DeliveryTimeText"), GameUtils::SecToTimeStr(60));
    // About 58 of the 60 seconds are left at this point, so the limit of 62 leaves a little room.
    ASSERT_TRUE(StepUntil([&] { return Shows(msg, "BG/UseButton"); }, 62.0f)) << "the arrival fills the pop-up again";
    EXPECT_FALSE(Shows(msg, "BG/OrnamentMsg/Delivery"));
    EXPECT_EQ(Cell(window, kCone, 2)->State(), OrnamentItem::kOwned);
    TapAt(msg, "BG/UseButton");
    ASSERT_TRUE(StepUntil([&] { return MapLevel(kCone) == 2; }, 1.0f));
    StepSeconds(2.0f);

    // The restart ends the run that the window and the pop-up belong to. The window is therefore
    // opened anew below, and the old pop-up pointer isn't used again.
    SaveAndRestart();
    EXPECT_EQ(Saved(kCone)->UsingLevel, 2);
    EXPECT_EQ(MapLevel(kCone), 2);
    window = OpenManager();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Cell(window, kCone, 2)->State(), OrnamentItem::kInUse);
    // Using level 2 takes level 1 out of use but leaves it owned.
    EXPECT_EQ(Cell(window, kCone, 1)->State(), OrnamentItem::kOwned);
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(OrnamentPageTest, FastDeliveryByAdvertisementArrivesAtTheNextTick) {
    UIDriveManager* window = OpenPage(1000);
    ASSERT_NE(window, nullptr);
    // A delivery time of 0 hands level 1 over as already arrived. It costs nothing, so the 1000
    // coins are exactly enough for level 2.
    Player().SetOrnamentDeliveryTime(kCone, 1, 0.0f);
    UIItemMsg* msg = TapCell(window, kCone, 2);
    ASSERT_NE(msg, nullptr);
    TapAt(msg, "BG/Button");
    ASSERT_TRUE(Shows(msg, "BG/OrnamentMsg/Delivery"));
    TapAt(msg, "BG/OrnamentMsg/Delivery/AdDeliveryBtn");
    // Three frames are far less than the 60 seconds of the normal delivery, so only the
    // advertisement button can have brought the arrival.
    Step(3);
    EXPECT_TRUE(Shows(msg, "BG/UseButton"));
    EXPECT_FALSE(Player().IsInDeliveryOrnament(kCone, 2));
}

TEST_F(OrnamentPageTest, APurchaseKeepsBothScrollPositions) {
    UIDriveManager* window = OpenPage(100000, 40);
    ASSERT_NE(window, nullptr);
    OrnamentItem* cell = Cell(window, kCone, 2);
    ASSERT_NE(cell, nullptr);
    OrnamentListItem* row = cell->Row();
    ASSERT_NE(row, nullptr);
    // The lookup left the row aligned to an item. Pushing it 40 units further gives an offset that
    // a redraw scrolling back to an item would not reproduce.
    row->SetContentPosition(row->CurrentPos() + glm::vec2(40.0f, 0.0f));
    Step(1);
    engine::RectTransform* content = window->OrnamentList()->sceneObject()->FindPath("Viewport/Content")->rectTransform();
    const glm::vec2 outer = content->anchoredPosition();
    const glm::vec2 inner = row->CurrentPos();
    TapAt(cell, "Item");
    UIItemMsg* msg = ItemMsg();
    ASSERT_NE(msg, nullptr);
    Player().SetOrnamentDeliveryTime(kCone, 1, 0.0f);
    TapAt(msg, "BG/Button");
    EXPECT_EQ(content->anchoredPosition(), outer);
    // The row is asked of the cell again, not taken from the pointer kept since before the
    // purchase, as the redraw may have bound the cell anew.
    ASSERT_NE(cell->Row(), nullptr);
    EXPECT_EQ(cell->Row()->CurrentPos(), inner);
}

// Each pass boots its own run, and the relaunch at its end keeps the first from affecting the
// second. The page is 940 high without the bar and 858 with it, so the bar takes 82.
TEST_F(OrnamentPageTest, TheBatchBarComesWithItsFeatureAndShortensThePage) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        Boot();
        if (unlocked) Unlock(SystemConst::ORNAMENT_BATCHUSE);
        UIDriveManager* window = OpenManager();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Shows(window, "BG/Page/OrnamentPageItem/BatchUse"), unlocked);
        EXPECT_EQ(Find(window, "BG/Page/OrnamentPageItem")->rectTransform()->sizeDelta(),
                  glm::vec2(693.0f, unlocked ? 858.0f : 940.0f));
        Relaunch();
    }
}

// One pick per type: a second level of the same type replaces the first; the cell in use opens the
// pop-up instead; the use button puts the picks in use, and with nothing picked it only toasts.
TEST_F(OrnamentPageTest, SelectionModePicksOneOwnedLevelPerType) {
    Boot();
    Unlock(SystemConst::ORNAMENT_BATCHUSE);
    // Three arrived levels with level 1 in use give the test two levels that can be picked and one
    // that can't.
    for (int32_t level : {1, 2, 3}) Player().SetOrnamentDeliveryTime(kCone, level, 0.0f);
    Player().UseOrnament(kCone, 1);
    UIDriveManager* window = OpenManager();
    ASSERT_NE(window, nullptr);
    OrnamentPageItem* page = PageOf(window);
    ASSERT_NE(page, nullptr);
    const std::string types = std::to_string(ConfigManager::Instance().GetOrnamentTypeList().size());
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/BatchUseBtn");
    EXPECT_TRUE(Shows(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn"));
    EXPECT_TRUE(Shows(window, "BG/Page/OrnamentPageItem/BatchUse/CancelBtn"));
    // The total is the number of ornament types, since a type can hold one pick at most.
    EXPECT_EQ(TextAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn/Text"), "(0/" + types + ")");
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn");
    EXPECT_EQ(Toast(), "选择要使用的装饰");

    TapAt(Cell(window, kCone, 3), "Item");
    EXPECT_EQ(ItemMsg(), nullptr);
    ASSERT_NE(page->SelectItemMap()->Get(kCone), nullptr);
    // The map's key is the ornament type and its value joins type and level, so picking another
    // level of the type overwrites the entry.
    EXPECT_EQ(*page->SelectItemMap()->Get(kCone), "trafficecone_3");
    EXPECT_TRUE(Shows(Cell(window, kCone, 3), "Item/Get/Select"));
    EXPECT_EQ(TextAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn/Text"), "(1/" + types + ")");
    TapAt(Cell(window, kCone, 2), "Item");
    EXPECT_EQ(page->SelectItemMap()->size(), 1u);
    EXPECT_EQ(*page->SelectItemMap()->Get(kCone), "trafficecone_2");
    EXPECT_FALSE(Shows(Cell(window, kCone, 3), "Item/Get/Select"));
    EXPECT_TRUE(Shows(Cell(window, kCone, 2), "Item/Get/Select"));

    TapAt(Cell(window, kCone, 1), "Item");
    ASSERT_NE(ItemMsg(), nullptr) << "the level in use opens the pop-up";
    ItemMsg()->Hide();
    // The tap on the level in use neither adds a pick nor clears the earlier one of level 2.
    EXPECT_EQ(page->SelectItemMap()->size(), 1u);

    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn");
    EXPECT_FALSE(window->IsShow());
    EXPECT_EQ(page->SelectItemMap(), nullptr) << "hiding the page drops the selection";
    ASSERT_TRUE(StepUntil([&] { return MapLevel(kCone) == 2; }, 1.0f));
    EXPECT_EQ(Saved(kCone)->UsingLevel, 2);
}

TEST_F(OrnamentPageTest, CancelLeavesSelectionModeAndForgetsThePicks) {
    Boot();
    Unlock(SystemConst::ORNAMENT_BATCHUSE);
    Player().SetOrnamentDeliveryTime(kCone, 1, 0.0f);
    UIDriveManager* window = OpenManager();
    OrnamentPageItem* page = PageOf(window);
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/BatchUseBtn");
    TapAt(Cell(window, kCone, 1), "Item");
    ASSERT_EQ(page->SelectItemMap()->size(), 1u);
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/CancelBtn");
    // Cancelling empties the map but keeps it, whereas hiding the page leaves a null pointer in
    // its place.
    EXPECT_TRUE(page->SelectItemMap()->empty());
    EXPECT_TRUE(Shows(window, "BG/Page/OrnamentPageItem/BatchUse/BatchUseBtn"));
    EXPECT_FALSE(Shows(Cell(window, kCone, 1), "Item/Get/Select"));
    TapAt(Cell(window, kCone, 1), "Item");
    EXPECT_NE(ItemMsg(), nullptr) << "outside selection mode an owned cell opens the pop-up";
}

// Every type uses its level 1 or does not own it: the first suit selects nothing; an unowned suit toasts.
TEST_F(OrnamentPageTest, SuitRowsCountTheirOwnersAndPickTheUnusedOnes) {
    Boot();
    Unlock(SystemConst::ORNAMENT_BATCHUSE);
    UIDriveManager* window = OpenManager();
    OrnamentPageItem* page = PageOf(window);
    ASSERT_NE(page, nullptr);
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/Suit/SuitBtn");
    // The suit list needs a moment to unfold, so its size and rows are read after 0.4 seconds.
    StepSeconds(0.4f);
    EXPECT_TRUE(page->IsSuitOpen());
    EXPECT_EQ(Find(window, "BG/Page/OrnamentPageItem/BatchUse/Suit")->rectTransform()->sizeDelta(), glm::vec2(176, 275));
    const auto& names = ConfigManager::Instance().GetOrnamentTypeNames();
    const std::string types = std::to_string(ConfigManager::Instance().GetOrnamentTypeList().size());
    // Row 0 stands for level 1 and row 1 for level 2, each labelled with its name, the number of
    // types that reach the level and the number of all types.
    engine::LoopItem* first = page->SuitList()->GetShownItem(0);
    ASSERT_NE(first, nullptr);
    const int32_t owners = Player().GetAllReachOrnamentLevel(1);
    EXPECT_EQ(TextAt(first, "Text"), names[0] + "    (" + std::to_string(owners) + "/" + types + ")");
    TapObject(first->sceneObject());
    // Tapping a suit enters selection mode by itself, without the batch button. The count stays at
    // 0 even though the label counts owners, because levels already in use aren't picked.
    EXPECT_TRUE(Shows(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn"));
    EXPECT_EQ(TextAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn/Text"), "(0/" + types + ")");
    EXPECT_EQ(page->SelectSuitLevel(), 1);
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/UseBtn");
    EXPECT_EQ(Toast(), "选择要使用的装饰");
    // The toast is dismissed so that the next check can't read the one left by the use button.
    toastprobe::Dismiss();
    engine::LoopItem* second = page->SuitList()->GetShownItem(1);
    ASSERT_NE(second, nullptr);
    TapObject(second->sceneObject());
    EXPECT_EQ(Toast(), "未拥有相关物件");
}

// A level still on its way counts for its suit but is left out of the suit's selection.
TEST_F(OrnamentPageTest, ASuitLeavesOutALevelStillOnItsWay) {
    Boot();
    Unlock(SystemConst::ORNAMENT_BATCHUSE);
    // 600 seconds far outlast the steps of this test, so the cone is still travelling when the
    // suit is tapped, while the tree's level 2 has arrived.
    Player().SetOrnamentDeliveryTime(kCone, 2, 600.0f);
    Player().SetOrnamentDeliveryTime("tree", 2, 0.0f);
    ASSERT_TRUE(Player().IsInDeliveryOrnament(kCone, 2));
    UIDriveManager* window = OpenManager();
    OrnamentPageItem* page = PageOf(window);
    TapAt(window, "BG/Page/OrnamentPageItem/BatchUse/Suit/SuitBtn");
    StepSeconds(0.4f);
    engine::LoopItem* second = page->SuitList()->GetShownItem(1);
    ASSERT_NE(second, nullptr);
    // The suit counts both the cone and the tree, yet only the tree ends up in the selection
    // below.
    EXPECT_EQ(second->sceneObject()->GetComponent<OrnamentSuitItem>()->OwnCount(), 2);
    TapObject(second->sceneObject());
    ASSERT_NE(page->SelectItemMap(), nullptr);
    EXPECT_EQ(page->SelectItemMap()->size(), 1u);
    EXPECT_NE(page->SelectItemMap()->Get("tree"), nullptr);
    EXPECT_EQ(page->SelectItemMap()->Get(kCone), nullptr);
}

// A drag with as much vertical as horizontal travel scrolls the page, not the row.
TEST_F(OrnamentPageTest, ADiagonalDragScrollsThePageNotTheRow) {
    UIDriveManager* window = OpenPage(0);
    OrnamentItem* cell = Cell(window, "desk", 2);
    ASSERT_NE(cell, nullptr);
    OrnamentListItem* row = cell->Row();
    engine::RectTransform* content = window->OrnamentList()->sceneObject()->FindPath("Viewport/Content")->rectTransform();
    const glm::vec2 outer = content->anchoredPosition();
    const glm::vec2 inner = row->CurrentPos();
    const glm::vec2 start = engine::RectTransformUtility::ScreenCenter(*cell->ItemGo()->rectTransform());
    engine::PointerInput::Queue(engine::PointerAction::Down, start);
    Step(1);
    // Every move is as far to the left as it is up, from (-20, 20) to (-80, 80), so this is the
    // tie between the two directions. Each step gets its own frame.
    for (float d : {20.0f, 40.0f, 60.0f, 80.0f}) {
        engine::PointerInput::Queue(engine::PointerAction::Move, start + glm::vec2(-d, d));
        Step(1);
    }
    // The mode is read before the release, because letting go sets it back to undecided.
    EXPECT_EQ(row->DragModeNow(), OrnamentListItem::kAcrossRows);
    engine::PointerInput::Queue(engine::PointerAction::Up, start + glm::vec2(-80.0f, 80.0f));
    Step(1);
    EXPECT_NE(content->anchoredPosition(), outer);
    // The drag also went 80 units sideways, so an unmoved row shows that the page took all of it.
    EXPECT_EQ(row->CurrentPos(), inner);
    EXPECT_EQ(row->DragModeNow(), OrnamentListItem::kUndecided);
}

}  // namespace
