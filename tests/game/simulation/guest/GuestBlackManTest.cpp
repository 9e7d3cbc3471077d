// The visiting stranger and his offer on the real HUD, tables and templates (BLACK_MAN_FIRST_TIME 90 s,
// BLACK_MAN_CD_TIME 600 s, BLACK_MAN_NEED_TIME 300 s, BLACK_MAN_COIN_TIMES 20, ratio 0.05): once his
// feature is unlocked he comes after the first wait, stands with the blue smoke, opens his offer when
// tapped, and the accepted survey pays once; after a restart nothing is paid again.
#include <gtest/gtest.h>

#include <memory>

#include "../../guide/TaskFixture.h"
#include "../ScriptedSimRandom.h"
#include "data/config/GameConst.h"
#include "data/config/SystemConst.h"
#include "framework/app/App.h"
#include "framework/util/GameUtils.h"
#include "game/screens/main/ToastProbe.h"
#include "screens/exam/UIBlackMan.h"
#include "screens/main/AssistClickItem.h"
#include "simulation/guest/GuestBlackMan.h"
#include "simulation/guest/GuestCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {

constexpr int64_t kMinIncome = 50;
constexpr float kArrival = 0.1f + 0.4f + 1.0f;  // door, greeting, walk

class GuestBlackManTest : public tasktest::TaskFixture {
protected:
    GuestBlackManTest() {
        auto random = std::make_unique<simtest::ScriptedSimRandom>();
        random_ = random.get();
        SimRandom::Set(std::move(random));
    }
    ~GuestBlackManTest() override { SimRandom::Set(nullptr); }

    void OpenSchool() {
        hud_ = OpenHud();
        ASSERT_NE(hud_, nullptr);
    }
    static GuestCenter& Guests() { return *GameCtrl::Instance().GstCenter(); }
    static GuestBlackMan* Man() { return Guests().BlackMan(); }
    static int64_t& OfferTime() { return Player().Info()->BlackManRewardUnixTime; }
    static int64_t Now() { return App::Instance()->NowUnixTime(); }
    bool WaitUntilHeStands(float limit) {
        return StepUntil([] { return Man() && Man()->IsWorking(); }, limit);
    }
    UIBlackMan* TapHim() {
        AssistClickItem* area = Man() ? Man()->ClickItem() : nullptr;
        if (area == nullptr) return nullptr;
        TapObject(area->sceneObject());
        auto* offer = dynamic_cast<UIBlackMan*>(UIManager::Instance().TryGetView("UIBlackMan"));
        return offer && offer->IsShow() ? offer : nullptr;
    }

    UIMain* hud_ = nullptr;
    simtest::ScriptedSimRandom* random_ = nullptr;
};

