// A sprite atlas: sprites stored under names, loaded from "Atlas/<name>.json" =
//   {"texture": "Atlas/<name>",
//    "sprites": [{"name": "icon", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
// "texture" (optional) is a picture path for the texture loader; without one, or without its pixels,
// every sprite draws as a placeholder carrying its name. Rects in pixels from the lower-left corner;
// "border" (optional, pixels) is the nine-slice border sliced images keep unstretched.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetFile.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"
#include "engine/ui/UiCodecs.h"

class Atlas : public engine::Asset {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    explicit Atlas(std::string path) : engine::Asset(std::move(path)) {}

    // The asset's own name: the last segment of its path ("Atlas/PropIcon" -> "PropIcon").
    std::string name() const;

    const std::shared_ptr<engine::Texture>& atlasTexture() const { return m_AtlasTexture; }
    void atlasTexture(std::shared_ptr<engine::Texture> texture) { m_AtlasTexture = std::move(texture); }
    const std::vector<SpritePtr>& sprites() const { return m_Values; }

    // False for an empty name. Names match exactly, letter case included.
    bool Contains(std::string_view name) const;
    // Null when the atlas has no live sprite of that name.
    SpritePtr GetSprite(std::string_view name) const;
    // Every stored name in stored order, empty ones included.
    std::vector<std::string> GetSpriteList() const { return m_Keys; }
    // Search by words: all names for an empty match; the one name equal to the match ignoring case
    // when there is one; else the names that contain every blank-separated word, ignoring case.
    std::vector<std::string> GetSpriteList(std::string_view match) const;
    // Authoring: replaces both lists and empties the map, which is built again only by a new load.
    void UpdateSprite(std::vector<SpritePtr> sprites, std::vector<std::string> names);

    // The load hooks: nothing to do before saving; after loading the name map is built.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    // The loader Resources runs for "Atlas/<name>". Null, with one error naming the file, when the
    // file is not an atlas; a bad sprite entry is one warning and is kept as a missing sprite.
    static std::shared_ptr<Atlas> Load(const engine::AssetFile& file);
    // Registers Load for Atlas with Resources (".json"), with the texture loader it needs; idempotent.
    static void RegisterLoader();

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    bool HasLiveSprite(const std::string& name) const;

    std::shared_ptr<engine::Texture> m_AtlasTexture;
    std::vector<SpritePtr> m_Values;
    std::vector<std::string> m_Keys;
    std::unordered_map<std::string, SpritePtr, StringHash, std::equal_to<>> dicSprites;
};

namespace engine {

// Templates name an atlas by its asset path ("Atlas/PropIcon") or null.
template <>
struct JsonCodec<std::shared_ptr<Atlas>> {
    static bool Read(const Json& json, std::shared_ptr<Atlas>& value, ReadContext& ctx) {
        return serial_detail::ReadAssetPath(json, value, ctx, "atlas");
    }
    static Json Write(const std::shared_ptr<Atlas>& value) { return value ? Json(value->path()) : Json(); }
};

}  // namespace engine
