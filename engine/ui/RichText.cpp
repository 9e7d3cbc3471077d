// Rich-text tag parsing with a stack per tag kind.
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

namespace {

// Removes style tags from a text and records which bytes of the remaining text have which style.
// Parse walks the input once; ApplyTag changes the open styles held here, and SpanFor turns them
// into a new span starting at the current end of the plain text. Colours and sizes are stacks, so
// closing one brings back the one around it, while bold and italic need only a nesting count. Each
// kind closes on its own, so tags of different kinds may overlap.
struct StyleState {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},
    };
    for (const Named& n : kNames) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::string_view Unquote(std::string_view v) {
    // Quotes are removed only as a matching pair; a lone or mixed quote stays and makes the value
    // fail to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag (the text between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, StyleState& st) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "i") return ++st.italic, true;
    // A closing tag with nothing open is still accepted and removed from the text; the count stops
    // at zero so that a later <b> still works.
    if (tag == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
    if (tag == "/i") return st.italic = st.italic > 0 ? st.italic - 1 : 0, true;
    if (tag == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        const std::string_view value = Unquote(tag.substr(6));
        Color c;
        if (!Color::TryParseHtmlString(value, c) && !NamedColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        const std::string_view value = Unquote(tag.substr(5));
        int size = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a positive number: "12px" stops before the end and is refused,
        // as is "0", which in a span means no size of its own.
        if (ec != std::errc{} || ptr != value.data() + value.size() || size <= 0) return false;
        st.sizes.push_back(size);
        return true;
    }
    return false;
}

RichSpan SpanFor(const StyleState& st, size_t at) {
    RichSpan s;
    s.begin = s.end = at;
    s.hasColor = !st.colors.empty();
    if (s.hasColor) s.color = st.colors.back();
    s.size = st.sizes.empty() ? 0 : st.sizes.back();
    s.bold = st.bold > 0;
    s.italic = st.italic > 0;
    return s;
}

bool SameStyle(const RichSpan& a, const RichSpan& b) {
    // The colours are compared only when both spans have one, as the field means nothing
    // otherwise.
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic;
}

}  // namespace

void RichText::Parse(std::string_view text, bool rich, std::string& plain, std::vector<RichSpan>& spans) {
    plain.clear();
    spans.clear();
    StyleState st;
    spans.push_back(SpanFor(st, 0));
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // On failure just the '<' is kept as text and the scan goes on behind it, so in "a < b
            // <b>c" the later <b> still counts.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), st)) {
                RichSpan next = SpanFor(st, plain.size());
                // No text has arrived since the last tag, so its span is replaced: "<b><i>x" gives
                // one span, not an empty one before it.
                if (spans.back().begin == spans.back().end) {
                    spans.back() = next;
                } else if (!SameStyle(spans.back(), next)) {
                    spans.push_back(next);
                }
                i = close + 1;
                continue;
            }
        }
        plain.push_back(text[i]);
        spans.back().end = plain.size();
        ++i;
    }
    // A tag at the very end leaves an empty span; the first span stays even for an empty text, so
    // `spans` is never empty.
    if (spans.size() > 1 && spans.back().begin == spans.back().end) spans.pop_back();
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    std::vector<RichSpan> spans;
    Parse(text, true, plain, spans);
    return plain;
}

}  // namespace engine
