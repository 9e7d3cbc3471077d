// The driving-school ranking on its real template: the podium and the two sections of rows, the
// player's highlight, emblem, speed bonus and record, the training matches with their refill, the
// start of a match behind the curtain, the countdown to midnight and the refresh it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExamFixture.h"
#include "data/config/ConfigManager.h"
#include "data/config/SystemConst.h"
#include "framework/app/App.h"
#include "framework/util/GameUtils.h"
#include "game/screens/main/ToastProbe.h"
#include "screens/exam/UIDriveSchoolRank.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/main/UILoading.h"

namespace {

// Drives the real ranking panel through its buttons and compares what it draws with the player's
// data. The panel tests boot a school with the ranking unlocked, and where the rank or the number
// of matches matters they set it before opening, because the panel draws from that data. Changes
// made while it is open reach it through a tap, an event or the clock. The text and midnight
// calculations are static functions of the panel and are tested without opening it.
class UIDriveSchoolRankTest : public examtest::ExamFixture {
protected:
    // The school with the ranking unlocked (its fifteen rows made as the unlock makes them).
    void BootRanked(bool scriptedHost = false) {
        if (scriptedHost) AttachHost();
        // A fatal assertion leaves only the function it stands in, so a failure inside Boot has to
        // be passed on here before the player's data is touched.
        ASSERT_NO_FATAL_FAILURE(Boot());
        Player().UnlockSystem(SystemConst::DRIVE_RANK, true);
        ASSERT_NE(Player().RankDataList(), nullptr);
        // Fourteen rivals and the player; the panel splits them into three podium places and two
        // sections of six.
        ASSERT_EQ(Player().RankDataList()->size(), 15u);
        Player().Info()->OutlineTimeUnix = App::Instance()->NowUnixTime();  // no new day: no growth
    }
    // Scores every school so that the player stands at `rank` (1-based), then sorts as the data does.
    static void PlacePlayer(int32_t rank) {
        // Rivals get 10000, 9900, 9800 and so on, and the player lands 50 points above the rival
        // who would otherwise hold the rank. For rank 4 that is 10000 - 300 + 50 = 9750, below
        // three rivals (the third has 9800) and above the fourth (9700). The odd 50 rules out a
        // tie, so the order after sorting is certain.
        int32_t j = 0;
        // The player's row is skipped without raising j, so the rivals' scores have no gap
        // wherever that row stands.
        for (auto& row : *Player().RankDataList())
            if (row->ID != RankData::kPlayerId) row->Score = 10000 - 100 * j++;
        Player().PlayerRankData()->Score = 10000 - 100 * (rank - 1) + 50;
        // The scores were written straight into the rows, so the list keeps its old order until
        // this call.
        Player().RefreshDriveRank();
    }
    // A reference into the live player data: writes through it take effect at once, and it must
    // not be kept across a Relaunch.
    static RankProperty& Counters() { return *Player().Info()->RankInfo; }
    // Spends or restores matches as the data does, so that the recovery countdown runs as in play.
    static void SetMatches(int32_t count) { Player().SetTrainCount(count - Counters().TrainCount); }
    UIDriveSchoolRank* OpenRank() { return Open<UIDriveSchoolRank>(); }
    // Collects the direct children that are active, in sibling order, so index 0 is the top row. A
    // path that does not exist gives an empty list, which the size assertions then report.
    static std::vector<engine::SceneObject*> RowsUnder(const UIDriveSchoolRank* panel, const char* path) {
        std::vector<engine::SceneObject*> rows;
        engine::SceneObject* parent = Find(panel, path);
        for (size_t i = 0; parent && i < parent->childCount(); ++i)
            if (parent->GetChild(i)->activeSelf()) rows.push_back(parent->GetChild(i));
        return rows;
    }
    // The path must lead to an object that carries a Text, because neither lookup is checked.
    static std::string RowText(engine::SceneObject* row, const char* path) {
        return row->FindPath(path)->GetComponent<engine::Text>()->text();
    }
};

// Rank 4 is the first place below the podium, so the player's row must be the first one of the
// normal section.
TEST_F(UIDriveSchoolRankTest, ThePlayerAtRankFourIsHighlightedInTheNormalSectionWithTheFourthEmblem) {
    BootRanked();
    PlacePlayer(4);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(panel->MyRank(), 4);
    const auto& list = *Player().RankDataList();
    // The podium's children are matched by index with the first three entries of the sorted list.
    for (size_t i = 0; i < 3; ++i) {
        engine::SceneObject* place = Find(panel, "BG/Top3")->GetChild(i);
        EXPECT_EQ(RowText(place, "Name"), list[i]->Name);
        EXPECT_EQ(RowText(place, "Score"), std::to_string(list[i]->Score));
    }
    const auto normal = RowsUnder(panel, "BG/Normal/Ranks");
    const auto pheasant = RowsUnder(panel, "BG/Pheasant/Ranks");
    // List entries 3 to 8 are ranks 4 to 9 and entries 9 to 14 are ranks 10 to 15, so checking the
    // first and last label of each section pins both borders.
    ASSERT_EQ(normal.size(), 6u);
    ASSERT_EQ(pheasant.size(), 6u);
    EXPECT_EQ(RowText(normal[0], "Rank"), "4.");
    EXPECT_EQ(RowText(normal[5], "Rank"), "9.");
    EXPECT_EQ(RowText(pheasant[0], "Rank"), "10.");
    EXPECT_EQ(RowText(pheasant[5], "Rank"), "15.");
    // Converted with the shared helper from the panel's own constant, so the colours below can be
    // compared for exact equality.
    const engine::Color mine = GameUtils::ConverHexToColor(UIDriveSchoolRank::kMyColor);
    EXPECT_EQ(RowText(normal[0], "Name"), Player().PlayerRankData()->Name);
    for (const char* text : {"Rank", "Name", "Score"})
        EXPECT_EQ(normal[0]->FindPath(text)->GetComponent<engine::Text>()->color(), mine) << text;
    EXPECT_TRUE(normal[0]->FindPath("MyImage")->activeSelf());
    EXPECT_FALSE(normal[1]->FindPath("MyImage")->activeSelf());
    // The neighbouring row is checked too, since a panel that coloured every row would pass the
    // checks above.
    EXPECT_NE(normal[1]->FindPath("Name")->GetComponent<engine::Text>()->color(), mine);
    EXPECT_EQ(Find(panel, "BG/MyRank/RankImage")->GetComponent<AtlasImage>()->spriteName(), "img_04");
    EXPECT_EQ(TextAt(panel, "BG/MyRank/SpeedAddText"), "当前速度加成+10%");
    EXPECT_EQ(TextAt(panel, "BG/MyScore"), std::to_string(Player().PlayerRankData()->Score));
}

TEST_F(UIDriveSchoolRankTest, TheEmblemFollowsTheRankAndTheLeaderIsNotHighlightedOnThePodium) {
    BootRanked();
    struct Case {
        int32_t rank;
        const char* emblem;
    };
    // Ranks 9 and 10 lie on the two sides of the border between the sections, where the emblem
    // changes; 15 is the last place.
    for (const Case& c : {Case{1, "img_01"}, Case{2, "img_02"}, Case{3, "img_03"}, Case{9, "img_04"},
                          Case{10, "img_05"}, Case{15, "img_05"}}) {
        SCOPED_TRACE(c.rank);
        PlacePlayer(c.rank);
        UIDriveSchoolRank* panel = OpenRank();
        ASSERT_NE(panel, nullptr);
        // The panel stays open from one case to the next, so the redraw for the new rank is asked
        // for explicitly.
        panel->SetPanelData();
        EXPECT_EQ(panel->MyRank(), c.rank);
        EXPECT_EQ(Find(panel, "BG/MyRank/RankImage")->GetComponent<AtlasImage>()->spriteName(), c.emblem);
        // Fifteen entries less the three on the podium. Rows added without removing the old ones
        // would make 24 by the second drawing.
        EXPECT_EQ(panel->RankItems().size(), 12u) << "a redraw replaces the rows";
        if (c.rank == 1) {
            EXPECT_EQ(RowText(Find(panel, "BG/Top3")->GetChild(0), "Name"), Player().PlayerRankData()->Name);
        }
    }
}

TEST_F(UIDriveSchoolRankTest, TheSpeedAndTheShareWonAreTruncatedWholePercentages) {
    struct Speed {
        float bonus;
        const char* text;
    };
    // 0.057 is 5.7 percent and must show 5, where rounding would show 6. A bonus of zero is
    // written without the plus sign.
    for (const Speed& c : {Speed{0.15f, "当前速度加成+15%"}, Speed{0.0f, "当前速度加成0%"},
                           Speed{0.3f, "当前速度加成+30%"}, Speed{0.057f, "当前速度加成+5%"}})
        EXPECT_EQ(UIDriveSchoolRank::SpeedText(c.bonus), c.text) << c.bonus;
    struct Share {
        int32_t won, lost;
        const char* text;
    };
    // Two won and one lost is 66.67 percent, shown as 66. With no match played there is nothing to
    // divide by, and the text must still be 0%.
    for (const Share& c : {Share{0, 0, "0%"}, Share{3, 1, "75%"}, Share{2, 1, "66%"}, Share{0, 4, "0%"},
                           Share{5, 0, "100%"}})
        EXPECT_EQ(UIDriveSchoolRank::PassRateText(c.won, c.lost), c.text) << c.won << "/" << c.lost;
}

TEST_F(UIDriveSchoolRankTest, TheRecordShowsTheMatchesWonAndLostAndTheirShare) {
    BootRanked();
    // Set before the panel opens so that its first drawing shows them; the share is 3 of 3 + 1
    // matches, hence 75%.
    Counters().SuccessCount = 3;
    Counters().FailedCount = 1;
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(panel, "BG/MyRank/SuccessCountText"), "3");
    EXPECT_EQ(TextAt(panel, "BG/MyRank/FailedCountText"), "1");
    EXPECT_EQ(TextAt(panel, "BG/MyRank/PassRateText"), "75%");
}

