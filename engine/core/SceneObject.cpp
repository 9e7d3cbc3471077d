// Scene object hierarchy, activation and destruction.
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeWalk.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Snapshot entries were taken from one object's lists; ids are never reused, so a hit is the same object.
Component* ResolveComponent(InstanceId id) { return static_cast<Component*>(Object::Find(id)); }
SceneObject* ResolveObject(InstanceId id) { return static_cast<SceneObject*>(Object::Find(id)); }

}  // namespace

// The transform is installed directly rather than through AttachComponent, so it is the first
// entry of components_ and already counts as awake. transform_ is a plain pointer into that list,
// which owns it.
SceneObject::SceneObject(std::string name, bool rect) : name_(std::move(name)) {
    std::unique_ptr<Component> t = rect ? std::unique_ptr<Component>(std::make_unique<RectTransform>())
                                        : std::unique_ptr<Component>(std::make_unique<Transform>());
    t->owner_ = this;
    t->awake_ = true;
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

// Defined here because destroying the component list needs the complete Component type, which the
// header only forward-declares.
SceneObject::~SceneObject() = default;

// Ownership goes to the parent's child list or to the active scene's roots; the returned pointer
// does not own. Only a root gets scene_ set.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent, bool rect) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), rect));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Instance().activeScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(obj));
    }
    return raw;
}

// One inactive or still constructing node anywhere up the chain makes the whole subtree below it
// inactive.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_ || o->constructing_) return false;
    }
    return true;
}

// Hooks run only when the effective state changes. Under an inactive parent both readings are
// false, so just the flag is stored, and it takes effect when the parent is activated.
void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

// The flag is cleared first, since activeInHierarchy counts a constructing object as inactive. If
// an ancestor is still constructing, nothing wakes here; the ancestor's own EndConstruction
// reaches this object through PropagateToChildren.
void SceneObject::EndConstruction() {
    if (!constructing_) return;
    constructing_ = false;
    if (activeInHierarchy()) PropagateActivation(true);
}

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// The list that owns this object. It is chosen by parent_ and scene_, so both must still describe
// the old place when the object is detached.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is clamped to the list and means the final place, after removal. In A, B, C, D, moving
// A to 2 erases it, leaving B, C, D, and inserts it at 2, giving B, C, A, D; an index of 99 would
// put it last.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller and leaves parent_ and scene_ as they were. Dropping the result
// frees the object with its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    ENGINE_ASSERT(it != list.end(), "scene object missing from its parent's list");
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    if (dying_ || (newParent && newParent->dying_)) {
        Log::Error("SetParent: " + GetPath() + " or its new parent is being destroyed (the node is busy); " +
                   "move it before the destroy, or Destroy it");
        return;
    }
    // IsChildOf also answers true for the object itself, so this refuses self-parenting as well as
    // a cycle.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: " + name_ + " cannot become a child of its own descendant " + newParent->name_);
        return;
    }
    // World values and the active state are read before the move, while the old parent chain is
    // still in place.
    const glm::vec3 pos = transform_->position();
    const glm::quat rot = transform_->rotation();
    const glm::vec3 scale = transform_->lossyScale();
    const bool was = activeInHierarchy();

    // The scene is stored on the root only, so it is looked up before the links change. An object
    // moved to the root level stays in the scene it was in, which need not be the active one.
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene* homeScene = root->scene_;

    std::unique_ptr<SceneObject> self = DetachFromParent();
    parent_ = newParent;
    scene_ = nullptr;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_ = homeScene;
        persistent_ = homeScene == &Engine::Instance().persistentScene();
        homeScene->roots_.push_back(std::move(self));
    }
    // The cached world values still come from the old parent. They are marked stale before the
    // setters below convert world values to local ones.
    transform_->OnParentChanged();

    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        // Local scale is the old world scale divided by the new parent's, per axis: 4 under a
        // parent of 2 becomes 2. A zero parent axis is replaced by 1 to avoid dividing by zero.
        glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) parentScale[i] = parentScale[i] == 0.0f ? 1.0f : parentScale[i];
        transform_->SetLocalScale(scale / parentScale);
    }
    // Activation hooks run last, so they see the object at its new place with its final transform.
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

// Objects already marked for destruction are passed over, so a replacement with the same name can
// be found before the old one is freed.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->IsDestroyRequested()) return c.get();
    }
    return nullptr;
}

// Takes one step per slash: "a/b" looks up a, then b below it. An empty step answers nullptr,
// which covers an empty path, a leading or trailing slash and "a//b".
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* node = this;
    while (node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        node = node->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::GetPath() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

RectTransform* SceneObject::rectTransform() const {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

// Moves the whole tree this object belongs to, since only roots sit in a scene's list. The root is
// detached before scene_ changes because SiblingList finds the old list through it.
void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& persistent = Engine::Instance().persistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<SceneObject> self = root->DetachFromParent();
    root->scene_ = &persistent;
    root->persistent_ = true;
    persistent.roots_.push_back(std::move(self));
}

bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

// The id is taken before any hook runs because Awake may free the component, leaving c dangling;
// the final check uses the id alone. On an inactive object no hook runs here, and a later
// activation walk wakes the component.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    const InstanceId id = c->GetInstanceID();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) {
        TreeWalk::Busy busy(this);
        c->AwakeAndEnable();
    }
    return Object::IsAlive(id) ? c : nullptr;
}

