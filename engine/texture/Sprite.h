// A sprite: a rectangle of a texture with a pivot and a nine-slice border. Loaded by the texture's path
// ("Textures/<name>"), it covers the whole picture with its pivot in the middle and no border unless
// the texture's JSON says otherwise:
//   {"width": 256, "height": 128, "rect": [x, y, width, height], "pivot": [0.5, 0], "border": [l, b, r, t]}
// (rect in pixels from the picture's lower-left corner, pivot as a fraction of the rect, border in
// pixels from the rect's left, bottom, right and top edges). Atlases make their sprites with the
// constructor.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/RectTransform.h"
#include "engine/resources/Asset.h"
#include "engine/resources/AssetFile.h"
#include "engine/texture/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    Sprite(std::string path, std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = glm::vec2(0.5f),
           glm::vec4 border = glm::vec4(0.0f));

    // The last segment of the path.
    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    // Left, bottom, right, top in pixels: the edges a sliced image keeps unstretched.
    glm::vec4 border() const { return border_; }
    // A border of four non-negative numbers whose opposite sides fit in `size` together.
    static bool BorderFits(glm::vec4 border, glm::vec2 size);
    // The size in pixels, as an image shown at its native size takes it.
    glm::vec2 size() const { return rect_.size(); }
    // The rect in fractions of the texture's size; the whole texture (0..1) when it has no size.
    Rect uvRect() const;

    // The loader Resources runs: the texture of the same path, with the settings of its JSON. Null
    // when the texture does not load. A rect outside the picture or a malformed setting is one warning,
    // and the default is used.
    static std::shared_ptr<Sprite> Load(const AssetFile& file);
    // Registers Load for Sprite, and the texture loader it needs, with Resources (idempotent).
    static void RegisterLoader();

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    glm::vec4 border_;
};

}  // namespace engine
