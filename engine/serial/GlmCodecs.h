// Vectors and quaternions as JSON arrays: vec2 [x, y], vec3 [x, y, z], vec4 [x, y, z, w], quat [x, y, z, w].
// A vector is read whole or not at all: an array of the wrong length or with a non-number keeps the default.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/serial/JsonCodec.h"

namespace engine {

namespace serial_detail {

template <class T, size_t N>
bool ReadNumberArray(const Json& json, T (&out)[N], ReadContext& ctx) {
    if (!json.is_array() || json.size() != N) {
        return Mismatch(ctx, "an array of " + std::to_string(N) + " numbers", json);
    }
    T parsed[N];
    for (size_t i = 0; i < N; ++i) {
        ReadContext::Scope scope(ctx, i);
        if (!ReadValue(json[i], parsed[i], ctx)) return false;
    }
    for (size_t i = 0; i < N; ++i) out[i] = parsed[i];
    return true;
}

}  // namespace serial_detail

template <glm::length_t L, class T, glm::qualifier Q>
struct JsonCodec<glm::vec<L, T, Q>, void> {
    static bool Read(const Json& json, glm::vec<L, T, Q>& value, ReadContext& ctx) {
        T parts[L];
        for (glm::length_t i = 0; i < L; ++i) parts[i] = value[i];
        if (!serial_detail::ReadNumberArray(json, parts, ctx)) return false;
        for (glm::length_t i = 0; i < L; ++i) value[i] = parts[i];
        return true;
    }
    static Json Write(const glm::vec<L, T, Q>& value) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < L; ++i) out.push_back(WriteValue(value[i]));
        return out;
    }
};

template <class T, glm::qualifier Q>
struct JsonCodec<glm::qua<T, Q>, void> {
    static bool Read(const Json& json, glm::qua<T, Q>& value, ReadContext& ctx) {
        T parts[4] = {value.x, value.y, value.z, value.w};
        if (!serial_detail::ReadNumberArray(json, parts, ctx)) return false;
        value = glm::qua<T, Q>(parts[3], parts[0], parts[1], parts[2]);  // glm takes w first
        return true;
    }
    static Json Write(const glm::qua<T, Q>& value) {
        return Json::array(
            {WriteValue(value.x), WriteValue(value.y), WriteValue(value.z), WriteValue(value.w)});
    }
};

}  // namespace engine
