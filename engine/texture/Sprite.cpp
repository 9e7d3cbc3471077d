// Sprite loading: the texture of the same path and the sprite settings of its JSON.
#include "engine/texture/Sprite.h"

#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"

namespace engine {

namespace {

// N finite numbers from a JSON array; false when the value is anything else.
template <size_t N>
bool ReadNumbers(const Json& json, float (&out)[N]) {
    // The count must match exactly, so three numbers for a rect are refused. On false, out may
    // already hold the leading numbers; callers use it only after a true result.
    if (!json.is_array() || json.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!json[i].is_number()) return false;
        const double v = json[i].get<double>();
        if (!std::isfinite(v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool InsidePicture(const Rect& r, const Texture& tex) {
    // The far edges may touch the picture's edge: in a picture 256 wide, x 192 with width 64
    // passes (256 <= 256) and width 65 fails.
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
           r.x + r.width <= static_cast<float>(tex.width()) &&
           r.y + r.height <= static_cast<float>(tex.height());
}

// The settings object of the texture's JSON; an empty object when there is none.
Json ReadSettings(const AssetFile& file) {
    const AssetFile json = SiblingJson(file);
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, and a picture
    // without a JSON simply keeps the defaults.
    if (!std::filesystem::is_regular_file(json.filePath, ec)) return Json::object();
    std::string text, why;
    Json root;
    if (!json.Read(text, &why) || !ParseJson(text, root, &why) || !root.is_object()) return Json::object();
    return root;
}

// The three outputs come in holding the defaults and are overwritten only by a valid setting. Each
// key is judged alone, so a bad pivot does not cost a good rect.
void ApplySettings(const Json& settings, const Texture& tex, const std::string& source, Rect& rect,
                   glm::vec2& pivot, glm::vec4& border) {
    if (auto it = settings.find("rect"); it != settings.end()) {
        float r[4] = {};
        const bool read = ReadNumbers(*it, r);
        const Rect wanted{r[0], r[1], r[2], r[3]};
        if (read && InsidePicture(wanted, tex)) {
            rect = wanted;
        } else {
            Log::Warning("sprite " + source +
                         ": \"rect\" must be [x, y, width, height] inside the picture; "
                         "using the whole picture");
        }
    }
    if (auto it = settings.find("pivot"); it != settings.end()) {
        float p[2] = {};
        if (ReadNumbers(*it, p)) {
            pivot = {p[0], p[1]};
        } else {
            Log::Warning("sprite " + source + ": \"pivot\" must be [x, y]; using the middle");
        }
    }
    if (auto it = settings.find("border"); it != settings.end()) {
        float b[4] = {};
        // Needs the rect settled above: in a rect 64 wide, left 40 and right 30 add up to 70 and
        // are refused.
        if (ReadNumbers(*it, b) && Sprite::BorderFits({b[0], b[1], b[2], b[3]}, rect.size())) {
            border = {b[0], b[1], b[2], b[3]};
        } else {
            Log::Warning("sprite " + source +
                         ": \"border\" must be [left, bottom, right, top] inside the rect; using none");
        }
    }
}

}  // namespace

Sprite::Sprite(std::string path, std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, glm::vec4 border)
    : Asset(std::move(path)),
      name_(AssetName(this->path())),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      border_(border) {}

bool Sprite::BorderFits(glm::vec4 border, glm::vec2 size) {
    // Left pairs with right (x, z) and bottom with top (y, w). Equality passes, so 32 and 32 fill
    // a width of 64 and leave no middle.
    return border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 && border.x + border.z <= size.x &&
           border.y + border.w <= size.y;
}

Rect Sprite::uvRect() const {
    const glm::vec2 tex = texture_ ? glm::vec2(texture_->size()) : glm::vec2(0.0f);
    // Keeps the division below from meeting a zero size.
    if (tex.x <= 0.0f || tex.y <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    // A rect of [64, 0, 64, 64] in a 256 by 128 picture gives (0.25, 0) to (0.5, 0.5).
    return Rect::MinMax(rect_.min() / tex, rect_.max() / tex);
}

std::shared_ptr<Sprite> Sprite::Load(const AssetFile& file) {
    std::shared_ptr<Texture> texture = Resources::Load<Texture>(file.path);
    if (!texture) return nullptr;
    Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    glm::vec2 pivot(0.5f);
    glm::vec4 border(0.0f);
    // The texture is read here for its size, so it may be moved into the sprite only afterwards.
    ApplySettings(ReadSettings(file), *texture, SiblingJson(file).source(), rect, pivot, border);
    return std::make_shared<Sprite>(file.path, std::move(texture), rect, pivot, border);
}

void Sprite::RegisterLoader() {
    // Load asks Resources for a Texture, so that loader has to be known as well.
    Texture::RegisterLoader();
    Resources::RegisterType<Sprite>({".png", ".json"}, &Sprite::Load);
}

}  // namespace engine