void SceneObject::RemoveComponent(Component* component) {
    std::erase_if(components_, [component](const auto& p) { return p.get() == component; });
}

// The object stays busy through both halves, so a hook's DestroyImmediate cannot free it mid-walk.
// Its own components are handled before its children, for activation and deactivation alike.
void SceneObject::PropagateActivation(bool nowActive) {
    TreeWalk::Busy busy(this);
    PropagateToComponents(nowActive);
    PropagateToChildren(nowActive);
}

// A hook that flips this object's activation ends the walk: the walk that flip started took over.
void SceneObject::PropagateToComponents(bool nowActive) {
    const TreeWalk::Snapshot ids(components_);
    for (size_t i = 0; i < ids.size(); ++i) {
        Component* c = ResolveComponent(ids[i]);
        if (!c || c->owner_ != this || c->IsDestroyRequested()) continue;
        // Checked before every component because an earlier hook may have switched the object or
        // an ancestor.
        if (activeInHierarchy() != nowActive) return;
        if (nowActive) {
            c->AwakeAndEnable();
        } else {
            c->DisableForDeactivation();
        }
    }
}

void SceneObject::PropagateToChildren(bool nowActive) {
    const TreeWalk::Snapshot ids(children_);
    for (size_t i = 0; i < ids.size(); ++i) {
        SceneObject* child = ResolveObject(ids[i]);
        if (!child || child->parent_ != this) continue;  // destroyed or moved away meanwhile
        if (activeInHierarchy() != nowActive) return;
        // A child that is switched off itself was not effectively active before and is not now, so
        // its subtree needs no hooks. A constructing child is woken by its own EndConstruction.
        if (child->active_ && !child->constructing_) child->PropagateActivation(nowActive);
    }
}

// Passes repeat until one finds nothing new: components and children added by the hooks go too.
void SceneObject::RunDestroyHooks() {
    if (hooksRun_) return;
    // Set before the hooks run, so a nested call returns at once and each object's passes are
    // started once.
    hooksRun_ = true;
    TreeWalk::Busy busy(this);
    while (RunDestroyHooksOnce()) {
    }
}

// One pass over components, then children; it answers whether any hook walk was started. Flags on
// components and children keep a later pass from repeating them. The inner block returns the
// component ids to the shared stack before the child ids are taken.
bool SceneObject::RunDestroyHooksOnce() {
    bool ran = false;
    {
        const TreeWalk::Snapshot ids(components_);
        for (size_t i = 0; i < ids.size(); ++i) {
            Component* c = ResolveComponent(ids[i]);
            if (!c || c->owner_ != this || c->destroyCalled_) continue;
            c->RunDestroyHooks();
            ran = true;
        }
    }
    const TreeWalk::Snapshot ids(children_);
    for (size_t i = 0; i < ids.size(); ++i) {
        SceneObject* child = ResolveObject(ids[i]);
        if (!child || child->parent_ != this || child->hooksRun_) continue;
        // A child added by a hook missed the marking done when the destroy began, so it is marked
        // here before its own hooks.
        child->MarkDestroyed();
        child->RunDestroyHooks();
        ran = true;
    }
    return ran;
}

// Marks the subtree, runs the hooks, then detaches and frees. If this object or a descendant is
// busy in a walk, nothing is freed now and the destroy is queued instead.
void SceneObject::DestroyNow() {
    if (dying_) return;  // its destroy is running: that call frees it
    if (TreeWalk::IsBusyWithin(this)) {
        DeferBusyDestroy();
        return;
    }
    MarkDestroyed();
    RunDestroyHooks();
    std::unique_ptr<SceneObject> self = DetachFromParent();  // freed here, with its subtree
}

void SceneObject::DeferBusyDestroy() {
    Log::Error("DestroyImmediate: " + GetPath() +
               " is busy (the parent node is busy running hooks of a walk); use Destroy, which takes effect " +
               "at the end of the frame. Destroying it then instead");
    if (Engine::HasInstance()) Engine::Instance().QueueDestroy(this);
}

// Marks the subtree before the first hook, so during the hooks lookups skip these objects,
// SetParent refuses them and a nested DestroyNow on one of them returns.
void SceneObject::MarkDestroyed() {
    destroyRequested_ = true;
    dying_ = true;
    for (auto& c : components_) c->destroyRequested_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->destroyRequested_) return true;
    }
    return false;
}

}  // namespace engine
