// The HUD's scene services asked directly, over the running school: a replaced set-out bubble, a
// set-out without a car, accident items and pick-up buttons per number, the speech-bubble drawing by
// kind, the story's collection and its button's pulse, the reception item and the pick-up finger.
#include "SchoolMainFixture.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/SceneObjectPool.h"
#include "screens/main/AssistClickItem.h"
#include "screens/main/UIMovie.h"
#include "game/screens/main/ToastProbe.h"
#include "simulation/cars/CarClickItem.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/Map.h"

using namespace maintest;

namespace {

// Calls the HUD's scene methods directly on a booted school and checks their effect on scene
// objects, the player's record and the coins at the drop points. Where a test needs a car's bubble
// or item, it first steps the running school until that appears. Effects, buttons and fingers are
// borrowed from a pool, and an object counts as returned when it is inactive and sits under the
// pool's root again. The finger tests build on the same fixture but switch the HUD's update off
// and tick the finger by hand.
class UIMainSceneItemsTest : public SchoolMainFixture {
protected:
    void SetUp() override { BootWithMain(); }
    // Takes the first car of the list, so the school must have at least one.
    Car* TheCar() { return Cars().CarList().front().Get(); }
    int64_t SetOutDrop() { return ConfigManager::Instance().GetCarCfg(TheCar()->Id())->SetOutDrop; }
    // Both conditions are needed: an inactive object under another parent is only hidden and still
    // belongs to its user.
    static bool BackInPool(const engine::SceneObject* obj) {
        return !obj->activeSelf() && obj->parent() == SceneObjectPool::GopRoot()->sceneObject();
    }
};

TEST_F(UIMainSceneItemsTest, ASecondSetOutPopRestartsTheBarAndTheCarSetsOutOnce) {
    ASSERT_TRUE(StepUntil([&] { return Shows("AboveCenter/SetOutPop"); }, 90));
    // The set-out pays its coins at drop point 2, so this is the amount from which the payment is
    // measured.
    const engine::Decimal before = Ctrl().GetDropPoint(2)->DropCoin();
    const float wait = static_cast<float>(GameConst::SET_OUT_WAIT_TIME());
    // The second bubble comes 3 s before the first bar ends. With a wait of 10 s, that is at 7 s:
    // the check at 10.5 s finds the car still waiting, and the last step reaches 17.5 s, half a
    // second past the end of the new bar at 17 s.
    StepSeconds(wait - 3.0f);
    main_->ShowSetOutPop(TheCar());
    StepSeconds(3.5f);  // past the first bar's end
    EXPECT_EQ(main_->WaitSetOutCar(), TheCar());
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before);
    StepSeconds(wait - 3.0f);
    EXPECT_EQ(main_->WaitSetOutCar(), nullptr);
    // Exactly one payment: the bar that was replaced must not pay as well.
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), before + SetOutDrop());
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIMainSceneItemsTest, ASetOutWithoutAWaitingCarLogsAndChangesNothing) {
    engine::SceneObject* pop = Child("AboveCenter/SetOutPop");
    ASSERT_TRUE(StepUntil([&] { return pop->activeSelf(); }, 90));  // binds the bubble's tap
    TapOn(pop);
    // Read after the first tap has sent the car off, so that its payment is already included and a
    // second one would show.
    const engine::Decimal coins = Ctrl().GetDropPoint(2)->DropCoin();
    // Leaves the log empty, so that the message looked for below can only come from the second
    // tap.
    errors_.clear();
    pop->SetActive(true);  // shown again by hand, with no car waiting
    TapOn(pop);
    EXPECT_NE(Errors().find("待出发的车为空！！！"), std::string::npos) << Errors();
    EXPECT_EQ(Ctrl().GetDropPoint(2)->DropCoin(), coins);
}

