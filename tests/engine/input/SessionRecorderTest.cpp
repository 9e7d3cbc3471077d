// Recording a session: what the recorded run delivers to the event system is exactly what the replay of
// its file delivers, on any screen (letterboxed, scaled to fractions of a design unit), with points off
// the design screen pulled onto its edge and pointers other than the primary one dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SessionRecorder.h"
#include "engine/input/TouchScriptPlayer.h"
#include "support/TempFolder.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

struct Delivered {
    int64_t frame;
    PointerAction action;
    int pointerId;
    glm::vec2 pixels;
    bool operator==(const Delivered&) const = default;
};

class SessionRecorderTest : public testui::UiScene {
protected:
    // Notes every event as the frame's input takes it: attached after the recorder and the player.
    int WatchDeliveries() {
        return engine.AddPhaseHook(Engine::Phase::InputSources, [this] {
            for (const PointerEvent& e : PointerInput::Queued()) {
                delivered.push_back({Time::frameCount(), e.action, e.pointerId, e.position});
            }
        });
    }
    std::vector<Delivered> delivered;
};

// Mouse events as a window queues them before frames 1 to 4, in screen pixels.
void QueueMouseFrame(int frame, glm::vec2 screen) {
    switch (frame) {
        case 1:
            PointerInput::Queue(PointerAction::Move, {0.3f * screen.x, 0.4f * screen.y});
            break;
        case 2:
            PointerInput::Queue(PointerAction::Down, {screen.x / 3.0f, screen.y / 7.0f});
            PointerInput::Queue(PointerAction::Down, {10.0f, 10.0f}, 1);  // a second finger
            break;
        case 3:
            PointerInput::Queue(PointerAction::Move, {-40.0f, screen.y + 25.0f});  // dragged off the window
            break;
        case 4:
            PointerInput::Queue(PointerAction::Up, {screen.x + 1.0f, -3.0f});
            break;
        default:
            break;
    }
}

TEST_F(SessionRecorderTest, TheReplayOfARecordingDeliversExactlyWhatTheRecordedRunDid) {
    const glm::ivec2 screens[] = {{750, 1334}, {1125, 2436}, {2340, 1080}, {1079, 1917}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Screen::SetSize(screen.x, screen.y);
        delivered.clear();
        const int64_t first = Time::frameCount() + 1;
        std::string text;
        {
            SessionRecorder recorder;
            recorder.Attach(engine);
            const int watch = WatchDeliveries();
            for (int frame = 1; frame <= 5; ++frame) {
                QueueMouseFrame(frame, glm::vec2(screen));
                Step();
            }
            text = recorder.Text(9, 1'700'000'000);
            engine.RemovePhaseHook(watch);
        }
        const std::vector<Delivered> recorded = delivered;
        ASSERT_EQ(recorded.size(), 4u) << "the second finger is dropped";
        for (const Delivered& d : recorded) {
            EXPECT_EQ(d.pointerId, 0);
            const glm::vec2 design = Screen::PixelsToDesign(d.pixels);
            EXPECT_GE(design.x, -0.01f);
            EXPECT_LE(design.x, 750.01f);
            EXPECT_GE(design.y, -0.01f);
            EXPECT_LE(design.y, 1334.01f);
        }
        // Off the window to the upper left, then released beyond its lower right: held at the corners.
        EXPECT_NEAR(Screen::PixelsToDesign(recorded[2].pixels).x, 0.0f, 0.01f);
        EXPECT_NEAR(Screen::PixelsToDesign(recorded[2].pixels).y, 0.0f, 0.01f);
        EXPECT_NEAR(Screen::PixelsToDesign(recorded[3].pixels).x, 750.0f, 0.01f);
        EXPECT_NEAR(Screen::PixelsToDesign(recorded[3].pixels).y, 1334.0f, 0.01f);

        delivered.clear();
        std::vector<std::string> errors;
        std::optional<TouchScript> script = TouchScript::Parse(text, "recorded", errors);
        ASSERT_TRUE(script) << errors.front() << "\n" << text;
        EXPECT_EQ(script->header(), (SessionHeader{9, 1'700'000'000, 5}));
        const int64_t replayFirst = Time::frameCount() + 1;
        TouchScriptPlayer player(std::move(*script));
        player.Attach(engine);
        const int watch = WatchDeliveries();
        Step(5);
        engine.RemovePhaseHook(watch);
        ASSERT_EQ(delivered.size(), recorded.size()) << text;
        for (size_t i = 0; i < recorded.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(delivered[i].frame - replayFirst, recorded[i].frame - first);
            EXPECT_EQ(delivered[i].action, recorded[i].action);
            EXPECT_EQ(delivered[i].pixels.x, recorded[i].pixels.x) << text;
            EXPECT_EQ(delivered[i].pixels.y, recorded[i].pixels.y) << text;
        }
    }
}

TEST_F(SessionRecorderTest, SumsAreKeptWhereTheyChangeAndTheFileIsWrittenWhole) {
    SessionRecorder recorder;
    recorder.NoteSum(5);  // before the first frame: no frame to stamp it with
    recorder.Attach(engine);
    const uint64_t sums[] = {7, 7, 8, 8, 8, 7};
    for (const uint64_t sum : sums) {
        Step();
        recorder.NoteSum(sum);
    }
    EXPECT_EQ(recorder.sums(), (std::vector<StateSum>{{1, 7}, {3, 8}, {6, 7}}));
    testsupport::TempFolder folder;
    std::string why;
    ASSERT_TRUE(recorder.Save(folder / "s.session", 1, 2, why)) << why;
    std::vector<std::string> errors;
    const std::optional<TouchScript> read = TouchScript::Load(folder / "s.session", errors);
    ASSERT_TRUE(read) << errors.front();
    EXPECT_EQ(read->header(), (SessionHeader{1, 2, 6}));
    EXPECT_EQ(read->sums(), recorder.sums());
    EXPECT_FALSE(recorder.Save(folder / "s.session/inside", 1, 2, why)) << "a file in the folder's place";
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace engine
