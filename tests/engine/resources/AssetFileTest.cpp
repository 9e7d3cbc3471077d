// Whole-file reads: every byte of files of any size, the parser's spare room after them, and the
// reason given when a file cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/AssetFile.h"
#include "support/TempFolder.h"

using engine::AssetFile;

namespace {

// Builds an AssetFile over a path in a temporary folder so that Read can be tried on real files.
// One test writes contents of several sizes and reads them back; the other asks for paths that
// must fail and checks the reason and the untouched output.
AssetFile FileAt(const std::string& filePath) {
    return AssetFile{"Some/Asset", ".json", filePath};
}

TEST(AssetFileTest, ReadsEveryByteOfFilesOfAnySizeAndLeavesTheParsersSpareRoom) {
    testsupport::TempFolder folder;
    std::string large;
    // Numbers end in a comma, or a newline at multiples of 7, so no stretch repeats and a lost or
    // doubled chunk would show.
    for (int i = 0; large.size() < 100000; ++i) large += std::to_string(i) + (i % 7 ? ',' : '\n');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"with a nul inside", std::string("a\0b", 3)},
        {"larger than one read chunk", large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "file.json";
        testsupport::WriteAllText(path, c.bytes);
        // Old text in the output must be replaced, not appended to, even by an empty file.
        std::string text = "stale";
        std::string why;
        ASSERT_TRUE(FileAt(path).Read(text, &why)) << why;
        EXPECT_EQ(text, c.bytes);
        EXPECT_GE(text.capacity() - text.size(), AssetFile::kReadSpare);
    }
}

TEST(AssetFileTest, AFileThatCannotBeReadKeepsTheOutputAndSaysWhy) {
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder / "folder.json");
    const struct {
        const char* name;
        std::string path;
        std::string why;
    } cases[] = {
        {"missing", folder / "missing.json", "No such file or directory"},
        {"a folder", folder / "folder.json", "read error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "kept";
        std::string why;
        EXPECT_FALSE(FileAt(c.path).Read(text, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(text, "kept");
        // The reason pointer is optional, so failing without one must work too.
        EXPECT_FALSE(FileAt(c.path).Read(text)) << "no reason asked for";
    }
}

}  // namespace
