// Applying an atlas sprite to the renderer before each drawing.
#include "framework/ui/AtlasRenderer.h"

#include "engine/render/SpriteRenderer.h"

void AtlasRenderer::spriteName(std::string_view value) {
    if (value == m_SpriteName) return;
    m_SpriteName = value;
    hasChanged = true;
}

void AtlasRenderer::atlas(std::shared_ptr<Atlas> value) {
    if (value == m_Atlas) return;
    m_Atlas = std::move(value);
    hasChanged = true;
}

engine::RendererComponent* AtlasRenderer::CachedRenderer() {
    // Only a found renderer is kept; while there is none, each call searches again.
    if (!m_CachedRenderer) m_CachedRenderer = GetComponent<engine::RendererComponent>();
    return m_CachedRenderer.Get();
}

void AtlasRenderer::OnWillRenderObject() {
    // A changed name or atlas is looked up once; Apply then clears the flag.
    if (hasChanged) {
        Apply(m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr);
        return;
    }
    std::shared_ptr<engine::Sprite> current = mSprite.lock();
    // When the applied sprite has died, lock() gives null and identity 0, which differs from the
    // stored address. Apply(null) then clears the name and the renderer once, and from then on
    // both sides are 0.
    if (IdentityOf(current.get()) != lastSpriteInstanceId) Apply(std::move(current));
}

void AtlasRenderer::Apply(std::shared_ptr<engine::Sprite> sprite) {
    mSprite = sprite;
    lastSpriteInstanceId = IdentityOf(sprite.get());
    // Written directly, not through the setter, which would set hasChanged again.
    m_SpriteName = sprite ? sprite->name() : std::string();
    hasChanged = false;
    // The cast gives null both for no renderer and for one of another kind; the state above is
    // updated either way.
    if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(CachedRenderer()))
        renderer->SetSprite(std::move(sprite));
}
