// Decimal in JSON: integers as JSON integers, everything else as exact text; lenient, non-throwing reads.
#include "engine/math/DecimalJson.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/math/DecimalTestSupport.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

// Checks Decimal against JSON in both directions: the form it is written in, the values that are
// read or refused, and the conversions the JSON library runs on assignment, get and get_to.
// DecimalFromJson reports refusal with an empty optional, while get_to leaves its target as it
// was.
TEST(DecimalJsonTest, WritesIntegersAsNumbersAndFractionsAsExactText) {
    EXPECT_EQ(DecimalToJson(Decimal(12)).dump(), "12");
    EXPECT_EQ(DecimalToJson(Decimal(-5)).dump(), "-5");
    EXPECT_EQ(DecimalToJson(Dec("1.00")).dump(), "1");
    // The largest unsigned 64-bit value is still written as a number; one more no longer fits and
    // becomes text.
    EXPECT_EQ(DecimalToJson(Decimal(std::numeric_limits<uint64_t>::max())).dump(), "18446744073709551615");
    EXPECT_EQ(DecimalToJson(Dec("18446744073709551616")).dump(), "\"18446744073709551616\"");
    EXPECT_EQ(DecimalToJson(Dec("1.50")).dump(), "\"1.50\"");
    EXPECT_EQ(DecimalToJson(Dec("-0.0000000000000000000000000001")).dump(),
              "\"-0.0000000000000000000000000001\"");
}

TEST(DecimalJsonTest, ReadsNumbersAndNumericText) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Text keeps its scale, so "12.50" stays 12.50, while the JSON number -2.50 loses its trailing
    // zero when it is parsed.
    for (const Case& c :
         {Case{"123", "123"}, Case{"-7", "-7"}, Case{"18446744073709551615", "18446744073709551615"},
          Case{"0.1", "0.1"}, Case{"1e3", "1000"}, Case{"-2.50", "-2.5"}, Case{"\"12.50\"", "12.50"},
          Case{"\"79228162514264337593543950335\"", "79228162514264337593543950335"}}) {
        const auto read = DecimalFromJson(ordered_json::parse(c.json));
        ASSERT_TRUE(read.has_value()) << c.json;
        EXPECT_EQ(read->ToString(), c.expected) << c.json;
    }
}

TEST(DecimalJsonTest, RefusesWhatIsNotANumber) {
    // An exponent is accepted in a JSON number but not in text, and 1e40 is a proper number that
    // is too large for Decimal.
    for (const char* json : {"\"abc\"", "\"1e3\"", "\" 1\"", "true", "null", "[1]", "{}", "1e40"}) {
        EXPECT_FALSE(DecimalFromJson(ordered_json::parse(json)).has_value()) << json;
    }
}

TEST(DecimalJsonTest, RoundTripsThroughARecordWithoutLoss) {
    ordered_json record;
    record["coins"] = Dec("79228162514264337593543950335");
    record["rate"] = Dec("0.3333333333333333333333333333");
    record["count"] = Decimal(42);
    // Going through the dumped text shows that the 29-digit value survives real storage, where a
    // double would have lost digits.
    const ordered_json reread = ordered_json::parse(record.dump());
    EXPECT_EQ(reread["coins"].get<Decimal>().ToString(), "79228162514264337593543950335");
    EXPECT_EQ(reread["rate"].get<Decimal>().ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ(reread["count"].get<Decimal>(), Decimal(42));
}

TEST(DecimalJsonTest, UnreadableValueKeepsTheDefault) {
    Decimal value = Dec("5.5");
    // Neither wrong text nor null may throw, and both leave 5.5 in place.
    EXPECT_NO_THROW(ordered_json("oops").get_to(value));
    EXPECT_EQ(value.ToString(), "5.5");
    ordered_json(nullptr).get_to(value);
    EXPECT_EQ(value.ToString(), "5.5");
}

}  // namespace
}  // namespace engine
