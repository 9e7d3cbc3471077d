// Time-zone conversion through the C library (localtime_r / mktime).
#include "engine/runtime/DateTime.h"

#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace {
// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls last and month lengths follow one formula;
    // January and February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down; year -1
    // gets era -1 and yoe 399, which keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds, Kind kind) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (kind == Kind::Local) {
        localtime_r(&t, &tm);
    } else {
        gmtime_r(&t, &tm);
    }
    DateTime dt;
    dt.year = tm.tm_year + 1900;
    dt.month = tm.tm_mon + 1;
    dt.day = tm.tm_mday;
    dt.hour = tm.tm_hour;
    dt.minute = tm.tm_min;
    dt.second = tm.tm_sec;
    dt.dayOfWeek = tm.tm_wday;
    dt.kind = kind;
    return dt;
}

int64_t DateTime::ToUnixSeconds() const {
    if (kind == Kind::Utc) {
        int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
        return days * 86400 + hour * 3600 + minute * 60 + second;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative flag makes mktime work out from the zone's rules whether daylight saving applies;
    // the zero left by tm{} would claim standard time and shift summer times.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

std::string DateTime::ToString() const {
    return fmt::format("{}/{}/{} {}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string DateTime::ToIsoString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
