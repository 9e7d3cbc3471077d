// A font face read through FreeType: glyph advances, kerning, line metrics and the glyphs' coverage
// pictures at any pixel size and style (bold and italic are synthesised). The default face is the
// system's CJK font; it works headless. Builds without FreeType, or machines without any font, measure
// with estimates instead (a CJK character as wide as the size, others a bit over half) and draw no glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class MappedFile;

class Font {
public:
    enum Style { kNormal = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

    // One glyph's coverage (0 none, 255 full), rows top first, placed `left` pixels right of the pen and
    // its top row `top` pixels above the baseline.
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };

    // The face named `name`: the font file "Fonts/<name>" (.ttf, .ttc or .otf) under the assets
    // folder when there is one, else the system font. "" is the system font. Faces live for the run.
    static Font& Get(std::string_view name = {});

    // In pixels at `size` pixels per em. Kerning is the adjustment between two neighbours. Advances are
    // whole pixels (rounded up), bold ones a tenth of the size wider.
    float Advance(char32_t codepoint, int size, int style);
    float Kerning(char32_t previous, char32_t codepoint, int size, int style);
    float LineHeight(int size);
    float Ascent(int size);

    // The glyph drawn at that size and style, made at its first use and kept for the run (the glyph
    // cache: a steady frame renders nothing); nullptr when the face does not open.
    const Glyph* GlyphAt(char32_t codepoint, int size, int style);

    // False when the sizes are estimates (no FreeType in the build, or the face did not open).
    bool measuresGlyphs() const { return !file_.empty() && const_cast<Font*>(this)->Opened(); }
    const std::string& filePath() const { return file_; }
    int faceIndex() const { return faceIndex_; }

    // The file of the system's CJK font (its face index in `index`); "" when none is found.
    static std::string FindSystemCjkFont(int& index);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font(std::string file, int faceIndex);

    struct Metrics {
        float lineHeight;
        float ascent;
    };
    const Metrics& MetricsAt(int size);
    // Whether the face opens, tried at the first use.
    bool Opened();
    // The face (an FT_Face) scaled to `size`, or nullptr.
    void* FaceAt(int size);
    // Loads the glyph of `codepoint` into the face's slot; false when it cannot.
    bool LoadGlyph(char32_t codepoint, int size, int style, bool render);

    std::string file_;
    std::unique_ptr<MappedFile> fileData_;  // the font file mapped once; every size reads from it
    int faceIndex_ = 0;
    void* face_ = nullptr;  // FT_Face
    bool opened_ = false;
    bool probePending_ = false;
    std::unordered_map<int, void*> sizes_;                  // size -> FT_Size of face_
    std::unordered_map<uint64_t, float> advances_;          // codepoint << 32 | size << 2 | style
    std::unordered_map<uint64_t, Glyph> glyphs_;            // the same keys; a glyph that does not draw is empty
    std::unordered_map<uint32_t, Metrics> metrics_;         // size

    friend struct FontLibrary;
};

}  // namespace engine
