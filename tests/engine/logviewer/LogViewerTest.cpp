// The in-game log viewer: its bounded ring of lines, the visibility listeners, the overlay it draws
// and the touches it takes, and its place in scene templates.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/logviewer/LogViewer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Files.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Drives the viewer through the global log: a test adds a LogViewer to a scene object, writes with
// Log, and reads back lines, rows, visibility or drawn pixels. Touch tests queue taps on
// PointerInput and call Step to have them handled, and a click counter on a button tells whether a
// tap got past the viewer. Visibility listeners are registered statically, so the fixture keeps
// their ids and removes them after each test. The last test does without the fixture and loads the
// viewer from a scene template on disk.
class Clicks : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++count; }
    int count = 0;
};

class LogViewerTest : public testui::UiScene {
protected:
    LogViewerTest() {
        Log::SetConsoleLevel(LogType::Exception);  // the tests log on purpose
        viewerObject = SceneObject::Create("LogViewer");
    }
    ~LogViewerTest() override {
        // The recording listener writes into this fixture, so it must be removed while the
        // fixture's members still exist.
        for (int id : listenerIds) LogViewer::RemoveVisibilityListener(id);
        // This sets Warning outright, not a remembered level, so whatever runs next starts from
        // Warning.
        Log::SetConsoleLevel(LogType::Warning);
    }

    // Each call adds another component to the same object, so a test calls it once.
    LogViewer* MakeViewer(int capacity = 200) {
        LogViewer* v = viewerObject->AddComponent<LogViewer>();
        v->SetCapacity(capacity);
        return v;
    }

    // The returned reference stays bound to told, so a test takes it once and sees later
    // notifications arrive in it. Changes made before this call are not recorded.
    std::vector<bool>& Record() {
        listenerIds.push_back(LogViewer::AddVisibilityListener([this](bool v) { told.push_back(v); }));
        return told;
    }

    // The overlay pointer is used without a check, so the viewer must have been shown first. Index
    // 0 is the bottom row, and a row that does not exist gives null.
    Text* Row(const LogViewer& viewer, int index) const {
        SceneObject* row = viewer.overlay()->FindPath("Lines/Row" + std::to_string(index));
        return row ? row->GetComponent<Text>() : nullptr;
    }

    SceneObject* viewerObject = nullptr;
    std::vector<int> listenerIds;
    std::vector<bool> told;
};

TEST_F(LogViewerTest, KeepsTheLastLinesInOrderWithTheirTypes) {
    // Four messages go into room for three, so "one" is pushed out and index 0 is the oldest line
    // left, "two".
    LogViewer* viewer = MakeViewer(3);
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Exception("four");
    ASSERT_EQ(viewer->capacity(), 3u);
    ASSERT_EQ(viewer->lineCount(), 3u);
    EXPECT_EQ(viewer->line(0).text, "two");
    EXPECT_EQ(viewer->line(0).type, LogType::Warning);
    EXPECT_EQ(viewer->line(1).text, "three");
    EXPECT_EQ(viewer->line(2).text, "four");
    EXPECT_EQ(viewer->line(2).type, LogType::Exception);
    viewer->Clear();
    EXPECT_EQ(viewer->lineCount(), 0u);
    Log::Info("five");
    ASSERT_EQ(viewer->lineCount(), 1u);
    EXPECT_EQ(viewer->line(0).text, "five");
}

TEST_F(LogViewerTest, ACapacityChangeKeepsTheNewestLinesAndIsClamped) {
    LogViewer* viewer = MakeViewer(4);
    // Five lines in a ring of four have already pushed out "a", so the later shrink starts from a
    // ring that has wrapped. It must pick by age and leave "d" and "e".
    for (const char* text : {"a", "b", "c", "d", "e"}) Log::Info(text);
    viewer->SetCapacity(2);
    ASSERT_EQ(viewer->lineCount(), 2u);
    EXPECT_EQ(viewer->line(0).text, "d");
    EXPECT_EQ(viewer->line(1).text, "e");
    Log::Info("f");
    EXPECT_EQ(viewer->line(0).text, "e");
    EXPECT_EQ(viewer->line(1).text, "f");
    // Growing keeps what is there, so "g" joins "e" and "f" as the third line instead of replacing
    // one.
    viewer->SetCapacity(10);
    Log::Info("g");
    ASSERT_EQ(viewer->lineCount(), 3u);
    EXPECT_EQ(viewer->line(0).text, "e");
    EXPECT_EQ(viewer->line(2).text, "g");

    struct Case {
        int asked;
        size_t kept;
    };
    // Requests of 0 and -5 are raised to 1, and one above the maximum is lowered to it. A viewer
    // thus has room for at least one line, and the newest, "g", survives every change.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{LogViewer::kMaxCapacity + 1, LogViewer::kMaxCapacity}}) {
        viewer->SetCapacity(c.asked);
        EXPECT_EQ(viewer->capacity(), c.kept) << c.asked;
        EXPECT_EQ(viewer->line(viewer->lineCount() - 1).text, "g") << c.asked;
    }
}

