// Pool component: self-destroy and reading the pool sizes a template declares.
#include "framework/scene/GOPBehaviour.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/serial/ReadContext.h"

namespace {

// A component of the registered type, made on an inactive object so that no hook of it runs, with the
// template's fields read in; answers its sizes when it is a GOPBehaviour.
std::optional<GOPBehaviour::Sizes> ProbeSizes(const engine::ComponentType& type, const engine::Json& fields) {
    engine::SceneObject* probe = engine::SceneObject::Create("##GOP_PROBE");
    probe->SetActive(false);
    std::optional<GOPBehaviour::Sizes> sizes;
    if (auto* gop = dynamic_cast<GOPBehaviour*>(type.add(*probe))) {
        engine::ReadContext ctx;  // reference fields cannot bind here; only the sizes matter
        type.read(*gop, fields, ctx);
        sizes = GOPBehaviour::Sizes{gop->PreAllocateSize, gop->IncreaseAllocateSize};
    }
    engine::Object::DestroyImmediate(probe);
    return sizes;
}

// Whether a registered type is a pool component, learnt once per type.
std::unordered_map<std::type_index, bool>& KnownPoolTypes() {
    static std::unordered_map<std::type_index, bool> known;
    return known;
}

}  // namespace

void GOPBehaviour::DestroySelf(bool isImmediate) {
    if (isImmediate) {
        engine::Object::DestroyImmediate(sceneObject());
    } else {
        engine::Object::Destroy(sceneObject());
    }
}

std::optional<GOPBehaviour::Sizes> GOPBehaviour::FindOnTemplate(const engine::Template& tpl) {
    for (const engine::TemplateComponent& component : tpl.root().components) {
        const engine::ComponentType* type = engine::ComponentRegistry::Find(component.type);
        if (type == nullptr) continue;
        auto known = KnownPoolTypes().find(type->type);
        if (known != KnownPoolTypes().end() && !known->second) continue;
        std::optional<Sizes> sizes = ProbeSizes(*type, component.fields);
        KnownPoolTypes()[type->type] = sizes.has_value();
        if (sizes) return sizes;
    }
    return std::nullopt;
}
