// Frame stepping, kills and the sweep of the tween service. Every entry point that can run tween
// callbacks holds the lock; killed tweens are swept (and recycled) only when the last lock is let go,
// so no callback ever sees its tween's object handed out again.
#include "engine/tween/TweenService.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// Steps the root tweens in active_ and carries out kills in two stages. MarkKilled flags a tween,
// ends its handles and requests a sweep; the Lock that brings lockDepth_ back to zero then runs
// Sweep, which compacts active_ and gives the dead to the pool. Until then a pointer held by a
// walk or further up the stack stays valid, so MarkKilled must run under a Lock. A nested tween
// can linger in active_ until a sweep, which is why the walks test parent_.
class TweenService::Lock {
public:
    explicit Lock(TweenService& service) : service_(service) { ++service_.lockDepth_; }
    ~Lock() {
        // KillById holds depth 1 and a Kill inside it depth 2, so the inner unlock gets back to 1
        // and sweeps nothing; the walk's own unlock does.
        if (--service_.lockDepth_ == 0 && service_.sweepPending_) service_.Sweep();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    TweenService& service_;
};

// Never destroyed: an engine kept in a static may tear its scenes down (and reach the service
// through its driver) after function statics are gone.
TweenService& TweenService::Instance() {
    static TweenService* const service = new TweenService();
    return *service;
}

void TweenService::Init(const TweenSettings& settings) {
    settings_ = settings;
    SetCapacity(settings.tweenCapacity, settings.sequenceCapacity);
    EnsureDriver();
}

void TweenService::SetCapacity(int tweens, int sequences) {
    settings_.tweenCapacity = tweens > 0 ? tweens : 1;
    settings_.sequenceCapacity = sequences > 0 ? sequences : 1;
    const size_t total = static_cast<size_t>(settings_.tweenCapacity + settings_.sequenceCapacity);
    active_.reserve(total);
    doomed_.reserve(total);
    pool_.Reserve(total);
}

void TweenService::EnsureDriver() {
    if (!Engine::HasInstance() || driver_) return;
    SceneObject* host = SceneObject::Create(TweenDriver::kObjectName);
    host->DontDestroyOnLoad();
    driver_ = host->AddComponent<TweenDriver>();
}

void TweenService::OnDriverGone(const TweenDriver* driver) {
    // A driver other than the linked one must not stop the tweens. The link is dropped before
    // Shutdown, so a later Spawn can create a new driver.
    if (driver_.id() != driver->GetInstanceID()) return;
    driver_.Reset();
    Shutdown();
}

void TweenService::NoteSpawn(bool sequence) {
    int& count = sequence ? activeSequences_ : activeTweens_;
    int& capacity = sequence ? settings_.sequenceCapacity : settings_.tweenCapacity;
    if (++count <= capacity) return;
    // The 201st tween at capacity 200 raises it to 301; the + 1 lets a capacity of 1 grow too.
    // Killed tweens count until ReleaseTree.
    const int raised = capacity + capacity / 2 + 1;
    Log::Warning("Tweens: more than " + std::to_string(capacity) + (sequence ? " sequences" : " tweens") +
                 " at once; room raised to " + std::to_string(raised));
    SetCapacity(sequence ? settings_.tweenCapacity : raised, sequence ? raised : settings_.sequenceCapacity);
}

bool TweenService::TargetGone(const TweenCore* tween) { return !TweenTarget::UsableOrNone(tween->targetId()); }

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    Lock lock(*this);
    // Index and fixed count instead of iterators: a callback may spawn a tween, and that push_back
    // can move the storage of active_.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = active_[i];
        if (tween->killed_ || tween->parent_ || tween->complete_ || !tween->playing_) continue;
        if (TargetGone(tween)) {
            LoseTarget(tween);
            continue;
        }
        tween->Advance(tween->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
        AfterStep(tween);
    }
}

