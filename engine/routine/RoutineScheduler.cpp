// Entries are held by pointer so that routines started during a pass do not move the one being stepped;
// stopped entries are marked and swept after the pass.
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

// Steps routines kept as entries, each with a stack of nested routines. Start runs the first step
// at once and Tick steps those whose wait is over; both go through Advance, which arms the next
// wait or reports the end. walking_ counts the steps and passes in progress: while it is above
// zero, stopping only marks entries dead, and Sweep frees them once it is back to zero, so a
// routine may stop itself or start others from its own body.
RoutineHandle RoutineScheduler::Start(Owner owner, Routine routine) {
    if (owner.Gone()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->handle = nextHandle_++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    ++walking_;
    bool alive = Advance(*e);
    --walking_;
    // A routine can yield a wait and still be dead here, when its first step stopped it or its
    // owner.
    if (!alive || e->dead) {
        e->dead = true;
        needsSweep_ = true;
        if (walking_ == 0) Sweep();
        return 0;
    }
    return e->handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    KillWhere([handle](const Entry& e) { return e.handle == handle; });
}

void RoutineScheduler::StopOwner(InstanceId owner) {
    KillWhere([owner](const Entry& e) { return e.owner.id() == owner; });
}

template <class Pred>
void RoutineScheduler::KillWhere(Pred pred) {
    for (auto& e : entries_) {
        if (!e->dead && pred(*e)) {
            e->dead = true;
            needsSweep_ = true;
        }
    }
    if (walking_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->handle == handle && !e->dead; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool RoutineScheduler::Advance(Entry& e) {
    while (!e.dead) {
        // The shared pointer keeps the nested routine alive through its step and the pop_back
        // below.
        std::shared_ptr<Routine> holder = e.nested.empty() ? nullptr : e.nested.back();
        Routine* top = holder ? holder.get() : &e.routine;
        if (!top->MoveNext()) {
            if (e.nested.empty()) return false;
            e.nested.pop_back();  // the nested routine ended: its parent goes on in the same pass
            continue;
        }
        const Yield& y = top->Current();
        if (auto inner = y.nestedShared()) {
            // The loop now runs the nested routine's first step in this same call, so nesting by
            // itself costs no frame.
            e.nested.push_back(std::move(inner));
            continue;
        }
        ArmWait(e, y);
        return true;
    }
    return false;
}

void RoutineScheduler::ArmWait(Entry& e, const Yield& y) {
    e.armedFrame = frame_;
    // Both deadlines are cleared so that one left from an earlier wait cannot hold this one back
    // in WaitOver.
    e.framesLeft = 0;
    e.resumeAt = 0.0;
    e.resumeAtReal = 0.0;
    if (const auto* s = y.seconds()) {
        // time_ is what the last Tick was given, so a wait armed between passes counts from that
        // pass: 0.5 seconds armed after a Tick at 2.0 is due at 2.5.
        e.resumeAt = time_ + static_cast<double>(s->seconds);
        e.framesLeft = 1;  // never resume inside the frame that armed the wait
    } else if (const auto* r = y.realSeconds()) {
        e.resumeAtReal = realtime_ + static_cast<double>(r->seconds);
        e.framesLeft = 1;
    } else if (const auto* f = y.frames()) {
        // Zero or a negative count still waits one pass. With 3, armed in frame 10, the count
        // drops to 2, 1 and 0 in frames 11, 12 and 13, and the routine resumes in 13.
        e.framesLeft = std::max(1, f->frames);
    } else {
        e.framesLeft = 1;
    }
}

bool RoutineScheduler::WaitOver(const Entry& e) const {
    if (e.framesLeft > 0) return false;
    return time_ >= e.resumeAt && realtime_ >= e.resumeAtReal;
}

void RoutineScheduler::Tick(double time, double realtime) {
    time_ = time;
    realtime_ = realtime;
    ++walking_;
    const size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        // Relies on BeginFrame having advanced frame_; a second Tick under the same frame number
        // skips whatever was armed in that frame.
        if (e->dead || e->armedFrame == frame_) continue;
        if (e->owner.Gone()) {
            e->dead = true;  // the owner went without stopping it (or its destroy is pending)
            needsSweep_ = true;
            continue;
        }
        if (e->framesLeft > 0) --e->framesLeft;
        if (!WaitOver(*e)) continue;
        if (!Advance(*e)) {
            e->dead = true;
            needsSweep_ = true;
        }
    }
    --walking_;
    if (walking_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

void RoutineScheduler::Clear() {
    KillWhere([](const Entry&) { return true; });
}

}  // namespace engine
