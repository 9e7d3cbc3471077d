// JSON <-> record binding: defaults, unknown keys, number leniency, wrong types, order, every codec.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Serial.h"

using engine::Json;
using engine::OrderedMap;
using engine::ReadContext;

namespace cfg {

// Checks that records declared with the field macros read from JSON and write back to it as the
// engine promises. The types in cfg cover the supported field kinds, and their defaults are mostly
// unusual values, so a kept default can be told from a zeroed one. A typical test parses a
// literal, reads it into a fresh record with a ReadContext, then compares the fields, the returned
// bool and the collected issue texts. A bad value costs only its own field: reading goes on, the
// result turns false and one issue names the path. The last tests cover the text layer beneath,
// which refuses deep nesting, NUL bytes and malformed input.
enum class Grade : int32_t { C = 0, B = 1, A = 2 };
enum class Tiny : uint8_t { Zero = 0, Max = 255 };

// Serves as a nested record, as a list element and as a table row. Neither default is zero, so a
// field that was skipped cannot pass for one that was cleared.
struct Drop {
    int32_t ID = -1;
    float Weight = 0.5f;
};
ENGINE_FIELDS(Drop, ID, Weight)

struct Car {
    int32_t ID = 7;
    std::string Name = "default";
    float Speed = 1.5f;
    double Price = 2.25;
    bool Locked = true;
    int64_t Big = 0;
    uint32_t Count = 3;
    uint8_t Small = 4;
    Grade Level = Grade::B;
    // Starts with two entries so that a read which appended instead of replacing would show:
    // reading [1, "two", 3] must give three elements, not five.
    std::vector<int32_t> SignInDrop{9, 9};
    std::vector<Drop> Drops;
    Drop Main;
    // Has three outcomes on read: null empties it, a number fills it, and a wrong type leaves it
    // as it was. When empty it is written as null, not left out.
    std::optional<int32_t> Limit;
    glm::vec2 Offset{1.0f, 2.0f};
    glm::vec3 Pos{3.0f, 4.0f, 5.0f};
    glm::vec4 Color{1.0f};
    // The constructor takes w first, so this is the identity rotation, while the JSON array holds
    // x, y, z, w.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    OrderedMap<std::string, int32_t> Stock;
    // JSON object keys are text, so the integer keys are written as strings such as "-5" and must
    // parse back as whole numbers.
    OrderedMap<int32_t, std::string> Names;
    // The elements of a std::vector<bool> are proxies, not bool objects, so no bool& can be bound
    // to one and this list needs handling of its own.
    std::vector<bool> Flags;
};
// The order of this list is the order of the written keys and also the order in which issues are
// reported. Moving a name changes both, and the tests below compare both exactly.
ENGINE_FIELDS(Car, ID, Name, Speed, Price, Locked, Big, Count, Small, Level, SignInDrop, Drops, Main, Limit,
              Offset, Pos, Color, Turn, Stock, Names, Flags)

struct Renamed {
    bool isDefault = false;
    int32_t klass = 0;
};
// The JSON keys here are C++ keywords, which no member can be called, so each key is paired with a
// member of another name.
ENGINE_FIELDS_NAMED(Renamed, ("default", isDefault), ("class", klass))

class Hidden {
public:
    int32_t value() const { return value_; }
    const std::string& label() const { return label_; }

private:
    // Stands inside the class because the listed members are private. The keys are the member
    // names as spelled, trailing underscore included.
    ENGINE_FIELDS_INSIDE(Hidden, value_, label_)
    int32_t value_ = 1;
    std::string label_ = "x";
};

class Extended : public Hidden {
public:
    float extra = 0.0f;
    // The fields of the base are written ahead of those listed here, so the output runs value_,
    // label_, extra.
    ENGINE_FIELDS_INSIDE_WITH_BASE(Extended, Hidden, extra)
};

// The smallest record: it takes an object with unknown keys and writes {}.
struct Empty {};
ENGINE_FIELDS(Empty)

// A type with its own codec, the way an exact decimal type plugs in: text "<units>.<cents>".
struct Money {
    // The whole amount in the smallest unit, so "12.50" is held as 1250.
    int64_t cents = 0;
    friend bool operator==(const Money&, const Money&) = default;
};

struct Wallet {
    Money Coins{100};
    int32_t Owner = 0;
};
ENGINE_FIELDS(Wallet, Coins, Owner)

}  // namespace cfg

