// The fast table read against the JSON DOM read: the same record and the same messages on every text
// the fast parse takes, and a refusal of the texts the two would read differently.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Serial.h"
#include "engine/serial/TableParser.h"

namespace fastcfg {

// Holds the fast table reader to the behaviour of the DOM reader. A text is read into a Row along
// both paths, and the written records and issue lists must match exactly, for good input and bad.
// Where the two would differ, the fast parser must refuse the text so that the DOM decides.
// Further tests pin the issue paths inside lists and both ways of handing over the text.
struct Row {
    int32_t ID = 7;
    int64_t Price = -1;
    uint8_t Small = 3;
    float Speed = 1.5f;
    double Ratio = 0.25;
    bool Open = true;
    std::string Name = "default";
    std::vector<int32_t> Reward{9};
    std::vector<float> Weights;
    std::vector<std::string> Tags{"x"};
};
ENGINE_FIELDS(Row, ID, Price, Small, Speed, Ratio, Open, Name, Reward, Weights, Tags)

}  // namespace fastcfg

namespace {

using fastcfg::Row;

// What a read leaves behind: the record in written form, which can be compared without an equality
// operator on Row, and the issues in the order they were reported.
struct Outcome {
    engine::Json record;
    std::vector<std::string> issues;
};

Outcome ReadByDom(const std::string& text) {
    engine::Json json;
    EXPECT_TRUE(engine::ParseJson(text, json)) << text;
    Row row;
    engine::ReadContext ctx;
    // The result is not checked, because many of the texts hold bad values on purpose; the issues
    // carry that information.
    engine::Read(json, row, ctx);
    return {engine::Write(row), ctx.issues()};
}

Outcome ReadFast(const std::string& text) {
    engine::TableParser parser;
    engine::TableValue root;
    EXPECT_TRUE(parser.Parse(text, root)) << text;
    Row row;
    engine::ReadContext ctx;
    engine::ReadTableValue(root, row, ctx);
    return {engine::Write(row), ctx.issues()};
}

static_assert(engine::kTableReadable<Row>);
// Lists of bool are outside the fast path, so Row has only a single bool field.
static_assert(!engine::kTableReadable<std::vector<bool>>);

TEST(TableCodecTest, ReadsEveryTextAsTheJsonDomDoes) {
    // The numbers are picked for their edges: 9007199254740993 is 2^53 + 1, which a detour through
    // double would round to ...992, 2147483648 is one past int32_t, and 1e39 is too large for a
    // float. The last two texts are valid JSON but no record.
    const char* texts[] = {
        R"({})",
        R"({"ID": 1, "Price": 9007199254740993, "Small": 255, "Speed": 2, "Ratio": 1e-3, "Open": false,
            "Name": "风行", "Reward": [1, 50], "Weights": [0.5, 1], "Tags": ["a", "b\"c\u00e9"]})",
        R"({"id": 1, "Unknown": {"ID": 5}, "Name": "n"})",                      // names are exact
        R"({"Name": "first", "ID": 2, "Name": "last"})",                        // the last repeat counts
        R"({"ID": "1", "Price": 1.5, "Speed": "fast", "Open": 1, "Name": 3})",  // wrong types
        R"({"ID": 2147483648, "Small": 256, "Price": -9223372036854775808})",    // ranges
        R"({"ID": -2147483649, "Small": -1, "Price": 18446744073709551615})",
        R"({"Speed": 1e39, "Ratio": 1e300, "Speed": -3.5e38})",
        R"({"Speed": 12345678901234567890, "ID": -0, "Ratio": -0.0})",
        R"({"Reward": [1, "2", 3.5, null, [4]], "Weights": "none", "Tags": [true, "t"]})",
        R"({"Reward": {}, "Tags": null, "Weights": [1e39, -2]})",
        R"({"ID": null, "Name": null, "Open": null, "Speed": []})",
        R"({"Reward": []})",
        R"([1, 2])",
        R"("text")",
    };
    for (const char* text : texts) {
        // The DOM result is the expectation, so a change in the binding rules needs no change here
        // as long as both readers follow it.
        const Outcome dom = ReadByDom(text);
        const Outcome fast = ReadFast(text);
        EXPECT_EQ(fast.record, dom.record) << text;
        EXPECT_EQ(fast.issues, dom.issues) << text;
    }
}

TEST(TableCodecTest, PathsOfIssuesAreThoseOfTheDomInsideLists) {
    const Outcome fast = ReadFast(R"({"Tags": ["a", 1, "b", false]})");
    // Written out by hand, since comparing the two readers alone would not notice a mistake they
    // share.
    EXPECT_EQ(fast.issues, (std::vector<std::string>{"Tags[1]: expected a string, got number",
                                                     "Tags[3]: expected a string, got boolean"}));
    // Elements that failed stay in the list as empty strings, which keeps the later indexes true.
    EXPECT_EQ(fast.record["Tags"], engine::Json::parse(R"(["a", "", "b", ""])"));
}

// Text the DOM reads differently, or refuses with a reason of its own, is left to the DOM.
TEST(TableCodecTest, RefusesWhatTheDomMustDecide) {
    // The explicit length keeps the bytes behind the NUL, which would otherwise be cut off.
    // -9223372036854775809 is one below the int64_t range, and the byte 0xff cannot occur in valid
    // UTF-8.
    const std::string texts[] = {
        "",
        std::string("[{\"Name\": \"a\"}]\0[]", 19),
        "\xEF\xBB\xBF[{}]",                // a byte-order mark the DOM skips
        R"([{"ID": 18446744073709551616}])",  // beyond 64 bits: a float to the DOM
        R"([{"ID": -9223372036854775809}])",
        R"([{"ID": 1,}])",
        std::string(40, '[') + std::string(40, ']'),
        "[\"\xff\"]",
    };
    engine::TableParser parser;
    for (const std::string& text : texts) {
        engine::TableValue root;
        EXPECT_FALSE(parser.Parse(text, root)) << text;
        // Both overloads must refuse alike, whichever way the caller holds the text.
        EXPECT_FALSE(parser.Parse(std::string_view(text), root)) << text;
    }
}

TEST(TableCodecTest, ParsesPaddedAndUnpaddedTextAlike) {
    std::string padded = R"([{"ID": 4, "Name": "p"}])";
    // Leaves at least 64 bytes of spare capacity behind the text. A string can tell how much it
    // has, whereas a string_view carries only a pointer and a length.
    padded.reserve(padded.size() + 64);
    engine::TableParser parser;
    for (bool asView : {false, true}) {
        engine::TableValue root;
        ASSERT_TRUE(asView ? parser.Parse(std::string_view(padded), root) : parser.Parse(padded, root));
        Row row;
        engine::ReadContext ctx;
        ASSERT_TRUE(root.is_array());
        // Takes the first row without a check of its own, which relies on the assertion above and
        // on the text holding one row.
        engine::ReadTableValue(root.at(0).value_unsafe(), row, ctx);
        EXPECT_EQ(row.ID, 4);
        EXPECT_EQ(row.Name, "p");
        EXPECT_TRUE(ctx.ok());
    }
}

}  // namespace
