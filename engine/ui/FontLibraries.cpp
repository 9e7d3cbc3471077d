// FreeType and fontconfig are opened at their first use, as SDL is: a run that measures and draws no
// text loads neither (nor the picture and compression libraries FreeType pulls in). These definitions
// forward each call to the function the opened library has, looked up once.
#ifdef DS_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#endif
#ifdef DS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/runtime/SharedLibrary.h"

#ifdef DS_HAVE_FREETYPE
namespace {

// The static is built at the first call and shared by all the FT_ functions below, so they work on
// one loaded library. The number in the name is its binary interface: Font.cpp reads fields such
// as face->size->metrics directly, so the headers compiled against must describe the same layout.
engine::SharedLibrary& FreeType() {
    static engine::SharedLibrary library("libfreetype.so.6");
    return library;
}

}  // namespace

// The definition must stay at global scope with the header's exact signature: that declaration
// gives it C linkage and lets calls in Font.cpp bind here. `real` is looked up at the first call
// and then reused. decltype takes only the type of this function, while the string picks the
// symbol, so the two names must agree. The other forwarders follow the same pattern.
FT_Error FT_Init_FreeType(FT_Library* alibrary) {
    static const auto real = FreeType().Get<decltype(&FT_Init_FreeType)>("FT_Init_FreeType");
    return real(alibrary);
}
// FontLibrary calls this only when FreeType started, so a run without text does not load the
// library just to shut it down.
FT_Error FT_Done_FreeType(FT_Library library) {
    static const auto real = FreeType().Get<decltype(&FT_Done_FreeType)>("FT_Done_FreeType");
    return real(library);
}
// The caller keeps `file_base` readable until FT_Done_Face.
FT_Error FT_New_Memory_Face(FT_Library library, const FT_Byte* file_base, FT_Long file_size, FT_Long face_index, FT_Face* aface) {
    static const auto real = FreeType().Get<decltype(&FT_New_Memory_Face)>("FT_New_Memory_Face");
    return real(library, file_base, file_size, face_index, aface);
}
FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
    static const auto real = FreeType().Get<decltype(&FT_New_Face)>("FT_New_Face");
    return real(library, filepathname, face_index, aface);
}
// ~Font skips this for a face that did not open, so destroying such a font does not touch the
// library.
FT_Error FT_Done_Face(FT_Face face) {
    static const auto real = FreeType().Get<decltype(&FT_Done_Face)>("FT_Done_Face");
    return real(face);
}
FT_Error FT_New_Size(FT_Face face, FT_Size* size) {
    static const auto real = FreeType().Get<decltype(&FT_New_Size)>("FT_New_Size");
    return real(face, size);
}
FT_Error FT_Done_Size(FT_Size size) {
    static const auto real = FreeType().Get<decltype(&FT_Done_Size)>("FT_Done_Size");
    return real(size);
}
FT_Error FT_Activate_Size(FT_Size size) {
    static const auto real = FreeType().Get<decltype(&FT_Activate_Size)>("FT_Activate_Size");
    return real(size);
}
FT_Error FT_Set_Char_Size(FT_Face face, FT_F26Dot6 char_width, FT_F26Dot6 char_height, FT_UInt horz_resolution, FT_UInt vert_resolution) {
    static const auto real = FreeType().Get<decltype(&FT_Set_Char_Size)>("FT_Set_Char_Size");
    return real(face, char_width, char_height, horz_resolution, vert_resolution);
}
FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong charcode) {
    static const auto real = FreeType().Get<decltype(&FT_Get_Char_Index)>("FT_Get_Char_Index");
    return real(face, charcode);
}
// Each load overwrites the face's one glyph slot, so callers take what they need from it before
// loading another glyph.
FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
    static const auto real = FreeType().Get<decltype(&FT_Load_Glyph)>("FT_Load_Glyph");
    return real(face, glyph_index, load_flags);
}
// Converts the slot in place; its bitmap, bitmap_left and bitmap_top are meaningful afterwards.
FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode render_mode) {
    static const auto real = FreeType().Get<decltype(&FT_Render_Glyph)>("FT_Render_Glyph");
    return real(slot, render_mode);
}
FT_Error FT_Outline_Embolden(FT_Outline* outline, FT_Pos strength) {
    static const auto real = FreeType().Get<decltype(&FT_Outline_Embolden)>("FT_Outline_Embolden");
    return real(outline, strength);
}
// FreeType's function returns nothing, so no failure can be reported here.
void FT_Outline_Transform(const FT_Outline* outline, const FT_Matrix* matrix) {
    static const auto real = FreeType().Get<decltype(&FT_Outline_Transform)>("FT_Outline_Transform");
    real(outline, matrix);
}
FT_Error FT_Get_Kerning(FT_Face face, FT_UInt left_glyph, FT_UInt right_glyph, FT_UInt kern_mode, FT_Vector* akerning) {
    static const auto real = FreeType().Get<decltype(&FT_Get_Kerning)>("FT_Get_Kerning");
    return real(face, left_glyph, right_glyph, kern_mode, akerning);
}
// Multiplies by a 16.16 factor and rounds: 1900 times 40960 (0.625) gives 1188.
FT_Long FT_MulFix(FT_Long a, FT_Long b) {
    static const auto real = FreeType().Get<decltype(&FT_MulFix)>("FT_MulFix");
    return real(a, b);
}
#endif

