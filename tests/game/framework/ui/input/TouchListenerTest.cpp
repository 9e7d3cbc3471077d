// The touch listeners through the real event system: taps and drags, the click sound before the
// callback, the tutorial's touch filter, exempt listeners, cleared presses and drag bookkeeping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/EventTriggerListener.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "game/framework/ui/TouchTestScene.h"

using engine::PointerAction;
using engine::PointerInput;
using engine::SceneObject;

namespace {

// Places two buttons on a canvas, sends taps and drags at canvas positions, and compares the
// recorded names, sounds and drag steps with the expected sequence. Most tests go through the
// pointer queue and a Step, so hit testing and press tracking take part; the drag bookkeeping
// tests call the handlers directly to produce orders that the event system would not. The guide
// helpers switch the tutorial filter between blocking and allowing touches in the middle of a
// test.
class TouchListenerTest : public uitest::TouchScene {
protected:
    // The base must run first, because Box parents its objects to the canvas.
    void SetUp() override {
        TouchScene::SetUp();
        buttonA = Box("A", {0, 200});
        buttonB = Box("B", {0, -200});
    }

    // The image gives the object something for the pointer's ray to hit. At 200 x 100 and centred
    // on y = 200 and y = -200, the two boxes leave a gap around the canvas centre.
    SceneObject* Box(const std::string& name, glm::vec2 centre) {
        SceneObject* o = SceneObject::Create(name, canvas, true);
        o->rectTransform()->SetAnchoredPosition(centre);
        o->rectTransform()->SetSizeDelta({200, 100});
        o->AddComponent<engine::Image>();
        return o;
    }
    // Notes the sounds playing at the moment the callback runs. A sound started only after the
    // callback would be absent from soundsAtClick, which is how the order is checked.
    ClickEventTriggerListener* ClickOn(SceneObject* obj, const std::string& sound, bool ignore = false) {
        auto* l = ClickEventTriggerListener::Get(obj, sound, ignore);
        l->onClick = engine::Action::FromLambda(
            [this, obj] {
                clicks.push_back(obj->name());
                soundsAtClick = uitest::PlayingSounds();
            },
            engine::Owner::None());
        return l;
    }

