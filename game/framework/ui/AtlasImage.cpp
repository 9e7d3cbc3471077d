// The sprite-name rule, atlas guessing, drawing and native size of atlas images.
#include "framework/ui/AtlasImage.h"

#include "engine/log/Log.h"
#include "engine/text/AsciiCase.h"
#include "framework/ui/AtlasManager.h"
#include "framework/ui/UIGradient.h"

namespace {

// `value` == atlas + "$" + sprite, without building the joined text.
bool IsJoined(std::string_view value, std::string_view atlas, std::string_view sprite) {
    // The length test comes first and keeps value[atlas.size()] in range. For "Props$key" the
    // lengths are 5 + 1 + 3 = 9.
    return value.size() == atlas.size() + 1 + sprite.size() && value.substr(0, atlas.size()) == atlas &&
           value[atlas.size()] == '$' && value.substr(atlas.size() + 1) == sprite;
}

std::shared_ptr<Atlas> LoadAtlas(std::string_view name) {
    // An empty name is answered here, so it never gets an entry in the manager's cache.
    if (name.empty()) return nullptr;
    return AtlasManager::Instance()->GetAtlas(name);
}

}  // namespace

void AtlasImage::spriteName(std::string_view value) {
    if (value.find('$') == std::string_view::npos) {
        SetBareName(value);
    } else {
        SetQualifiedName(value);
    }
}

void AtlasImage::SetBareName(std::string_view value) {
    if (value == m_SpriteName) return;
    // An atlas already held is kept, whatever prefix the name has. When the guess finds none, the
    // name is stored all the same.
    if (!m_Atlas) GuessAtlas(value);
    m_SpriteName = value;
    SetAllDirty();
}

void AtlasImage::SetQualifiedName(std::string_view value) {
    // Compares with the stored names, so setting the same text again neither loads nor redraws.
    if (IsJoined(value, m_AtlasName, m_SpriteName)) return;
    const size_t first = value.find('$');
    const std::string_view atlasPart = value.substr(0, first);
    const std::string_view rest = value.substr(first + 1);
    // For "Props$key$x" the atlas part is "Props", rest is "key$x" and the sprite part is "key".
    // Without a second "$" the find gives npos and substr takes all of rest.
    const std::string_view spritePart = rest.substr(0, rest.find('$'));
    const bool otherAtlas = !engine::EqualsIgnoreAsciiCase(atlasPart, m_AtlasName);
    // Also loads when the name is the stored one but no atlas is held. With "props" against a
    // stored "Props", the held atlas stays.
    if (otherAtlas || !m_Atlas) {
        std::shared_ptr<Atlas> loaded = LoadAtlas(atlasPart);
        if (!loaded) {
            engine::Log::Warning("AtlasImage " + (sceneObject() ? sceneObject()->name() : std::string()) +
                                 ": atlas \"" + std::string(atlasPart) + "\" cannot be loaded; \"" +
                                 std::string(value) + "\" shows no sprite");
            m_Atlas.reset();
            // The redraw resolves to no sprite, so the previous picture does not stay on screen.
            SetAllDirty();
            return;
        }
        m_Atlas = std::move(loaded);
        // Stores the loaded atlas's own name, not the text passed in.
        if (otherAtlas) m_AtlasName = m_Atlas->name();
    }
    m_SpriteName = spritePart;
    SetAllDirty();
}

void AtlasImage::GuessAtlas(std::string_view name) {
    // A stored atlas name decides alone: if its load fails, the sprite name's prefix is not tried.
    if (!m_AtlasName.empty()) {
        m_Atlas = LoadAtlas(m_AtlasName);
        return;
    }
    // "Props_key_1" guesses the atlas "Props". Without "_", m_Atlas is left as it is, which is
    // null for both callers.
    const size_t underscore = name.find('_');
    if (underscore != std::string_view::npos) m_Atlas = LoadAtlas(name.substr(0, underscore));
}

void AtlasImage::atlas(std::shared_ptr<Atlas> value) {
    if (value == m_Atlas) return;
    m_Atlas = std::move(value);
    SetAllDirty();
}

void AtlasImage::Start() {
    if (m_Atlas) return;
    GuessAtlas(m_SpriteName);
    SetAllDirty();
}

void AtlasImage::ResolveSprite() {
    SetSprite(m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr);
}

void AtlasImage::OnWillRebuildMesh() {
    ResolveSprite();
}

void AtlasImage::SetNativeSize() {
    ResolveSprite();  // the name may have changed since the last drawing
    if (UIGradient* gradient = GetComponent<UIGradient>()) {
        gradient->SetNativeSize();
        return;
    }
    engine::Image::SetNativeSize();
}

void AtlasImage::SaveAtlasName() {
    if (!m_Atlas) {
        m_AtlasName.clear();
        m_SpriteName.clear();
        return;
    }
    const std::string name = m_Atlas->name();
    // When the names agree apart from case, both stored names stay untouched, even an empty sprite
    // name.
    if (engine::EqualsIgnoreAsciiCase(name, m_AtlasName)) return;
    m_AtlasName = name;
    // Fills only an empty sprite name, from the sprite the image currently holds.
    if (m_SpriteName.empty() && sprite()) m_SpriteName = sprite()->name();
}
