// Glyph measurement and coverage through FreeType, the system font found through fontconfig, with
// estimates when either is missing.
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/resources/MappedFile.h"
#include "engine/runtime/Application.h"

#ifdef DS_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#endif
#ifdef DS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

// Every size is clamped to this range before it becomes a cache key or reaches FreeType, so 0
// behaves as 1 and 2000 as 512. The lower bound also keeps a negative size from spilling into the
// code point half of GlyphKey.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// These are Unicode blocks of East Asian characters, Hangul syllables and fullwidth forms, which
// fonts usually draw in a full em square. For example 0x4E2D lies in the first range.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// At size 20 a wide character measures 20, a space 6 and a Latin letter 11. Unlike measured
// advances these are not rounded up to whole pixels.
float EstimatedAdvance(char32_t cp, int size) {
    if (IsWide(cp)) return static_cast<float>(size);
    if (cp == U' ') return 0.3f * static_cast<float>(size);
    return 0.55f * static_cast<float>(size);
}

// The flag is shared by all fonts and all reasons, so only the first reason met in a run is
// logged.
void WarnEstimatesOnce(const std::string& why) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("Font: " + why + "; text sizes are estimates");
}

}  // namespace

// Owns the faces and the FreeType library for the run.
struct FontLibrary {
    // The transparent comparator lets Font::Get search with a string_view without building a
    // string first.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> faces;
    // Names already warned about, so that a missing font is logged once and not at every Get.
    std::set<std::string> missing;
#ifdef DS_HAVE_FREETYPE
    FT_Library freetype = nullptr;
    bool started = false;

    // The faces must go before the library: FT_Done_FreeType frees the faces it still holds, and
    // ~Font would then release them a second time. Members are destroyed only after this body,
    // hence the explicit clear.
    ~FontLibrary() {
        faces.clear();
        if (freetype) FT_Done_FreeType(freetype);
    }
    // FreeType is initialised at the first call only. A failure is kept as null, so later calls
    // fail at once and the destructor has nothing to close.
    FT_Library Start() {
        if (!started && FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
        started = true;
        return freetype;
    }
#endif

    static FontLibrary& Instance() {
        static FontLibrary library;
        return library;
    }
};

namespace {

constexpr const char* kInstalledCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The extensions are tried in this order, so a .ttf wins over a .otf of the same name. The
// error_code overload makes a missing folder count as "not there" instead of throwing.
std::string AssetFontFile(std::string_view name) {
    if (name.empty()) return {};
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        std::filesystem::path p = std::filesystem::path(Application::assetsPath()) / "Fonts" / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// The style takes bits 0 and 1, the size bits 2 to 11 (512 at most) and the code point the bits
// from 32 up, so no two combinations collide. 'A' (0x41) at size 20 in bold gives 0x4100000051,
// the low part being 20 * 4 + 1 = 81.
uint64_t GlyphKey(char32_t cp, int size, int style) {
    return static_cast<uint64_t>(cp) << 32 | static_cast<uint64_t>(size) << 2 | static_cast<uint64_t>(style & 3);
}

#ifdef DS_HAVE_FREETYPE
// 26.6 fixed point rounded up to whole pixels.
int CeilPixels(FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); }

// Bold glyphs are a tenth of the size wider and thicker.
int BoldOverhang(FT_Face face) { return face->size->metrics.y_ppem / 10; }
#endif

}  // namespace

// A missing name gets no entry of its own in the faces, so each later Get looks for its files
// again before answering the system font. The inner Get({}) cannot recurse further, because an
// empty name skips that branch.
Font& Font::Get(std::string_view name) {
    FontLibrary& lib = FontLibrary::Instance();
    if (auto it = lib.faces.find(name); it != lib.faces.end()) return *it->second;
    std::string file = AssetFontFile(name);
    if (file.empty() && !name.empty()) {
        if (lib.missing.insert(std::string(name)).second) {
            Log::Warning("Font: no font \"Fonts/" + std::string(name) + "\"; using the system font");
        }
        return Get({});
    }
    int index = 0;
    if (file.empty()) file = FindSystemCjkFont(index);
    // The constructor is private, which rules out make_unique. The reference taken next stays good
    // after the move, since only the pointer moves and not the Font.
    std::unique_ptr<Font> font(new Font(std::move(file), index));
    Font& ref = *font;
    lib.faces.emplace(std::string(name), std::move(font));
    return ref;
}

// Nothing is opened here. Without a file or without FreeType probePending_ stays false, and
// Opened() then answers false straight away.
Font::Font(std::string file, int faceIndex) : file_(std::move(file)), faceIndex_(faceIndex) {
    if (file_.empty()) {
        WarnEstimatesOnce("no font file found");
        return;
    }
#ifdef DS_HAVE_FREETYPE
    probePending_ = true;
#else
    WarnEstimatesOnce("this build cannot read font files");
#endif
}

// The face is released in the body, while fileData_ is still mapped; members go afterwards. A face
// made from memory reads those bytes until it is done.
Font::~Font() {
#ifdef DS_HAVE_FREETYPE
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));  // its sizes go with it
#endif
}

