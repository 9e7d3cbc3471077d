// The developer panel on its real template: each shortcut grants what it says through the player
// data, the speed field takes a typed whole number, and a tap on the mask gives the panel back.
#include <gtest/gtest.h>

#include "data/config/ConfigManager.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/ui/TextInput.h"
#include "screens/manage/UICheat.h"
#include "StaffFixture.h"

namespace {

// Each test opens the panel through OpenCheat, taps a control by its path in the template and
// reads the outcome from the player data or the static speed rather than from the panel. Paths are
// resolved from the panel's own scene object.
class UICheatTest : public stafftest::StaffFixture {
protected:
    UICheat* OpenCheat() {
        Boot();
        // The speed is a static member, so it outlives the panel and carries over from test to
        // test within one process. It is cleared before the panel opens.
        UICheat::GAME_EXTRA_SPEED = 0;
        return Open<UICheat>();
    }
    void Tap(UICheat* panel, std::string_view path) { TapAt(panel->sceneObject(), path); }
};

TEST_F(UICheatTest, CoinsAndPopularityAreAddedAndSurviveARestart) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    ASSERT_NE(panel->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(panel->BlackMaskImage()->color().a, UICheat::kMaskAlpha);
    Screenshot("UICheat");
    const int64_t coins = Coins();
    const int32_t popularity = Player().Info()->Popularity;
    Tap(panel, "FunctionZone/Coin/Add10000");
    Tap(panel, "FunctionZone/Gem/Add100");
    // The plain amount holds only at the normal profit rate; under double profit the same button
    // gives twice as much, as the next test shows.
    EXPECT_EQ(Coins(), coins + UICheat::kAddCoins);
    EXPECT_EQ(Player().Info()->Popularity, popularity + UICheat::kAddPopularity);
    // From here on the sums are read through Player() again and the panel pointer is not used, so
    // the values checked are those of the relaunched game.
    SaveAndRelaunch();
    EXPECT_EQ(Coins(), coins + UICheat::kAddCoins);
    EXPECT_EQ(Player().Info()->Popularity, popularity + UICheat::kAddPopularity);
}

TEST_F(UICheatTest, TheCoinsAreDoubledWhileDoubleProfitRuns) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    Player().Info()->DoubleProfitExpireTime = Now() + 600;
    // The expiry time is written straight into the saved data, while the multiplier is read from
    // the runtime data. A frame has to run between the two for the multiplier to follow.
    Step(1);
    // The factor is kept in hundredths: 200 means times 2, hence 2 * kAddCoins below.
    ASSERT_EQ(Player().RuntimeInfo()->ProfitTimes_x100, 200);
    // Read after the frame above, so that nothing that frame did to the coins counts towards the
    // difference.
    const int64_t coins = Coins();
    Tap(panel, "FunctionZone/Coin/Add10000");
    EXPECT_EQ(Coins(), coins + 2 * UICheat::kAddCoins);
}

TEST_F(UICheatTest, AllOrnamentsLeavesEveryTypeAtItsHighestLevelOwnedAndInUse) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    Tap(panel, "FunctionZone/Decoration/AllUnlock");
    ConfigManager& configs = ConfigManager::Instance();
    for (const std::string& type : configs.GetOrnamentTypeList()) {
        SCOPED_TRACE(type);
        // Levels are counted up from 1 until the table has no row: with rows for 1, 2 and 3, top
        // ends at 3. This relies on a type's levels having no gaps.
        int32_t top = 0;
        while (configs.GetOrnamentCfg(type, top + 1) != nullptr) ++top;
        const OrnamentProperty* state = Player().GetOrnamentProperty(type);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->UsingLevel, top);
        // The level in use says nothing about the ones below it, so ownership is asked for level
        // by level.
        for (int32_t level = 1; level <= top; ++level) EXPECT_TRUE(Player().IsReachOrnamentLevel(type, level)) << level;
    }
}

