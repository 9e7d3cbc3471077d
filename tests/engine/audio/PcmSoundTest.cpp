// The WAV reader on good files of each supported kind and on the malformed ones a content folder
// could hold: it decodes the first, refuses the rest with a reason, and never reads past the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

using namespace engine;

namespace {

// Builds small WAV files in memory and feeds them to the two readers, DecodeWav, which takes all
// the bytes, and ScanWav, which asks a callback for the pieces it needs. Put appends the low bytes
// of a value, lowest first, as RIFF requires, and Tag appends chunk names. Build uses both to turn
// a TestWav description into a complete file, sound or deliberately broken. The tests then check
// decoded values, refusal reasons and that both readers agree.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without the terminator, so t must have at least four.
void Tag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The defaults describe a valid file of two mono frames, so a test names only the fields it
// changes. Designated initializers must follow the order of declaration here.
struct TestWav {
    uint16_t tag = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::vector<uint8_t> data = {0x00, 0x40, 0x00, 0xC0};  // +0.5, -0.5 as 16-bit
    bool extraChunk = false;     // an odd-sized chunk before the data (padded)
    bool dataFirst = false;      // the data chunk before the format
    uint32_t dataSizeBonus = 0;  // a data size claiming more bytes than there are
};

// Assembles the format and data chunks separately so that they can be joined in either order, then
// wraps them in the RIFF header.
std::vector<uint8_t> Build(const TestWav& s) {
    std::vector<uint8_t> fmt, body;
    Tag(fmt, "fmt ");
    Put(fmt, 16, 4);
    Put(fmt, s.tag, 2);
    Put(fmt, s.channels, 2);
    Put(fmt, s.rate, 4);
    // Bytes per second, then bytes per frame: 44100 and 2 for the defaults.
    Put(fmt, s.rate * s.channels * s.bits / 8, 4);
    Put(fmt, s.channels * s.bits / 8, 2);
    Put(fmt, s.bits, 2);
    std::vector<uint8_t> data;
    Tag(data, "data");
    // Only the declared size grows by the bonus; the bytes appended next stay the same, so the
    // header claims too much.
    Put(data, static_cast<uint32_t>(s.data.size()) + s.dataSizeBonus, 4);
    data.insert(data.end(), s.data.begin(), s.data.end());
    if (s.extraChunk) {
        Tag(body, "LIST");
        // The declared size is 3 but 4 bytes follow: RIFF pads odd chunks to an even length
        // without counting the pad byte.
        Put(body, 3, 4);
        body.insert(body.end(), {1, 2, 3, 0});
    }
    const auto& first = s.dataFirst ? data : fmt;
    const auto& second = s.dataFirst ? fmt : data;
    body.insert(body.end(), first.begin(), first.end());
    body.insert(body.end(), second.begin(), second.end());
    std::vector<uint8_t> out;
    Tag(out, "RIFF");
    // The RIFF size covers the WAVE tag and the chunks but not the 8 bytes before them: 24 + 12 +
    // 4 = 40 for the defaults, in a file of 48 bytes.
    Put(out, static_cast<uint32_t>(body.size() + 4), 4);
    Tag(out, "WAVE");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The returned reader keeps a reference to the bytes, so the vector must outlive it.
WavReadAt ReaderOf(const std::vector<uint8_t>& bytes) {
    return [&bytes](size_t offset, std::span<uint8_t> out) {
        // The offset is checked first so that the subtraction cannot wrap around; comparing offset
        // + size instead could overflow.
        if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
    };
}

TEST(PcmSoundTest, DecodesMonoAndStereoOf8And16Bits) {
    PcmSound pcm;
    std::string why;
    ASSERT_TRUE(DecodeWav(Build({}), pcm, why)) << why;
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_EQ(pcm.frames(), 2u);
    EXPECT_FLOAT_EQ(pcm.MonoAt(0), 0.5f);
    EXPECT_FLOAT_EQ(pcm.MonoAt(1), -0.5f);

    // 8-bit WAV samples are unsigned with silence at 128, so 0xC0 is (192 - 128) / 128 = +0.5 and
    // 0x40 is -0.5. The extra chunk makes the reader step over padding to reach the format.
    TestWav stereo8{
        .channels = 2, .bits = 8, .rate = 44100, .data = {0xC0, 0x40, 0xFF, 0xFF}, .extraChunk = true};
    // Decodes into the same pcm as before, so the earlier mono samples must be replaced, not added
    // to.
    ASSERT_TRUE(DecodeWav(Build(stereo8), pcm, why)) << why;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frames(), 2u);
    EXPECT_FLOAT_EQ(pcm.MonoAt(0), 0.0f);  // +0.5 and -0.5 averaged
    EXPECT_NEAR(pcm.seconds(), 2.0 / 44100, 1e-12);
}

TEST(PcmSoundTest, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> truncated = Build({});
    // Leaves 1 of the 4 data bytes while the header still declares 4.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"compressed", Build({.tag = 3}), "not PCM"},
        {"six channels", Build({.channels = 6}), "channels"},
        {"24-bit", Build({.bits = 24}), "24-bit"},
        {"absurd rate", Build({.rate = 1}), "rate"},
        {"data before format", Build({.dataFirst = true}), "before its format"},
        {"size past the end", Build({.dataSizeBonus = 1000}), "past the end"},
        {"cut short", truncated, "past the end"},
    };
    for (const Case& c : cases) {
        PcmSound pcm;
        std::string why;
        EXPECT_FALSE(DecodeWav(c.bytes, pcm, why)) << c.name;
        // The expected reason is a fragment, so the rest of the message may be reworded freely.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        WavLayout layout;
        std::string scanWhy;
        EXPECT_FALSE(ScanWav(c.bytes.size(), ReaderOf(c.bytes), layout, scanWhy)) << c.name;
        // Both readers must give the same reason, word for word.
        EXPECT_EQ(scanWhy, why) << c.name;
    }
}

