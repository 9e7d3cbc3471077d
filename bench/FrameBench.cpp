// What one frame costs: the title scene stepped headless (without drawing, as a headless run does, and
// drawn into the null renderer, as every run with a picture does), a component lookup by type, and one
// image under 8, 16 and 32 nested rectangles drawn each frame. Every case counts heap allocations
// per frame and fails when a steady frame allocates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "framework/app/GameComponents.h"

#include "AllocationCounter.h"
#include "TitleScene.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 30.0f;

void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = gAllocations.load() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}


void BM_HeadlessTitleFrame(benchmark::State& state) {
    auto engine = LoadTitleScene("ds-bench-frame");
    for (int i = 0; i < 300; ++i) engine->Step(kStep);  // past the start-up routines
    const long long before = gAllocations.load();
    for (auto _ : state) engine->Step(kStep);
    CountAllocations(state, before);
}
BENCHMARK(BM_HeadlessTitleFrame);

void BM_TitleFrameDrawnIntoTheNullRenderer(benchmark::State& state) {
    auto engine = LoadTitleScene("ds-bench-frame-drawn");
    NullRenderer null;
    FrameRenderer frame(null);
    frame.AttachTo(*engine);
    for (int i = 0; i < 300; ++i) engine->Step(kStep);
    const long long before = gAllocations.load();
    for (auto _ : state) engine->Step(kStep);
    CountAllocations(state, before);
    state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(null.counts().drawCalls));
}
BENCHMARK(BM_TitleFrameDrawnIntoTheNullRenderer);

// The lookups a frame walk makes on an interface element with several components.
void BM_ComponentLookupsOnAnElement(benchmark::State& state) {
    Engine engine;
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    SceneObject* element = SceneObject::Create("Element", canvas, true);
    element->AddComponent<CanvasGroup>();
    element->AddComponent<Text>();
    element->AddComponent<Outline>();
    auto lookups = [element] {
        benchmark::DoNotOptimize(element->GetComponent<Canvas>());
        benchmark::DoNotOptimize(element->GetComponent<Graphic>());
        benchmark::DoNotOptimize(element->GetComponent<CanvasGroup>());
        benchmark::DoNotOptimize(element->GetComponent<Image>());
        benchmark::DoNotOptimize(Canvas::Of(*element));
    };
    lookups();  // the first lookup of a type by a class fills its cell of the cast table
    const long long before = gAllocations.load();
    for (auto _ : state) lookups();
    CountAllocations(state, before);
}
BENCHMARK(BM_ComponentLookupsOnAnElement);

// One image under `depth` nested rectangles, drawn every frame: the hierarchy walks of the frame.
void BM_ImageUnderNestedRects(benchmark::State& state) {
    Engine engine;
    SceneObject* parent = SceneObject::Create("Canvas", nullptr, true);
    parent->AddComponent<CanvasScaler>();
    parent->AddComponent<Canvas>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        parent = SceneObject::Create("Rect" + std::to_string(i), parent, true);
        parent->rectTransform()->SetAnchorMin({0.0f, 0.0f});
        parent->rectTransform()->SetAnchorMax({1.0f, 1.0f});
        parent->rectTransform()->SetSizeDelta({-4.0f, -4.0f});
        parent->transform().SetLocalScale({1.001f, 1.0f, 1.0f});
    }
    SceneObject::Create("Image", parent, true)->AddComponent<Image>();
    NullRenderer null;
    FrameRenderer frame(null);
    frame.DrawFrame();
    const long long before = gAllocations.load();
    for (auto _ : state) frame.DrawFrame();
    CountAllocations(state, before);
}
BENCHMARK(BM_ImageUnderNestedRects)->Arg(8)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
