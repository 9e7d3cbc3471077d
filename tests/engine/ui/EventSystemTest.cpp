// The event system: taps, drags, hover, selection, cancelled presses and the log-viewer switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Records every event it gets, with its object's name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    // Both recorder classes write to this one list, so a test can compare the order of events
    // across objects. It lives as long as the process, which is why the fixture clears it before
    // each test.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Note(const char* what) { Log().push_back(name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click");
        // Keeps where the press began, which can differ from where the pointer was released.
        lastClickPress = e.pressPosition;
    }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnSelect(BaseEventData&) override { Note("select"); }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }
    glm::vec2 lastClickPress{0.0f};
};

// Records drag events in Recorder's log, so that drags and clicks appear in one sequence.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler {
public:
    void OnBeginDrag(PointerEventData& e) override {
        Recorder::Log().push_back(name() + ":begin");
        // Copies the flag as it stands at this moment; the drag test expects it to be still false
        // while the begin event is delivered.
        draggingAtBegin = e.dragging;
    }
    void OnDrag(PointerEventData& e) override {
        Recorder::Log().push_back(name() + ":drag");
        // Overwritten by each drag event, so a test sees the movement of the last one.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Recorder::Log().push_back(name() + ":end"); }
    void OnDrop(PointerEventData&) override { Recorder::Log().push_back(name() + ":drop"); }
    // Starts true so that a false reading proves OnBeginDrag ran.
    bool draggingAtBegin = true;
    glm::vec2 lastDelta{0.0f};
};

// A button inside a panel and a label inside the button. None of them has a handler yet: each test
// adds recorders to the objects it wants to hear from, and the others stay silent in the log.
class EventSystemTest : public testui::UiScene {
protected:
    EventSystemTest() {
        Recorder::Log().clear();
        // In panel coordinates the button spans x -100 to 100 and y 50 to 150, and the label x -50
        // to 50 and y 80 to 120. The points used by the tests follow from these ranges.
        panel = Box("panel", nullptr, {0, 0}, {600, 600});
        button = Box("button", panel, {0, 100}, {200, 100});
        label = Box("label", button, {0, 0}, {100, 40});
    }
    using Names = std::vector<std::string>;
    SceneObject* panel;
    SceneObject* button;
    SceneObject* label;
};

TEST_F(EventSystemTest, ATapReachesTheNearestClickHandlerAbove) {
    auto* rec = button->AddComponent<Recorder>();
    // (10, 100) lies on the label, which has no handler of its own here.
    PointerInput::Tap(ScreenAt({10, 100}));
    Step();
    // The hit is the label; the button handles for it. Enter and exit run over the hovered chain.
    EXPECT_EQ(Recorder::Log(), (Names{"button:enter", "button:select", "button:down", "button:up", "button:click",
                                      "button:exit"}));
    EXPECT_EQ(rec->lastClickPress, ScreenAt({10, 100}));
    // Selection outlives the tap: the log has an exit but no deselect.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), button);
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    button->AddComponent<Recorder>();
    PointerInput::Queue(PointerAction::Down, ScreenAt({0, 100}));
    // The pointer leaves the button while still pressed, so the exit comes before the up. The up
    // still goes to the object that was pressed, but the click is withheld because the release is
    // over another object.
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, -200}));
    PointerInput::Queue(PointerAction::Up, ScreenAt({0, -200}));
    Step();
    EXPECT_EQ(Recorder::Log(), (Names{"button:enter", "button:select", "button:down", "button:exit", "button:up"}));
}

TEST_F(EventSystemTest, ADragSuppressesTheClickEvenWhenItEndsOnTheButton) {
    button->AddComponent<Recorder>();
    auto* drag = panel->AddComponent<DragRecorder>();
    PointerInput::Queue(PointerAction::Down, ScreenAt({0, 100}));
    PointerInput::Queue(PointerAction::Move, ScreenAt({5, 100}));   // under the threshold of 10
    PointerInput::Queue(PointerAction::Move, ScreenAt({30, 100}));  // a drag begins
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, 100}));   // back over the button
    PointerInput::Queue(PointerAction::Up, ScreenAt({0, 100}));
    Step();
    // The move to x = 30 starts the drag on the panel, the nearest drag handler above the label.
    // The button gets its up right then, without a click, and the same move is delivered as the
    // first drag. On release the drop comes before the end, and the exit is last.
    EXPECT_EQ(Recorder::Log(), (Names{"button:enter", "button:select", "button:down", "panel:begin", "button:up",
                                      "panel:drag", "panel:drag", "panel:drop", "panel:end", "button:exit"}));
    EXPECT_FALSE(drag->draggingAtBegin);
    // The last move went from x = 30 to x = 0.
    EXPECT_EQ(drag->lastDelta, glm::vec2(-30, 0));
    // The pointer's data can still be read after the release, with the drag flag cleared.
    EXPECT_FALSE(eventSystem->pointerData(0)->dragging);
}