TEST_F(UICheatTest, AllCarsOwnsEveryCar) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    Tap(panel, "FunctionZone/Car/AllUnlock");
    for (const auto& [id, car] : ConfigManager::Instance().CarCfgMap()) EXPECT_TRUE(Player().CarIsUnlock(id)) << id;
}

TEST_F(UICheatTest, RandomGraduatesAddsTenKindsOfTheTable) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    const size_t before = Player().Info()->GraduatesStudents.size();
    Tap(panel, "FunctionZone/ExamPeople/RandomSend");
    const auto& graduates = Player().Info()->GraduatesStudents;
    ASSERT_EQ(graduates.size(), before + UICheat::kGraduates);
    const std::vector<int32_t>& ids = ConfigManager::Instance().GetAllStudentIds();
    // The picks are random, so only membership in the table can be checked. Starting at the old
    // size looks at the new entries alone, which relies on graduates being appended at the end.
    for (size_t i = before; i < graduates.size(); ++i)
        EXPECT_NE(std::find(ids.begin(), ids.end(), graduates[i]), ids.end()) << graduates[i];
}

// The field is tapped and typed into as a player does; a text that is not a whole number sets nothing.
TEST_F(UICheatTest, TheSpeedFieldTakesATypedWholeNumber) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    ASSERT_NE(panel->SpeedInput(), nullptr);
    struct Case {
        const char* typed;
        const char* shown;
        int32_t speed;
    };
    // A lone "-" stays in the field but is no number, so the speed remains 0. In "3x" the letter
    // is refused and 3 is set, and "12345678" is cut to its first six characters.
    const Case cases[] = {{"", "", 0}, {"-", "-", 0}, {"3x", "3", 3}, {"-2", "-2", -2}, {"12345678", "123456", 123456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both the speed and the text are reset for each case; otherwise a text that sets nothing
        // could be judged against a value left by the case before.
        UICheat::GAME_EXTRA_SPEED = 0;
        panel->SpeedInput()->SetText("");
        Tap(panel, "FunctionZone/GameSpeed/InputField");
        // QueueText names no field, so the focus has to be on this one before the text is queued.
        ASSERT_TRUE(panel->SpeedInput()->isFocused());
        engine::TextInput::QueueText(c.typed);
        // The queued text reaches the field during a frame, not at the call.
        Step(1);
        EXPECT_EQ(panel->SpeedInput()->text(), c.shown);
        Tap(panel, "FunctionZone/GameSpeed/SetSpeed");
        EXPECT_FALSE(panel->SpeedInput()->isFocused()) << "a tap elsewhere ends the edit";
        EXPECT_EQ(UICheat::GAME_EXTRA_SPEED, c.speed);
    }
}

TEST_F(UICheatTest, TheConsoleButtonShowsTheLogViewer) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    auto* viewer = engine::Engine::Instance().FindObjectOfType<engine::LogViewer>();
    // The viewer belongs to the scene and not to the panel, so its absence skips the test instead
    // of failing it.
    if (viewer == nullptr) GTEST_SKIP() << "the first scene carries no log viewer";
    Tap(panel, "FunctionZone/ConsoleBtn");
    EXPECT_TRUE(viewer->visible());
    // The viewer is not the panel's own, so it is put away here instead of being left showing.
    viewer->Hide();
}

TEST_F(UICheatTest, ATapOnTheMaskGivesThePanelBackAndTheNextRequestLoadsItAfresh) {
    UICheat* panel = OpenCheat();
    ASSERT_NE(panel, nullptr) << Errors();
    // The reference turns false once its object is destroyed, which a raw pointer could not tell.
    // The panel pointer must not be used after the tap.
    const engine::Ref<UICheat> first(panel);
    engine::PointerInput::Tap({10.0f, 10.0f});  // a corner of the screen: the mask, no control
    Step(2);
    EXPECT_FALSE(first) << "the panel is destroyed";
    EXPECT_EQ(UIManager::Instance().TryGetView("UICheat"), nullptr);
    UICheat* again = Open<UICheat>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsShow());
}

}  // namespace
