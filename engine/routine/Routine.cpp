// Coroutine handle ownership and stepping.
#include "engine/routine/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    Handle h = handle_;  // the routine object itself may move while the body runs
    h.resume();
    return !h.done();
}

const Yield& Routine::Current() const {
    static const Yield kNone;
    return handle_ && !handle_.done() ? handle_.promise().current : kNone;
}

}  // namespace engine
