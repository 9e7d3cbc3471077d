// Render texture state and the bookkeeping of the renderers that keep pictures of it.
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool SupportedDepth(int32_t bits) { return bits == 0 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, std::string name)
    : Texture(std::move(name), width, height), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() { DropNativePictures(); }

bool RenderTexture::Create() {
    if (created_) return true;
    if (width() < 1 || height() < 1 || width() > kMaxSize || height() > kMaxSize) {
        Log::Warning("render texture " + path() + " not created: " + std::to_string(width()) + " x " +
                     std::to_string(height()) + " is outside 1.." + std::to_string(kMaxSize));
        return false;
    }
    if (!SupportedDepth(depthBits_)) {
        Log::Warning("render texture " + path() + " not created: depth " + std::to_string(depthBits_) +
                     " is not 0, 16, 24 or 32 bits");
        return false;
    }
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    DropNativePictures();
}

void RenderTexture::DiscardContents() { DropNativePictures(); }

void RenderTexture::Attach(Backend& backend) const {
    if (std::find(backends_.begin(), backends_.end(), &backend) == backends_.end()) backends_.push_back(&backend);
}

void RenderTexture::Detach(Backend& backend) const { std::erase(backends_, &backend); }

// The list is taken whole before anyone is told, so a handler may Detach or Attach freely; one that
// attaches again stays on the new list and is not told twice.
void RenderTexture::DropNativePictures() const {
    std::vector<Backend*> told;
    told.swap(backends_);
    for (Backend* backend : told) backend->OnRenderTextureDropped(*this);
}

}  // namespace engine
