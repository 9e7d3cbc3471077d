// simdjson parse of a design table, and the DOM's names of its value types.
#include "engine/serial/TableParser.h"

#include <cstring>

namespace engine {

namespace {
// Tables nest three levels; deeper text is left to the DOM path and its own depth limit.
constexpr size_t kFastMaxDepth = 32;
constexpr size_t kInitialCapacity = 64 * 1024;
}  // namespace

TableParser::TableParser() {
    // A failed allocation here only means the first parse allocates again.
    [[maybe_unused]] const simdjson::error_code error = parser_.allocate(kInitialCapacity, kFastMaxDepth);
}

bool TableParser::Accepts(std::string_view text) const {
    // The DOM path refuses a NUL byte anywhere; simdjson would read past one inside a string.
    return !text.empty() && std::memchr(text.data(), '\0', text.size()) == nullptr;
}

bool TableParser::Parse(const std::string& text, TableValue& root) {
    if (!Accepts(text)) return false;
    const bool padded = text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING;
    return parser_.parse(text.data(), text.size(), !padded).get(root) == simdjson::SUCCESS;
}

bool TableParser::Parse(std::string_view text, TableValue& root) {
    if (!Accepts(text)) return false;
    return parser_.parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS;
}

namespace table_detail {

const char* TypeName(TableValue value) {
    switch (value.type()) {
        case simdjson::dom::element_type::ARRAY:
            return "array";
        case simdjson::dom::element_type::OBJECT:
            return "object";
        case simdjson::dom::element_type::STRING:
            return "string";
        case simdjson::dom::element_type::BOOL:
            return "boolean";
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
        default:
            return "number";
    }
}

bool Mismatch(ReadContext& ctx, std::string_view expected, TableValue got) {
    ctx.Fail("expected " + std::string(expected) + ", got " + TypeName(got));
    return false;
}

bool OutOfRange(ReadContext& ctx, std::string_view typeName, TableValue got) {
    // Written as the DOM writes the same number.
    Json number;
    if (got.is_int64()) {
        number = got.get_int64().value_unsafe();
    } else if (got.is_uint64()) {
        number = got.get_uint64().value_unsafe();
    } else {
        number = got.get_double().value_unsafe();
    }
    ctx.Fail(DumpJson(number) + " is out of range for " + std::string(typeName));
    return false;
}

}  // namespace table_detail

}  // namespace engine