    SceneObject* buttonA = nullptr;
    SceneObject* buttonB = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> soundsAtClick;
};

TEST_F(TouchListenerTest, ATapPlaysTheSoundBeforeTheCallback) {
    ClickOn(buttonA, "click");
    Tap({0, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    EXPECT_EQ(soundsAtClick, std::vector<std::string>{"click"});
}

TEST_F(TouchListenerTest, NoCallbackMeansNoSoundAndAnEmptySoundNameStillClicks) {
    ClickEventTriggerListener::Get(buttonA, "click", false);  // no onClick
    Tap({0, 200});
    EXPECT_TRUE(uitest::PlayingSounds().empty());

    ClickOn(buttonB, "");
    Tap({0, -200});
    // Needed beside the next check: soundsAtClick starts out empty, so its emptiness means
    // something only once the click is known to have run.
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_TRUE(soundsAtClick.empty());
}

// The second Get goes through the transform and overwrites sound and flag, while the onClick set
// by the first call stays: one tap gives one click, with the new sound.
TEST_F(TouchListenerTest, GetKeepsTheListenerAndItsCallbacksButTakesTheNewSoundAndFlag) {
    ClickEventTriggerListener* first = ClickOn(buttonA, "click");
    ClickEventTriggerListener* again = ClickEventTriggerListener::Get(&buttonA->transform(), "click_coin", true);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->soundName(), "click_coin");
    EXPECT_TRUE(again->IsIgnoreGuideCheck);
    Tap({0, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    EXPECT_EQ(soundsAtClick, std::vector<std::string>{"click_coin"});
}

// The press lands on B and the release on A. A click needs both on the same object, so A stays
// silent although the pointer comes up over it.
TEST_F(TouchListenerTest, ADragThatEndsOverTheButtonIsNoClick) {
    ClickOn(buttonA, "click");
    PointerInput::Queue(PointerAction::Down, At({0, -200}));
    Step();
    PointerInput::Queue(PointerAction::Move, At({0, 0}));
    PointerInput::Queue(PointerAction::Move, At({0, 200}));
    PointerInput::Queue(PointerAction::Up, At({0, 200}));
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(uitest::PlayingSounds().empty());
}

TEST_F(TouchListenerTest, TheTutorialFilterBlocksOtherObjectsUnlessTheListenerIsExempt) {
    guidetest::BlockTouches(buttonA);  // a guide runs whose target is A
    ClickOn(buttonA, "click");
    ClickOn(buttonB, "click");
    Tap({0, -200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(uitest::PlayingSounds().empty());

    Tap({0, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    // Calling Get again on the same button is enough to make it exempt; its callback remains from
    // ClickOn.
    ClickEventTriggerListener::Get(buttonB, "click", true);
    Tap({0, -200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

    guidetest::BlockTouches();  // a waiting step without target: the exempt listener alone passes
    // A was let through as the guide's target before, but now there is no target, so this tap is
    // dropped and only B adds an entry.
    Tap({0, 200});
    Tap({0, -200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(TouchListenerTest, WithoutATutorialManagerNothingIsFilteredAndNoneIsMade) {
    ClickOn(buttonA, "click");
    Tap({0, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // The filter must ask whether a manager exists without creating one by asking.
    EXPECT_FALSE(GuideManager::HasInstance());
}

// The press is forgotten between the two frames, so the release triggers neither onClick nor onUp.
TEST_F(TouchListenerTest, ClearEventDuringAPressMeansNoClickOnRelease) {
    int ups = 0;
    ClickEventTriggerListener* l = ClickOn(buttonA, "click");
    l->onUp = engine::Action::FromLambda([&] { ++ups; }, engine::Owner::None());
    PointerInput::Queue(PointerAction::Down, At({0, 200}));
    Step();
    ClickEventTriggerListener::ClearEvent();
    PointerInput::Queue(PointerAction::Up, At({0, 200}));
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ups, 0);
}

// Uses the general listener on button A and writes its drag steps and clicks into one log, so that
// their order relative to each other can be compared.
class DragRowTest : public TouchListenerTest {
protected:
    void SetUp() override {
        TouchListenerTest::SetUp();
        row = EventTriggerListener::Get(buttonA);
        auto note = [this](const char* what) {
            return EventTriggerListener::DragCallback::FromLambda(
                [this, what](SceneObject*, engine::PointerEventData&) { log.push_back(what); },
                engine::Owner::None());
        };
        row->onBeginDrag = note("begin");
        row->onDrag = note("drag");
        row->onEndDrag = note("end");
        row->onClick = EventTriggerListener::ObjectCallback::FromLambda(
            [this](SceneObject* o) { log.push_back("click:" + o->name()); }, engine::Owner::None());
    }
    EventTriggerListener* row = nullptr;
    std::vector<std::string> log;
};

// The first drag and end have no begin before them and are ignored. After a begin, one drag and
// one end pass, and the second end finds no drag open. The event stays alive to the last line
// because current() still points to it after the handlers return.
TEST_F(DragRowTest, DragCallbacksNeedABeginAndASecondEndDoesNothing) {
    auto event = std::make_shared<engine::PointerEventData>();
    row->OnDrag(*event);
    row->OnEndDrag(*event);
    EXPECT_TRUE(log.empty());
    row->OnBeginDrag(*event);
    row->OnDrag(*event);
    row->OnEndDrag(*event);
    row->OnEndDrag(*event);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(EventTriggerListener::current(), event.get());
}

// An end refused by the guide must not close the drag, or the later, permitted end would be
// swallowed and the row would miss its "end".
TEST_F(DragRowTest, ARefusedEndKeepsTheDragBegun) {
    auto event = std::make_shared<engine::PointerEventData>();
    row->OnBeginDrag(*event);
    guidetest::BlockTouches();
    row->OnEndDrag(*event);
    EXPECT_TRUE(row->isBeginDrag());
    guidetest::AllowTouches();
    row->OnEndDrag(*event);
    EXPECT_FALSE(row->isBeginDrag());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(DragRowTest, ThroughTheEventSystemATapClicksAndADragDoesNot) {
    Tap({0, 200});
    PointerInput::Queue(PointerAction::Down, At({0, 200}));
    // 60 units to the side is still on A, whose half width is 100, so the missing second click is
    // due to the drag and not to leaving the button. This single move yields both "begin" and
    // "drag".
    PointerInput::Queue(PointerAction::Move, At({60, 200}));
    PointerInput::Queue(PointerAction::Up, At({60, 200}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"click:A", "begin", "drag", "end"}));
}

}  // namespace
