// The settings store's contract seen from game code: text round-trips through the file, keys keep
// their order, numbers are text, saves are explicit, and the shared instance follows its folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
// Tests change a store in memory, save it, and then look at the result from outside: through a
// second store over the same folder, or by parsing the file directly where order or exact form
// matters. Comparing the two views shows what has reached the disk and what is still only in
// memory. The tests of the shared instance work on state that belongs to the whole process, so
// they unbind it before they end.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Reads the file anew, so changes another store has not saved do not show. The store is built
    // straight into the caller's variable, with no copy or move.
    SettingsStore Reload() const { return SettingsStore(dir.str()); }
    std::string FilePath() const { return dir / SettingsStore::kFileName; }

    // Keys as they stand in the file, in file order.
    std::vector<std::string> KeysOnDisk() const {
        std::vector<std::string> keys;
        // ordered_json keeps the order of the file; plain json would sort the keys and hide the
        // order under test.
        const auto json = nlohmann::ordered_json::parse(testsupport::ReadAll(FilePath()));
        for (const auto& item : json.items()) {
            keys.push_back(item.key());
        }
        return keys;
    }

    TempFolder dir;
};

// Builds about 658 KB of text that is hard to store: non-ASCII letters, quotes and backslashes
// that need escaping again, and a raw newline, tab and control byte at the end. Each record ends
// in a comma, so the closing {} fills the last place in the array.
std::string BigSaveText() {
    std::string text = "{\"school\":\"Fahrschule \xC3\x9C\",\"cars\":[";
    for (int i = 0; i < 20000; ++i) text += "{\"id\":" + std::to_string(i) + ",\"name\":\"car \\\"" + std::to_string(i) + "\"},";
    return text + "{}]}\n\t\x01";
}
}  // namespace

TEST_F(SettingsStoreTest, TextRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"save", BigSaveText()},
        {"empty", ""},
        {"", "empty key"},
        {"emoji \xF0\x9F\x9A\x97", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\xA6"},
        {"nul", std::string("a\0b", 3)},
    };
    {
        SettingsStore store(dir.str());
        for (const auto& [key, value] : entries) store.SetString(key, value);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded = Reload();
    EXPECT_EQ(loaded.size(), entries.size());
    // The default "missing" tells a lost key from the one stored with empty text.
    for (const auto& [key, value] : entries) EXPECT_EQ(loaded.GetString(key, "missing"), value) << key;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{SettingsStore::kFileName});  // no temporary left
}

// The order goes zeta, alpha, mid; overwriting alpha leaves it in place, deleting zeta leaves
// alpha, mid, and setting zeta again appends it, which gives alpha, mid, zeta.
TEST_F(SettingsStoreTest, KeysKeepInsertionOrder) {
    SettingsStore store(dir.str());
    for (const char* key : {"zeta", "alpha", "mid"}) store.SetString(key, key);
    store.SetString("alpha", "overwritten in place");
    store.DeleteKey("zeta");
    store.SetString("zeta", "back at the end");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeysOnDisk(), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(Reload().GetString("alpha"), "overwritten in place");
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyOnSave) {
    SettingsStore store(dir.str());
    store.SetString("a", "1");
    ASSERT_TRUE(store.Save());
    store.SetString("a", "2");
    store.SetString("b", "new");
    EXPECT_EQ(Reload().GetString("a"), "1");
    EXPECT_FALSE(Reload().HasKey("b"));
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    SettingsStore store(dir.str());
    store.SetString("a", "1");
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    // Deleting a key that does not exist changes nothing and is no error.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "default"), "default");
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
    ASSERT_TRUE(store.Save());
    // An empty store is written as {}, not as an empty file, which the next load would treat as
    // damage.
    EXPECT_EQ(nlohmann::ordered_json::parse(testsupport::ReadAll(FilePath())), nlohmann::ordered_json::object());
}

