// One template's pool of instances: idle ones wait inactive under the hidden root "##GOP_ROOT" in a
// first-in first-out queue; the pool grows by its growth count when the queue runs dry.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"

class SceneObjectPool : public std::enable_shared_from_this<SceneObjectPool> {
public:
    static constexpr const char* kRootName = "##GOP_ROOT";

    // Grows by `preAllocSize` at once. A growth count below 1 is taken as 1: a pool that cannot grow
    // would have nothing to hand out once its queue is empty. Made only through Make, so that
    // instances can hold the pool weakly.
    static std::shared_ptr<SceneObjectPool> Make(std::string poolName,
                                                 std::shared_ptr<const engine::Template> tpl,
                                                 int32_t preAllocSize, int32_t increaseSize);

    // The first idle instance still alive (still inactive, under the hidden root), growing the pool
    // once when none is idle; nullptr only when that growth made no live instance.
    engine::SceneObject* GetObject();
    // Takes an instance back: deactivated, under the hidden root, queued, and every PBehaviour on it
    // and below it (inactive ones included, depth first) recycled. Null is ignored.
    void RecycleObject(engine::SceneObject* obj);
    // True when as many instances are idle as the pool made (by count).
    bool IsCanFree() const;
    // Destroys the instances above the pre-allocated count (all with isClearAll), at the end of the
    // frame, and queues the rest again in order of making.
    void DestroySelf(bool isClearAll);

    const std::string& PoolName() const { return mPoolName; }
    size_t AllCount() const { return mAll.size(); }
    size_t FreeCount() const { return mFree.size(); }

    // The hidden root, made in the active scene on first use or after it was destroyed.
    static engine::Transform* GopRoot();

private:
    SceneObjectPool(std::string poolName, std::shared_ptr<const engine::Template> tpl, int32_t preAllocSize,
                    int32_t increaseSize);
    void Extend(int32_t count);
    engine::SceneObject* CreateObject();
    void Enqueue(engine::SceneObject* obj);
    static void RecycleBehaviours(engine::SceneObject& obj);

    static inline engine::Ref<engine::Transform> _GOP_ROOT;
    std::vector<engine::Ref<engine::SceneObject>> mAll;
    std::deque<engine::Ref<engine::SceneObject>> mFree;
    std::shared_ptr<const engine::Template> mTemplateObject;
    int32_t mOriginAllocSize;
    int32_t mIncreaseAllocateSize;
    std::string mPoolName;
};
