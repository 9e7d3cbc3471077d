// What loading the design tables costs: ConfigManager.Create plus the first use of every other table,
// against reading and parsing the same 21 files into bare JSON.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/config/ConfigManager.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"

namespace {

constexpr const char* kTables[] = {
    "Ornament",        "Staff",     "Theatre",       "Guide", "BlackManReward", "CarLife",     "Car",
    "UnlockCondition", "GuideTask", "Student",       "Store", "GameConfig",     "Dialog",      "System",
    "ExamGame",        "Question",  "ObstaclesGame", "Prop",  "SignIn",         "Achievement", "Turntable"};

engine::Engine& TheEngine() {
    static const std::string data = (std::filesystem::temp_directory_path() / "ds-bench-config").string();
    static engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data}};
    return engine;
}

size_t UseEveryTable(ConfigManager& config) {
    return config.GetOrnamentTypeList().size() + config.StaffCfgMap().size() +
           config.GetAllTheatreIdList().size() + config.GuideDataMap().size() +
           (config.GetBlackManRewardCfg(1, 0) ? 1 : 0) + config.CarLifeCfgMap().size() +
           config.CarCfgMap().size() + config.UnlockConditionMap().size() + config.GuideTaskMap().size() +
           config.StudentCfgMap().size() + config.StoreCfgMap().size() + config.GameConfigCfgMap().size() +
           config.DialogCfgMap().size() + config.SystemCfgMap().size() + config.ExamGameCfgMap().size() +
           config.QuestionCfgMap().size() + config.ObstaclesGameMap().size() + config.PropCfgMap().size() +
           config.SignInCfgMap().size() + config.AchievementCfgMap().size() + config.TurntableCfgMap().size();
}

void BM_CreateAndFirstUseOfEveryTable(benchmark::State& state) {
    TheEngine();
    for (auto _ : state) {
        ConfigManager& config = ConfigManager::Instance();
        config.Create();
        benchmark::DoNotOptimize(UseEveryTable(config));
        config.Dispose();
    }
}
BENCHMARK(BM_CreateAndFirstUseOfEveryTable)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheSameFiles(benchmark::State& state) {
    for (auto _ : state) {
        size_t elements = 0;
        for (const char* table : kTables) {
            std::ifstream in(std::string(DS_ASSETS_DIR) + "/Cfg/" + table + ".json", std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            engine::Json json;
            engine::ParseJson(text, json);
            elements += json.size();
        }
        benchmark::DoNotOptimize(elements);
    }
}
BENCHMARK(BM_BareParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
