// What preloading the game's sound costs at start-up: every clip of Audio/clips loaded and its WAV
// decoded, as the audio manager does as it wakes (goal: under 30 ms in all).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"

namespace {

engine::Engine& TheEngine() {
    static const std::string data = (std::filesystem::temp_directory_path() / "ds-bench-audio").string();
    static engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data, .headless = true}};
    return engine;
}

std::vector<std::string> ClipNames() {
    engine::Json listing;
    engine::ParseJsonOrLog(engine::Resources::ReadText("Audio/clips").value_or("{}"), listing, "clips: ");
    std::vector<std::string> names;
    for (const auto& name : listing.value("clips", engine::Json::array())) names.push_back(name.get<std::string>());
    return names;
}

void BM_LoadAndDecodeEveryClip(benchmark::State& state) {
    TheEngine();
    engine::AudioClip::RegisterLoader();
    const std::vector<std::string> names = ClipNames();
    size_t samples = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            auto clip = engine::Resources::Load<engine::AudioClip>("Audio/" + name);
            if (clip && clip->pcm()) samples += clip->pcm()->samples.size();
            engine::Resources::Unload("Audio/" + name);
        }
    }
    state.counters["clips"] = static_cast<double>(names.size());
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadAndDecodeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
