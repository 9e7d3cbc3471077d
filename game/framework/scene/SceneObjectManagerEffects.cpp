// SceneObjectManager: the batched destroy of large hierarchies and the placing of pooled effects.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"

namespace {

// The children as handles, so that destroys flushed between frames leave no dangling pointer.
std::vector<engine::Ref<engine::SceneObject>> ChildrenOf(const engine::Ref<engine::SceneObject>& ref) {
    std::vector<engine::Ref<engine::SceneObject>> children;
    const engine::SceneObject* obj = ref.Get();
    if (obj == nullptr) return children;
    children.reserve(obj->childCount());
    for (size_t i = 0; i < obj->childCount(); ++i) children.emplace_back(obj->GetChild(i));
    return children;
}

// True only when this call requested the destroy. Objects already gone or already marked return
// false, so they don't use up the frame's budget.
bool DestroyIfPresent(const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* obj = ref.Get();
    if (obj == nullptr || obj->IsDestroyRequested()) return false;
    engine::Object::Destroy(obj);
    return true;
}

}  // namespace

void SceneObjectManager::DestroyBigObj(engine::SceneObject* obj) {
    if (obj == nullptr) return;
    TaskManager::Instance()->CreateTask(obj, DestroyBigObjRoutine(obj), true, true);
}

// Children last to first, each after its own children; deeper levels go with their parents.
engine::Routine SceneObjectManager::DestroyBigObjRoutine(engine::Ref<engine::SceneObject> target) {
    if (!target) co_return;
    target->SetParent(nullptr, false);
    // Nothing has been yielded up to the deactivation below, so the detaching and hiding happen in
    // one step, before the slow part begins.
    if (!target) co_return;  // a hook of the move destroyed it
    BehaviourExtend::Reset(&target->transform());
    target->SetActive(false);
    int destroys = 0;
    const std::vector<engine::Ref<engine::SceneObject>> children = ChildrenOf(target);
    for (size_t i = children.size(); i-- > 0;) {
        // Taken only when this child's turn comes, so it reflects what is left under the child
        // after earlier frames. A child that died meanwhile gives an empty list.
        const std::vector<engine::Ref<engine::SceneObject>> grandchildren = ChildrenOf(children[i]);
        for (size_t j = grandchildren.size(); j-- > 0;) {
            // The counter rises only for a real destroy. With 120 grandchildren under the first
            // child visited, 50 go, then 50 after a yield, then 20, and the child itself is the
            // 21st of that frame.
            if (!DestroyIfPresent(grandchildren[j]) || ++destroys < kBigObjDestroysPerFrame) continue;
            destroys = 0;
            co_yield nullptr;
        }
        if (!DestroyIfPresent(children[i]) || ++destroys < kBigObjDestroysPerFrame) continue;
        destroys = 0;
        co_yield nullptr;
    }
    // The counter is at most 49 here, because reaching 50 yields and resets it, so this last
    // destroy still fits the frame's budget.
    DestroyIfPresent(target);
}

ParticlePoolService* SceneObjectManager::AddEffect(std::string_view path, engine::Transform* root,
                                                   bool isLoop, bool bLocal) {
    if (path.empty()) return nullptr;
    // The pool sizes have no effect here, since needAddPool is false; a pool made on the way takes
    // its sizes from the template's GOPBehaviour.
    const engine::Ref<engine::SceneObject> obj = GetObject(path, {}, true, false, 4, 4);
    if (!obj) return nullptr;
    ParticlePoolService* effect = obj->GetComponent<ParticlePoolService>();
    if (effect == nullptr) effect = obj->AddComponent<ParticlePoolService>();
    // Re-parenting below may run hooks that destroy the effect, so the result is read back through
    // this handle.
    const engine::Ref<ParticlePoolService> handle(effect);
    effect->SetIsLoop(isLoop);
    if (bLocal) {
        BehaviourExtend::SetRoot(obj.Get(), root, true);
    } else {
        obj->transform().SetLocalScale(glm::vec3(1.0f));
        BehaviourExtend::SetRoot(obj.Get(), root, true);
        // The upright rotation (glm takes w first, so this is identity) is set after the move
        // under the root, so that it holds for the new parent.
        obj->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return handle.Get();
}
