// platform/gfx/fontface.h: what the font engine's own files share: the FreeType face of a
// resolved font (or of one of its fallback faces) and the one lock every FreeType, fontconfig
// and HarfBuzz call is made under. Only the font engine's files include it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>

struct hb_font_t;

// A FreeType face sized for one font instance, and how its glyphs are adjusted.
struct TFontFace {
    FT_Face Face = nullptr;
    bool Embolden = false; // bold asked of a face that has none
    bool Oblique = false;  // italic asked of a face that has none
    FT_Pos EmboldenStrength = 0;
    hb_font_t* Shaper = nullptr; // made on first shaping
    // A face of colour bitmaps in fixed sizes (an emoji face): the strike pixels per pixel of
    // the line, by which its glyphs and advances are scaled; 0 for an outline face.
    double BitmapScale = 0;
    std::string File;
    int Index = 0;
    std::string Family;
};

// Every FreeType, fontconfig and HarfBuzz call is made under this lock.
std::mutex& FontEngineMutex();
// The FreeType library; nil when it could not be started.
FT_Library FontEngineLibrary();
// Whether a face has no outlines but colour bitmaps in fixed sizes; such a face is drawn
// scaled from its strike.
bool IsColourBitmapFace(FT_Face Face);
// Sizes a face to EmPixels (a bitmap face: its strike and the scale from it) and sets how bold
// is made up; under the lock.
void SizeFontFace(TFontFace& Face, double EmPixels);
// Closes the face and its shaper; under the lock.
void CloseFontFace(TFontFace& Face);
