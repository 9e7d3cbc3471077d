// Builds scene objects from template nodes (engine-internal; use Instantiate or SceneLoader).
// Every built tree stays under construction (no Awake) until Finish, which first binds the reference
// fields — so each hook sees every field set and every reference bound — then ends construction.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/TemplateNode.h"
#include "engine/serial/ReadContext.h"

namespace engine {

class SceneObject;

class TemplateBuilder final : public DeferredRefs {
public:
    // `source` names the template file in messages.
    explicit TemplateBuilder(std::string source) : source_(std::move(source)) {}

    // The new root, under `parent` (nullptr: the active scene's root list), still under construction.
    SceneObject* Build(const TemplateNode& root, SceneObject* parent);
    // Binds the deferred references, then lets Awake and OnEnable run over every built tree.
    void Finish();

    void Defer(std::string path, std::string field, std::function<bool(SceneObject*)> bind) override;

private:
    struct PendingRef {
        std::string path;
        std::string field;
        std::string component;
        InstanceId origin;
        InstanceId root;
        std::function<bool(SceneObject*)> bind;
    };

    void Fill(const TemplateNode& node, SceneObject& obj);
    void ApplyLayer(const TemplateNode& node, SceneObject& obj) const;
    void ApplyTransform(const TemplateNode& node, SceneObject& obj) const;
    void AddComponents(const TemplateNode& node, SceneObject& obj);
    void BindRefs();

    std::string source_;
    std::vector<InstanceId> roots_;
    std::vector<PendingRef> pending_;
    // Where the component whose fields are being read sits, for Defer.
    InstanceId currentNode_ = 0;
    InstanceId currentRoot_ = 0;
    std::string currentComponent_;
};

// The node `path` names, seen from `origin` inside the tree of `root` (see TemplateNode.h);
// nullptr when a step is missing or the path climbs above `root`.
SceneObject* ResolveNodePath(SceneObject* origin, SceneObject* root, std::string_view path);

}  // namespace engine
