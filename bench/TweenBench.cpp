// What the tween service costs per frame, and that a running game allocates nothing for it: 200
// tweens and 40 sequences stepped every frame, and tweens made and killed through the pool. The
// "allocs" counters count heap allocations per iteration and must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include "AllocationCounter.h"

namespace {

// Both benchmarks share one engine, built on the first call here and kept until the process exits,
// so each sets the tween service up with Tweens::Init and clears away its own tweens and objects.
// Each warms up first, then reads gAllocations, runs its timed loop and reports the difference
// averaged over the iterations. The engine is never stepped: tweens advance only when a benchmark
// calls TweenService::Update itself.
engine::Engine& TheEngine() {
    static const std::string data = (std::filesystem::temp_directory_path() / "ds-bench-tween").string();
    static engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data}};
    return engine;
}

struct Scene {
    std::vector<engine::SceneObject*> objects;
};

// 200 endless tweens of every common kind (the sequences' children among them), and 40 sequences.
Scene StartTweens() {
    using namespace engine;
    TweenSettings settings;
    // Each of the 40 objects gets four free-standing tweens and one sequence holding one child
    // tween, so 40 x 5 = 200 tweens and 40 sequences fit the capacities set here. Raise these when
    // adding more.
    settings.tweenCapacity = 200;
    settings.sequenceCapacity = 50;
    Tweens::Init(settings);
    Scene scene;
    for (int i = 0; i < 40; ++i) {
        SceneObject* obj = SceneObject::Create("Bench", nullptr, true);
        scene.objects.push_back(obj);
        Transform* t = &obj->transform();
        auto* image = obj->AddComponent<Image>();
        TransformTweens::LocalMove(t, glm::vec3(100.0f, 0, 0), 1.0f).SetLoops(-1, LoopType::Yoyo);
        TransformTweens::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId(t->GetInstanceID());
        TransformTweens::LocalRotate(t, {0, 0, 360}, 3.0f, RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Incremental);
        GraphicTweens::Fade(image, 0.0f, 2.0f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
        // One pass lasts 0.75 s, 0.5 s of movement and a 0.25 s gap, so the callback and the
        // restart recur throughout the measured frames.
        Tweens::NewSequence()
            .Append(RectTransformTweens::AnchorPosY(obj->rectTransform(), 40.0f, 0.5f))
            .AppendInterval(0.25f)
            .AppendCallback(engine::Owner::None(), [] {})
            .SetLoops(-1, LoopType::Restart)
            .SetId("bench_seq");
    }
    return scene;
}

void BM_StepFrameOf200TweensAnd40Sequences(benchmark::State& state) {
    TheEngine();
    Scene scene = StartTweens();
    auto& service = engine::TweenService::Instance();
    // Sixty steps of 1/30 s make two seconds, enough for the fade's first pass and two full passes
    // of the sequence, so first-time work there stays out of the count.
    for (int i = 0; i < 60; ++i) service.Update(1.0f / 30, 1.0f / 30);  // warm-up
    const long long before = gAllocations.load();
    for (auto _ : state) service.Update(1.0f / 30, 1.0f / 30);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    // Tweens go before their targets, so none is left pointing at a destroyed object in the
    // service that the next run also uses.
    engine::Tweens::KillAll();
    for (auto* obj : scene.objects) engine::Object::DestroyImmediate(obj);
}
BENCHMARK(BM_StepFrameOf200TweensAnd40Sequences);

void BM_MakeAndKillThroughThePool(benchmark::State& state) {
    using namespace engine;
    TheEngine();
    Tweens::Init(TweenSettings{});
    SceneObject* obj = SceneObject::Create("Pooled");
    Transform* t = &obj->transform();
    // Making and killing a few tweens before the count starts leaves the pool something to reuse.
    for (int i = 0; i < 4; ++i) TransformTweens::LocalMove(t, glm::vec3(1.0f), 1.0f).SetId(int64_t{1}).Kill();
    const long long before = gAllocations.load();
    for (auto _ : state) {
        Tween tween = TransformTweens::LocalMove(t, glm::vec3(1.0f), 1.0f).SetEase(Ease::OutBack).SetId(int64_t{1});
        TweenService::Instance().Update(1.0f / 30, 1.0f / 30);
        // After a single 1/30 s step the 1 s tween is still running, so this kill by id is what
        // ends it, and one tween at most is alive per iteration.
        Tweens::Kill(int64_t{1});
        benchmark::DoNotOptimize(tween);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    Object::DestroyImmediate(obj);
}
BENCHMARK(BM_MakeAndKillThroughThePool);

}  // namespace

BENCHMARK_MAIN();