// The file is mapped once and the face reads from the mapping, which outlives the file's removal.
bool Font::Opened() {
    if (!probePending_) return opened_;
    // Cleared before the attempt, so a font that fails to open is not tried again and keeps
    // measuring with estimates.
    probePending_ = false;
#ifdef DS_HAVE_FREETYPE
    FT_Library freetype = FontLibrary::Instance().Start();
    fileData_ = std::make_unique<MappedFile>(file_);
    FT_Face face = nullptr;
    if (!freetype) {
        WarnEstimatesOnce("FreeType does not start");
    } else if (fileData_->valid()) {
        FT_New_Memory_Face(freetype, static_cast<const FT_Byte*>(fileData_->data()),
                           static_cast<FT_Long>(fileData_->size()), faceIndex_, &face);
    } else {
        FT_New_Face(freetype, file_.c_str(), faceIndex_, &face);
    }
    face_ = face;
    opened_ = face != nullptr;
    if (!opened_) WarnEstimatesOnce("cannot open " + file_);
#endif
    return opened_;
}

// Each size is a size object of the one face, made once and activated when used.
void* Font::FaceAt(int size) {
#ifdef DS_HAVE_FREETYPE
    if (!Opened()) return nullptr;
    auto face = static_cast<FT_Face>(face_);
    size = std::clamp(size, kMinSize, kMaxSize);
    // A null entry records a size that could not be set up, which saves repeating the failed
    // attempt. Otherwise the size must be activated again, because the face has one current size
    // and another call may have switched it.
    if (auto it = sizes_.find(size); it != sizes_.end()) {
        if (!it->second) return nullptr;
        FT_Activate_Size(static_cast<FT_Size>(it->second));
        return face;
    }
    FT_Size scaled = nullptr;
    if (FT_New_Size(face, &scaled) != 0) scaled = nullptr;
    // FT_New_Size does not make the new size current and FT_Set_Char_Size changes the current one,
    // so activation comes first. The height is in 1/64 points, and zero resolutions mean 72 dpi,
    // where a point is a pixel: size 20 passes 1280 and gives 20 pixels per em.
    if (scaled && (FT_Activate_Size(scaled) != 0 || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0)) {
        FT_Done_Size(scaled);
        scaled = nullptr;
    }
    sizes_.emplace(size, scaled);
    return scaled ? face : nullptr;
#else
    (void)size;
    return nullptr;
#endif
}

// A character the font lacks has glyph index 0, the font's "missing" glyph, so it still loads and
// has an advance. The result stays in the face's single slot until the next load; with `render`
// false only its metrics are wanted and the style is not applied.
bool Font::LoadGlyph(char32_t cp, int size, int style, bool render) {
#ifdef DS_HAVE_FREETYPE
    auto face = static_cast<FT_Face>(FaceAt(size));
    if (!face) return false;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)), FT_LOAD_DEFAULT) != 0) return false;
    if (!render) return true;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The strength is in 1/64 pixel. At size 20 it is 2 * 64 = 128, two pixels, matching what
        // Advance adds; below size 10 the overhang is 0 and the minimum of 32 still thickens by
        // half a pixel.
        if (style & kBold) FT_Outline_Embolden(&slot->outline, std::max(32, BoldOverhang(face) * 64));
        if (style & kItalic) {
            // In 16.16 fixed point 0x10000 is 1 and 0x0366A about 0.2126, so a point 10 pixels
            // above the baseline moves about 2 pixels right and the baseline itself stays put.
            const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
#else
    (void)cp;
    (void)size;
    (void)style;
    (void)render;
    return false;
#endif
}

float Font::Advance(char32_t cp, int size, int style) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!Opened()) return EstimatedAdvance(cp, size);
    const uint64_t key = GlyphKey(cp, size, style);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    // Kept, and cached, when the glyph does not load. Otherwise a measured advance of 723/64 (11.3
    // pixels) becomes 12, and bold at size 20 adds 2 for 14; italic adds nothing.
    float advance = EstimatedAdvance(cp, size);
#ifdef DS_HAVE_FREETYPE
    if (LoadGlyph(cp, size, style, false)) {
        auto face = static_cast<FT_Face>(face_);
        advance = static_cast<float>(CeilPixels(face->glyph->metrics.horiAdvance) +
                                     ((style & kBold) ? BoldOverhang(face) : 0));
    }