void TweenService::AfterStep(TweenCore* tween) {
    // A callback of the step may already have killed the tween. A lost target is tested before
    // completion so that the kill stays quiet, without onKill.
    if (tween->killed_) return;
    if (tween->targetLost_) {
        LoseTarget(tween);
    } else if (tween->complete_ && tween->autoKill_) {
        MarkKilled(tween, false);
    }
}

// Quiet: the callbacks of a tween whose object is gone would reach into that object.
void TweenService::LoseTarget(TweenCore* tween) {
    if (!settings_.safeMode) Log::Warning("Tweens: the target of a tween was destroyed; the tween is killed");
    MarkKilled(tween, true);
}

void TweenService::MarkKilled(TweenCore* tween, bool quiet) {
    if (tween->killed_) return;
    // Set before any callback, so an onKill that leads back to this tween stops at the guard
    // above. Retire also comes first: inside onKill the tween's own handle already reads as
    // inactive.
    tween->killed_ = true;
    pool_.Retire(tween);
    sweepPending_ = true;
    if (tween->IsSequence()) {
        static_cast<SequenceCore*>(tween)->ForEachChild([&](TweenCore* child) { MarkKilled(child, quiet); });
    }
    if (!quiet && tween->onKill) tween->onKill();
}

void TweenService::Sweep() {
    sweepPending_ = false;
    doomed_.clear();
    size_t kept = 0;
    // With A alive, B killed, C nested and D alive, active_ becomes A, D and doomed_ holds B;
    // creation order is kept.
    for (TweenCore* tween : active_) {
        if (tween->parent_) continue;  // placed in a sequence since: run by it
        if (tween->killed_) {
            doomed_.push_back(tween);
        } else {
            active_[kept++] = tween;
        }
    }
    active_.resize(kept);
    // Releasing waits until active_ is compacted: it can free a child that active_ still listed,
    // and the loop above would then read a deleted object.
    for (TweenCore* tween : doomed_) ReleaseTree(tween);
    doomed_.clear();
}

void TweenService::ReleaseTree(TweenCore* tween) {
    if (tween->IsSequence()) {
        // Children go first, while the sequence still has the list that names them.
        static_cast<SequenceCore*>(tween)->ForEachChild([&](TweenCore* child) { ReleaseTree(child); });
        --activeSequences_;
    } else {
        --activeTweens_;
    }
    const size_t keep = static_cast<size_t>(settings_.tweenCapacity + settings_.sequenceCapacity);
    pool_.Release(tween, settings_.recycleTweens, keep);
}

bool TweenService::Kill(TweenCore* tween, bool complete) {
    if (!tween || tween->killed_ || tween->parent_) return false;
    Lock lock(*this);
    if (complete && !tween->complete_) {
        if (TargetGone(tween)) {
            LoseTarget(tween);
            return true;
        }
        // Callbacks run here may kill the tween, and LoseTarget below does so quietly; the last
        // MarkKilled then returns at its guard, so onKill does not follow.
        tween->Complete(true);
        if (tween->targetLost_) LoseTarget(tween);
    }
    MarkKilled(tween, false);
    return true;
}

bool TweenService::Complete(TweenCore* tween, bool withCallbacks) {
    if (!tween || tween->killed_ || tween->parent_) return false;
    Lock lock(*this);
    if (TargetGone(tween)) {
        LoseTarget(tween);
        return true;
    }
    tween->Complete(withCallbacks);
    // Killed here only with autoKill_ or a lost target; otherwise it stays listed as complete, and
    // Restart still accepts it.
    AfterStep(tween);
    return true;
}

bool TweenService::Pause(TweenCore* tween) {
    if (!tween || tween->killed_ || tween->parent_) return false;
    tween->Pause();
    return true;
}

bool TweenService::Play(TweenCore* tween) {
    if (!tween || tween->killed_ || tween->parent_) return false;
    Lock lock(*this);
    tween->Play();
    return true;
}

bool TweenService::Restart(TweenCore* tween, bool includeDelay) {
    if (!tween || tween->killed_ || tween->parent_) return false;
    Lock lock(*this);
    tween->Restart(includeDelay);
    if (tween->targetLost_) LoseTarget(tween);
    return true;
}