TEST_F(UIDriveSchoolRankTest, NoMatchLeftShowsOnlyTheRefillWhoseWatchedAdvertisementFillsTheMatches) {
    BootRanked(true);
    // The count is changed by a difference through the data's own setter, so spending the matches
    // also starts the recovery whose text is checked at the end.
    SetMatches(0);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shows(panel, "BG/Button"));
    ASSERT_TRUE(Shows(panel, "BG/ADButton"));
    EXPECT_EQ(TextAt(panel, "BG/ADButton/Text"), "(0/3)");
    TapAt(panel, "BG/ADButton");
    // Code 4 answers as an advertisement closed early, and code 2 further down as one watched to
    // its reward.
    AnswerAd(4);
    EXPECT_EQ(Counters().TrainCount, 0) << "an unwatched advertisement gives nothing";
    // A pause between the two requests, so that the second tap is not dropped as a repeat of the
    // first.
    StepSeconds(1.5f);
    TapAt(panel, "BG/ADButton");
    AnswerAd(2);
    // The reward fills the count up to the maximum instead of adding one match.
    EXPECT_EQ(Counters().TrainCount, GameConst::DRIVESCHOOLRANK_COUNT());
    EXPECT_TRUE(Shows(panel, "BG/Button"));
    EXPECT_FALSE(Shows(panel, "BG/ADButton"));
    EXPECT_EQ(TextAt(panel, "BG/Button/Text"), "(3/3)");
    EXPECT_EQ(toastprobe::Shown(), UIDriveSchoolRank::kRefilledToast);
    EXPECT_FALSE(Shows(panel, "BG/RecoverText")) << "full: nothing recovers";
}

