// The red dots on the real HUD: the tree of codes, the checkers recomputed once a frame from the
// player's state, and the badges the HUD binds, shown and hidden through the tree.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/core/Object.h"
#include "framework/app/App.h"
#include "guide/RedDotManager.h"
#include "../screens/main/HudFixture.h"

namespace {

// Each test writes fields of the live player record, runs a frame with Step and then reads the
// outcome in two places: the lit state of a node in the tree and the active flag of the badge
// object on the HUD. The frame between write and read is needed because the checkers run there,
// not at the write. Tests that depend on the exact second first align the clock to a whole one.
// Binding is tested on the manager directly, and there an unbound badge goes dark without a frame.
constexpr std::string_view kManageDot = "Bottom/Left/SchoolManagerBtn/RedDot";
constexpr std::string_view kExamDot = "Bottom/PassedCntBtn/RedDot";
constexpr std::string_view kProfitDot = "Bottom/Right/Profitx2Btn/RedDot";
constexpr std::string_view kAchDot = "Center/Achievement/RedDot";

class RedDotManagerTest : public hudtest::HudFixture {
protected:
    // The launch flag alone would keep the achievement badge lit, so it is cleared and one frame
    // is run for the badge to follow before a test body reads it.
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr) << Errors();
        Player().ShowAchRed = false;
        Step(1);
    }
    static RedDotManager& RedDots() { return *GameCtrl::Instance().RedDotCtrl(); }
    // Reads the object's own active flag, so a hidden ancestor does not change the answer. The
    // path must exist, since the found object is used directly.
    bool Badge(std::string_view path) const { return hud->sceneObject()->FindPath(path)->activeSelf(); }
    static PlayerProperty& Info() { return *Player().Info(); }
    // An unhired staff type ready to light the staff dot: flagged, out of its cool-down, affordable.
    static StaffProperty* ReadyStaff() {
        for (const auto& [type, staff] : *Info().StaffMap) {
            const StaffCfg* row = ConfigManager::Instance().GetStaffCfgByTypeAndLevel(staff->Type, 0);
            // Level 0 means not hired yet, and the row of level 0 holds the price and the
            // condition of the hire. A type without that row, or with its condition unmet, is
            // passed over.
            if (staff->Level != 0 || !row || !ConfigManager::Instance().IsReachCondition(row->LevelUpCondition)) continue;
            staff->RedState = 1;
            // One second in the past, because an end time equal to the current second still counts
            // as cooling down.
            staff->LevelUpTime = App::Instance()->NowUnixTime() - 1;
            // Exactly the price, so that a test can make the hire unaffordable by taking a single
            // coin.
            Info().Coin = engine::Decimal(row->LevelUpCost);
            return staff.get();
        }
        return nullptr;
    }

    UIMain* hud = nullptr;
};

TEST_F(RedDotManagerTest, TheTreeHangsEachCodeUnderItsHundredsThenItsTenThousands) {
    struct Case {
        ERedDotType code;
        ERedDotType parent;
    };
    // A null parent is turned into NONE before the comparison, so an expected NONE covers both a
    // code without a parent and one that hangs under the NONE node.
    for (const Case& c : {Case{ERedDotType::DRIVEMANAGER_1, ERedDotType::DRIVEMANAGER},
                          Case{ERedDotType::DRIVEMANAGER_3, ERedDotType::DRIVEMANAGER},
                          Case{ERedDotType::STORELEVELUP, ERedDotType::OUTSIDESCHOOL},
                          Case{ERedDotType::ACHIEVEMENT, ERedDotType::NONE},
                          Case{ERedDotType::NONE, ERedDotType::NONE}}) {
        const RedDotNode* node = RedDots().GetNode(c.code);
        ASSERT_NE(node, nullptr) << static_cast<int>(c.code);
        const RedDotNode* parent = node->ParentNode();
        EXPECT_EQ(parent ? parent->NodeType() : ERedDotType::NONE, c.parent) << static_cast<int>(c.code);
    }
    // One step deeper than the cases above: 10101 hangs under DRIVEMANAGER_1, which itself hangs
    // under DRIVEMANAGER.
    EXPECT_EQ(RedDotParentOf(static_cast<ERedDotType>(10101)), ERedDotType::DRIVEMANAGER_1);
    EXPECT_EQ(RedDots().GetNode(ERedDotType::MAX), nullptr);
    EXPECT_EQ(RedDots().GetNode(ERedDotType::DRIVEMANAGER)->ChildNodes().size(), 3u);
}