TEST_F(GuestBlackManTest, HeComesAfterTheFirstWaitAndHisSurveyPaysOnceEvenAfterARestart) {
    OpenSchool();
    Step(2);
    EXPECT_EQ(Man(), nullptr);  // locked: nobody is made
    Unlock(SystemConst::BLACK_MAN);
    Step(1);
    ASSERT_NE(Man(), nullptr);
    EXPECT_FLOAT_EQ(Man()->CDTimer(), static_cast<float>(GameConst::BLACK_MAN_FIRST_TIME()));  // not ticked yet
    EXPECT_EQ(Man()->transform().localScale(), glm::vec3(0.0f));

    StepSeconds(static_cast<float>(GameConst::BLACK_MAN_FIRST_TIME()) - 0.5f);
    EXPECT_FALSE(Man()->IsWorking());
    EXPECT_EQ(Man()->transform().localScale(), glm::vec3(0.0f));
    ASSERT_TRUE(WaitUntilHeStands(0.5f + kArrival + 0.3f));
    EXPECT_NEAR(glm::distance(Man()->transform().position(), Guests().RequestPoint(1, "man_end")->position()), 0.0f, 1e-4f);
    EXPECT_EQ(Man()->StatusPPSPath(), GuestBlackMan::SMOKE_OFFER);
    EXPECT_FALSE(Man()->IsAccepted());

    UIBlackMan* offer = TapHim();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->State(), UIBlackMan::EOfferState::Offer);
    EXPECT_TRUE(ShowsIn(offer, "BG/AcceptBtn"));
    EXPECT_FALSE(ShowsIn(offer, "BG/GetBtn"));
    EXPECT_FALSE(ShowsIn(offer, "BG/CantGetBtn"));
    EXPECT_EQ(TextIn(offer, "BG/Time"), GameUtils::ConvertTime(GameConst::BLACK_MAN_NEED_TIME()));
    EXPECT_EQ(TextIn(offer, "BG/Content"), UIBlackMan::kContent);

    toastprobe::Dismiss();
    TapIn(offer, "BG/AcceptBtn");
    const int64_t ready = OfferTime();
    EXPECT_NEAR(static_cast<double>(ready - Now()), GameConst::BLACK_MAN_NEED_TIME(), 1.0);
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(toastprobe::Shown(), "领取任务成功");
    EXPECT_TRUE(Man()->IsAccepted());
    EXPECT_TRUE(Man()->IsWorking());  // he stays
    ASSERT_NE(Man()->StatusPPS(), nullptr);
    EXPECT_FALSE(Man()->StatusPPS()->sceneObject()->activeSelf());

    offer = TapHim();  // reopened during the survey: the same survey's time
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->State(), UIBlackMan::EOfferState::Counting);
    EXPECT_TRUE(ShowsIn(offer, "BG/CantGetBtn"));
    EXPECT_EQ(TextIn(offer, "BG/Time"), GameUtils::ConvertTime(ready - Now()));
    engine::PointerInput::Tap(glm::vec2(375.0f, 40.0f));  // the mask, below the frame
    Step(1);
    EXPECT_FALSE(offer->IsShow());

    ASSERT_TRUE(StepUntil([&] { return Now() >= ready; }, static_cast<float>(GameConst::BLACK_MAN_NEED_TIME()) + 2.0f));
    Player().Info()->MinIncome = kMinIncome;
    Player().Info()->Popularity = 101;
    offer = TapHim();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->State(), UIBlackMan::EOfferState::Ready);
    EXPECT_EQ(TextIn(offer, "BG/Time"), "就绪");
    const engine::Decimal coins = Player().Info()->Coin;
    toastprobe::Dismiss();
    TapIn(offer, "BG/GetBtn");
    EXPECT_EQ(Player().Info()->Coin, coins + engine::Decimal(kMinIncome * GameConst::BLACK_MAN_COIN_TIMES()));
    EXPECT_EQ(Player().Info()->Popularity, 101 + 6);  // ceil(0.05 x 101)
    EXPECT_EQ(OfferTime(), 0);
    EXPECT_EQ(toastprobe::Shown(), "领取奖励成功");
    EXPECT_FALSE(Man()->IsWorking());
    EXPECT_EQ(Man()->ClickItem(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Man()->IsEnableTick(); }, 2.0f));
    EXPECT_EQ(Man()->transform().localScale(), glm::vec3(0.0f));

    const engine::Decimal paid = Player().Info()->Coin;
    const int32_t popularity = Player().Info()->Popularity;
    SaveAndRelaunch();
    OpenSchool();
    StepSeconds(3.0f);
    ASSERT_NE(Man(), nullptr);
    EXPECT_FALSE(Man()->IsWorking());  // no survey runs: he does not come at once
    EXPECT_EQ(OfferTime(), 0);
    EXPECT_EQ(Player().Info()->Coin, paid);
    EXPECT_EQ(Player().Info()->Popularity, popularity);
}