// An explicit specialization must be declared before anything instantiates the codec for this
// type, so it has to stay ahead of the tests that read a Wallet.
template <>
struct engine::JsonCodec<cfg::Money> {
    // Can fail in three ways, each used by a test: with its own message, with a bare false, or
    // with an exception from std::stoll. The value is assigned only after both halves have parsed,
    // so a failure leaves the old amount in place.
    static bool Read(const Json& json, cfg::Money& value, ReadContext& ctx) {
        if (!json.is_string()) {
            ctx.Fail("expected money text");
            return false;
        }
        // Borrows the string inside the JSON value without copying it. This relies on the type
        // check above, since get_ref throws when the type does not match.
        const std::string& text = json.get_ref<const std::string&>();
        const size_t dot = text.find('.');
        if (dot == std::string::npos) return false;  // no message: the layer names the JSON type
        // For "12.50" the dot is at index 2, giving 12 * 100 + 50 = 1250. For "x.y" std::stoll
        // finds no digits and throws before the assignment.
        value.cents = std::stoll(text.substr(0, dot)) * 100 + std::stoll(text.substr(dot + 1));
        return true;
    }
    static Json Write(const cfg::Money& value) {
        return std::to_string(value.cents / 100) + "." + std::to_string(value.cents % 100);
    }
};

namespace {

// Throws on malformed text, so a typing error in a test literal fails the test at once and is not
// mistaken for a binding failure.
Json Parse(const char* text) {
    return Json::parse(text);
}

// The issue list as one string, for readable failure output.
std::string Issues(const ReadContext& ctx) {
    std::string all;
    for (const auto& issue : ctx.issues()) all += issue + "\n";
    return all;
}

}  // namespace

TEST(Binding, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    cfg::Car car;
    ReadContext ctx;
    EXPECT_TRUE(engine::Read(Parse(R"({"ID": 12, "Colour": "red", "Extra": {"deep": [1, 2]}})"), car, ctx))
        << Issues(ctx);
    EXPECT_EQ(car.ID, 12);
    EXPECT_EQ(car.Name, "default");
    EXPECT_FLOAT_EQ(car.Speed, 1.5f);
    EXPECT_EQ(car.SignInDrop, (std::vector<int32_t>{9, 9}));
    EXPECT_EQ(car.Main.ID, -1);
    EXPECT_FALSE(car.Limit.has_value());
}

TEST(Binding, IntegersAreAcceptedForFloatingFieldsButNotTheReverse) {
    cfg::Car car;
    ReadContext ctx;
    // One call mixes two good fields with a bad one: 3 and -4 widen to floating point, while 2.5
    // is refused and not cut to 2. The single bad field is enough to make the result false.
    EXPECT_FALSE(engine::Read(Parse(R"({"Speed": 3, "Price": -4, "ID": 2.5})"), car, ctx));
    EXPECT_FLOAT_EQ(car.Speed, 3.0f);
    EXPECT_DOUBLE_EQ(car.Price, -4.0);
    EXPECT_EQ(car.ID, 7);
    ASSERT_EQ(ctx.issues().size(), 1u) << Issues(ctx);
    EXPECT_EQ(ctx.issues()[0], "ID: expected a whole number, got number");
}