#ifdef DS_HAVE_FONTCONFIG
namespace {

// FindSystemCjkFont returns before its first Fc call when the usual font is installed, so it does
// not open this library then.
engine::SharedLibrary& Fontconfig() {
    static engine::SharedLibrary library("libfontconfig.so.1");
    return library;
}

}  // namespace

FcBool FcCharSetHasChar(const FcCharSet* fcs, FcChar32 ucs4) {
    static const auto real = Fontconfig().Get<decltype(&FcCharSetHasChar)>("FcCharSetHasChar");
    return real(fcs, ucs4);
}
// A null `config` means the current configuration, which FcInit has set up.
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
    static const auto real = Fontconfig().Get<decltype(&FcConfigSubstitute)>("FcConfigSubstitute");
    return real(config, p, kind);
}
void FcDefaultSubstitute(FcPattern* pattern) {
    static const auto real = Fontconfig().Get<decltype(&FcDefaultSubstitute)>("FcDefaultSubstitute");
    real(pattern);
}
// Patterns have to be destroyed before this call, as FindSystemCjkFont does on each of its paths.
void FcFini(void) {
    static const auto real = Fontconfig().Get<decltype(&FcFini)>("FcFini");
    real();
}
// The caller owns the returned pattern and releases it with FcPatternDestroy.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
    static const auto real = Fontconfig().Get<decltype(&FcFontMatch)>("FcFontMatch");
    return real(config, p, result);
}
FcBool FcInit(void) {
    static const auto real = Fontconfig().Get<decltype(&FcInit)>("FcInit");
    return real();
}
// Answers a new pattern owned by the caller, or null when the name cannot be parsed.
FcPattern* FcNameParse(const FcChar8* name) {
    static const auto real = Fontconfig().Get<decltype(&FcNameParse)>("FcNameParse");
    return real(name);
}
void FcPatternDestroy(FcPattern* p) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternDestroy)>("FcPatternDestroy");
    real(p);
}
// The set is not copied: it lives as long as the pattern.
FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int n, FcCharSet** c) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetCharSet)>("FcPatternGetCharSet");
    return real(p, object, n, c);
}
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetInteger)>("FcPatternGetInteger");
    return real(p, object, n, i);
}
// As with the character set, `s` points into the pattern and must not be freed or used after it is
// destroyed.
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetString)>("FcPatternGetString");
    return real(p, object, n, s);
}
#endif
