// Clip loading by path: the length from the JSON, the sound file beside it, and refusal of bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Each test writes small JSON and sound files into a temporary assets folder and loads them as
// AudioClip through Resources. The JSON must be valid for a clip to exist, while a sound file
// beside it is optional: a readable WAV replaces the JSON's length, and an unreadable one leaves a
// silent clip with that length. Samples are decoded when pcm() is first asked for. Faults are
// checked through captured log messages, which have to name the file.
class AudioClipTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the assets folder already exists and only
    // its Audio subfolder has to be made.
    AudioClipTest() { std::filesystem::create_directories(assets_ / "Audio"); }
    void SetUp() override { RegisterAudioTypes(); }
    void Write(const std::string& file, const std::string& text) {
        testsupport::WriteAllText(assets_ / ("Audio/" + file), text);
    }

    // Both folders are declared before the engine, which is built from their paths. Members are
    // destroyed in reverse order, so the engine also goes before its folders are removed.
    testsupport::TempFolder assets_;
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.assetsDir = assets_.str(), .dataDir = data_.str()}};
};

TEST_F(AudioClipTest, LengthAndNameComeFromTheJsonAndTheClipIsShared) {
    Write("click.json", R"({"length": 0.25})");
    auto clip = Resources::Load<AudioClip>("Audio/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->path(), "Audio/click");
    EXPECT_TRUE(clip->soundFile().empty());
    // A backslash counts as a slash, and the second load returns the same clip rather than another
    // copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Audio\\click"), clip);
}

TEST_F(AudioClipTest, TheSoundFileBesideTheJsonIsFoundOggFirst) {
    Write("both.json", R"({"length": 1})");
    Write("both.wav", "w");
    Write("both.ogg", "o");
    Write("wavonly.json", R"({"length": 1})");
    Write("wavonly.wav", "w");
    // With both kinds present the .ogg is chosen. The one-letter contents are no real sound, so
    // only the chosen file name is checked.
    EXPECT_EQ(std::filesystem::path(Resources::Load<AudioClip>("Audio/both")->soundFile()).filename(),
              "both.ogg");
    EXPECT_EQ(std::filesystem::path(Resources::Load<AudioClip>("Audio/wavonly")->soundFile()).filename(),
              "wavonly.wav");
}

// The file's chunks are checked as the clip loads (a fault is reported then); the samples are decoded
// at the first ask.
TEST_F(AudioClipTest, AWavFileIsCheckedAsItLoadsAndItsLengthIsTheClips) {
    // The JSON says 9 and the sound lasts 0.5 s, so the length shows which of the two was used.
    Write("tone.json", R"({"length": 9})");
    audiotest::WriteWav(assets_ / "Audio/tone.wav", 0.5f);
    Write("broken.json", R"({"length": 0.75})");
    // Just the 12 bytes of the opening header, with no format or data chunk after it.
    Write("broken.wav", "RIFF....WAVE");
    testsupport::LogCapture log;
    auto tone = Resources::Load<AudioClip>("Audio/tone");
    EXPECT_FALSE(tone->pcmDecoded());
    EXPECT_FLOAT_EQ(tone->length(), 0.5f) << "the length is the file's before any decoding";
    ASSERT_NE(tone->pcm(), nullptr);
    EXPECT_TRUE(tone->pcmDecoded());
    // 11025 frames in 0.5 s, which is 22050 a second.
    EXPECT_EQ(tone->pcm()->frames(), 11025u);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_TRUE(log.errors.empty());
    auto broken = Resources::Load<AudioClip>("Audio/broken");
    ASSERT_NE(broken, nullptr) << "a clip whose sound cannot be read still times its JSON length";
    EXPECT_EQ(broken->pcm(), nullptr);
    EXPECT_FLOAT_EQ(broken->length(), 0.75f);
    // Loading and the failed request for samples together report a single error.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("broken.wav"), std::string::npos) << log.errors[0];
}

// A RIFF WAVE file of 16-bit mono samples at 10000 a second, with `before` bytes of another chunk ahead
// of the format and `between` bytes of one between the format and the samples.
std::string WavBytes(size_t before, size_t between, size_t samples) {
    std::string out = "RIFF....WAVE";
    // Copies the number as it lies in memory, which matches WAV's little-endian order only on a
    // little-endian machine.
    auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    auto chunk = [&](const char* id, size_t size) {
        out += id;
        u32(static_cast<uint32_t>(size));
        // RIFF chunks are padded to an even length, but the size written before them leaves the
        // pad byte out. A reader that ignores this lands one byte early after an odd chunk.
        out.append(size + (size & 1u), 'j');
    };
    if (before) chunk("LIST", before);
    out += "fmt ";
    // The format chunk has 16 bytes: PCM, one channel, 10000 samples and 20000 bytes a second, 2
    // bytes a frame, 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(10000);
    u32(20000);
    u16(2);
    u16(16);
    if (between) chunk("junk", between);
    out += "data";
    u32(static_cast<uint32_t>(samples * 2));
    // Each sample holds its own index, so a test can tell from the first and last values whether
    // the right bytes were read.
    for (size_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i));
    return out;
}