TEST_F(LogViewerTest, LongMessagesAreCutAtACharacterBoundary) {
    LogViewer* viewer = MakeViewer();
    // Three-byte characters: the byte limit falls inside one of them.
    std::string text;
    while (text.size() <= LogViewer::kMaxLineBytes + 10) text += "驾";
    Log::Info(text);
    const std::string& kept = viewer->line(0).text;
    EXPECT_LE(kept.size(), LogViewer::kMaxLineBytes);
    // Each character takes three bytes in UTF-8, so a length divisible by 3 means that none was
    // split.
    EXPECT_EQ(kept.size() % 3, 0u);
    EXPECT_EQ(kept, text.substr(0, kept.size()));
    // Together with the upper limit this leaves one length only: with a limit of 100 bytes, 99
    // would pass and 96 would have dropped a character that still fitted.
    EXPECT_GT(kept.size(), LogViewer::kMaxLineBytes - 3);
}

TEST_F(LogViewerTest, StopsListeningWhenDestroyed) {
    LogViewer* viewer = MakeViewer();
    Log::Info("kept");
    EXPECT_EQ(viewer->lineCount(), 1u);
    // From here on viewerObject points to a destroyed object and must not be used, so the test
    // makes a new one.
    Object::DestroyImmediate(viewerObject);
    Log::Info("after");  // would reach a freed viewer if it still listened
    SceneObject* again = SceneObject::Create("Again");
    LogViewer* fresh = again->AddComponent<LogViewer>();
    Log::Info("fresh");
    // "after" was logged before this viewer was added, so only "fresh" may be counted.
    EXPECT_EQ(fresh->lineCount(), 1u);
}

TEST_F(LogViewerTest, ListenersAreToldOfEveryChangeAndOnlyOfChanges) {
    LogViewer* viewer = MakeViewer();
    const std::vector<bool>& heard = Record();
    // Of the five calls only three change the state: the first Hide and the second Show find it
    // already as asked and tell nobody.
    viewer->Hide();  // already hidden
    viewer->Show();
    viewer->Show();
    viewer->Hide();
    viewer->Show();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(viewer->visible());
}

TEST_F(LogViewerTest, AListenerRemovedOrAddedDuringANotificationWaitsForTheNext) {
    LogViewer* viewer = MakeViewer();
    std::vector<std::string> calls;
    int second = 0;
    int late = 0;
    const int first = LogViewer::AddVisibilityListener([&](bool) {
        calls.push_back("first");
        // The ids are captured by reference because second is assigned only after this callback is
        // registered. Its removal comes before its turn in the same round, so it must not be
        // called.
        LogViewer::RemoveVisibilityListener(second);
        // Zero means not yet registered; without this test every notification would add one more
        // late listener.
        if (late == 0) late = LogViewer::AddVisibilityListener([&](bool) { calls.push_back("late"); });
    });
    second = LogViewer::AddVisibilityListener([&](bool) { calls.push_back("second"); });
    listenerIds = {first, second};
    viewer->Show();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    viewer->Hide();
    // The second round calls "first" again and then "late", which was added during the first round
    // and stayed silent in it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
    listenerIds.push_back(late);
}

