// The fast parse of design tables (simdjson), kept from table to table so its buffers are reused. It
// takes only text it reads exactly as the JSON DOM would; anything else (malformed, a NUL byte, deep
// nesting, an integer beyond 64 bits) is refused, and the caller takes the DOM path, which names the fault.
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/TableCodec.h"

namespace engine {

class TableParser {
public:
    TableParser();

    // The document's root in `root`, valid until the next parse; false when the text is refused.
    // Text with a parser's padding of spare capacity (as AssetFile::Read leaves it) is not copied.
    bool Parse(const std::string& text, TableValue& root);
    bool Parse(std::string_view text, TableValue& root);

private:
    bool Accepts(std::string_view text) const;

    simdjson::dom::parser parser_;
};

}  // namespace engine
