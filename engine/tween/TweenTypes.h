// The small value types of the tween service: loop kinds, rotation and path modes, typing scramble
// modes, callbacks; and (TweenId.h) the id a tween can be tagged with.
// Every tween callback has an owner, checked at each call: once the owner is gone (freed, or its
// destroy pending) the callback is skipped. Owner::None() only for persistent managers.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Owner.h"
#include "engine/tween/TweenId.h"

namespace engine {

// Restart: every loop runs from the start. Yoyo: every other loop runs backwards. Incremental: every
// loop starts where the last one ended (the change adds up).
enum class LoopType { Restart, Yoyo, Incremental };

// Fast: each Euler axis takes the shorter way (at most 180 degrees). FastBeyond360: the whole
// difference is turned, so 360 is a full turn. WorldAxisAdd / LocalAxisAdd: the angles are added to
// the start rotation about the world or the local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Linear: straight segments. CatmullRom: a smooth curve through every point.
enum class PathType { Linear, CatmullRom };
// How a path follower would orient itself; movement is the same in every mode.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

// What stands in for the characters a typing tween has not reached yet.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

class TweenCallback {
public:
    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}
    TweenCallback(Owner owner, std::function<void()> fn) : owner_(owner), fn_(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // Calls when set and its owner lives.
    void operator()() const {
        if (fn_ && !owner_.Gone()) fn_();
    }

private:
    Owner owner_ = Owner::None();
    std::function<void()> fn_;
};

}  // namespace engine
