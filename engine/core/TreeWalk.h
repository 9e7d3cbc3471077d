// The bookkeeping of the scene-tree walks that run user hooks (activation, destroy): the handles a walk
// still has to visit, kept on one shared stack so steady-state walks allocate nothing, and the objects
// whose walks are running, which an immediate destroy may not free from under them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

class TreeWalk {
public:
    // The instance ids of a list, taken when the walk starts. Walks nest: each one owns the stretch it
    // pushed and gives it back on exit, so snapshots must end in the order they began.
    class Snapshot {
    public:
        template <class List>
        explicit Snapshot(const List& list) : begin_(Ids().size()) {
            for (const auto& item : list) Ids().push_back(item->GetInstanceID());
            end_ = Ids().size();
        }
        ~Snapshot() { Ids().resize(begin_); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        size_t size() const { return end_ - begin_; }
        // Read afresh every time: a nested walk may have grown (and moved) the shared stack.
        InstanceId operator[](size_t i) const { return Ids()[begin_ + i]; }

    private:
        size_t begin_;
        size_t end_;
    };

    // Marks `node` busy for the scope: its hooks are running under a walk of its lists.
    class Busy {
    public:
        explicit Busy(const SceneObject* node);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    // Whether `node` or one of its descendants is busy: freeing `node` now would pull a running walk's
    // object out from under it.
    static bool IsBusyWithin(const SceneObject* node);

private:
    static std::vector<InstanceId>& Ids();
    static std::vector<const SceneObject*>& BusyNodes();
};

}  // namespace engine
