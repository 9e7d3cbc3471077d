// The reward cell on the real row template over the running school: its icon by asset kind, its count
// text and colour, its one-shot tap action and the information panel its tap opens.
#include <string>
#include <vector>

#include "data/player/PropNode.h"
#include "engine/core/Color.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/util/GameUtils.h"
#include "game/screens/main/HudFixture.h"
#include "screens/manage/PropItem.h"
#include "screens/manage/UIItemMsg.h"

namespace {

// The cells are kept in the fixture's vector, so a test fills them once and then reads, refills or
// taps them through it.
class PropItemTest : public hudtest::HudFixture {
protected:
    // The HUD is opened first, since the zone that holds the cells is created under the 2D canvas.
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        zone = engine::SceneObject::Create("Zone", UIManager::Instance().Canvas2D()->sceneObject(), true);
    }
    // One cell per node from the pooled row, as the reward dialogs make them.
    std::vector<engine::Ref<PropItem>>& Fill(const std::vector<PropNode>& nodes, bool showInfo = true,
                                             engine::Action action = {}) {
        return GameCtrl::Instance().GetPropItems(&zone->transform(), cells, nodes, showInfo, action);
    }
    void TapCell(PropItem& cell) {
        // The tap goes to a place on the screen and not to the cell object, so whatever lies on
        // top at that point receives it.
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*cell.CachedRect()));
        Step(1);
    }
    // The text is set even when it isn't shown, so visibility has to be read from its object: a
    // count of 0 without a target writes "0" and hides it.
    static bool TextShown(const PropItem& cell) { return cell.CountText()->sceneObject()->activeSelf(); }

    UIMain* hud = nullptr;
    engine::SceneObject* zone = nullptr;
    std::vector<engine::Ref<PropItem>> cells;
};

TEST_F(PropItemTest, EachKindShowsItsIconAndCountAndItsTapOpensTheKindsInformation) {
    struct Case {
        PropNode node;
        const char* atlas;
        const char* sprite;
        const char* text;
        float scale;
        const char* panel;
    };
    // An ornament is named by the node's string and not by its number: "desk_2" gives the sprite
    // desk from the atlas Ornament2, and its icon is the only one scaled, to 0.6.
    const Case cases[] = {
        {{EAssetsType::PROP, 1, 500, 0, ""}, "PropIcon", "icon_renminbi", "500", 1.0f, "UIPropInfo"},
        {{EAssetsType::STAFF, 1, 1, 0, ""}, "StaffHeadIcon", "bighead_teacher1", "1", 1.0f, "UIStaffMsg"},
        {{EAssetsType::CAR, 1003, 2, 0, ""}, "CarIcon", "car_1003", "2", 1.0f, "UIItemMsg"},
        {{EAssetsType::ORNAMENT, 0, 1, 0, "desk_2"}, "Ornament2", "desk", "1", 0.6f, "UIItemMsg"},
    };
    std::vector<PropNode> nodes;
    for (const Case& c : cases) nodes.push_back(c.node);
    Fill(nodes);
    Step(1);
    ASSERT_EQ(cells.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.sprite);
        PropItem& cell = *cells[i];
        // Side by side, so that each tap reaches its own cell.
        cell.CachedRect()->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), 0.0f});
        EXPECT_EQ(cell.Icon()->atlasName(), c.atlas);
        EXPECT_EQ(cell.Icon()->spriteName(), c.sprite);
        EXPECT_EQ(cell.CountText()->text(), c.text);
        EXPECT_TRUE(TextShown(cell));
        EXPECT_FLOAT_EQ(cell.Icon()->transform().localScale().x, c.scale);
    }
    // The four cells now stand at x = -300, -100, 100 and 300; a frame runs before they are tapped
    // there.
    Step(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].sprite);
        // Requests for missing views add up, so the count before the tap is the base for the
        // comparison.
        const int before = MissingViewRequests(cases[i].panel);
        TapCell(*cells[i]);
        // The view manager is asked for the panel: it shows, or, while it is not built, is reported missing.
        if (BaseUI* panel = UIManager::Instance().TryGetView(cases[i].panel)) {
            EXPECT_TRUE(panel->IsShow());
            // The panel is closed before the next tap. The car and the ornament share UIItemMsg,
            // so it also has to open afresh for the second of them.
            panel->Hide();
        } else {
            EXPECT_EQ(MissingViewRequests(cases[i].panel), before + 1);
        }
    }
    auto* msg = UIManager::Instance().TryGetView<UIItemMsg>();
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(msg->IsCar()) << "the ornament was the last asked for";
    EXPECT_EQ(msg->ItemId(), "desk_2");
}

