// The batch-use panel on its real template: one tile per rewarded id in order, and the use button
// that hides it (and the unlock pop-up) and puts every ornament in use 0.3 s later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/main/UINoticeUnlock.h"
#include "screens/manage/UIBatchUse.h"
#include "StaffFixture.h"

namespace {

using Ids = std::vector<std::string>;

class UIBatchUseTest : public stafftest::StaffFixture {
protected:
    UIBatchUse* OpenWith(const Ids& ids) { return Open<UIBatchUse>({ids}); }
    static std::vector<std::string> TileNames(UIBatchUse* panel) {
        std::vector<std::string> names;
        for (const auto& copy : panel->Copies())
            names.push_back(copy ? TextAt(copy.Get(), "ItemName") : "<gone>");
        return names;
    }
    static int32_t Using(const std::string& type) {
        const OrnamentProperty* state = Player().GetOrnamentProperty(type);
        return state ? state->UsingLevel : -1;
    }
    // Owns the level without using it, as a task reward does.
    static void Own(const std::string& type, int32_t level) { Player().UnlockOrUpgradeOrnament(type, level, false, false); }
};

TEST_F(UIBatchUseTest, ThreeRewardsShowThreeTilesInOrderAndUseThemAllAfterThePause) {
    Boot();
    const Ids ids = {"tree_2", "desk_2", "trafficecone_1"};
    Own("tree", 2);
    Own("desk", 2);
    Own("trafficecone", 1);
    UIBatchUse* panel = OpenWith(ids);
    ASSERT_NE(panel, nullptr) << Errors();
    ASSERT_NE(panel->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(panel->BlackMaskImage()->color().a, UIBatchUse::kMaskAlpha);
    EXPECT_EQ(TileNames(panel), (std::vector<std::string>{"行道树", "清新前台", "简易锥桶"}));
    ASSERT_EQ(panel->Copies().size(), 3u);
    EXPECT_EQ(SpriteAt(panel->Copies()[1].Get(), "ItemIcon"), "desk");
    EXPECT_FALSE(ShowsAt(panel->sceneObject(), "BG/Item")) << "the template stays hidden";
    Screenshot("UIBatchUse");
    UINoticeUnlock* notice = UIManager::Instance().AddView<UINoticeUnlock>();
    ASSERT_NE(notice, nullptr);
    notice->Init();
    notice->Show({ItemType::Staff, std::string("1")});
    UIManager::Instance().AddView<UIBatchUse>();  // back on top, as its opener leaves it
    Step(1);

    TapAt(panel->sceneObject(), "BG/UseBtn");
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(notice->IsShow());
    EXPECT_TRUE(panel->Copies().empty()) << "hiding destroys the tiles";
    EXPECT_NE(Using("tree"), 2) << "nothing switches before its pause";
    StepSeconds(0.5f);
    EXPECT_EQ(Using("tree"), 2);
    EXPECT_EQ(Using("desk"), 2);
    EXPECT_EQ(Using("trafficecone"), 1);

    SaveAndRelaunch();
    EXPECT_EQ(Using("tree"), 2);
    EXPECT_EQ(Using("desk"), 2);
}

TEST_F(UIBatchUseTest, AReopenedPanelShowsOnlyTheTilesOfItsNewReward) {
    Boot();
    UIBatchUse* panel = OpenWith({"tree_2", "desk_2"});
    ASSERT_NE(panel, nullptr) << Errors();
    TapAt(panel->sceneObject(), "BG/BtnClose");
    EXPECT_FALSE(panel->IsShow());
    ASSERT_EQ(OpenWith({"lamp_3"}), panel);
    EXPECT_EQ(TileNames(panel), (std::vector<std::string>{"都市景观灯"}));
    engine::SceneObject* parent = Find(panel->sceneObject(), "BG/ItemParent");
    Step(1);  // the destroyed tiles leave at the end of their frame
    EXPECT_EQ(parent->childCount(), 1u);
}

// The panel neither checks nor cares whether the ornament is owned: what it is given it uses.
TEST_F(UIBatchUseTest, AnIdUnknownToTheTableGetsNoTileAndAnEmptyRewardOnlyHides) {
    Boot();
    UIBatchUse* panel = OpenWith({"nothing_9", "lamp_1"});
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(TileNames(panel), (std::vector<std::string>{"普通路灯"}));
    TapAt(panel->sceneObject(), "BG/BtnClose");
    const int32_t lamp = Using("lamp");
    ASSERT_EQ(OpenWith(Ids{}), panel);
    EXPECT_TRUE(panel->Copies().empty());
    TapAt(panel->sceneObject(), "BG/UseBtn");
    StepSeconds(0.5f);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(Using("lamp"), lamp);
}

}  // namespace
