// Clip fields in templates: written as the clip's path ("Audio/click"), read by loading that path;
// null leaves the field without a clip.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonCodec.h"

namespace engine {

template <>
struct JsonCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& json, std::shared_ptr<AudioClip>& value, ReadContext& ctx) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (!json.is_string()) return serial_detail::Mismatch(ctx, "a clip path or null", json);
        std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(json.get_ref<const std::string&>());
        if (!clip) {
            ctx.Fail("no audio clip \"" + json.get<std::string>() + "\"");
            return false;
        }
        value = std::move(clip);
        return true;
    }
    static Json Write(const std::shared_ptr<AudioClip>& value) {
        return value ? Json(value->path()) : Json();
    }
};

}  // namespace engine