// Read piecewise, a file gives the layout DecodeWav reads through: the same samples, the same length.
TEST(PcmSoundTest, AScanOfTheChunkHeadersFindsTheSamplesDecodeWavReads) {
    // The fifth data byte is half of a stereo frame, so the readers must also agree on how an
    // incomplete last frame is treated.
    const TestWav stereo8{
        .channels = 2, .bits = 8, .rate = 44100, .data = {0xC0, 0x40, 0xFF, 0xFF, 7}, .extraChunk = true};
    for (const TestWav& wav : {TestWav{}, stereo8}) {
        const std::vector<uint8_t> bytes = Build(wav);
        size_t reads = 0, bytesRead = 0;
        const WavReadAt counting = [&](size_t offset, std::span<uint8_t> out) {
            ++reads;
            bytesRead += out.size();
            return ReaderOf(bytes)(offset, out);
        };
        WavLayout layout;
        std::string why;
        ASSERT_TRUE(ScanWav(bytes.size(), counting, layout, why)) << why;
        // The limit is 52 bytes: the 12-byte RIFF header, up to three chunk headers of 8 and the
        // 16-byte format. The stereo file has 61 bytes, so reading it whole would exceed this.
        EXPECT_LE(bytesRead, 12u + 3 * 8 + 16) << "only headers and the format are read";
        PcmSound whole, piecewise;
        ASSERT_TRUE(DecodeWav(bytes, whole, why)) << why;
        // The scanned offset and size index into the whole file, so this slice holds the sample
        // bytes without any header.
        DecodeWavData(std::span(bytes).subspan(layout.dataOffset, layout.dataSize), layout, piecewise);
        EXPECT_EQ(piecewise.samples, whole.samples);
        EXPECT_EQ(piecewise.rate, whole.rate);
        EXPECT_EQ(piecewise.channels, whole.channels);
        EXPECT_EQ(layout.seconds(), whole.seconds());
        EXPECT_EQ(layout.frames(), whole.frames());
    }
    WavLayout layout;
    std::string why;
    const std::vector<uint8_t> good = Build({});
    // A reader that fails on its first call stands for a file that cannot be read; the scan must
    // stop with a reason and not use the unfilled buffer.
    EXPECT_FALSE(ScanWav(good.size(), [](size_t, std::span<uint8_t>) { return false; }, layout, why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
