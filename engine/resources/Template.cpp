// Template parsing: the whole tree must have the right shape, or the template is refused.
#include "engine/resources/Template.h"

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace engine {

// Turns JSON into a Template: FromText parses the text and hands the result to Parse, which reads
// the whole tree first and checks the ReadContext once at the end. One recorded problem anywhere
// in the tree gives null, so Parse never returns a partly read tree.
std::shared_ptr<Template> Template::Parse(const Json& json, const std::string& path,
                                          const std::string& source) {
    TemplateNode root;
    ReadContext ctx;
    ReadTemplateNode(json, root, ctx, AssetName(path));
    if (!ctx.ok()) {
        Log::Error("template " + source + " refused: " + ctx.Summary());
        return nullptr;
    }
    return std::make_shared<Template>(path, source, std::move(root));
}

std::shared_ptr<Template> Template::FromText(std::string_view text, const std::string& path,
                                             const std::string& source) {
    Json json;
    if (!ParseJsonOrLog(text, json, "template " + source + " refused: ")) return nullptr;
    return Parse(json, path, source);
}

}  // namespace engine