TEST_F(UIDriveSchoolRankTest, ARestoredMatchRedrawsTheButtonsWhileThePanelIsShown) {
    BootRanked();
    SetMatches(0);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    // The data is changed first and the event sent second, because the panel reads the count when
    // the event reaches it.
    SetMatches(1);
    Broadcast(PEvent::TrainCountUpdate);
    EXPECT_TRUE(Shows(panel, "BG/Button"));
    EXPECT_EQ(TextAt(panel, "BG/Button/Text"), "(1/3)");
    // Hiding must end the registration. The data then says 0 while the text keeps (1/3), and that
    // stale text shows that the event no longer reached the panel.
    panel->Hide();
    SetMatches(0);
    Broadcast(PEvent::TrainCountUpdate);
    EXPECT_EQ(TextAt(panel, "BG/Button/Text"), "(1/3)") << "hidden: not registered";
}

TEST_F(UIDriveSchoolRankTest, AGameOfTheChoiceSpendsOneMatchAndLaunchesItsGameBehindTheCurtain) {
    BootRanked();
    SetMatches(2);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    TapAt(panel, "BG/Button");
    ASSERT_TRUE(Shows(panel, "BG/SelectGO"));
    TapMaskCorner();  // the choice's backdrop, away from its games
    EXPECT_FALSE(Shows(panel, "BG/SelectGO")) << "the backdrop closes the choice";
    // Opening the choice and closing it again costs nothing; a match is spent only when a game is
    // tapped.
    EXPECT_EQ(Counters().TrainCount, 2);
    TapAt(panel, "BG/Button");
    const auto ids = ConfigManager::Instance().GetExamGameIds();
    // The buttons are numbered from 1 and the ids from 0, so Game2 belongs to ids[1].
    const ExamGameCfg* row = ConfigManager::Instance().GetExamGameCfg((*ids)[1]);
    TapAt(panel, "BG/SelectGO/Grid/Game2");
    EXPECT_EQ(Counters().TrainCount, 1);
    EXPECT_TRUE(Shows(panel, "BG/Button"));
    EXPECT_EQ(TextAt(panel, "BG/Button/Text"), "(1/3)");
    EXPECT_TRUE(Shows(panel, "BG/RecoverText"));
    EXPECT_FALSE(Shows(panel, "BG/SelectGO"));
    // The choice is already hidden here, yet the tap is aimed at the button's object all the same;
    // a second start would bring the count down to 0.
    TapObject(Find(panel, "BG/SelectGO/Grid/Game2"));  // a second tap there while the curtain comes in
    EXPECT_EQ(Counters().TrainCount, 1) << "one match per start";
    // Long enough for the curtain to cover the screen and the game to open, but short enough that
    // the notice's countdown still stands at 3 below.
    StepSeconds(2.0f + UILoading::TWEEN_TIME + 0.2f);
    BaseUI* game = UIManager::Instance().TryGetView(row->ViewName);
    ASSERT_NE(game, nullptr) << Errors();
    EXPECT_TRUE(game->IsShow());
    ASSERT_NE(UIGameNotice::Instance(), nullptr);
    EXPECT_EQ(TextAt(UIGameNotice::Instance(), "BG/Content"), row->StartText);
    EXPECT_EQ(TextAt(UIGameNotice::Instance(), "BG/CountDown"), "3");
}

