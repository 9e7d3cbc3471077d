// Interface layout of an unchanged canvas: re-reading every graphic's mesh, world corners and draw
// colour and every text's layout (what a renderer does each frame) allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include "AllocationCounter.h"

namespace {

using namespace engine;

// An unchanged canvas is laid out and read back over and over, and a single heap allocation in the
// timed loop turns the run into an error. BuildPanel creates the rows once and hands back plain
// pointers to their graphics and texts, which the frame lambda then walks without touching the
// scene objects again. The pointers are usable only while those objects live, so nothing may be
// destroyed between building and measuring.
struct Panel {
    std::vector<Graphic*> graphics;
    std::vector<Text*> texts;
};

Panel BuildPanel(SceneObject* canvas) {
    Panel panel;
    for (int row = 0; row < 40; ++row) {
        SceneObject* item = SceneObject::Create("row" + std::to_string(row), canvas, true);
        // Rows are 28 high and 30 apart, which leaves a gap of 2: row 0 sits at 600 and row 39 at
        // -570.
        item->rectTransform()->SetAnchoredPosition({0.0f, 600.0f - 30.0f * static_cast<float>(row)});
        item->rectTransform()->SetSizeDelta({700.0f, 28.0f});
        item->AddComponent<CanvasGroup>()->alpha = 0.9f;
        panel.graphics.push_back(item->AddComponent<Image>());
        SceneObject* label = SceneObject::Create("label", item, true);
        label->rectTransform()->SetAnchorMin({0, 0});
        label->rectTransform()->SetAnchorMax({1, 1});
        // With the anchors stretched to the parent's corners, the size is relative to it: 700 - 20
        // = 680 wide and the full 28 high.
        label->rectTransform()->SetSizeDelta({-20, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText("第" + std::to_string(row) + "名 <color=#49B341FF>通过</color> 学员");
        label->AddComponent<Outline>();
        // A text goes into both lists, since its mesh and its layout are read separately; 40 rows
        // give 80 graphics and 40 texts.
        panel.graphics.push_back(text);
        panel.texts.push_back(text);
    }
    return panel;
}

void BM_UnchangedCanvasLayout(benchmark::State& state) {
    Engine engine;
    SceneObject* canvasObject = SceneObject::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    Panel panel = BuildPanel(canvasObject);
    auto frame = [&panel] {
        Canvas::UpdateCanvases();
        // Summing the values and returning them gives the caller a result to keep, so the reads
        // can't be dropped as unused.
        float sum = 0.0f;
        for (Graphic* g : panel.graphics) {
            sum += static_cast<float>(g->mesh().currentVertCount());
            sum += g->worldCorners()[2].x + g->drawColor().a;
        }
        for (Text* t : panel.texts) sum += t->layout().contentWidth();
        return sum;
    };
    frame();  // first build
    const long long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(frame());
    const long long allocations = gAllocations.load() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The raw total is tested, not the average, so even one allocation in 1000 frames, shown as
    // 0.001, fails the run.
    if (allocations != 0) state.SkipWithError("layout of an unchanged canvas allocated");
}
BENCHMARK(BM_UnchangedCanvasLayout);

}  // namespace

BENCHMARK_MAIN();
