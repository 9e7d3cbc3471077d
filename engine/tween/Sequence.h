// Handle of a sequence: tweens, pauses and callbacks on one timeline. Append places after everything
// so far, Join beside the tween or pause placed last, Insert at a time, Prepend before everything.
// A tween can join one sequence, before it has started; a sequence takes children until it starts.
#pragma once

#include "engine/tween/TweenSetters.h"

namespace engine {

class SequenceCore;

class Sequence : public TweenSetters<Sequence> {
public:
    Sequence() = default;
    static Sequence Of(const SequenceCore* core);

    Sequence& Append(const TweenHandle& tween);
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // The callback is skipped once its owner is gone.
    Sequence& AppendCallback(Owner owner, std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, Owner owner, std::function<void()> callback);

private:
    using TweenSetters<Sequence>::TweenSetters;
    SequenceCore* sequence() const;
    // The sequence and the child when the child may be placed; nulls (after a warning) otherwise.
    bool Prepare(const TweenHandle& tween, const char* operation, SequenceCore*& sequence, TweenCore*& child) const;
};

}  // namespace engine
