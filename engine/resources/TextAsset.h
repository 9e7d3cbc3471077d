// A text asset: the whole content of a ".json", ".txt" or ".bytes" file (design tables, raw data).
#pragma once

#include <string>

#include "engine/resources/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // The same content, for binary data.
    const std::string& bytes() const { return text_; }
    // The content moved out, for a reader holding the only reference to this asset.
    std::string TakeText() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace engine
