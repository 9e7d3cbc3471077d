// Names the sprite of a scene object's renderer by text, in an atlas: just before each drawing of the
// object for a camera, a changed name (or a lost sprite) is looked up and handed to the renderer when
// it is a sprite renderer. A name the atlas lacks is cleared at that drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/IWillRenderObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"
#include "framework/ui/Atlas.h"

class AtlasRenderer : public engine::Component, public engine::IWillRenderObject {
public:
    const std::string& spriteName() const { return m_SpriteName; }
    // A different name marks the renderer changed.
    void spriteName(std::string_view value);
    const std::shared_ptr<Atlas>& atlas() const { return m_Atlas; }
    // A different atlas marks the renderer changed.
    void atlas(std::shared_ptr<Atlas> value);

    bool changed() const { return hasChanged; }
    // The sprite last applied; null when none was, or it is gone.
    std::shared_ptr<engine::Sprite> sprite() const { return mSprite.lock(); }
    // The renderer on the same object, looked up once; null when there is none.
    engine::RendererComponent* CachedRenderer();

    void OnWillRenderObject() override;

    ENGINE_FIELDS_INSIDE(AtlasRenderer, m_SpriteName, m_Atlas)

private:
    static uintptr_t IdentityOf(const engine::Sprite* sprite) { return reinterpret_cast<uintptr_t>(sprite); }
    void Apply(std::shared_ptr<engine::Sprite> sprite);

    engine::Ref<engine::RendererComponent> m_CachedRenderer;
    std::string m_SpriteName;
    std::shared_ptr<Atlas> m_Atlas;
    bool hasChanged = true;
    // Held weakly so that a sprite dropped by its atlas reads as gone, which re-applies it.
    std::weak_ptr<engine::Sprite> mSprite;
    // The identity of the applied sprite (its address while it lives), 0 for none.
    uintptr_t lastSpriteInstanceId = 0;
};