// Each bad value keeps its field's default, is reported under its own key, and spoils nothing else.
TEST(Binding, WrongTypesKeepDefaultsAndNameTheKey) {
    struct Case {
        const char* json;
        // The path the issue must start with. It goes down to the element at fault, as in
        // "Drops[0].ID".
        const char* key;
    };
    // Besides plain type mismatches the cases step over limits: 3000000000 exceeds int32_t, 1e300
    // exceeds float, 18446744073709551615 exceeds int64_t and 256 exceeds uint8_t. 1.0 is refused
    // for the enum although it is whole, vectors and quaternions need their full number of
    // components, and "1x" is no integer key.
    const Case cases[] = {
        {R"({"ID": "12"})", "ID"},
        {R"({"ID": true})", "ID"},
        {R"({"ID": null})", "ID"},
        {R"({"ID": 3000000000})", "ID"},
        {R"({"ID": -3000000000})", "ID"},
        {R"({"Name": 5})", "Name"},
        {R"({"Name": ["a"]})", "Name"},
        {R"({"Speed": "fast"})", "Speed"},
        {R"({"Speed": 1e300})", "Speed"},
        {R"({"Locked": 1})", "Locked"},
        {R"({"Big": 18446744073709551615})", "Big"},
        {R"({"Count": -1})", "Count"},
        {R"({"Small": 256})", "Small"},
        {R"({"Level": "A"})", "Level"},
        {R"({"Level": 1.0})", "Level"},
        {R"({"SignInDrop": 5})", "SignInDrop"},
        {R"({"SignInDrop": {"0": 1}})", "SignInDrop"},
        {R"({"Drops": [7]})", "Drops[0]"},
        {R"({"Drops": [{"ID": "x"}]})", "Drops[0].ID"},
        {R"({"Main": []})", "Main"},
        {R"({"Main": {"Weight": false}})", "Main.Weight"},
        {R"({"Limit": "none"})", "Limit"},
        {R"({"Offset": [1]})", "Offset"},
        {R"({"Pos": [1, 2, "3"]})", "Pos[2]"},
        {R"({"Pos": {"x": 1}})", "Pos"},
        {R"({"Turn": [0, 0, 0]})", "Turn"},
        {R"({"Stock": [1, 2]})", "Stock"},
        {R"({"Stock": {"a": "b"}})", "Stock.a"},
        {R"({"Names": {"1x": "a"}})", "Names.1x"},
        {R"({"Flags": [true, 0]})", "Flags[1]"},
    };
    const cfg::Car defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        cfg::Car car;
        ReadContext ctx;
        EXPECT_FALSE(engine::Read(Parse(c.json), car, ctx));
        ASSERT_EQ(ctx.issues().size(), 1u) << Issues(ctx);
        // With a start position of 0, rfind can match only at the front, which makes this a prefix
        // test. The ": " ends the path, so an issue about "Drops[0]" would not satisfy a case that
        // expects "Drops".
        EXPECT_EQ(ctx.issues()[0].rfind(std::string(c.key) + ": ", 0), 0u) << ctx.issues()[0];
        // The field keeps its default: the whole record still writes as the defaults do, apart from
        // composites that were read as far as they could be.
        if (std::string(c.key).find_first_of(".[") == std::string::npos) {
            // Comparing the whole written record also catches a bad value that disturbed some
            // other field.
            EXPECT_EQ(engine::DumpJson(engine::Write(car)), engine::DumpJson(engine::Write(defaults)));
        }
    }
}

TEST(Binding, CompositesReadWhatTheyCan) {
    cfg::Car car;
    ReadContext ctx;
    EXPECT_FALSE(
        engine::Read(Parse(R"({"Drops": [{"ID": 1}, {"ID": "x", "Weight": 2}, 3], "SignInDrop": [1, "two", 3],
                  "Stock": {"a": 1, "b": "x", "c": 3}, "Main": {"ID": 5, "Weight": "heavy"}})"),
                     car, ctx));
    // Bad elements keep their place, so the indexes in the record match those in the JSON and in
    // the issues.
    ASSERT_EQ(car.Drops.size(), 3u);
    EXPECT_EQ(car.Drops[0].ID, 1);
    EXPECT_EQ(car.Drops[1].ID, -1);
    EXPECT_FLOAT_EQ(car.Drops[1].Weight, 2.0f);
    EXPECT_EQ(car.Drops[2].ID, -1);
    // The element that failed is 0, not the 9 that stood there by default: new elements start from
    // zero and take nothing from the old list.
    EXPECT_EQ(car.SignInDrop, (std::vector<int32_t>{1, 0, 3}));
    // "b" stays in the map although its value could not be read; only the value is lost, not the
    // key.
    EXPECT_EQ(car.Stock.size(), 3u);
    EXPECT_EQ(*car.Stock.Get("c"), 3);
    EXPECT_EQ(car.Main.ID, 5);
    EXPECT_FLOAT_EQ(car.Main.Weight, 0.5f);
    // The issues follow the field list of Car, not the text: "Drops" comes first in the JSON, yet
    // SignInDrop is reported before it.
    EXPECT_EQ(ctx.issues(), (std::vector<std::string>{
                                "SignInDrop[1]: expected a whole number, got string",
                                "Drops[1].ID: expected a whole number, got string",
                                "Drops[2]: expected an object, got number",
                                "Main.Weight: expected a number, got string",
                                "Stock.b: expected a whole number, got string",
                            }));
}

