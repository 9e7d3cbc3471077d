// What leaving a frame costs: the title frame drawn by the software renderer, a full interface over
// the school drawn the same way, its PNG screenshot, and the save with its two syncs (a changed state,
// and an unchanged one, which writes nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/app/GameComponents.h"

#include "AllocationCounter.h"
#include "TitleScene.h"

namespace {

using namespace engine;

// Heap allocations per iteration since `before`, printed with the times.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

std::unique_ptr<Engine> TitleScene() {
    auto engine = LoadTitleScene("ds-bench-output");
    for (int i = 0; i < 30; ++i) engine->Step(1.0f / 30.0f);
    return engine;
}

std::unique_ptr<SoftRenderer> Surface(benchmark::State& state) {
    std::string why;
    auto soft = SoftRenderer::Create({Screen::width(), Screen::height()}, why);
    if (!soft) state.SkipWithError(("no software renderer: " + why).c_str());
    return soft;
}

// Draws the scene into `soft` to settle it, then once per iteration, counting allocations; each
// frame is drawn whole, as if all of it had changed (RenderBench measures frames drawn as they change).
void DrawSteadyFrames(benchmark::State& state, SoftRenderer& soft) {
    soft.SetRedrawChangesOnly(false);
    FrameRenderer frame(soft);
    frame.DrawFrame();
    frame.DrawFrame();  // the renderer keeps two frames' draws: both settled
    const long long before = gAllocations.load();
    for (auto _ : state) frame.DrawFrame();
    ReportAllocations(state, before);
}

void BM_SoftwareTitleFrame(benchmark::State& state) {
    auto engine = TitleScene();
    auto soft = Surface(state);
    if (!soft) return;
    DrawSteadyFrames(state, *soft);
}
BENCHMARK(BM_SoftwareTitleFrame)->Unit(benchmark::kMillisecond);

// The title scene under a full interface: a backdrop, 12 rows of panels with an icon and a label
// each, and a bottom bar of 5 buttons.
void BuildHud() {
    SceneObject* canvas = SceneObject::Create("Hud", nullptr, true);
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->SetSortingOrder(10);
    auto stretch = [](SceneObject* obj) {
        obj->rectTransform()->SetAnchorMin({0, 0});
        obj->rectTransform()->SetAnchorMax({1, 1});
        obj->rectTransform()->SetSizeDelta({0, 0});
    };
    SceneObject* backdrop = SceneObject::Create("Backdrop", canvas, true);
    stretch(backdrop);
    backdrop->AddComponent<Image>()->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    for (int row = 0; row < 12; ++row) {
        SceneObject* panel = SceneObject::Create("Row" + std::to_string(row), canvas, true);
        panel->rectTransform()->SetAnchoredPosition({0.0f, 560.0f - 90.0f * static_cast<float>(row)});
        panel->rectTransform()->SetSizeDelta({700.0f, 80.0f});
        panel->AddComponent<Image>()->SetColor({0.95f, 0.9f, 0.8f, 1.0f});
        SceneObject* icon = SceneObject::Create("Icon", panel, true);
        icon->rectTransform()->SetAnchoredPosition({-300.0f, 0.0f});
        icon->rectTransform()->SetSizeDelta({64.0f, 64.0f});
        icon->AddComponent<Image>()->SetColor({0.3f, 0.6f, 0.3f, 1.0f});
        SceneObject* label = SceneObject::Create("Label", panel, true);
        stretch(label);
        label->AddComponent<Text>()->SetText("学员 " + std::to_string(row) + " 通过");
    }
    for (int i = 0; i < 5; ++i) {
        SceneObject* button = SceneObject::Create("Button" + std::to_string(i), canvas, true);
        button->rectTransform()->SetAnchoredPosition({-300.0f + 150.0f * static_cast<float>(i), -600.0f});
        button->rectTransform()->SetSizeDelta({140.0f, 110.0f});
        button->AddComponent<Image>()->SetColor({0.9f, 0.5f, 0.2f, 1.0f});
    }
}

void BM_SoftwareHudOverTheSchool(benchmark::State& state) {
    auto engine = TitleScene();
    BuildHud();
    auto soft = Surface(state);
    if (!soft) return;
    DrawSteadyFrames(state, *soft);
}
BENCHMARK(BM_SoftwareHudOverTheSchool)->Unit(benchmark::kMillisecond);

void BM_ScreenshotOfTheTitleFrame(benchmark::State& state) {
    auto engine = TitleScene();
    auto soft = Surface(state);
    if (!soft) return;
    FrameRenderer frame(*soft);
    frame.DrawFrame();
    const std::string file = TempPath("ds-bench-screenshot.png");
    std::string why;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        if (!soft->SavePng(file, why)) state.SkipWithError(why.c_str());
    }
    ReportAllocations(state, before);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ScreenshotOfTheTitleFrame)->Unit(benchmark::kMillisecond);

// The player's save is about 3 KB of text.
void MeasureSave(benchmark::State& state, bool changeEachTime) {
    const std::string folder = TempPath("ds-bench-save");
    std::filesystem::remove_all(folder);
    SettingsStore store(folder);
    const std::string save(3000, 'x');
    int64_t n = 0;
    store.SetString("player", save + std::to_string(n));
    store.Save();
    const long long before = gAllocations.load();
    for (auto _ : state) {
        if (changeEachTime) store.SetString("player", save + std::to_string(++n));
        if (!store.Save()) state.SkipWithError("the save failed");
    }
    ReportAllocations(state, before);
}

void BM_SaveOfAChangedState(benchmark::State& state) { MeasureSave(state, true); }
BENCHMARK(BM_SaveOfAChangedState)->Unit(benchmark::kMillisecond);

void BM_SaveOfTheStateAlreadySaved(benchmark::State& state) { MeasureSave(state, false); }
BENCHMARK(BM_SaveOfTheStateAlreadySaved)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