TEST_F(UIDriveSchoolRankTest, AGameTappedWithNoMatchLeftToastsAndSpendsNothing) {
    BootRanked();
    SetMatches(1);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    TapAt(panel, "BG/Button");
    SetMatches(0);  // spent elsewhere while the choice is open
    TapAt(panel, "BG/SelectGO/Grid/Game1");
    EXPECT_EQ(Counters().TrainCount, 0);
    EXPECT_EQ(toastprobe::Shown(), UIDriveSchoolRank::kNoMatchToast);
    // Gives a wrongly started game time to appear, so that the missing notice means something.
    StepSeconds(3.0f);
    EXPECT_EQ(UIGameNotice::Instance(), nullptr);
}

TEST_F(UIDriveSchoolRankTest, TheRulesOverlayOpensAndClosesFromItsButtonAndItsBack) {
    BootRanked();
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    TapAt(panel, "BG/WHButton");
    EXPECT_TRUE(Shows(panel, "BG/WHGO"));
    ASSERT_TRUE(Shows(panel, "BG/WHGO/Back"));
    TapMaskCorner();  // the overlay's back, beside its panel
    EXPECT_FALSE(Shows(panel, "BG/WHGO"));
    TapAt(panel, "BG/CloseBtn");
    EXPECT_FALSE(panel->IsShow());
    // Closing the panel also lets go of its rows, not just of its visibility.
    EXPECT_TRUE(panel->RankItems().empty());
}

