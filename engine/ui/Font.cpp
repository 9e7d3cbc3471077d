// Glyph measurement through SDL_ttf and fontconfig, with estimates when either is missing.
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/resources/MappedFile.h"
#include "engine/runtime/Application.h"

#ifdef DS_HAVE_SDL_TTF
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

float EstimatedAdvance(char32_t cp, int size) {
    if (IsWide(cp)) return static_cast<float>(size);
    if (cp == U' ') return 0.3f * static_cast<float>(size);
    return 0.55f * static_cast<float>(size);
}

void WarnEstimatesOnce(const std::string& why) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("Font: " + why + "; text sizes are estimates");
}

}  // namespace

// Owns the faces for the run and shuts SDL_ttf down at exit.
struct FontLibrary {
    std::map<std::string, std::unique_ptr<Font>, std::less<>> faces;
    std::set<std::string> missing;
    bool ttfStarted = false;

    ~FontLibrary() {
        faces.clear();
#ifdef DS_HAVE_SDL_TTF
        if (ttfStarted) TTF_Quit();
#endif
    }

    bool StartTtf() {
#ifdef DS_HAVE_SDL_TTF
        if (!ttfStarted) ttfStarted = TTF_Init() == 0;
        return ttfStarted;
#else
        return false;
#endif
    }

    static FontLibrary& Instance() {
        static FontLibrary library;
        return library;
    }
};

namespace {

constexpr const char* kInstalledCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string AssetFontFile(std::string_view name) {
    if (name.empty()) return {};
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        std::filesystem::path p = std::filesystem::path(Application::assetsPath()) / "Fonts" / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace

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
    std::unique_ptr<Font> font(new Font(std::move(file), index));
    Font& ref = *font;
    lib.faces.emplace(std::string(name), std::move(font));
    return ref;
}

Font::Font(std::string file, int faceIndex) : file_(std::move(file)), faceIndex_(faceIndex) {
    if (file_.empty()) {
        WarnEstimatesOnce("no font file found");
        return;
    }
    if (!FontLibrary::Instance().StartTtf()) {
        WarnEstimatesOnce("this build cannot read font files");
        return;
    }
    probePending_ = true;
}

bool Font::Opened(int size, int style) {
    if (!probePending_) return opened_;
    probePending_ = false;
    opened_ = NativeHandle(size, style) != nullptr;
    if (!opened_) WarnEstimatesOnce("cannot open " + file_);
    return opened_;
}

Font::~Font() {
#ifdef DS_HAVE_SDL_TTF
    for (auto& [key, face] : faces_) {
        if (face) TTF_CloseFont(static_cast<TTF_Font*>(face));
    }
#endif
}

void* Font::NativeHandle(int size, int style) {
#ifdef DS_HAVE_SDL_TTF
    if (file_.empty() || !FontLibrary::Instance().ttfStarted) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    const uint32_t key = static_cast<uint32_t>(size) << 2 | static_cast<uint32_t>(style & 3);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    auto* face = static_cast<TTF_Font*>(OpenFace(size));
    if (face) {
        int ttfStyle = TTF_STYLE_NORMAL;
        if (style & kBold) ttfStyle |= TTF_STYLE_BOLD;
        if (style & kItalic) ttfStyle |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(face, ttfStyle);
    }
    faces_.emplace(key, face);
    return face;
#else
    (void)size;
    (void)style;
    return nullptr;
#endif
}

#ifdef DS_HAVE_SDL_TTF
// Every size opens from the one mapping of the file made at the first size, not from the file again.
void* Font::OpenFace(int size) {
    if (!fileRead_) {
        fileRead_ = true;
        fileData_ = std::make_unique<MappedFile>(file_);
    }
    if (!fileData_->valid()) return TTF_OpenFontIndex(file_.c_str(), size, faceIndex_);
    SDL_RWops* memory = SDL_RWFromConstMem(fileData_->data(), static_cast<int>(fileData_->size()));
    return memory ? TTF_OpenFontIndexRW(memory, 1, size, faceIndex_) : nullptr;
}
#endif

float Font::Advance(char32_t cp, int size, int style) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!Opened(size, style)) return EstimatedAdvance(cp, size);
    const uint64_t key = static_cast<uint64_t>(cp) << 32 | static_cast<uint64_t>(size) << 2 | static_cast<uint64_t>(style & 3);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float advance = EstimatedAdvance(cp, size);
#ifdef DS_HAVE_SDL_TTF
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (auto* face = static_cast<TTF_Font*>(NativeHandle(size, style));
        face && TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) {
        advance = static_cast<float>(adv);
    }
#endif
    advances_.emplace(key, advance);
    return advance;
}

float Font::Kerning(char32_t previous, char32_t cp, int size, int style) {
#ifdef DS_HAVE_SDL_TTF
    if (previous == 0 || !Opened(size, style)) return 0.0f;
    auto* face = static_cast<TTF_Font*>(NativeHandle(size, style));
    if (!face) return 0.0f;
    const int k = TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(previous), static_cast<Uint32>(cp));
    return k > 0 || k < 0 ? static_cast<float>(k) : 0.0f;
#else
    (void)previous;
    (void)cp;
    (void)size;
    (void)style;
    return 0.0f;
#endif
}

const Font::Metrics& Font::MetricsAt(int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (auto it = metrics_.find(static_cast<uint32_t>(size)); it != metrics_.end()) return it->second;
    Metrics m{std::round(1.15f * static_cast<float>(size)), 0.9f * static_cast<float>(size)};
#ifdef DS_HAVE_SDL_TTF
    if (auto* face = Opened(size, kNormal) ? static_cast<TTF_Font*>(NativeHandle(size, kNormal)) : nullptr) {
        m = {static_cast<float>(TTF_FontLineSkip(face)), static_cast<float>(TTF_FontAscent(face))};
    }
#endif
    return metrics_.emplace(static_cast<uint32_t>(size), m).first->second;
}

float Font::LineHeight(int size) { return MetricsAt(size).lineHeight; }

float Font::Ascent(int size) { return MetricsAt(size).ascent; }

std::string Font::FindSystemCjkFont(int& index) {
    index = 0;
#ifdef DS_HAVE_SDL_TTF
    // The face tools/install-deps.sh installs is taken without asking fontconfig, whose set-up alone
    // costs more than the rest of start-up; it also keeps the look the same on every machine with the
    // project's packages, whatever other fonts it has.
    std::error_code ec;
    if (std::filesystem::is_regular_file(kInstalledCjkFont, ec)) return kInstalledCjkFont;
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (!pattern) {
        FcFini();
        return {};
    }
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
        file = reinterpret_cast<const char*>(path);
        int face = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &face) == FcResultMatch) index = face;
    }
    FcCharSet* chars = nullptr;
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
