// Atlas lookups, word search and the JSON loader.
#include "framework/ui/Atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "engine/text/AsciiCase.h"

namespace {

// Splits at spaces and tabs and lowers each word: " Gold  coin" gives "gold" and "coin".
std::vector<std::string> LoweredWords(std::string_view match) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < match.size()) {
        // With no blank left, find_first_of answers npos; the min turns that into the text's end,
        // so the last word is kept.
        const size_t end = std::min(match.find_first_of(" \t", i), match.size());
        // At a leading or doubled blank end equals i, and no empty word is stored.
        if (end > i) words.push_back(engine::AsciiLowered(match.substr(i, end - i)));
        i = end + 1;
    }
    return words;
}

// True only for an array of exactly n finite numbers. On failure, out may already hold the
// elements before the bad one: [0.2, "x"] leaves 0.2 in out[0]. A caller that goes on after a
// failure must therefore restore its default.
bool ReadFloats(const engine::Json& json, float* out, size_t n) {
    if (!json.is_array() || json.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!json[i].is_number() || !std::isfinite(json[i].get<double>())) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

// The defaults are what a sprite gets when its entry has no "pivot" or "border". Only entries with
// valid set have a usable rect.
struct SpriteEntry {
    std::string name;
    engine::Rect rect;
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};
    bool valid = false;
};

// One entry of "sprites"; `valid` is false (after one warning) when its name or rect is unusable.
SpriteEntry ReadEntry(const engine::Json& json, const std::string& source, size_t index) {
    SpriteEntry entry;
    const std::string where = source + " sprite " + std::to_string(index);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        engine::Log::Warning("Atlas " + where + ": needs a \"name\" text; left out");
        return entry;
    }
    entry.name = json["name"].get<std::string>();
    float r[4] = {};
    // ReadFloats runs before the tests of r, which rely on it having filled all four. A "/" is
    // refused because Load builds the sprite's path as file path + "/" + name, where it would add
    // a segment.
    if (!json.contains("rect") || !ReadFloats(json["rect"], r, 4) || r[0] < 0 || r[1] < 0 || r[2] <= 0 ||
        r[3] <= 0 || entry.name.find('/') != std::string::npos) {
        engine::Log::Warning(
            "Atlas " + where + " \"" + entry.name +
            "\": needs a name without \"/\" and \"rect\" [x, y, width, height] of positive size; "
            "kept as a missing sprite");
        return entry;
    }
    entry.rect = {r[0], r[1], r[2], r[3]};
    if (json.contains("pivot") && !ReadFloats(json["pivot"], &entry.pivot.x, 2)) {
        engine::Log::Warning("Atlas " + where + " \"" + entry.name +
                             "\": \"pivot\" must be [x, y]; using the middle");
        // Set again because ReadFloats may have written x before it failed on y.
        entry.pivot = glm::vec2(0.5f);
    }
    // The rect must be stored by now, since the border is checked against its size. BorderFits is
    // asked only once all four numbers are read.
    if (json.contains("border") && !(ReadFloats(json["border"], &entry.border.x, 4) &&
                                     engine::Sprite::BorderFits(entry.border, entry.rect.size()))) {
        engine::Log::Warning("Atlas " + where + " \"" + entry.name +
                             "\": \"border\" must be [left, bottom, right, top] inside the rect; using none");
        entry.border = glm::vec4(0.0f);
    }
    // Set last: a bad pivot or border falls back to its default and the sprite stays usable, while
    // a bad name or rect has returned earlier.
    entry.valid = true;
    return entry;
}

// The named texture, or a size-only one covering every rect when the atlas names none (or it is missing).
std::shared_ptr<engine::Texture> AtlasTexture(const engine::Json& root, const std::string& path,
                                              const std::vector<SpriteEntry>& entries) {
    if (root.contains("texture") && root["texture"].is_string()) {
        if (auto texture = engine::Resources::Load<engine::Texture>(root["texture"].get<std::string>()))
            return texture;
    }
    // Starting at 1 gives an atlas without any valid entry a texture of 1 by 1 instead of an empty
    // one.
    float w = 1.0f, h = 1.0f;
    for (const SpriteEntry& e : entries) {
        if (!e.valid) continue;
        w = std::max(w, e.rect.xMax());
        h = std::max(h, e.rect.yMax());
    }
    // Rounds up so that a fractional edge still lies inside: a largest xMax of 96.5 gives a width
    // of 97. The cap is applied before the cast, which keeps a huge value within int32_t; a rect
    // reaching past 8192 then fails InsideTexture.
    const auto clampSize = [](float v) { return static_cast<int32_t>(std::min(std::ceil(v), 8192.0f)); };
    return std::make_shared<engine::Texture>(path, clampSize(w), clampSize(h));
}

// Only the far edges are tested, because ReadEntry has already refused negative x and y. A rect
// that ends exactly at the texture's edge is inside.
bool InsideTexture(const engine::Rect& r, const engine::Texture& texture) {
    return r.xMax() <= static_cast<float>(texture.width()) &&
           r.yMax() <= static_cast<float>(texture.height());
}

}  // namespace

