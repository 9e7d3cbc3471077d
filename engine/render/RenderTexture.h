// A texture that cameras draw into and raw images show. It keeps no pixels of its own: each renderer
// that draws into it keeps a native picture for it, made at the first draw and freed on Release,
// DiscardContents or destruction, so a released texture holds no renderer memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/texture/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // A renderer that keeps a native picture per render texture. It hears once when the picture is to
    // go (release, discard, destruction) and is detached before it is told, so it may attach again later.
    class Backend {
    public:
        virtual void OnRenderTextureDropped(const RenderTexture& texture) = 0;

    protected:
        ~Backend() = default;
    };

    // `depthBits`: 0, 16, 24 or 32. The size is fixed for the texture's life.
    RenderTexture(int32_t width, int32_t height, int32_t depthBits, std::string name = "RenderTexture");
    ~RenderTexture() override;

    int32_t depth() const { return depthBits_; }
    using Texture::AsRenderTexture;
    RenderTexture* AsRenderTexture() override { return this; }

    // Makes the texture ready to draw into; true when it is (already or now). False, with a warning,
    // for a size outside 1..kMaxSize or an unsupported depth. Drawing into it creates it as well.
    bool Create();
    bool IsCreated() const { return created_; }
    // Frees every renderer's picture of it; a later Create or draw makes a fresh, cleared one.
    void Release();
    // The contents need not be kept: renderers free their pictures, the texture stays created, and a
    // raw image shows nothing of it until a camera draws into it again.
    void DiscardContents();

    // For renderers: Attach when making a native picture of it, Detach when freeing that picture.
    void Attach(Backend& backend) const;
    void Detach(Backend& backend) const;

private:
    void DropNativePictures() const;

    int32_t depthBits_;
    bool created_ = false;
    mutable std::vector<Backend*> backends_;
};

}  // namespace engine