// The chunk headers are wherever the file puts them: within its first bytes or far beyond them.
TEST_F(AudioClipTest, AWavFilesChunksAreFoundWhereverTheyLie) {
    // The lengths are samples divided by 10000, so 2500 give 0.25 s. The odd chunk of 475 takes 8
    // + 476 bytes after the opening 12, which puts the format at byte 496. The first cut keeps the
    // word "data" but not its size. The second ends at byte 800 of 852, with 148 of the 200 sample
    // bytes left.
    const struct {
        const char* name;
        std::string bytes;
        float length;  // negative: refused with one error
    } cases[] = {
        {"plain", WavBytes(0, 0, 5000), 0.5f},
        {"a long chunk before the format", WavBytes(5000, 0, 2500), 0.25f},
        {"a long chunk between format and data", WavBytes(0, 70001, 10000), 1.0f},
        {"an odd chunk ending just past the first bytes", WavBytes(475, 0, 1000), 0.1f},
        {"cut inside the data header", WavBytes(0, 700, 10).substr(0, 12 + 24 + 8 + 700 + 4), -1.0f},
        {"cut inside the samples", WavBytes(600, 0, 100).substr(0, 800), -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path, and without unloading the clip of the case before would
        // be returned.
        Resources::UnloadAll();
        Write("clip.json", R"({"length": 9})");
        Write("clip.wav", c.bytes);
        testsupport::LogCapture log;
        auto clip = Resources::Load<AudioClip>("Audio/clip");
        ASSERT_NE(clip, nullptr);
        if (c.length < 0.0f) {
            EXPECT_FLOAT_EQ(clip->length(), 9.0f) << "the JSON's length is kept";
            EXPECT_EQ(clip->pcm(), nullptr);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find("clip.wav"), std::string::npos) << log.errors[0];
            continue;
        }
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        ASSERT_NE(clip->pcm(), nullptr);
        const auto& samples = clip->pcm()->samples;
        // Rounded rather than cut off, because a length such as 0.1 is not exact as a float.
        ASSERT_EQ(samples.size(), static_cast<size_t>(std::lround(c.length * 10000.0f)));
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), static_cast<int16_t>(samples.size() - 1));
        // The message is built only when the check fails, so errors[0] is not read from an empty
        // list.
        EXPECT_TRUE(log.errors.empty()) << log.errors[0];
    }
}

TEST_F(AudioClipTest, AWavFileGoneBeforeItsFirstDecodeIsSilentWithOneErrorAndKeepsItsLength) {
    Write("gone.json", R"({"length": 9})");
    audiotest::WriteWav(assets_ / "Audio/gone.wav", 0.5f);
    auto gone = Resources::Load<AudioClip>("Audio/gone");
    // Removed after the load has checked the file and taken its length, but before any samples
    // have been asked for.
    std::filesystem::remove(assets_ / "Audio/gone.wav");
    testsupport::LogCapture log;
    EXPECT_EQ(gone->pcm(), nullptr);
    // The second request gives null again without another attempt being reported.
    EXPECT_EQ(gone->pcm(), nullptr);
    EXPECT_FLOAT_EQ(gone->length(), 0.5f);
    ASSERT_EQ(log.errors.size(), 1u) << "one error, not one per ask";
    EXPECT_NE(log.errors[0].find("gone.wav"), std::string::npos) << log.errors[0];
}

TEST_F(AudioClipTest, ABadFileIsRefusedWithOneErrorNamingIt) {
    // These range from text that is not JSON, through JSON without a length, to lengths of the
    // wrong type or value. 1e300 fits a double but is far beyond a float.
    const char* cases[] = {
        "not json",
        "[]",
        "{}",
        R"({"length": "1"})",
        R"({"length": null})",
        R"({"length": -0.5})",
        R"({"length": 1e300})",
        R"({"length": true})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Resources::UnloadAll();
        Write("bad.json", text);
        testsupport::LogCapture log;
        // Unlike a bad sound file, a bad JSON file leaves no clip at all.
        EXPECT_EQ(Resources::Load<AudioClip>("Audio/bad"), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Audio/bad.json"), std::string::npos) << log.errors[0];
    }
}

TEST_F(AudioClipTest, AZeroLengthIsAClipAndAMissingOneIsNullWithAWarning) {
    Write("blip.json", R"({"length": 0})");
    ASSERT_NE(Resources::Load<AudioClip>("Audio/blip"), nullptr);
    // Zero is accepted as a length; only negative ones are refused above.
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/blip")->length(), 0.0f);

    testsupport::LogCapture log;
    // A file that does not exist is a warning, while one that exists but is bad is an error.
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/nothing"), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Audio/nothing"), std::string::npos);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
