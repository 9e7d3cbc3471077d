// The pop-up that destroys itself through its mask while it holds a pooled finger and a running use
// routine, its blinking tip's tween once the tip is gone, and the recycling lists' row objects over a
// hundred cars or ornament types.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/config/DataManager.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/LoopItem.h"
#include "framework/ui/input/TweenExtend.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/OrnamentListItem.h"
#include "simulation/world/Map.h"
#include "ManageFixture.h"

namespace {

constexpr const char* kCone = "trafficecone";

class ManageLifetimeTest : public managetest::ManageFixture {
protected:
    ~ManageLifetimeTest() override { DataManager::CustomLoader = nullptr; }

    UIItemMsg* ShowOrnament(const std::string& id) {
        auto* msg = UIManager::Instance().AddView<UIItemMsg>();
        if (!msg) return nullptr;
        msg->Init();
        msg->Show({false, id});
        Step(1);
        return msg;
    }
    // The real tables, except `name`, whose rows `make` writes from the real ones.
    void ReplaceTable(const std::string& name, std::function<engine::Json(const engine::Json&)> make) {
        const std::string real = engine::Resources::ReadText("Cfg/" + name).value_or("");
        const std::string replaced = make(engine::Json::parse(real)).dump();
        DataManager::CustomLoader = [name, replaced](const std::string& table) {
            return table == name ? replaced : engine::Resources::ReadText("Cfg/" + table).value_or("");
        };
    }
    // Row objects made under a list's content (shown and spare).
    static int RowObjects(engine::Component* list) {
        engine::SceneObject* content = list->sceneObject()->FindPath("Viewport/Content");
        std::vector<engine::LoopItem*> rows;
        content->GetComponentsInChildren<engine::LoopItem>(rows, true);
        int direct = 0;
        for (engine::LoopItem* r : rows) direct += r->transform().parent() == &content->transform() ? 1 : 0;
        return direct;
    }
};

// The mask destroys the pop-up while the finger sits under its make-up button and an earlier use still
// runs: the finger goes back to its pool alive, the use ends with the level in use and its smoke given
// back, and nothing touches the destroyed pop-up (ASan watches).
TEST_F(ManageLifetimeTest, APopUpDestroyedByItsMaskFreesItsFingerAndItsUseRunsOn) {
    Boot();
    SetPopularity(40);
    Player().SetOrnamentDeliveryTime(kCone, 1, 0.0f);
    UIItemMsg* msg = ShowOrnament("trafficecone_1");
    ASSERT_NE(msg, nullptr) << Errors();
    TapAt(msg, "BG/UseButton");
    ASSERT_FALSE(msg->IsShow());
    SetCoins(800);  // 200 short of level 2: the make-up and its finger
    msg->Show({false, std::string("trafficecone_2")});
    Step(1);
    ASSERT_NE(msg->Finger(), nullptr);
    const engine::Ref<ParticlePoolService> finger(msg->Finger());
    const TaskPtr use = msg->UseTask();
    ASSERT_TRUE(use && use->Running());
    const engine::Ref<UIItemMsg> panel(msg);
    engine::PointerInput::Tap({5.0f, 5.0f});
    Step(2);
    EXPECT_EQ(panel.Get(), nullptr) << "the mask destroys the pop-up";
    EXPECT_EQ(UIManager::Instance().TryGetView("UIItemMsg"), nullptr);
    ASSERT_NE(finger.Get(), nullptr) << "the pooled finger outlives the pop-up";
    EXPECT_FALSE(finger->sceneObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !use->Running(); }, 3.0f));
    EXPECT_EQ(Map::Current()->ShownLevel(kCone), 1);
    EXPECT_EQ(Player().GetOrnamentProperty(kCone)->UsingLevel, 1);
    std::vector<ParticlePoolService*> live;
    Map::Current()->GetOrnamentRoot(kCone)->sceneObject()->GetComponentsInChildren<ParticlePoolService>(live, false);
    EXPECT_TRUE(live.empty()) << "the smokes went back to their pool";
    UIItemMsg* again = ShowOrnament("trafficecone_2");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Finger(), nullptr);
    EXPECT_TRUE(errors_.empty()) << Errors();
}

