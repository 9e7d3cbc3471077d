// Writing the save text member by member, and reading it back through the binding layer from a tree
// that keeps long numbers as their exact text.
#include "data/player/PlayerSaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/serial/Serial.h"
// After the binding layer: the save's own codecs must be seen before its records are read.
#include "data/player/DecimalCodec.h"
#include "data/player/SharedRecordCodec.h"

namespace {

using engine::Json;

constexpr uint32_t kReplacement = 0xFFFD;

// The code point starting at `at` and its length in bytes; malformed input gives U+FFFD over one byte.
std::pair<uint32_t, size_t> DecodeUtf8(std::string_view s, size_t at) {
    // Callers must pass an `at` below s.size(), since the lead byte is read without a test;
    // AppendString's loop condition sees to that.
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return {lead, 1};
    size_t len = 0;
    uint32_t cp = 0;
    // The smallest code point that needs this many bytes. It rejects overlong forms: C0 AF decodes
    // to 0x2F, which is below 0x80, so it is not taken as '/'.
    uint32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a lead of F8 and above.
        return {kReplacement, 1};
    }
    if (at + len > s.size()) return {kReplacement, 1};
    for (size_t i = 1; i < len; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        // Only the lead is given up, so decoding resumes at the byte that broke the sequence: E2
        // 41 gives U+FFFD and then 'A'.
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        cp = (cp << 6) | (next & 0x3F);
    }
    // Surrogates are not characters in UTF-8. ED A0 80 yields U+FFFD three times, as its two
    // continuation bytes are then met on their own.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1};
    return {cp, len};
}

void AppendUnit(std::string& out, uint32_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendEscaped(std::string& out, uint32_t cp) {
    switch (cp) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
    }
    if (cp >= 32 && cp <= 126) {
        out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
        // JSON escapes hold 16 bits, so a larger code point becomes a surrogate pair. U+1F600
        // leaves 0xF600: its upper bits 0x3D give D83D, its lower ten bits 0x200 give DE00.
        cp -= 0x10000;
        AppendUnit(out, 0xD800 + (cp >> 10));
        AppendUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
        // Also takes DEL and the control characters that have no short escape.
        AppendUnit(out, cp);
    }
}

// Writes values the way the save stores them; records in the order of their field lists.
class TextWriter {
public:
    explicit TextWriter(std::string& out) : out_(out) {}

    void Value(bool v) { out_ += v ? "true" : "false"; }
    template <engine::JsonInteger T>
    void Value(T v) {
        // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out
        // of room here.
        char buf[24];
        const auto result = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, result.ptr);
    }
    // The shortest text that reads back as the same float. A value that is not finite has no JSON form;
    // 0 keeps the save readable.
    void Value(float v) {
        if (!std::isfinite(v)) v = 0.0f;
        char buf[32];
        const auto result = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, result.ptr);
    }
    void Value(const engine::Decimal& v) { v.AppendTo(out_); }
    void Value(const std::string& v) { PlayerSaveJson::AppendString(out_, v); }
    template <class T>
    void Value(const std::optional<T>& v) {
        // An empty optional still gets its key, with null as the value; the member is not left
        // out.
        if (v) return Value(*v);
        out_ += "null";
    }
    template <class T>
    void Value(const std::shared_ptr<T>& v) {
        // The record is written in place, not as a reference: one record held by two pointers
        // appears twice and is read back as two separate records.
        if (v) return Value(*v);
        out_ += "null";
    }
    template <class T>
    void Value(const std::vector<T>& list) {
        out_ += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out_ += ',';
            Value(list[i]);
        }
        out_ += ']';
    }
    template <class T>
    void Value(const engine::OrderedMap<std::string, T>& map) {
        out_ += '{';
        bool first = true;
        for (const auto& [key, item] : map) {
            Key(key, first);
            Value(item);
        }
        out_ += '}';
    }
    template <engine::Record T>
    void Value(const T& record) {
        out_ += '{';
        bool first = true;
        Fields(record, first);
        out_ += '}';
    }
    template <engine::Record T>
    void Fields(const T& record, bool& first) {
        // Calls the Value overload that fits each member's type, so nested records, lists and maps
        // recurse from here. No braces are written, which lets Write put a member of its own in
        // the same object.
        engine::ForEachField<T>([&](const auto& field) {
            Key(field.name, first);
            Value(record.*field.member);
        });
    }
    // `first` belongs to the object being written: the caller sets it to true once per object, and
    // the first key clears it so that later keys get their comma.
    void Key(std::string_view name, bool& first) {
        if (!first) out_ += ',';
        first = false;
        PlayerSaveJson::AppendString(out_, name);
        out_ += ':';
    }

private:
    std::string& out_;
};

// A number with more significant digits than a double holds exactly (a big coin balance, a long
// fraction) is kept as its text, which the Decimal reader takes exactly.
bool NeedsExactText(std::string_view raw) {
    int digits = 0;
    bool leading = true;
    for (char c : raw) {
        // Text with an exponent stays a double, however many digits it has.
        if (c == 'e' || c == 'E') return false;
        if (c < '0' || c > '9') continue;
        // Leading zeros do not count, also behind the point, but trailing ones do: 0.00012 has 2
        // digits, 1234567890.123456 has 16 and is kept as text.
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits > 15;
}

// Builds the tree of a JSON text as nlohmann's own parser would, except for long numbers.
class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t& raw) {
        // The parser sends integers that fit 64 bits to the two handlers above; fractions,
        // exponents and larger integers arrive here. Text kept exactly becomes a string node in
        // the tree.
        return (NeedsExactText(raw) ? Put(raw) : Put(v)) != nullptr;
    }
    bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& k) {
        // Held until the value arrives. A nested object may overwrite it, because Open has by then
        // already placed that object in its parent.
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error_ = ex.what();
        return false;
    }

    Json& root() { return root_; }
    const std::string& error() const { return error_; }

