// Handle calls: resolve through the pool every time, then act through the service.
#include "engine/tween/TweenHandle.h"

#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {
// Implements the weak handle by looking the tween up from its slot and generation on every call,
// so no pointer is kept between calls. Queries read the TweenCore directly and fall back to false
// or zero when the lookup gives null. Kill, Complete, Pause, Play and Restart go through the
// service, while the Apply setters write to the core themselves. Delay and loops are refused once
// the tween sits in a sequence.
TweenService& Service() { return TweenService::Instance(); }

// Answers true when the setting must be skipped. Delay and loops both enter FullDuration, so
// changing them would alter the length of a tween already placed. The core must not be null;
// callers test it first.
bool RefuseNested(const TweenCore* core, const char* setting) {
    if (!core->nested()) return false;
    Log::Warning(std::string("Tweens: ") + setting + " of a tween placed in a sequence is fixed; ignored");
    return true;
}
}  // namespace

TweenCore* TweenHandle::core() const { return Service().Resolve(ref_); }

TweenHandle TweenHandle::Of(const TweenCore* core) { return TweenHandle(Service().RefOf(core)); }

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = core();
    if (!c || c->complete()) return false;
    // A child keeps its own playing flag when its sequence is paused, so every enclosing sequence
    // is checked, at any depth. Completion is tested only on the tween itself.
    for (const TweenCore* p = c; p; p = p->parent()) {
        if (!p->playing()) return false;
    }
    return true;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* c = core();
    return c && c->complete();
}

bool TweenHandle::IsNested() const {
    const TweenCore* c = core();
    return c && c->nested();
}

double TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0;
    // With delay 1, duration 2 and 3 loops this gives 7, or 2 without loops.
    return includeLoops ? c->FullDuration() : c->duration();
}

double TweenHandle::Elapsed() const {
    const TweenCore* c = core();
    return c ? c->elapsed() : 0.0;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* c = core();
    return c ? c->completedLoops() : 0;
}

// The lookup result is passed on unchecked in these five calls, so the service has to accept null.
void TweenHandle::Kill(bool complete) const { Service().Kill(core(), complete); }
void TweenHandle::Complete(bool withCallbacks) const { Service().Complete(core(), withCallbacks); }
void TweenHandle::Pause() const { Service().Pause(core()); }
void TweenHandle::Play() const { Service().Play(core()); }
void TweenHandle::Restart(bool includeDelay) const { Service().Restart(core(), includeDelay); }

void TweenHandle::ApplyEase(Ease ease, float overshoot, float period) const {
    if (TweenCore* c = core()) c->SetEase(ease, overshoot, period);
}

void TweenHandle::ApplyDelay(float seconds) const {
    TweenCore* c = core();
    if (c && !RefuseNested(c, "the delay")) c->SetDelay(seconds);
}

// A null type means the caller named none; the service's default is then read at this moment, not
// when the tween was created.
void TweenHandle::ApplyLoops(int loops, const LoopType* type) const {
    TweenCore* c = core();
    if (c && !RefuseNested(c, "the loops")) c->SetLoops(loops, type ? *type : Service().settings().defaultLoopType);
}

void TweenHandle::ApplyId(const TweenId& id) const {
    if (TweenCore* c = core()) c->id().Assign(id);
}

// A null target stores id 0, which leaves the tween with no target object.
void TweenHandle::ApplyTarget(const Object* target) const {
    if (TweenCore* c = core()) c->SetTarget(target ? target->GetInstanceID() : 0);
}

void TweenHandle::ApplyIgnoreTimeScale(bool on) const {
    if (TweenCore* c = core()) c->SetIgnoreTimeScale(on);
}

void TweenHandle::ApplyAutoKill(bool on) const {
    if (TweenCore* c = core()) c->SetAutoKill(on);
}

// Each event holds one callback, so setting it again replaces the earlier one, and an empty
// callback clears it.
void TweenHandle::ApplyCallback(Event event, TweenCallback callback) const {
    TweenCore* c = core();
    if (!c) return;
    switch (event) {
        case Event::Start: c->onStart = std::move(callback); break;
        case Event::Play: c->onPlay = std::move(callback); break;
        case Event::Update: c->onUpdate = std::move(callback); break;
        case Event::StepComplete: c->onStepComplete = std::move(callback); break;
        case Event::Complete: c->onComplete = std::move(callback); break;
        case Event::Kill: c->onKill = std::move(callback); break;
    }
}

// A null action becomes an empty callback, which Fire skips. Otherwise the lambda holds its own
// copy of the action, and InvokeIfAlive makes the check at call time, as the owner may go away
// before the event.
TweenCallback TweenHandle::FromAction(const Action& action) {
    if (action.IsNull()) return nullptr;
    return TweenCallback(action.owner(), [action] { action.InvokeIfAlive(); });
}

}  // namespace engine
