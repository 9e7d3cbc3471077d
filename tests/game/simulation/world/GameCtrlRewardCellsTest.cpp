// The scene controller's reward services: the reward cells made, reused, shown and hidden under a root,
// and the information panel each kind of reward opens with its parameters.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "data/player/PropNode.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "game/framework/ui/ViewsTestSupport.h"
#include "simulation/world/GameCtrl.h"

using engine::SceneObject;

namespace {

// A reward cell that keeps what it was filled with.
class RewardCellRow : public BaseItem {
public:
    // Tells a reused cell from a new one or one initialised twice: it has to stay at 1 however
    // often the cell is filled again.
    int inits = 0;
    int fills = 0;
    PropNode node;
    bool showInfo = false;
    engine::Action action;

    // The node is copied, so a test can read it back after the caller's list of nodes is gone, as
    // happens when Fill gets a temporary list.
    void SetData(const PropNode& n, bool isShowPropInfo, engine::Action onClick) {
        ++fills;
        node = n;
        showInfo = isShowPropInfo;
        action = std::move(onClick);
    }

protected:
    void OnInit(const ObjectArray&) override { ++inits; }
};

// A panel that keeps the parameters of its last show.
class ShowParamsPanel : public BaseUI {
public:
    // One more for each OnInit, so the test sees that opening the panel initialised it exactly
    // once.
    int inits = 0;
    ObjectArray shownWith;

protected:
    void OnInit(const ObjectArray&) override { ++inits; }
    // The parameters change only when this runs. A request that opens nothing, or that finds the
    // panel already shown, leaves the earlier ones in place, and the tests rely on that.
    void OnShown(const ObjectArray& p) override {
        shownWith = p;
        BaseUI::OnShown(p);
    }
};

using Cells = std::vector<engine::Ref<RewardCellRow>>;

// The last field is a text ID, left empty here because props go by number; ornaments are the kind
// that use it.
PropNode Prop(int32_t id, int64_t count) { return PropNode{EAssetsType::PROP, id, count, 0, ""}; }

// Gives each test its own interface with an empty "RewardZone" under the canvas. Cells are
// requested through Fill and judged by what RewardCellRow recorded; panels are opened through
// GameCtrl, found again by name with Panel and judged by what ShowParamsPanel recorded.
class GameCtrlRewardCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both recording types are registered by name before the interface is built, so that they
        // can already be found by name while it is being built.
        engine::ComponentRegistry::Register<RewardCellRow>("RewardCellRow");
        engine::ComponentRegistry::Register<ShowParamsPanel>("ShowParamsPanel");
        canvas = viewstest::BuildInterface();
        root = SceneObject::Create("RewardZone", canvas, true);
    }
    GameCtrl& Ctrl() { return GameCtrl::Instance(); }
    // Passes true for the information flag and an empty action; a test that needs other values
    // calls GetPropItems itself. The result is the reference GetPropItems returns.
    Cells& Fill(Cells& cells, const std::vector<PropNode>& nodes) {
        return Ctrl().GetPropItems(&root->transform(), cells, nodes, true, engine::Action{});
    }
    // An empty reference counts as hidden. activeSelf is the cell's own switch, so the state of
    // its parents plays no part.
    static std::vector<bool> Shown(const Cells& cells) {
        std::vector<bool> shown;
        for (const auto& cell : cells) shown.push_back(cell && cell->sceneObject()->activeSelf());
        return shown;
    }
    // Gives null both when no view has that name and when the view is of another type, so one null
    // check in a test covers both.
    ShowParamsPanel* Panel(const char* name) {
        return dynamic_cast<ShowParamsPanel*>(UIManager::Instance().TryGetView(name));
    }

    viewstest::ViewsWorld world;
    SceneObject* canvas = nullptr;
    SceneObject* root = nullptr;
};

