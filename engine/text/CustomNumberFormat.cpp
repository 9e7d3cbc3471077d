// Two passes over the pattern: the first measures the placeholders, the second writes digits and
// literal text in pattern order, with surplus integer digits written at the first placeholder.
#include "engine/text/CustomNumberFormat.h"

#include <algorithm>

namespace engine {

namespace {

// Turns a picture pattern into tokens and prints a NumberDigits through them. The constructor runs
// Scan, which leaves placeholder, percent and scaling counts in the fields; Append uses these to
// shift and round its digits, then walks the same tokens again to write the text. Both walks go
// through NextToken and must class tokens alike, because Append works out digit positions from
// Scan's totals. The pattern is held as a view, so its characters must outlive the object.
enum class TokenKind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    TokenKind kind = TokenKind::Literal;
    std::string_view text;
};

// Expects pos on the opening quote and leaves it after the closing one: for 'ab'0 the text is ab
// and pos becomes 4. Without a closing quote the rest of the pattern is literal, and the clamp
// keeps pos at the pattern's end.
Token QuotedLiteral(std::string_view pattern, size_t& pos) {
    const size_t close = pattern.find(pattern[pos], pos + 1);
    const size_t end = close == std::string_view::npos ? pattern.size() : close;
    Token token{TokenKind::Literal, pattern.substr(pos + 1, end - pos - 1)};
    pos = std::min(end + 1, pattern.size());
    return token;
}

bool NextToken(std::string_view pattern, size_t& pos, Token& token) {
    if (pos >= pattern.size()) return false;
    const char c = pattern[pos];
    if (c == '\'' || c == '"') {
        token = QuotedLiteral(pattern, pos);
        return true;
    }
    if (c == '\\') {
        token = {TokenKind::Literal, pattern.substr(pos + 1, 1)};  // a trailing '\' writes nothing
        // May step one past the end after a trailing backslash; the size test at the top of the
        // next call covers that.
        pos += 2;
        return true;
    }
    token = {TokenKind::Literal, pattern.substr(pos, 1)};
    switch (c) {
        case '0':
            token.kind = TokenKind::Zero;
            break;
        case '#':
            token.kind = TokenKind::Hash;
            break;
        case '.':
            token.kind = TokenKind::Point;
            break;
        case ',':
            token.kind = TokenKind::Comma;
            break;
        case '%':
            token.kind = TokenKind::Percent;
            break;
        default:
            break;
    }
    ++pos;
    return true;
}

bool IsPlaceholder(const Token& token) {
    return token.kind == TokenKind::Zero || token.kind == TokenKind::Hash;
}

}  // namespace

CustomNumberFormat::CustomNumberFormat(std::string_view pattern) : pattern_(pattern) {
    Scan();
}

void CustomNumberFormat::Scan() {
    int pendingCommas = 0;  // commas after an integer placeholder: grouping if another follows, else scaling
    Token token;
    for (size_t pos = 0; NextToken(pattern_, pos, token);) {
        if (IsPlaceholder(token) && hasPoint_) {
            ++fractionPlaceholders_;
            // Holds the placeholder count at the latest '0', so ".0#0#" requires three decimals
            // and leaves the fourth optional.
            if (token.kind == TokenKind::Zero) minFractionDigits_ = fractionPlaceholders_;
        } else if (IsPlaceholder(token)) {
            // A comma between integer placeholders means grouping, as in "#,##0". Commas still
            // pending at the point or at the pattern's end scale instead, so "0,," divides by a
            // million.
            grouping_ = grouping_ || pendingCommas > 0;
            pendingCommas = 0;
            if (token.kind == TokenKind::Zero && firstIntegerZero_ < 0)
                firstIntegerZero_ = integerPlaceholders_;
            ++integerPlaceholders_;
        } else if (token.kind == TokenKind::Comma && !hasPoint_ && integerPlaceholders_ > 0) {
            ++pendingCommas;
        } else if (token.kind == TokenKind::Point && !hasPoint_) {
            hasPoint_ = true;
            scalingCommas_ += pendingCommas;
            pendingCommas = 0;
        } else if (token.kind == TokenKind::Percent) {
            ++percentSigns_;
        }
    }
    scalingCommas_ += pendingCommas;
}

// The comma goes after a digit that still has a multiple of three digits to its right: in 1234567
// that is after positions 6 and 3, giving 1,234,567.
void CustomNumberFormat::AppendIntegerDigit(std::string& out, const NumberDigits& digits,
                                            int positionFromRight) const {
    out += digits.IntegerDigitFromRight(positionFromRight);
    if (grouping_ && positionFromRight > 0 && positionFromRight % 3 == 0) out += ',';
}

void CustomNumberFormat::Append(std::string& out, NumberDigits digits) const {
    // Must come before rounding, so that the decimals kept are those of the displayed number:
    // 0.1234 with "0.0%" becomes 12.34 and then 12.3%, where rounding first would give 10.0%.
    digits.ShiftPoint(2 * percentSigns_ - 3 * scalingCommas_);
    digits.RoundToFraction(fractionPlaceholders_);
    // Every integer placeholder from the first '0' rightwards demands a digit: "#0##" has its
    // first '0' at index 1 of 4, so at least three digits are written.
    const int minIntegerDigits = firstIntegerZero_ < 0 ? 0 : integerPlaceholders_ - firstIntegerZero_;
    const int integerDigits = std::max(digits.IntegerDigitCount(), minIntegerDigits);
    const int fractionDigits = std::max(minFractionDigits_, digits.FractionDigitCount());
    // Tested after rounding, so -0.004 with "0.00" gets no sign. The sign also precedes any
    // literal text at the start of the pattern.
    if (digits.IsNegative() && !digits.IsZero()) out += '-';

    int integerSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    Token token;
    for (size_t pos = 0; NextToken(pattern_, pos, token);) {
        if (IsPlaceholder(token) && afterPoint) {
            // Exponent() is the index of the first digit after the point: 12.5 has digits 125 and
            // exponent 2, so index 2 gives the 5. For 0.05 the index starts at -1.
            if (fractionSeen < fractionDigits) out += digits.DigitAt(digits.Exponent() + fractionSeen);
            ++fractionSeen;
        } else if (IsPlaceholder(token)) {
            const int position = integerPlaceholders_ - 1 - integerSeen;
            // The first placeholder also writes the surplus digits. With "#,##0" and 12345 it
            // covers positions 4 and 3, writing "12,", and the other three placeholders write 345.
            const int from = integerSeen == 0 ? integerDigits - 1 : position;
            for (int p = from; p >= position; --p) {
                // Placeholders beyond the digits needed write nothing: 7 with "#,##0" prints just
                // "7".
                if (p < integerDigits) AppendIntegerDigit(out, digits, p);
            }
            ++integerSeen;
        } else if (token.kind == TokenKind::Point && !afterPoint) {
            afterPoint = true;
            // Without integer placeholders the integer part still shows, right before the point.
            for (int p = integerPlaceholders_ == 0 ? digits.IntegerDigitCount() - 1 : -1; p >= 0; --p) {
                AppendIntegerDigit(out, digits, p);
            }
            // Optional decimals that are all absent take the point with them: 3 with "0.##" prints
            // "3".
            if (fractionDigits > 0) out += '.';
        } else if (token.kind != TokenKind::Comma && token.kind != TokenKind::Point) {
            // Literals and percent signs land here; commas and repeated points have no text of
            // their own in the output.
            out += token.text;
        }
    }
}

}  // namespace engine
