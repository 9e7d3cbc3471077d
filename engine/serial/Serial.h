// The binding layer between JSON and C++ records, used by templates, the design tables and the save:
// Read fills a value from JSON (never throws; absent keys keep defaults, unknown keys are ignored,
// a wrong-typed value keeps its default and is reported), Write produces JSON in declared order.
#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/serial/ContainerCodecs.h"
#include "engine/serial/Fields.h"
#include "engine/serial/GlmCodecs.h"
#include "engine/serial/Json.h"
#include "engine/serial/JsonCodec.h"
#include "engine/serial/OrderedMap.h"
#include "engine/serial/ReadContext.h"
#include "engine/serial/RecordCodec.h"
#include "engine/serial/RefCodec.h"

namespace engine {

// True when every value read cleanly; the problems, each naming its key path, are in ctx.issues().
template <class T>
bool Read(const Json& json, T& value, ReadContext& ctx) {
    return ReadValue(json, value, ctx);
}

template <class T>
bool Read(const Json& json, T& value) {
    ReadContext ctx;
    return ReadValue(json, value, ctx);
}

// As above, logging one warning per problem: "<source>: <key path>: <problem>".
template <class T>
bool Read(const Json& json, T& value, std::string_view source) {
    ReadContext ctx;
    const bool ok = ReadValue(json, value, ctx);
    for (const std::string& issue : ctx.issues()) Log::Warning(std::string(source) + ": " + issue);
    return ok;
}

// Parses `text` and reads it; malformed text is one error line naming `source`, and `value` is untouched.
template <class T>
bool ReadJsonText(std::string_view text, T& value, std::string_view source) {
    Json json;
    if (!ParseJsonOrLog(text, json, std::string(source) + ": ")) return false;
    return Read(json, value, source);
}

template <class T>
Json Write(const T& value) {
    return WriteValue(value);
}

}  // namespace engine