TEST_F(GameCtrlRewardCellsTest, CellsAreMadeUnderTheRootOncePerLifeAndTakenFromAPool) {
    Cells cells;
    Cells& out = Fill(cells, {Prop(1, 500), Prop(2, 30), Prop(7, 1)});
    EXPECT_EQ(&out, &cells);
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_TRUE(cells[i]);
        EXPECT_EQ(cells[i]->sceneObject()->parent(), root);
        EXPECT_EQ(cells[i]->inits, 1);
        EXPECT_TRUE(cells[i]->showInfo);
    }
    EXPECT_EQ(cells[0]->node.ID, 1);
    EXPECT_EQ(cells[1]->node.Count, 30);
    EXPECT_EQ(cells[2]->node.ID, 7);
    // The template declares no pool; the cells are pooled all the same, so DestroySelf gives them back.
    SceneObjectPool* pool = SceneObjectManager::Instance().FindPool("NotListPropItem");
    ASSERT_NE(pool, nullptr);
    // The ID is kept rather than the pointer, since it can still be asked about if the object has
    // been destroyed.
    const engine::InstanceId id = cells[2]->sceneObject()->GetInstanceID();
    cells[2]->DestroySelf();
    // A destroyed object goes away with the step, as the test of the destroyed cell shows, so
    // IsAlive is asked only after one.
    world.Step();
    EXPECT_TRUE(engine::Object::IsAlive(id));
}

TEST_F(GameCtrlRewardCellsTest, ReusedCellsFollowTheNodeCountBothWays) {
    struct Case {
        size_t nodes;
        size_t cells;
        std::vector<bool> shown;
    };
    // One list passed again and again, as the dialogs keep it: it never shrinks, and a cell hidden by a
    // shorter list shows again when a longer one comes.
    const Case steps[] = {
        {5, 5, {true, true, true, true, true}},
        {3, 5, {true, true, true, false, false}},
        {0, 5, {false, false, false, false, false}},
        {4, 5, {true, true, true, true, false}},
        {6, 6, {true, true, true, true, true, true}},
    };
    // Declared outside the loop on purpose: every step has to meet the cells the step before it
    // left behind.
    Cells cells;
    std::vector<engine::InstanceId> firstIds;
    for (const Case& step : steps) {
        SCOPED_TRACE(step.nodes);
        std::vector<PropNode> nodes;
        // IDs start at 10, so a list of three nodes carries 10, 11 and 12, and a cell filled from
        // the wrong position shows up at once.
        for (size_t i = 0; i < step.nodes; ++i) nodes.push_back(Prop(static_cast<int32_t>(10 + i), 1));
        Fill(cells, nodes);
        ASSERT_EQ(cells.size(), step.cells);
        EXPECT_EQ(Shown(cells), step.shown);
        for (size_t i = 0; i < step.nodes; ++i) EXPECT_EQ(cells[i]->node.ID, static_cast<int32_t>(10 + i));
        // Filled on the first step only, with five IDs. The sixth cell, made in the last step, is
        // therefore not among those compared below.
        if (firstIds.empty()) {
            for (const auto& cell : cells) firstIds.push_back(cell->sceneObject()->GetInstanceID());
        }
    }
    for (size_t i = 0; i < firstIds.size(); ++i) {
        EXPECT_EQ(cells[i]->sceneObject()->GetInstanceID(), firstIds[i]);  // reused, not remade
        EXPECT_EQ(cells[i]->inits, 1);
    }
}

TEST_F(GameCtrlRewardCellsTest, ADestroyedCellIsReplacedAndTheActionReachesEveryCell) {
    Cells cells;
    Fill(cells, {Prop(1, 1), Prop(2, 2)});
    engine::Object::Destroy(cells[0]->sceneObject());
    // After this step the reference in the list reads as empty, but its place remains: the list
    // still has two entries, and the next call must fill the gap at index 0.
    world.Step();
    ASSERT_FALSE(cells[0]);

    int taps = 0;
    // Counts its calls and is tied to root, which lives to the end of the test, so InvokeIfAlive
    // does run it.
    const engine::Action onTap = engine::Action::FromLambda([&taps] { ++taps; }, root);
    const std::vector<PropNode> nodes{Prop(3, 3), Prop(4, 4)};
    Ctrl().GetPropItems(&root->transform(), cells, nodes, false, onTap);
    ASSERT_TRUE(cells[0]);
    EXPECT_EQ(cells[0]->node.ID, 3);
    for (const auto& cell : cells) {
        // The second cell survived from the first Fill, which had set this flag to true, so false
        // proves that reused cells are filled afresh too.
        EXPECT_FALSE(cell->showInfo);
        cell->action.InvokeIfAlive();
    }
    // One tap from the replaced cell and one from the reused one.
    EXPECT_EQ(taps, 2);
}

