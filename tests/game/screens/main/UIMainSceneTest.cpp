// The HUD's scene-anchored pop-ups with the running school: the set-out bubble's time-out and tap, the
// drop points' pick-up buttons, the not-suited-student prompt, the accident items, the speech-bubble
// drawing, the story button's collection and the pick-up finger.
#include "SchoolMainFixture.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "engine/core/OwnerToken.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "screens/main/UIToast.h"
#include "screens/manage/UIStudentRetain.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/DropPoint.h"

using namespace maintest;

namespace {

// Brings the school to the moment a pop-up is due, then either taps it or lets time pass, and
// compares the HUD, the car and the coins with the config tables. Coins move in two stages: a car
// setting out fills drop point 2, and tapping that point's button moves them to the player. The
// tests therefore read the balance before acting and check the difference afterwards. The small
// listener counts CoinChanged events, which separates the moment of payment from its announcement.
class CoinEvents : public IPEventHandler {
public:
    // Members are constructed before this body runs, so the address of token_ already refers to a
    // live object when it is handed over.
    CoinEvents() { PEventSystem::Instance().RegisterEvent(PEvent::CoinChanged, this, &token_); }
    // The listener lives on a test's stack, so it has to leave the event system before its storage
    // ends.
    ~CoinEvents() override { PEventSystem::Instance().UnRegisterEvents(this); }
    bool OnEvent(PEvent, const PEventInfo&) override {
        ++count;
        return true;
    }
    int count = 0;

private:
    engine::OwnerToken token_;
};

class UIMainSceneTest : public SchoolMainFixture {
protected:
    void SetUp() override { BootWithMain(); }
    // front() needs a non-empty list, so call this once the school has a car.
    Car* TheCar() { return Cars().CarList().front().Get(); }
    // Runs the school until the set-out bubble shows.
    void UntilSetOutPop() {
        // ASSERT_TRUE returns from this helper alone; the calling test carries on after a
        // time-out.
        ASSERT_TRUE(StepUntil([&] { return Shows("AboveCenter/SetOutPop"); }, 90))
            << "no car came to set out";
    }
    int64_t SetOutDrop() { return ConfigManager::Instance().GetCarCfg(TheCar()->Id())->SetOutDrop; }
    int64_t ClickAddition() { return ConfigManager::Instance().GetCarCfg(TheCar()->Id())->ClickAddition; }
};

TEST_F(UIMainSceneTest, UntappedTheCarSetsOutWhenTheBarRunsOutAndDropsAllItsSetOutCoins) {
    UntilSetOutPop();
    const engine::Decimal before = Ctrl().GetDropPoint(2)->DropCoin();
    // The factor 30 ties the wait to 30 frames a second. With a wait of 10 the result is 300: the
    // bubble is checked at frame 298, where it must still show, and again at frame 301, where it
    // must be gone.
    const int waitFrames = GameConst::SET_OUT_WAIT_TIME() * 30;
    Step(waitFrames - 2);
    EXPECT_TRUE(Shows("AboveCenter/SetOutPop"));
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before);
    EXPECT_TRUE(TheCar()->LifeAnimNames().empty());
    // Two frames from the end the bar is almost empty but not yet at zero, hence a bound instead
    // of an exact value.
    EXPECT_LT(Child("AboveCenter/SetOutPop/Slider")->GetComponent<AtlasImage>()->fillAmount(), 0.05f);