TEST_F(UIMainSceneItemsTest, OneAccidentItemPerCarIndexAndOnePickUpButtonPerDropPoint) {
    CarClickItem* item = main_->GetAccidentItem(0);
    ASSERT_NE(item, nullptr);
    // An item is made once for its index and then handed out again, so a car that asks twice keeps
    // the same one.
    EXPECT_EQ(main_->GetAccidentItem(0), item);
    EXPECT_NE(main_->GetAccidentItem(1), item);
    EXPECT_EQ(item->transform().parent(), &Child("Center/AccidentItemRoot")->transform());

    engine::RectTransform* five = main_->GetPickUpItem(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(main_->GetPickUpItem(5), five);
    // The button is the child named after the drop point's number, so the number and the name must
    // agree.
    EXPECT_EQ(five->sceneObject(), Child("Center/PickUpRoot/5"));
    EXPECT_NE(main_->GetPickUpItem(4), five);

    // A car set up for its lesson asks for the item of its index and binds it to itself.
    ASSERT_TRUE(StepUntil([&] { return TheCar()->ClickItem() != nullptr; }, 90));
    // The index is the car's place among its siblings in the scene, not its place in the car list.
    // The search below ends because the car is a child of its own parent.
    const engine::SceneObject* cars = TheCar()->sceneObject()->parent();
    int32_t index = 0;
    while (cars->GetChild(static_cast<size_t>(index)) != TheCar()->sceneObject()) ++index;
    EXPECT_EQ(TheCar()->ClickItem(), main_->GetAccidentItem(index));
    EXPECT_EQ(TheCar()->ClickItem()->AttachedCar(), TheCar());
}

TEST_F(UIMainSceneItemsTest, SpeechBubblesAreDrawnPerKindAndOtherKindsAreIgnored) {
    struct Kind {
        EDialogType type;
        const char* path;
    } kinds[] = {{EDialogType::STUDENT, "AboveCenter/DialogPop_STD"},
                 {EDialogType::TEACHER, "AboveCenter/DialogPop_TCHR"},
                 {EDialogType::CAR, "AboveCenter/DialogPop_CAR"},
                 {EDialogType::BLACKMAN, "AboveCenter/DialogPop_BM"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.path);
        main_->SetDialogPopActive(k.type, true);
        // The path doubles as the text, so a bubble that received another kind's words would be
        // noticed.
        main_->SetDialogPopContent(k.type, k.path);
        main_->SetDialogPopPos(k.type, {12.0f, 34.0f});
        EXPECT_TRUE(Child(k.path)->activeSelf());
        EXPECT_EQ(Child(std::string(k.path) + "/Value")->GetComponent<engine::Text>()->text(), k.path);
        EXPECT_EQ(Child(k.path)->rectTransform()->anchoredPosition(), glm::vec2(12.0f, 34.0f));
    }
    // None and MAX reach no bubble; hiding one kind leaves the others.
    main_->SetDialogPopActive(EDialogType::None, false);
    main_->SetDialogPopActive(EDialogType::MAX, false);
    main_->SetDialogPopContent(EDialogType::MAX, "x");
    // The loop above left all four bubbles showing, so this proves that the three calls for None
    // and MAX hid none of them.
    for (const Kind& k : kinds) EXPECT_TRUE(Child(k.path)->activeSelf()) << k.path;
    main_->SetDialogPopActive(EDialogType::CAR, false);
    EXPECT_FALSE(Child("AboveCenter/DialogPop_CAR")->activeSelf());
    EXPECT_TRUE(Child("AboveCenter/DialogPop_BM")->activeSelf());
}

TEST_F(UIMainSceneItemsTest, AStoryIsCollectedOnceItsEffectGoesBackAndTheBookButtonPulsesOnce) {
    const int32_t theatre = 101;
    ASSERT_NE(ConfigManager::Instance().GetTheatreCfg(theatre), nullptr);
    // Borrowed from the pool by its path. Collecting the story is what gives it back.
    engine::SceneObject* effect = SceneObjectManager::Instance().GetObject("Map/Effect/excSmoke");
    ASSERT_NE(effect, nullptr);
    main_->OnStoryCollected(theatre, effect);
    EXPECT_EQ(toastprobe::Shown(), "故事收集成功");
    EXPECT_TRUE(Player().IsTheatreCompleted(theatre));
    EXPECT_EQ(Player().Info()->CompletedTheatreList->size(), 1u);
    EXPECT_TRUE(BackInPool(effect));
    EXPECT_FALSE(main_->StoryDuangTween().IsActive());  // the pulse waits for the flight

    // Lets the flight to the book button land, which is what starts the pulse.
    StepSeconds(0.6f);
    ASSERT_TRUE(main_->StoryDuangTween().IsPlaying());
    // A handle on the running pulse. If it still equals the HUD's handle after the second landing,
    // no new pulse has replaced it.
    const engine::Tween pulse = main_->StoryDuangTween();
    // The story is already on the list, so this call must not add it again, and with a null effect
    // there is nothing to return to the pool.
    main_->OnStoryCollected(theatre, nullptr);
    EXPECT_EQ(toastprobe::Shown(), "此故事已收集");
    EXPECT_EQ(Player().Info()->CompletedTheatreList->size(), 1u);
    StepSeconds(0.55f);  // the second flight lands while the first pulse plays
    EXPECT_TRUE(main_->StoryDuangTween() == pulse);
    StepSeconds(1.0f);
    EXPECT_FALSE(main_->StoryDuangTween().IsActive());
    EXPECT_NEAR(main_->AtlasBtnRect()->localScale().x, 1.0f, 1e-4f);  // four loops end where they began
}

TEST_F(UIMainSceneItemsTest, TheReceptionItemSitsOverTheDeskByItsLevelsOffset) {
    main_->SetReceptionPos();
    engine::SceneObject* desk = Ctrl().SceneMap()->GetOrnamentObj("desk");
    ASSERT_NE(desk, nullptr);
    // The expected place is worked out here by hand: the desk's origin seen through the 3D camera,
    // plus the offset of the level in use. A desk at (100, 50) with an offset of (10, 20) puts the
    // item at (110, 70).
    glm::vec2 over{0.0f};
    ASSERT_TRUE(UIManager::Instance().TryConvertToLocalPosition(&desk->transform(), glm::vec3(0.0f),
                                                                ECameraType::e3D, over));
    const OrnamentProperty* record = Player().GetOrnamentProperty("desk");
    const OrnamentCfg* level = ConfigManager::Instance().GetOrnamentCfg(record->RootName, record->UsingLevel);
    // Both of the first two numbers are read below, so a shorter list must stop the test here.
    ASSERT_GE(level->ReceptionPos.size(), 2u);
    const glm::vec2 expected = over + glm::vec2(level->ReceptionPos[0], level->ReceptionPos[1]);
    EXPECT_EQ(Child("Center/ReceptionItem")->rectTransform()->anchoredPosition(), expected);
}

TEST_F(UIMainSceneItemsTest, ATapAreaComesSizedOverItsPlaceOrAtTheMiddleWhenItCannotBePlaced) {
    const glm::vec3 place = Ctrl().GetDropPoint(3)->transform().position();
    int taps = 0;
    AssistClickItem* area = main_->GetAssistClickItem(engine::Action::FromLambda([&] { ++taps; }, main_),
                                                      place, ECameraType::e3D, 100, 100);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform().parent(), &Child("Center/AssistClickRoot")->transform());
    EXPECT_EQ(area->CachedRect()->sizeDelta(), glm::vec2(100.0f, 100.0f));
    glm::vec2 over{0.0f};
    // Converts the same world position for comparison. The result must match exactly, as no offset
    // is added for a tap area.
    ASSERT_TRUE(
        UIManager::Instance().TryConvertToLocalPosition(place, glm::vec3(0.0f), ECameraType::e3D, over));
    EXPECT_EQ(area->CachedRect()->anchoredPosition(), over);
    TapOn(area->sceneObject());
    EXPECT_EQ(taps, 1);

    // No camera of that role: the area goes to the middle.
    AssistClickItem* lost = main_->GetAssistClickItem({}, place, ECameraType::eScene, 80, 40);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->CachedRect()->anchoredPosition(), glm::vec2(0.0f));
    // The size is still applied when the place cannot be found.
    EXPECT_EQ(lost->CachedRect()->sizeDelta(), glm::vec2(80.0f, 40.0f));
}

