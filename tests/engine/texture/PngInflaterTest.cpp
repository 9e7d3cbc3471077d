// Our own PNG decoding: every colour kind the art tool may write, through every scan-line filter, reads
// back as the pixels encoded; a damaged file is refused and a kind it does not read is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/texture/PngInflater.h"

namespace {

using namespace engine;

void Put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s & 0xFF));
}

void Chunk(std::string& png, const char* type, const std::string& body) {
    Put32(png, static_cast<uint32_t>(body.size()));
    const std::string typed = type + body;
    png += typed;
    Put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// The encoder's side of each filter, from the raw samples of this line and the one above.
std::vector<uint8_t> Filtered(int filter, const std::vector<uint8_t>& raw, const std::vector<uint8_t>& above, size_t bpp) {
    std::vector<uint8_t> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const int a = i >= bpp ? raw[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
        int predicted = 0;
        if (filter == 1) predicted = a;
        if (filter == 2) predicted = b;
        if (filter == 3) predicted = (a + b) / 2;
        if (filter == 4) {
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        out[i] = static_cast<uint8_t>(raw[i] - predicted);
    }
    return out;
}

struct Encoded {
    std::string png;
    std::vector<uint8_t> rgba;  // what it must decode to
};

// A `w` x `h` picture of random samples of `colorType`, each line filtered by `filter`, or, when
// `rotate`, line y by (filter + y) % 5.
Encoded Encode(int colorType, int filter, unsigned seed, int w = 5, int h = 4, bool rotate = false) {
    const size_t channels = colorType == 2 ? 3 : colorType == 6 ? 4 : colorType == 4 ? 2 : 1;
    std::mt19937 random(seed);
    Encoded e;
    std::string palette, alphas;
    for (int i = 0; i < 7 * 3; ++i) palette.push_back(static_cast<char>(random() & 0xFF));
    for (int i = 0; i < 4; ++i) alphas.push_back(static_cast<char>(random() & 0xFF));
    std::string lines;
    std::vector<uint8_t> above(w * channels, 0);
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> raw(w * channels);
        for (uint8_t& s : raw) {
            const bool flat = rotate && random() % 2 == 0;  // runs of one value make the predictors tie
            s = static_cast<uint8_t>(colorType == 3 ? random() % 7 : flat ? 128 : random() & 0xFF);
        }
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &raw[x * channels];
            uint8_t px[4] = {s[0], s[0], s[0], 255};
            if (colorType == 4) px[3] = s[1];
            if (colorType == 2 || colorType == 6) px[0] = s[0], px[1] = s[1], px[2] = s[2];
            if (colorType == 6) px[3] = s[3];
            if (colorType == 3) {
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(palette[s[0] * 3 + k]);
                px[3] = s[0] < 4 ? static_cast<uint8_t>(alphas[s[0]]) : 255;
            }
            e.rgba.insert(e.rgba.end(), px, px + 4);
        }
        const int lineFilter = rotate ? (filter + y) % 5 : filter;
        lines.push_back(static_cast<char>(lineFilter));
        for (uint8_t b : Filtered(lineFilter, raw, above, channels)) lines.push_back(static_cast<char>(b));
        above = raw;
    }
    std::string deflated(compressBound(static_cast<uLong>(lines.size())), '\0');
    uLongf size = static_cast<uLongf>(deflated.size());
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(lines.data()),
             static_cast<uLong>(lines.size()));
    deflated.resize(size);
    e.png = std::string("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, w);
    Put32(header, h);
    header += {8, static_cast<char>(colorType), 0, 0, 0};
    Chunk(e.png, "IHDR", header);
    if (colorType == 3) {
        Chunk(e.png, "PLTE", palette);
        Chunk(e.png, "tRNS", alphas);
    }
    Chunk(e.png, "IDAT", deflated.substr(0, deflated.size() / 2));  // image data may come in pieces
    Chunk(e.png, "IDAT", deflated.substr(deflated.size() / 2));
    Chunk(e.png, "IEND", "");
    return e;
}

