// Pool mechanics: making instances, handing them out, taking them back, shrinking.
#include "framework/scene/SceneObjectPool.h"

#include <algorithm>

#include "engine/resources/Instantiate.h"
#include "framework/scene/GOPBehaviour.h"

namespace {

// A requested destroy takes effect only at the end of the frame, so an object may still be
// reachable yet already count as gone.
bool IsGone(const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj == nullptr || obj->IsDestroyRequested();
}

}  // namespace

std::shared_ptr<SceneObjectPool> SceneObjectPool::Make(std::string poolName,
                                                       std::shared_ptr<const engine::Template> tpl,
                                                       int32_t preAllocSize, int32_t increaseSize) {
    std::shared_ptr<SceneObjectPool> pool(
        new SceneObjectPool(std::move(poolName), std::move(tpl), preAllocSize, increaseSize));
    // Growth waits until the shared_ptr owns the pool. In the constructor weak_from_this would
    // still be empty, and instances made there could not find their way back.
    pool->Extend(pool->mOriginAllocSize);
    return pool;
}

SceneObjectPool::SceneObjectPool(std::string poolName, std::shared_ptr<const engine::Template> tpl,
                                 int32_t preAllocSize, int32_t increaseSize)
    : mTemplateObject(std::move(tpl)),
      mOriginAllocSize(preAllocSize),
      mIncreaseAllocateSize(std::max(increaseSize, 1)),
      mPoolName(std::move(poolName)) {
    // A negative size is raised to 0 before the cast; cast directly, -1 would become a huge
    // reservation.
    mAll.reserve(static_cast<size_t>(std::max(preAllocSize, 0)));
}

engine::Transform* SceneObjectPool::GopRoot() {
    engine::Transform* root = _GOP_ROOT.Get();
    // One root serves all pools. Both the transform and its object are checked, so that nothing is
    // parented under a root due to vanish at the end of the frame.
    if (root == nullptr || root->IsDestroyRequested() || root->sceneObject()->IsDestroyRequested()) {
        root = &engine::SceneObject::Create(kRootName)->transform();
        _GOP_ROOT = root;
    }
    return root;
}

// One growth at most: instances that die as soon as they are made must not keep the loop going.
engine::SceneObject* SceneObjectPool::GetObject() {
    bool grown = false;
    for (;;) {
        if (mFree.empty()) {
            if (grown) return nullptr;
            Extend(mIncreaseAllocateSize);
            grown = true;
            if (mFree.empty()) return nullptr;
        }
        engine::Ref<engine::SceneObject> next = mFree.front();
        mFree.pop_front();
        if (!IsGone(next)) return next.Get();
        // Destroyed by other means: no longer this pool's, or the pool could never count as free again.
        std::erase(mAll, next);
    }
}

void SceneObjectPool::Extend(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        engine::SceneObject* obj = CreateObject();
        // Stops at the first failure, so the pool may grow by less than asked; a zero or negative
        // count makes nothing.
        if (obj == nullptr) return;
        obj->SetActive(false);
        Enqueue(obj);
    }
}

engine::SceneObject* SceneObjectPool::CreateObject() {
    const engine::Ref<engine::SceneObject> obj =
        engine::Instantiate(*mTemplateObject, GopRoot()->sceneObject());
    if (IsGone(obj)) return nullptr;
    obj->SetName(mTemplateObject->root().name);
    GOPBehaviour* gop = obj->GetComponent<GOPBehaviour>();
    if (gop == nullptr) gop = obj->AddComponent<GOPBehaviour>();
    if (IsGone(obj) || gop == nullptr) return nullptr;  // a hook took it apart
    gop->GOP = weak_from_this();
    // Recorded only after the checks above, so a failed instance never enters the count that
    // IsCanFree compares.
    mAll.push_back(obj);
    return obj.Get();
}

void SceneObjectPool::Enqueue(engine::SceneObject* obj) {
    const engine::Ref<engine::SceneObject> ref(obj);
    // Returning an instance twice must not queue it twice: two callers would then receive the same
    // object, and the idle count would be wrong.
    if (std::find(mFree.begin(), mFree.end(), ref) == mFree.end()) mFree.push_back(ref);
}

void SceneObjectPool::RecycleObject(engine::SceneObject* obj) {
    if (obj == nullptr || obj->IsDestroyRequested()) return;
    const engine::Ref<engine::SceneObject> ref(obj);
    if (obj->activeSelf()) obj->SetActive(false);
    // Deactivation may have run a hook that destroyed the object, so obj must not be touched
    // before this check.
    if (IsGone(ref)) return;
    obj->transform().SetParent(GopRoot());
    Enqueue(obj);
    RecycleBehaviours(*obj);
}

void SceneObjectPool::RecycleBehaviours(engine::SceneObject& obj) {
    std::vector<PBehaviour*> found;
    // Inactive ones must be included: RecycleObject has just deactivated the object, so a search
    // of active ones would miss its behaviours.
    obj.GetComponentsInChildren<PBehaviour>(found, true);
    // Held by handle: a Recycle may destroy what comes after it.
    std::vector<engine::Ref<PBehaviour>> behaviours(found.begin(), found.end());
    for (const engine::Ref<PBehaviour>& behaviour : behaviours) {
        if (PBehaviour* b = behaviour.Get()) b->Recycle();
    }
}

bool SceneObjectPool::IsCanFree() const {
    return mAll.size() == mFree.size();
}

void SceneObjectPool::DestroySelf(bool isClearAll) {
    // With 4 pre-allocated and 10 made, the last 6 are destroyed and the oldest 4 stay.
    const size_t keep = isClearAll ? 0 : static_cast<size_t>(std::max(mOriginAllocSize, 0));
    while (mAll.size() > keep) {
        if (engine::SceneObject* obj = mAll.back().Get()) {
            // The object lives until the end of the frame; without its link, a DestroyObject in
            // that time can't put it back into this pool.
            if (auto* gop = obj->GetComponent<GOPBehaviour>()) gop->GOP.reset();
            engine::Object::Destroy(obj);
        }
        mAll.pop_back();
    }
    // Queues whatever is left as idle, so call this only when IsCanFree holds, as DestroyObject
    // does; otherwise instances in use would be handed out again.
    mFree.assign(mAll.begin(), mAll.end());
}