TEST(Binding, WriteFollowsDeclaredOrderAndReadsBack) {
    cfg::Car car;
    car.ID = 42;
    car.Name = "Sedan";
    car.Speed = 0.1f;
    // The ends of the integer ranges, here and in the next line, would expose a narrowing or a
    // change of sign on the way out or back.
    car.Big = std::numeric_limits<int64_t>::min();
    car.Count = std::numeric_limits<uint32_t>::max();
    car.Level = cfg::Grade::A;
    car.Drops = {{1, 0.25f}, {2, 4.0f}};
    // An optional holding zero must be written as 0 and stay distinct from an empty one, which is
    // written as null.
    car.Limit = 0;
    car.Turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The keys go in out of alphabetical order, and those of Names out of numeric order, so a
    // sorted map anywhere on the path would show in the text.
    car.Stock["z"] = 1;
    car.Stock["a"] = 2;
    car.Names[1002] = "b";
    car.Names[-5] = "a";
    car.Flags = {true, false, true};

    const Json json = engine::Write(car);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ID",    "Name",  "Speed",      "Price", "Locked", "Big",   "Count",
                                        "Small", "Level", "SignInDrop", "Drops", "Main",   "Limit", "Offset",
                                        "Pos",   "Color", "Turn",       "Stock", "Names",  "Flags"}));
    // The float must come out in its short form. Widened to double and printed in full, 0.1f would
    // read 0.10000000149011612.
    EXPECT_EQ(engine::DumpJson(json["Speed"]), "0.1");
    EXPECT_EQ(engine::DumpJson(json["Level"]), "2");
    EXPECT_EQ(engine::DumpJson(json["Stock"]), R"({"z":1,"a":2})");
    EXPECT_EQ(engine::DumpJson(json["Names"]), R"({"1002":"b","-5":"a"})");

    cfg::Car back;
    // Differs from both the default and the written 0, so the check below passes only if the value
    // was really read.
    back.Limit = 99;
    ReadContext ctx;
    ASSERT_TRUE(engine::Read(json, back, ctx)) << Issues(ctx);
    // Car has no equality operator, so the two records are compared through their written text.
    EXPECT_EQ(engine::DumpJson(engine::Write(back)), engine::DumpJson(json));
    EXPECT_EQ(back.Limit, std::optional<int32_t>(0));
    EXPECT_NEAR(back.Turn.y, car.Turn.y, 1e-6f);
    EXPECT_NEAR(back.Turn.w, car.Turn.w, 1e-6f);
}

TEST(Binding, QuaternionArraysAreXyzw) {
    cfg::Car car;
    // Four different numbers reveal a swap: if the array were taken as w first, 0.1 would land in
    // w and 0.9 in z.
    ASSERT_TRUE(engine::Read(Parse(R"({"Turn": [0.1, 0.2, 0.3, 0.9]})"), car));
    EXPECT_FLOAT_EQ(car.Turn.x, 0.1f);
    EXPECT_FLOAT_EQ(car.Turn.z, 0.3f);
    EXPECT_FLOAT_EQ(car.Turn.w, 0.9f);
}

TEST(Binding, OptionalNullClearsAndWrongTypeKeepsTheDefault) {
    cfg::Car car;
    car.Limit = 5;
    // The three reads share one record, so each starts from what the last one left: 5 survives the
    // bad string, null empties the field, and the bad array must not fill it again.
    EXPECT_FALSE(engine::Read(Parse(R"({"Limit": "x"})"), car));
    EXPECT_EQ(car.Limit, std::optional<int32_t>(5));
    EXPECT_TRUE(engine::Read(Parse(R"({"Limit": null})"), car));
    EXPECT_FALSE(car.Limit.has_value());
    EXPECT_FALSE(engine::Read(Parse(R"({"Limit": [1]})"), car));
    EXPECT_FALSE(car.Limit.has_value());
    EXPECT_EQ(engine::DumpJson(engine::Write(car)["Limit"]), "null");
}