TEST(PngInflaterTest, EveryColourKindThroughEveryFilterReadsBackAsEncoded) {
    for (int colorType : {0, 2, 3, 4, 6}) {
        for (int filter = 0; filter <= 4; ++filter) {
            SCOPED_TRACE("colour type " + std::to_string(colorType) + ", filter " + std::to_string(filter));
            const Encoded e = Encode(colorType, filter, static_cast<unsigned>(colorType * 10 + filter));
            DecodedPng out;
            std::string why;
            ASSERT_EQ(InflatePng(e.png, out, why), PngInflate::kDecoded) << why;
            EXPECT_EQ(out.width, 5);
            EXPECT_EQ(out.height, 4);
            EXPECT_EQ(out.rgba, e.rgba);
        }
    }
}

// Wider lines, each filter following every other: the fast paths over whole pixels agree with the
// encoder's arithmetic at every byte, with ties of the Paeth predictor among them (flat samples).
TEST(PngInflaterTest, LongLinesOfMixedFiltersReadBackAsEncoded) {
    for (int colorType : {0, 2, 3, 4, 6}) {
        for (unsigned seed : {1u, 2u}) {
            SCOPED_TRACE("colour type " + std::to_string(colorType) + ", seed " + std::to_string(seed));
            const Encoded e = Encode(colorType, static_cast<int>(seed), seed, 37, 11, true);
            DecodedPng out;
            std::string why;
            ASSERT_EQ(InflatePng(e.png, out, why), PngInflate::kDecoded) << why;
            EXPECT_EQ(out.rgba, e.rgba);
        }
    }
}

// The header's size rewritten, with its check made right again: the image data no longer fit it.
std::string WithSize(std::string png, uint32_t width, uint32_t height) {
    for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i) & 0xFF);
    for (int i = 0; i < 4; ++i) png[20 + i] = static_cast<char>(height >> (24 - 8 * i) & 0xFF);
    const std::string typed = png.substr(12, 17);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
    return png;
}

// Image data a line short of the header's size, or a line over it, are refused, for RGBA pictures
// (inflated into the picture's own buffer) and for the kinds widened from a buffer aside alike.
TEST(PngInflaterTest, ImageDataThatDoNotFillTheSizeExactlyAreRefused) {
    for (int colorType : {6, 0, 3}) {
        SCOPED_TRACE("colour type " + std::to_string(colorType));
        const Encoded e = Encode(colorType, 1, 3, 9, 6);
        for (uint32_t height : {5u, 7u}) {
            DecodedPng out;
            std::string why;
            EXPECT_EQ(InflatePng(WithSize(e.png, 9, height), out, why), PngInflate::kDamaged)
                << height << " rows";
            EXPECT_EQ(why, "the PNG's image data do not inflate to its size");
            EXPECT_TRUE(out.rgba.empty() && out.width == 0) << "nothing is given for a refused file";
        }
        DecodedPng out;
        std::string why;
        ASSERT_EQ(InflatePng(WithSize(e.png, 9, 6), out, why), PngInflate::kDecoded) << why;
        EXPECT_EQ(out.rgba, e.rgba);
    }
}

// A small file whose header claims the largest size: its data cannot inflate that far, so it is refused
// before the picture is allocated (else a few bytes would cost a gigabyte of memory touched).
TEST(PngInflaterTest, ImageDataFarTooShortForTheSizeAreRefusedAtOnce) {
    const Encoded e = Encode(6, 0, 4);
    DecodedPng out;
    std::string why;
    EXPECT_EQ(InflatePng(WithSize(e.png, 1u << 14, 1u << 14), out, why), PngInflate::kDamaged);
    EXPECT_EQ(why, "the PNG's image data do not inflate to its size");
}

TEST(PngInflaterTest, DamagedFilesAreRefusedAndOtherKindsLeftToThePictureLibrary) {
    const Encoded e = Encode(6, 4, 1);
    const auto decode = [](const std::string& png) {
        DecodedPng out;
        std::string why;
        return InflatePng(png, out, why);
    };
    std::string flipped = e.png;
    flipped[flipped.size() - 20] ^= 0x40;  // inside the image data: its chunk check fails
    EXPECT_EQ(decode(flipped), PngInflate::kDamaged);
    EXPECT_EQ(decode(e.png.substr(0, e.png.size() - 30)), PngInflate::kDamaged) << "cut short";

    std::string sixteenBits = e.png;
    sixteenBits[8 + 8 + 8] = 16;  // the bit depth, then the header's check made right again
    const std::string typed = sixteenBits.substr(12, 17);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), 17));
    for (int i = 0; i < 4; ++i) sixteenBits[29 + i] = static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
    EXPECT_EQ(decode(sixteenBits), PngInflate::kUnsupported);
}

}  // namespace
