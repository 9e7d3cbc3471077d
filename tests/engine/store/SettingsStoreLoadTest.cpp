// Loading damaged settings: never fatal, one warning, the bad file kept byte for byte beside the
// store, and whatever text entries are sound survive. A file that cannot be read is no damage: it is
// left as it is and never saved over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
// Tests plant something at the settings path, build a store over the folder and look at what its
// constructor made of it: entries, warnings, health, and the copies beside the file, which this
// helper lists in name order. Three outcomes are told apart. Damage is kept aside and leaves
// saving open, something that cannot be read or kept aside blocks saving, and a missing file is
// passed over quietly. Where warnings are counted, the log capture has to exist before the store,
// because loading happens in the constructor.
std::vector<std::string> CorruptCopies(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.Entries()) {
        if (name.rfind(std::string(SettingsStore::kFileName) + ".corrupt-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The content is a std::string because some cases hold NUL bytes, which would cut a C
// string short.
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
    // ASSERT here and for the copies below, since both vectors are indexed right after.
    ASSERT_EQ(log.warnings.size(), 1u);
    const std::vector<std::string> copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(log.warnings[0].find(copies[0]), std::string::npos) << log.warnings[0];
    EXPECT_EQ(testsupport::ReadAll(dir / copies[0]), content);
    // Content with nothing to save from it is moved away, not copied, so the path is free for the
    // save below.
    EXPECT_FALSE(fs::exists(FilePath()));

    store.SetString("fresh", "start");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.str()).GetString("fresh"), "start");
    EXPECT_EQ(testsupport::ReadAll(dir / copies[0]), content);  // the save did not touch the copy
}

// Array, String, Number and Null are valid JSON, but only an object counts as settings. Numbers
// such as 1e400 lie beyond the range of a double (about 1.8e308) and fail the whole parse, so even
// the sound "a":"b" beside one is lost, whereas an ordinary number costs only its own entry.
// NestedTooDeep is well formed, with 300 arrays inside each other, and is still refused. Binary
// passes its length, 4, because its first byte is a NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", "settings?"},
                      DamagedCase{"Truncated", "{\"save\":\"{\\\"cars\\\":[1,2"},
                      DamagedCase{"TrailingGarbage", "{\"a\":\"b\"} {"},
                      DamagedCase{"InvalidUtf8", "{\"a\":\"\xFF\"}"}, DamagedCase{"Array", "[\"a\",\"b\"]"},
                      DamagedCase{"String", "\"a\""}, DamagedCase{"Number", "12"},
                      DamagedCase{"Null", "null"}, DamagedCase{"Binary", std::string("\0\x01\x02{", 4)},
                      DamagedCase{"NumberTooLarge", "{\"a\":\"b\",\"n\":1e400}"},
                      DamagedCase{"NumberTooLargeUpperCase", "{\"n\":7E777}"},
                      DamagedCase{"NumberTooNegative", "{\"n\":-1e400}"},
                      DamagedCase{"NulInsideAnObject", std::string("{\"a\":\"b\"}\0{", 10)},
                      DamagedCase{"NestedTooDeep",
                                  "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}"},
                      DamagedCase{"OnlySpace", " \n\t"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
class SettingsLoadTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir / SettingsStore::kFileName; }
    TempFolder dir;
    testsupport::LogCapture log;
};
}  // namespace

// Of the six entries, a, b and c hold text and stay; the number n, the object o and the null z are
// dropped, which leaves 3.
TEST_F(SettingsLoadTest, NonTextValuesAreDroppedAndTextEntriesKept) {
    const std::string content = R"({"a":"x","n":3,"b":"y","o":{"k":"v"},"z":null,"c":"z"})";
    testsupport::WriteAllText(FilePath(), content);
    SettingsStore store(dir.str());

    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.GetString("b"), "y");
    EXPECT_FALSE(store.HasKey("n"));
    // One warning covers all three dropped entries.
    EXPECT_EQ(log.warnings.size(), 1u);
    // The copy is made at load although the original stays in use, because the next save writes
    // only the text entries and the others would be lost with it.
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

namespace {
// Something in the file's place that cannot be read. It is not damage: it stays exactly where and what
// it is, and the store never saves over it. Each kind works the same as root.
struct UnreadableCase {
    const char* name;
    // Gets the settings path itself and puts the obstacle there. A plain function pointer is
    // enough because the lambdas below capture nothing.
    void (*make)(const std::string& path);
};

class UnreadableSettingsTest : public ::testing::TestWithParam<UnreadableCase> {
protected:
    std::string FilePath() const { return dir / SettingsStore::kFileName; }
    TempFolder dir;
};
}  // namespace

TEST_P(UnreadableSettingsTest, IsLeftInPlaceAndNeverSavedOver) {
    GetParam().make(FilePath());
    // symlink_status looks at the link itself, while status would follow it into the loop or to
    // the device. Both link cases therefore count as symlinks before and after.
    const auto kindBefore = fs::symlink_status(FilePath()).type();
    testsupport::LogCapture log;
    SettingsStore store(dir.str());

    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(CorruptCopies(dir).empty());
    EXPECT_EQ(store.saveHealth(), SettingsStore::SaveHealth::Blocked);
    EXPECT_NE(store.saveProblem().find(FilePath()), std::string::npos) << store.saveProblem();

    store.SetString("a", "b");
    EXPECT_FALSE(store.Save());
    // Still Blocked and not Failing: the refusal comes from what was found at load, not from a
    // write that was tried and went wrong.
    EXPECT_EQ(store.saveHealth(), SettingsStore::SaveHealth::Blocked);
    EXPECT_EQ(fs::symlink_status(FilePath()).type(), kindBefore);
    EXPECT_FALSE(fs::exists(FilePath() + ".tmp"));
}