TEST_F(UIMainSceneItemsTest, AStoryButtonPlaysItsMovieAndClosingItCollectsTheStory) {
    engine::SceneObject* effect = SceneObjectManager::Instance().GetObject("Map/Effect/excSmoke");
    ASSERT_NE(effect, nullptr);
    // Hands the effect over together with the story. It has to stay in the scene until the movie
    // is closed, as the checks before and after the closing show.
    main_->SetInteractiveItem(Ctrl().GetDropPoint(3)->transform().position(), 101, effect);
    engine::SceneObject* root = Child("Center/InteractiveItemRoot");
    ASSERT_EQ(root->childCount(), 1u);
    engine::SceneObject* button = root->GetChild(0);
    TapOn(button);
    // The tap uses the button up: it goes back to the pool at once, while the effect stays out.
    EXPECT_TRUE(BackInPool(button));
    UIMovie* movie = UIManager::Instance().TryGetView<UIMovie>();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsShow());
    EXPECT_EQ(movie->TheatreId(), 101);
    EXPECT_FALSE(Player().IsTheatreCompleted(101)) << "collected only once watched";
    EXPECT_FALSE(BackInPool(effect));

    // Closing the movie is what collects the story. The record, the effect and the toast are all
    // checked without stepping a frame.
    movie->Hide({});
    EXPECT_TRUE(Player().IsTheatreCompleted(101));
    EXPECT_TRUE(BackInPool(effect));
    EXPECT_EQ(toastprobe::Shown(), "故事收集成功");
}