TEST_F(GameCtrlRewardCellsTest, EachKindOpensItsInformationPanelWithItsParameters) {
    Ctrl().ShowPropInfo(nullptr);
    EXPECT_TRUE(UIManager::Instance().ViewList().empty());

    const PropNode prop{EAssetsType::PROP, 5, 1, 0, ""};
    Ctrl().ShowPropInfo(&prop);
    ShowParamsPanel* info = Panel("UIPropInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsShow());
    EXPECT_EQ(info->inits, 1);
    ASSERT_EQ(info->shownWith.size(), 1u);
    // any_cast throws unless the stored type matches exactly, so these reads also pin the
    // parameter types: int32_t for an ID, bool and std::string for the item panel.
    EXPECT_EQ(std::any_cast<int32_t>(info->shownWith[0]), 5);

    const PropNode staff{EAssetsType::STAFF, 102, 1, 0, ""};
    Ctrl().ShowPropInfo(&staff);
    ShowParamsPanel* staffMsg = Panel("UIStaffMsg");
    ASSERT_NE(staffMsg, nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(staffMsg->shownWith.at(0)), 102);

    const PropNode car{EAssetsType::CAR, 1003, 1, 0, ""};
    Ctrl().ShowPropInfo(&car);
    ShowParamsPanel* itemMsg = Panel("UIItemMsg");
    ASSERT_NE(itemMsg, nullptr);
    ASSERT_EQ(itemMsg->shownWith.size(), 2u);
    // The flag is true for a car and false for an ornament. The ID beside it is always text: the
    // car's number 1003 arrives as "1003", while the ornament's comes from the node's text field.
    EXPECT_TRUE(std::any_cast<bool>(itemMsg->shownWith[0]));
    EXPECT_EQ(std::any_cast<std::string>(itemMsg->shownWith[1]), "1003");

    // Shown already: the panel keeps its first parameters until it hides.
    itemMsg->Hide();
    const PropNode ornament{EAssetsType::ORNAMENT, 0, 1, 0, "desk_2"};
    Ctrl().ShowPropInfo(&ornament);
    EXPECT_FALSE(std::any_cast<bool>(itemMsg->shownWith.at(0)));
    EXPECT_EQ(std::any_cast<std::string>(itemMsg->shownWith.at(1)), "desk_2");
}

// An empty text, a trailing letter and a minus sign are all refused for props and staff. A car's
// text goes through as it stands, even when it is no number.
TEST_F(GameCtrlRewardCellsTest, ByKindAndTextOnlyWholeNumbersOpenThePropAndStaffPanels) {
    struct Case {
        EAssetsType type;
        const char* id;
        const char* panel;  // null: nothing opens
    };
    const Case cases[] = {
        {EAssetsType::PROP, "12", "UIPropInfo"},
        {EAssetsType::PROP, "", nullptr},
        {EAssetsType::PROP, "1x", nullptr},
        {EAssetsType::STAFF, "-3", nullptr},
        {EAssetsType::STAFF, "101", "UIStaffMsg"},
        {EAssetsType::CAR, "car text", "UIItemMsg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this a panel left from the case before would still be on top, and the cases that
        // expect nothing to open would fail.
        UIManager::Instance().HideAllView();
        Ctrl().ShowPropInfo(c.type, c.id);
        BaseUI* top = UIManager::Instance().GetTopUI(nullptr, true);
        if (c.panel == nullptr) {
            EXPECT_EQ(top, nullptr);
            continue;
        }
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->sceneObject()->name(), c.panel);
    }
    // Hidden panels can still be found by name and keep their last parameters. The refused texts
    // "" and "1x" came after "12", so 12 shows that they never reached the panel.
    EXPECT_EQ(std::any_cast<int32_t>(Panel("UIPropInfo")->shownWith.at(0)), 12);
    EXPECT_EQ(std::any_cast<std::string>(Panel("UIItemMsg")->shownWith.at(1)), "car text");
}

}  // namespace
