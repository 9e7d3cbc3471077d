// The game's sound files: rendered from their sources as they stand, one for every clip the code and
// the content name, each decoded as it loads with its length from the file, and every looping clip
// joining its end to its start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "support/GeneratorCheck.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets(DS_ASSETS_DIR);
const fs::path kRepo = kAssets.parent_path();

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Collect(const std::string& text, const std::regex& pattern, std::set<std::string>& names) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
    }
}

void CollectTableSounds(const nlohmann::json& json, std::set<std::string>& names) {
    if (json.is_array()) {
        for (const auto& item : json) CollectTableSounds(item, names);
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (key.find("Sound") != std::string::npos && value.is_string() && !value.get<std::string>().empty()) {
                names.insert(value.get<std::string>());
            }
            CollectTableSounds(value, names);
        }
    }
}

// Every clip name the game can ask for: the code's names and literal plays, the content's "Audio/"
// paths, and the design tables' sound fields.
std::set<std::string> NamedClips() {
    std::set<std::string> names;
    const std::regex constant(R"re(=\s*"([a-z0-9_]+)")re");
    const std::regex play(R"re(PlayAudio\(\s*"([a-z0-9_]+)")re");
    const std::regex path(R"re("Audio/([a-z0-9_]+)")re");
    Collect(ReadFile(kRepo / "game/framework/scene/AudioConst.h"), constant, names);
    for (const auto& e : fs::recursive_directory_iterator(kRepo / "game")) {
        if (e.is_regular_file()) Collect(ReadFile(e.path()), play, names);
    }
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.is_regular_file() && e.path().extension() == ".json") Collect(ReadFile(e.path()), path, names);
    }
    for (const auto& e : fs::directory_iterator(kAssets / "Cfg")) {
        if (e.path().extension() == ".json") CollectTableSounds(nlohmann::json::parse(ReadFile(e.path()), nullptr, false), names);
    }
    return names;
}

class SoundContentTest : public ::testing::Test {
protected:
    SoundContentTest() { engine::AudioClip::RegisterLoader(); }
    std::shared_ptr<engine::AudioClip> Load(const std::string& name) {
        return engine::Resources::Load<engine::AudioClip>("Audio/" + name);
    }
    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = kAssets.string(), .dataDir = data_.str(), .headless = true}};
};

TEST_F(SoundContentTest, TheSoundFilesAreWhatTheirSourcesRender) { testsupport::ExpectToolCheckPasses("gen-sound.py"); }

TEST_F(SoundContentTest, EveryClipTheGameNamesIsListedAndDecodesWithItsFilesLength) {
    const nlohmann::json listing = nlohmann::json::parse(ReadFile(kAssets / "Audio/clips.json"));
    const std::set<std::string> listed(listing["clips"].begin(), listing["clips"].end());
    const std::set<std::string> named = NamedClips();
    ASSERT_GE(named.size(), 30u);  // the scan found the game's names at all
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(name)) << "not in Audio/clips.json, so not preloaded";
        std::shared_ptr<engine::AudioClip> clip = Load(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(clip->pcm(), nullptr) << "no decodable sound file";
        EXPECT_GT(clip->length(), 0.1f);
        const auto json = nlohmann::json::parse(ReadFile(kAssets / "Audio" / (name + ".json")));
        EXPECT_NEAR(json["length"].get<double>(), clip->pcm()->seconds(), 1e-4) << "the JSON's length is stale";
    }
}

// A loop clicks when its last sample jumps to its first further than the sound itself ever moves
// between neighbouring samples (all but the sharpest thousandth of its steps).
TEST_F(SoundContentTest, LoopingClipsJoinWithoutAClick) {
    for (const char* name : {"bgm_launcher", "bgm_main", "bgm_outside", "bgm_woodenman", "car_drive", "car_back",
                             "shadiao_fly", "shadiao_xuxu"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<engine::AudioClip> clip = Load(name);
        ASSERT_TRUE(clip && clip->pcm());
        const std::vector<int16_t>& s = clip->pcm()->samples;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), usual);
    }
}

}  // namespace
