// Unix seconds and local date-times through the device's zone, week comparison and day numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"

namespace {

using engine::DateTime;

// These tests convert between Unix seconds and local date-times, compare calendar weeks and format
// a date as a number. Local builds date-times marked as local and leaves dayOfWeek at its default,
// so the week checks depend on year, month and day. The fixture sets the process's time zone
// before each test, and some tests switch it midway, because the conversions read that zone at the
// time of the call. The formatting test needs no zone and runs outside the fixture.
DateTime Local(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    DateTime dt;
    dt.year = y;
    dt.month = mo;
    dt.day = d;
    dt.hour = h;
    dt.minute = mi;
    dt.second = s;
    dt.kind = DateTime::Kind::Local;
    return dt;
}

class GameUtilsDateTest : public ::testing::Test {
protected:
    // tzset makes the C library read TZ again. The setting belongs to the whole process and
    // outlives the test, which is why SetUp sets it anew each time.
    void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // POSIX zone texts count hours west of Greenwich as positive, so "CST-8" lies 8 hours east.
    void SetUp() override { UseZone("CST-8"); }  // China Standard Time, UTC+8, no daylight saving
};

TEST_F(GameUtilsDateTest, EpochIsZeroInEveryZone) {
    DateTime epoch;  // 1970-01-01 00:00:00 UTC
    EXPECT_EQ(GameUtils::ToUnixTimestamp(epoch), 0);
    const DateTime local = GameUtils::ToLocalDateTime(0);
    EXPECT_EQ(local.kind, DateTime::Kind::Local);
    EXPECT_EQ(local.ToIsoString(), "1970-01-01 08:00:00");
    EXPECT_EQ(GameUtils::ToUnixTimestamp(local), 0);
}

TEST_F(GameUtilsDateTest, LocalTimesGoThroughTheZone) {
    EXPECT_EQ(GameUtils::ToUnixTimestamp(Local(2024, 3, 5, 8, 0, 0)), 1709596800);  // 2024-03-05 00:00 UTC
    UseZone("UTC0");
    // The same wall-clock time read in UTC lies 8 hours later than in UTC+8, so 8 * 3600 seconds
    // are added.
    EXPECT_EQ(GameUtils::ToUnixTimestamp(Local(2024, 3, 5, 8, 0, 0)), 1709596800 + 8 * 3600);
}

TEST_F(GameUtilsDateTest, ConversionsAreInverseForWholeSeconds) {
    for (const char* zone : {"CST-8", "UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        UseZone(zone);
        // In the eastern US zone, 1710054000 is the moment clocks jump from 2:00 to 3:00, and
        // 1730609999 is 00:59:59, one second before the hour that occurs twice. A time inside the
        // first pass of that hour or the second could not be told apart by its local fields. The
        // last value does not fit in 32 signed bits.
        for (int64_t t : {int64_t{0}, int64_t{1709596800}, int64_t{1710054000}, int64_t{1730609999},
                          int64_t{4102444799}}) {
            EXPECT_EQ(GameUtils::ToUnixTimestamp(GameUtils::ToLocalDateTime(t)), t) << zone << " " << t;
        }
    }
}

TEST_F(GameUtilsDateTest, WeeksRunFromSundayToSaturday) {
    // 2024-03-03 is a Sunday.
    struct Case {
        DateTime last, next;
        bool same;
    };
    // Distance alone does not decide: Thursday to Tuesday is 5 days but crosses a Sunday, while
    // Sunday to Saturday is 6 days and stays within the week. The order matters too, down to the
    // time of day.
    for (const Case& c : {
             Case{Local(2024, 3, 3, 0, 0, 0), Local(2024, 3, 9, 23, 59, 59), true},  // Sunday .. Saturday
             Case{Local(2024, 3, 9), Local(2024, 3, 10), false},                     // Saturday, next Sunday
             Case{Local(2024, 3, 5), Local(2024, 3, 12), false},                     // same weekday 7 days on
             Case{Local(2024, 3, 5, 8), Local(2024, 3, 5, 20), true},                // the same day
             Case{Local(2024, 3, 5, 20), Local(2024, 3, 5, 8), false},               // earlier, even on the same day
             Case{Local(2024, 3, 6), Local(2024, 3, 5), false},                      // next before last
             Case{Local(2024, 3, 4), Local(2024, 3, 8), true},                       // Monday .. Friday
             Case{Local(2024, 3, 7), Local(2024, 3, 12), false},                     // Thursday .. next Tuesday
             Case{Local(2024, 2, 28), Local(2024, 3, 1), true},                      // across a month, leap year
             Case{Local(2023, 12, 31), Local(2024, 1, 6), true},                     // across a year
             Case{Local(2024, 3, 1), Local(2024, 4, 4), false},                      // weeks apart
         }) {
        EXPECT_EQ(GameUtils::IsSameWeek(c.last, c.next), c.same) << c.last.ToIsoString() << " / " << c.next.ToIsoString();
    }
}

TEST_F(GameUtilsDateTest, WeekdayComesFromTheDateNotAStaleField) {
    DateTime sunday = Local(2024, 3, 3);
    DateTime saturday = Local(2024, 3, 9);
    // Both stored weekdays contradict their dates. The pair still counts as one week, so the
    // weekday must be worked out from the date.
    sunday.dayOfWeek = 6;  // wrong on purpose
    saturday.dayOfWeek = 0;
    EXPECT_TRUE(GameUtils::IsSameWeek(sunday, saturday));
}

// The digits are year, two-digit month and two-digit day: 2024 * 10000 + 3 * 100 + 5 = 20240305.
TEST(BehaviourExtendFormatTest, ShortDateInt) {
    EXPECT_EQ(BehaviourExtend::ToShortDateInt(Local(2024, 3, 5)), 20240305);
    EXPECT_EQ(BehaviourExtend::ToShortDateInt(Local(1999, 12, 31)), 19991231);
}

}  // namespace
