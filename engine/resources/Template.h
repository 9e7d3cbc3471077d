// A template: a parsed tree of nodes (see TemplateNode.h for the format) that Instantiate builds into
// scene objects. Loaded from "<path>.json" by Resources::Load<Template>.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"
#include "engine/resources/TemplateNode.h"

namespace engine {

class Template : public Asset {
public:
    Template(std::string path, std::string source, TemplateNode root)
        : Asset(std::move(path)), source_(std::move(source)), root_(std::move(root)) {}

    // The file it came from, as named in messages: "View/MainView.json".
    const std::string& source() const { return source_; }
    const TemplateNode& root() const { return root_; }

    // A template from JSON; a node of the wrong shape is one error line naming `source`, and null.
    static std::shared_ptr<Template> Parse(const Json& json, const std::string& path,
                                           const std::string& source);
    // The same from text; malformed JSON is one error line naming `source`, and null.
    static std::shared_ptr<Template> FromText(std::string_view text, const std::string& path,
                                              const std::string& source);

private:
    std::string source_;
    TemplateNode root_;
};

}  // namespace engine
