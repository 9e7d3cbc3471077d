// Sequence building through the handle; the service checks every placement.
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenService.h"

namespace engine {

// Lets callers build a sequence through a chainable handle. Calls that place a tween go through
// Prepare, which resolves both handles to cores and asks the service whether the child may be
// nested. Calls that add a pause or callback have no child to check, so they only test that the
// sequence exists and has not started. A refused call changes nothing on the timeline and still
// returns the handle, so a chain carries on.
Sequence Sequence::Of(const SequenceCore* core) { return Sequence(TweenService::Instance().RefOf(core)); }

SequenceCore* Sequence::sequence() const {
    TweenCore* c = core();
    // The IsSequence test must come before the downcast, since a handle can refer to another kind
    // of tween.
    return c && c->IsSequence() ? static_cast<SequenceCore*>(c) : nullptr;
}

bool Sequence::Prepare(const TweenHandle& tween, const char* operation, SequenceCore*& seq, TweenCore*& child) const {
    seq = sequence();
    child = tween.core();
    return TweenService::Instance().Nest(seq, child, operation);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    SequenceCore* seq = nullptr;
    TweenCore* child = nullptr;
    // The child starts at the current duration: after a 2 second tween, a 3 second one starts at 2
    // and ends at 5.
    if (Prepare(tween, "Append", seq, child)) seq->Append(child);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    SequenceCore* seq = nullptr;
    TweenCore* child = nullptr;
    if (Prepare(tween, "Join", seq, child)) seq->Join(child);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    SequenceCore* seq = nullptr;
    TweenCore* child = nullptr;
    if (Prepare(tween, "Insert", seq, child)) seq->Insert(atSeconds, child);
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    SequenceCore* seq = nullptr;
    TweenCore* child = nullptr;
    // Earlier items move later by the child's full duration, and a following Join then starts at
    // 0.
    if (Prepare(tween, "Prepend", seq, child)) seq->Prepend(child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore* seq = sequence();
    if (seq && !seq->started()) seq->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SequenceCore* seq = sequence();
    if (seq && !seq->started()) seq->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Owner owner, std::function<void()> callback) {
    SequenceCore* seq = sequence();
    // A callback does not count as the element placed last, so a Join after it still lines up with
    // the earlier tween or pause.
    if (seq && !seq->started()) seq->AppendCallback(TweenCallback(owner, std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Owner owner, std::function<void()> callback) {
    SequenceCore* seq = sequence();
    if (seq && !seq->started()) seq->InsertCallback(atSeconds, TweenCallback(owner, std::move(callback)));
    return *this;
}

}  // namespace engine
