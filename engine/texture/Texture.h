// A picture by path "Textures/<name>": its size, and its pixels when they could be decoded.
// Loading "<name>.png" reads only its header; the pixels are decoded when they are first asked for
// (hasPixels or pixels: in practice, when the picture is first drawn), by the engine's own PNG decoder
// (SDL_image only for the rare kinds it does not read; see PngDecoder.h). So a run that draws nothing
// decodes nothing. Where frames are drawn, DecodeOnLoad starts each PNG decoding as it loads, on a
// helper thread, so that the first draw finds it done or under way. Without a PNG with a sound header
// the size comes from "<name>.json" = {"width": 256, "height": 128}, so layouts and hit areas do not
// depend on the picture files. The same JSON may hold the settings of the picture used as a sprite
// (see Sprite.h).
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
    ~Texture() override;  // waits for a decode started at load
    // A picture whose pixels are decoded from the PNG `pngFile` at the first ask; `width` and `height`
    // come from its header.
    static std::shared_ptr<Texture> FromPngFile(std::string path, std::string pngFile, int32_t width,
                                                int32_t height);

    // The last segment of the path: "Textures/Car/Red" -> "Red".
    const std::string& name() const { return name_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    glm::ivec2 size() const { return {width_, height_}; }
    // Decodes a PNG not decoded yet; a PNG whose pixels do not decode is one warning, and then has none.
    bool hasPixels() const { return !pixels().empty(); }
    // Whether the PNG behind this picture has been decoded (or tried); true for one made from pixels.
    bool pixelsDecoded() const { return pngFile_.empty() || decodeTried_; }
    // A number no other picture made in this run has: tells a picture from one made later at the
    // address of a freed one (the software renderer compares frames by it).
    uint64_t serial() const { return serial_; }
    // The render texture this is, nullptr for a picture (a type test without a cast in the frame).
    virtual RenderTexture* AsRenderTexture() { return nullptr; }
    const RenderTexture* AsRenderTexture() const { return const_cast<Texture*>(this)->AsRenderTexture(); }
    // Decodes first, as hasPixels does.
    const std::vector<uint8_t>& pixels() const;

    // The loader Resources runs: the PNG when it can be read, else the JSON beside it. Null, with one
    // error naming the file, when neither gives a size; an unreadable PNG is one warning before the
    // JSON is tried.
    static std::shared_ptr<Texture> Load(const AssetFile& file);
    // Registers Load for Texture with Resources (".png", then ".json"; idempotent).
    static void RegisterLoader();
    // Whether pictures loaded from now on start decoding their PNG at once on a helper thread (off at
    // start). The pixels, the warnings and when they are given are the same either way: only the
    // waiting at the first ask is shorter.
    static void DecodeOnLoad(bool on);

private:
    void StartDecoding();

    std::string name_;
    int32_t width_;
    int32_t height_;
    // Decoding fills these on first use; the picture does not change, so this is not a visible change.
    mutable std::vector<uint8_t> rgba_;
    mutable bool decodeTried_ = false;
    struct Decoding;
    // The decode started at load (DecodeOnLoad), until the first ask takes its result.
    mutable std::unique_ptr<Decoding> decoding_;
    std::string pngFile_;  // the PNG decoded at the first ask; empty for pictures made in memory
    uint64_t serial_ = NextSerial();

    static uint64_t NextSerial();
};

// The JSON file beside an asset file: "Textures/a.png" -> "Textures/a.json" (the same file for a JSON).
AssetFile SiblingJson(const AssetFile& file);

}  // namespace engine
