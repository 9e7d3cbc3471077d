// The save text: member order with GraduatesNums first, the escaping of texts, exact decimals, the
// round trip, defaults for absent members, and texts that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/PlayerSaveJson.h"
#include "engine/serial/Json.h"

namespace {

// AppendString adds to the end of its target, so starting from an empty string leaves the one
// escaped text, with the surrounding quotes it writes itself.
std::string Escaped(std::string_view text) {
    std::string out;
    PlayerSaveJson::AppendString(out, text);
    return out;
}

// A record with every kind of member set, nested records included.
PlayerProperty FullRecord() {
    // Members not assigned below, CachedValueList and StoreFinger among them, keep the
    // constructor's values, so the round trip covers set and unset members together.
    PlayerProperty p;
    p.Name = "Korvalen很棒";
    p.Coin = *engine::Decimal::Parse("123456789012345678901234567");  // beyond 64 bits
    p.UnixTimeOfBirth = 1'700'000'000;
    p.ShowCalendarDate = "2024/6/15";
    p.Popularity = -12;
    p.StoreLevel = 3;
    // The repeated 2 is deliberate: a graduate may appear more than once, and repeats have to
    // survive the save because the stored count is taken from the entries.
    p.GraduatesStudents = {1, 2, 2};
    p.OwnLeaflets = 4;
    p.LeafletsTime = 1'700'000'100;
    auto desk = std::make_shared<OrnamentProperty>();
    desk->RootName = "desk";
    desk->UsingLevel = 1;
    // The map is absent until emplace() creates an empty one; without this step the insertion
    // below would have no map to go into. OrnamentMap, CarMap, StaffMap and the others follow the
    // same order.
    desk->DeliveryTimeDatas.emplace();
    desk->DeliveryTimeDatas->insert_or_assign(
        "2", std::make_shared<DeliveryProperty>(DeliveryProperty{2, 1'700'000'030, "desk"}));
    desk->OwnLevels = std::vector<int32_t>{1, 2};
    p.OrnamentMap.emplace();
    p.OrnamentMap->insert_or_assign("desk", desk);
    p.SustainableIncomeLimit = 900;
    p.SustainableIncome = 120;
    p.MinIncome = 55;
    p.GuideTaskInfo =
        std::make_shared<TaskData>(TaskData{1002, true, false, *engine::Decimal::Parse("12.5")});
    p.CarMap.emplace();
    p.CarMap->insert_or_assign("1001", std::make_shared<CarProperty>(CarProperty{1001, 2, false}));
    p.StaffMap.emplace();
    auto staff = std::make_shared<StaffProperty>();
    staff->Type = 102;
    staff->FailedAnim = "part2_FAIL";
    staff->RepairCount = 2;
    p.StaffMap->insert_or_assign("102", staff);
    p.StudentList = std::vector<int32_t>{1, 3};
    p.BoostTime = 12.3f;
    p.OutlineTimeUnix = 1'700'000'200;
    // A list that is present but empty is a different state from an absent one, which is written
    // as null; the round trip has to keep the two apart.
    p.CompletedGuideList = std::vector<int32_t>{};
    p.UnlockedSystemList = std::vector<int32_t>{9, 13};
    // The constructor's value is true, so a reader that skipped this member would be caught when
    // the second text is compared with the first.
    p.EnableBGM = false;
    p.TempaltePassProp = 0.1f;
    p.RankList = PlayerProperty::RankRows{std::make_shared<RankData>(RankData{"运通驾校", 2, 2100})};
    p.RankInfo = std::make_shared<RankProperty>(RankProperty{1, 2, 3, 1'700'000'600});
    p.PropMap.emplace();
    p.PropMap->insert_or_assign("5", std::make_shared<PropProperty>(PropProperty{5, 7}));
    p.SignInData = std::make_shared<SignInProperty>(SignInProperty{8, 20240615});
    p.AchievementData = std::make_shared<AchievementProperty>();
    p.AchievementData->CurrentAchId = 2;
    p.AchievementData->ReachedAchIds = std::vector<int32_t>{1};
    p.AchievementData->AchTaskMap.emplace();
    p.AchievementData->AchTaskMap->insert_or_assign(
        "21", std::make_shared<TaskData>(TaskData{21, false, false, 7}));
    p.AchievementData->RecordData.emplace();
    // The last digit stands 28 places after the point, far past what a double holds. Passing
    // through a double anywhere between text and record would turn it into plain 0.4.
    p.AchievementData->RecordData->insert_or_assign(
        "3", *engine::Decimal::Parse("0.4000000000000000000000000001"));
    p.EatFreePieCount = 2;
    return p;
}

// A failed read is reported with the reader's error and the full text, but it does not end the
// test: the caller still gets the record back and goes on with its own checks.
PlayerProperty ReadOrFail(const std::string& text) {
    PlayerProperty p;
    std::string error;
    EXPECT_TRUE(PlayerSaveJson::Read(text, p, error)) << error << "\n" << text;
    return p;
}

}  // namespace

// Parses the written text and compares its keys as a sequence. This depends on engine::Json
// keeping members in text order; a sorted object would fail here even with a correct save.
TEST(PlayerSaveJsonTest, MembersComeInStoredOrderWithTheGraduateCountFirst) {
    PlayerProperty p;
    p.GraduatesStudents = {4, 4, 1};
    engine::Json json;
    ASSERT_TRUE(engine::ParseJson(PlayerSaveJson::Write(p), json));
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // The comparison is exact, so a member added to the save, dropped from it or moved has to be
    // changed here too. The list has 39 names, the size PlayerScenarioTest expects of a save from
    // the real program; absent members count, since they are written as null and not left out.
    const std::vector<std::string> expected = {"GraduatesNums",
                                               "Name",
                                               "Coin",
                                               "UnixTimeOfBirth",
                                               "ShowCalendarDate",
                                               "Popularity",
                                               "StoreLevel",
                                               "GraduatesStudents",
                                               "OwnLeaflets",
                                               "LeafletsTime",
                                               "OrnamentMap",
                                               "SustainableIncomeLimit",
                                               "SustainableIncome",
                                               "MinIncome",
                                               "GuideTaskInfo",
                                               "CachedValueList",
                                               "CarMap",
                                               "StaffMap",
                                               "StudentList",
                                               "BoostTime",
                                               "OutlineTimeUnix",
                                               "DoubleProfitExpireTime",
                                               "CompletedTheatreList",
                                               "CompletedGuideList",
                                               "UnlockedSystemList",
                                               "ExamOpenUnitTime",
                                               "EnableSound",
                                               "EnableBGM",
                                               "TempaltePassProp",
                                               "StoreFinger",
                                               "FreeAddLeaflets",
                                               "FinishStartCG",
                                               "RankList",
                                               "RankInfo",
                                               "BlackManRewardUnixTime",
                                               "PropMap",
                                               "SignInData",
                                               "AchievementData",
                                               "EatFreePieCount"};
    EXPECT_EQ(keys, expected);
    // The count is of entries, not of distinct ids: {4, 4, 1} gives 3.
    EXPECT_EQ(json["GraduatesNums"], 3);
    // Absent records, lists, maps and texts are null; the constructor's values are written as they are.
    EXPECT_TRUE(json["ShowCalendarDate"].is_null());
    EXPECT_TRUE(json["OrnamentMap"].is_null());
    EXPECT_TRUE(json["GuideTaskInfo"].is_null());
    EXPECT_EQ(json["OwnLeaflets"], 10);
    EXPECT_EQ(json["EnableSound"], true);
}

// Compares raw pieces of text instead of parsed values, which fixes the order inside nested
// records and also the compact form without spaces. Members the record never set still appear,
// such as FailedPhase with -1 and RedLevel with null.
TEST(PlayerSaveJsonTest, NestedRecordsKeepTheirMemberOrder) {
    const std::string text = PlayerSaveJson::Write(FullRecord());
    EXPECT_NE(
        text.find(
            R"({"Type":102,"Level":0,"RestTime":0,"LevelUpTime":0,"RedState":0,"FailedAnim":"part2_FAIL",)"
            R"("FailedPhase":-1,"TheatreId":0,"DriveCarId":0,"RepairCount":2,"RepairManRecoverTime":0})"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            R"("desk":{"RootName":"desk","UsingLevel":1,"DeliveryTimeDatas":{"2":{"Level":2,)"
            R"("DeliveryTime":1700000030,"RootName":"desk"}},"RedLevel":null,"NewLevel":null,"OwnLevels":[1,2]})"),
        std::string::npos)
        << text;
}

TEST(PlayerSaveJsonTest, TextsOutsidePrintableAsciiAreEscaped) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Space and ~ are the ends of the range that stays as it is, so 7F is escaped although it is
    // ASCII, while the slash is left alone. The car is U+1F697: less 10000 that is F697, whose
    // upper bits 3D give D83D and whose lower ten bits 297 give DE97. Malformed input costs one
    // FFFD per rejected byte, hence three for ED A0 80. The explicit lengths keep a zero byte in
    // the text, and the split literal stops the hex escape from swallowing the letter a.
    const Case cases[] = {
        {"Korvalen很棒", R"("Korvalen\u5F88\u68D2")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1F\x7F", 3), R"("\u0001\u001F\u007F")"},
        {std::string("\0", 1), R"("\u0000")"},
        {"é", R"("\u00E9")"},
        {"\xF0\x9F\x9A\x97", R"("\uD83D\uDE97")"},  // a car, outside the basic plane: a surrogate pair
        {"\xFF"
         "a\xC3",
         R"("\uFFFDa\uFFFD")"},                       // malformed UTF-8
        {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},  // an encoded surrogate is malformed too
        {" ~", R"(" ~")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Escaped(c.in), c.out) << c.in;

    PlayerProperty p;
    p.Name = "Korvalen很棒";
    const std::string text = PlayerSaveJson::Write(p);
    // The lower bound also rules out line breaks, so the whole save is a single line. The unsigned
    // type makes a byte above 127 show its real value in the message.
    for (unsigned char ch : text)
        EXPECT_TRUE(ch >= 32 && ch <= 126) << "raw byte " << int(ch) << " in the save";
    EXPECT_EQ(ReadOrFail(text).Name, "Korvalen很棒");
}

// Comparing the two texts covers every written member at once, but a loss in Write itself would
// show in both and go unnoticed. The checks on single members below, against the original or a
// literal, close that gap.
TEST(PlayerSaveJsonTest, WriteThenReadGivesTheSameRecord) {
    const PlayerProperty original = FullRecord();
    const std::string text = PlayerSaveJson::Write(original);
    const PlayerProperty back = ReadOrFail(text);
    EXPECT_EQ(PlayerSaveJson::Write(back), text);
    EXPECT_EQ(back.Coin, original.Coin);
    EXPECT_EQ(back.AchievementData->RecordData->Get("3")->ToString(), "0.4000000000000000000000000001");
    EXPECT_EQ(back.GuideTaskInfo->CurrentCount.ToString(), "12.5");
    EXPECT_FLOAT_EQ(back.BoostTime, 12.3f);
    EXPECT_EQ(back.RankList->front()->Name, "运通驾校");
    // Get leads to the shared pointer stored in the map, get() to the record behind it, and the
    // star opens the optional text.
    EXPECT_EQ(*back.StaffMap->Get("102")->get()->FailedAnim, "part2_FAIL");
    // Coins are written as a plain number, however large.
    EXPECT_NE(text.find(R"("Coin":123456789012345678901234567,)"), std::string::npos);
}

TEST(PlayerSaveJsonTest, AbsentMembersKeepTheConstructorsValuesAndUnknownOnesAreSkipped) {
    // The unknown member holds an object with a list inside, so skipping it means passing over a
    // whole nested value and still reading BoostTime and StaffMap after it.
    const PlayerProperty p =
        ReadOrFail(R"({"GraduatesNums": 99, "Coin": 5, "Mystery": {"a": [1]}, "BoostTime": 7,
                      "StaffMap": {"1": {"Type": 1, "Level": 2}}})");
    EXPECT_EQ(p.Coin, engine::Decimal(5));
    EXPECT_FLOAT_EQ(p.BoostTime, 7.0f);  // a whole number for a float member
    EXPECT_EQ(p.OwnLeaflets, 10);
    EXPECT_TRUE(p.EnableSound);
    EXPECT_TRUE(p.EnableBGM);
    EXPECT_TRUE(p.GraduatesStudents.empty());  // the stored count is ignored
    // An absent map stays absent and does not become an empty one, so writing this record again
    // gives null.
    EXPECT_FALSE(p.OrnamentMap.has_value());
    EXPECT_EQ(p.StaffMap->Get("1")->get()->FailedPhase, -1);  // the nested record's constructor value
}

// Read is all or nothing: on failure it returns false, fills in the error and leaves the caller's
// record as it was.
TEST(PlayerSaveJsonTest, UnreadableTextsFailWithoutTouchingTheRecord) {
    const std::string good = PlayerSaveJson::Write(FullRecord());
    std::string deep;
    // The 300 objects are opened and never closed, so the text is invalid whatever depth the
    // parser accepts, and it has to end in an ordinary error like the short ones.
    for (int i = 0; i < 300; ++i) deep += R"({"a":)";
    // After the broken texts and the wrong top-level types come wrong member types and numbers
    // that do not fit: 99999999999 is past 32 bits, 1e400 past a double, the 30-digit one past 64
    // bits. Null is refused for Name, for GraduatesStudents and for a record inside a map or list,
    // although an absent map or list as a whole is stored as null.
    const std::vector<std::string> bad = {
        "not json",
        good.substr(0, good.size() / 2),  // truncated
        good + "x",                       // trailing garbage
        "[1, 2]",
        "\"text\"",
        R"({"Coin": "lots"})",
        R"({"Coin": true})",
        R"({"Popularity": 1.5})",
        R"({"OwnLeaflets": 99999999999})",
        R"({"OwnLeaflets": 1e400})",
        R"({"Popularity": 123456789012345678901234567890})",
        R"({"Name": null})",
        R"({"GraduatesStudents": null})",
        R"({"CarMap": {"1001": null}})",
        R"({"CarMap": {"1001": 3}})",
        R"({"RankList": [null]})",
        R"({"OrnamentMap": {"desk": {"RootName": "desk", "DeliveryTimeDatas": {"2": null}}}})",
        R"({"AchievementData": {"AchTaskMap": {"11": null}}})",
        deep,
    };
    for (const std::string& text : bad) {
        PlayerProperty p;
        // A marker the constructor would not give. Name and Coin come early in the save, so in the
        // truncated text both stand before the cut, and a reader that filled the record as it went
        // would have replaced them.
        p.Name = "kept";
        std::string error;
        EXPECT_FALSE(PlayerSaveJson::Read(text, p, error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty()) << text.substr(0, 80);
        EXPECT_EQ(p.Name, "kept") << text.substr(0, 80);
        EXPECT_EQ(p.Coin, engine::Decimal(0));
    }
}

// The Coin text is 2^96 - 1, the largest Decimal, and the record \"4\" is 2^64 - 1, beyond a
// signed 64-bit integer. CurrentCount has 21 significant digits, more than a double keeps, so
// these values have to reach Decimal from their digits.
TEST(PlayerSaveJsonTest, LongNumbersReadExactlyIntoDecimalsAndShortOnesStayNumbers) {
    const PlayerProperty p = ReadOrFail(
        R"({"Coin": 79228162514264337593543950335, "BoostTime": 0.1,
            "GuideTaskInfo": {"TaskID": 1001, "CurrentCount": 1234567890.12345678901},
            "AchievementData": {"RecordData": {"3": 0.25, "4": 18446744073709551615}}})");
    EXPECT_EQ(p.Coin, engine::Decimal::MaxValue());
    EXPECT_FLOAT_EQ(p.BoostTime, 0.1f);
    EXPECT_EQ(p.GuideTaskInfo->CurrentCount.ToString(), "1234567890.12345678901");
    // A short fraction comes back with the same digits, without padding zeros or a binary rounding
    // tail.
    EXPECT_EQ(p.AchievementData->RecordData->Get("3")->ToString(), "0.25");
    EXPECT_EQ(p.AchievementData->RecordData->Get("4")->ToString(), "18446744073709551615");
}
