// The store level-up panel on its real template and the store table: the two levels side by side, the
// highest level, the order of the popularity and coin checks at their exact limits, the first-time
// finger, a level-up that opens the gold coach's hire and is still there after a restart, and the outside
// school's store picture following a level-up made while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/config/ConfigManager.h"
#include "engine/ui/RawImage.h"
#include "framework/util/GameUtils.h"
#include "screens/exam/UIOutsideSchool.h"
#include "screens/manage/StaffUIItem.h"
#include "screens/manage/UIDriveManager.h"
#include "screens/manage/UIStaffMsg.h"
#include "screens/manage/UIStoreLevelUp.h"

namespace {

constexpr int32_t kGoldCoach = 3;  // hired only from store level 2 on

// Each test starts with the HUD open. The static helpers look the player and the store table up
// anew on each call, so the same helper gives the new level's values after a level-up and the
// reloaded player's values after a restart.
class UIStoreLevelUpTest : public storetest::StoreFixture {
protected:
    void SetUp() override { ASSERT_NE(OpenHud(), nullptr) << Errors(); }
    // Dereferenced unchecked, so the level must have a row in the table, from 1 up to TopLevel().
    static const StoreCfg& Row(int32_t level) { return *ConfigManager::Instance().GetStoreCfg(1, level); }
    static int32_t Level() { return Player().Info()->StoreLevel; }
    // Taking the row count as the highest level holds only while the table has one row per level,
    // numbered from 1 without gaps.
    static int32_t TopLevel() { return static_cast<int32_t>(ConfigManager::Instance().StoreCfgMap().size()); }
    UIStoreLevelUp* OpenPanel() { return Open<UIStoreLevelUp>(); }
    // Gives the player exactly what leaving the current level takes.
    static void AffordNextLevel() {
        // A row carries the cost of leaving its own level: at level 1 both values come from
        // Row(1), not Row(2). After a level-up the need changes, so a test that wants another step
        // must call this again.
        SetPopularity(static_cast<int32_t>(Row(Level()).Popularity));
        SetCoins(Row(Level()).Price);
    }
    // The gold coach's tile on the management window's staff page; a tap on it asks to hire him.
    void TapGoldCoach() {
        // An ASSERT in this helper returns from the helper alone and the calling test goes on, so
        // callers check the outcome of the tap themselves.
        auto* window = Open<UIDriveManager>({static_cast<int32_t>(UIDriveManager::UIDMPageType::STAFF)});
        ASSERT_NE(window, nullptr);
        Step(2);
        const std::vector<int32_t>& types = ConfigManager::Instance().StaffTypeMap();
        engine::LoopItem* tile = nullptr;
        // The grid lists the staff in the order of the type table, so the index of the coach's
        // type is also the index of his tile.
        for (int i = 0; i < window->StaffGrid()->itemCount(); ++i)
            if (types[static_cast<size_t>(i)] == kGoldCoach) tile = window->StaffGrid()->GetShownItem(i);
        ASSERT_NE(tile, nullptr);
        TapObject(tile->sceneObject());
    }
};

TEST_F(UIStoreLevelUpTest, ShowsBothLevelsWithWhatTheStepTakes) {
    ASSERT_EQ(Level(), 1);
    // One point below the need, to get the red text checked further down.
    SetPopularity(static_cast<int32_t>(Row(1).Popularity) - 1);
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(TextOf(panel, "BG/LevelUp/CurrentLevel/currenteffectText1"), Row(1).Des);
    EXPECT_EQ(TextOf(panel, "BG/LevelUp/CurrentLevel/currenteffectText2"), Row(1).EffectDes);
    EXPECT_EQ(TextOf(panel, "BG/LevelUp/NextLevel/nexteffectText1"), Row(2).Des);
    EXPECT_EQ(TextOf(panel, "BG/LevelUp/NextLevel/nexteffectText2"), Row(2).EffectDes);
    EXPECT_EQ(TextOf(panel, "BG/Button/CostText"), std::to_string(Row(1).Price));
    EXPECT_EQ(TextOf(panel, "BG/Button/PopularityText"), std::to_string(Row(1).Popularity));
    EXPECT_TRUE(Shows(panel, "BG/LevelUp/NextLevel"));
    EXPECT_TRUE(Shows(panel, "BG/Button/PopularityImage"));
    EXPECT_FALSE(Shows(panel, "BG/fullText"));
    auto* popularity = Find(panel, "BG/Button/PopularityText")->GetComponent<engine::Text>();
    EXPECT_EQ(popularity->color(), GameUtils::ConverHexToColor("#DC462CFF")) << "short of popularity: red";
    EXPECT_NE(panel->BlackMaskImage(), nullptr);
    Screenshot("store_level_up");

    // The same panel is hidden and shown again, so the text component fetched above is still the
    // one on screen. Popularity equal to the need already counts as enough.
    panel->Hide();
    SetPopularity(static_cast<int32_t>(Row(1).Popularity));
    panel->Show();
    EXPECT_EQ(popularity->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "enough popularity: white";
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIStoreLevelUpTest, AtTheHighestLevelOnlyTheCurrentLevelAndTheFullTextShow) {
    // Written straight into the player's record, without going through the button, and before the
    // panel opens so that its first display already sees the top level.
    Player().Info()->StoreLevel = TopLevel();
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shows(panel, "BG/LevelUp/NextLevel"));
    EXPECT_FALSE(Shows(panel, "BG/Button"));
    EXPECT_FALSE(Shows(panel, "BG/Button/PopularityText"));
    EXPECT_TRUE(Shows(panel, "BG/fullText"));
    EXPECT_EQ(TextOf(panel, "BG/LevelUp/CurrentLevel/currenteffectText1"), Row(TopLevel()).Des);
    EXPECT_TRUE(Shows(panel, "BG/LevelUp/CurrentLevel/CurrentLevel"));
}

// One tap on the button: how far popularity and coins fall below what level 1 asks, where 0 means
// exactly the need, and what the tap must lead to.
struct NeedCase {
    int32_t popularityShort;
    int64_t coinsShort;
    std::string toast;
    bool levelsUp;
};

// Popularity is checked first; exactly what is needed passes and leaves no coin.
TEST_F(UIStoreLevelUpTest, TheButtonChecksPopularityBeforeCoinsAndPassesAtTheExactNeed) {
    const std::string needPopularity = "需要知名度达到" + std::to_string(Row(1).Popularity);
    // The first row lacks both and must name popularity, which proves the order of the checks. The
    // passing row has to stay last: it raises the level and closes the panel, while the other rows
    // count on level 1 and an open panel.
    const NeedCase cases[] = {{1, 1, needPopularity, false},
                              {1, 0, needPopularity, false},
                              {0, 1, "现金不足", false},
                              {0, 0, "门店升级成功", true}};
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.toast);
        // The first two cases expect the same words, so a toast left over from one could pass for
        // the answer to the next.
        toastprobe::Dismiss();
        // The panel stays open while the amounts change, so the tap must judge the values of that
        // moment and not those read when it was shown.
        SetPopularity(static_cast<int32_t>(Row(1).Popularity) - c.popularityShort);
        SetCoins(Row(1).Price - c.coinsShort);
        // Read after the amount is set, so a refused tap is compared with what the player held
        // just before it.
        const int64_t coins = Coins();
        TapIn(panel, "BG/Button");
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(Level(), c.levelsUp ? 2 : 1);
        EXPECT_EQ(Coins(), c.levelsUp ? 0 : coins);
        EXPECT_EQ(panel->IsShow(), !c.levelsUp);
    }
    EXPECT_TRUE(Player().Info()->StoreFinger);
}