TEST_F(EventSystemTest, SmallMovesStayATapAndTheThresholdIsInDesignUnits) {
    button->AddComponent<Recorder>();
    panel->AddComponent<DragRecorder>();
    PointerInput::Queue(PointerAction::Down, ScreenAt({0, 100}));
    PointerInput::Queue(PointerAction::Move, ScreenAt({9, 100}));
    PointerInput::Queue(PointerAction::Up, ScreenAt({9, 100}));
    Step();
    EXPECT_EQ(Recorder::Log().back(), "button:exit");
    // The exit closes the log, so the click is the entry before it.
    EXPECT_EQ(Recorder::Log()[Recorder::Log().size() - 2], "button:click");

    Screen::SetSize(1500, 2668);  // two pixels per design unit: 18 pixels is still under 10 units
    // Brings the canvases up to date with the new screen size before pointer positions are queued
    // in its pixels.
    Canvas::UpdateCanvases();
    Recorder::Log().clear();
    // The middle of the 1500 x 2668 screen, raised by 200 pixels: the button's centre, 100 units
    // up at two pixels per unit. The 18-pixel move is 9 units; a threshold counted in pixels would
    // turn it into a drag and lose the click.
    const glm::vec2 centre(750, 1334 + 200);
    PointerInput::Queue(PointerAction::Down, centre);
    PointerInput::Queue(PointerAction::Move, centre + glm::vec2(18, 0));
    PointerInput::Queue(PointerAction::Up, centre + glm::vec2(18, 0));
    Step();
    EXPECT_EQ(Recorder::Log()[Recorder::Log().size() - 2], "button:click");
}

TEST_F(EventSystemTest, ClearingThePressCancelsTheClick) {
    button->AddComponent<Recorder>();
    PointerInput::Queue(PointerAction::Down, ScreenAt({0, 100}));
    // The press has to be delivered in a step of its own, since its data can be cleared only once
    // it exists.
    Step();
    PointerEventData* data = eventSystem->pointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerPress.Get(), button);
    // With the press cleared, the release finds no object to notify: the log gets neither an up
    // nor a click. The hover is tracked apart from the press, so the exit still arrives.
    data->pointerPress.Reset();
    data->pointerDrag.Reset();
    PointerInput::Queue(PointerAction::Up, ScreenAt({0, 100}));
    Step();
    EXPECT_EQ(Recorder::Log(), (Names{"button:enter", "button:select", "button:down", "button:exit"}));
}

TEST_F(EventSystemTest, TheLogViewerBlocksInput) {
    button->AddComponent<Recorder>();
    eventSystem->SetLogViewerVisible(true);
    PointerInput::Tap(ScreenAt({0, 100}));
    Step();
    EXPECT_TRUE(Recorder::Log().empty());
    eventSystem->SetLogViewerVisible(false);
    // An extra step without new input, which would bring out a tap that had been kept in the
    // queue.
    Step();
    EXPECT_TRUE(Recorder::Log().empty()) << "taps made while blocked are dropped, not delayed";
    PointerInput::Tap(ScreenAt({0, 100}));
    Step();
    EXPECT_FALSE(Recorder::Log().empty());
}

TEST_F(EventSystemTest, HoverMovesEnterAndExitAlongTheHierarchy) {
    button->AddComponent<Recorder>();
    label->AddComponent<Recorder>();
    panel->AddComponent<Recorder>();
    PointerInput::Queue(PointerAction::Move, ScreenAt({90, 100}));  // button, beside the label
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, 100}));   // the label
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, -200}));  // the panel only
    Step();
    // Entering runs from the innermost object outwards: button, then panel. Moving onto the label
    // enters just the label, since its parents are already hovered. Moving to the bare panel exits
    // the label and then the button, while the panel stays hovered and gets no exit.
    EXPECT_EQ(Recorder::Log(), (Names{"button:enter", "panel:enter", "label:enter", "label:exit", "button:exit"}));
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsTheDeliverySafely) {
    class SelfDestroying : public Component, public IPointerDownHandler {
    public:
        // This destroys the component whose method is running, so nothing may touch its members
        // after the call.
        void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(sceneObject()); }
    };
    button->AddComponent<SelfDestroying>();
    // The tap queues its release as well, so the same step goes on to handle an up for a press
    // whose object is gone.
    PointerInput::Tap(ScreenAt({0, 100}));
    Step();
    EXPECT_EQ(panel->FindChild("button"), nullptr);
    // The press reference must read as empty and not lead to the destroyed button.
    EXPECT_FALSE(eventSystem->pointerData(0)->pointerPress);
}

}  // namespace
}  // namespace engine
