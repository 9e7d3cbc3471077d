// What loading the design tables costs: ConfigManager.Create plus the first use of every other table,
// against reading and parsing the same 21 files into bare JSON, and against simdjson reading, parsing
// and walking every value of them (the yardstick; where the build has simdjson).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef DS_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include "data/config/ConfigManager.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"

namespace {

// Times up to three ways through the same table files: the config manager's load with a first use
// of each table, a plain parse into JSON, and a simdjson parse that visits every value. The
// manager case needs the engine that TheEngine makes; the other two open the files themselves.
// Those two loop over this list, while the manager case follows the getters in UseEveryTable, so a
// table added to one must be added to the other for the times to stay comparable.
constexpr const char* kTables[] = {
    "Ornament",        "Staff",     "Theatre",       "Guide", "BlackManReward", "CarLife",     "Car",
    "UnlockCondition", "GuideTask", "Student",       "Store", "GameConfig",     "Dialog",      "System",
    "ExamGame",        "Question",  "ObstaclesGame", "Prop",  "SignIn",         "Achievement", "Turntable"};

engine::Engine& TheEngine() {
    // Function-local statics are built on the first call and then reused, so repeated runs of the
    // benchmark share one engine.
    static const std::string data = (std::filesystem::temp_directory_path() / "ds-bench-config").string();
    static engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data}};
    return engine;
}

// The sum has no meaning of its own; it makes the result depend on a call for each table, so none
// can be dropped.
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
    // Called ahead of the loop to keep engine start-up out of the measured time.
    TheEngine();
    for (auto _ : state) {
        ConfigManager& config = ConfigManager::Instance();
        config.Create();
        benchmark::DoNotOptimize(UseEveryTable(config));
        // Inside the loop, so the time covers disposal as well as loading.
        config.Dispose();
    }
}
BENCHMARK(BM_CreateAndFirstUseOfEveryTable)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheSameFiles(benchmark::State& state) {
    for (auto _ : state) {
        size_t elements = 0;
        for (const char* table : kTables) {
            std::ifstream in(std::string(DS_ASSETS_DIR) + "/Cfg/" + table + ".json", std::ios::binary);
            // The extra parentheses around the first iterator stop the line from being read as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            engine::Json json;
            engine::ParseJson(text, json);
            // Counts top-level entries only, unlike CountValues, so the totals of the two
            // benchmarks are not comparable.
            elements += json.size();
        }
        benchmark::DoNotOptimize(elements);
    }
}
BENCHMARK(BM_BareParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

#ifdef DS_HAVE_SIMDJSON
// Every value of the document is visited, as building the rows would.
size_t CountValues(simdjson::dom::element element) {
    // Starts at 1 for the element itself; keys are not counted. {"a":[1,2]} gives 4: the object,
    // the array and two numbers.
    size_t count = 1;
    if (element.is_array()) {
        for (simdjson::dom::element child : element.get_array()) count += CountValues(child);
    } else if (element.is_object()) {
        for (simdjson::dom::key_value_pair field : element.get_object()) count += CountValues(field.value);
    }
    return count;
}

void BM_SimdjsonReadParseAndWalkOfTheSameFiles(benchmark::State& state) {
    // Kept across iterations so that its buffers are reused. A parsed document lives in the
    // parser's memory until the next load, so each is counted before the next file is read.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        size_t values = 0;
        for (const char* table : kTables) {
            simdjson::dom::element doc;
            // get returns an error code, which is true on failure.
            if (parser.load(std::string(DS_ASSETS_DIR) + "/Cfg/" + table + ".json").get(doc)) {
                state.SkipWithError("simdjson cannot read a table");
                return;
            }
            values += CountValues(doc);
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_SimdjsonReadParseAndWalkOfTheSameFiles)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