// Fifo and Device also guard against a load that does not return: opening a FIFO to read normally
// waits for a writer, and /dev/zero has no end. Either would hang the test instead of failing it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSettingsTest,
    ::testing::Values(
        UnreadableCase{"Folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        UnreadableCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        UnreadableCase{"SymlinkLoop",
                       [](const std::string& p) {
                           // The first argument is the target, so p points to p.loop and the next
                           // line points p.loop back to p. A link may name a target that does not
                           // exist yet.
                           fs::create_symlink(p + ".loop", p);
                           fs::create_symlink(p, p + ".loop");
                       }},
        UnreadableCase{"Device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsLoadTest, FileWithoutReadPermissionIsLeftAndNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; UnreadableSettingsTest covers the same path";
    const std::string content = R"({"save":"the player's progress"})";
    testsupport::WriteAllText(FilePath(), content);
    // Writable but not readable: neither the file nor its folder would stop a save, so the content
    // survives only because the store refuses.
    fs::permissions(FilePath(), fs::perms::owner_write);
    SettingsStore store(dir.str());
    EXPECT_EQ(store.saveHealth(), SettingsStore::SaveHealth::Blocked);
    EXPECT_NE(store.saveProblem().find("Permission denied"), std::string::npos) << store.saveProblem();
    EXPECT_TRUE(CorruptCopies(dir).empty());
    store.SetString("save", "a fresh start");
    EXPECT_FALSE(store.Save());
    fs::permissions(FilePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testsupport::ReadAll(FilePath()), content);
}

TEST_F(SettingsLoadTest, FileLargerThanAllowedIsDamage) {
    // The unnamed stream closes at the end of the statement, so the two bytes are on disk before
    // the file is resized.
    std::ofstream(FilePath()) << "{}";
    fs::resize_file(FilePath(), SettingsStore::kMaxFileBytes + 1);  // sparse: costs no disk
    SettingsStore store(dir.str());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
    ASSERT_EQ(CorruptCopies(dir).size(), 1u);
    EXPECT_EQ(fs::file_size(dir / CorruptCopies(dir)[0]), SettingsStore::kMaxFileBytes + 1);
    // Unlike a file that cannot be read, an oversized one is set aside, after which the store is
    // healthy and may save.
    EXPECT_EQ(store.saveHealth(), SettingsStore::SaveHealth::Ok);
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsLoadTest, DamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
    testsupport::WriteAllText(FilePath(), "not json");
    // The file can still be read and found bad, but renaming it needs write access to the folder.
    fs::permissions(dir.str(), fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(dir.str());
    // The rights return before Save(), so the refusal below can only come from the state set at
    // load, not from the folder.
    fs::permissions(dir.str(), fs::perms::owner_all);
    EXPECT_EQ(store.saveHealth(), SettingsStore::SaveHealth::Blocked);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(testsupport::ReadAll(FilePath()), "not json");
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
        // Building the store is the whole step: its constructor moves the bad file away and so
        // clears the path for the next round. The copies are named by the second and these rounds
        // can fall within one, so the names have to differ by more than the time.
        SettingsStore store(dir.str());
    }
    std::vector<std::string> kept;
    for (const std::string& name : CorruptCopies(dir)) kept.push_back(testsupport::ReadAll(dir / name));
    // The copies come in name order, which need not be the order they were written in, so the
    // contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST_F(SettingsLoadTest, TemporaryLeftByACrashIsIgnored) {
    testsupport::WriteAllText(FilePath(), R"({"a":"whole"})");
    // Cut off in the middle of a string, so reading it would show up as a warning or as a wrong
    // value for "a".
    testsupport::WriteAllText(FilePath() + ".tmp", R"({"a":"half wri)");
    SettingsStore store(dir.str());
    EXPECT_EQ(store.GetString("a"), "whole");
    EXPECT_TRUE(log.warnings.empty());
    // No entry has changed since loading, yet once this save is done the leftover temporary is
    // gone.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(FilePath() + ".tmp"));
}

// The kept copy is named by the engine's device clock, so a run on a simulated clock (a replayed
// session) names it the same way every time.
TEST(SettingsStoreLoadTest, TheKeptCopyIsNamedByTheEnginesClock) {
    TempFolder dir;
    testsupport::WriteAllText(dir / SettingsStore::kFileName, "{ not json");
    Engine engine;
    // The clock counts milliseconds and the name whole seconds: 1718474400123 / 1000 gives
    // 1718474400, and the remaining 123 is dropped. The store is not handed the engine, so the
    // engine must be alive with this clock set before the store is built.
    engine.SetClock(std::make_unique<SimulatedClock>(int64_t{1'718'474'400'123}));
    testsupport::LogCapture log;
    SettingsStore store(dir.str());
    EXPECT_EQ(CorruptCopies(dir), std::vector<std::string>{std::string(SettingsStore::kFileName) +
                                                           ".corrupt-1718474400"});
}
