// Textures and sprites by path: the PNG when it reads, the JSON sizes otherwise, and refusals of bad data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/PngDecoder.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"
#include "engine/texture/TextureTypes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

// Loads textures and sprites by resource path from a folder of fixtures and checks their size,
// pixels, warnings and caching. The size is known at load, from the PNG header or, failing that,
// from the JSON; pixels wait for the first pixels() or hasPixels() call, so damage behind a sound
// header shows only there. Warnings are counted in log_, and where a test looks at the count is
// part of what it checks. Expectations on pixels depend on CanDecodePngPixels(), since a build may
// lack a decoder. The JSON and header tests do without the fixture and make their own input.
class TextureTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the types are registered with the engine already
    // there, and before any test loads by type.
    TextureTest() { engine::RegisterTextureTypes(); }
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR "/textures"}};
    // Declared after engine_, so it is built later and destroyed first; the counts in the tests do
    // not include warnings from building the engine.
    testsupport::LogCapture log_;
};

// Looks for a part of the text, so tests can name the file concerned without fixing the wording of
// the message.
bool AnyWarningContains(const testsupport::LogCapture& log, const std::string& part) {
    for (const std::string& w : log.warnings) {
        if (w.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST_F(TextureTest, PngGivesItsSizeAtLoadAndItsPixelsAtTheFirstAskWhereTheBuildDecodes) {
    std::shared_ptr<Texture> tex = Resources::Load<Texture>("Textures/Tiny");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), glm::ivec2(3, 2));
    EXPECT_EQ(tex->name(), "Tiny");
    // Asking pixelsDecoded() must not itself set off the decoding.
    EXPECT_FALSE(tex->pixelsDecoded()) << "loading reads the header only";
    EXPECT_TRUE(log_.warnings.empty());
    if (!engine::CanDecodePngPixels()) {
        EXPECT_FALSE(tex->hasPixels());
        return;
    }
    ASSERT_EQ(tex->pixels().size(), 3u * 2u * 4u);
    EXPECT_TRUE(tex->pixelsDecoded());
    const std::vector<uint8_t> firstPixel(tex->pixels().begin(), tex->pixels().begin() + 4);
    // Pixels are four bytes each, row by row from the top. The fifth has index 4, so it starts at
    // byte 16; in a picture three wide that is the second row, second column.
    const std::vector<uint8_t> fifthPixel(tex->pixels().begin() + 16, tex->pixels().begin() + 20);
    EXPECT_EQ(firstPixel, (std::vector<uint8_t>{255, 0, 0, 255}));  // top-left red
    EXPECT_EQ(fifthPixel, (std::vector<uint8_t>{0, 0, 0, 128}));    // second row, half-transparent black
}

// Decoding at load, on helper threads, changes nothing a caller sees: the same pixels at the first ask,
// nothing counted as decoded and no warning before it, one warning for damaged pixels at that ask, and a
// picture dropped unasked (its decode still under way) goes quietly.
TEST_F(TextureTest, PicturesDecodedAsTheyLoadGiveTheSamePixelsAndWarningsAtTheFirstAsk) {
    // The switch is static and outlives the test. Turning it off in a destructor also covers the
    // early returns of GTEST_SKIP and a failed ASSERT, so later tests load without it.
    struct DecodeOnLoadForThisTest {
        DecodeOnLoadForThisTest() { Texture::DecodeOnLoad(true); }
        ~DecodeOnLoadForThisTest() { Texture::DecodeOnLoad(false); }
    } decodeOnLoad;
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build decodes no pixels";
    const std::shared_ptr<Texture> tiny = Resources::Load<Texture>("Textures/Tiny");
    const std::shared_ptr<Texture> truncated = Resources::Load<Texture>("Textures/Truncated");
    ASSERT_TRUE(tiny && truncated);
    {
        // Resources would hand back the cached picture that `tiny` still holds. Loading directly
        // makes a separate one, which is let go at the end of this block.
        const auto dropped =
            Texture::Load({"Textures/Tiny", ".png", DS_FIXTURES_DIR "/textures/Textures/Tiny.png"});
        ASSERT_TRUE(dropped);
    }
    // Must be false even if a helper thread has already finished, or the answer would depend on
    // timing.
    EXPECT_FALSE(tiny->pixelsDecoded());
    EXPECT_FALSE(truncated->pixelsDecoded());
    EXPECT_TRUE(log_.warnings.empty()) << "damage is told at the first ask, as without decoding at load";
    ASSERT_EQ(tiny->pixels().size(), 3u * 2u * 4u);
    const std::vector<uint8_t> firstPixel(tiny->pixels().begin(), tiny->pixels().begin() + 4);
    EXPECT_EQ(firstPixel, (std::vector<uint8_t>{255, 0, 0, 255}));
    // Asked twice so that the count below proves the failure is remembered: a second attempt at
    // decoding would warn again.
    EXPECT_FALSE(truncated->hasPixels());
    EXPECT_FALSE(truncated->hasPixels());
    EXPECT_EQ(log_.warnings.size(), 1u);
    EXPECT_TRUE(AnyWarningContains(log_, "Truncated.png"));
}

TEST_F(TextureTest, WithoutPictureTheJsonGivesTheSize) {
    std::shared_ptr<Texture> tex = Resources::Load<Texture>("Textures/Sized");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), glm::ivec2(256, 128));
    EXPECT_FALSE(tex->hasPixels());
    EXPECT_EQ(Resources::Load<Texture>("Textures/Sized"), tex);  // cached, shared
}

