// The staff page and its tiles on the real tile template and staff table, in a page host of their
// own: one tile per staff type, the hire and level-up hints, the new and special marks, the price, the
// cool-down bar draining as the clock moves on, and the marmot's and the repairman's work lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/ConfigManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "screens/manage/StaffPageItem.h"
#include "screens/manage/StaffUIItem.h"
#include "screens/manage/UIStaffMsg.h"
#include "framework/util/GameUtils.h"
#include "StaffFixture.h"

namespace {

// Drives the staff page through its grid and checks what the tiles display, reading their children
// by path. A test boots the game, writes the player's state, lets MakePage build and show the
// page, then finds a tile by staff type. Tiles are filled from that state, so a change written
// later needs Refill before it shows, while countdowns move on with Advance alone. The order of
// StaffTypeMap ties a grid index to a staff type.
constexpr int32_t kWang = 1;
constexpr int32_t kLi = 2;
constexpr int32_t kMarmot = 101;
constexpr int32_t kRepairMan = 102;

// No management window takes part here, so nothing outside the page redraws its grid; the tests
// that need a redraw ask for it through Refill.
class StaffPageTest : public stafftest::StaffFixture {
protected:
    // A scroll view with a three-column grid, as the management window's staff page is.
    StaffPageItem* MakePage() {
        engine::SceneObject* host = engine::SceneObject::Create("StaffPageItem", UIManager::Instance().Canvas2D()->sceneObject(), true);
        host->rectTransform()->SetSizeDelta({700, 1000});
        engine::SceneObject* content = engine::SceneObject::Create("Content", host, true);
        // Both anchors lie on the top edge, so the content spans the host's width and grows
        // downwards as rows are added.
        content->rectTransform()->SetAnchorMin({0, 1});
        content->rectTransform()->SetAnchorMax({1, 1});
        auto* scroll = host->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = engine::Ref<engine::RectTransform>(content->rectTransform());
        auto* grid = host->AddComponent<engine::LoopGridView>();
        // Three columns of 230 take 690 of the host's 700 units, and five staff types fill two
        // rows, 620 of its 1000. All tiles therefore fit without scrolling, which Tile needs
        // because it searches shown cells.
        grid->cellSize = {230, 310};
        grid->columnCount = 3;
        auto* page = host->AddComponent<StaffPageItem>();
        host->SetActive(false);  // a page waits hidden until its tab opens it
        page->Init();
        page->Show();
        // The grid needs frames to lay out its cells; Tile would find none before that.
        Step(2);
        return page;
    }
    // Walks the grid and the type table side by side: index i of one belongs to index i of the
    // other. An index without a shown cell is skipped.
    static StaffUIItem* Tile(StaffPageItem* page, int32_t type) {
        const std::vector<int32_t>& types = ConfigManager::Instance().StaffTypeMap();
        for (int i = 0; i < page->Grid()->itemCount(); ++i) {
            engine::LoopItem* item = page->Grid()->GetShownItem(i);
            if (item && types[static_cast<size_t>(i)] == type) return item->sceneObject()->GetComponent<StaffUIItem>();
        }
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded here and null is returned.
        ADD_FAILURE() << "no tile of type " << type;
        return nullptr;
    }
    static bool Shows(StaffUIItem* tile, std::string_view path) { return ShowsAt(tile->sceneObject(), path); }
    static std::string Text(StaffUIItem* tile, std::string_view path) { return TextAt(tile->sceneObject(), path); }
    // Gives a default colour when the child or its text component is absent, so a wrong path ends
    // in a comparison and not in a null access.
    static engine::Color ColorAt(StaffUIItem* tile, std::string_view path) {
        engine::SceneObject* obj = tile->sceneObject()->FindPath(path);
        return obj && obj->GetComponent<engine::Text>() ? obj->GetComponent<engine::Text>()->color() : engine::Color{};
    }
    // Fills the shown tiles again from the player's state. Fetch a tile through Tile again
    // afterwards, since a cell need not keep its object.
    static void Refill(StaffPageItem* page) { page->Grid()->RefreshAllShownItems(); }
    // A reference into the player's own record: writing to it skips the costs and conditions of a
    // real hire or level-up. The type must have a record, as the pointer is dereferenced
    // unchecked.
    static StaffProperty& State(int32_t type) { return *Player().GetStaffProperty(type); }
};

TEST_F(StaffPageTest, OneTilePerStaffTypeTeachersFirst) {
    Boot();
    StaffPageItem* page = MakePage();
    ASSERT_NE(page->Grid(), nullptr);
    const std::vector<int32_t>& types = ConfigManager::Instance().StaffTypeMap();
    ASSERT_EQ(page->Grid()->itemCount(), static_cast<int>(types.size()));
    std::vector<std::string> names;
    for (int32_t type : types) names.push_back(Text(Tile(page, type), "Item/ItemName"));
    // The names are collected in table order through Tile, so this list pins both the order of the
    // table and that the tile at each index shows its own type's data.
    EXPECT_EQ(names, (std::vector<std::string>{"王教练", "李教练", "张教练", "土拨鼠", "修理工老刘"}));
    StaffUIItem* wang = Tile(page, kWang);
    EXPECT_EQ(Text(wang, "Item/LevelText"), "Lv.1");
    EXPECT_EQ(Text(wang, "Item/Price/Text"), "300");
    EXPECT_EQ(SpriteAt(wang->sceneObject(), "Item/ItemImage"), "StaffIcon_teacher1");
    EXPECT_EQ(SpriteAt(wang->sceneObject(), "Item/TypeBG/TypeImage"), "word_jiaolianbiaoshi");
    EXPECT_EQ(SpriteAt(Tile(page, kMarmot)->sceneObject(), "Item/TypeBG"), "pic_biaoqian2");
    EXPECT_EQ(SpriteAt(Tile(page, kRepairMan)->sceneObject(), "Item/TypeBG/TypeImage"), "word_xiulibiaoshi");
    // Nothing was hired in this test, so the work line shows that the first teacher is already
    // employed after Boot.
    EXPECT_EQ(Text(wang, "Item/Rest/RestTimeText"), "工作中");
    Screenshot("StaffPage");
    page->Hide();
    EXPECT_EQ(page->Grid()->shownItemCount(), 0) << "hiding recycles the tiles";
}

TEST_F(StaffPageTest, AnUnhiredTypeShowsItsHintsOnceItsConditionAndCoinsAllow) {
    Boot();
    // Both gates start closed: the popularity that Li's condition asks for and the coins for the
    // hire. They are then opened one at a time to tell the two hints apart.
    Player().Info()->Popularity = 0;
    SetCoins(0);
    StaffPageItem* page = MakePage();
    StaffUIItem* li = Tile(page, kLi);
    EXPECT_FALSE(Shows(li, "Item/TipsText"));
    EXPECT_FALSE(Shows(li, "Item/NewImage"));
    EXPECT_FALSE(Shows(li, "Item/Rest"));
    EXPECT_EQ(Text(li, "Item/LevelText"), "Lv.1");
    EXPECT_EQ(Text(li, "Item/Price/Text"), "800");
    Player().Info()->Popularity = 100;
    Refill(page);
    li = Tile(page, kLi);
    EXPECT_TRUE(Shows(li, "Item/TipsText"));
    EXPECT_FALSE(Shows(li, "Item/NewImage")) << "not before the coins suffice";
    // Exactly the price of 800, so the test also holds the boundary: coins equal to the price are
    // enough.
    SetCoins(800);
    Refill(page);
    li = Tile(page, kLi);
    EXPECT_TRUE(Shows(li, "Item/NewImage"));

    TapAt(li->sceneObject(), "Item");
    auto* pop = dynamic_cast<UIStaffMsg*>(UIManager::Instance().TryGetView("UIStaffMsg"));
    ASSERT_NE(pop, nullptr) << Errors();
    EXPECT_TRUE(pop->IsShow());
    EXPECT_EQ(pop->Type(), kLi);
    // Opening the pop-up moves the mark's state on to 2; a tap refused for its condition leaves it
    // at 1, as the next test checks.
    EXPECT_EQ(State(kLi).RedState, 2);
    pop->Hide();
    // Popularity and coins still suffice at this point, so the mark can stay away only because of
    // the stored state.
    Refill(page);
    EXPECT_FALSE(Shows(Tile(page, kLi), "Item/NewImage")) << "looked at: the new mark is gone for good";
}

TEST_F(StaffPageTest, ATapOnATypeWhoseConditionIsUnmetOnlyToastsIt) {
    Boot();
    Player().Info()->Popularity = 0;
    StaffPageItem* page = MakePage();
    // Clears a toast left over from start-up, so that the text read below comes from this tap.
    toastprobe::Dismiss();
    TapAt(Tile(page, kLi)->sceneObject(), "Item");
    EXPECT_EQ(toastprobe::Shown(), ConfigManager::Instance().GetUnReachConditionString(10));
    const BaseUI* pop = UIManager::Instance().TryGetView("UIStaffMsg");
    // The view may not have been created at all, and that counts as not opened just as a hidden
    // one does.
    EXPECT_TRUE(pop == nullptr || !pop->IsShow());
    EXPECT_EQ(State(kLi).RedState, 1);
}

TEST_F(StaffPageTest, AHiredTeacherAtTheMaximumShowsNoPriceAndNoLevelUpHint) {
    Boot();
    // Set before the page is built, so the first fill already sees the last level, which has no
    // next one to price or hint at.
    State(kWang).Level = ConfigManager::Instance().GetStaffMaxLevel(kWang);
    StaffPageItem* page = MakePage();
    StaffUIItem* wang = Tile(page, kWang);
    EXPECT_FALSE(Shows(wang, "Item/Price"));
    EXPECT_FALSE(Shows(wang, "Item/LevelTipsText"));
    EXPECT_TRUE(Shows(wang, "Item/Rest"));
}

TEST_F(StaffPageTest, TheCoolDownBarDrainsFromFullToEmptyAsTheClockMovesOn) {
    Boot();
    // The fill and the text below are compared at exact seconds; a fraction left on the clock
    // would shift both.
    AlignToWholeSecond();
    State(kWang).Level = 2;
    // LevelUpTime holds the moment the cool-down ends, not the moment it began.
    State(kWang).LevelUpTime = Now() + 10;  // row 1's cool-down, just started
    StaffPageItem* page = MakePage();
    StaffUIItem* wang = Tile(page, kWang);
    ASSERT_TRUE(Shows(wang, "Item/FillBG"));
    EXPECT_FALSE(Shows(wang, "Item/LevelTipsText"));
    EXPECT_FLOAT_EQ(wang->FillImage()->fillAmount(), 1.0f);
    EXPECT_EQ(Text(wang, "Item/FillBG/Time"), "00:10");
    Advance(4);
    // Four of the ten seconds have gone: 6 / 10 = 0.6, and the text reads the same six seconds.
    EXPECT_FLOAT_EQ(wang->FillImage()->fillAmount(), 0.6f);
    EXPECT_EQ(Text(wang, "Item/FillBG/Time"), "00:06");
    // 4 + 7 = 11 seconds, one past the end. The tile pointer is still the first one, so the tile
    // hides its bar without a refill.
    Advance(7);
    EXPECT_FALSE(Shows(wang, "Item/FillBG")) << "the bar hides once the cool-down has passed";
    Refill(page);
    EXPECT_TRUE(Shows(Tile(page, kWang), "Item/LevelTipsText"));
}

TEST_F(StaffPageTest, TheMarmotsWorkAndRestAndTheRepairmansRepairs) {
    Boot();
    AlignToWholeSecond();
    State(kMarmot).Level = 1;
    // RestTime is the end of the rest; 100 seconds ahead reads as 01:40.
    State(kMarmot).RestTime = Now() + 100;
    State(kRepairMan).Level = 1;
    State(kRepairMan).RepairCount = 0;
    StaffPageItem* page = MakePage();
    StaffUIItem* marmot = Tile(page, kMarmot);
    EXPECT_EQ(Text(marmot, "Item/Rest/RestTimeText"), "休息中：01:40");
    EXPECT_EQ(ColorAt(marmot, "Item/Rest/RestTimeText"), GameUtils::ConverHexToColor(StaffUIItem::kRestColor));
    Advance(1);
    EXPECT_EQ(Text(marmot, "Item/Rest/RestTimeText"), "休息中：01:39");
    // 1 + 109 = 110 seconds against a rest of 100 leaves 10 seconds of work done, and 30 - 10 = 20
    // remain.
    Advance(109);  // the rest ended 10 s ago; row 1 works 30 s
    EXPECT_EQ(Text(marmot, "Item/Rest/RestTimeText"), "工作中：00:20");
    EXPECT_EQ(ColorAt(marmot, "Item/Rest/RestTimeText"), GameUtils::ConverHexToColor(StaffUIItem::kWorkColor));
    StaffUIItem* repair = Tile(page, kRepairMan);
    EXPECT_EQ(Text(repair, "Item/Rest/RestTimeText"), "0/3");
    // With a repair count of 0 the line takes the rest colour, although it shows a count and no
    // rest time.
    EXPECT_EQ(ColorAt(repair, "Item/Rest/RestTimeText"), GameUtils::ConverHexToColor(StaffUIItem::kRestColor));
}

TEST_F(StaffPageTest, APageDestroyedWithItsTilesShownLeavesNothingBehind) {
    Boot();
    // Keeps a countdown running on the tile while its page is destroyed.
    State(kWang).LevelUpTime = Now() + 30;
    StaffPageItem* page = MakePage();
    // The reference turns false once its object is gone, which a plain pointer could not tell.
    const engine::Ref<engine::SceneObject> tile(Tile(page, kWang)->sceneObject());
    engine::Object::Destroy(page->sceneObject());
    // Destruction takes effect at the end of the frame, so one frame has to pass before the check.
    Step(1);
    EXPECT_FALSE(tile);
    Advance(31);  // what the tiles counted has passed; nothing of them runs
    Step(2);
}

}  // namespace
