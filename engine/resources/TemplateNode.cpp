// Template node parsing on top of the binding layer: each part of a node is a small record.
#include "engine/resources/TemplateNode.h"

#include "engine/core/Layers.h"
#include "engine/serial/Serial.h"

namespace engine {

namespace {

// Reads node JSON into a TemplateNode by way of small records, whose initial values stand for the
// keys a template leaves out. ReadNode checks shape and depth, fills a NodePart, has ApplyParts
// move it into the node, then recurses into the children. A problem does not stop the rest of the
// walk: everything is collected in one shared ReadContext, where the Scope objects mark the key or
// index being read.
struct TransformPart {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
};
ENGINE_FIELDS(TransformPart, position, rotation, scale)

struct RectPart {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};
ENGINE_FIELDS(RectPart, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

struct ComponentPart {
    std::string type;
    bool enabled = true;
    Json fields = Json::object();
};
ENGINE_FIELDS(ComponentPart, type, enabled, fields)

// The node's own keys; "children" is walked separately so the depth can be bounded.
struct NodePart {
    std::string name;
    bool active = true;
    // Kept as raw Json because it may be a number or a name; ReadLayer tells them apart.
    Json layer = 0;
    // Optional, so that a missing key can be told from an explicit false.
    std::optional<bool> rect;
    std::optional<RectPart> rectTransform;
    TransformPart transform;
    std::vector<ComponentPart> components;
};
ENGINE_FIELDS(NodePart, name, active, layer, rect, rectTransform, transform, components)

void ReadLayer(const Json& json, TemplateNode& node, ReadContext& ctx) {
    ReadContext::Scope scope(ctx, "layer");
    if (json.is_string()) {
        node.layerName = json.get<std::string>();
        return;
    }
    int layer = 0;
    if (!ReadValue(json, layer, ctx)) return;
    // Only numbers are checked here; a refused one leaves node.layer at its default. Names pass
    // through unchecked until the build.
    if (layer < 0 || layer >= Layers::kCount) {
        ctx.Fail("no layer " + std::to_string(layer));
        return;
    }
    node.layer = layer;
}

void ReadComponents(std::vector<ComponentPart>& parts, TemplateNode& node, ReadContext& ctx) {
    ReadContext::Scope scope(ctx, "components");
    for (size_t i = 0; i < parts.size(); ++i) {
        ReadContext::Scope item(ctx, i);
        if (parts[i].type.empty()) ctx.Fail("a component needs a \"type\"");
        if (!parts[i].fields.is_object()) ctx.Fail("\"fields\" must be an object");
        // A faulty component is still added, which does no harm because the recorded failure
        // already makes the whole node unusable. The part is moved from, so the checks above must
        // come first.
        node.components.push_back({std::move(parts[i].type), parts[i].enabled, std::move(parts[i].fields)});
    }
}

void ApplyParts(NodePart& part, TemplateNode& node, ReadContext& ctx) {
    // An empty name counts as a missing one and leaves the default that the caller put in the
    // node.
    if (!part.name.empty()) node.name = std::move(part.name);
    node.active = part.active;
    ReadLayer(part.layer, node, ctx);
    // An empty optional does not compare equal to false, so leaving "rect" out beside
    // "rectTransform" is no contradiction.
    if (part.rect == false && part.rectTransform) ctx.Fail("\"rect\": false contradicts \"rectTransform\"");
    // An empty "rectTransform" object is enough to make this a rect node, with the RectPart
    // defaults.
    node.rect = part.rect.value_or(false) || part.rectTransform.has_value();
    node.position = part.transform.position;
    node.rotation = part.transform.rotation;
    node.scale = part.transform.scale;
    if (part.rectTransform) {
        node.anchorMin = part.rectTransform->anchorMin;
        node.anchorMax = part.rectTransform->anchorMax;
        node.pivot = part.rectTransform->pivot;
        node.anchoredPosition = part.rectTransform->anchoredPosition;
        node.sizeDelta = part.rectTransform->sizeDelta;
    }
    ReadComponents(part.components, node, ctx);
}

void ReadNode(const Json& json, TemplateNode& node, ReadContext& ctx, int depth) {
    if (!json.is_object()) {
        ctx.Fail(std::string("a node must be an object, got ") + json.type_name());
        return;
    }
    // The root has depth 0, so a node at depth 64 is still read and one at 65 is refused before
    // its children are visited, which bounds the recursion.
    if (depth > kMaxTemplateDepth) {
        ctx.Fail("nodes nested deeper than " + std::to_string(kMaxTemplateDepth));
        return;
    }
    NodePart part;
    ReadFields(json, part, ctx);
    ApplyParts(part, node, ctx);

    auto children = json.find("children");
    if (children == json.end()) return;
    ReadContext::Scope scope(ctx, "children");
    if (!children->is_array()) {
        ctx.Fail(std::string("expected an array, got ") + children->type_name());
        return;
    }
    // Sized once before the loop, so the references handed to ReadNode stay valid.
    node.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i) {
        ReadContext::Scope item(ctx, i);
        node.children[i].name = "Object";
        ReadNode((*children)[i], node.children[i], ctx, depth + 1);
    }
}

}  // namespace

void ReadTemplateNode(const Json& json, TemplateNode& node, ReadContext& ctx,
                      const std::string& defaultName) {
    node.name = defaultName;
    ReadNode(json, node, ctx, 0);
}

}  // namespace engine