private:
    // Stores a value where the parse stands: as the root, at the end of the open array, or under
    // the last key of the open object. The returned address is that of the stored node, which Open
    // needs to fill it further.
    Json* Put(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            // May move the earlier elements, which is harmless only because none of them is still
            // open on the stack.
            top.push_back(std::move(value));
            return &top.back();
        }
        Json& slot = top[key_];
        // A repeated key replaces the earlier value whole; two objects under one key are not
        // merged.
        slot = std::move(value);
        return &slot;
    }
    bool Open(Json value) {
        // Tested before anything is stored. Returning false stops the parser without a call to
        // parse_error, so the message set here is the one Read reports.
        if (stack_.size() >= static_cast<size_t>(engine::kMaxJsonDepth)) {
            error_ = "nested too deeply";
            return false;
        }
        stack_.push_back(Put(std::move(value)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> stack_;  // the open containers; a parent is never written while a child is open
    string_t key_;
    std::string error_;
};

// An absent map is fine; only a null entry counts. The error names the first one by its path, such
// as "CarMap.7: a record is missing (null)".
template <class Map>
bool MapHasNull(const std::optional<Map>& map, const std::string& name, std::string& error) {
    if (!map) return false;
    for (const auto& [key, item] : *map) {
        if (!item) {
            error = name + "." + key + ": a record is missing (null)";
            return true;
        }
    }
    return false;
}

// The player data walks these maps and lists without testing each entry: a null entry is unreadable.
bool HasMissingRecord(const PlayerProperty& info, std::string& error) {
    // Must come before the loop below, which dereferences each ornament's state.
    if (MapHasNull(info.OrnamentMap, "OrnamentMap", error)) return true;
    if (info.OrnamentMap) {
        for (const auto& [type, state] : *info.OrnamentMap) {
            if (MapHasNull(state->DeliveryTimeDatas, "OrnamentMap." + type + ".DeliveryTimeDatas", error)) {
                return true;
            }
        }
    }
    if (MapHasNull(info.CarMap, "CarMap", error) || MapHasNull(info.StaffMap, "StaffMap", error) ||
        MapHasNull(info.PropMap, "PropMap", error)) {
        return true;
    }
    if (info.AchievementData &&
        MapHasNull(info.AchievementData->AchTaskMap, "AchievementData.AchTaskMap", error)) {
        return true;
    }
    if (info.RankList) {
        for (const auto& row : *info.RankList) {
            if (!row) {
                error = "RankList: a row is missing (null)";
                return true;
            }
        }
    }
    return false;
}

// Text left over after the JSON value also fails the parse. After a failure the builder may hold
// half a tree, so its root must not be used.
bool ParseTree(std::string_view text, TreeBuilder& builder) {
    try {
        return Json::sax_parse(text, &builder);
    } catch (const std::exception&) {
        return false;  // the parser reports through parse_error; nothing may escape a load
    }
}

}  // namespace

std::string PlayerSaveJson::Write(const PlayerProperty& info) {
    std::string out;
    out.reserve(4096);
    TextWriter writer(out);
    out += '{';
    bool first = true;
    // This value comes from a call instead of the field list, so it is written by hand. Sharing
    // `first` with Fields puts the comma before the next member.
    writer.Key("GraduatesNums", first);
    writer.Value(info.GraduatesNums());
    writer.Fields(info, first);
    out += '}';
    return out;
}

bool PlayerSaveJson::Read(std::string_view text, PlayerProperty& info, std::string& error) {
    TreeBuilder builder;
    if (!ParseTree(text, builder)) {
        error = builder.error().empty() ? "malformed JSON" : "malformed JSON: " + builder.error();
        return false;
    }
    // A bare number or an array is valid JSON and parses without error, so the root's type needs
    // its own test.
    if (!builder.root().is_object()) {
        error = std::string("expected an object, got ") + builder.root().type_name();
        return false;
    }
    // Filled apart from `info`, so that a failure at any later step leaves the caller's record
    // untouched.
    PlayerProperty read;
    engine::ReadContext ctx;
    engine::Read(builder.root(), read, ctx);
    if (!ctx.ok()) {
        error = ctx.Summary();
        return false;
    }
    // The shared-pointer codec accepts null as a successful read, so ctx does not report such
    // entries; this check has to follow it.
    if (HasMissingRecord(read, error)) return false;
    info = std::move(read);
    return true;
}

void PlayerSaveJson::AppendString(std::string& out, std::string_view utf8) {
    out += '"';
    // Advances by the decoded length, which is at least 1 even for malformed input, so the loop
    // ends.
    for (size_t at = 0; at < utf8.size();) {
        const auto [cp, len] = DecodeUtf8(utf8, at);
        AppendEscaped(out, cp);
        at += len;
    }
    out += '"';
}
