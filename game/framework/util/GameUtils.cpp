// Duration, date and number texts of GameUtils.
#include "framework/util/GameUtils.h"

#include <cmath>
#include <optional>

#include "engine/text/Format.h"

namespace {
struct HourMinSec {
    int64_t h, m, s;
};

// Integer division truncates toward zero, so a negative duration gives non-positive parts.
HourMinSec Split(int64_t seconds) {
    const int64_t h = seconds / 3600;
    const int64_t m = (seconds - 3600 * h) / 60;
    return {h, m, seconds - 3600 * h - 60 * m};
}

// The number padded on the left with '0' to at least two characters.
std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

std::string ZeroLed(int64_t value, bool lead) { return (lead ? "0" : "") + std::to_string(value); }

// 10^exponent exactly, or nullopt when it is outside the Decimal range.
std::optional<engine::Decimal> PowerOfTen(int64_t exponent) {
    if (exponent > engine::Decimal::kMaxScale || exponent < -engine::Decimal::kMaxScale) return std::nullopt;
    engine::Decimal power = 1;
    for (int64_t i = 0; i < std::abs(exponent); ++i) power = power * 10;
    return exponent >= 0 ? power : engine::Decimal(1) / power;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Seconds of the calendar fields taken as UTC: the wall-clock timeline, whatever the kind.
int64_t WallClockSeconds(engine::DateTime dt) {
    dt.kind = engine::DateTime::Kind::Utc;
    return dt.ToUnixSeconds();
}

// Sunday 0 to Saturday 6, from the date itself (1970-01-01 was a Thursday).
int DayOfWeek(int64_t wallSeconds) {
    int64_t days = wallSeconds / 86400;
    if (wallSeconds % 86400 < 0) --days;
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}
}  // namespace

std::string GameUtils::SecToTimeStr(int64_t sec) {
    int64_t h = 0, m = 0, s = sec;
    if (sec >= 60) {
        m = sec / 60;
        s = sec % 60;
        if (sec >= 3600) {
            h = sec / 3600;
            m %= 60;
        }
    }
    if (h != 0) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string GameUtils::ConvertTime(int64_t second) {
    const auto [h, m, s] = Split(second);
    std::string out;
    if (second >= 3600) out += std::to_string(h) + "时";
    if (m > 0 || (h > 0 && s > 0)) out += std::to_string(m) + "分";
    if (s > 0) out += std::to_string(s) + "秒";
    return out;
}

std::string GameUtils::ConvertTimeChinese(int64_t second, bool bForceHour, bool bForceMin, bool bForceSec) {
    const auto [h, m, s] = Split(second);
    std::string out;
    if (second >= 3600 || bForceHour) out += std::to_string(h) + "小时";
    if (m > 0 || (s > 0 && (h > 0 || bForceHour)) || bForceMin) out += std::to_string(m) + "分钟";
    if (s > 0 || bForceSec) out += std::to_string(s) + "秒";
    return out;
}

std::string GameUtils::ConvertTime2(int64_t second, bool bForceHour, bool bForceMin) {
    const auto [h, m, s] = Split(second);
    std::string out;
    if (second >= 3600 || bForceHour) out += std::to_string(h) + ":";
    if (m > 0 || bForceMin) out += ZeroLed(m, m <= 9) + ":";
    return out + ZeroLed(s, s <= 9);
}

std::string GameUtils::ConvertTime3(int64_t second, bool /*bForceHour*/, bool bForceMin) {
    const int64_t m = second / 60;
    const int64_t s = second - 60 * m;
    std::string out;
    if (second >= 60 || bForceMin) out += ZeroLed(m, second < 600) + ":";
    return out + ZeroLed(s, s <= 9);
}

std::string GameUtils::FotmatNumber(const engine::Decimal& value, std::span<const std::string> units,
                                    int32_t triggerNum, int32_t bit) {
    if (value < engine::Decimal(triggerNum)) return engine::FormatNumber(value, "N0");
    const double asDouble = value.ToDouble();
    for (size_t i = 0; i < units.size(); ++i) {
        const int64_t exponent = static_cast<int64_t>(bit) * static_cast<int64_t>(i);
        if (asDouble >= std::pow(10.0, static_cast<double>(exponent + bit))) continue;
        const std::optional<engine::Decimal> divisor = PowerOfTen(exponent);
        std::optional<engine::Decimal> scaled = divisor ? engine::Decimal::TryDivide(value, *divisor) : std::nullopt;
        return scaled ? engine::FormatNumber(*scaled, "#0.##") + units[i] : std::string();
    }
    return {};
}

std::string GameUtils::ConverArabNumber2Chinese(int32_t n) {
    std::string out;
    for (char c : std::to_string(n)) {
        if (c >= '0' && c <= '9') {
            out += CHINESE_NUMBERS[static_cast<size_t>(c - '0')];
        } else {
            out += c;  // the minus sign has no numeral
        }
    }
    return out;
}

std::string GameUtils::GetEnglishLetterByASCII(int32_t n) {
    // A 16-bit character code, as the text type of the game's origin; a lone surrogate is no character.
    uint32_t code = static_cast<uint32_t>(static_cast<int64_t>(n) + 64) & 0xFFFFu;
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    std::string out;
    AppendUtf8(out, code);
    return out;
}

int64_t GameUtils::Pow(int32_t x, int32_t y) {
    if (y < 0) return 0;
    // Square-and-multiply in unsigned 64 bits: the same wrapped result as y plain multiplications.
    uint64_t result = 1;
    uint64_t base = static_cast<uint64_t>(static_cast<int64_t>(x));
    for (uint32_t e = static_cast<uint32_t>(y); e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        base *= base;
    }
    return static_cast<int64_t>(result);
}

engine::Decimal GameUtils::Pow(const engine::Decimal& x, const engine::Decimal& y) {
    if (y < 0) return 0;
    const engine::Decimal steps = y.Ceiling();  // the counter runs 0 .. ceil(y) - 1
    engine::Decimal product = 1;
    for (engine::Decimal i = 0; i < steps; i += 1) {
        std::optional<engine::Decimal> next = engine::Decimal::TryMultiply(product, x);
        if (!next) return product * x;  // saturates and raises the overflow flag
        // Once the magnitude stops changing (0, 1, or rounding at the last place) the remaining
        // factors can only flip the sign, so the rest of a huge exponent need not be walked.
        if (next->Abs() == product.Abs()) {
            const engine::Decimal remaining = steps - i - 1;
            const bool flips = x.IsNegative() && !(remaining % 2).IsZero();
            return flips ? -*next : *next;
        }
        product = *next;
    }
    return product;
}

int64_t GameUtils::ToUnixTimestamp(const engine::DateTime& target) { return target.ToUnixSeconds(); }

engine::DateTime GameUtils::ToLocalDateTime(int64_t seconds) { return engine::DateTime::LocalFromUnix(seconds); }

bool GameUtils::IsSameWeek(const engine::DateTime& lastDt, const engine::DateTime& nextDt) {
    const int64_t last = WallClockSeconds(lastDt);
    const int64_t next = WallClockSeconds(nextDt);
    if (next < last) return false;
    if (lastDt.year == nextDt.year && lastDt.month == nextDt.month && lastDt.day == nextDt.day) return true;
    if (next - last > 7 * 86400) return false;
    return DayOfWeek(last) < DayOfWeek(next);
}
