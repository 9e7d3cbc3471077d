// The small value types of the tween service: loop kinds, rotation and path modes, typing scramble
// modes, callbacks; and (TweenId.h) the id a tween can be tagged with.
#pragma once

#include <functional>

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

using TweenCallback = std::function<void()>;

}  // namespace engine
