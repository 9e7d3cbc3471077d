// The mini-games' templates and atlas are what tools/gen-games.py writes from its layout, and every
// child path the games look up is in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "support/GeneratorCheck.h"

namespace {

using minigametest::MiniGameFixture;

// Adds nothing to the mini-game fixture; it gives these tests a suite name of their own.
class GamesContentTest : public MiniGameFixture {};

TEST_F(GamesContentTest, TheGamesAssetsAreWhatTheirGeneratorWrites) {
    // The templates; the Games atlas itself is drawn by tools/gen-art.py.
    testsupport::ExpectGeneratedFilesMatch("gen-games.py", testsupport::AtLeast(10));
}

TEST_F(GamesContentTest, EveryChildPathTheGamesBindIsInTheirTemplates) {
    // The views are added through the view manager, so the school has to be booted first.
    BootScripted();
    // One view by its name in the view manager, with the child paths that must resolve below its
    // root.
    struct Case {
        const char* view;
        std::vector<std::string> paths;
    };
    // For most numbered rows the first and last child stand for the whole row, such as BG/Pos/1
    // and BG/Pos/3.
    const std::vector<Case> cases = {
        {"UIGameAvoidObstacles",
         {"BG/RightButton", "BG/LeftButton", "BG/FinishImage", "BG/Player", "BG/Pos/1", "BG/Pos/3", "BG/ObStartPos/1",
          "BG/ObStartPos/3", "BG/Road", "BG/Road/Road1", "BG/Road/Road4", "BG/Timer/Value", "BG/Trigger", "CloseBtn"}},
        {"UIWoodenMan",
         {"NPCFigure", "CloseBtn", "Timer/Value", "StartLine", "EndLine", "GameZone", "PlayerCarInfo",
          "PlayerCarInfo/Slider", "PlayerCarInfo/Speed", "EventMask", "LightZone/1", "LightZone/2", "LightZone/3"}},
        {"UIQAndA",
         {"Screen", "Screen/StartView", "Screen/StartView/Btn", "Screen/StartView/FingerPos/Start",
          "Screen/StartView/FingerPos/End", "Screen/QuestionView", "Screen/QuestionView/SubjectTitle",
          "Screen/QuestionView/Question", "Screen/QuestionView/1", "Screen/QuestionView/4", "CloseBtn", "Timer",
          "Timer/Value", "KeyBoard", "KeyBoard/1", "KeyBoard/4", "KeyBoard/PassLabel"}},
    };
    for (const Case& c : cases) {
        // The panel is only added, with no Init or Show from the test, since the paths are looked
        // up in its object tree.
        BaseUI* panel = UIManager::Instance().AddView(c.view);
        ASSERT_NE(panel, nullptr) << c.view;
        // Not fatal, so one run lists every missing path along with the view it belongs to.
        for (const std::string& path : c.paths) EXPECT_NE(panel->sceneObject()->FindPath(path), nullptr) << c.view << " " << path;
    }
    // Asked after the three views have been added, so requests made while adding them are counted
    // too.
    EXPECT_EQ(MissingViewRequests("UIGameAvoidObstacles") + MissingViewRequests("UIWoodenMan") +
                  MissingViewRequests("UIQAndA"),
              0);
}

}  // namespace