TEST_F(LogViewerTest, ShowDoesNothingWhileDisabledAndDisablingHides) {
    LogViewer* viewer = MakeViewer();
    const std::vector<bool>& heard = Record();
    // Show on a disabled viewer must not notify either, as the recorded list begins with the later
    // successful Show.
    viewer->SetEnabled(false);
    viewer->Show();
    EXPECT_FALSE(viewer->visible());
    viewer->SetEnabled(true);
    viewer->Show();
    // Deactivating the object hides the viewer just as Hide would: listeners hear false, and the
    // event system no longer counts a viewer as visible.
    viewerObject->SetActive(false);
    EXPECT_FALSE(viewer->visible());
    EXPECT_FALSE(eventSystem->logViewerVisible());
    viewerObject->SetActive(true);
    // Activating the object again does not bring the overlay back; that takes a new Show.
    EXPECT_FALSE(viewer->overlay()->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(LogViewerTest, RowsShowTheNewestLineAtTheBottomInItsColour) {
    LogViewer* viewer = MakeViewer();
    Log::Info("older");
    Log::Error("newest");
    viewer->Show();
    ASSERT_NE(viewer->overlay(), nullptr);
    EXPECT_EQ(Row(*viewer, 0)->text(), "newest");
    EXPECT_EQ(Row(*viewer, 1)->text(), "older");
    EXPECT_EQ(Row(*viewer, 2)->text(), "");
    EXPECT_GT(Row(*viewer, 0)->color().r, Row(*viewer, 0)->color().g + 0.3f);  // red
    EXPECT_EQ(Row(*viewer, 1)->color().r, Row(*viewer, 1)->color().g);          // grey
    // A line logged while shown reaches the rows by the end of the frame.
    Log::Warning("later");
    Step();
    EXPECT_EQ(Row(*viewer, 0)->text(), "later");
    // The new line moves the others up by one row, so "older" goes from row 1 to row 2.
    EXPECT_EQ(Row(*viewer, 2)->text(), "older");
    // The rows are numbered from 0 to kMaxRows - 1, so the first index past them finds nothing.
    EXPECT_EQ(Row(*viewer, LogViewer::kMaxRows), nullptr);
    EXPECT_NE(Row(*viewer, LogViewer::kMaxRows - 1), nullptr);
}

TEST_F(LogViewerTest, WhileShownTheInterfaceTakesNoTouchesAndTheCloseControlHidesIt) {
    SceneObject* button = Box("button", nullptr, {0, 0}, {400, 400});
    auto* clicks = button->AddComponent<Clicks>();
    LogViewer* viewer = MakeViewer();
    viewer->Show();
    EXPECT_TRUE(eventSystem->logViewerVisible());
    PointerInput::Tap(ScreenAt({0, 0}));
    Step();
    // The tap lands on the button, but the visible viewer keeps it from the interface and stays
    // open itself.
    EXPECT_EQ(clicks->count, 0);
    EXPECT_TRUE(viewer->visible());

    // The canvases are brought up to date first, so that the centre of the close control is taken
    // from its current layout.
    Canvas::UpdateCanvases();
    PointerInput::Tap(RectTransformUtility::ScreenCenter(*viewer->closeControl()));
    Step();
    EXPECT_FALSE(viewer->visible());
    EXPECT_FALSE(eventSystem->logViewerVisible());
    PointerInput::Tap(ScreenAt({0, 0}));
    Step();
    // The same tap now counts, which shows that the viewer was what stopped the first one. A count
    // of 2 would mean that the earlier tap was only delayed.
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(LogViewerTest, TheOverlayIsDrawnOverTheInterfaceOnlyWhileShown) {
    std::string why;
    auto renderer = SoftRenderer::Create({750, 1334}, why);
    if (!renderer) GTEST_SKIP() << "no offscreen surface: " << why;
    // A white box over the whole screen makes the middle pixel bright, so the dark overlay shows
    // as a clear drop in red.
    Box("white", nullptr, {0, 0}, {750, 1334})->GetComponent<Image>()->SetColor(Color::White());
    LogViewer* viewer = MakeViewer();
    FrameRenderer frame(*renderer);
    frame.DrawFrame();
    EXPECT_GT(renderer->PixelAt(375, 667).r, 0.95f);
    viewer->Show();
    frame.DrawFrame();
    EXPECT_LT(renderer->PixelAt(375, 667).r, 0.3f);
    viewer->Hide();
    frame.DrawFrame();
    EXPECT_GT(renderer->PixelAt(375, 667).r, 0.95f);
}

TEST(LogViewerTemplateTest, ASceneCarriesTheViewerByNameWithItsCapacity) {
    // The folder is declared before the engine and so outlives it.
    testsupport::TempFolder assets;
    ASSERT_TRUE(files::EnsureDirectory(assets.str() + "/Scenes"));
    std::ofstream(assets.str() + "/Scenes/Start.json")
        << R"({"name": "Start", "roots": [{"name": "LogViewer",
              "components": [{"type": "LogViewer", "fields": {"capacity": 7}}]}]})";
    Engine engine{EngineOptions{.assetsDir = assets.str(), .dataDir = assets.str()}};
    RegisterEngineComponents();
    ASSERT_TRUE(SceneLoader::Load("Scenes/Start"));
    auto* viewer = engine.FindObjectOfType<LogViewer>();
    ASSERT_NE(viewer, nullptr);
    // The value 7 differs from the 200 used by the fixture, so it has to come from the template's
    // field.
    EXPECT_EQ(viewer->capacity(), 7u);
    EXPECT_FALSE(viewer->visible());
}

}  // namespace
}  // namespace engine