    Step(3);
    EXPECT_FALSE(Shows("AboveCenter/SetOutPop"));
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before + SetOutDrop());
    EXPECT_FALSE(TheCar()->LifeAnimNames().empty());  // the lesson runs
    EXPECT_FALSE(Shows("AboveCenter/SetOutPopUp"));   // no flourish without a tap
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIMainSceneTest, ATapSetsTheCarOutAtOnceWithItsClickAdditionAndPlaysTheFlourish) {
    UntilSetOutPop();
    const engine::Decimal before = Ctrl().GetDropPoint(2)->DropCoin();
    const glm::vec2 pop = Child("AboveCenter/SetOutPop")->rectTransform()->anchoredPosition();
    TapOn(Child("AboveCenter/SetOutPop"));
    EXPECT_FALSE(Shows("AboveCenter/SetOutPop"));
    // ClickAddition is a percentage that scales the whole drop, and the integer division cuts off
    // the fraction before the sum: a drop of 25 at 150 gives 3750 / 100 = 37, not 37.5.
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before + SetOutDrop() * ClickAddition() / 100);
    EXPECT_FALSE(TheCar()->LifeAnimNames().empty());
    EXPECT_TRUE(Shows("AboveCenter/SetOutPopUp"));
    // The flourish starts beside the bubble, 110 right and 30 up, and rises.
    const glm::vec2 up = Child("AboveCenter/SetOutPopUp")->rectTransform()->anchoredPosition();
    // The flourish only rises, so x is exact while y may lie anywhere from 30 up to, but not
    // including, 70 above the bubble.
    EXPECT_FLOAT_EQ(up.x, pop.x + 110.0f);
    EXPECT_GE(up.y, pop.y + 30.0f);
    EXPECT_LT(up.y, pop.y + 30.0f + 40.0f);
    StepSeconds(1.1f);
    EXPECT_FALSE(Shows("AboveCenter/SetOutPopUp"));
    // The bar's own end comes no more: nothing sets out twice, nothing is logged.
    StepSeconds(static_cast<float>(GameConst::SET_OUT_WAIT_TIME()));
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before + SetOutDrop() * ClickAddition() / 100);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIMainSceneTest, ADropPointsPickUpButtonIsNamedAfterItAndItsTapPaysThenFlies) {
    UntilSetOutPop();
    TapOn(Child("AboveCenter/SetOutPop"));
    DropPoint* point = Ctrl().GetDropPoint(2);
    engine::RectTransform* button = point->PickUpItem();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->sceneObject(), Child("Center/PickUpRoot/2"));
    EXPECT_EQ(main_->GetPickUpItem(2), button);

    // Created after the set-out, so the count starts at zero for the pick-up alone.
    CoinEvents events;
    const engine::Decimal coins = Player().Info()->Coin;
    const engine::Decimal drop = point->DropCoin();
    // With an empty drop point the balance checks below would pass without proving a payment.
    ASSERT_GT(drop, 0);
    TapOn(button->sceneObject());
    EXPECT_EQ(Player().Info()->Coin, coins + drop);
    EXPECT_EQ(point->DropCoin(), engine::Decimal(0));
    EXPECT_EQ(events.count, 0);  // announced when the icons land
    StepSeconds(0.6f);
    EXPECT_EQ(events.count, 1);
}

TEST_F(UIMainSceneTest, TheNotSuitedPromptShowsTheWantedCarOverTheStudentAndHidesWhenItDecides) {
    Player().UnlockSystem(SchoolCenter::NOT_SUIT_STUDENT_SYSTEM_ID, false);
    Student* angry = School().AddStudent(1, true);  // kind 1 wants car 1003, which the first run lacks
    ASSERT_NE(angry, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Shows("AboveCenter/NotSuitStudentBtn"); }, 30));
    EXPECT_EQ(main_->AngryStudent(), angry);
    auto* icon = Child("AboveCenter/NotSuitStudentBtn/Pop/CarIcon")->GetComponent<AtlasImage>();
    EXPECT_EQ(icon->spriteName(), ConfigManager::Instance().GetCarCfg(angry->TargetCarId())->Icon);
    glm::vec2 over{0.0f};
    ASSERT_TRUE(UIManager::Instance().TryConvertToLocalPosition(&angry->transform(), glm::vec3(0.0f),
                                                                ECameraType::e3D, over));
    // Nothing steps the school between the prompt's last placement and this conversion, so exact
    // equality holds even for a student on the move.
    EXPECT_EQ(Child("AboveCenter/NotSuitStudentBtn")->rectTransform()->anchoredPosition(), over);

    // A tap opens the retain pop-up for that student; the student's leaving closes both.
    TapOn(Child("AboveCenter/NotSuitStudentBtn"));
    auto* retain = UIManager::Instance().TryGetView<UIStudentRetain>();
    ASSERT_TRUE(retain && retain->IsShow()) << Errors();
    EXPECT_EQ(retain->RetainedStudent(), angry);
    EXPECT_TRUE(Shows("AboveCenter/NotSuitStudentBtn"));

    // False is the result for a student who leaves. The pointer angry is not used after this call.
    Reception().AngryStudentResult(false);
    EXPECT_FALSE(Shows("AboveCenter/NotSuitStudentBtn"));
    EXPECT_EQ(main_->AngryStudent(), nullptr);
    EXPECT_FALSE(retain->IsShow());
}

}  // namespace
