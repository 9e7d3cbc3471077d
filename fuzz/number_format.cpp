// Fuzzes the text formatting and Decimal texts. The input is lines: a number text, a second number text,
// a number format ("N0", "#0.##", "p0") and a composite pattern ("{0} / {1:N0}"). Decimal texts must read
// back to the same value and text; every format runs over a Decimal, integers, a double and a float.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/math/Decimal.h"
#include "engine/math/DecimalJson.h"
#include "engine/text/Format.h"
#include "framework/util/GameUtils.h"

using namespace fuzzsupport;
using engine::Decimal;

namespace {

const std::string kUnits[] = {"", "k", "m", "b", "t", "aa", "bb", "cc"};

template <class T>
T ParseOr(std::string_view text, T fallback) {
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : fallback;
}

// Parse(ToString(x)) is x, with the same text again; the JSON form reads back to the same value.
void CheckDecimalText(const Decimal& value) {
    const std::string text = value.ToString();
    const std::optional<Decimal> again = Decimal::Parse(text);
    if (!again) RequireSame("a Decimal's text read back", text, "(unreadable)");
    RequireSame("a Decimal's text read back", text, again->ToString());
    const std::optional<Decimal> fromJson = engine::DecimalFromJson(engine::DecimalToJson(value));
    Require(fromJson && *fromJson == value, "a Decimal's JSON form does not read back to its value");
}

void CheckArithmetic(const Decimal& a, const Decimal& b) {
    for (const std::optional<Decimal>& result :
         {Decimal::TryAdd(a, b), Decimal::TrySubtract(a, b), Decimal::TryMultiply(a, b), Decimal::TryDivide(a, b),
          Decimal::TryRemainder(a, b)}) {
        if (result) CheckDecimalText(*result);
    }
    CheckDecimalText(a.Round(static_cast<int>(b.ToInt64() % 40)));
    CheckDecimalText(a.Floor());
    CheckDecimalText(a.Ceiling());
    a.TryToInt64();
    a.ToDouble();
    Decimal::ClearOverflowFlag();
}

void CheckFormats(const Decimal& value, std::string_view raw, std::string_view format, std::string_view pattern) {
    const double real = ParseOr<double>(raw, 0.0);
    const int64_t whole = ParseOr<int64_t>(raw, 0);
    const uint64_t unsignedWhole = ParseOr<uint64_t>(raw, 0);
    engine::FormatNumber(value, format);
    engine::FormatNumber(whole, format);
    engine::FormatNumber(unsignedWhole, format);
    engine::FormatNumber(real, format);
    engine::FormatNumber(static_cast<float>(real), format);
    engine::Format(pattern, value, whole, real, raw, static_cast<float>(real), true, 'x', unsignedWhole);
    GameUtils::FotmatNumber(value, kUnits, static_cast<int32_t>(whole % 100000), static_cast<int32_t>(whole % 8));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view first = TakeLine(rest);
    const std::string_view second = TakeLine(rest);
    const std::string_view format = TakeLine(rest);
    const std::string_view pattern = rest;
    const Decimal a = Decimal::Parse(first).value_or(Decimal(0));
    const Decimal b = Decimal::Parse(second).value_or(Decimal(7));
    CheckDecimalText(a);
    CheckArithmetic(a, b);
    CheckFormats(a, first, format, pattern);
    CheckFormats(b, second, pattern, format);
    return 0;
}