namespace {
// No text in the table stands for 7 or -1, so those results can only be the defaults.
struct NumberCase {
    const char* text;
    int asInt;      // with default 7
    float asFloat;  // with default -1
};
}  // namespace

TEST_F(SettingsStoreTest, NumbersReadOnlyFromWholeNumberText) {
    // The whole text must be a number of the type asked for. 2147483648 is one past the largest
    // int but is exactly 2^31 as a float; "-2.5e3" is no int but reads as -2500. A space on either
    // side, a hex prefix or a value beyond float's range of about 3.4e38, such as 1e50, gives the
    // default.
    const NumberCase cases[] = {
        {"42", 42, 42.0f},          {"-5", -5, -5.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", 7, 2147483648.0f},  // past int: the default
        {"4.5", 7, 4.5f},           {"-2.5e3", 7, -2500.0f},
        {" 3", 7, -1.0f},           {"3 ", 7, -1.0f},
        {"", 7, -1.0f},             {"abc", 7, -1.0f},
        {"1e50", 7, -1.0f},         {"0x10", 7, -1.0f},
    };
    SettingsStore store(dir.str());
    for (const NumberCase& c : cases) {
        store.SetString("n", c.text);
        EXPECT_EQ(store.GetInt("n", 7), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(store.GetFloat("n", -1.0f), c.asFloat) << '"' << c.text << '"';
    }
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", -1.0f), -1.0f);
}

TEST_F(SettingsStoreTest, NumbersAreStoredAsTextAndRoundTripExactly) {
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Each value strains the text form in its own way: 0.1 and 1/3 have no exact binary value, -0
    // has a sign that is easily lost, and the rest are the largest, the smallest and the infinite
    // float.
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    {
        SettingsStore store(dir.str());
        for (int i : ints) store.SetInt("i" + std::to_string(i), i);
        for (size_t k = 0; k < std::size(floats); ++k) store.SetFloat("f" + std::to_string(k), floats[k]);
        EXPECT_EQ(store.GetString("f0"), "0.1");  // shortest text, not 0.100000001
        EXPECT_EQ(store.GetString("i-1"), "-1");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded = Reload();
    // 12345 is in neither list, so a failed read cannot pass for a stored value.
    for (int i : ints) EXPECT_EQ(loaded.GetInt("i" + std::to_string(i), 12345), i);
    for (size_t k = 0; k < std::size(floats); ++k) {
        float back = loaded.GetFloat("f" + std::to_string(k), 12345.0f);
        // Compared as bytes because == holds -0 and 0 to be equal.
        EXPECT_EQ(std::memcmp(&back, &floats[k], sizeof back), 0) << "float #" << k;  // -0 keeps its sign
    }
}

TEST_F(SettingsStoreTest, InvalidUtf8IsSavedAsReplacementCharacters) {
    SettingsStore store(dir.str());
    // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte character whose second byte is absent.
    // Each becomes its own U+FFFD, stored as EF BF BD, so two of them follow "ok". Keys are
    // treated the same way and are found after a reload only under the replaced name.
    store.SetString("bad", "ok\xFF\xC3");
    store.SetString("key \xFE", "fine");
    testsupport::LogCapture log;
    ASSERT_TRUE(store.Save());
    SettingsStore loaded = Reload();
    EXPECT_EQ(loaded.GetString("bad"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(loaded.GetString("key \xEF\xBF\xBD"), "fine");
    EXPECT_TRUE(log.warnings.empty());  // the file is valid JSON, so the reload finds no damage
}

TEST_F(SettingsStoreTest, FailedSaveKeepsThePreviousFile) {
    SettingsStore store(dir.str());
    store.SetString("a", "kept");
    ASSERT_TRUE(store.Save());
    const std::string before = testsupport::ReadAll(FilePath());
    fs::create_directories(FilePath() + ".tmp");  // blocks the temporary file
    store.SetString("a", "lost");
    testsupport::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(log.warnings.empty());
    EXPECT_EQ(testsupport::ReadAll(FilePath()), before);
    EXPECT_EQ(store.GetString("a"), "lost");  // memory keeps the change for a later retry
}

TEST_F(SettingsStoreTest, SaveCreatesAMissingFolder) {
    // Two levels are missing; building the store does not need them, and the save creates both.
    const std::string folder = dir / "not/yet";
    SettingsStore store(folder);
    store.SetString("a", "b");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(folder).GetString("a"), "b");
}

TEST_F(SettingsStoreTest, BoundInstanceLoadsLazilyFromItsFolder) {
    TempFolder other;
    SettingsStore::BindInstance(dir.str());
    SettingsStore::Instance().SetString("who", "first");
    ASSERT_TRUE(SettingsStore::Instance().Save());
    // Repeated calls give the same object while the binding stands, so a change made through one
    // call is seen by the next.
    EXPECT_EQ(&SettingsStore::Instance(), &SettingsStore::Instance());

    SettingsStore::BindInstance(other.str());
    EXPECT_EQ(SettingsStore::Instance().folder(), other.str());
    EXPECT_FALSE(SettingsStore::Instance().HasKey("who"));

    SettingsStore::Instance().SetString("unsaved", "x");
    // Going away and coming back makes the instance load again from disk, where "unsaved" was not
    // written.
    SettingsStore::BindInstance(dir.str());
    EXPECT_EQ(SettingsStore::Instance().GetString("who"), "first");
    SettingsStore::BindInstance(other.str());
    EXPECT_FALSE(SettingsStore::Instance().HasKey("unsaved"));  // rebinding drops unsaved changes
    SettingsStore::UnbindInstance();
}

TEST_F(SettingsStoreTest, UnboundInstanceFollowsThePersistentDataFolder) {
    TempFolder other;
    // A folder bound earlier would hide the engine's, so any binding is dropped first.
    SettingsStore::UnbindInstance();
    {
        Engine engine(EngineOptions{.dataDir = dir.str()});
        EXPECT_EQ(SettingsStore::Instance().folder(), dir.str());
        SettingsStore::Instance().SetString("where", "first folder");
        ASSERT_TRUE(SettingsStore::Instance().Save());
    }
    {
        // The first engine is gone by now. The instance moves to the new data folder with no bind
        // call in between and brings none of the old entries along.
        Engine engine(EngineOptions{.dataDir = other.str()});
        EXPECT_EQ(SettingsStore::Instance().folder(), other.str());
        EXPECT_FALSE(SettingsStore::Instance().HasKey("where"));
    }
    EXPECT_TRUE(fs::exists(FilePath()));
    SettingsStore::UnbindInstance();
}

// A rename puts a new file in place, so the inode tells whether a save wrote.
TEST_F(SettingsStoreTest, ASaveOfTheStateAlreadyOnDiskWritesNothing) {
    // Answers 0 when there is no file, which is why the first inode is checked against 0 before it
    // is used for comparison.
    auto inode = [this] {
        struct stat st {};
        return ::stat(FilePath().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    SettingsStore store(dir.str());
    store.SetString("coins", "300");
    ASSERT_TRUE(store.Save());
    const ino_t first = inode();
    ASSERT_NE(first, ino_t{0});
    // True means that the state is on disk, not that this call wrote it.
    EXPECT_TRUE(store.Save());
    store.SetString("coins", "300");  // set again to the same text: still the same state
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(inode(), first);

    store.SetString("coins", "301");
    EXPECT_TRUE(store.Save());
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(Reload().GetString("coins"), "301");

    fs::remove(FilePath());  // gone from under the store: the same state is written again
    EXPECT_TRUE(store.Save());
    // Checked by content, since a file system may hand the removed file's inode number out again.
    EXPECT_EQ(Reload().GetString("coins"), "301");
}
