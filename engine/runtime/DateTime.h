// A calendar date and time in local time or UTC, converted from and to Unix seconds through the
// device's time zone. Text forms follow the Chinese (China) culture: "2026/1/5 9:03:07".
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    enum class Kind { Local, Utc };

    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // Sunday 0 to Saturday 6
    Kind kind = Kind::Utc;

    static DateTime FromUnixSeconds(int64_t seconds, Kind kind);
    static DateTime LocalFromUnix(int64_t seconds) { return FromUnixSeconds(seconds, Kind::Local); }
    int64_t ToUnixSeconds() const;

    // The default text form: "yyyy/M/d H:mm:ss".
    std::string ToString() const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToIsoString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
