// A font face measured through SDL_ttf: glyph advances, kerning and line metrics at any pixel size and
// style. The default face is the system's CJK font, found through fontconfig; it works headless (no
// video needed). Builds without SDL_ttf, or machines without any font, measure with estimates instead
// (a CJK character as wide as the size, others a bit over half), said once in a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class MappedFile;

class Font {
public:
    enum Style { kNormal = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

    // The face named `name`: the font file "Fonts/<name>" (.ttf, .ttc or .otf) under the assets
    // folder when there is one, else the system font. "" is the system font. Faces live for the run.
    static Font& Get(std::string_view name = {});

    // In pixels at `size` pixels per em. Kerning is the adjustment between two neighbours.
    float Advance(char32_t codepoint, int size, int style);
    float Kerning(char32_t previous, char32_t codepoint, int size, int style);
    float LineHeight(int size);
    float Ascent(int size);

    // False when the sizes are estimates (no SDL_ttf in the build, or the face did not open).
    bool measuresGlyphs() const { return file_.size() > 0 && const_cast<Font*>(this)->Opened(16, kNormal); }
    const std::string& filePath() const { return file_; }
    int faceIndex() const { return faceIndex_; }
    // The SDL_ttf face at that size and style (a TTF_Font*) for drawing, or nullptr without one.
    void* NativeHandle(int size, int style);

    // The file of the system's CJK font (its face index in `index`); "" when fontconfig finds none.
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
    // Whether the face opens, tried at the first size asked for: each size is a face of its own, and
    // a probe at a size nothing uses would open the (large) file once more for nothing.
    bool Opened(int size, int style);

    // A new face at `size` (a TTF_Font*), or nullptr.
    void* OpenFace(int size);

    std::string file_;
    std::unique_ptr<MappedFile> fileData_;  // the font file mapped once; every open face reads from it
    bool fileRead_ = false;
    int faceIndex_ = 0;
    bool opened_ = false;
    bool probePending_ = false;
    std::unordered_map<uint32_t, void*> faces_;            // size << 2 | style -> TTF_Font*
    std::unordered_map<uint64_t, float> advances_;         // codepoint << 32 | size << 2 | style
    std::unordered_map<uint32_t, Metrics> metrics_;        // size

    friend struct FontLibrary;
};

}  // namespace engine