// The tip blinks for ever while shown; once the pop-up and its tip are destroyed the tween is dropped.
TEST_F(ManageLifetimeTest, TheBlinkOfADestroyedTipIsDropped) {
    Boot();
    UIItemMsg* msg = ShowOrnament("desk_1");
    ASSERT_NE(msg, nullptr);
    engine::Text* tip = Find(msg, "BG/CloseTips")->GetComponent<engine::Text>();
    const int64_t id = TweenExtend::TweenIdOf(tip);
    EXPECT_TRUE(engine::TweenService::Instance().IsTweening(id, false));
    StepSeconds(1.0f);
    EXPECT_GT(tip->color().a, 0.0f);
    msg->DestroySelf();
    Step(2);
    EXPECT_FALSE(engine::TweenService::Instance().IsTweening(id, true));
    StepSeconds(3.0f);
    EXPECT_TRUE(errors_.empty()) << Errors();
}

// A hundred cars, in the integer order of their ids whatever the table's order, scrolled end to end.
TEST_F(ManageLifetimeTest, AHundredCarsScrollWithABoundedNumberOfTiles) {
    ReplaceTable("Car", [](const engine::Json& rows) {
        engine::Json out = engine::Json::array();
        for (int i = 100; i >= 1; --i) {
            engine::Json row = rows[static_cast<size_t>(i % 8)];
            row["ID"] = i;
            out.push_back(row);
        }
        return out;
    });
    Boot();
    UIDriveManager* window = OpenManager({int32_t{1}});
    ASSERT_NE(window, nullptr) << Errors();
    engine::LoopGridView* grid = window->CarGrid();
    ASSERT_EQ(grid->itemCount(), 100);
    EXPECT_EQ(CarTile(window, "1")->sceneObject()->GetComponent<engine::LoopItem>()->itemIndex(), 0);
    EXPECT_EQ(CarTile(window, "2")->sceneObject()->GetComponent<engine::LoopItem>()->itemIndex(), 1);
    EXPECT_EQ(CarTile(window, "10")->sceneObject()->GetComponent<engine::LoopItem>()->itemIndex(), 9);
    int most = 0;
    for (int index = 0; index < 100; index += 3) {
        grid->MoveToItemIndex(index);
        Step(1);
        EXPECT_NE(grid->GetShownItem(index), nullptr) << index;
        most = std::max(most, RowObjects(grid));
    }
    EXPECT_LE(most, 24) << "tiles are recycled, not made per car";
    EXPECT_NE(CarTile(window, "100"), nullptr);
}

// A hundred ornament types (copies of the real ones under new names) on the vertical list.
TEST_F(ManageLifetimeTest, AHundredOrnamentTypesScrollWithABoundedNumberOfRows) {
    ReplaceTable("Ornament", [](const engine::Json& rows) {
        engine::Json out = rows;
        for (int copy = 1; out.size() < 500; ++copy) {
            for (const engine::Json& row : rows) {
                engine::Json extra = row;
                extra["RootName"] = row["RootName"].get<std::string>() + std::to_string(copy);
                extra["ID"] = extra["RootName"].get<std::string>() + "_" + std::to_string(row["Level"].get<int>());
                extra["IsDefaultOwn"] = 0;
                out.push_back(extra);
                if (out.size() >= 500) break;
            }
        }
        return out;
    });
    Boot();
    UIDriveManager* window = OpenManager();
    ASSERT_NE(window, nullptr) << Errors();
    engine::LoopListView* list = window->OrnamentList();
    ASSERT_EQ(list->itemCount(), 100);
    int most = 0;
    int cells = 0;
    for (int index = 0; index < 100; index += 2) {
        list->MoveToItemIndex(index);
        Step(1);
        engine::LoopItem* row = list->GetShownItem(index);
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->sceneObject()->name(), std::to_string(index));
        most = std::max(most, RowObjects(list));
        cells = std::max(cells, RowObjects(row->sceneObject()->GetComponent<OrnamentListItem>()->List()));
    }
    EXPECT_LE(most, 8) << "rows are recycled, not made per type";
    EXPECT_LE(cells, 6);
}

}  // namespace