#endif
    advances_.emplace(key, advance);
    return advance;
}

const Font::Glyph* Font::GlyphAt(char32_t cp, int size, int style) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!Opened()) return nullptr;
    const uint64_t key = GlyphKey(cp, size, style);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // The empty entry goes in first, so a glyph that cannot be drawn is not rendered again.
    // Growing an unordered_map does not move its elements, so pointers handed out earlier stay
    // valid.
    Glyph& glyph = glyphs_[key];
#ifdef DS_HAVE_FREETYPE
    if (LoadGlyph(cp, size, style, true)) {
        const FT_GlyphSlot slot = static_cast<FT_Face>(face_)->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Blank glyphs such as a space have no buffer and stay empty; so do bitmaps that are not
        // 8-bit grey, whose rows could not be copied as coverage.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
            for (int y = 0; y < glyph.height; ++y) {
                // FreeType may pad its rows, so they are copied one by one into a tight array.
                // With width 5 and pitch 8, row 2 starts at byte 16 of the buffer and at 10 of the
                // coverage.
                const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
                std::copy(row, row + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
            }
        }
    }
#endif
    return &glyph;
}

float Font::Kerning(char32_t previous, char32_t cp, int size, int style) {
    (void)style;
#ifdef DS_HAVE_FREETYPE
    // A previous character of 0 stands for none, as for the first one in a line.
    if (previous == 0 || !Opened()) return 0.0f;
    auto face = static_cast<FT_Face>(FaceAt(size));
    if (!face || !FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(previous)),
                       FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)), FT_KERNING_DEFAULT, &delta) != 0)
        return 0.0f;
    // The default kerning mode already rounds to whole pixels in 1/64 units, so the shift loses
    // nothing: -128 gives -2.
    return static_cast<float>(delta.x >> 6);
#else
    (void)previous;
    (void)cp;
    (void)size;
    return 0.0f;
#endif
}

// Ascent and line height rounded up to whole pixels from the face's design metrics at the size.
const Font::Metrics& Font::MetricsAt(int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (auto it = metrics_.find(static_cast<uint32_t>(size)); it != metrics_.end()) return it->second;
    // The estimate stands when no face can be scaled: size 20 gives a line height of 23 and an
    // ascent of 18.
    Metrics m{std::round(1.15f * static_cast<float>(size)), 0.9f * static_cast<float>(size)};
#ifdef DS_HAVE_FREETYPE
    if (auto face = static_cast<FT_Face>(FaceAt(size))) {
        // The scale turns font units into 1/64 pixels. With 2048 units per em at size 20, an
        // ascender of 1900 becomes 1188, or 18.6 pixels, and is rounded up to 19.
        const FT_Fixed scale = face->size->metrics.y_scale;
        m = {static_cast<float>(CeilPixels(FT_MulFix(face->height, scale))),
             static_cast<float>(CeilPixels(FT_MulFix(face->ascender, scale)))};
    }
#endif
    return metrics_.emplace(static_cast<uint32_t>(size), m).first->second;
}

float Font::LineHeight(int size) { return MetricsAt(size).lineHeight; }

float Font::Ascent(int size) { return MetricsAt(size).ascent; }

std::string Font::FindSystemCjkFont(int& index) {
    index = 0;
    // The face tools/install-deps.sh installs is taken without asking fontconfig, whose set-up alone
    // costs more than the rest of start-up; it also keeps the look the same on every machine with the
    // project's packages, whatever other fonts it has.
    std::error_code ec;
    if (std::filesystem::is_regular_file(kInstalledCjkFont, ec)) return kInstalledCjkFont;
#ifdef DS_HAVE_FONTCONFIG
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (!pattern) {
        FcFini();
        return {};
    }
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        FcFini();
        return {};
    }
    std::string file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // Copied at once, because the path belongs to `match` and is freed with it.
        file = reinterpret_cast<const char*>(path);
        int face = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &face) == FcResultMatch) index = face;
    }
    FcCharSet* chars = nullptr;
    // FcFontMatch answers the closest font even when none covers Chinese, so the match is tested
    // with one common character. The set belongs to `match` too, so this comes before the destroy.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars && !FcCharSetHasChar(chars, 0x4E2D)) {
        Log::Warning("Font: no CJK font installed (fonts-wqy-microhei); Chinese text measures with " + file);
    }
    FcPatternDestroy(match);
    FcFini();  // looked up once per run: give fontconfig's caches back
    return file;
#else
    return {};
#endif
}

}  // namespace engine
