// The stranger's speech through the main screen's double, which grants every bubble: the greeting on
// arrival, then line 2 while a reward waits or a chatter line (3 and on) drawn by the simulation's
// random service, and the accept line, forced, when the offer panel says so. No tap area is taken
// without a main screen that gives one.
#include "../SchoolFixture.h"

#include "data/config/GameConst.h"
#include "data/config/SystemConst.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "simulation/guest/GuestBlackMan.h"
#include "simulation/guest/GuestCenter.h"

using namespace simtest;

namespace {

class GuestSpeechTest : public SchoolFixture {
protected:
    void SetUp() override { Boot(); }
    void ComeAtOnce(int64_t offerTime) {
        Player().Info()->BlackManRewardUnixTime = offerTime;
        auto& list = Player().Info()->UnlockedSystemList;
        if (!list) list.emplace();
        list->push_back(SystemConst::BLACK_MAN);
        ASSERT_TRUE(StepUntil([] { return Man() && Man()->IsWorking(); }, 3.0f));
    }
    static GuestBlackMan* Man() { return Ctrl().GstCenter()->BlackMan(); }
    std::vector<std::string>& Said() { return ui_.dialogTexts[EDialogType::BLACKMAN]; }
    static const std::string& Line(size_t i) { return GameConst::BLACKMAN_DIALOG_CONTENT()[i]; }
};

TEST_F(GuestSpeechTest, AWaitingRewardIsLineTwoAndChatterIsDrawnFromLineThreeOn) {
    ComeAtOnce(App::Instance()->NowUnixTime() - 5);
    ASSERT_FALSE(Said().empty());
    EXPECT_EQ(Said().front(), Line(0));
    EXPECT_EQ(Man()->ClickItem(), nullptr);  // the double gives no tap area
    Step(1);
    EXPECT_EQ(Said().back(), Line(2));

    Player().Info()->BlackManRewardUnixTime = 0;
    Man()->RefreshStatus(true);
    random_->ints = {4};
    Step(1);
    EXPECT_EQ(Said().back(), Line(4));
    random_->ints = {99};  // clamped into [3, lines)
    Step(1);
    EXPECT_EQ(Said().back(), Line(GameConst::BLACKMAN_DIALOG_CONTENT().size() - 1));
}

TEST_F(GuestSpeechTest, TheOfferPanelsNewsMakeHimSpeakStayOrLeave) {
    ComeAtOnce(App::Instance()->NowUnixTime() - 5);
    Player().Info()->BlackManRewardUnixTime = App::Instance()->NowUnixTime() + 100;
    PEventSystem::Instance().BroadcastEvent(PEvent::BlackManRefreshStatus, &Player(), {false, true});
    EXPECT_EQ(Said().back(), Line(1));
    EXPECT_TRUE(Man()->IsWorking());
    EXPECT_TRUE(Man()->IsAccepted());
    EXPECT_FALSE(Man()->StatusPPS()->sceneObject()->activeSelf());
    PEventSystem::Instance().BroadcastEvent(PEvent::BlackManRefreshStatus, &Player(), {true});
    EXPECT_FALSE(Man()->IsWorking());
    ASSERT_TRUE(StepUntil([] { return Man()->IsEnableTick(); }, 2.0f));
    EXPECT_EQ(Man()->transform().localScale(), glm::vec3(0.0f));
}

}  // namespace
