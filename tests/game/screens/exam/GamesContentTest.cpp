// The mini-games' templates and atlas are what tools/gen-games.py writes from its layout, and every
// child path the games look up is in them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <vector>
#include "MiniGameFixture.h"

namespace {

using minigametest::MiniGameFixture;

class GamesContentTest : public MiniGameFixture {};

TEST_F(GamesContentTest, TheGamesAssetsAreWhatTheirGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    const std::filesystem::path assets(DS_ASSETS_DIR);
    const std::filesystem::path out = std::filesystem::path(data_.str()) / "generated";
    const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen-games.py").string() +
                                "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto rel = std::filesystem::relative(entry.path(), out);
        EXPECT_EQ(read(entry.path()), read(assets / rel)) << rel << " is out of date: run tools/gen-games.py";
    }
    EXPECT_GE(files, 10);  // the templates; the Games atlas itself is drawn by tools/gen-art.py
}

TEST_F(GamesContentTest, EveryChildPathTheGamesBindIsInTheirTemplates) {
    BootScripted();
    struct Case {
        const char* view;
        std::vector<std::string> paths;
    };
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
        BaseUI* panel = UIManager::Instance().AddView(c.view);
        ASSERT_NE(panel, nullptr) << c.view;
        for (const std::string& path : c.paths) EXPECT_NE(panel->sceneObject()->FindPath(path), nullptr) << c.view << " " << path;
    }
    EXPECT_EQ(MissingViewRequests("UIGameAvoidObstacles") + MissingViewRequests("UIWoodenMan") +
                  MissingViewRequests("UIQAndA"),
              0);
}

}  // namespace
