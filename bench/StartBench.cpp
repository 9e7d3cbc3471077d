// What starting the program costs, from the exec to the end of its first frame: headless, and in a
// window (skipped without a display; tools/bench.sh runs it under a virtual one). Each iteration is
// one run of the program with a fresh data folder, timed by hand.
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

// Seconds the program took, or a negative number when it did not exit 0.
double RunOnce(std::vector<std::string> args) {
    const std::string data = (std::filesystem::temp_directory_path() / "ds-bench-start").string();
    std::filesystem::remove_all(data);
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

void MeasureStarts(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const double seconds = RunOnce(args);
        if (seconds < 0.0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state) { MeasureStarts(state, {"--headless", "--frames", "1"}); }
BENCHMARK(BM_StartToFirstHeadlessFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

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
