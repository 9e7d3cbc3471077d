// A picture by path "Textures/<name>": its size, and its pixels when they could be decoded.
// The PNG "<name>.png" is decoded when present (through SDL_image in builds that have it; other builds
// read only its size). Without a usable PNG the size comes from "<name>.json" = {"width": 256,
// "height": 128}, so layouts and hit areas do not depend on the picture files. The same JSON may hold
// the settings of the picture used as a sprite (see Sprite.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetFile.h"

namespace engine {

class RenderTexture;

class Texture : public Asset {
public:
    // Largest width or height accepted from a file.
    static constexpr int32_t kMaxSize = 8192;

    // `rgba`: width * height * 4 bytes, rows top to bottom, or empty when only the size is known.
    Texture(std::string path, int32_t width, int32_t height, std::vector<uint8_t> rgba = {});

    // The last segment of the path: "Textures/Car/Red" -> "Red".
    const std::string& name() const { return name_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    glm::ivec2 size() const { return {width_, height_}; }
    bool hasPixels() const { return !rgba_.empty(); }
    // The render texture this is, nullptr for a picture (a type test without a cast in the frame).
    virtual RenderTexture* AsRenderTexture() { return nullptr; }
    const RenderTexture* AsRenderTexture() const { return const_cast<Texture*>(this)->AsRenderTexture(); }
    const std::vector<uint8_t>& pixels() const { return rgba_; }

    // The loader Resources runs: the PNG when it can be read, else the JSON beside it. Null, with one
    // error naming the file, when neither gives a size; an unreadable PNG is one warning before the
    // JSON is tried.
    static std::shared_ptr<Texture> Load(const AssetFile& file);
    // Registers Load for Texture with Resources (".png", then ".json"; idempotent).
    static void RegisterLoader();

private:
    std::string name_;
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> rgba_;
};

// The JSON file beside an asset file: "Textures/a.png" -> "Textures/a.json" (the same file for a JSON).
AssetFile SiblingJson(const AssetFile& file);

}  // namespace engine
