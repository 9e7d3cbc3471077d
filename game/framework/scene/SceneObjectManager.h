// Keeps the scene-object pools by name and hands out instances of templates: pooled when the template
// declares a pool (a GOPBehaviour on its root) or one exists under the name, else plain copies.
// Instances go back through DestroyObject; large hierarchies are destroyed a little per frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "framework/core/Singleton.h"
#include "framework/scene/SceneObjectPool.h"

class ParticlePoolService;

class SceneObjectManager : public Singleton<SceneObjectManager> {
public:
    // Destroys per frame in DestroyBigObj.
    static constexpr int kBigObjDestroysPerFrame = 50;

    // After the last backslash when there is one, else after the last slash, else the whole path.
    static std::string GetFileName(std::string_view path);

    // Makes the pool unless one exists under the name (empty: the template's file name); nothing when
    // the template does not load.
    void SetObjectPool(std::string_view path, std::string_view poolName = {}, int32_t preAllocSize = 4,
                       int32_t increaseSize = 4);

    // An instance named after the pool, set active or inactive as asked; null when the template does
    // not load. A pooled instance stays under "##GOP_ROOT" until the caller re-parents it; a plain
    // copy lies at the top of the scene.
    engine::SceneObject* GetObject(std::string_view path, std::string_view poolName = {}, bool active = true,
                                   bool needAddPool = false, int32_t preAllocSize = 4,
                                   int32_t increaseSize = 4);
    // The same, then the instance's T (added when it has none).
    template <class T>
    T* GetObject(std::string_view path, std::string_view poolName = {}, bool active = true,
                 bool needAddPool = false, int32_t preAllocSize = 4, int32_t increaseSize = 4) {
        engine::SceneObject* obj = GetObject(path, poolName, active, needAddPool, preAllocSize, increaseSize);
        if (obj == nullptr) return nullptr;
        T* component = obj->GetComponent<T>();
        return component ? component : obj->AddComponent<T>();
    }

    // Gives an instance back to its pool (with checkPool, a pool with nothing out then shrinks to its
    // pre-allocated count, or is cleared and forgotten with isClearAll); any other object is
    // destroyed. Null is ignored.
    void DestroyObject(engine::SceneObject* obj, bool checkPool = true, bool isClearAll = false);

    // Detaches `obj` to the top of the scene, deactivates it and destroys its subtree over several
    // frames, at most kBigObjDestroysPerFrame destroys a frame, then the object itself.
    void DestroyBigObj(engine::SceneObject* obj);

    // Places an effect (pooled when its template declares a pool or one exists under its file name)
    // under `root`: with bLocal at the root's placement; otherwise scaled 1 and kept upright whatever
    // the root's rotation. Either way it takes the root's layer. Null for an empty path or when nothing
    // loads.
    ParticlePoolService* AddEffect(std::string_view path, engine::Transform* root, bool isLoop, bool bLocal);

    // The pool under that name, or null.
    SceneObjectPool* FindPool(std::string_view poolName) const;

private:
    friend class Singleton<SceneObjectManager>;
    SceneObjectManager() = default;

    static std::string PoolNameOf(std::string_view path, std::string_view poolName);
    engine::SceneObject* MakeFromTemplate(std::string_view path, const std::string& name);
    static engine::Routine DestroyBigObjRoutine(engine::Ref<engine::SceneObject> target);

    std::map<std::string, std::shared_ptr<SceneObjectPool>, std::less<>> mObjectPoolMap;
};