TEST_F(UIStoreLevelUpTest, TheFingerPointsAtTheButtonUntilTheFirstLevelUpAndNeverAfter) {
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Finger(), nullptr) << "not affordable yet";
    panel->Hide();
    AffordNextLevel();
    panel->Show();
    ParticlePoolService* finger = panel->Finger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->sceneObject()->transform().parent(), &Find(panel, "BG/Button")->transform());
    EXPECT_TRUE(finger->IsLoop());
    // Hiding gives the finger back, so the pointer held above must not be used from here on; each
    // later check asks the panel again.
    panel->Hide();
    EXPECT_EQ(panel->Finger(), nullptr) << "given back at hide";
    panel->Show();
    ASSERT_NE(panel->Finger(), nullptr);
    TapIn(panel, "BG/Button");
    ASSERT_EQ(Level(), 2);
    EXPECT_EQ(panel->Finger(), nullptr);
    // With the next step affordable too, a missing finger can only come from the first level-up,
    // not from a lack of coins or popularity.
    AffordNextLevel();
    panel->Show();
    EXPECT_EQ(panel->Finger(), nullptr) << "the first level-up turns it off for good";
}

// The gold coach asks for store level 2: refused before the level-up, offered after it and after a
// restart of the game.
TEST_F(UIStoreLevelUpTest, ALevelUpOpensTheGoldCoachsHireAndSurvivesARestart) {
    TapGoldCoach();
    EXPECT_FALSE(PanelShows<UIStaffMsg>());
    EXPECT_EQ(Toast(), ConfigManager::Instance().GetUnReachConditionString(30));
    UIManager::Instance().TryGetView<UIDriveManager>()->Hide();

    AffordNextLevel();
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    TapIn(panel, "BG/Button");
    ASSERT_EQ(Level(), 2);
    // Clears the level-up's own toast, so the text printed on a failure below belongs to the tap
    // on the coach.
    toastprobe::Dismiss();
    TapGoldCoach();
    EXPECT_TRUE(PanelShows<UIStaffMsg>()) << Toast();

    // Panels from before the restart are not used again; the tile and the store panel are opened
    // anew from the saved state.
    ASSERT_NE(SaveAndRelaunch(), nullptr) << Errors();
    EXPECT_EQ(Level(), 2);
    TapGoldCoach();
    EXPECT_TRUE(PanelShows<UIStaffMsg>()) << Toast();
    UIStoreLevelUp* again = OpenPanel();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TextOf(again, "BG/LevelUp/CurrentLevel/currenteffectText1"), Row(2).Des);
    EXPECT_EQ(again->Finger(), nullptr);
}

}  // namespace

// The outside school is opened first and never reopened, so the new picture can only come from the
// level-up reaching a screen that is already showing.
TEST_F(UIStoreLevelUpTest, ALevelUpRedrawsTheOpenOutsideSchoolsStorePicture) {
    UIOutsideSchool* outside = Open<UIOutsideSchool>();
    ASSERT_NE(outside, nullptr) << Errors();
    Step(2);
    auto* picture = GameUtils::GetComponentByName<engine::RawImage>("BG/RawImage", &outside->transform());
    ASSERT_NE(picture, nullptr);
    // Looks at the image's current texture on each call, so one lambda serves before and after the
    // level-up; an image without a texture reads as an empty path.
    const auto storePicture = [picture] { return picture->texture() ? picture->texture()->path() : ""; };
    EXPECT_EQ(storePicture(), "Textures/OutsideSchool/1");
    UIStoreLevelUp* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    AffordNextLevel();
    TapIn(panel, "BG/Button");
    ASSERT_EQ(Level(), 2);
    EXPECT_EQ(storePicture(), "Textures/OutsideSchool/2");
}
