// What starting the program costs, from the exec to the end of its first frame: headless (its data
// folder in memory, so that the quit save's two syncs are not the figure, and on disk, with them),
// headless with a screenshot of that frame, and in a window (skipped without a display; tools/bench.sh
// runs it under a virtual one). Each iteration is one run of the program with a fresh data folder,
// timed by hand.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


extern char** environ;

namespace {

enum class Data { kOnDisk, kInMemory };

// A fresh folder under the temporary one, or under /dev/shm (memory) where there is one.
std::string Folder(Data where, const char* name) {
    std::error_code ec;
    const bool memory = where == Data::kInMemory && std::filesystem::is_directory("/dev/shm", ec);
    const std::filesystem::path root = memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    const std::string folder = (root / name).string();
    std::filesystem::remove_all(folder, ec);
    return folder;
}

// Seconds the program took, or a negative number when it did not exit 0.
double RunOnce(std::vector<std::string> args, Data where) {
    const std::string data = Folder(where, "ds-bench-start");
    args.insert(args.begin(), DS_GAME_BINARY);
    args.push_back("--data");
    args.push_back(data);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 0, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void MeasureStarts(benchmark::State& state, const std::vector<std::string>& args, Data where = Data::kInMemory) {
    for (auto _ : state) {
        const double seconds = RunOnce(args, where);
        if (seconds < 0.0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state) { MeasureStarts(state, {"--headless", "--frames", "1"}); }
BENCHMARK(BM_StartToFirstHeadlessFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstHeadlessFrameSavedOnDisk(benchmark::State& state) {
    MeasureStarts(state, {"--headless", "--frames", "1"}, Data::kOnDisk);
}
BENCHMARK(BM_StartToFirstHeadlessFrameSavedOnDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole cost of a screenshot is this less the first figure: the surface, one drawn frame and the PNG.
void BM_StartToScreenshotOfTheFirstFrame(benchmark::State& state) {
    const std::string shot = Folder(Data::kInMemory, "ds-bench-start-shot.png");
    MeasureStarts(state, {"--headless", "--frames", "1", "--screenshot", shot});
}
BENCHMARK(BM_StartToScreenshotOfTheFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstWindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    MeasureStarts(state, {"--frames", "1"});
}
BENCHMARK(BM_StartToFirstWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
