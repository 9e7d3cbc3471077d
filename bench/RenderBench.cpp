// Drawing an unchanged frame through the null renderer: the canvas walk (images, texts, a placeholder
// sprite, a mask), the scene walk through an orthographic camera and a camera drawing into a texture
// shown by a raw image allocate nothing per frame. And the running school with its HUD drawn in software
// at 750 x 1334 (meshes, figures, panels): the median frame, unchanged (no allocation) and running,
// drawn again where it changed (as the game draws) and drawn whole.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include "framework/ui/UIManager.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

#include "AllocationCounter.h"
#include "TitleScene.h"

namespace {

using namespace engine;

void BuildCanvas() {
    SceneObject* canvasObject = SceneObject::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    SceneObject* list = SceneObject::Create("List", canvasObject, true);
    list->rectTransform()->SetSizeDelta({700.0f, 1200.0f});
    list->AddComponent<RectMask2D>();
    auto texture = std::make_shared<Texture>("Textures/Icon", 64, 64);
    auto sprite = std::make_shared<Sprite>("Textures/Icon", texture, Rect{0, 0, 64, 64});
    for (int row = 0; row < 40; ++row) {
        SceneObject* item = SceneObject::Create("row" + std::to_string(row), list, true);
        item->rectTransform()->SetAnchoredPosition({0.0f, 580.0f - 30.0f * static_cast<float>(row)});
        item->rectTransform()->SetSizeDelta({680.0f, 28.0f});
        item->AddComponent<Image>();
        SceneObject* icon = SceneObject::Create("icon", item, true);
        icon->rectTransform()->SetSizeDelta({24.0f, 24.0f});
        icon->AddComponent<Image>()->SetSprite(sprite);
        SceneObject* label = SceneObject::Create("label", item, true);
        label->rectTransform()->SetAnchorMin({0, 0});
        label->rectTransform()->SetAnchorMax({1, 1});
        label->AddComponent<Text>()->SetText("第" + std::to_string(row) + "名 <color=#49B341FF>通过</color> 学员");
    }
}

void BuildSchool() {
    SceneObject* camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    Camera* cam = camera->AddComponent<Camera>();
    cam->SetOrthographic(true);
    for (int i = 0; i < 20; ++i) {
        SceneObject* student = SceneObject::Create("Student" + std::to_string(i));
        student->transform().SetPosition({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, 0.0f});
        student->AddComponent<SkeletonFigure>();
    }
}

// A model on its own layer seen by a camera that draws into a texture, shown by a raw image.
void BuildModelViewer() {
    constexpr int kExhibitionLayer = 9;
    SceneObject* model = SceneObject::Create("Model");
    model->SetLayer(kExhibitionLayer);
    model->transform().SetPosition({200.0f, -1.0f, 5.0f});
    model->AddComponent<SkeletonFigure>();
    SceneObject* cameraObject = SceneObject::Create("ModelViewCamera");
    cameraObject->transform().SetPosition({200.0f, 0.0f, 0.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetCullingMask(1 << kExhibitionLayer);
    auto texture = std::make_shared<RenderTexture>(256, 256, 16);
    camera->SetTargetTexture(texture);
    SceneObject* canvas = SceneObject::Create("ViewerCanvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    SceneObject* shown = SceneObject::Create("Shown", canvas, true);
    shown->rectTransform()->SetSizeDelta({300.0f, 300.0f});
    shown->AddComponent<RawImage>()->SetTexture(texture);
}

enum class Scenery { CanvasOnly, School, SchoolAndModelViewer };

void MeasureFrames(benchmark::State& state, Scenery scenery) {
    Engine engine;
    BuildCanvas();
    if (scenery != Scenery::CanvasOnly) BuildSchool();
    if (scenery == Scenery::SchoolAndModelViewer) BuildModelViewer();
    NullRenderer null;
    FrameRenderer frame(null);
    frame.DrawFrame();  // first build of meshes, layouts and buffers
    frame.DrawFrame();
    const long long before = gAllocations.load();
    for (auto _ : state) frame.DrawFrame();
    const long long allocations = gAllocations.load() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(null.counts().drawCalls));
    state.counters["texture_draw_calls"] = benchmark::Counter(static_cast<double>(null.counts().targetDrawCalls));
    if (allocations != 0) state.SkipWithError("drawing an unchanged frame allocated");
}

void BM_UnchangedCanvasFrame(benchmark::State& state) { MeasureFrames(state, Scenery::CanvasOnly); }
BENCHMARK(BM_UnchangedCanvasFrame);

void BM_UnchangedCanvasAndSchoolFrame(benchmark::State& state) { MeasureFrames(state, Scenery::School); }
BENCHMARK(BM_UnchangedCanvasAndSchoolFrame);

void BM_UnchangedFrameWithACameraIntoATexture(benchmark::State& state) {
    MeasureFrames(state, Scenery::SchoolAndModelViewer);
}
BENCHMARK(BM_UnchangedFrameWithACameraIntoATexture);

constexpr float kFrame = 1.0f / 30;

// A lesson that does not end while the benchmark runs: the road's phases, many times over.
std::vector<std::string> EndlessLesson() {
    std::vector<std::string> script;
    for (int i = 0; i < 2000; ++i)
        for (const char* phase : {"part2_start", "part2_end", "part3", "part4_start", "part4_end", "part5"})
            script.emplace_back(phase);
    return script;
}

// The school entered as the title's tap enters it, with eight cars of every model on lessons, twenty
// students and six teachers, drawn by the software renderer.
struct DrawnSchool {
    std::unique_ptr<Engine> engine = LoadTitleScene("ds-render-bench");
    std::unique_ptr<SoftRenderer> soft;
    std::unique_ptr<FrameRenderer> frame;

    DrawnSchool() {
        engine->Step(kFrame);
        GameCtrl& ctrl = GameCtrl::Instance();
        UIManager::Instance().DestroyView("UIStartUp");  // as the title's tap takes it away, or it covers the school
        ctrl.EnterGame();
        SchoolCenter& school = *ctrl.SCHCenter();
        const auto& records = PlayerData::Instance().RuntimeInfo()->TeacherList();
        for (int i = 0; i < 6; ++i)
            if (Teacher* t = school.AddTeacher()) t->SetData(records.front());
        for (int i = 0; i < 20; ++i) school.AddStudent(1, false);
        for (int i = 0; i < 8; ++i) {
            ctrl.CCenter()->AddCar();
            if (Car* car = ctrl.CCenter()->CallCar(1001 + i)) car->SetOut(EndlessLesson(), false, 0);
        }
        for (int i = 0; i < 120; ++i) engine->Step(kFrame);
        std::string why;
        soft = SoftRenderer::Create({750, 1334}, why);
        if (soft) frame = std::make_unique<FrameRenderer>(*soft);
    }
};

DrawnSchool& TheSchool() {
    static DrawnSchool school;
    return school;
}

enum class Drawn { kChangesOnly, kWhole };

void MeasureSchool(benchmark::State& state, bool running, Drawn drawn = Drawn::kChangesOnly) {
    DrawnSchool& school = TheSchool();
    if (!school.frame) {
        state.SkipWithError("no software renderer");
        return;
    }
    school.soft->SetRedrawChangesOnly(drawn == Drawn::kChangesOnly);
    school.frame->DrawFrame();  // textures, text lines and buffers made
    school.frame->DrawFrame();
    long long allocations = 0;
    double redrawn = 0;
    for (auto _ : state) {
        if (running) {
            state.PauseTiming();
            school.engine->Step(kFrame);
            state.ResumeTiming();
        }
        const long long before = gAllocations.load();
        school.frame->DrawFrame();
        allocations += gAllocations.load() - before;
        redrawn += static_cast<double>(school.soft->redrawnPixels());
    }
    const auto perFrame = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["allocations_per_frame"] = benchmark::Counter(perFrame(static_cast<double>(allocations)));
    // The share of the frame's pixels drawn again: what changed from the frame before.
    state.counters["redrawn_share"] = benchmark::Counter(perFrame(redrawn) / (750.0 * 1334.0));
    if (!running && allocations != 0) state.SkipWithError("drawing an unchanged school frame allocated");
}

void BM_SoftwareSchoolFrameUnchanged(benchmark::State& state) { MeasureSchool(state, false); }
BENCHMARK(BM_SoftwareSchoolFrameUnchanged)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_SoftwareSchoolFrameRunning(benchmark::State& state) { MeasureSchool(state, true); }
BENCHMARK(BM_SoftwareSchoolFrameRunning)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The running school drawn whole each frame, as when all of it changes (the first frame, a scroll).
void BM_SoftwareSchoolFrameRunningDrawnWhole(benchmark::State& state) {
    MeasureSchool(state, true, Drawn::kWhole);
}
BENCHMARK(BM_SoftwareSchoolFrameRunningDrawnWhole)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