TEST_F(RedDotManagerTest, ANewOrnamentLevelOrANewCarLightsTheManagementBadgeInTheSameFrame) {
    ASSERT_FALSE(Badge(kManageDot));
    auto& ornament = Info().OrnamentMap->begin()->second;
    ornament->NewLevel = std::vector<int32_t>{2};
    Step(1);
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::DRIVEMANAGER_1));
    EXPECT_TRUE(Badge(kManageDot));
    // The list is emptied but stays present, so RedLevel alone has to keep the badge lit in the
    // next check.
    ornament->NewLevel->clear();
    ornament->RedLevel = std::vector<int32_t>{1};
    Step(1);
    EXPECT_TRUE(Badge(kManageDot));
    // Now one list is empty and the other absent, and both count as nothing to show.
    ornament->RedLevel.reset();
    Step(1);
    EXPECT_FALSE(Badge(kManageDot));

    // A car lights a sibling node, yet the same badge answers, because it is bound to the parent
    // of both.
    Info().CarMap->begin()->second->IsNew = true;
    Step(1);
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::DRIVEMANAGER_2));
    EXPECT_TRUE(Badge(kManageDot));
    Info().CarMap->begin()->second->IsNew = false;
    Step(1);
    EXPECT_FALSE(Badge(kManageDot));
}

TEST_F(RedDotManagerTest, AStaffLightsOnlyOnceItsCoolDownHasEndedAndItIsAffordable) {
    StaffProperty* staff = ReadyStaff();
    ASSERT_NE(staff, nullptr);
    Step(1);
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::DRIVEMANAGER_3));
    EXPECT_TRUE(Badge(kManageDot));

    // Without the alignment the clock could tick between this read and the frame, and the
    // cool-down would then already be over.
    AlignToWholeSecond();
    staff->LevelUpTime = App::Instance()->NowUnixTime();  // ends exactly now: not yet
    Step(1);
    EXPECT_FALSE(RedDots().IsLit(ERedDotType::DRIVEMANAGER_3));
    // Ends the cool-down for good, which leaves the price as the only thing that can hold the dot
    // back.
    staff->LevelUpTime = 0;
    Info().Coin -= 1;
    Step(1);
    EXPECT_EQ(RedDots().IsLit(ERedDotType::DRIVEMANAGER_3),
              ConfigManager::Instance().GetStaffCfgByTypeAndLevel(staff->Type, 0)->LevelUpCost == 0);
    Info().Coin += 1;
    // The coins are back at the price and no cool-down runs, so the changed RedState is the only
    // reason for the dark badge.
    staff->RedState = 2;
    Step(1);
    EXPECT_FALSE(Badge(kManageDot));
}

TEST_F(RedDotManagerTest, TheStoreAndLeafletDotsNeedTheOutsideSchoolAndLightOnlyTheirUnboundParent) {
    // Coins, popularity and leaflets are ample from the start, so the dark dots in the first check
    // can only come from the missing system.
    Info().Coin = engine::Decimal(int64_t{1} << 50);
    Info().Popularity = 1 << 30;
    Info().OwnLeaflets = GameConst::MAX_LEAFLET_CNT();
    Info().UnlockedSystemList.reset();
    Step(1);
    EXPECT_FALSE(RedDots().IsLit(ERedDotType::STORELEVELUP));
    EXPECT_FALSE(RedDots().IsLit(ERedDotType::LEAFLETS));
    // The only change between the two checks, hence what opens both dots.
    Unlock(1);
    Step(1);
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::STORELEVELUP));
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::LEAFLETS));
    EXPECT_TRUE(RedDots().IsLit(ERedDotType::OUTSIDESCHOOL));
    EXPECT_EQ(RedDots().GetNode(ERedDotType::OUTSIDESCHOOL)->BoundCount(), 0u);
    // Each line puts out one child: a leaflet short of the maximum, and a store with no level left
    // to buy. The parent goes dark only when both are out, so its check covers the leaflets too.
    Info().OwnLeaflets = GameConst::MAX_LEAFLET_CNT() - 1;
    Info().StoreLevel = static_cast<int32_t>(ConfigManager::Instance().StoreCfgMap().size());  // the last level
    Step(1);
    EXPECT_FALSE(RedDots().IsLit(ERedDotType::STORELEVELUP));
    EXPECT_FALSE(RedDots().IsLit(ERedDotType::OUTSIDESCHOOL));
}