TEST_F(PropItemTest, TheCountReadsAgainstItsTargetInRedWhileShort) {
    struct Case {
        int64_t count;
        int64_t target;
        const char* text;
        bool shown;
        bool red;
    };
    // A target above 0 adds "/target" to the text, and red means count below target: 2 of 5 is
    // red, 5 of 5 and 7 of 5 are white. Without a target the count stays white, and 0 hides the
    // text, while 0 of 3 remains visible.
    const Case cases[] = {
        {2, 5, "2/5", true, true},   {5, 5, "5/5", true, false}, {7, 5, "7/5", true, false},
        {0, 0, "0", false, false},   {9, 0, "9", true, false},   {0, 3, "0/3", true, true},
    };
    const engine::Color red = GameUtils::ConverHexToColor(PropItem::SHORT_COLOR);
    // One cell goes through all the cases in turn, so each must also undo the last: 5 of 5 clears
    // the red of 2 of 5, and 9 brings back the text that 0 had hidden.
    Fill({PropNode{EAssetsType::PROP, 3, 0, 0, ""}});
    PropItem& cell = *cells.at(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cell.SetData(PropNode{EAssetsType::PROP, 3, c.count, c.target, ""}, false, {});
        EXPECT_EQ(cell.CountText()->text(), c.text);
        EXPECT_EQ(TextShown(cell), c.shown);
        EXPECT_EQ(cell.CountText()->color(), c.red ? red : engine::Color::White());
    }
}

TEST_F(PropItemTest, TheTapActionRunsOnTheFirstTapOnlyAndAnInfoLessCellOpensNothing) {
    int taps = 0;
    Fill({PropNode{EAssetsType::PROP, 1, 10, 0, ""}}, false,
         engine::Action::FromLambda([&taps] { ++taps; }, zone));
    Step(1);
    // The first tap uses the action up, so the second leaves the counter at 1. With the
    // information switched off, neither tap asks for the panel.
    TapCell(*cells[0]);
    TapCell(*cells[0]);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(MissingViewRequests("UIPropInfo"), 0);
}

TEST_F(PropItemTest, FilledByPropIdACellHidesForAnUnknownPropAndShowsForAKnownOne) {
    Fill({PropNode{EAssetsType::PROP, 1, 1, 0, ""}});
    PropItem& cell = *cells.at(0);
    cell.SetData(999, 4);
    EXPECT_FALSE(cell.sceneObject()->activeSelf());
    // The same cell must come back after being hidden, so a known id has to switch it on as well
    // as fill it.
    cell.SetData(2, 4);
    EXPECT_TRUE(cell.sceneObject()->activeSelf());
    EXPECT_EQ(cell.Icon()->spriteName(), "icon_zhimingdu");
    EXPECT_EQ(cell.CountText()->text(), "4");
}

TEST_F(PropItemTest, AListCellOpensTheInformationOfItsKindAndIdWhenAskedTo) {
    Fill({PropNode{EAssetsType::PROP, 1, 1, 0, ""}});
    PropItem& cell = *cells.at(0);
    Step(1);
    // The first string joins atlas and sprite with a dollar sign. The two calls differ only in the
    // last argument, which decides whether a tap opens the panel.
    cell.SetListItemData("CarIcon$car_1001", 1, EAssetsType::CAR, "1001", 0, false);
    TapCell(cell);
    EXPECT_EQ(MissingViewRequests("UIItemMsg"), 0);
    // The panel must not even have been created, which is stricter than finding it hidden.
    EXPECT_EQ(UIManager::Instance().TryGetView("UIItemMsg"), nullptr);
    cell.SetListItemData("CarIcon$car_1001", 1, EAssetsType::CAR, "1001", 0, true);
    TapCell(cell);
    auto* msg = UIManager::Instance().TryGetView<UIItemMsg>();
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->IsShow());
    EXPECT_TRUE(msg->IsCar());
    EXPECT_EQ(msg->ItemId(), "1001");
}

}  // namespace