// Here the size itself cannot be read from the PNG, so the warning comes at load, not at the first
// ask for pixels.
TEST_F(TextureTest, UnreadablePngWarnsAndFallsBackToTheJsonSizes) {
    std::shared_ptr<Texture> tex = Resources::Load<Texture>("Textures/Broken");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), glm::ivec2(40, 20));
    EXPECT_EQ(log_.warnings.size(), 1u);
    EXPECT_TRUE(AnyWarningContains(log_, "Textures/Broken.png"));
}

// The header is sound, so the size is the header's; the damage shows only when the pixels are decoded.
TEST_F(TextureTest, PngWhosePixelsDoNotDecodeHasNoneAfterOneWarningWhereTheBuildDecodes) {
    std::shared_ptr<Texture> tex = Resources::Load<Texture>("Textures/Truncated");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), glm::ivec2(3, 2));
    EXPECT_TRUE(log_.warnings.empty());
    EXPECT_FALSE(tex->hasPixels());
    EXPECT_FALSE(tex->hasPixels());
    // A build without a decoder never gets to the damaged part, so it has nothing to warn about;
    // hasPixels() is false in both builds.
    if (engine::CanDecodePngPixels()) {
        EXPECT_EQ(log_.warnings.size(), 1u);
        EXPECT_TRUE(AnyWarningContains(log_, "Truncated.png"));
    } else {
        EXPECT_TRUE(log_.warnings.empty());
    }
}

// With neither a readable header nor a JSON there is no size to give, so the load yields null
// rather than an empty texture.
TEST_F(TextureTest, UnreadablePngWithoutJsonIsRefused) {
    EXPECT_FALSE(Resources::Load<Texture>("Textures/BrokenAlone"));
    EXPECT_FALSE(Resources::Load<Texture>("Textures/Nowhere"));
}

// Both sides must be whole JSON numbers from 1 to 8192. 1e30 and 99999999999 do not fit in 32
// bits, so the range has to be checked before the value is narrowed; converting 1e30 to an int is
// undefined in C++. The other rows cover a missing side, a number given as text, a root that is
// not an object and a JSON cut short.
TEST(TextureJson, BadSizesAreRefusedWithoutHarm) {
    const std::vector<std::string> bad = {
        R"({"width": 0, "height": 10})",
        R"({"width": -4, "height": 10})",
        R"({"width": 10.5, "height": 10})",
        R"({"width": "10", "height": 10})",
        R"({"width": 10})",
        R"({"width": 10, "height": 8193})",
        R"({"width": 1e30, "height": 10})",
        R"([10, 10])",
        R"({"width": 10, "height": 10)",
        R"(null)",
        R"({"width": 99999999999, "height": 1})",
    };
    // Declared before the engine, so the folder is still there while the engine is being
    // destroyed.
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "Textures");
    engine::Engine engine{engine::EngineOptions{.assetsDir = assets.str(), .dataDir = assets.str()}};
    engine::RegisterTextureTypes();
    for (size_t i = 0; i < bad.size(); ++i) {
        // Each case gets its own path, so no earlier load can answer for it.
        const std::string name = "Textures/Bad" + std::to_string(i);
        testsupport::WriteAllText(assets / (name + ".json"), bad[i]);
        EXPECT_FALSE(Resources::Load<Texture>(name)) << bad[i];
    }
    // Both ends of the range are allowed: 8192 passes here, while 8193 is refused above.
    testsupport::WriteAllText(assets / "Textures/Good.json", R"({"width": 8192, "height": 1})");
    EXPECT_TRUE(Resources::Load<Texture>("Textures/Good"));
}