TEST_F(RedDotManagerTest, TheExamBadgeWaitsForAFullExamThatIsNotLocked) {
    const int32_t trigger = GameConst::EXAM_TRIGGER_CNT();
    // One graduate short of the trigger; with a trigger of 10, nine stay dark and the tenth lights
    // the badge.
    Info().GraduatesStudents.assign(static_cast<size_t>(trigger - 1), 1);
    Step(1);
    EXPECT_FALSE(Badge(kExamDot));
    Info().GraduatesStudents.push_back(1);
    Step(1);
    EXPECT_TRUE(Badge(kExamDot));
    Info().ExamOpenUnitTime = App::Instance()->NowUnixTime() + 100;  // the exam cools down
    Step(1);
    // The student list is still full here, so this shows that the lock is what darkens the badge.
    ASSERT_TRUE(Player().RuntimeInfo()->IsExamLocking);
    EXPECT_FALSE(Badge(kExamDot));
}

// The HUD flags the double profit again in every frame of the expiry second, so a tap then does not
// keep the badge dark; the badge goes dark with the second.
TEST_F(RedDotManagerTest, TheDoubleProfitBadgeShowsOnlyInTheExpirySecond) {
    AlignToWholeSecond();
    // With the start at second T the profit expires at T+1: the badge is dark at T, lit at T+1 and
    // dark again at T+2.
    Info().DoubleProfitExpireTime = App::Instance()->NowUnixTime() + 1;
    Step(1);
    EXPECT_FALSE(Badge(kProfitDot));
    AlignToWholeSecond();
    Step(1);
    // Guards the two checks below, which mean something only if the frame really ran in the expiry
    // second.
    ASSERT_EQ(Info().DoubleProfitExpireTime, App::Instance()->NowUnixTime());
    EXPECT_TRUE(hud->Profitx2Red());
    EXPECT_TRUE(Badge(kProfitDot));
    AlignToWholeSecond();
    Step(1);
    EXPECT_FALSE(Badge(kProfitDot));
}

TEST_F(RedDotManagerTest, TheAchievementBadgeShowsAtLaunchAndForAClaimableTask) {
    EXPECT_FALSE(Badge(kAchDot));
    Player().ShowAchRed = true;
    Step(1);
    EXPECT_TRUE(Badge(kAchDot));
    Player().ShowAchRed = false;
    const auto& task = Player().PlayerAchTasks()->front();
    task->CanGetReward = true;
    Step(1);
    EXPECT_TRUE(Badge(kAchDot));
    // CanGetReward stays true, so a finished task must outrank a claimable one.
    task->IsFinish = true;
    Step(1);
    EXPECT_FALSE(Badge(kAchDot));
}

TEST_F(RedDotManagerTest, ABadgeBindsOnceAndADestroyedBadgeIsDroppedQuietly) {
    const RedDotNode* node = RedDots().GetNode(ERedDotType::DRIVEMANAGER);
    const size_t bound = node->BoundCount();
    engine::SceneObject* badge = hud->sceneObject()->FindPath(kManageDot);
    // The HUD has already bound this object to the code, so the repeated call must leave the count
    // as it is.
    RedDots().BindRedDot(ERedDotType::DRIVEMANAGER, badge);
    EXPECT_EQ(node->BoundCount(), bound);

    engine::SceneObject* extra = hud->sceneObject()->FindPath("Bottom/Left/DeliveryBtn/RedDot");
    RedDots().BindRedDot(ERedDotType::DRIVEMANAGER, extra);
    EXPECT_EQ(node->BoundCount(), bound + 1);
    Info().CarMap->begin()->second->IsNew = true;
    Step(1);
    EXPECT_TRUE(extra->activeSelf());
    RedDots().UnBindRedDot(ERedDotType::DRIVEMANAGER, extra);
    // No frame is run in between: unbinding hides the object itself, although the car is still
    // new.
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(node->BoundCount(), bound);

    RedDots().BindRedDot(ERedDotType::DRIVEMANAGER, extra);
    // The destroyed object is never unbound, so the node has to drop it by itself within the next
    // two frames, while the HUD's own badge stays lit for the new car.
    engine::Object::Destroy(extra);
    Step(2);
    EXPECT_EQ(node->BoundCount(), bound);
    EXPECT_TRUE(Badge(kManageDot));
    EXPECT_EQ(Errors(), "");

    RedDots().BindRedDot(static_cast<ERedDotType>(10101), badge);  // a code without a node
    RedDots().SetValue(ERedDotType::MAX, true);
    // Without an object the call empties the node's whole list and hides the badge at once, even
    // though the car is still new.
    RedDots().UnBindRedDot(ERedDotType::DRIVEMANAGER);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(node->BoundCount(), 0u);
}

}  // namespace