TEST(Binding, NamedInsideAndInheritedFieldLists) {
    cfg::Renamed renamed;
    // The extra key "isDefault" carries the opposite value. It must be ignored as unknown, because
    // only the names given in the field list are bound.
    ASSERT_TRUE(engine::Read(Parse(R"({"default": true, "class": 3, "isDefault": false})"), renamed));
    EXPECT_TRUE(renamed.isDefault);
    EXPECT_EQ(renamed.klass, 3);
    EXPECT_EQ(engine::DumpJson(engine::Write(renamed)), R"({"default":true,"class":3})");

    cfg::Extended ext;
    ASSERT_TRUE(engine::Read(Parse(R"({"value_": 8, "label_": "y", "extra": 1.5})"), ext));
    EXPECT_EQ(ext.value(), 8);
    EXPECT_EQ(ext.label(), "y");
    EXPECT_FLOAT_EQ(ext.extra, 1.5f);
    EXPECT_EQ(engine::DumpJson(engine::Write(ext)), R"({"value_":8,"label_":"y","extra":1.5})");

    cfg::Empty empty;
    EXPECT_TRUE(engine::Read(Parse(R"({"anything": 1})"), empty));
    EXPECT_EQ(engine::DumpJson(engine::Write(empty)), "{}");
}

TEST(Binding, ExtensionCodecTakesPartAndItsSilentFailureIsNamed) {
    cfg::Wallet wallet;
    ReadContext ctx;
    EXPECT_TRUE(engine::Read(Parse(R"({"Coins": "12.50", "Owner": 3})"), wallet, ctx));
    EXPECT_EQ(wallet.Coins, cfg::Money{1250});
    EXPECT_EQ(engine::DumpJson(engine::Write(wallet)), R"({"Coins":"12.50","Owner":3})");

    // "12" has no dot, so the codec returns false without a message and the binding layer supplies
    // one. Coins keeps the 1250 of the first read while Owner, which comes after it, is still
    // updated.
    EXPECT_FALSE(engine::Read(Parse(R"({"Coins": "12", "Owner": 4})"), wallet, ctx));
    EXPECT_EQ(wallet.Owner, 4);
    EXPECT_EQ(wallet.Coins, cfg::Money{1250});
    EXPECT_EQ(ctx.issues().back(), "Coins: value of the wrong type (string)");
}

TEST(Binding, AnExceptionInsideACodecBecomesAReport) {
    cfg::Wallet wallet;
    ReadContext ctx;
    // The exception is stopped at the field it came from, which is why Owner is still read
    // afterwards.
    EXPECT_FALSE(engine::Read(Parse(R"({"Coins": "x.y", "Owner": 5})"), wallet, ctx));  // std::stoll throws
    EXPECT_EQ(wallet.Owner, 5);
    ASSERT_EQ(ctx.issues().size(), 1u);
    // Only the path is compared, because the rest of the text is not fixed by this test.
    EXPECT_EQ(ctx.issues()[0].rfind("Coins: ", 0), 0u);
}

TEST(Binding, TablesAreArraysOfRecords) {
    std::vector<cfg::Drop> table;
    // The root may be an array, with each object becoming one record. The second row has no Weight
    // and keeps the default of Drop.
    ASSERT_TRUE(engine::ReadJsonText(R"([{"ID": 1, "Weight": 1}, {"ID": 2}])", table, "Cfg/Drop"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].ID, 2);
    EXPECT_FLOAT_EQ(table[1].Weight, 0.5f);
}

