// Live object copies: build the copy under construction, copy fields, remap references, then wake it.
#include "engine/resources/ObjectCloner.h"

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TypeName.h"

namespace engine {

// Copies a live tree in two passes. CopyNode walks the original, creating nodes and components and
// recording each old and new id in remap_; only then does Clone remap the references, since a
// component may refer to a node visited later. EndConstruction comes last, when the copy is
// complete and in its final place. The members gather state over the whole walk and are not reset,
// so each Clone needs a new ObjectCloner.
SceneObject* ObjectCloner::Clone(SceneObject& original, SceneObject* parent) {
    // A copy placed inside its own original is built at the root first, so the walk never meets it.
    const bool insideOriginal = parent != nullptr && parent->IsChildOf(&original);
    // The last argument gives the copy the same kind of transform as the original, which
    // CopyTransform needs to carry over the rect values.
    SceneObject* copy = SceneObject::Create(original.name(), insideOriginal ? nullptr : parent,
                                            original.rectTransform() != nullptr);
    copy->BeginConstruction();
    CopyNode(original, *copy);
    for (auto& [type, component] : copies_) type->remap(*component, remap_);
    if (insideOriginal) copy->SetParent(parent, false);

    // The id is read before construction ends, because `copy` may dangle once hooks have run.
    const InstanceId id = copy->GetInstanceID();
    copy->EndConstruction();
    return Ref<SceneObject>::FromId(id).Get();  // null if a hook destroyed it at once
}

void ObjectCloner::CopyNode(const SceneObject& from, SceneObject& to) {
    remap_.Add(from.GetInstanceID(), to.GetInstanceID());
    // Transforms have ids of their own, and CopyComponents skips them, so their pair is recorded
    // here.
    remap_.Add(from.transform().GetInstanceID(), to.transform().GetInstanceID());
    to.SetLayer(from.layer());
    to.SetActive(from.activeSelf());
    CopyTransform(from.transform(), to.transform());
    CopyComponents(from, to);
    for (size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject* child = from.GetChild(i);
        if (child->IsDestroyRequested()) continue;
        CopyNode(*child, *SceneObject::Create(child->name(), &to, child->rectTransform() != nullptr));
    }
}

void ObjectCloner::CopyComponents(const SceneObject& from, SceneObject& to) {
    for (const auto& owned : from.components()) {
        const Component& component = *owned;
        // Create has already given the node its transform and CopyNode has filled it, so adding it
        // again would be wrong.
        if (&component == &from.transform() || component.IsDestroyRequested()) continue;
        const std::type_index typeId(typeid(component));
        const ComponentType* type = ComponentRegistry::Find(typeId);
        if (type == nullptr) {
            // insert reports true only for the first sighting, so ten components of one
            // unregistered type give one warning per clone.
            if (warned_.insert(typeId).second) {
                Log::Warning("Instantiate: " + TypeName(typeId) + " on '" + from.GetPath() +
                             "' is not a registered component type; the copy goes without it");
            }
            continue;
        }
        Component* copy = type->add(to);
        type->copy(component, *copy);
        copy->SetEnabled(component.enabled());
        remap_.Add(component.GetInstanceID(), copy->GetInstanceID());
        // These registry pointers are used again after the walk, so the entries must stay
        // registered until Clone has remapped the references.
        copies_.emplace_back(type, copy);
    }
}

void ObjectCloner::CopyTransform(const Transform& from, Transform& to) {
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    const auto* fromRect = dynamic_cast<const RectTransform*>(&from);
    auto* toRect = dynamic_cast<RectTransform*>(&to);
    // Without a rect on both sides, the local position is all that is left to copy.
    if (fromRect == nullptr || toRect == nullptr) {
        to.SetLocalPosition(from.localPosition());
        return;
    }
    toRect->SetAnchorMin(fromRect->anchorMin());
    toRect->SetAnchorMax(fromRect->anchorMax());
    toRect->SetPivot(fromRect->pivot());
    toRect->SetSizeDelta(fromRect->sizeDelta());
    toRect->SetRootSize(fromRect->rootSize());
    toRect->SetLocalPosition(from.localPosition());             // depth (or position, at a root)
    toRect->SetAnchoredPosition(fromRect->anchoredPosition());  // exact, whatever the new parent
}

}  // namespace engine