// A visit that followed his countdown: after the collection he leaves, and BLACK_MAN_CD_TIME seconds
// after his departure he comes again, with the blue smoke.
TEST_F(GuestBlackManTest, AfterCollectingHeLeavesAndComesAgainAfterHisCoolDown) {
    OpenSchool();
    Unlock(SystemConst::BLACK_MAN);
    ASSERT_TRUE(WaitUntilHeStands(static_cast<float>(GameConst::BLACK_MAN_FIRST_TIME()) + kArrival + 1.0f));
    OfferTime() = Now() - 1;  // a survey accepted earlier has just ended
    UIBlackMan* offer = TapHim();
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->State(), UIBlackMan::EOfferState::Ready);
    TapIn(offer, "BG/GetBtn");
    ASSERT_TRUE(StepUntil([] { return Man()->IsEnableTick(); }, 2.0f));
    StepSeconds(static_cast<float>(GameConst::BLACK_MAN_CD_TIME()) - 1.0f);
    EXPECT_FALSE(Man()->IsWorking());
    ASSERT_TRUE(WaitUntilHeStands(1.0f + kArrival + 0.3f));
    EXPECT_EQ(Man()->StatusPPSPath(), GuestBlackMan::SMOKE_OFFER);
    EXPECT_TRUE(Man()->StatusPPS()->sceneObject()->activeSelf());
}

// A survey already over when he is made brings him at once, with the reward smoke.
TEST_F(GuestBlackManTest, AFinishedSurveyBringsHimAtOnceWithTheRewardSmoke) {
    OpenSchool();
    OfferTime() = Now() - 10;
    Unlock(SystemConst::BLACK_MAN);
    ASSERT_TRUE(WaitUntilHeStands(kArrival + 0.5f));
    EXPECT_TRUE(Man()->IsCanGet());
    EXPECT_EQ(Man()->StatusPPSPath(), GuestBlackMan::SMOKE_READY);
    EXPECT_TRUE(Man()->StatusPPS()->sceneObject()->activeSelf());
}

TEST_F(GuestBlackManTest, TheGuestPointsAreRecordedByGroupAndName) {
    OpenSchool();
    EXPECT_NE(Guests().RequestPoint(1, "door"), nullptr);
    EXPECT_NE(Guests().RequestPoint(1, "man_start"), nullptr);
    EXPECT_EQ(Guests().RequestPoint(1, "window"), nullptr);
    EXPECT_EQ(Guests().RequestPoint(2, "door"), nullptr);
}

// A dialog left open through the end of the survey turns ready in that frame.
TEST_F(GuestBlackManTest, AnOpenDialogTurnsReadyWhenTheSurveyEnds) {
    OpenSchool();
    AlignToWholeSecond();
    OfferTime() = Now() + 3;
    auto* offer = UIManager::Instance().AddView<UIBlackMan>();
    ASSERT_NE(offer, nullptr);
    offer->Init();
    offer->Show();
    EXPECT_EQ(offer->State(), UIBlackMan::EOfferState::Counting);
    EXPECT_EQ(TextIn(offer, "BG/Time"), GameUtils::ConvertTime(3));
    ASSERT_TRUE(StepUntil([] { return Now() >= OfferTime(); }, 4.0f));
    Step(1);
    EXPECT_EQ(offer->State(), UIBlackMan::EOfferState::Ready);
    EXPECT_TRUE(ShowsIn(offer, "BG/GetBtn"));
    EXPECT_EQ(TextIn(offer, "BG/Time"), "就绪");
}

// The reward as the player's state stands: coins by the minimum income, popularity rounded up, and a
// prop from the table's band of the store level and popularity.
TEST_F(GuestBlackManTest, TheRewardFollowsIncomePopularityAndTheTable) {
    OpenSchool();
    struct Case {
        int32_t popularity;
        int64_t expectedPopularity;
        size_t nodes;
    };
    Player().Info()->MinIncome = kMinIncome;
    Player().Info()->StoreLevel = 1;
    for (const Case& c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{299, 15, 2}, Case{300, 15, 3}}) {
        SCOPED_TRACE(c.popularity);
        Player().Info()->Popularity = c.popularity;
        const auto reward = UIBlackMan::CurrentReward();
        ASSERT_EQ(reward.size(), c.nodes);
        EXPECT_EQ(reward[0].ID, 1);
        EXPECT_EQ(reward[0].Count, kMinIncome * GameConst::BLACK_MAN_COIN_TIMES());
        EXPECT_EQ(reward[1].ID, 2);
        EXPECT_EQ(reward[1].Count, c.expectedPopularity);
        if (c.nodes == 3) {
            EXPECT_EQ(reward[2].ID, 3);
        }
    }
}

}  // namespace
