// System and simulated clocks.
#include "engine/runtime/Clock.h"

namespace engine {

// Takes dates from the wall clock, which can be adjusted, and elapsed time from steady_clock,
// which never runs backwards; a SimulatedClock starts at the current wall time.
int64_t SystemClock::UnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

SimulatedClock::SimulatedClock() : unixMillis_(static_cast<double>(SystemClock().UnixMillis())) {}

}  // namespace engine
