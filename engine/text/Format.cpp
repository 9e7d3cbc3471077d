// Composite pattern scanning: literal text, escaped braces and "{index,alignment:format}" items.
#include "engine/text/Format.h"

#include <optional>

namespace engine {

namespace {

// Expands composite patterns into the output string. FormatTo copies plain text and hands each
// single opening brace to an ItemParser, which yields an Item or nothing; AppendItem then prints
// the chosen argument through AppendNumber and pads it in place. The parser moves its own cursor,
// so after a failed parse FormatTo still stands at the brace and can copy it as text.
constexpr size_t kMaxIndexDigits = 6;
constexpr int kMaxAlignment = 10000;

struct Item {
    size_t index = 0;
    int alignment = 0;
    std::string_view format;
    size_t end = 0;  // one past the closing brace
};

class ItemParser {
public:
    ItemParser(std::string_view pattern, size_t open) : pattern_(pattern), pos_(open + 1) {}

    std::optional<Item> Parse() {
        Item item;
        SkipBlanks();
        if (!ReadNumber(item.index, kMaxIndexDigits)) return std::nullopt;
        SkipBlanks();
        if (Peek() == ',' && !ReadAlignment(item.alignment)) return std::nullopt;
        if (Peek() == ':') {
            const size_t start = ++pos_;
            while (pos_ < pattern_.size() && pattern_[pos_] != '}' && pattern_[pos_] != '{') ++pos_;
            // The format ends at the first brace of either kind, even inside quotes, and a '{'
            // there makes the whole item malformed. Blanks after the colon belong to the format.
            item.format = pattern_.substr(start, pos_ - start);
        }
        if (Peek() != '}') return std::nullopt;
        item.end = pos_ + 1;
        return item;
    }

private:
    // Answers '\0' at the end of the pattern, which matches no expected character, so a cut-off
    // item such as "{0" fails without separate bounds checks.
    char Peek() const { return pos_ < pattern_.size() ? pattern_[pos_] : '\0'; }
    void SkipBlanks() {
        while (Peek() == ' ') ++pos_;
    }

    bool ReadNumber(size_t& value, size_t maxDigits) {
        const size_t start = pos_;
        value = 0;
        while (Peek() >= '0' && Peek() <= '9' && pos_ - start < maxDigits)
            value = value * 10 + (pattern_[pos_++] - '0');
        // Needs at least one digit and none left over: a seven-digit index is rejected, not cut to
        // six.
        return pos_ > start && !(Peek() >= '0' && Peek() <= '9');
    }

    bool ReadAlignment(int& alignment) {
        ++pos_;  // ','
        SkipBlanks();
        const bool left = Peek() == '-';
        if (left) ++pos_;
        size_t width = 0;
        // Five digits can hold up to 99999, so the limit needs its own comparison.
        if (!ReadNumber(width, 5) || width > static_cast<size_t>(kMaxAlignment)) return false;
        SkipBlanks();
        alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
        return true;
    }

    std::string_view pattern_;
    size_t pos_;
};

// Skips UTF-8 continuation bytes (10xxxxxx), so the three-byte "∞" counts as one.
size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void AppendItem(std::string& out, const Item& item, const FormatArg& arg) {
    const size_t start = out.size();
    AppendNumber(out, arg, item.format);
    const size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
    // Measured after printing, from the old end of the output, so text already there is left out
    // of the width. An alignment of zero returns at the next line.
    const size_t length = CountCodePoints(std::string_view(out).substr(start));
    if (length >= width) return;
    if (item.alignment > 0) {
        // 42 with alignment 5 gets three spaces in front of it; with -5 they follow it.
        out.insert(start, width - length, ' ');
    } else {
        out.append(width - length, ' ');
    }
}

}  // namespace

void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    for (size_t pos = 0; pos < pattern.size();) {
        const char c = pattern[pos];
        const bool doubled = pos + 1 < pattern.size() && pattern[pos + 1] == c;
        // Tested before item parsing, so "{{0}}" prints "{0}" and never looks up an argument.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            pos += 2;
            continue;
        }
        if (c == '{') {
            const auto item = ItemParser(pattern, pos).Parse();
            if (item && item->index < args.size()) {
                AppendItem(out, *item, args[item->index]);
                pos = item->end;
                continue;
            }
        }
        out += c;
        ++pos;
    }
}

}  // namespace engine
