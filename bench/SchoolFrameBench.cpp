// A full school's frame without drawing: the real scene and tables with every centre, a dozen cars on
// endless lessons, forty students walking and a dozen teachers strolling. Prints the frame time (the
// median of the repetitions) and the allocations per frame, with the share of frames that allocate.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kCars = 12;
constexpr int kStudents = 40;
constexpr int kTeachers = 12;

// A lesson that does not end while the benchmark runs: the road's phases, many times over.
std::vector<std::string> EndlessLesson() {
    std::vector<std::string> script;
    for (int i = 0; i < 2000; ++i)
        for (const char* state : {"part2_start", "part2_end", "part3", "part4_start", "part4_end", "part5"})
            script.emplace_back(state);
    return script;
}

struct School {
    std::unique_ptr<engine::Engine> engine;

    School() {
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = DS_ASSETS_DIR,
                                                                        .dataDir = "/tmp/ds-school-bench"});
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::SceneLoader::Load("Scenes/Main");
        engine->Step(kFrame);
        GameCtrl& ctrl = GameCtrl::Instance();
        ctrl.EnterGame();  // as the title's tap does
        SchoolCenter& school = *ctrl.SCHCenter();
        const auto& records = PlayerData::Instance().RuntimeInfo()->TeacherList();
        for (int i = 0; i < kTeachers; ++i)
            if (Teacher* t = school.AddTeacher()) t->SetData(records.front());
        for (int i = 0; i < kStudents; ++i) school.AddStudent(1, false);
        for (int i = 0; i < kCars; ++i) {
            ctrl.CCenter()->AddCar();
            if (Car* car = ctrl.CCenter()->CallCar(1001 + i % 2)) car->SetOut(EndlessLesson(), false, 0);
        }
        for (int i = 0; i < 300; ++i) engine->Step(kFrame);  // pools, figures and paths warmed up
    }
};

School& TheSchool() {
    static School school;
    return school;
}

void BM_SchoolFrame(benchmark::State& state) {
    engine::Engine& engine = *TheSchool().engine;
    long long allocations = 0;
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        engine.Step(kFrame);
        const long long made = gAllocations.load() - before;
        allocations += made;
        if (made != 0) ++allocatingFrames;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / frames);
    state.counters["students"] = benchmark::Counter(
        static_cast<double>(GameCtrl::Instance().SCHCenter()->ActiveStudentList().size()));
}
BENCHMARK(BM_SchoolFrame)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
