// Loading damaged settings: never fatal, one warning, the bad file kept byte for byte beside the
// store, and whatever text entries are sound survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> CorruptCopies(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.Entries()) {
        if (name.rfind(std::string(SettingsStore::kFileName) + ".corrupt-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct DamagedCase {
    const char* name;
    std::string content;
};

class DamagedSettingsTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    std::string FilePath() const { return dir / SettingsStore::kFileName; }
    TempFolder dir;
};
}  // namespace

TEST_P(DamagedSettingsTest, StartsEmptyWithOneWarningAndKeepsTheFile) {
    const std::string& content = GetParam().content;
    testsupport::WriteAllText(FilePath(), content);
    testsupport::LogCapture log;
    SettingsStore store(dir.str());

    EXPECT_EQ(store.size(), 0u);
    ASSERT_EQ(log.warnings.size(), 1u);
    const std::vector<std::string> copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(log.warnings[0].find(copies[0]), std::string::npos) << log.warnings[0];
    EXPECT_EQ(testsupport::ReadAll(dir / copies[0]), content);
    EXPECT_FALSE(fs::exists(FilePath()));

    store.SetString("fresh", "start");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.str()).GetString("fresh"), "start");
    EXPECT_EQ(testsupport::ReadAll(dir / copies[0]), content);  // the save did not touch the copy
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", "settings?"},
                      DamagedCase{"Truncated", "{\"save\":\"{\\\"cars\\\":[1,2"},
                      DamagedCase{"TrailingGarbage", "{\"a\":\"b\"} {"},
                      DamagedCase{"InvalidUtf8", "{\"a\":\"\xFF\"}"},
                      DamagedCase{"Array", "[\"a\",\"b\"]"}, DamagedCase{"String", "\"a\""},
                      DamagedCase{"Number", "12"}, DamagedCase{"Null", "null"},
                      DamagedCase{"Binary", std::string("\0\x01\x02{", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
class SettingsLoadTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir / SettingsStore::kFileName; }
    TempFolder dir;
    testsupport::LogCapture log;
};
}  // namespace

TEST_F(SettingsLoadTest, NonTextValuesAreDroppedAndTextEntriesKept) {
    const std::string content = R"({"a":"x","n":3,"b":"y","o":{"k":"v"},"z":null,"c":"z"})";
    testsupport::WriteAllText(FilePath(), content);
    SettingsStore store(dir.str());

    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.GetString("b"), "y");
    EXPECT_FALSE(store.HasKey("n"));
    EXPECT_EQ(log.warnings.size(), 1u);
    const std::vector<std::string> copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(testsupport::ReadAll(dir / copies[0]), content);
    // The original stays in use until the next save, so quitting without one loses nothing.
    EXPECT_EQ(testsupport::ReadAll(FilePath()), content);

    ASSERT_TRUE(store.Save());
    std::vector<std::string> keys;
    const auto json = nlohmann::ordered_json::parse(testsupport::ReadAll(FilePath()));
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SettingsLoadTest, UnreadableFileIsSetAside) {
    fs::create_directories(FilePath());  // a folder where the file should be: open works, read fails
    SettingsStore store(dir.str());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(CorruptCopies(dir).size(), 1u);
    store.SetString("a", "b");
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsLoadTest, MissingFileIsAQuietEmptyStore) {
    SettingsStore store(dir.str());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(dir.Entries().empty());  // loading alone creates nothing
}

TEST_F(SettingsLoadTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    const std::string contents[] = {"first bad", "second bad", "third bad"};
    for (const std::string& content : contents) {
        testsupport::WriteAllText(FilePath(), content);
        SettingsStore store(dir.str());
    }
    std::vector<std::string> kept;
    for (const std::string& name : CorruptCopies(dir)) kept.push_back(testsupport::ReadAll(dir / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST_F(SettingsLoadTest, TemporaryLeftByACrashIsIgnored) {
    testsupport::WriteAllText(FilePath(), R"({"a":"whole"})");
    testsupport::WriteAllText(FilePath() + ".tmp", R"({"a":"half wri)");
    SettingsStore store(dir.str());
    EXPECT_EQ(store.GetString("a"), "whole");
    EXPECT_TRUE(log.warnings.empty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(FilePath() + ".tmp"));
}
