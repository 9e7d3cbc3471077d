// The delivery panel on its real template over the player data's delivery lists: the three groups in
// order, a parcel counting down and arriving while the panel is open, the fast-delivery advertisement,
// the go button that moves a parcel to the seen group, the save after a restart, and a panel destroyed
// while it holds its pooled rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/manage/DeliveryItem.h"
#include "screens/manage/UIDelivery.h"
#include "StaffFixture.h"

namespace {

class UIDeliveryTest : public stafftest::StaffFixture {
protected:
    // Buys the level with its delivery time, as the item pop-up does.
    static void Buy(const std::string& type, int32_t level, float seconds) {
        Player().SetOrnamentDeliveryTime(type, level, seconds);
    }
    static engine::SceneObject* Row(UIDelivery* panel, int index) {
        engine::LoopItem* item = panel->List() ? panel->List()->GetShownItem(index) : nullptr;
        EXPECT_NE(item, nullptr) << "row " << index;
        return item ? item->sceneObject() : nullptr;
    }
    // Each shown row as "name|description|red dot".
    static std::vector<std::string> Listed(UIDelivery* panel) {
        std::vector<std::string> rows;
        for (int i = 0; i < panel->List()->itemCount(); ++i) {
            engine::SceneObject* row = Row(panel, i);
            if (row == nullptr) continue;
            rows.push_back(TextAt(row, "ItemName") + "|" + TextAt(row, "Des") + "|" +
                           (ShowsAt(row, "GotoBtn/RedDot") ? "red" : "-"));
        }
        return rows;
    }
};

TEST_F(UIDeliveryTest, WithoutParcelsTheTipShowsAndTheListIsEmpty) {
    Boot();
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_TRUE(ShowsAt(panel->sceneObject(), "Tips"));
    EXPECT_EQ(panel->List()->itemCount(), 0);
    ASSERT_NE(panel->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(panel->BlackMaskImage()->color().a, UIDelivery::kMaskAlpha);
    TapAt(panel->sceneObject(), "CloseButton");
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(UIDeliveryTest, AParcelCountsDownArrivesWhileOpenAndComesFirstWithItsRedDot) {
    Boot();
    AlignToWholeSecond();
    Buy("tree", 2, 60.0f);
    Buy("lamp", 2, 120.0f);
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_FALSE(ShowsAt(panel->sceneObject(), "Tips"));
    EXPECT_EQ(Listed(panel), (std::vector<std::string>{"行道树|正在快递中...|-", "节能路灯|正在快递中...|-"}));
    engine::SceneObject* tree = Row(panel, 0);
    EXPECT_EQ(TextAt(tree, "ItemBG/CountDown/CountDownText"), "01:00");
    EXPECT_EQ(SpriteAt(tree, "ItemBG/ItemImage"), "tree");
    EXPECT_TRUE(ShowsAt(tree, "Button"));
    EXPECT_FALSE(ShowsAt(tree, "GotoBtn"));
    Advance(20);
    EXPECT_EQ(TextAt(Row(panel, 0), "ItemBG/CountDown/CountDownText"), "00:40");

    Advance(40);  // due: the player data delivers it in this frame and the panel rebuilds
    Step(1);
    EXPECT_EQ(Listed(panel), (std::vector<std::string>{"行道树|快递签收啦，快去看看|red", "节能路灯|正在快递中...|-"}));
    Screenshot("UIDelivery");
    EXPECT_TRUE(ShowsAt(Row(panel, 0), "ItemBG/ReachGo"));
    EXPECT_FALSE(ShowsAt(Row(panel, 0), "ItemBG/CountDown"));
    const OrnamentProperty* state = Player().GetOrnamentProperty("tree");
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->RedLevel.has_value());
    EXPECT_NE(std::find(state->RedLevel->begin(), state->RedLevel->end(), 2), state->RedLevel->end());
}

// A row fed a parcel of its own (not in the player data's lists) shows what it does by itself.
TEST_F(UIDeliveryTest, ARowSwitchesToTheArrivedLookAtItsDueTimeAndStops) {
    Boot();
    AlignToWholeSecond();
    Buy("tree", 2, 600.0f);
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    auto* row = Row(panel, 0)->GetComponent<DeliveryItem>();
    ASSERT_NE(row, nullptr);
    auto parcel = std::make_shared<DeliveryProperty>(DeliveryProperty{3, Now() + 2, "lamp"});
    row->SetData(parcel, false);
    EXPECT_FALSE(row->Stopped());
    Advance(2);
    EXPECT_EQ(TextAt(row->sceneObject(), "Des"), DeliveryItem::kJustArrivedText);
    EXPECT_TRUE(ShowsAt(row->sceneObject(), "GotoBtn"));
    EXPECT_FALSE(ShowsAt(row->sceneObject(), "Button"));
    EXPECT_TRUE(row->Stopped());

    // Due exactly now: arrived at the fill, and the first frame stops without "配送到达".
    auto dueNow = std::make_shared<DeliveryProperty>(DeliveryProperty{3, Now(), "lamp"});
    row->SetData(dueNow, false);
    EXPECT_EQ(TextAt(row->sceneObject(), "Des"), DeliveryItem::kArrivedText);
    EXPECT_FALSE(row->Stopped());
    Step(1);
    EXPECT_TRUE(row->Stopped());
    EXPECT_EQ(TextAt(row->sceneObject(), "Des"), DeliveryItem::kArrivedText);
}

TEST_F(UIDeliveryTest, TheFastDeliveryAdDeliversTheParcelAtTheNextStep) {
    Boot();
    Buy("tree", 2, 600.0f);
    Buy("lamp", 2, 900.0f);
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    TapAt(Row(panel, 1), "Button");  // the desktop host answers the advertisement at once
    Step(2);
    EXPECT_EQ(Listed(panel), (std::vector<std::string>{"节能路灯|快递签收啦，快去看看|red", "行道树|正在快递中...|-"}));
    StepSeconds(1.2f);  // the bridge drops a request within a second of the one before
    TapAt(Row(panel, 1), "Button");
    Step(2);
    EXPECT_EQ(Listed(panel),
              (std::vector<std::string>{"节能路灯|快递签收啦，快去看看|red", "行道树|快递签收啦，快去看看|red"}))
        << "the red group keeps the order of arrival";
    EXPECT_TRUE(Player().DeliveryOrnaments().empty());
}

TEST_F(UIDeliveryTest, TheGoButtonMovesAnArrivalToTheSeenGroupOnce) {
    Boot();
    Buy("tree", 2, 60.0f);
    Buy("lamp", 2, 60.0f);
    Buy("desk", 2, 6000.0f);
    Advance(61);
    Step(2);  // one arrival per frame
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    ASSERT_EQ(Listed(panel), (std::vector<std::string>{"行道树|快递签收啦，快去看看|red", "节能路灯|快递签收啦，快去看看|red",
                                                     "清新前台|正在快递中...|-"}));
    TapAt(Row(panel, 0), "GotoBtn");
    EXPECT_TRUE(UIManager::Instance().TryGetView("UIItemMsg") != nullptr || MissingViewRequests("UIItemMsg") == 1)
        << "the go button asks for the item pop-up";
    EXPECT_EQ(Listed(panel), (std::vector<std::string>{"节能路灯|快递签收啦，快去看看|red", "清新前台|正在快递中...|-",
                                                     "行道树|快递签收啦，快去看看|-"}));
    TapAt(Row(panel, 2), "GotoBtn");
    EXPECT_EQ(Player().ReachLevel().size(), 1u) << "looking again adds nothing";
    EXPECT_EQ(Player().ReachRedLevels().size(), 1u);
}

// In transit a parcel is saved with its due time; an arrival keeps its level owned and marked red.
TEST_F(UIDeliveryTest, AfterARestartTheParcelStillTravelsToItsDueTime) {
    Boot();
    Buy("tree", 2, 600.0f);
    Buy("lamp", 2, 30.0f);
    const int64_t due = Player().DeliveryOrnaments().back()->DeliveryTime;
    Advance(31);
    Step(1);
    SaveAndRelaunch();
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    ASSERT_EQ(Player().DeliveryOrnaments().size(), 1u);
    EXPECT_EQ(Player().DeliveryOrnaments().front()->DeliveryTime, due);
    const std::vector<std::string> rows = Listed(panel);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "行道树|正在快递中...|-");
    EXPECT_TRUE(Player().IsReachOrnamentLevel("lamp", 2));
    const OrnamentProperty* lamp = Player().GetOrnamentProperty("lamp");
    ASSERT_TRUE(lamp && lamp->RedLevel.has_value());
    EXPECT_NE(std::find(lamp->RedLevel->begin(), lamp->RedLevel->end(), 2), lamp->RedLevel->end());
}

TEST_F(UIDeliveryTest, APanelDestroyedWithItsRowsShownLeavesNothingBehind) {
    Boot();
    Buy("tree", 2, 60.0f);
    Buy("lamp", 2, 90.0f);
    UIDelivery* panel = Open<UIDelivery>();
    ASSERT_NE(panel, nullptr) << Errors();
    const engine::Ref<engine::SceneObject> row(Row(panel, 0));
    const engine::Ref<UIDelivery> held(panel);
    panel->DestroySelf();
    Step(1);
    EXPECT_FALSE(held);
    EXPECT_FALSE(row);
    Advance(61);  // an arrival raises the delivery event the destroyed panel was registered for
    Step(2);
    UIDelivery* again = Open<UIDelivery>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, held.Get());
    EXPECT_EQ(again->Rows().size(), 2u);
}

}  // namespace
