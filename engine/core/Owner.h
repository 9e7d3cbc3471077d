// Who a routine, task, delegate, tween callback or bus handler belongs to. It runs only while its owner
// lives; an owner that is freed or whose destroy is pending counts as gone. Owner::None() is the one
// owner-less form, for the persistent managers that live as long as the program.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Owner {
public:
    // Implicit, so `this` can be passed wherever an owner is asked for. A null object is a missing
    // owner: what it owns never runs.
    Owner(const Object* obj) : id_(obj ? obj->GetInstanceID() : kMissing) {}
    // Persistent managers only: what it owns runs for as long as it is asked to.
    static Owner None() { return Owner(kNone); }

    bool IsNone() const { return id_ == kNone; }
    bool Gone() const { return id_ != kNone && !Object::IsLive(id_); }
    // 0 for None; a missing owner answers an id no object ever has.
    InstanceId id() const { return id_; }

    friend bool operator==(const Owner& a, const Owner& b) { return a.id_ == b.id_; }

private:
    static constexpr InstanceId kNone = 0;
    static constexpr InstanceId kMissing = -1;  // never an instance id: those start at 1
    explicit Owner(InstanceId id) : id_(id) {}

    InstanceId id_;
};

}  // namespace engine
