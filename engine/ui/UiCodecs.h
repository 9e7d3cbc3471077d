// Template values of the interface fields: a colour as "#RRGGBB[AA]" (also "#RGB", "#RGBA") or as
// [r, g, b] / [r, g, b, a] from 0 to 1; a rectangle as [x, y, width, height]; a sprite or texture as its
// resource path ("Textures/Icon"), null for none. A path that does not load is reported.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/serial/GlmCodecs.h"
#include "engine/serial/JsonCodec.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace engine {

// Converts interface values to and from JSON by handing the work to the glm vector codecs or to
// Resources. Each Read returns true on success and otherwise false, and numbers and assets go into
// a local first, so a refused one leaves the old value in place. Each Write gives a form that the
// matching Read takes back.
template <>
struct JsonCodec<Color> {
    static bool Read(const Json& json, Color& value, ReadContext& ctx) {
        if (json.is_string()) {
            if (Color::TryParseHtmlString(json.get_ref<const std::string&>(), value)) return true;
            return serial_detail::Mismatch(ctx, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json);
        }
        // Exactly three numbers mean an opaque colour: alpha becomes 1, whatever the value held
        // before. Any other non-string shape goes to the four-number codec below, which accepts or
        // refuses it.
        if (json.is_array() && json.size() == 3) {
            glm::vec3 rgb{value.r, value.g, value.b};
            if (!JsonCodec<glm::vec3>::Read(json, rgb, ctx)) return false;
            value = {rgb.r, rgb.g, rgb.b, 1.0f};
            return true;
        }
        glm::vec4 rgba{value.r, value.g, value.b, value.a};
        if (!JsonCodec<glm::vec4>::Read(json, rgba, ctx)) return false;
        value = {rgba.r, rgba.g, rgba.b, rgba.a};
        return true;
    }
    // Writes four numbers whichever form was read, so a colour given as a string comes back as an
    // array.
    static Json Write(const Color& value) { return JsonCodec<glm::vec4>::Write({value.r, value.g, value.b, value.a}); }
};

template <>
struct JsonCodec<Rect> {
    static bool Read(const Json& json, Rect& value, ReadContext& ctx) {
        glm::vec4 v{value.x, value.y, value.width, value.height};
        if (!JsonCodec<glm::vec4>::Read(json, v, ctx)) return false;
        // The last two numbers are width and height, not the opposite corner: [10, 20, 30, 40]
        // ends at x 40 and y 60.
        value = {v.x, v.y, v.z, v.w};
        return true;
    }
    static Json Write(const Rect& value) { return JsonCodec<glm::vec4>::Write({value.x, value.y, value.width, value.height}); }
};

namespace serial_detail {

// Shared by the sprite and texture codecs. T selects what Resources loads, while the word in
// "what" only goes into the error messages.
template <class T>
bool ReadAssetPath(const Json& json, std::shared_ptr<T>& value, ReadContext& ctx, const char* what) {
    if (json.is_null()) {
        // Null is a valid value and clears the reference, unlike a path that fails to load.
        value.reset();
        return true;
    }
    if (!json.is_string()) return Mismatch(ctx, std::string("a ") + what + " path or null", json);
    const std::string& path = json.get_ref<const std::string&>();
    // Loads into a local so that a bad path keeps the asset the field already had.
    std::shared_ptr<T> loaded = Resources::Load<T>(path);
    if (!loaded) {
        ctx.Fail(std::string("no ") + what + " \"" + path + "\"");
        return false;
    }
    value = std::move(loaded);
    return true;
}

}  // namespace serial_detail

template <>
struct JsonCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Json& json, std::shared_ptr<Sprite>& value, ReadContext& ctx) {
        return serial_detail::ReadAssetPath(json, value, ctx, "sprite");
    }
    // Stores the path rather than the asset's content. An empty pointer becomes JSON null, which
    // Read turns back into an empty pointer.
    static Json Write(const std::shared_ptr<Sprite>& value) { return value ? Json(value->path()) : Json(); }
};

template <>
struct JsonCodec<std::shared_ptr<Texture>> {
    static bool Read(const Json& json, std::shared_ptr<Texture>& value, ReadContext& ctx) {
        return serial_detail::ReadAssetPath(json, value, ctx, "texture");
    }
    static Json Write(const std::shared_ptr<Texture>& value) { return value ? Json(value->path()) : Json(); }
};

}  // namespace engine
