// A node of the scene: name, active flag, layer, parent and ordered children, a transform and components.
// The scene owns root objects, a parent owns its children, an object owns its components.
// Walks that run hooks (activation, destroy) visit a snapshot of instance ids, each resolved before use:
// what is added during the walk is not visited by it (AddComponent wakes its own component; a destroy
// walk repeats until everything under the dying object has had its hooks), what is removed is passed
// over. While its walk runs an object is busy: DestroyImmediate of it (or of an ancestor) logs an error
// and falls back to Destroy, and an object being destroyed cannot be re-parented (logged and refused).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

class SceneObject final : public Object {
public:
    // Creates an object at the root of the active scene (under `parent` when given).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr, bool rect = false);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Moves this object under `newParent` (nullptr: the scene root). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject* ancestor) const;

    // Direct child by name, inactive children included.
    SceneObject* FindChild(std::string_view name) const;
    // Descendant by slash path ("a/b/c"), inactive ones included; nullptr when a step is missing.
    SceneObject* FindPath(std::string_view path) const;
    // Full path from the root, e.g. "App/Canvas2D".
    std::string GetPath() const;

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;

    // nullptr when the new component's Awake destroyed it.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene changes.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    // While constructing (template instantiation) the subtree counts as inactive, so no Awake runs
    // before every field is set.
    void BeginConstruction() { constructing_ = true; }
    void EndConstruction();

    // Its own, its parent's or an ancestor's destroy is pending or running.
    bool IsBeingDestroyed() const override;

private:
    friend class Component;
    friend class Scene;
    friend class Engine;

    explicit SceneObject(std::string name, bool rect);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    void DestroyNow() override;
    void RunDestroyHooks();
    bool RunDestroyHooksOnce();
    void MarkDestroyed();
    void PropagateActivation(bool nowActive);
    void PropagateToComponents(bool nowActive);
    void PropagateToChildren(bool nowActive);
    void DeferBusyDestroy();
    std::unique_ptr<SceneObject> DetachFromParent();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

    std::string name_;
    bool active_ = true;
    bool constructing_ = false;
    bool persistent_ = false;
    bool dying_ = false;      // its destroy hooks run now; it is freed when they are done
    bool hooksRun_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/SceneObject.inl"