// Every kind of JSON value in every field of a record with every codec: nothing throws or crashes,
// and the outcome is a plain false with reports.
TEST(Binding, NoInputCrashes) {
    // The numbers sit at the edges of the types: the largest uint64_t, the smallest int64_t, and
    // 1e308, which fits a double but not a float.
    const char* values[] = {"null",
                            "true",
                            "0",
                            "-1",
                            "18446744073709551615",
                            "-9223372036854775808",
                            "1.5",
                            "1e308",
                            "-1e308",
                            "\"\"",
                            "\"text\"",
                            "[]",
                            "[1,2,3]",
                            "[[[]]]",
                            "{}",
                            R"({"ID": {"ID": []}})",
                            R"([{"ID": "x"}, null, 1])"};
    // Repeats the field list of Car by hand, so a new field is not covered here until its name is
    // added.
    const char* fields[] = {"ID",    "Name",  "Speed",      "Price", "Locked", "Big",   "Count",
                            "Small", "Level", "SignInDrop", "Drops", "Main",   "Limit", "Offset",
                            "Pos",   "Color", "Turn",       "Stock", "Names",  "Flags"};
    for (const char* value : values) {
        const Json parsed = Parse(value);
        cfg::Car whole;
        ReadContext wholeCtx;
        // The result is ignored because {} is a valid record and most of the others are not; here
        // it only matters that the call returns.
        engine::Read(parsed, whole, wholeCtx);  // the record itself given any value
        for (const char* field : fields) {
            SCOPED_TRACE(std::string(field) + " = " + value);
            Json record = Json::object();
            record[field] = parsed;
            cfg::Car car;
            ReadContext ctx;
            const bool ok = engine::Read(record, car, ctx);
            // The returned bool and the context must agree both ways: no false without an issue,
            // and no issue alongside true.
            EXPECT_EQ(ok, ctx.ok());
            // Even a record that was only partly read must remain writable.
            EXPECT_NO_THROW(engine::DumpJson(engine::Write(car)));
        }
    }
}

TEST(Binding, LoggedReadNamesTheSource) {
    std::vector<std::string> lines;
    // The listener holds a reference to the local list, so it must not outlive this test.
    const int id = engine::Log::AddListener(
        [&](const std::string& msg, const std::string&, engine::LogType) { lines.push_back(msg); });
    cfg::Drop drop;
    EXPECT_FALSE(engine::Read(Parse(R"({"ID": "x"})"), drop, "Cfg/Drop"));
    EXPECT_FALSE(engine::ReadJsonText("[1,", drop, "Cfg/Broken"));
    // Removed before the first ASSERT, which returns from the test when it fails and would leave
    // the listener registered with a dangling reference.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Cfg/Drop: ID: expected a whole number, got string");
    EXPECT_EQ(lines[1].rfind("Cfg/Broken: malformed JSON", 0), 0u) << lines[1];
}

TEST(Binding, ParseRefusesNestingDeeperThanTheLimit) {
    // Wraps the inner text in the given number of brackets: depth 2 around 1 gives [[1]].
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner +
               std::string(static_cast<size_t>(depth), ']');
    };
    Json json;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(nested(engine::kMaxJsonDepth, ""), json, &error)) << error;
    EXPECT_FALSE(engine::ParseJson(nested(engine::kMaxJsonDepth + 1, ""), json, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(engine::ParseJson(nested(10, "\"[[[[\\\"" + std::string(300, '{') + "\""), json, &error))
        << error;
    EXPECT_FALSE(engine::ParseJson("[1, 2", json, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;

    std::vector<cfg::Drop> table;
    // This depth could exhaust the stack of a recursive parser, so it has to come back as an
    // ordinary failure.
    EXPECT_FALSE(engine::ReadJsonText(nested(100000, ""), table, "Cfg/Deep"));
}

TEST(Binding, ParseRefusesTextWithANulByte) {
    engine::Json out;
    std::string error;
    // The length is given because the constructor would otherwise stop at the NUL. The 17 bytes
    // are 12 of valid JSON, the NUL and "junk".
    const std::string text("{\"status\":2}\0junk", 17);
    EXPECT_FALSE(engine::ParseJson(text, out, &error));
    EXPECT_NE(error.find("NUL"), std::string::npos);
    // The same JSON without the tail parses, so the refusal above was due to the NUL.
    EXPECT_TRUE(engine::ParseJson("{\"status\":2}", out, &error));
}
