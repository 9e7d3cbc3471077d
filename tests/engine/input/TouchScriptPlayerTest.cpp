// Replaying touch scripts through the real event system: a scripted tap at a control's place on the
// design screen clicks it on screens of any size and letterbox, in the frame the script names, with the
// mouse still working alongside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchScriptPlayer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventHandlers.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Notes the frame of every down, up and click on its object.
class FrameRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) {
        Log().push_back(name() + ":" + what + "@" + std::to_string(Time::frameCount()));
    }
};

TouchScript Script(const std::string& text) {
    std::vector<std::string> errors;
    std::optional<TouchScript> script = TouchScript::Parse(text, "test", errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
    return script ? *script : TouchScript{};
}

class TouchScriptPlayerTest : public testui::UiScene {
protected:
    using Names = std::vector<std::string>;
    TouchScriptPlayerTest() {
        FrameRecorder::Log().clear();
        // The design screen fitted inside any screen, as the game's scaled canvases are.
        canvasObject->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::MatchMode::Expand;
    }
    // A button centred `fromCentre` design units from the canvas's centre (y up), with a recorder.
    SceneObject* Button(const std::string& name, glm::vec2 fromCentre, glm::vec2 size) {
        SceneObject* b = Box(name, nullptr, fromCentre, size);
        b->AddComponent<FrameRecorder>();
        return b;
    }
};

// The button spans x 115..235 and y 327..407 of the design screen (from its upper-left corner). A
// conversion that dropped the letterbox margin, the scale or the flip of y would miss it or hit the
// points outside it.
TEST_F(TouchScriptPlayerTest, AScriptedTapClicksTheButtonAtItsDesignPlaceOnAnyScreen) {
    const glm::ivec2 screens[] = {
        {750, 1334},   // the design screen
        {1500, 2668},  // twice as large
        {375, 667},    // half as large
        {1125, 2436},  // taller: margins above and below
        {2340, 1080},  // landscape: margins left and right
        {1080, 1920},
    };
    const std::string script =
        "1 tap 175 367\n"   // the centre
        "2 tap 232 404\n"   // inside its lower-right corner
        "3 tap 110 367\n"   // left of it
        "4 tap 240 367\n"   // right of it
        "5 tap 175 322\n"   // above it
        "6 tap 175 412\n"   // below it
        "7 tap 575 967\n"   // mirrored through the centre
        "8 tap 175 967\n";  // y measured from the bottom
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Screen::SetSize(screen.x, screen.y);
        FrameRecorder::Log().clear();
        SceneObject* button = Button("button", {-200, 300}, {120, 80});
        const int first = Time::frameCount() + 1;
        TouchScriptPlayer player(Script(script));
        player.Attach(engine);
        Step(8);
        const auto at = [first](int frame) { return std::to_string(first + frame - 1); };
        EXPECT_EQ(FrameRecorder::Log(),
                  (Names{"button:down@" + at(1), "button:up@" + at(1), "button:click@" + at(1),
                         "button:down@" + at(2), "button:up@" + at(2), "button:click@" + at(2)}));
        EXPECT_TRUE(player.finished());
        Object::DestroyImmediate(button);
    }
}

// The event system was enabled before the player attached: the script still goes first in the frame.
TEST_F(TouchScriptPlayerTest, EventsAreDeliveredInTheFrameTheScriptNamesCountedFromAttach) {
    Button("button", {0, 0}, {200, 200});
    Step(5);  // frames before the player count for nothing
    TouchScriptPlayer player(Script("3 down 375 667\n3 move 380 667\n5 up 380 670\n"));
    player.Attach(engine);
    Step(2);
    EXPECT_TRUE(FrameRecorder::Log().empty());
    EXPECT_FALSE(player.finished());
    Step(3);
    EXPECT_EQ(FrameRecorder::Log(), (Names{"button:down@8", "button:up@10", "button:click@10"}));
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.frame(), 5);
}

// A window queues the mouse before the frame; the script's events join them in the same frame.
TEST_F(TouchScriptPlayerTest, TheMouseStillWorksAlongsideTheScript) {
    Button("left", {-200, 0}, {100, 100});
    Button("right", {200, 0}, {100, 100});
    TouchScriptPlayer player(Script("2 tap 175 667\n"));
    player.Attach(engine);
    PointerInput::Tap(Screen::DesignToPixels({575, 667}));
    Step();
    PointerInput::Tap(Screen::DesignToPixels({575, 667}));
    Step();
    EXPECT_EQ(FrameRecorder::Log(),
              (Names{"right:down@1", "right:up@1", "right:click@1", "right:down@2", "right:up@2",
                     "right:click@2", "left:down@2", "left:up@2", "left:click@2"}));
}

TEST_F(TouchScriptPlayerTest, ADetachedPlayerDeliversNothingMoreAndAttachingAgainRestarts) {
    Button("button", {0, 0}, {200, 200});
    TouchScriptPlayer player(Script("1 tap 375 667\n3 tap 375 667\n"));
    player.Attach(engine);
    Step();
    player.Detach();
    Step(3);
    EXPECT_EQ(FrameRecorder::Log(), (Names{"button:down@1", "button:up@1", "button:click@1"}));
    player.Attach(engine);
    Step();
    EXPECT_EQ(FrameRecorder::Log().size(), 6u);
    EXPECT_EQ(FrameRecorder::Log().back(), "button:click@5");
}

TEST(ScreenDesignToPixelsTest, FitsTheDesignScreenInsideAndCentresIt) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 design;
        glm::vec2 pixels;
    };
    const Case cases[] = {
        {{750, 1334}, {0, 0}, {0, 1334}},
        {{750, 1334}, {750, 1334}, {750, 0}},
        {{1500, 2668}, {100.5f, 34}, {201, 2600}},
        {{1125, 2436}, {0, 0}, {0, 2218.5f}},  // 217.5 pixels of margin above and below
        {{1125, 2436}, {750, 1334}, {1125, 217.5f}},
        {{2668, 1334}, {0, 667}, {959, 667}},  // 959 pixels of margin left and right
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        const glm::vec2 p = Screen::DesignToPixels(c.design);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.screen.x << "x" << c.screen.y;
    }
    Screen::Reset();
}

}  // namespace
}  // namespace engine
