// Countdown and duration texts: the exact texts the panels show.
#include <gtest/gtest.h>

#include "framework/util/GameUtils.h"

namespace {

// These tests pin the text that each duration formatter gives for whole seconds. The formatters
// split the seconds into parts in their own ways and differ in padding, in when a zero part is
// dropped, and in whether hours are shown at all. Each test walks a table of inputs and expected
// texts, with values on both sides of the minute and hour limits. The second count is printed when
// a check fails, to identify the row.
struct Case {
    int64_t seconds;
    const char* expected;
};

// The hour part appears from 3600 on and is never turned into days: 90061 = 25 * 3600 + 61 gives
// "25:01:01". Hours are padded to two digits but may grow to three.
TEST(GameUtilsDurationTest, SecToTimeStr) {
    for (const Case& c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{59, "00:59"}, Case{60, "01:00"},
                          Case{61, "01:01"}, Case{599, "09:59"}, Case{3599, "59:59"}, Case{3600, "01:00:00"},
                          Case{3661, "01:01:01"}, Case{36000, "10:00:00"}, Case{90061, "25:01:01"},
                          Case{360000, "100:00:00"}}) {
        EXPECT_EQ(GameUtils::SecToTimeStr(c.seconds), c.expected) << c.seconds;
    }
}

// Zero parts are dropped, except for minutes standing between hours and seconds: 3605 keeps "0分"
// and 3600 does not. Zero seconds in total therefore give an empty text.
TEST(GameUtilsDurationTest, ConvertTimeShowsMinutesBetweenHoursAndSeconds) {
    for (const Case& c : {Case{0, ""}, Case{45, "45秒"}, Case{60, "1分"}, Case{61, "1分1秒"}, Case{3600, "1时"},
                          Case{3605, "1时0分5秒"}, Case{3660, "1时1分"}, Case{7322, "2时2分2秒"},
                          Case{90000, "25时"}}) {
        EXPECT_EQ(GameUtils::ConvertTime(c.seconds), c.expected) << c.seconds;
    }
}

// A force flag keeps its own part even when it is zero. Forcing the hour for 5 s also brings in
// "0分钟", since minutes then stand between two shown parts; for 0 s there are no seconds to show,
// and "0小时" stands alone.
TEST(GameUtilsDurationTest, ConvertTimeChineseHonoursEachForceFlag) {
    struct FlagCase {
        int64_t seconds;
        bool hour, min, sec;
        const char* expected;
    };
    for (const FlagCase& c : {FlagCase{65, false, false, false, "1分钟5秒"}, FlagCase{0, false, false, true, "0秒"},
                              FlagCase{0, true, false, false, "0小时"}, FlagCase{3600, false, true, false, "1小时0分钟"},
                              FlagCase{3600, false, false, false, "1小时"},
                              FlagCase{3605, false, false, false, "1小时0分钟5秒"},
                              FlagCase{5, true, false, false, "0小时0分钟5秒"}, FlagCase{0, false, false, false, ""},
                              FlagCase{120, false, false, true, "2分钟0秒"}}) {
        EXPECT_EQ(GameUtils::ConvertTimeChinese(c.seconds, c.hour, c.min, c.sec), c.expected) << c.seconds;
    }
}

// Hours are not padded, but the minutes and seconds after them are: 3725 = 3600 + 2 * 60 + 5 gives
// "1:02:05".
TEST(GameUtilsDurationTest, ConvertTime2WithForcedMinutesReadsMmSsThenHMmSs) {
    for (const Case& c : {Case{5, "00:05"}, Case{65, "01:05"}, Case{600, "10:00"}, Case{3599, "59:59"},
                          Case{3600, "1:00:00"}, Case{3725, "1:02:05"}, Case{36610, "10:10:10"}}) {
        EXPECT_EQ(GameUtils::ConvertTime2(c.seconds, false, true), c.expected) << c.seconds;
    }
    // Forcing the hour shows it as a single zero, in front of padded minutes and seconds.
    EXPECT_EQ(GameUtils::ConvertTime2(5, true, true), "0:00:05");
    // Without forced minutes a zero minutes part is left out.
    EXPECT_EQ(GameUtils::ConvertTime2(3605, false, false), "1:05");
    EXPECT_EQ(GameUtils::ConvertTime2(5, false, false), "05");
    // Minutes that are not zero appear without a flag, padded as usual.
    EXPECT_EQ(GameUtils::ConvertTime2(65, false, false), "01:05");
}

// Hours are folded into the minutes: 3725 / 60 = 62, with 5 left over, gives "62:05". From 100
// minutes on, the text simply grows wider.
TEST(GameUtilsDurationTest, ConvertTime3CountsTotalMinutes) {
    for (const Case& c : {Case{5, "00:05"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{599, "09:59"},
                          Case{600, "10:00"}, Case{3725, "62:05"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(GameUtils::ConvertTime3(c.seconds, true, true), c.expected) << c.seconds;
    }
    EXPECT_EQ(GameUtils::ConvertTime3(5, false, false), "05");
    EXPECT_EQ(GameUtils::ConvertTime3(65, false, false), "01:05");
    // The hour flag changes nothing.
    EXPECT_EQ(GameUtils::ConvertTime3(3725, false, true), GameUtils::ConvertTime3(3725, true, true));
}

}  // namespace