TEST(PngHeader, OnlyASoundHeaderGivesASize) {
    const std::string sig = "\x89PNG\r\n\x1a\n";
    // The count is needed because the length begins with zero bytes, at which a plain C string
    // would end. The value 13 is the size of the IHDR body.
    const std::string ihdr = std::string("\0\0\0\x0d", 4) + "IHDR";
    auto header = [&](uint32_t w, uint32_t h) {
        std::string s = sig + ihdr;
        for (uint32_t v : {w, h}) {
            // PNG numbers are big-endian: 300 is 0x12C and goes out as 00 00 01 2C. Width lands at
            // byte 16 and height at byte 20, so the header made here is 24 bytes long.
            for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
        return s;
    };
    int32_t w = -1, h = -1;
    std::string why;
    EXPECT_TRUE(engine::ReadPngSize(header(300, 2), 8192, w, h, why));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 2);
    // Besides sizes out of range, these are headers with one thing wrong: cut at 20 bytes, before
    // the height; a foreign signature over the first six bytes; and a first chunk that is not IHDR
    // though sound sizes follow it. 0xFFFFFFFF would become -1 in an int32_t, so an upper limit
    // checked after the conversion would let it through.
    const std::vector<std::string> bad = {
        "",
        sig,
        header(0, 5),
        header(5, 0),
        header(8193, 5),
        header(0xFFFFFFFFu, 5),
        header(3, 2).substr(0, 20),
        "GIF89a" + header(3, 2).substr(6),
        sig + std::string("\0\0\0\x0d", 4) + "IDAT" + header(3, 2).substr(16),
    };
    for (const std::string& bytes : bad) {
        // Set again for each case, to show that a refusal leaves the caller's width untouched.
        w = h = -1;
        EXPECT_FALSE(engine::ReadPngSize(bytes, 8192, w, h, why)) << bytes.size();
        EXPECT_EQ(w, -1);
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(TextureTest, SpriteCoversTheWholePictureByDefault) {
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Textures/Sized");
    ASSERT_TRUE(sprite);
    // Compares pointers: the sprite uses the cached texture itself, not a second copy of the
    // picture.
    EXPECT_EQ(sprite->texture(), Resources::Load<Texture>("Textures/Sized"));
    EXPECT_EQ(sprite->rect().size(), glm::vec2(256, 128));
    EXPECT_EQ(sprite->rect().min(), glm::vec2(0, 0));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->border(), glm::vec4(0.0f));
    EXPECT_EQ(sprite->name(), "Sized");
}

TEST_F(TextureTest, SpriteTakesRectPivotAndBorderFromTheJson) {
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Textures/Hero");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().min(), glm::vec2(0, 64));
    EXPECT_EQ(sprite->size(), glm::vec2(64, 64));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->border(), glm::vec4(8, 4, 8, 12));
    EXPECT_TRUE(log_.warnings.empty());
}

// A bad setting does not cost the whole sprite: it still loads, with defaults in place of what was
// refused.
TEST_F(TextureTest, SpriteWithBadSettingsWarnsAndKeepsTheDefaults) {
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Textures/BadSettings");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), glm::vec2(32, 32));  // the rect reached past the picture
    EXPECT_EQ(sprite->rect().min(), glm::vec2(0, 0));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->border(), glm::vec4(0.0f));  // left and right together were wider than the rect
    EXPECT_EQ(log_.warnings.size(), 3u);
}

// A sprite cannot exist without its texture, so both cases that give a null Texture give a null
// Sprite too.
TEST_F(TextureTest, SpriteOfAMissingTextureIsNull) {
    EXPECT_FALSE(Resources::Load<Sprite>("Textures/Nowhere"));
    EXPECT_FALSE(Resources::Load<Sprite>("Textures/BrokenAlone"));
}

TEST_F(TextureTest, UnloadDropsTheCacheButHoldersKeepTheirTexture) {
    std::shared_ptr<Texture> held = Resources::Load<Texture>("Textures/Sized");
    ASSERT_TRUE(held);
    Resources::Unload("Textures/Sized");
    EXPECT_FALSE(Resources::IsCached("Textures/Sized"));
    EXPECT_EQ(held->width(), 256);  // still whole (the sanitizer build checks the memory)
    std::shared_ptr<Texture> again = Resources::Load<Texture>("Textures/Sized");
    // `held` keeps the old object alive up to here, so its address cannot have been reused and
    // differing pointers really mean a fresh load.
    EXPECT_NE(again, held);
}

}  // namespace