// The HUD's own update is switched off so that the finger ticks only where the test says.
class PickUpFingerTest : public UIMainSceneItemsTest {
protected:
    void SetUp() override {
        // Must come first, because the HUD exists only after the boot.
        UIMainSceneItemsTest::SetUp();
        // With its own update running, the HUD would tick the finger a second time in each frame,
        // and the times in the test would pass twice as fast.
        main_->SetEnabled(false);
        Player().UnlockSystem(12, false);
        // Leaves something to collect at drop point 2, since the finger appears only where there
        // is money to point at.
        Ctrl().ResDrop(2, engine::Decimal(10), 0);
    }
    void Tick(float seconds) {
        // Adding one half rounds to the nearest frame count, so 9.8 s give 294 frames even if the
        // float product lands just under that.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) {
            Step(1);
            main_->UpdatePickUpFinger(simtest::kFrame);
        }
    }
};

TEST_F(PickUpFingerTest, PointsAtMoneyAfterTenSecondsLivesItsTimeAndIsPlacedAgainAtTheNextCheck) {
    Tick(9.8f);
    EXPECT_EQ(main_->PickUpFinger(), nullptr);
    // Ends at 10.2 s, so the tenth second falls inside this tick and the finger is about 0.2 s old
    // when it is examined.
    Tick(0.4f);
    ParticlePoolService* finger = main_->PickUpFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->sceneObject()->activeSelf());
    EXPECT_EQ(finger->transform().parent(), &Child("Center/PickUpRoot")->transform());
    // Over a drop point that holds money (the school's own drops count too).
    bool overMoney = false;
    // The finger may have chosen another point than the one filled in SetUp, so one match among
    // the points with money is enough. The positions compare exactly because both come from the
    // same conversion.
    for (const auto& point : Ctrl().DropPoints()) {
        glm::vec2 over{0.0f};
        const bool money = !point->DropCoinObjList().empty() || !point->DropPopularityObjList().empty();
        if (money && UIManager::Instance().TryConvertToLocalPosition(&point->transform(), glm::vec3(0.0f),
                                                                     ECameraType::e3D, over))
            overMoney = overMoney || finger->sceneObject()->rectTransform()->anchoredPosition() == over;
    }
    EXPECT_TRUE(overMoney);

    // The finger is now about 3.2 s old, just short of its end. The next half second takes it to
    // 3.7 s.
    Tick(3.0f);
    EXPECT_EQ(main_->PickUpFinger(), finger);
    Tick(0.5f);  // its 3.45 s are over: back in the pool, and the HUD holds no handle on it
    EXPECT_TRUE(BackInPool(finger->sceneObject()));
    EXPECT_EQ(main_->PickUpFinger(), nullptr);

    // Another button takes the same instance; the next check leaves it alone and places its own.
    ParticlePoolService* other = nullptr;
    std::vector<ParticlePoolService*> taken;
    // The pool need not hand out the old finger first. Instances taken stay in use, so repeated
    // requests get to it, with eight tries as the limit.
    for (int i = 0; i < 8 && other != finger; ++i) {
        other = SceneObjectManager::Instance().AddEffect(UIMain::FINGER_EFFECT, &Child("Bottom")->transform(),
                                                         true, true);
        ASSERT_NE(other, nullptr);
        other->Play();
        taken.push_back(other);
    }
    // Without the very same instance, the checks below would say nothing about a handle that
    // outlived its use.
    ASSERT_EQ(other, finger);
    // The clock stands at about 13.7 s, and 27 s more pass the check at 40 s by 0.7 s, so the new
    // finger is still alive when it is read.
    Tick(27.0f);  // 30 s after the first check
    ParticlePoolService* next = main_->PickUpFinger();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, finger);
    // A HUD that still clung to the old instance would have moved or hidden it. Its state and
    // parent show that its new user kept it.
    EXPECT_TRUE(finger->sceneObject()->activeSelf());
    EXPECT_EQ(finger->transform().parent(), &Child("Bottom")->transform());
}

}  // namespace