bool TweenService::Nest(SequenceCore* sequence, TweenCore* child, const char* operation) {
    const char* problem = nullptr;
    if (!sequence || sequence->killed_) {
        problem = "the sequence is no longer active";
    } else if (sequence->started_) {
        problem = "the sequence has already started";
    } else if (!child || child->killed_) {
        problem = "the tween is no longer active";
    } else if (child->parent_ || child->started_ || child == sequence) {
        problem = "only a root tween that has not started can be placed in a sequence";
    }
    // Climbs from the sequence to its root: if B is inside A, placing A in B meets A on the way
    // and is refused, which keeps the parent chain free of cycles.
    for (const TweenCore* p = sequence; !problem && p; p = p->parent_) {
        if (p == child) problem = "a sequence cannot contain itself";
    }
    if (problem) {
        Log::Warning(std::string("Tweens: Sequence::") + operation + " ignored: " + problem);
        return false;
    }
    if (child->loops_ < 0) {
        Log::Warning(std::string("Tweens: Sequence::") + operation + ": an endless tween plays one loop in a sequence");
        child->loops_ = 1;
    }
    return true;
}

template <class Fn>
int TweenService::ForEachRoot(Fn&& fn) {
    Lock lock(*this);
    int reached = 0;
    const size_t count = active_.size();  // tweens made by callbacks of this walk are not visited
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = active_[i];
        // Tested at the visit, so a tween killed by an earlier callback of this walk is passed
        // over and not counted.
        if (tween->killed_ || tween->parent_) continue;
        if (fn(tween)) ++reached;
    }
    return reached;
}

int TweenService::KillById(const TweenId& id, bool complete) {
    return ForEachRoot([&](TweenCore* t) { return t->id_.Matches(id) && Kill(t, complete); });
}

int TweenService::CompleteById(const TweenId& id, bool withCallbacks) {
    // The complete_ test keeps finished tweens that were not auto-killed out of the count, since
    // Complete would answer true for them.
    return ForEachRoot([&](TweenCore* t) { return t->id_.Matches(id) && !t->complete_ && Complete(t, withCallbacks); });
}

int TweenService::PauseById(const TweenId& id) {
    return ForEachRoot([&](TweenCore* t) { return t->id_.Matches(id) && t->playing_ && Pause(t); });
}

int TweenService::PlayById(const TweenId& id) {
    return ForEachRoot([&](TweenCore* t) { return t->id_.Matches(id) && !t->playing_ && Play(t); });
}

int TweenService::KillByTarget(InstanceId target, bool complete) {
    // 0 marks a tween without a target, so without this guard every untargeted root would match.
    if (target == 0) return 0;
    return ForEachRoot([&](TweenCore* t) { return t->targetId_ == target && Kill(t, complete); });
}

int TweenService::CompleteByTarget(InstanceId target, bool withCallbacks) {
    if (target == 0) return 0;
    return ForEachRoot(
        [&](TweenCore* t) { return t->targetId_ == target && !t->complete_ && Complete(t, withCallbacks); });
}

int TweenService::KillAll(bool complete) {
    return ForEachRoot([&](TweenCore* t) { return Kill(t, complete); });
}

bool TweenService::IsTweening(const TweenId& id, bool alsoPaused) const {
    for (const TweenCore* t : active_) {
        if (t->killed_ || t->parent_ || t->complete_ || !t->id_.Matches(id)) continue;
        if (alsoPaused || t->playing_) return true;
    }
    return false;
}

void TweenService::Shutdown() {
    Lock lock(*this);
    for (TweenCore* tween : active_) {
        // Nested tweens are reached through their sequence. Quiet kills run no callbacks, so
        // active_ cannot grow under this iterator. When called from inside a callback, the sweep
        // waits for the outer Lock.
        if (!tween->parent_) MarkKilled(tween, true);
    }
}

}  // namespace engine
