// What the game's sound costs: every clip of Audio/clips loaded with its WAV file's chunks checked, as
// the audio manager does as it wakes, and the same with every WAV decoded, as a run that mixes or
// sounds them pays once (goal: under 30 ms in all).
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

void LoadEveryClip(benchmark::State& state, bool decode) {
    TheEngine();
    engine::AudioClip::RegisterLoader();
    const std::vector<std::string> names = ClipNames();
    size_t samples = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            auto clip = engine::Resources::Load<engine::AudioClip>("Audio/" + name);
            if (clip && decode && clip->pcm()) samples += clip->pcm()->samples.size();
            benchmark::DoNotOptimize(clip);
            engine::Resources::Unload("Audio/" + name);
        }
    }
    state.counters["clips"] = static_cast<double>(names.size());
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
}

void BM_LoadEveryClip(benchmark::State& state) { LoadEveryClip(state, false); }
BENCHMARK(BM_LoadEveryClip)->Unit(benchmark::kMillisecond);

void BM_LoadAndDecodeEveryClip(benchmark::State& state) { LoadEveryClip(state, true); }
BENCHMARK(BM_LoadAndDecodeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
