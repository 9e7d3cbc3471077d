// Template nodes -> scene objects, with reference fields bound after the whole tree exists.
#include "engine/resources/TemplateBuilder.h"

#include "engine/core/Layers.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Builds object trees in two phases. Build creates a root and lets Fill create objects and
// components depth first; while a component's fields are read, Defer queues each reference
// together with the node, root and component it came from. Finish then resolves the queued paths
// through ResolveNodePath, binds them, and ends construction of the roots in the order they were
// built. Between the phases objects are held as instance ids, so one that no longer resolves is
// skipped.
SceneObject* ResolveNodePath(SceneObject* origin, SceneObject* root, std::string_view path) {
    SceneObject* node = origin;
    if (!path.empty() && path.front() == '/') {
        node = root;
        path.remove_prefix(1);
        if (path.empty()) return root;
    }
    // For "../Bg" the first pass climbs to the parent and leaves "Bg", which the second pass looks
    // up as a child. An empty step, as in "", "A//B" or "A/", gives nullptr.
    while (node) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (step.empty()) return nullptr;
        if (step == "..") {
            // The root may have a parent in the scene, but a path must not leave its own tree, so
            // ".." at the root ends the walk with nullptr.
            node = node == root ? nullptr : node->parent();
        } else if (step != ".") {
            node = node->FindChild(step);
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node;
}

SceneObject* TemplateBuilder::Build(const TemplateNode& root, SceneObject* parent) {
    SceneObject* obj = SceneObject::Create(root.name, parent, root.rect);
    // Has to come before Fill, which adds components: their hooks must wait until Finish.
    obj->BeginConstruction();
    roots_.push_back(obj->GetInstanceID());
    currentRoot_ = obj->GetInstanceID();
    Fill(root, *obj);
    return obj;
}

void TemplateBuilder::Fill(const TemplateNode& node, SceneObject& obj) {
    ApplyLayer(node, obj);
    obj.SetActive(node.active);
    ApplyTransform(node, obj);
    AddComponents(node, obj);
    // Children are created after this node's components have been read, so a path such as
    // "Title/Label" has nothing to find during the read and must be deferred.
    for (const TemplateNode& child : node.children)
        Fill(child, *SceneObject::Create(child.name, &obj, child.rect));
}

void TemplateBuilder::ApplyLayer(const TemplateNode& node, SceneObject& obj) const {
    if (node.layerName.empty()) {
        obj.SetLayer(node.layer);
        return;
    }
    const int layer = Layers::NameToLayer(node.layerName);
    if (layer < 0) {
        Log::Error("template " + source_ + ": unknown layer \"" + node.layerName + "\" on node '" +
                   obj.GetPath() + "'; using Default");
    }
    // An unknown name costs only the layer: the object falls back to layer 0 and the build goes
    // on.
    obj.SetLayer(layer < 0 ? 0 : layer);
}

void TemplateBuilder::ApplyTransform(const TemplateNode& node, SceneObject& obj) const {
    Transform& t = obj.transform();
    t.SetLocalEulerAngles(node.rotation);
    t.SetLocalScale(node.scale);
    RectTransform* rect = obj.rectTransform();
    if (rect == nullptr) {
        t.SetLocalPosition(node.position);
        return;
    }
    rect->SetAnchorMin(node.anchorMin);
    rect->SetAnchorMax(node.anchorMax);
    rect->SetPivot(node.pivot);
    rect->SetSizeDelta(node.sizeDelta);
    rect->SetAnchoredPosition(node.anchoredPosition);
}

void TemplateBuilder::AddComponents(const TemplateNode& node, SceneObject& obj) {
    for (const TemplateComponent& entry : node.components) {
        const ComponentType* type = ComponentRegistry::Find(entry.type);
        if (type == nullptr) {
            Log::Error("template " + source_ + ": unknown component type \"" + entry.type + "\" on node '" +
                       obj.GetPath() + "'");
            // Only this entry is dropped; the node's other components and its children are still
            // built.
            continue;
        }
        Component* component = type->add(obj);
        component->SetEnabled(entry.enabled);
        ReadContext ctx;
        ctx.refs = this;
        // read may call back into Defer, which copies these two members into the pending entry, so
        // they must be set before the call. currentRoot_ was already set by Build.
        currentNode_ = obj.GetInstanceID();
        currentComponent_ = entry.type;
        type->read(*component, entry.fields, ctx);
        // Field problems are warnings here: the component stays on the object.
        for (const std::string& issue : ctx.issues()) {
            Log::Warning("template " + source_ + ": node '" + obj.GetPath() + "', " + entry.type + "." +
                         issue);
        }
    }
}

void TemplateBuilder::Defer(std::string path, std::string field, std::function<bool(SceneObject*)> bind) {
    pending_.push_back(
        {std::move(path), std::move(field), currentComponent_, currentNode_, currentRoot_, std::move(bind)});
}

void TemplateBuilder::BindRefs() {
    for (PendingRef& ref : pending_) {
        SceneObject* origin = Ref<SceneObject>::FromId(ref.origin).Get();
        SceneObject* root = Ref<SceneObject>::FromId(ref.root).Get();
        if (origin == nullptr || root == nullptr) continue;
        SceneObject* target = ResolveNodePath(origin, root, ref.path);
        // bind is called even when the path led nowhere and target is null; its answer alone
        // decides whether an error is logged.
        if (ref.bind(target)) continue;
        const std::string why = target ? "that node lacks the component the field refers to" : "no such node";
        Log::Error("template " + source_ + ": node '" + origin->GetPath() + "', " + ref.component + "." +
                   ref.field + ": cannot bind \"" + ref.path + "\": " + why);
    }
    pending_.clear();
}

void TemplateBuilder::Finish() {
    BindRefs();
    for (InstanceId id : roots_) {
        // Ending one root's construction runs its hooks, which may destroy a later root, so each
        // id is looked up just before use.
        if (SceneObject* root = Ref<SceneObject>::FromId(id).Get()) root->EndConstruction();
    }
    roots_.clear();
}

}  // namespace engine
