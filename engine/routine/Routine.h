// A resumable routine: a C++20 coroutine used as a pull generator (MoveNext / Current). It yields what
// to wait for before the next step: the next frame (nullptr), seconds of game time, real seconds,
// a number of frames, or another routine that runs to its end first.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitForFrames {
    int frames = 1;
};

class Routine;

// What a routine yielded. Empty means "the next frame".
class Yield {
public:
    Yield() = default;
    Yield(std::nullptr_t) {}
    Yield(const WaitForSeconds& w) : value_(w) {}
    Yield(const WaitForSecondsRealtime& w) : value_(w) {}
    Yield(const WaitForFrames& w) : value_(w) {}
    Yield(Routine&& nested);
    Yield(std::shared_ptr<Routine> nested) : value_(std::move(nested)) {}

    bool IsNextFrame() const { return std::holds_alternative<std::monostate>(value_); }
    const WaitForSeconds* seconds() const { return std::get_if<WaitForSeconds>(&value_); }
    const WaitForSecondsRealtime* realSeconds() const { return std::get_if<WaitForSecondsRealtime>(&value_); }
    const WaitForFrames* frames() const { return std::get_if<WaitForFrames>(&value_); }
    Routine* nested() const;
    std::shared_ptr<Routine> nestedShared() const;

private:
    std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForFrames, std::shared_ptr<Routine>>
        value_;
};

class Routine {
public:
    struct promise_type {
        Yield current;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield y) {
            current = std::move(y);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs the routine to its next yield; false once it has ended (or is empty).
    bool MoveNext();
    const Yield& Current() const;
    bool Done() const { return !handle_ || handle_.done(); }
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

inline Yield::Yield(Routine&& nested) : value_(std::make_shared<Routine>(std::move(nested))) {}

inline Routine* Yield::nested() const {
    auto* p = std::get_if<std::shared_ptr<Routine>>(&value_);
    return p ? p->get() : nullptr;
}

inline std::shared_ptr<Routine> Yield::nestedShared() const {
    auto* p = std::get_if<std::shared_ptr<Routine>>(&value_);
    return p ? *p : nullptr;
}

// Handle of a routine started on a component; 0 is none.
using RoutineHandle = int64_t;

}  // namespace engine
