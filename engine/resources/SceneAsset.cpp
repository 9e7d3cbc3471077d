// Scene file parsing: a name and a list of root nodes in the template format.
#include "engine/resources/SceneAsset.h"

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace engine {

namespace {

// Turns scene text into a SceneAsset or refuses it whole. FromText parses the JSON, then has
// ReadName and ReadRoots read their parts, with problems gathered in one ReadContext. The asset is
// made only if that context is still ok at the end, so one bad node refuses the entire scene.
std::string ReadName(const Json& json, const std::string& path, ReadContext& ctx) {
    auto it = json.find("name");
    if (it == json.end()) return AssetName(path);
    // Only a missing name falls back to the path, as "Scenes/Main" gives "Main"; an empty or
    // non-string one is an error.
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) return it->get<std::string>();
    ReadContext::Scope scope(ctx, "name");
    ctx.Fail(std::string("expected a non-empty string, got ") + it->type_name());
    return {};
}

std::vector<TemplateNode> ReadRoots(const Json& json, ReadContext& ctx) {
    std::vector<TemplateNode> roots;
    ReadContext::Scope scope(ctx, "roots");
    auto it = json.find("roots");
    // A scene without "roots" is valid and simply has no objects.
    if (it == json.end()) return roots;
    if (!it->is_array()) {
        ctx.Fail(std::string("expected an array, got ") + it->type_name());
        return roots;
    }
    roots.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        ReadContext::Scope item(ctx, i);
        ReadTemplateNode((*it)[i], roots[i], ctx, "Object");
    }
    return roots;
}

}  // namespace

std::shared_ptr<SceneAsset> SceneAsset::FromText(std::string_view text, const std::string& path,
                                                 const std::string& source) {
    Json json;
    if (!ParseJsonOrLog(text, json, "scene " + source + " refused: ")) return nullptr;
    ReadContext ctx;
    if (!json.is_object()) ctx.Fail(std::string("a scene file must be an object, got ") + json.type_name());
    // Each stage runs only if the earlier ones passed, so a bad name is reported without reading
    // the roots.
    std::string name = ctx.ok() ? ReadName(json, path, ctx) : std::string();
    std::vector<TemplateNode> roots = ctx.ok() ? ReadRoots(json, ctx) : std::vector<TemplateNode>();
    if (!ctx.ok()) {
        Log::Error("scene " + source + " refused: " + ctx.Summary());
        return nullptr;
    }
    return std::make_shared<SceneAsset>(path, source, std::move(name), std::move(roots));
}

}  // namespace engine
