// Pools by name: instances out and back, shrinking and clearing pools.
#include "framework/scene/SceneObjectManager.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "framework/scene/GOPBehaviour.h"
#include "framework/scene/ResourceManager.h"

// Turns a path or pool name into a pool, takes an instance from it, and later sends the instance
// back. A pool found under the name serves the request whatever the path, so templates with equal
// file names share one unless the caller names pools apart. The way back doesn't use the name: the
// instance's GOPBehaviour points weakly at its pool, and an instance without a living pool is
// destroyed.
std::string SceneObjectManager::GetFileName(std::string_view path) {
    size_t cut = path.rfind('\\');
    if (cut == std::string_view::npos) cut = path.rfind('/');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string SceneObjectManager::PoolNameOf(std::string_view path, std::string_view poolName) {
    return poolName.empty() ? GetFileName(path) : std::string(poolName);
}

SceneObjectPool* SceneObjectManager::FindPool(std::string_view poolName) const {
    auto it = mObjectPoolMap.find(poolName);
    return it == mObjectPoolMap.end() ? nullptr : it->second.get();
}

void SceneObjectManager::SetObjectPool(std::string_view path, std::string_view poolName, int32_t preAllocSize,
                                       int32_t increaseSize) {
    const std::string name = PoolNameOf(path, poolName);
    // An existing pool keeps its own template and sizes; the ones passed here are then ignored.
    if (FindPool(name)) return;
    std::shared_ptr<engine::Template> tpl = ResourceManager::Instance().LoadAsset<engine::Template>(path);
    if (!tpl) return;
    mObjectPoolMap[name] = SceneObjectPool::Make(name, std::move(tpl), preAllocSize, increaseSize);
}

engine::SceneObject* SceneObjectManager::GetObject(std::string_view path, std::string_view poolName,
                                                   bool active, bool needAddPool, int32_t preAllocSize,
                                                   int32_t increaseSize) {
    const std::string name = PoolNameOf(path, poolName);
    if (needAddPool && !FindPool(name)) SetObjectPool(path, name, preAllocSize, increaseSize);
    SceneObjectPool* pool = FindPool(name);
    // Held by handle because activation can run hooks that destroy the instance; the final Get
    // then yields null, not a dangling pointer.
    const engine::Ref<engine::SceneObject> obj = pool ? pool->GetObject() : MakeFromTemplate(path, name);
    if (!obj) return nullptr;
    obj->SetName(name);
    if (obj->activeSelf() != active) obj->SetActive(active);
    return obj.Get();
}

// No pool under the name: a pool when the template declares one, else a plain copy.
engine::SceneObject* SceneObjectManager::MakeFromTemplate(std::string_view path, const std::string& name) {
    std::shared_ptr<engine::Template> tpl = ResourceManager::Instance().LoadAsset<engine::Template>(path);
    if (!tpl) return nullptr;
    // The sizes are read before the template is moved into the pool. With sizes 0 and 4, Make
    // creates nothing, and GetObject then grows the pool by 4 and hands out the first.
    if (std::optional<GOPBehaviour::Sizes> sizes = GOPBehaviour::FindOnTemplate(*tpl)) {
        std::shared_ptr<SceneObjectPool> pool =
            SceneObjectPool::Make(name, std::move(tpl), sizes->PreAllocateSize, sizes->IncreaseAllocateSize);
        mObjectPoolMap[name] = pool;
        return pool->GetObject();
    }
    return engine::Instantiate(*tpl, nullptr);
}

void SceneObjectManager::DestroyObject(engine::SceneObject* obj, bool checkPool, bool isClearAll) {
    if (obj == nullptr) return;
    const GOPBehaviour* gop = obj->GetComponent<GOPBehaviour>();
    // The locked pointer also keeps the pool alive to the end of this call, even after the map
    // entry below is erased.
    const std::shared_ptr<SceneObjectPool> pool = gop ? gop->GOP.lock() : nullptr;
    if (!pool) {
        engine::Object::Destroy(obj);
        return;
    }
    // Recycling must come before the IsCanFree check, since this instance counts as idle only once
    // it is queued.
    pool->RecycleObject(obj);
    if (!checkPool || !pool->IsCanFree()) return;
    pool->DestroySelf(isClearAll);
    if (!isClearAll) return;
    auto it = mObjectPoolMap.find(pool->PoolName());
    // The map may hold a different pool under the same name by now; comparing pointers keeps that
    // one registered.
    if (it != mObjectPoolMap.end() && it->second == pool) mObjectPoolMap.erase(it);
}
