// A record held by a shared pointer (the save's records kept by other objects of the run): null reads
// as no record, an object as a new record filled by its fields.
#pragma once

#include <memory>

#include "engine/serial/RecordCodec.h"

namespace engine {

template <Record T>
inline constexpr bool kReadsInPart<std::shared_ptr<T>> = true;

template <Record T>
struct JsonCodec<std::shared_ptr<T>, void> {
    static bool Read(const Json& json, std::shared_ptr<T>& value, ReadContext& ctx) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        auto made = std::make_shared<T>();
        const bool ok = ReadFields(json, *made, ctx);
        value = std::move(made);
        return ok;
    }
    static Json Write(const std::shared_ptr<T>& value) { return value ? WriteFields(*value) : Json(nullptr); }
};

}  // namespace engine
