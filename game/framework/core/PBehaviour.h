// Base of every game component: cached access to its scene object and transforms, the creation,
// first-frame and destroy hooks, the pool's recycle hook, and child lookup by slash path.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class PBehaviour : public engine::Component {
public:
    engine::SceneObject* CachedSceneObject() const { return sceneObject(); }
    engine::Transform* CachedTransform() const { return &transform(); }
    engine::RectTransform* CachedRect() const { return sceneObject()->rectTransform(); }

    // Pools call this when an instance goes back: pooled components release what they hold exactly as if
    // they had been destroyed.
    void Recycle() { OnDestroy(); }

    // The descendant of `root` (default: this component's transform) reached by the slash path `name`.
    engine::SceneObject* GetSceneObjectByName(std::string_view name, engine::Transform* root = nullptr) const;
    template <class T>
    T* GetComponentByName(std::string_view name, engine::Transform* root = nullptr) const {
        engine::SceneObject* child = GetSceneObjectByName(name, root);
        return child ? child->GetComponent<T>() : nullptr;
    }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    void OnDestroy() override {}

    void Awake() final { OnAwake(); }
    void Start() final { OnStart(); }
};