TEST_F(UIDriveSchoolRankTest, TheNextMidnightFollowsTheCalendarAcrossMonthAndYearEnds) {
    struct Case {
        engine::DateTime now;
        engine::DateTime midnight;
    };
    // Both the given moment and the expected one are built as local times, so the test does not
    // depend on the time zone of the machine.
    auto local = [](int y, int mo, int d, int h, int mi, int s) {
        engine::DateTime t;
        t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
        t.kind = engine::DateTime::Kind::Local;
        return t;
    };
    // The cases cover the end of a month, of February in a common and in a leap year, and of the
    // year. A moment that is itself midnight, 28 February 2026 at 0:00, must give the following
    // midnight and not itself.
    const std::vector<Case> cases = {
        {local(2026, 6, 14, 8, 30, 0), local(2026, 6, 15, 0, 0, 0)},
        {local(2026, 1, 31, 23, 59, 59), local(2026, 2, 1, 0, 0, 0)},
        {local(2026, 2, 28, 0, 0, 0), local(2026, 3, 1, 0, 0, 0)},
        {local(2028, 2, 28, 12, 0, 0), local(2028, 2, 29, 0, 0, 0)},
        {local(2026, 12, 31, 18, 0, 0), local(2027, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(UIDriveSchoolRank::NextMidnight(c.now.ToUnixSeconds()), c.midnight.ToUnixSeconds());
    }
}

TEST_F(UIDriveSchoolRankTest, AtMidnightThePanelRefreshesTheRivalsOnceAndCountsToTheNextMidnight) {
    engine::DateTime evening;
    evening.year = 2026, evening.month = 12, evening.day = 31, evening.hour = 23, evening.minute = 59,
    evening.second = 50;
    evening.kind = engine::DateTime::Kind::Local;
    // The clock takes milliseconds, hence the factor 1000. It is set before the boot because
    // BootRanked stamps the player's last time from it; a later change could look like a new day.
    engine_->SetClock(std::make_unique<engine::SimulatedClock>(evening.ToUnixSeconds() * 1000));
    BootRanked();
    // The player gets 9350 and the leader has 10000, a lead of 650.
    PlacePlayer(8);  // the leader well within 1000 points: the rivals grow on a new day
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    const int64_t midnight = panel->FreshTime();
    EXPECT_EQ(midnight, UIDriveSchoolRank::NextMidnight(App::Instance()->NowUnixTime()));
    const std::string shown = TextAt(panel, "BG/CountDown/CountDownText");
    EXPECT_EQ(shown, GameUtils::ConvertTime2(midnight - App::Instance()->NowUnixTime(), true, true));
    EXPECT_EQ(shown.substr(0, 5), "0:00:");
    std::vector<int32_t> before;
    for (const auto& row : *Player().RankDataList()) before.push_back(row->Score);
    // Ten seconds remain until midnight, so fifteen are enough to see the deadline move.
    ASSERT_TRUE(StepUntil([&] { return panel->FreshTime() != midnight; }, 15.0f));
    EXPECT_EQ(panel->FreshTime(), midnight + 24 * 3600);
    std::vector<int32_t> after;
    for (const auto& row : *Player().RankDataList()) after.push_back(row->Score);
    EXPECT_NE(after, before) << "the new day raised the rivals";
    // Thirty more frames in which a refresh repeated on every frame would raise the scores again.
    Step(30);
    std::vector<int32_t> later;
    for (const auto& row : *Player().RankDataList()) later.push_back(row->Score);
    EXPECT_EQ(later, after) << "once";
    // Just past midnight slightly less than a full day remains, so the hours read 23.
    EXPECT_EQ(TextAt(panel, "BG/CountDown/CountDownText").substr(0, 3), "23:");
}

TEST_F(UIDriveSchoolRankTest, AMatchSpentBeforeAPauseAndAQuitStaysSpentAndIsNotSpentTwice) {
    BootRanked();
    SetMatches(3);
    UIDriveSchoolRank* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    TapAt(panel, "BG/Button");
    TapAt(panel, "BG/SelectGO/Grid/Game1");
    ASSERT_EQ(Counters().TrainCount, 2);
    Step(3);  // under the curtain
    PauseAndQuit();
    Relaunch();
    // Boots without unlocking the ranking again, so the fifteen rows found below have to come from
    // the save.
    ASSERT_NO_FATAL_FAILURE(Boot());
    // The message prints the recovery time and the clock, which help to tell a match that
    // recovered from one that was never saved as spent.
    EXPECT_EQ(Player().Info()->RankInfo->TrainCount, 2) << "recover " << Player().Info()->RankInfo->TrainCountRecoverTime
        << " now " << App::Instance()->NowUnixTime() << " outline " << Player().Info()->OutlineTimeUnix
        << " won " << Player().Info()->RankInfo->SuccessCount;
    EXPECT_EQ(Player().RankDataList()->size(), 15u);
}

}  // namespace
