// The device clock and the real time since start-up, as a replaceable service. Headless runs and tests
// use the simulated clock, which advances by exactly each frame's step.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Device clock: milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UnixMillis() const = 0;
    // Real seconds since the engine started.
    virtual double RealtimeSinceStartup() const = 0;
    // Called once at the start of every frame with the frame's step.
    virtual void OnFrame(double /*step*/) {}
};

class SystemClock final : public Clock {
public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    int64_t UnixMillis() const override;
    double RealtimeSinceStartup() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

class SimulatedClock : public Clock {
public:
    // Starts at the system's current time unless given one.
    SimulatedClock();
    explicit SimulatedClock(int64_t unixMillis) : unixMillis_(static_cast<double>(unixMillis)) {}

    int64_t UnixMillis() const override { return static_cast<int64_t>(unixMillis_); }
    double RealtimeSinceStartup() const override { return realtime_; }
    void OnFrame(double step) override { Advance(step); }

    void Advance(double seconds) {
        realtime_ += seconds;
        unixMillis_ += seconds * 1000.0;
    }
    // Moves only the device clock, as a user changing the time in the settings would.
    void SetUnixMillis(int64_t unixMillis) { unixMillis_ = static_cast<double>(unixMillis); }

private:
    double unixMillis_;
    double realtime_ = 0.0;
};

}  // namespace engine
