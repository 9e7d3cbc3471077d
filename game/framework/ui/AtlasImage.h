// An interface image whose sprite is named by text: "Atlas$Sprite", or a bare sprite name looked up in
// the image's current atlas. The sprite is resolved whenever the image rebuilds its mesh.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "framework/ui/Atlas.h"

class AtlasImage : public engine::Image {
public:
    // A component's object and transform are fixed for its life, so these are the cached ones.
    engine::SceneObject* CachedSceneObject() const { return sceneObject(); }
    engine::Transform* CachedTransform() const { return sceneObject() ? &transform() : nullptr; }
    // Null when the transform is not a rectangle transform.
    engine::RectTransform* CachedRect() const {
        return sceneObject() ? sceneObject()->rectTransform() : nullptr;
    }

    // The current sprite name, without atlas part.
    const std::string& spriteName() const { return m_SpriteName; }
    // "Atlas$Sprite" switches the atlas when its name differs from the stored one ignoring case (parts
    // after a second "$" are ignored); a bare name stays in the current atlas, which is first guessed
    // when there is none. An unchanged value (compared exactly) does nothing; any other asks for a
    // redraw. An atlas that cannot be loaded is refused with one warning: the image keeps no atlas and
    // its stored names stay as they were.
    void spriteName(std::string_view value);

    const std::shared_ptr<Atlas>& atlas() const { return m_Atlas; }
    // A different atlas is stored and redrawn; the stored atlas name is left alone.
    void atlas(std::shared_ptr<Atlas> value);
    // The atlas's name as last taken from a loaded atlas.
    const std::string& atlasName() const { return m_AtlasName; }

    // A UIGradient on the same object sizes the image (twice along its mirror); otherwise the image
    // takes the native size of the sprite its current name shows.
    void SetNativeSize() override;

    // Authoring: keeps the stored names in step with the atlas. Nothing in the game calls it.
    void SaveAtlasName();

    ENGINE_FIELDS_INSIDE_WITH_BASE(AtlasImage, engine::Image, m_SpriteName, m_Atlas, m_AtlasName)

protected:
    // An image that starts without atlas guesses one, then redraws.
    void Start() override;
    // The drawing hook: the sprite of the current name in the current atlas, or none.
    void OnWillRebuildMesh() override;

private:
    void SetBareName(std::string_view value);
    void SetQualifiedName(std::string_view value);
    // From the stored atlas name, else from the part of `name` before its first "_"; else no atlas.
    void GuessAtlas(std::string_view name);
    void ResolveSprite();

    std::string m_SpriteName;
    std::shared_ptr<Atlas> m_Atlas;
    std::string m_AtlasName;
};
