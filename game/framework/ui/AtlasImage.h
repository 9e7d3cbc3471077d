// An interface image whose sprite is named by text. Placeholder for the sprite-atlas module: for now it
// keeps the sprite name only; atlas lookup, drawing and native size are added there.
#pragma once

#include <string>

#include "engine/ui/Image.h"

class AtlasImage : public engine::Image {
public:
    const std::string& spriteName() const { return m_SpriteName; }
    void SetSpriteName(std::string name) { m_SpriteName = std::move(name); }

    // Placeholder until sprites carry sizes: leaves the rectangle as it is.
    void SetNativeSize() {}

private:
    std::string m_SpriteName;
};
