// One node of a template as parsed from JSON, before anything is built from it.
//
// Node format (every key optional):
//   {
//     "name": "Panel",                       // default: the file name for a root, "Object" below it
//     "active": true,
//     "layer": 5 | "UI",                     // a number 0..31 or a layer name (resolved when built)
//     "rect": true,                          // a RectTransform instead of a Transform
//     "rectTransform": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                       "anchoredPosition": [x, y], "sizeDelta": [w, h]},   // implies "rect"
//     "transform": {"position": [x, y, z], "rotation": [x, y, z] /* euler degrees */, "scale": [x, y, z]},
//     "components": [{"type": "RegisteredName", "enabled": true, "fields": {...}}],
//     "children": [ nodes ]
//   }
// A rect node takes rotation and scale from "transform"; its position comes from "rectTransform".
// Component fields are bound to the registered type when the node is built. A field that refers to a
// node holds a path from the component's own node: "../Bg", "Title/Label", "." (the node itself),
// "/" (the template root) or "/Title/Label" (from the root).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/serial/Json.h"
#include "engine/serial/ReadContext.h"

namespace engine {

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    Json fields = Json::object();
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string layerName;  // when the template names its layer; resolved at build time
    bool rect = false;

    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// Deepest nesting of children a template may have.
inline constexpr int kMaxTemplateDepth = 64;

// Reads one node and its subtree. Every problem of shape (a key of the wrong type, a component
// without a type, nesting beyond kMaxTemplateDepth) is recorded in ctx; the node is usable only
// when ctx.ok(). `defaultName` names a node without "name".
void ReadTemplateNode(const Json& json, TemplateNode& node, ReadContext& ctx, const std::string& defaultName);

}  // namespace engine
