// A scene file, assets/Scenes/<Name>.json = {"name": "Main", "roots": [nodes]}: the root nodes that
// SceneLoader instantiates into a fresh active scene. Nodes have the template format (TemplateNode.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/TemplateNode.h"

namespace engine {

class SceneAsset : public Asset {
public:
    SceneAsset(std::string path, std::string source, std::string name, std::vector<TemplateNode> roots)
        : Asset(std::move(path)),
          source_(std::move(source)),
          name_(std::move(name)),
          roots_(std::move(roots)) {}

    const std::string& source() const { return source_; }
    // The scene's name: "name" from the file, or the file name.
    const std::string& name() const { return name_; }
    const std::vector<TemplateNode>& roots() const { return roots_; }

    // Null, with one error line naming `source`, for malformed text or a file of the wrong shape.
    static std::shared_ptr<SceneAsset> FromText(std::string_view text, const std::string& path,
                                                const std::string& source);

private:
    std::string source_;
    std::string name_;
    std::vector<TemplateNode> roots_;
};

}  // namespace engine