std::string Atlas::name() const {
    return engine::AssetName(path());
}

bool Atlas::HasLiveSprite(const std::string& name) const {
    auto it = dicSprites.find(name);
    return it != dicSprites.end() && it->second;
}

// Asks the map, not m_Keys, so a name that was loaded as a missing sprite is not contained
// although GetSpriteList() still lists it.
bool Atlas::Contains(std::string_view name) const {
    return !name.empty() && dicSprites.find(name) != dicSprites.end();
}

Atlas::SpritePtr Atlas::GetSprite(std::string_view name) const {
    // The map's hash and equality accept a string_view, so no temporary string is built for the
    // lookup.
    auto it = dicSprites.find(name);
    return it == dicSprites.end() ? nullptr : it->second;
}

std::vector<std::string> Atlas::GetSpriteList(std::string_view match) const {
    // The full stored list, so names of missing sprites are included here, while the searches
    // below return live ones only.
    if (match.empty()) return m_Keys;
    // A whole-name match wins over the word search: "icon" returns just "Icon" even when
    // "icon_big" exists. Of several names that differ only in case, the first stored one is
    // returned.
    for (const std::string& key : m_Keys) {
        if (HasLiveSprite(key) && engine::EqualsIgnoreAsciiCase(key, match)) return {key};
    }
    const std::vector<std::string> words = LoweredWords(match);
    std::vector<std::string> found;
    for (const std::string& key : m_Keys) {
        if (key.empty() || !HasLiveSprite(key)) continue;
        const std::string lowered = engine::AsciiLowered(key);
        // The words may occur in any order and inside longer words: "gold box" finds "box_golden".
        // A match made only of blanks yields no words, so all_of is true and every live, non-empty
        // name is returned.
        const bool all = std::all_of(words.begin(), words.end(), [&lowered](const std::string& word) {
            return lowered.find(word) != std::string::npos;
        });
        if (all) found.push_back(key);
    }
    return found;
}

// The lists are paired by index, so sprites[i] must belong to names[i]. Until OnAfterDeserialize
// runs, name lookups find nothing.
void Atlas::UpdateSprite(std::vector<SpritePtr> sprites, std::vector<std::string> names) {
    m_Values = std::move(sprites);
    m_Keys = std::move(names);
    dicSprites.clear();
}

void Atlas::OnAfterDeserialize() {
    dicSprites.clear();
    dicSprites.reserve(std::max(m_Keys.size(), m_Values.size()));
    // Pairs by index and ignores the surplus of the longer list: three names with two sprites give
    // at most two entries.
    const size_t both = std::min(m_Keys.size(), m_Values.size());
    for (size_t i = 0; i < both; ++i) {
        // Nameless and missing sprites stay in the lists but never enter the map.
        if (m_Keys[i].empty() || !m_Values[i]) continue;
        dicSprites[m_Keys[i]] = m_Values[i];  // a later equal name replaces an earlier one
    }
}

std::shared_ptr<Atlas> Atlas::Load(const engine::AssetFile& file) {
    std::string text, why;
    engine::Json root;
    // Each step relies on the one before it: the text must be read before it is parsed, and the
    // root must be an object before "sprites" is looked up.
    if (!file.Read(text, &why) || !engine::ParseJson(text, root, &why) || !root.is_object() ||
        !root.contains("sprites") || !root["sprites"].is_array()) {
        engine::Log::Error("Atlas " + file.source() + ": not an atlas (needs {\"sprites\": [...]})" +
                           (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    // All entries are read before any sprite is made, because a size-only texture is measured from
    // all the rects.
    std::vector<SpriteEntry> entries;
    for (size_t i = 0; i < root["sprites"].size(); ++i)
        entries.push_back(ReadEntry(root["sprites"][i], file.source(), i));
    auto atlas = std::make_shared<Atlas>(file.path);
    atlas->m_AtlasTexture = AtlasTexture(root, file.path, entries);
    for (const SpriteEntry& e : entries) {
        // Every entry adds one key and one value, null for a missing sprite, so both lists keep
        // the same length and indices.
        atlas->m_Keys.push_back(e.name);
        const bool inside = e.valid && InsideTexture(e.rect, *atlas->m_AtlasTexture);
        if (e.valid && !inside) {
            engine::Log::Warning("Atlas " + file.source() + " sprite \"" + e.name +
                                 "\": rect lies outside the texture; kept as a missing sprite");
        }
        atlas->m_Values.push_back(inside
                                      ? std::make_shared<engine::Sprite>(
                                            file.path + "/" + e.name, atlas->m_AtlasTexture, e.rect, e.pivot,
                                            e.border)
                                      : nullptr);
    }
    // Must come after both lists are filled, since the name map is built from them.
    atlas->OnAfterDeserialize();
    return atlas;
}

void Atlas::RegisterLoader() {
    engine::Texture::RegisterLoader();
    engine::Resources::RegisterType<Atlas>({".json"}, &Atlas::Load);
}
