// The real program, twice on one data folder: 300 s of headless play write the save in its stored form,
// and the next launch reads it back, catches up the time away and plays on from it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "data/player/PlayerSaveJson.h"
#include "engine/serial/Json.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kSaveKey = "com.vorbe.sim";

int RunProgram(const std::string& args, std::string& output) {
    const std::string command = std::string(DS_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    return pclose(pipe);
}

engine::Json ReadSettings(const testsupport::TempFolder& data) {
    engine::Json settings;
    EXPECT_TRUE(engine::ParseJson(testsupport::ReadAll(data / "settings.json"), settings));
    return settings;
}

void WriteSettings(const testsupport::TempFolder& data, const engine::Json& settings) {
    std::ofstream(data / "settings.json", std::ios::binary) << engine::DumpJson(settings);
}

PlayerProperty ReadSave(const std::string& text) {
    PlayerProperty save;
    std::string error;
    EXPECT_TRUE(PlayerSaveJson::Read(text, save, error)) << error;
    return save;
}

}  // namespace

TEST(PlayerScenarioTest, AHeadlessRunWritesTheSaveAndTheNextOneGoesOnFromIt) {
    testsupport::TempFolder data;
    const std::string args = "--headless --frames 9000 --data " + data.str();
    std::string output;
    ASSERT_EQ(RunProgram(args, output), 0) << output;

    engine::Json settings = ReadSettings(data);
    ASSERT_TRUE(settings.contains(kSaveKey)) << settings.dump();
    const std::string text = settings[kSaveKey].get<std::string>();
    engine::Json save;
    ASSERT_TRUE(engine::ParseJson(text, save));
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.begin().key(), "GraduatesNums");
    EXPECT_EQ(save.size(), 39u);
    EXPECT_NE(text.find(R"("Name":"Korvalen\u5F88\u68D2")"), std::string::npos) << text;
    EXPECT_TRUE(save["Coin"].is_number_integer());
    EXPECT_TRUE(save["StaffMap"].is_object());
    EXPECT_TRUE(save["RankList"].is_null());
    EXPECT_TRUE(save["AchievementData"]["RecordData"].is_object());

    const PlayerProperty first = ReadSave(text);
    EXPECT_GT(first.OutlineTimeUnix, 0);
    EXPECT_EQ(first.OutlineTimeUnix - first.UnixTimeOfBirth, 300);  // the simulated clock's 300 s
    ASSERT_GT(first.MinIncome, 0);
    EXPECT_GE(first.SustainableIncome, 4 * first.MinIncome);  // one step a minute of play
    EXPECT_LE(first.SustainableIncome, 5 * first.MinIncome);
    EXPECT_EQ(first.CarMap->size(), 2u);
    ASSERT_LT(10 * first.MinIncome + 5 * first.MinIncome, first.SustainableIncomeLimit);

    // Away for ten minutes: the second launch (its clock starts at the real time) catches them up.
    PlayerProperty edited = first;
    edited.OutlineTimeUnix = static_cast<int64_t>(std::time(nullptr)) - 600;
    edited.SustainableIncome = 0;
    edited.BoostTime = 0.0f;
    edited.Coin = 12345;
    settings[kSaveKey] = PlayerSaveJson::Write(edited);
    WriteSettings(data, settings);

    output.clear();
    ASSERT_EQ(RunProgram(args, output), 0) << output;
    EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
    const PlayerProperty second = ReadSave(ReadSettings(data)[kSaveKey].get<std::string>());
    EXPECT_EQ(second.UnixTimeOfBirth, first.UnixTimeOfBirth);
    EXPECT_EQ(second.Coin, engine::Decimal(12345));
    EXPECT_EQ(second.CarMap->size(), 2u);  // not granted again: no first run
    EXPECT_EQ(second.MinIncome, first.MinIncome);
    EXPECT_EQ(second.SustainableIncomeLimit, first.SustainableIncomeLimit);
    // Ten minutes of income offline, then four or five steps of play.
    EXPECT_GE(second.SustainableIncome, 14 * first.MinIncome);
    EXPECT_LE(second.SustainableIncome, 15 * first.MinIncome);
    // A third of the maximum per five minutes away (two thirds), then a ninetieth per 30 s of play.
    EXPECT_GE(second.BoostTime, 40.0f + 9 * 60.0f / 90);
    EXPECT_LE(second.BoostTime, 44.0f + 10 * 60.0f / 90 + 0.01f);
}
