/*
 * Turns font requests into sized faces, and measures, lays out and rasterises text with them.
 * TFontInstance::Get keeps one instance per request and metrics mode: it finds a face through
 * fontconfig, opens it with FreeType, derives cell metrics and builds a fallback chain, or, when
 * no face opens, uses box metrics and box-shaped glyphs. Text takes one of two paths. Plain text
 * is read in place, one glyph per character, with cached advances. Other text (characters needing
 * shaping or fallback faces, right-to-left order, or neighbours) goes through the general layout.
 * Rendering collects coverage pieces per glyph, shifts or turns them, and composes them into one
 * mask bounded by an optional clip. FreeType and fontconfig calls and the advance and glyph caches
 * are used under one engine mutex; methods named Locked run with it already held.
 */
#include "platform/gfx/fontengine.h"

#include "platform/gfx/coverageblend.h"
#include "platform/gfx/fontface.h"
#include "platform/gfx/fontfallback.h"
#include "platform/gfx/lineplaces.h"
#include "platform/gfx/textbidi.h"
#include "platform/gfx/textruns.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <hb.h>

#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <type_traits>

// A function-local static, so it is built on first use whatever order static objects are
// initialised in; the instances' caches and the FreeType and fontconfig calls below are guarded by
// it.
std::mutex& FontEngineMutex()
{
    static std::mutex Mutex;
    return Mutex;
}

// The library is created once, on the first call, and kept for the process. It is null when
// FreeType fails to start, which Resolve, RenderPlain and RenderLaidOut test before they go on.
FT_Library FontEngineLibrary()
{
    static FT_Library Lib = [] {
        FT_Library L = nullptr;
        if (FT_Init_FreeType(&L) != 0)
            L = nullptr;
        return L;
    }();
    return Lib;
}

// Only a face with fixed-size colour pictures and no outlines qualifies. Such a face is sized by
// picking a strike and scaling its pictures, not by setting a character size.
bool IsColourBitmapFace(FT_Face Face)
{
    return Face && !FT_IS_SCALABLE(Face) && FT_HAS_FIXED_SIZES(Face) && FT_HAS_COLOR(Face);
}

// For outline faces, the em is set in 26.6 units at 72 dpi, so one point is one pixel, and it is
// never below 1/64 pixel. A synthetic bold thickens by a 24th of the em, at least half a pixel (32
// units): EmPixels 16 gives lround(42.67) = 43, and EmPixels 8 gives 21, raised to 32.
void SizeFontFace(TFontFace& Face, double EmPixels)
{
    if (IsColourBitmapFace(Face.Face)) {
        // The smallest strike at least as large as the line, else the largest: shrinking
        // keeps the picture's detail.
        FT_Face F = Face.Face;
        // Example, with strikes of 20, 64 and 136 ppem. EmPixels 30 picks 64, the smallest strike
        // at least 30, and BitmapScale becomes 30/64 = 0.47. EmPixels 200 finds no strike large
        // enough and takes 136, with scale 1.47. The ppem values are 26.6, hence the comparison
        // with EmPixels * 64.
        int Best = 0;
        for (int I = 1; I < F->num_fixed_sizes; ++I) {
            const FT_Pos Have = F->available_sizes[Best].y_ppem;
            const FT_Pos Size = F->available_sizes[I].y_ppem;
            const bool BestBigEnough = Have >= EmPixels * 64;
            if ((Size >= EmPixels * 64 && (!BestBigEnough || Size < Have)) ||
                (!BestBigEnough && Size > Have))
                Best = I;
        }
        FT_Select_Size(F, Best);
        const double Strike = F->available_sizes[Best].y_ppem / 64.0;
        // ShapeLocked and DrawnCell take a positive BitmapScale as the mark of a bitmap face. A
        // strike reporting 0 ppem gets scale 1 rather than a division by zero.
        Face.BitmapScale = Strike > 0 ? EmPixels / Strike : 1;
        return;
    }
    FT_Set_Char_Size(Face.Face, 0, std::max<FT_F26Dot6>(1, std::lround(EmPixels * 64)), 72, 72);
    if (Face.Embolden)
        Face.EmboldenStrength = std::max<FT_Pos>(32, std::lround(EmPixels * 64 / 24));
}

// The shaper is destroyed before the FreeType face. Both pointers are nulled afterwards, so a
// second call finds nothing to close.
void CloseFontFace(TFontFace& Face)
{
    if (Face.Shaper)
        hb_font_destroy(Face.Shaper);
    Face.Shaper = nullptr;
    if (Face.Face)
        FT_Done_Face(Face.Face);
    Face.Face = nullptr;
}

namespace {

std::mutex& EngineMutex()
{
    return FontEngineMutex();
}

FT_Library Library()
{
    return FontEngineLibrary();
}

// Read by TFontInstance::Get. While it is true, new instances skip Resolve and take box metrics.
// It is part of the cache key, so instances made under the other mode stay cached but are not
// returned.
std::atomic<bool> Deterministic{false};

constexpr double Pi = 3.14159265358979323846;

// ---- Decoding ------------------------------------------------------------------------------

// The Symbol face's bytes from 0x20; 0 where the byte stands for itself.
constexpr char16_t SymbolLow[95] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, // 20..29
    0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, // 2A..33
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, // 34..3D
    0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 3E..47
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, // 48..51
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, // 52..5B
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, // 5C..65
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, // 66..6F
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, // 70..79
    0x03B6, 0x007B, 0x007C, 0x007D, 0x223C};                                        // 7A..7E

// Indexed by the byte minus 0xA0. A 0 entry makes SymbolCharToUnicode return the byte itself.
constexpr char16_t SymbolHigh[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, // A0..A9
    0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, // AA..B3
    0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, // B4..BD
    0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // BE..C7
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, // C8..D1
    0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, // D2..DB
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, // DC..E5
    0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, // E6..EF
    0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, // F0..F9
    0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000};                                // FA..FF

// The few Wingdings bytes forms use as list marks and check marks.
struct TSymbolPair {
    unsigned char Octet;
    char32_t Code;
};
// Searched in order by SymbolCharToUnicode; a byte that is not listed reads as its own code.
constexpr TSymbolPair WingdingsCodes[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6},
    {0x9F, 0x2022}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xE0, 0x2192},
    {0xE8, 0x2794}, {0xFB, 0x2717}, {0xFC, 0x2713}, {0xFD, 0x2612}, {0xFE, 0x2611}};

// C0 controls and DEL. AdvanceLocked gives them 0, the plain layout gives them no glyph, and
// RenderPlain skips them.
bool IsControl(char32_t Code)
{
    return Code < 0x20 || Code == 0x7F;
}

// Blank codes keep their advance, but RenderPlain, RenderLaidOut and Outline make no coverage or
// polygon for them.
bool IsBlankCode(char32_t Code)
{
    return Code == 0x20 || Code == 0xA0 || (Code >= 0x2000 && Code <= 0x200B) || Code == 0x3000;
}

// Characters of Latin text drawn one glyph each without shaping.
bool PlainCode(char32_t Code)
{
    // The code points are standard Unicode ranges. Everything before the combining marks at U+0300
    // qualifies. So does U+2000 to U+20CF, except the zero-width non-joiner and joiner and
    // whatever MayReorder flags. So does U+2100 to U+214F. Codes outside these ranges always go
    // through the general layout.
    return Code < 0x300 ||
           (Code >= 0x2000 && Code <= 0x20CF && Code != 0x200C && Code != 0x200D &&
            !MayReorder(Code)) ||
           (Code >= 0x2100 && Code <= 0x214F);
}

// The pen step of each character: Advances where given, else its own advance and CharExtra.
std::vector<int> StepsOf(std::vector<int> Own, int CharExtra, const std::vector<int>* Advances)
{
    // Given advances win where present, and CharExtra is added only to the rest. Example: Own {7,
    // 8}, CharExtra 1 and Advances {10} give {10, 9}.
    for (std::size_t I = 0; I < Own.size(); ++I)
        Own[I] = Advances && I < Advances->size() ? (*Advances)[I] : Own[I] + CharExtra;
    return Own;
}

// Used to compare face names without regard to case and to build the cache key, so names that
// differ only in case share one instance.
std::string Lower(std::string S)
{
    for (char& C : S)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

// ---- fontconfig ----------------------------------------------------------------------------

struct TFaceMatch {
    std::string File;
    int Index = 0;
    std::string Family;
    // Weight and Slant are those of the face fontconfig found, not of the request. Resolve
    // compares them with the request to decide on synthetic bold and oblique.
    int Weight = FC_WEIGHT_REGULAR;
    int Slant = FC_SLANT_ROMAN;
};

// fontconfig's answer for a family, weight and slant; false when it has none at all.
bool MatchFace(const std::string& Family, int Weight, bool Italic, TFaceMatch& Match)
{
    // The request goes through config and default substitution before matching, so FcFontMatch
    // answers with its closest face even when that face is of another family. Callers compare
    // Match.Family with what they asked for. The weight is converted from the OpenType scale, and
    // only scalable faces are asked for.
    FcPattern* Pattern = FcPatternCreate();
    if (!Pattern)
        return false;
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, FcWeightFromOpenType(Weight));
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Found = FcFontMatch(nullptr, Pattern, &Result);
    FcPatternDestroy(Pattern);
    if (!Found)
        return false;
    FcChar8* Value = nullptr;
    // A match is usable only with a file path; without one, Match is left untouched and false is
    // returned.
    bool Ok = FcPatternGetString(Found, FC_FILE, 0, &Value) == FcResultMatch && Value;
    if (Ok) {
        // The strings read from Found point into it, so they are copied into Match before Found is
        // destroyed below.
        Match.File = reinterpret_cast<const char*>(Value);
        if (FcPatternGetString(Found, FC_FAMILY, 0, &Value) == FcResultMatch && Value)
            Match.Family = reinterpret_cast<const char*>(Value);
        FcPatternGetInteger(Found, FC_INDEX, 0, &Match.Index);
        FcPatternGetInteger(Found, FC_WEIGHT, 0, &Match.Weight);
        FcPatternGetInteger(Found, FC_SLANT, 0, &Match.Slant);
    }
    FcPatternDestroy(Found);
    return Ok;
}

// ---- Rasterising ---------------------------------------------------------------------------

struct TPiece {
    // Left and Top place the piece's top-left pixel relative to the pen on the base line, in
    // device pixels with y going down. Alpha holds one coverage byte per pixel, row after row,
    // with Width as the stride. Compose treats a piece whose Colour is non-empty as colour and
    // ignores its Alpha.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Alpha;
    std::vector<uint32_t> Colour; // a colour glyph's pixels (premultiplied ARGB) instead
};

// [Lo, Hi) of the source pixels a scaled pixel covers, each with the share of it covered.
struct TSpan {
    // Weights[k] is the share of the destination pixel taken by source pixel First + k. The shares
    // sum to 1 where the span lies wholly inside the source, and to less at its edges, which fades
    // the border.
    int First = 0;
    std::vector<double> Weights;
};

// For each of Count destination pixels from Dest, along one axis of a Size-pixel source that
// starts at Origin (in the source's pixels) scaled by Scale: the source pixels it covers.
std::vector<TSpan> ScaleSpans(int Dest, int Count, double Origin, int Size, double Scale)
{
    // Dest + D is a destination pixel. Dividing by Scale and subtracting Origin turns it into
    // source pixels. Example with Origin 0 and Size 4: at Scale 0.5, destination pixel 0 covers
    // source [0, 2), giving First 0 and weights {0.5, 0.5}. At Scale 2, destination pixel 1 covers
    // [0.5, 1), giving First 0 and weight {1}.
    std::vector<TSpan> Spans(static_cast<std::size_t>(Count));
    for (int D = 0; D < Count; ++D) {
        const double Lo = (Dest + D) / Scale - Origin, Hi = (Dest + D + 1) / Scale - Origin;
        TSpan& S = Spans[static_cast<std::size_t>(D)];
        S.First = std::max(0, static_cast<int>(std::floor(Lo)));
        const int Last = std::min(Size, static_cast<int>(std::ceil(Hi)));
        for (int I = S.First; I < Last; ++I)
            S.Weights.push_back((std::min<double>(I + 1, Hi) - std::max<double>(I, Lo)) /
                                (Hi - Lo));
    }
    return Spans;
}

// A colour bitmap (BGRA, premultiplied, Left and Top as FreeType gives them: y up) scaled by
// Scale, each pixel the average of the source it covers.
bool ScaleColourBitmap(const FT_Bitmap& Bitmap, int Left, int Top, double Scale, TPiece& Piece)
{
    const int W = static_cast<int>(Bitmap.width), H = static_cast<int>(Bitmap.rows);
    // Only BGRA bitmaps are scaled. On false, ShapeLocked leaves the shape not present.
    if (W <= 0 || H <= 0 || Scale <= 0 || Bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return false;
    // The bitmap's corner (Left, -Top), with y flipped to device rows, is scaled and widened
    // outward to whole pixels. Example: Left 2, Top 100, W 136, H 128 and Scale 0.25 give L 0, T
    // -25, R ceil(34.5) = 35 and B ceil(7) = 7.
    const int L = static_cast<int>(std::floor(Left * Scale));
    const int T = static_cast<int>(std::floor(-Top * Scale));
    const int R = static_cast<int>(std::ceil((Left + W) * Scale));
    const int B = static_cast<int>(std::ceil((-Top + H) * Scale));
    // A scaled piece larger than 16M pixels is refused.
    if (R <= L || B <= T || static_cast<long long>(R - L) * (B - T) > 16LL * 1024 * 1024)
        return false;
    Piece.Left = L;
    Piece.Top = T;
    Piece.Width = R - L;
    Piece.Height = B - T;
    const std::vector<TSpan> Columns = ScaleSpans(L, Piece.Width, Left, W, Scale);
    const std::vector<TSpan> Rows = ScaleSpans(T, Piece.Height, -Top, H, Scale);
    Piece.Colour.assign(static_cast<std::size_t>(Piece.Width) * Piece.Height, 0);
    for (int Y = 0; Y < Piece.Height; ++Y) {
        const TSpan& Row = Rows[static_cast<std::size_t>(Y)];
        for (int X = 0; X < Piece.Width; ++X) {
            const TSpan& Column = Columns[static_cast<std::size_t>(X)];
            double Sum[4] = {0, 0, 0, 0};
            for (std::size_t J = 0; J < Row.Weights.size(); ++J) {
                const unsigned char* Line =
                    Bitmap.buffer +
                    static_cast<std::ptrdiff_t>(Row.First + static_cast<int>(J)) * Bitmap.pitch;
                for (std::size_t I = 0; I < Column.Weights.size(); ++I) {
                    const unsigned char* P = Line + 4 * (Column.First + static_cast<int>(I));
                    const double Weight = Row.Weights[J] * Column.Weights[I];
                    for (int K = 0; K < 4; ++K)
                        Sum[K] += P[K] * Weight;
                }
            }
            std::uint32_t Pixel = 0;
            // Channel K of the BGRA bytes lands in bits 8K to 8K+7, so the word reads as alpha,
            // red, green, blue from the top byte down. Averages of premultiplied values stay
            // premultiplied. Each sum is rounded and clamped to 0 to 255.
            for (int K = 0; K < 4; ++K)
                Pixel |= static_cast<std::uint32_t>(std::clamp<long>(std::lround(Sum[K]), 0, 255))
                         << (8 * K);
            Piece.Colour[static_cast<std::size_t>(Y) * Piece.Width + X] = Pixel;
        }
    }
    return true;
}

// A colour piece placed at (DX, DY) along the base line and turned by Angle about its origin,
// each pixel the source pixel its centre falls on; only what reaches into Within (when given)
// is made. Empty (Width 0) when nothing shows.
TPiece TurnColourPiece(const TPiece& Upright, int DX, int DY, double Angle, const TRect* Within)
{
    // Device y down: a point (x, y) along the base line lands at (x c + y s, -x s + y c).
    const double C = std::cos(Angle), S = std::sin(Angle);
    // The box of the four turned corners. The piece is first moved by (DX, DY) along and across
    // the base line, then turned, so the glyph's place on the line turns with it.
    double L = 1e300, T = 1e300, R = -1e300, B = -1e300;
    for (const int Corner : {0, 1, 2, 3}) {
        const double X = Upright.Left + DX + (Corner & 1 ? Upright.Width : 0);
        const double Y = Upright.Top + DY + (Corner & 2 ? Upright.Height : 0);
        L = std::min(L, X * C + Y * S);
        R = std::max(R, X * C + Y * S);
        T = std::min(T, -X * S + Y * C);
        B = std::max(B, -X * S + Y * C);
    }
    if (Within != nullptr) {
        L = std::max<double>(L, Within->Left);
        T = std::max<double>(T, Within->Top);
        R = std::min<double>(R, Within->Right);
        B = std::min<double>(B, Within->Bottom);
    }
    TPiece Turned;
    // The result is empty when the clip misses the box or the box would exceed 64M pixels.
    if (L >= R || T >= B || (R - L) * (B - T) > 64.0 * 1024 * 1024)
        return Turned;
    Turned.Left = static_cast<int>(std::floor(L));
    Turned.Top = static_cast<int>(std::floor(T));
    Turned.Width = static_cast<int>(std::ceil(R)) - Turned.Left;
    Turned.Height = static_cast<int>(std::ceil(B)) - Turned.Top;
    Turned.Colour.assign(static_cast<std::size_t>(Turned.Width) * Turned.Height, 0);
    for (int Y = 0; Y < Turned.Height; ++Y)
        for (int X = 0; X < Turned.Width; ++X) {
            // Back along the base line: the inverse turn.
            const double PX = Turned.Left + X + 0.5, PY = Turned.Top + Y + 0.5;
            // This inverts the turn: (x c - y s, x s + y c) undoes (x c + y s, -x s + y c). The
            // pen offset and the piece's origin are then taken off, which gives the source pixel
            // under the destination pixel's centre. Pixels with no source pixel under them stay 0.
            const int SX = static_cast<int>(std::floor(PX * C - PY * S)) - DX - Upright.Left;
            const int SY = static_cast<int>(std::floor(PX * S + PY * C)) - DY - Upright.Top;
            if (SX >= 0 && SY >= 0 && SX < Upright.Width && SY < Upright.Height)
                Turned.Colour[static_cast<std::size_t>(Y) * Turned.Width + X] =
                    Upright.Colour[static_cast<std::size_t>(SY) * Upright.Width + SX];
        }
    return Turned;
}

// Coverage of an outline in 26.6 units, y up, placed with device rows (y down).
bool RasterizeOutline(FT_Outline* Outline, TPiece& Piece)
{
    FT_BBox Box;
    FT_Outline_Get_CBox(Outline, &Box);
    // The control box is rounded outward to whole pixels. The mask with ~63 floors negative values
    // too. Example: xMin -10 and xMax 300 give X0 -64 and X1 320, a width of 6 pixels.
    FT_Pos X0 = Box.xMin & ~63, Y0 = Box.yMin & ~63;
    FT_Pos X1 = (Box.xMax + 63) & ~63, Y1 = (Box.yMax + 63) & ~63;
    Piece.Width = static_cast<int>((X1 - X0) >> 6);
    Piece.Height = static_cast<int>((Y1 - Y0) >> 6);
    // Guards against absurd sizes from absurd heights.
    if (Piece.Width <= 0 || Piece.Height <= 0 ||
        static_cast<long long>(Piece.Width) * Piece.Height > 64LL * 1024 * 1024)
        return false;
    Piece.Left = static_cast<int>(X0 >> 6);
    // FreeType's y goes up while device rows go down, so the top row sits at -Y1/64. With its
    // positive pitch, row 0 of FreeType's bitmap is also the top row.
    Piece.Top = -static_cast<int>(Y1 >> 6);
    Piece.Alpha.assign(static_cast<size_t>(Piece.Width) * Piece.Height, 0);
    FT_Bitmap Bitmap{};
    Bitmap.rows = static_cast<unsigned>(Piece.Height);
    Bitmap.width = static_cast<unsigned>(Piece.Width);
    Bitmap.pitch = Piece.Width;
    Bitmap.buffer = Piece.Alpha.data();
    Bitmap.num_grays = 256;
    Bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    // The outline is moved so that its box starts at the bitmap's origin, rendered, and then moved
    // back by whole pixels. The caller's points therefore end up exactly as they were.
    FT_Outline_Translate(Outline, -X0, -Y0);
    FT_Error Error = FT_Outline_Get_Bitmap(Library(), Outline, &Bitmap);
    FT_Outline_Translate(Outline, X0, Y0);
    return Error == 0;
}

FT_Matrix RotationMatrix(double Angle)
{
    FT_Matrix M;
    // 16.16 fixed point, a counter-clockwise turn in FreeType's y-up space: [cos, -sin; sin, cos].
    M.xx = static_cast<FT_Fixed>(std::lround(std::cos(Angle) * 65536.0));
    M.xy = static_cast<FT_Fixed>(std::lround(-std::sin(Angle) * 65536.0));
    M.yx = static_cast<FT_Fixed>(std::lround(std::sin(Angle) * 65536.0));
    M.yy = M.xx;
    return M;
}

// A loaded outline made bold, slanted and turned as the font asks.
void ShapeGlyph(FT_Outline* Glyph, const TFontFace& Face, double Angle)
{
    // Thickening comes first, so it works along the glyph's own axes before shear and turn.
    if (Face.Embolden)
        FT_Outline_Embolden(Glyph, Face.EmboldenStrength);
    if (Face.Oblique) {
        // xy = 0x3800 / 0x10000 = 0.21875, so each point moves right by that share of its height.
        // A point 64 units above the base line moves 14 units.
        FT_Matrix Shear{0x10000, 0x3800, 0, 0x10000};
        FT_Outline_Transform(Glyph, &Shear);
    }
    if (Angle != 0) {
        FT_Matrix Rotation = RotationMatrix(Angle);
        FT_Outline_Transform(Glyph, &Rotation);
    }
}

// A rectangle along the baseline (X forwards, Y downwards, in pixels) turned by Angle.
bool RasterizeBox(double X0, double Y0, double X1, double Y1, double Angle, TPiece& Piece)
{
    FT_Outline Outline;
    // One contour of four on-curve points. contours[0] holds the index of its last point, 3.
    if (FT_Outline_New(Library(), 4, 1, &Outline) != 0)
        return false;
    const double Xs[4] = {X0, X1, X1, X0};
    const double Ys[4] = {Y0, Y0, Y1, Y1};
    const double C = std::cos(Angle), S = std::sin(Angle);
    for (int I = 0; I < 4; ++I) {
        // Device y down becomes FreeType y up.
        double X = Xs[I], Y = -Ys[I];
        // The same turn as RotationMatrix, applied to each corner in FreeType's y-up space and
        // scaled to 26.6.
        Outline.points[I].x = static_cast<FT_Pos>(std::lround((X * C - Y * S) * 64));
        Outline.points[I].y = static_cast<FT_Pos>(std::lround((X * S + Y * C) * 64));
        Outline.tags[I] = FT_CURVE_TAG_ON;
    }
    Outline.contours[0] = 3;
    bool Ok = RasterizeOutline(&Outline, Piece);
    FT_Outline_Done(Library(), &Outline);
    return Ok;
}

// A point along the base line (X forwards, Y downwards) turned by Angle, in device pixels.
void TurnPoint(double X, double Y, double Angle, double& DX, double& DY)
{
    // A point along the line at (X, 0) lands at (X cos, -X sin), up and to the right for a
    // positive angle on a y-down device. Turn, TurnColourPiece and BoxMayShow use the same turn.
    const double C = std::cos(Angle), S = std::sin(Angle);
    DX = X * C + Y * S;
    DY = -X * S + Y * C;
}

// Whether a rectangle along the base line, turned by Angle, may reach into Within.
bool BoxMayShow(double X0, double Y0, double X1, double Y1, double Angle, const TRect& Within)
{
    double L = 1e300, T = 1e300, R = -1e300, B = -1e300;
    const double Xs[4] = {X0, X1, X1, X0}, Ys[4] = {Y0, Y0, Y1, Y1};
    for (int I = 0; I < 4; ++I) {
        double X = 0, Y = 0;
        TurnPoint(Xs[I], Ys[I], Angle, X, Y);
        L = std::min(L, X);
        R = std::max(R, X);
        T = std::min(T, Y);
        B = std::max(B, Y);
    }
    // One pixel of slack on each side allows for anti-aliased edges and rounding.
    return R >= Within.Left - 1 && L <= Within.Right + 1 && B >= Within.Top - 1 &&
           T <= Within.Bottom + 1;
}

// Narrows [From, To), a stretch along the direction (DX, DY) on the device, to what of it
// may reach into Within.
void NarrowToWithin(const TRect& Within, double DX, double DY, int& From, int& To)
{
    double Lo = 1e300, Hi = -1e300;
    // The clip's corners are projected onto the direction, and [Lo, Hi] is the clip's reach along
    // it. Two pixels of slack are added, and the result is clamped into the original [From, To),
    // so the stretch only ever narrows. Example at angle 0 along x: a clip from 100 to 200 turns
    // [0, 1000) into [98, 202). A clip that misses leaves From equal to To.
    for (const TPoint P : {Within.TopLeft(), Within.BottomRight(),
                           TPoint{Within.Left, Within.Bottom}, TPoint{Within.Right, Within.Top}}) {
        const double Along = P.X * DX + P.Y * DY;
        Lo = std::min(Lo, Along);
        Hi = std::max(Hi, Along);
    }
    From = static_cast<int>(std::clamp<double>(std::floor(Lo) - 2, From, To));
    To = static_cast<int>(std::clamp<double>(std::ceil(Hi) + 2, From, To));
}

// Narrows [From, To), a stretch along the base line, to what may reach into Within whatever
// its distance from the base line. The base line runs along (cos, -sin) on the device, y down.
void AlongBaseLine(const TRect& Within, double Angle, int& From, int& To)
{
    NarrowToWithin(Within, std::cos(Angle), -std::sin(Angle), From, To);
}

// The same across the base line (downwards, along (sin, cos) on the device).
void AcrossBaseLine(const TRect& Within, double Angle, int& From, int& To)
{
    NarrowToWithin(Within, std::sin(Angle), std::cos(Angle), From, To);
}

// A piece moved along the baseline by whole pixels: cached glyphs are placed without a copy.
struct TPlacedPiece {
    // The piece is not owned. It must outlive Compose: it points into a cached glyph shape or into
    // RenderLaidOut's Made vector.
    const TPiece* Piece;
    int DX;
};

// Count bytes from Src to Dest (apart), as memcpy does; a glyph's row is a few bytes, which
// two moves of a fixed size cover (overlapping where it is shorter than both) without a call.
inline void CopyShort(uint8_t* Dest, const uint8_t* Src, std::size_t Count)
{
    // The overlapping moves write the same bytes twice. Example with Count 11: bytes 0 to 7 are
    // copied, then bytes 3 to 10.
    if (Count >= 8 && Count <= 16) {
        std::memcpy(Dest, Src, 8);
        std::memcpy(Dest + Count - 8, Src + Count - 8, 8);
    } else if (Count >= 4 && Count < 8) {
        std::memcpy(Dest, Src, 4);
        std::memcpy(Dest + Count - 4, Src + Count - 4, 4);
    } else if (Count < 4) {
        for (std::size_t I = 0; I < Count; ++I)
            Dest[I] = Src[I];
    } else {
        std::memcpy(Dest, Src, Count);
    }
}

// The pieces laid into one mask. Within, when given, bounds the mask (the part of the text a
// clip lets through): a text far wider than what shows costs no more memory than what shows.
TCoverageMask Compose(const std::vector<TPlacedPiece>& Pieces, const TRect* Within)
{
    TCoverageMask Mask;
    if (Pieces.empty())
        return Mask;
    // The mask starts as the union of all the pieces' boxes, each moved by its DX.
    int L = Pieces[0].Piece->Left + Pieces[0].DX, T = Pieces[0].Piece->Top;
    int R = L + Pieces[0].Piece->Width, B = T + Pieces[0].Piece->Height;
    for (const TPlacedPiece& Placed : Pieces) {
        const TPiece& P = *Placed.Piece;
        L = std::min(L, P.Left + Placed.DX);
        T = std::min(T, P.Top);
        R = std::max(R, P.Left + Placed.DX + P.Width);
        B = std::max(B, P.Top + P.Height);
    }
    if (Within != nullptr) {
        L = std::max(L, Within->Left);
        T = std::max(T, Within->Top);
        R = std::min(R, Within->Right);
        B = std::min(B, Within->Bottom);
        // When nothing of the text reaches the clip, the mask stays empty, with Width 0.
        if (L >= R || T >= B)
            return Mask;
    }
    Mask.Left = L;
    Mask.Top = T;
    Mask.Width = R - L;
    Mask.Height = B - T;
    Mask.Alpha.assign(static_cast<size_t>(Mask.Width) * Mask.Height, 0);
    // No piece has reached the columns from Fresh on, in any row: there a piece's coverage is
    // copied as it is; where pieces meet (left of Fresh) each pixel keeps the larger coverage.
    int Fresh = L;
    for (const TPlacedPiece& Placed : Pieces) {
        const TPiece& P = *Placed.Piece;
        const int PL = P.Left + Placed.DX;
        const int X0 = std::max(PL, L), X1 = std::min(PL + P.Width, R);
        const int Y0 = std::max(P.Top, T), Y1 = std::min(P.Top + P.Height, B);
        if (X0 >= X1)
            continue;
        // Colour pieces go over a separate colour plane the size of Alpha, made when the first one
        // comes. Colour pieces leave Fresh unchanged.
        if (!P.Colour.empty()) {
            if (Mask.Colour.empty())
                Mask.Colour.assign(Mask.Alpha.size(), 0);
            for (int Y = Y0; Y < Y1; ++Y)
                OverColourRow(&Mask.Colour[static_cast<size_t>(Y - T) * Mask.Width + (X0 - L)],
                              &P.Colour[static_cast<size_t>(Y - P.Top) * P.Width + (X0 - PL)],
                              X1 - X0);
            continue;
        }
        // Example: Fresh 40 and a piece covering columns 35 to 49. Columns 35 to 39 take the
        // larger coverage, columns 40 to 49 are copied, and Fresh becomes 50. Any column at or
        // right of Fresh is still 0 in every row, so copying there loses nothing.
        const int Split = std::clamp(Fresh, X0, X1);
        const int Shared = Split - X0;
        const std::size_t Copied = static_cast<std::size_t>(X1 - Split);
        for (int Y = Y0; Y < Y1; ++Y) {
            uint8_t* Row = &Mask.Alpha[static_cast<size_t>(Y - T) * Mask.Width + (X0 - L)];
            const uint8_t* Src = &P.Alpha[static_cast<size_t>(Y - P.Top) * P.Width + (X0 - PL)];
            for (int X = 0; X < Shared; ++X)
                Row[X] = std::max(Row[X], Src[X]);
            CopyShort(Row + Shared, Src + Shared, Copied);
        }
        Fresh = std::max(Fresh, X1);
    }
    return Mask;
}

// ---- Outlines as polygons ------------------------------------------------------------------

struct TFlattener {
    // The caller owns Polygons. Last is the current point in 26.6 y-up units, which each curve
    // needs as its start.
    std::vector<TOutlinePolygon>* Polygons;
    FT_Vector Last{0, 0};

    void Add(double X, double Y)
    {
        // Points become device pixels: divided by 64, rounded, with y negated. A point equal to
        // the one before it is dropped.
        TPoint P{static_cast<int>(std::lround(X / 64.0)), static_cast<int>(std::lround(-Y / 64.0))};
        TOutlinePolygon& Poly = Polygons->back();
        if (Poly.empty() || !(Poly.back() == P))
            Poly.push_back(P);
    }
};

// Each conic or cubic becomes eight straight segments, evaluated at t = 1/8, 2/8, and so on up to
// 1.
constexpr int CurveSteps = 8;

// Each contour starts a new polygon. Returning 0 lets FT_Outline_Decompose go on.
int MoveTo(const FT_Vector* To, void* User)
{
    auto* F = static_cast<TFlattener*>(User);
    F->Polygons->emplace_back();
    F->Add(static_cast<double>(To->x), static_cast<double>(To->y));
    F->Last = *To;
    return 0;
}

int LineTo(const FT_Vector* To, void* User)
{
    auto* F = static_cast<TFlattener*>(User);
    F->Add(static_cast<double>(To->x), static_cast<double>(To->y));
    F->Last = *To;
    return 0;
}

int ConicTo(const FT_Vector* Control, const FT_Vector* To, void* User)
{
    auto* F = static_cast<TFlattener*>(User);
    for (int I = 1; I <= CurveSteps; ++I) {
        double T = static_cast<double>(I) / CurveSteps, U = 1 - T;
        // Quadratic Bézier from Last through Control to To.
        double X = U * U * F->Last.x + 2 * U * T * Control->x + T * T * To->x;
        double Y = U * U * F->Last.y + 2 * U * T * Control->y + T * T * To->y;
        F->Add(X, Y);
    }
    F->Last = *To;
    return 0;
}

int CubicTo(const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void* User)
{
    auto* F = static_cast<TFlattener*>(User);
    for (int I = 1; I <= CurveSteps; ++I) {
        double T = static_cast<double>(I) / CurveSteps, U = 1 - T;
        // Cubic Bézier from Last through C1 and C2 to To.
        double X = U * U * U * F->Last.x + 3 * U * U * T * C1->x + 3 * U * T * T * C2->x +
                   T * T * T * To->x;
        double Y = U * U * U * F->Last.y + 3 * U * U * T * C1->y + 3 * U * T * T * C2->y +
                   T * T * T * To->y;
        F->Add(X, Y);
    }
    F->Last = *To;
    return 0;
}

// The average width of lowercase text in font units, letters weighted by how often they occur
// in English. Newer faces store a plain average of all glyphs instead, which makes tab stops
// and dialog units wider than the faces they stand in for.
double WeightedAverageWidth(FT_Face F)
{
    static const int Weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    double Sum = 0;
    for (int I = 0; I < 27; ++I) {
        // The 27th weight is the space's. The weights sum to 1000, so the division below gives a
        // weighted mean.
        char32_t Code = I < 26 ? static_cast<char32_t>('a' + I) : U' ';
        // Advances are read in font units, unscaled and unhinted. A single failed load gives 0,
        // and ComputeFaceMetrics then falls back to xAvgCharWidth.
        if (FT_Load_Char(F, Code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return 0;
        Sum += static_cast<double>(F->glyph->advance.x) * Weights[I];
    }
    return Sum / 1000.0;
}

// ---- The cache -----------------------------------------------------------------------------

using TCacheKey = std::tuple<bool, std::string, int, int, bool, bool, bool, int, int, int, int>;

// Mode comes first, and the face name is lower-cased, so requests that differ only in case or
// under different modes map apart.
TCacheKey KeyOf(const TFontRequest& R, bool Mode)
{
    return TCacheKey{Mode,         Lower(R.FaceName), R.Height,  R.Weight,         R.Italic,
                     R.Underline,  R.StrikeOut,       R.CharSet, R.PitchAndFamily, R.Escapement,
                     R.Orientation};
}

// Once this many instances are cached, Get drops each entry that no one else still holds before
// adding another.
constexpr size_t CacheLimit = 256;

} // namespace

// ---- Public functions ----------------------------------------------------------------------

TTextContext TextContextOf(const std::string& Line, std::size_t From, std::size_t To)
{
    // Gathers up to TextContextLength characters before From and after To, stepping by whole UTF-8
    // characters: one byte, then over continuation bytes. From is clamped into the line, and To
    // between From and the end. Example: "abc" with From 1 and To 2 gives Before "a" and After
    // "c".
    TTextContext Context;
    From = std::min(From, Line.size());
    To = std::clamp(To, From, Line.size());
    std::size_t Start = From;
    for (std::size_t K = 0; K < TextContextLength && Start > 0; ++K) {
        --Start;
        while (Start > 0 && IsUtf8Continuation(Line[Start]))
            --Start;
    }
    std::size_t End = To;
    for (std::size_t K = 0; K < TextContextLength && End < Line.size(); ++K) {
        ++End;
        while (End < Line.size() && IsUtf8Continuation(Line[End]))
            ++End;
    }
    Context.Before = Line.substr(Start, From - Start);
    Context.After = Line.substr(To, End - To);
    return Context;
}

bool TextMayJoin(const std::string& Text)
{
    // U+0300 is the first character whose first byte is 0xCC.
    return std::any_of(Text.begin(), Text.end(),
                       [](char C) { return static_cast<unsigned char>(C) >= 0xCC; });
}

void SetDeterministicFontMetrics(bool Value)
{
    // Only instances made afterwards follow the new value. Those made before stay cached under
    // their own mode.
    Deterministic = Value;
}

bool DeterministicFontMetrics()
{
    return Deterministic;
}

std::string MapFaceName(const std::string& FaceName)
{
    static const std::map<std::string, std::string> Table = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"verdana", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
        {"terminal", "Liberation Mono"},
        {"liberation sans", "Liberation Sans"},
        {"liberation serif", "Liberation Serif"},
        {"liberation mono", "Liberation Mono"},
        {"dejavu sans mono", "DejaVu Sans Mono"},
        {"dejavu serif", "DejaVu Serif"},
    };
    // The lookup ignores case. Any name not in the table maps to the default family, which
    // CharsetForFace relies on to tell unknown names from known ones.
    auto It = Table.find(Lower(FaceName));
    return It == Table.end() ? "DejaVu Sans" : It->second;
}

bool FontFamilyInstalled(const std::string& Family)
{
    std::lock_guard<std::mutex> Lock(EngineMutex());
    FcPattern* Pattern = FcPatternCreate();
    FcObjectSet* Objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
    if (!Pattern || !Objects) {
        if (Pattern)
            FcPatternDestroy(Pattern);
        if (Objects)
            FcObjectSetDestroy(Objects);
        return false;
    }
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    // FcFontList lists faces matching the pattern without substitution, so unlike MatchFace this
    // reports only faces of that family.
    FcFontSet* Set = FcFontList(nullptr, Pattern, Objects);
    bool Found = Set && Set->nfont > 0;
    if (Set)
        FcFontSetDestroy(Set);
    FcObjectSetDestroy(Objects);
    FcPatternDestroy(Pattern);
    return Found;
}

std::vector<std::string> InstalledFontFamilies()
{
    std::vector<std::string> Families;
    std::lock_guard<std::mutex> Lock(EngineMutex());
    FcPattern* Pattern = FcPatternCreate();
    FcObjectSet* Objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* Set = Pattern && Objects ? FcFontList(nullptr, Pattern, Objects) : nullptr;
    if (Set) {
        for (int I = 0; I < Set->nfont; ++I) {
            FcChar8* Value = nullptr;
            // A face may carry several family names, for example one per language. All are
            // gathered, then sorted and deduplicated below.
            for (int N = 0;
                 FcPatternGetString(Set->fonts[I], FC_FAMILY, N, &Value) == FcResultMatch; ++N)
                if (Value && *Value)
                    Families.emplace_back(reinterpret_cast<const char*>(Value));
        }
        FcFontSetDestroy(Set);
    }
    if (Objects)
        FcObjectSetDestroy(Objects);
    if (Pattern)
        FcPatternDestroy(Pattern);
    std::sort(Families.begin(), Families.end());
    Families.erase(std::unique(Families.begin(), Families.end()), Families.end());
    return Families;
}

std::vector<TFontFamilyPitch> ScreenFontFamilies()
{
    // Family -> all its faces fixed so far, and any of its faces with Latin letters. A face
    // without a spacing is proportional.
    std::map<std::string, bool> Fixed;
    std::map<std::string, bool> Latin;
    {
        std::lock_guard<std::mutex> Lock(EngineMutex());
        FcPattern* Pattern = FcPatternCreate();
        FcObjectSet* Objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_CHARSET, nullptr);
        FcFontSet* Set = Pattern && Objects ? FcFontList(nullptr, Pattern, Objects) : nullptr;
        if (Set) {
            for (int I = 0; I < Set->nfont; ++I) {
                int Spacing = FC_PROPORTIONAL;
                FcPatternGetInteger(Set->fonts[I], FC_SPACING, 0, &Spacing);
                const bool FaceFixed = Spacing == FC_MONO || Spacing == FC_CHARCELL;
                FcCharSet* Chars = nullptr;
                // A face that does not say what it covers counts as a text face.
                const bool FaceLatin =
                    FcPatternGetCharSet(Set->fonts[I], FC_CHARSET, 0, &Chars) != FcResultMatch ||
                    Chars == nullptr || FcCharSetHasChar(Chars, 'A');
                FcChar8* Value = nullptr;
                for (int N = 0;
                     FcPatternGetString(Set->fonts[I], FC_FAMILY, N, &Value) == FcResultMatch;
                     ++N) {
                    if (!Value || !*Value)
                        continue;
                    const std::string Name = reinterpret_cast<const char*>(Value);
                    // The first face of a family sets its flag; each later face can only clear it.
                    // Latin is the reverse: any face with 'A' sets it.
                    auto Inserted = Fixed.emplace(Name, FaceFixed);
                    if (!Inserted.second)
                        Inserted.first->second = Inserted.first->second && FaceFixed;
                    Latin[Name] = Latin[Name] || FaceLatin;
                }
            }
            FcFontSetDestroy(Set);
        }
        if (Objects)
            FcObjectSetDestroy(Objects);
        if (Pattern)
            FcPatternDestroy(Pattern);
    }
    // With deterministic metrics, every character is tmAveCharWidth wide, so every family is
    // reported as fixed pitch.
    const bool AllFixed = DeterministicFontMetrics();
    std::vector<TFontFamilyPitch> Families;
    Families.reserve(Fixed.size());
    for (const auto& Entry : Fixed)
        Families.push_back({Entry.first, AllFixed || Entry.second ? FIXED_PITCH : VARIABLE_PITCH,
                            Latin[Entry.first] ? ANSI_CHARSET : SYMBOL_CHARSET});
    return Families;
}

int CharsetForFace(const std::string& FaceName, int Fallback)
{
    // Lists all families on each call, a fontconfig query under the engine lock.
    const std::vector<TFontFamilyPitch> Families = ScreenFontFamilies();
    // A name the mapping does not know stands for no family.
    const std::string Mapped = MapFaceName(FaceName);
    const bool Known = Mapped != "DejaVu Sans" || Lower(FaceName) == "dejavu sans";
    for (const std::string& Name : {FaceName, Known ? Mapped : FaceName})
        for (const TFontFamilyPitch& Family : Families)
            if (Lower(Family.Name) == Lower(Name))
                return Family.Charset;
    return Fallback;
}

char32_t SymbolCharToUnicode(const std::string& FaceName, unsigned char Octet)
{
    if (Lower(FaceName) == "wingdings") {
        for (const TSymbolPair& P : WingdingsCodes)
            if (P.Octet == Octet)
                return P.Code;
        return Octet;
    }
    // Bytes below 0x20 and from 0x7F to 0x9F are outside both tables and read as themselves.
    char32_t Code = 0;
    if (Octet >= 0x20 && Octet <= 0x7E)
        Code = SymbolLow[Octet - 0x20];
    else if (Octet >= 0xA0)
        Code = SymbolHigh[Octet - 0xA0];
    return Code ? Code : Octet;
}

// ---- TFontInstance -------------------------------------------------------------------------

std::shared_ptr<TFontInstance> TFontInstance::Get(const TFontRequest& Request)
{
    static std::mutex CacheMutex;
    static std::map<TCacheKey, std::shared_ptr<TFontInstance>> Cache;
    // The mode is read once, so the fast path, the key and the Resolve decision below all agree.
    const bool Mode = DeterministicFontMetrics();
    // A painting asks for the same font for cell after cell: the last answer, taken without
    // the key's copy of the face name or the lock.
    thread_local TFontRequest LastRequest;
    thread_local bool LastMode = false;
    thread_local std::shared_ptr<TFontInstance> LastFont;
    // The whole request is compared, not just the face name, before the thread's last answer is
    // reused.
    if (LastFont && LastMode == Mode && LastRequest == Request)
        return LastFont;
    TCacheKey Key = KeyOf(Request, Mode);
    std::lock_guard<std::mutex> Lock(CacheMutex);
    // Stores the answer as this thread's last one, under the cache lock, and passes it through.
    const auto Remember = [&](const std::shared_ptr<TFontInstance>& Font) {
        LastRequest = Request;
        LastMode = Mode;
        LastFont = Font;
        return Font;
    };
    auto It = Cache.find(Key);
    if (It != Cache.end())
        return Remember(It->second);
    if (Cache.size() >= CacheLimit)
        for (auto Old = Cache.begin(); Old != Cache.end();)
            Old = Old->second.use_count() == 1 ? Cache.erase(Old) : std::next(Old);
    std::shared_ptr<TFontInstance> Font(new TFontInstance(Request));
    // In deterministic mode Resolve is skipped, so Face stays empty and the box metrics are used.
    if (!Mode)
        Font->Resolve();
    if (Font->Face) {
        Font->ComputeFaceMetrics();
        // The fallback chain gets a pointer to this instance's face, its family, the weight
        // (clamped, with 0 or less read as normal), the slant and the em size in pixels.
        Font->Fallback = std::make_unique<TFontFallback>(
            Font->Face.get(), Font->FFamilyName,
            Request.Weight <= 0 ? FW_NORMAL : std::clamp(Request.Weight, 1, 1000), Request.Italic,
            Font->EmPixels);
    } else {
        Font->ComputeDeterministicMetrics();
    }
    // Added under the cache lock. Another thread asking for the same key waits on the lock and
    // then finds this entry.
    Cache.emplace(Key, Font);
    return Remember(Font);
}

// A shape's key puts the face slot in the high 32 bits and the glyph index in the low 32.
struct TFontInstance::TGlyphCache : std::map<std::uint64_t, std::shared_ptr<const TGlyphShape>> {};

TFontInstance::TFontInstance(const TFontRequest& Request)
    : FRequest(Request), Glyphs(std::make_unique<TGlyphCache>()),
      Lines(std::make_unique<TLinePlacesCache>())
{
    const std::string Wanted = Lower(Request.FaceName);
    SymbolTable =
        Wanted == "symbol" || (Request.CharSet == SYMBOL_CHARSET && Wanted == "wingdings");
    // Escapement is in tenths of a degree: 900 gives pi/2.
    Angle = Request.Escapement / 10.0 * Pi / 180.0;
    // -1 marks an advance not yet looked up. In PlainAdvances, -2 marks a code the own face has no
    // glyph for. PlainShapes stays null until RenderPlain first draws the code.
    AsciiAdvances.assign(256, -1);
    PlainAdvances.assign(0x300, -1);
    PlainGlyphs.assign(0x300, 0);
    PlainShapes.assign(0x300, nullptr);
}

TFontInstance::~TFontInstance()
{
    // The fallback chain was given a pointer to this face, so it is released before the face is
    // closed. Both happen under the engine lock, and only when a face was opened.
    if (Face && Face->Face) {
        std::lock_guard<std::mutex> Lock(EngineMutex());
        Fallback.reset();
        CloseFontFace(*Face);
    }
}

// Finds the face file through fontconfig and opens it; leaves Face empty (deterministic
// metrics) when no font file can be opened at all.
void TFontInstance::Resolve()
{
    std::lock_guard<std::mutex> Lock(EngineMutex());
    if (!Library())
        return;
    const std::string Family = MapFaceName(FRequest.FaceName);
    const int Weight = FRequest.Weight <= 0 ? FW_NORMAL : std::clamp(FRequest.Weight, 1, 1000);
    std::vector<TFaceMatch> Candidates;
    TFaceMatch Match;
    // The mapped family is asked for with the clamped weight and the slant. A weight of 0 or less
    // reads as normal.
    if (MatchFace(Family, Weight, FRequest.Italic, Match))
        Candidates.push_back(Match);
    // fontconfig answers with whatever it has; a missing stand-in falls back to DejaVu Sans.
    if (Candidates.empty() || Lower(Candidates[0].Family) != Lower(Family)) {
        TFaceMatch DejaVu;
        if (MatchFace("DejaVu Sans", Weight, FRequest.Italic, DejaVu) &&
            Lower(DejaVu.Family) == "dejavu sans")
            Candidates.insert(Candidates.begin(), DejaVu);
    }
    // The first candidate that opens as scalable, with a non-zero em, becomes the face. A face
    // that fails those checks is closed and the next candidate is tried.
    for (const TFaceMatch& M : Candidates) {
        FT_Face F = nullptr;
        if (FT_New_Face(Library(), M.File.c_str(), M.Index, &F) != 0)
            continue;
        if (!FT_IS_SCALABLE(F) || F->units_per_EM == 0) {
            FT_Done_Face(F);
            continue;
        }
        Face = std::make_unique<TFontFace>();
        Face->Face = F;
        Face->File = M.File;
        Face->Index = M.Index;
        Face->Family = M.Family;
        // A weight of 600 or more asked of a face lighter than demibold is drawn by synthetic
        // thickening. Italic asked of a roman face is drawn by shearing.
        Face->Embolden = Weight >= 600 && M.Weight < FC_WEIGHT_DEMIBOLD;
        Face->Oblique = FRequest.Italic && M.Slant == FC_SLANT_ROMAN;
        FFamilyName = M.Family;
        FFilePath = M.File;
        // The Unicode charmap is selected so that character codes can be looked up directly. A
        // face without one keeps its default map.
        FT_Select_Charmap(F, FT_ENCODING_UNICODE);
        return;
    }
}

void TFontInstance::ComputeDeterministicMetrics()
{
    // Example: Height -12 gives H 12, ascent (48 + 4) / 5 = 10, descent 2 and an average width of
    // 6. Height 0 takes DefaultFontCellHeight. Heights are capped at 10000.
    int H = FRequest.Height == 0 ? DefaultFontCellHeight : std::abs(FRequest.Height);
    H = std::min(H, 10000);
    CellHeight = H;
    EmPixels = H;
    TTextMetric& M = FMetrics;
    M.tmHeight = H;
    M.tmAscent = (4 * H + 4) / 5;
    M.tmDescent = H - M.tmAscent;
    M.tmAveCharWidth = (H + 1) / 2;
    M.tmMaxCharWidth = M.tmAveCharWidth;
    M.tmWeight = FRequest.Weight <= 0 ? FW_NORMAL : FRequest.Weight;
    M.tmItalic = FRequest.Italic;
    M.tmUnderlined = FRequest.Underline;
    M.tmStruckOut = FRequest.StrikeOut;
    M.tmPitchAndFamily = TMPF_TRUETYPE | TMPF_VECTOR | FF_SWISS;
    M.tmCharSet = static_cast<unsigned char>(
        SymbolTable ? SYMBOL_CHARSET
                    : (FRequest.CharSet == DEFAULT_CHARSET ? ANSI_CHARSET : FRequest.CharSet));
}

// Cell metrics from the face's Windows ascent and descent, as the classic rasteriser derives
// them: a cell height scales the em so that ascent + descent fill it; a character height is
// the em itself, and the cell is that plus the internal leading.
void TFontInstance::ComputeFaceMetrics()
{
    std::lock_guard<std::mutex> Lock(EngineMutex());
    FT_Face F = Face->Face;
    const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
    const auto* Hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(F, FT_SFNT_HHEA));
    double Asc = F->ascender, Desc = -F->descender;
    // The Windows ascent and descent are used when their sum is positive. Otherwise FreeType's
    // ascender and descender are used, and failing those, 80 and 20 percent of the em.
    if (OS2 && OS2->usWinAscent + OS2->usWinDescent > 0) {
        Asc = OS2->usWinAscent;
        Desc = OS2->usWinDescent;
    }
    if (Asc + Desc <= 0) {
        Asc = F->units_per_EM * 0.8;
        Desc = F->units_per_EM * 0.2;
    }
    const double Units = F->units_per_EM;
    TTextMetric& M = FMetrics;
    int Requested = FRequest.Height == 0 ? DefaultFontCellHeight : FRequest.Height;
    Requested = std::clamp(Requested, -10000, 10000);
    double Scale;
    // Example with a 2048-unit em, ascent 1854 and descent 434. Height 16 gives Scale 16/2288,
    // ascent lround(12.96) = 13, descent 3, EmPixels 14.3 and internal leading 2. Height -16 gives
    // Scale 16/2048, ascent ceil(14.48) = 15, descent ceil(3.39) = 4, cell 19 and internal leading
    // 3.
    if (Requested > 0) {
        Scale = Requested / (Asc + Desc);
        M.tmAscent = static_cast<int>(std::lround(Asc * Scale));
        M.tmDescent = Requested - M.tmAscent;
    } else {
        Scale = -Requested / Units;
        // The 1e-6 keeps a product that is exact but for float noise from rounding up a whole
        // pixel.
        M.tmAscent = static_cast<int>(std::ceil(Asc * Scale - 1e-6));
        M.tmDescent = static_cast<int>(std::ceil(Desc * Scale - 1e-6));
    }
    M.tmHeight = M.tmAscent + M.tmDescent;
    EmPixels = Units * Scale;
    CellHeight = M.tmHeight;
    M.tmInternalLeading = std::max(0, M.tmHeight - static_cast<int>(std::lround(EmPixels)));
    if (Hhea) {
        // The hhea line gap, less how far the Windows extent exceeds the hhea extent, scaled and
        // floored at 0.
        double Gap = Hhea->Line_Gap - ((Asc + Desc) - (Hhea->Ascender - Hhea->Descender));
        M.tmExternalLeading = std::max(0, static_cast<int>(std::lround(Gap * Scale)));
    }
    // The face is sized before any advance is read, since the last fallback for the average width
    // loads a glyph at this size.
    SizeFontFace(*Face, EmPixels);

    M.tmAveCharWidth = static_cast<int>(std::lround(WeightedAverageWidth(F) * Scale));
    if (M.tmAveCharWidth <= 0 && OS2 && OS2->xAvgCharWidth > 0)
        M.tmAveCharWidth = static_cast<int>(std::lround(OS2->xAvgCharWidth * Scale));
    if (M.tmAveCharWidth <= 0)
        M.tmAveCharWidth = std::max(1, AdvanceLocked('x'));
    // The widest advance, rounded up with the same noise allowance.
    M.tmMaxCharWidth = static_cast<int>(std::ceil(F->max_advance_width * Scale - 1e-6));
    M.tmWeight = FRequest.Weight <= 0 ? FW_NORMAL : FRequest.Weight;
    M.tmItalic = FRequest.Italic;
    M.tmUnderlined = FRequest.Underline;
    M.tmStruckOut = FRequest.StrikeOut;
    const std::string Family = Lower(FFamilyName);
    int FamilyBits = FF_SWISS;
    // A fixed-width face or a "mono" name counts as modern. A "serif" name without "sans" counts
    // as roman. Anything else counts as swiss.
    if (FT_IS_FIXED_WIDTH(F) || Family.find("mono") != std::string::npos)
        FamilyBits = FF_MODERN;
    else if (Family.find("serif") != std::string::npos && Family.find("sans") == std::string::npos)
        FamilyBits = FF_ROMAN;
    // As in the TEXTMETRIC convention, the set TMPF_FIXED_PITCH bit means variable pitch, so it is
    // set only when the face is not fixed width.
    M.tmPitchAndFamily = static_cast<unsigned char>(
        TMPF_TRUETYPE | TMPF_VECTOR | (FT_IS_FIXED_WIDTH(F) ? 0 : TMPF_FIXED_PITCH) | FamilyBits);
    // Symbol-table fonts report the symbol charset. A request for the default charset reports
    // ANSI.
    M.tmCharSet = static_cast<unsigned char>(
        SymbolTable ? SYMBOL_CHARSET
                    : (FRequest.CharSet == DEFAULT_CHARSET ? ANSI_CHARSET : FRequest.CharSet));
}

std::u32string TFontInstance::Decode(const std::string& Text, std::vector<size_t>* Offsets,
                                     TTextCoding Coding) const
{
    // Offsets gets the byte offset of each code's first byte, one entry per code. Example: UTF-8
    // "a" followed by C3 A9 gives codes {0x61, 0xE9} and offsets {0, 1}. tcAuto reads UTF-8 only
    // when the whole text is valid UTF-8.
    std::u32string Codes;
    if (Offsets)
        Offsets->clear();
    // Symbol-table fonts read each byte through the symbol mapping, whatever the coding.
    if (SymbolTable) {
        for (size_t I = 0; I < Text.size(); ++I) {
            Codes += SymbolCharToUnicode(FRequest.FaceName, static_cast<unsigned char>(Text[I]));
            if (Offsets)
                Offsets->push_back(I);
        }
        return Codes;
    }
    if (Coding == tcUtf8 || (Coding == tcAuto && IsValidUtf8(Text))) {
        size_t I = 0;
        while (I < Text.size()) {
            if (Offsets)
                Offsets->push_back(I);
            size_t Start = I;
            char32_t Code = 0;
            if (!DecodeUtf8At(Text, I, Code)) {
                I = Start + 1; // a stray byte of text said to be UTF-8
                Code = 0xFFFD;
            }
            Codes += Code;
        }
        return Codes;
    }
    // Otherwise each byte is one Windows-1252 character.
    for (size_t I = 0; I < Text.size(); ++I) {
        Codes += Windows1252Code(static_cast<unsigned char>(Text[I]));
        if (Offsets)
            Offsets->push_back(I);
    }
    return Codes;
}

// Holds the engine's lock where the font has a face (deterministic fonts need none).
std::unique_lock<std::mutex> TFontInstance::LockIfFace() const
{
    std::unique_lock<std::mutex> Lock(EngineMutex(), std::defer_lock);
    if (Face)
        Lock.lock();
    return Lock;
}

int TFontInstance::PlainAdvanceLocked(char32_t Code) const
{
    // Returns -1 where the code needs the general layout. Below U+0300 the answer is cached: -2
    // records a code the face has no glyph for, while control codes and fonts without a face are
    // always plain. The glyph index goes into PlainGlyphs as the advance is looked up, and
    // LayoutLocked and PlainShapeLocked read it from there.
    if (Code < 0x300) {
        int& Known = PlainAdvances[Code];
        if (Known == -1) {
            const unsigned Glyph = Face ? FT_Get_Char_Index(Face->Face, Code) : 0;
            PlainGlyphs[Code] = Glyph;
            Known = !Face || IsControl(Code) || Glyph != 0 ? AdvanceLocked(Code) : -2;
        }
        return Known < 0 ? -1 : Known;
    }
    // From U+0300 on, nothing is cached. A font without a face is plain unless MayReorder flags
    // the code. A font with a face also needs PlainCode and a glyph of its own.
    if (!Face)
        return MayReorder(Code) ? -1 : AdvanceLocked(Code);
    if (!PlainCode(Code) || FT_Get_Char_Index(Face->Face, Code) == 0)
        return -1;
    return AdvanceLocked(Code);
}

bool TFontInstance::PlainLocked(const std::u32string& Codes) const
{
    for (char32_t C : Codes)
        if (PlainAdvanceLocked(C) < 0)
            return false;
    return true;
}

TFontFace* TFontInstance::FaceOf(int Slot) const
{
    // Without a fallback chain, every slot reads as the own face.
    return Fallback ? Fallback->Face(Slot) : Face.get();
}

// Characters drawn plain look at no neighbour: their context is not even decoded.
TGlyphLayout TFontInstance::LayoutLocked(const std::u32string& Codes, const TTextContext* Context,
                                         TTextCoding Coding) const
{
    const bool RightToLeft = Context && Context->RightToLeft;
    // Right-to-left text, or any character that is not plain, goes through the general layout with
    // the neighbours decoded in the same coding.
    if (RightToLeft || !PlainLocked(Codes)) {
        TShapingContext Around;
        if (Context) {
            Around.Before = Decode(Context->Before, nullptr, Coding);
            Around.After = Decode(Context->After, nullptr, Coding);
        }
        return LayOutGlyphs(Codes, Fallback.get(), FMetrics.tmAveCharWidth, &Around, RightToLeft);
    }
    TGlyphLayout Layout;
    Layout.Advances.reserve(Codes.size());
    Layout.Glyphs.reserve(Codes.size());
    // Plain text is one left-to-right run at level 0. Each character that is not a control gets
    // one glyph at the sum of the advances before it. Without a face, the glyph index is the code
    // itself.
    Layout.Runs.push_back({0, Codes.size(), false, 0});
    int Pen = 0;
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        const int Advance = PlainAdvanceLocked(Codes[I]);
        Layout.Advances.push_back(Advance);
        if (!IsControl(Codes[I])) {
            TGlyphPlace G;
            G.Glyph = !Face                           ? static_cast<unsigned>(Codes[I])
                      : Codes[I] < PlainGlyphs.size() ? PlainGlyphs[Codes[I]]
                                                      : FT_Get_Char_Index(Face->Face, Codes[I]);
            G.X = Pen;
            G.Advance = Advance;
            G.Char = I;
            G.CharEnd = I + 1;
            Layout.Glyphs.push_back(G);
        }
        Pen += Advance;
    }
    return Layout;
}

std::vector<int> TFontInstance::StepsLocked(const std::u32string& Codes, int CharExtra,
                                            const std::vector<int>* Advances,
                                            const TTextContext* Context, TTextCoding Coding) const
{
    // Advances that cover every code are used as they stand, and CharExtra is not added to them.
    if (Advances && Advances->size() >= Codes.size())
        return std::vector<int>(Advances->begin(),
                                Advances->begin() + static_cast<std::ptrdiff_t>(Codes.size()));
    std::vector<int> Steps;
    Steps.reserve(Codes.size());
    for (char32_t C : Codes) {
        const int Advance = PlainAdvanceLocked(C);
        // Any character that is not plain sends the whole text through the layout. Given advances
        // still override character by character, as StepsOf does.
        if (Advance < 0)
            return StepsOf(LayoutLocked(Codes, Context, Coding).Advances, CharExtra, Advances);
        Steps.push_back(Advance);
    }
    return StepsOf(std::move(Steps), CharExtra, Advances);
}

// Control characters take no room and draw nothing.
int TFontInstance::AdvanceLocked(char32_t Code) const
{
    if (IsControl(Code))
        return 0;
    if (!Face)
        return FMetrics.tmAveCharWidth;
    if (Code < 256 && AsciiAdvances[Code] >= 0)
        return AsciiAdvances[Code];
    FT_Face F = Face->Face;
    int Advance = 0;
    // The advance is loaded from the outline, hinting as the default load does. It is rounded from
    // 26.6 to whole pixels: 600 gives (600 + 32) >> 6 = 9. Synthetic bold widens each advance by
    // its strength, rounded the same way.
    if (FT_Load_Char(F, Code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        Advance = static_cast<int>((F->glyph->advance.x + 32) >> 6);
        if (Face->Embolden)
            Advance += static_cast<int>((Face->EmboldenStrength + 32) >> 6);
    }
    // A failed load is cached as 0 too, so it is not retried.
    if (Code < 256)
        AsciiAdvances[Code] = Advance;
    return Advance;
}

int TFontInstance::CharAdvance(char32_t Code) const
{
    const auto Lock = LockIfFace();
    const int Advance = PlainAdvanceLocked(Code);
    // A lone character that needs the layout is laid out without neighbours.
    return Advance >= 0 ? Advance : LayoutLocked(std::u32string(1, Code)).Advances[0];
}

TFontInstance::TDrawnCell TFontInstance::DrawnCell(const std::string& Text,
                                                   TTextCoding Coding) const
{
    TDrawnCell Cell{FMetrics.tmAscent, FMetrics.tmDescent};
    // Only fonts with a face and a fallback chain can grow their cell, and only through text with
    // a byte of 0x80 or more.
    if (!Face || !Fallback)
        return Cell;
    const bool Beyond =
        std::any_of(Text.begin(), Text.end(), [](char C) { return (C & 0x80) != 0; });
    if (!Beyond)
        return Cell;
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    const auto Lock = LockIfFace();
    std::vector<int> Seen;
    // Slot 0 is skipped. Each other slot is measured once, however many characters use it.
    for (const int Slot : FaceSlots(Codes, *Fallback)) {
        if (Slot == 0 || std::find(Seen.begin(), Seen.end(), Slot) != Seen.end())
            continue;
        Seen.push_back(Slot);
        const TFontFace* Other = Fallback->Face(Slot);
        if (!Other || !Other->Face)
            continue;
        if (Other->BitmapScale > 0) {
            // A bitmap face's reach is its strike's, scaled as its pictures are.
            const FT_Size_Metrics& Strike = Other->Face->size->metrics;
            // The strike's metrics are 26.6, so the factor is BitmapScale / 64.
            const double Scale = Other->BitmapScale / 64;
            Cell.Ascent =
                std::max(Cell.Ascent, static_cast<int>(std::ceil(Strike.ascender * Scale - 1e-6)));
            Cell.Descent = std::max(Cell.Descent,
                                    static_cast<int>(std::ceil(-Strike.descender * Scale - 1e-6)));
            continue;
        }
        if (Other->Face->units_per_EM == 0)
            continue;
        // The face's own reach at the em it is drawn at, read as the font's own cell is.
        const FT_Face F = Other->Face;
        const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
        double Asc = F->ascender, Desc = -F->descender;
        if (OS2 && OS2->usWinAscent + OS2->usWinDescent > 0) {
            Asc = OS2->usWinAscent;
            Desc = OS2->usWinDescent;
        }
        // The fallback face is scaled to this font's em, not to its own cell.
        const double Scale = EmPixels / F->units_per_EM;
        Cell.Ascent = std::max(Cell.Ascent, static_cast<int>(std::ceil(Asc * Scale - 1e-6)));
        Cell.Descent = std::max(Cell.Descent, static_cast<int>(std::ceil(Desc * Scale - 1e-6)));
    }
    return Cell;
}

template <class FVisit>
std::size_t TFontInstance::WalkPlainLocked(const std::string& Text, std::size_t From,
                                           TTextCoding Coding, int CharExtra, FVisit&& Visit) const
{
    // Walks from From, one character at a time, until a character is not plain or Visit returns
    // false. Returns the byte offset where the walk stopped: Text.size() when every character was
    // visited, else the offset of the first character not visited. Visit gets the byte offset, the
    // code and the advance plus CharExtra.
    std::size_t At = From;
    while (At < Text.size()) {
        std::size_t Next = At;
        char32_t Code = 0;
        const auto Octet = static_cast<unsigned char>(Text[At]);
        if (SymbolTable) {
            Code = SymbolCharToUnicode(FRequest.FaceName, Octet);
            ++Next;
        } else if (Octet < 0x80) {
            // ASCII reads as itself in UTF-8 and in Windows-1252 alike; most text is nothing else.
            Code = Octet;
            ++Next;
        } else {
            // The whole text tells how its other bytes read: asked only where one comes.
            if (Coding == tcAuto)
                Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
            if (Coding != tcUtf8) {
                Code = Windows1252Code(Octet);
                ++Next;
            } else if (!DecodeUtf8At(Text, Next, Code)) {
                Next = At + 1;
                Code = 0xFFFD;
            }
        }
        // A known advance is read in place; the first time a code is met it is looked up.
        const int Known = Code < 0x300 ? PlainAdvances[Code] : -1;
        const int Advance = Known >= 0 ? Known : PlainAdvanceLocked(Code);
        if (Advance < 0 || !Visit(At, Code, Advance + CharExtra))
            return At;
        At = Next;
    }
    return At;
}

// Takes the lock for callers outside this file. The per-character call goes through std::function.
std::size_t TFontInstance::WalkPlain(
    const std::string& Text, std::size_t From, TTextCoding Coding, int CharExtra,
    const std::function<bool(std::size_t At, char32_t Code, int Step)>& Visit) const
{
    const auto Lock = LockIfFace();
    return WalkPlainLocked(Text, From, Coding, CharExtra, Visit);
}

// The template form lets the lambdas of TextWidthUpTo, TextExtent and CharSteps be called without
// std::function.
template <class FVisit>
std::size_t TFontInstance::WalkPlainDirect(const std::string& Text, TTextCoding Coding,
                                           int CharExtra, FVisit&& Visit) const
{
    const auto Lock = LockIfFace();
    return WalkPlainLocked(Text, 0, Coding, CharExtra, Visit);
}

// Returns the exact width, or any width past Limit that the text cannot fall below, which is
// enough for callers asking whether the text fits. A negative step can bring a width back, so once
// one is seen the walk stops cutting short and the whole text is measured.
int TFontInstance::TextWidthUpTo(const std::string& Text, int Limit, int CharExtra,
                                 TTextCoding Coding) const
{
    long long Width = 0;
    bool Negative = false;
    const std::size_t End =
        WalkPlainDirect(Text, Coding, CharExtra, [&](std::size_t, char32_t, int Step) {
            Width += Step;
            Negative = Negative || Step < 0;
            // Past the limit with no step that could bring it back.
            return Negative || Width <= Limit;
        });
    if (End == Text.size())
        return static_cast<int>(std::clamp<long long>(Width, INT_MIN, INT_MAX));
    // The plain walk stopped past the limit with only forward steps, so the partial width is a
    // bound from below.
    if (!Negative && Width > Limit)
        return static_cast<int>(std::min<long long>(Width, INT_MAX));
    if (Negative)
        return TextExtent(Text, CharExtra, Coding).cx;
    // Text that is shaped: heads of it, twice as long each time, until one is past the limit
    // without its last characters (whose shapes may read past the cut). Steps going back
    // nowhere, the whole is at least as wide.
    if (Coding == tcAuto)
        Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    constexpr std::size_t TailChars = 16;
    const long long Average = std::max(1, FMetrics.tmAveCharWidth);
    // The first head is twice the characters the limit could hold at the average width, plus 64.
    // Example: Limit 500 and average 7 give 64 + 142 = 206 characters.
    std::size_t Take = 64 + static_cast<std::size_t>(std::max(0, Limit) * 2LL / Average);
    for (;;) {
        std::size_t Cut = 0, Chars = 0;
        while (Cut < Text.size() && Chars < Take) {
            ++Cut;
            ++Chars;
            // Heads are counted in characters: continuation bytes join the character before them.
            // Other codings count one byte per character.
            if (Coding == tcUtf8)
                while (Cut < Text.size() && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
                    ++Cut;
        }
        if (Cut >= Text.size())
            return TextExtent(Text, CharExtra, Coding).cx;
        const std::vector<int> Steps = CharSteps(Text.substr(0, Cut), CharExtra, Coding);
        if (std::any_of(Steps.begin(), Steps.end(), [](int S) { return S < 0; }))
            return TextExtent(Text, CharExtra, Coding).cx;
        long long Head = 0;
        // The last 16 characters are left out of the sum, since shaping with the text after the
        // cut could still change them.
        for (std::size_t I = 0; I + TailChars < Steps.size(); ++I)
            Head += Steps[I];
        if (Head > Limit)
            return static_cast<int>(std::min<long long>(Head, INT_MAX));
        Take *= 2;
    }
}

TSize TFontInstance::TextExtent(const std::string& Text, int CharExtra, TTextCoding Coding) const
{
    // ASCII whose advances are known, as most measured text is, is summed in one loop.
    if (!SymbolTable) {
        // Symbol-table fonts are not summed here, because their bytes read through the symbol
        // mapping.
        const auto Lock = LockIfFace();
        long long Width = 0;
        std::size_t At = 0;
        for (; At < Text.size(); ++At) {
            const auto Octet = static_cast<unsigned char>(Text[At]);
            // Only advances already cached are read here, never looked up. The first unknown or
            // non-ASCII byte ends the loop.
            const int Known = Octet < 0x80 ? PlainAdvances[Octet] : -1;
            if (Known < 0)
                break;
            Width += Known + CharExtra;
        }
        if (At == Text.size())
            return TSize{static_cast<int>(std::clamp<long long>(Width, INT_MIN, INT_MAX)),
                         FMetrics.tmHeight};
    }
    // Plain text is summed as it is read, without a decoded copy of the whole.
    long long Plain = 0;
    // The second try: the plain walk, which looks up advances it has not met.
    if (WalkPlainDirect(Text, Coding, CharExtra, [&Plain](std::size_t, char32_t, int Step) {
            Plain += Step;
            return true;
        }) == Text.size())
        return TSize{static_cast<int>(std::clamp<long long>(Plain, INT_MIN, INT_MAX)),
                     FMetrics.tmHeight};
    // A long line that is shaped (a centred cell's, measured at every paint) is laid out once.
    if (Text.size() >= TLinePlacesCache::KeptLine)
        return TSize{static_cast<int>(std::clamp<long long>(
                         LinePlaces(Text, CharExtra, Coding)->Width, INT_MIN, INT_MAX)),
                     FMetrics.tmHeight};
    // Short text needing layout: the first character that is not plain makes the whole text's
    // steps come from StepsLocked.
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    const auto Lock = LockIfFace();
    int Width = 0;
    for (char32_t C : Codes) {
        const int Advance = PlainAdvanceLocked(C);
        if (Advance < 0) {
            Width = 0;
            for (int Step : StepsLocked(Codes, CharExtra, nullptr))
                Width += Step;
            break;
        }
        Width += Advance + CharExtra;
    }
    return TSize{Width, FMetrics.tmHeight};
}

std::vector<int> TFontInstance::TextSteps(const std::string& Text, int CharExtra,
                                          TTextCoding Coding, std::u32string& Codes,
                                          std::vector<size_t>& Offsets,
                                          const TTextContext* Context) const
{
    // Codes and Offsets are returned to the caller so it can map steps back to bytes.
    Codes = Decode(Text, &Offsets, Coding);
    const auto Lock = LockIfFace();
    return StepsLocked(Codes, CharExtra, nullptr, Context, Coding);
}

std::vector<int> TFontInstance::CharSteps(const std::string& Text, int CharExtra,
                                          TTextCoding Coding, const TTextContext* Context) const
{
    // Plain text steps by its own advances (StepsLocked looks at no context for it either):
    // read straight from the text.
    std::vector<int> Plain;
    Plain.reserve(Text.size());
    if (WalkPlainDirect(Text, Coding, CharExtra, [&Plain](std::size_t, char32_t, int Step) {
            Plain.push_back(Step);
            return true;
        }) == Text.size())
        return Plain;
    // Only lines without context use the line cache, since its entries are not kept per context.
    if (Context == nullptr && Text.size() >= TLinePlacesCache::KeptLine)
        return LinePlaces(Text, CharExtra, Coding)->Steps;
    std::vector<size_t> Offsets;
    std::u32string Codes;
    return TextSteps(Text, CharExtra, Coding, Codes, Offsets, Context);
}

std::vector<int> TFontInstance::CaretPositions(const std::string& Text, int CharExtra,
                                               TTextCoding Coding,
                                               const TTextContext* Context) const
{
    std::vector<size_t> Offsets;
    std::u32string Codes;
    const std::vector<int> Steps = TextSteps(Text, CharExtra, Coding, Codes, Offsets, Context);
    int Total = 0;
    for (int Step : Steps)
        Total += Step;
    // Each byte gets the pen position at the start of its character, in logical order. The last
    // entry is the total. Example: "a" then a two-byte character with steps {7, 8} gives {0, 7, 7,
    // 15}.
    std::vector<int> Result(Text.size() + 1, Total);
    int Pen = 0;
    for (size_t C = 0; C < Codes.size(); ++C) {
        size_t End = C + 1 < Offsets.size() ? Offsets[C + 1] : Text.size();
        for (size_t B = Offsets[C]; B < End; ++B)
            Result[B] = Pen;
        Pen += Steps[C];
    }
    return Result;
}

std::shared_ptr<const TLinePlaces>
TFontInstance::KeptLinePlaces(const std::string& Text, int CharExtra, TTextCoding Coding) const
{
    // Settled before the lookup, so auto and the coding it resolves to find the same entry. Only
    // looks; nothing is laid out here.
    if (Coding == tcAuto)
        Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    return Lines->Find(Text, CharExtra, Coding);
}

std::shared_ptr<const TLinePlaces> TFontInstance::LinePlaces(const std::string& Text, int CharExtra,
                                                             TTextCoding Coding) const
{
    if (Coding == tcAuto)
        Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    // Only lines of at least KeptLine bytes are looked up and kept. Shorter ones are laid out on
    // every call.
    const bool Kept = Text.size() >= TLinePlacesCache::KeptLine;
    if (Kept)
        if (auto Found = Lines->Find(Text, CharExtra, Coding))
            return Found;
    auto Places = std::make_shared<TLinePlaces>();
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    {
        const auto Lock = LockIfFace();
        TGlyphLayout Layout = LayoutLocked(Codes, nullptr, Coding);
        Places->Steps = StepsOf(std::move(Layout.Advances), CharExtra, nullptr);
        Places->Runs.reserve(Layout.Runs.size());
        for (const TGlyphRun& Run : Layout.Runs)
            Places->Runs.push_back({Run.First, Run.End, Run.RightToLeft});
    }
    // Width sums the steps. StepsBack records whether any step is negative.
    for (const int Step : Places->Steps) {
        Places->Width += Step;
        Places->StepsBack = Places->StepsBack || Step < 0;
    }
    if (Kept)
        Lines->Keep(Text, CharExtra, Coding, Places);
    return Places;
}

std::vector<TCharPlace> TFontInstance::DrawnChars(const std::u32string& Codes,
                                                  const std::vector<int>& Steps,
                                                  const TTextContext* Context) const
{
    std::vector<TGlyphRun> Runs;
    {
        const auto Lock = LockIfFace();
        // Plain text outside a right-to-left context is one run, without a layout.
        if (!(Context && Context->RightToLeft) && PlainLocked(Codes))
            Runs.push_back({0, Codes.size(), false, 0});
        else
            Runs = LayoutLocked(Codes, Context).Runs;
    }
    std::vector<TCharPlace> Places;
    Places.reserve(Codes.size());
    int Pen = 0;
    // Runs come in the order the layout gives them. A right-to-left run is walked from its end, so
    // X is the pen in visual order while steps stay indexed by logical character. A character
    // without a step takes 0.
    for (const TGlyphRun& Run : Runs)
        for (std::size_t K = 0; K < Run.End - Run.First; ++K) {
            const std::size_t C = Run.RightToLeft ? Run.End - 1 - K : Run.First + K;
            const int Step = C < Steps.size() ? Steps[C] : 0;
            Places.push_back({C, Pen, Step, Run.RightToLeft, Run.Level});
            Pen += Step;
        }
    return Places;
}

std::vector<TCaretStop> TFontInstance::DrawnCaretStops(const std::string& Text, int CharExtra,
                                                       TTextCoding Coding,
                                                       const TTextContext* Context) const
{
    std::vector<size_t> Offsets;
    std::u32string Codes;
    // Arguments are evaluated before StopsOf runs, so Codes and Offsets, bound by reference, are
    // already filled by TextSteps when StopsOf reads them.
    return StopsOf(Text, Codes, Offsets, TextSteps(Text, CharExtra, Coding, Codes, Offsets),
                   Context);
}

std::vector<TCaretStop> TFontInstance::DrawnCaretStops(const std::string& Text,
                                                       const std::vector<int>& Steps,
                                                       TTextCoding Coding,
                                                       const TTextContext* Context) const
{
    std::vector<size_t> Offsets;
    const std::u32string Codes = Decode(Text, &Offsets, Coding);
    return StopsOf(Text, Codes, Offsets, Steps, Context);
}

std::vector<TCaretStop> TFontInstance::StopsOf(const std::string& Text, const std::u32string& Codes,
                                               const std::vector<size_t>& Offsets,
                                               const std::vector<int>& Steps,
                                               const TTextContext* Context) const
{
    // Each character's leading edge, and the last one's trailing edge.
    std::vector<TCaretStop> Lead(Codes.size());
    TCaretStop Trail;
    for (const TCharPlace& P : DrawnChars(Codes, Steps, Context)) {
        // The leading edge is the left one for left-to-right text and the right one for
        // right-to-left text. Example: a right-to-left character at X 10 with step 7 leads at 17
        // and trails at 10.
        Lead[P.Char] = {P.RightToLeft ? P.X + P.Step : P.X, P.RightToLeft, P.Level};
        if (P.Char + 1 == Codes.size())
            Trail = {P.RightToLeft ? P.X : P.X + P.Step, P.RightToLeft, P.Level};
    }
    // Every byte of a character shares its leading stop. The final entry is the trailing edge of
    // the logically last character, and it keeps its default when the text is empty.
    std::vector<TCaretStop> Result(Text.size() + 1);
    for (size_t C = 0; C < Codes.size(); ++C) {
        const size_t End = C + 1 < Offsets.size() ? Offsets[C + 1] : Text.size();
        for (size_t B = Offsets[C]; B < End; ++B)
            Result[B] = Lead[C];
    }
    if (!Codes.empty())
        Result.back() = Trail;
    return Result;
}

TPoint TFontInstance::Turn(int DX, int DY) const
{
    if (Angle == 0)
        return TPoint{DX, DY};
    // Counter-clockwise on the screen, where y grows downwards.
    const double C = std::cos(Angle), S = std::sin(Angle);
    // Example with Angle pi/2: (10, 0) turns to (0, -10), straight up on the device.
    return TPoint{static_cast<int>(std::lround(DX * C + DY * S)),
                  static_cast<int>(std::lround(-DX * S + DY * C))};
}

// The outline after thickening, shearing and turning, in 26.6 y-up units at pen position 0.
// Present is false when the glyph failed to load or was not an outline.
struct TFontInstance::TGlyphShape {
    bool Present = false;
    FT_BBox Box{}; // of the points, at pen position 0
    std::vector<FT_Vector> Points;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> Tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> Contours;
    int Flags = 0;
    // The coverage at pen position 0 of upright text, made on first use (under the engine's
    // lock): a whole-pixel pen step moves it without changing a pixel of it.
    mutable bool Rasterised = false;
    mutable bool Covers = false;
    mutable TPiece Coverage;

    // An outline over a copy of the points (which translating it changes).
    static FT_Outline OutlineOf(TGlyphShape& Shape)
    {
        // The outline borrows the shape's vectors. It must not outlive them, and it must not be
        // released with FT_Outline_Done.
        FT_Outline Outline{};
        Outline.n_points = static_cast<decltype(Outline.n_points)>(Shape.Points.size());
        Outline.n_contours = static_cast<decltype(Outline.n_contours)>(Shape.Contours.size());
        Outline.points = Shape.Points.data();
        Outline.tags = Shape.Tags.data();
        Outline.contours = Shape.Contours.data();
        Outline.flags = Shape.Flags;
        return Outline;
    }
    // The upright coverage (under the engine's lock); null where the glyph covers nothing.
    // A colour glyph's is its pixels, made as it is loaded.
    const TPiece* UprightCoverage() const
    {
        if (!Rasterised) {
            // The outline is made over a copy of the shape, so the cached points stay as they are.
            TGlyphShape Placed = *this;
            FT_Outline Copy = OutlineOf(Placed);
            Covers = RasterizeOutline(&Copy, Coverage);
            Rasterised = true;
        }
        return Covers ? &Coverage : nullptr;
    }
};

const TFontInstance::TGlyphShape& TFontInstance::ShapeLocked(int Slot, unsigned Glyph) const
{
    // The first lookup inserts an empty pointer, which the shape fills. A failed load is cached as
    // not present, so it is never retried.
    auto& Cached = (*Glyphs)[static_cast<std::uint64_t>(Slot) << 32 | Glyph];
    if (!Cached) {
        TFontFace& GlyphFace = *FaceOf(Slot);
        // Hinting is used only for upright glyphs of faces that are not sheared.
        const FT_Int32 Flags =
            FT_LOAD_NO_BITMAP | (Angle != 0 || GlyphFace.Oblique ? FT_LOAD_NO_HINTING : 0);
        auto Shape = std::make_shared<TGlyphShape>();
        if (GlyphFace.BitmapScale > 0) {
            // A colour picture at the strike's size, scaled to the line's.
            const FT_GlyphSlot Loaded = GlyphFace.Face->glyph;
            if (FT_Load_Glyph(GlyphFace.Face, Glyph, FT_LOAD_COLOR) == 0 &&
                Loaded->format == FT_GLYPH_FORMAT_BITMAP &&
                ScaleColourBitmap(Loaded->bitmap, Loaded->bitmap_left, Loaded->bitmap_top,
                                  GlyphFace.BitmapScale, Shape->Coverage)) {
                const TPiece& P = Shape->Coverage;
                Shape->Present = Shape->Rasterised = Shape->Covers = true;
                // The box is rebuilt from the piece in y-up 26.6 units, so RenderLaidOut culls
                // colour and outline glyphs alike. Example: Left 0, Top -25, Width 35, Height 32
                // give xMin 0, yMin -448, xMax 2240, yMax 1600.
                Shape->Box = {P.Left * 64, -(P.Top + P.Height) * 64, (P.Left + P.Width) * 64,
                              -P.Top * 64};
            }
            Cached = std::move(Shape);
            return *Cached;
        }
        if (FT_Load_Glyph(GlyphFace.Face, Glyph, Flags) == 0 &&
            GlyphFace.Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline* Loaded = &GlyphFace.Face->glyph->outline;
            ShapeGlyph(Loaded, GlyphFace, Angle);
            Shape->Present = true;
            Shape->Points.assign(Loaded->points, Loaded->points + Loaded->n_points);
            Shape->Tags.assign(Loaded->tags, Loaded->tags + Loaded->n_points);
            Shape->Contours.assign(Loaded->contours, Loaded->contours + Loaded->n_contours);
            Shape->Flags = Loaded->flags;
            FT_Outline_Get_CBox(Loaded, &Shape->Box);
        }
        Cached = std::move(Shape);
    }
    return *Cached;
}

const TFontInstance::TGlyphShape& TFontInstance::PlainShapeLocked(char32_t Code) const
{
    // Codes from U+0300 on go through the map each time. Below that, the shape's address is kept
    // in PlainShapes. The glyph index comes from PlainGlyphs, which PlainAdvanceLocked fills
    // before a code is drawn.
    if (Code >= PlainShapes.size())
        return ShapeLocked(0, FT_Get_Char_Index(Face->Face, Code));
    // The glyph cache never drops a shape, so the pointer stays good.
    const TGlyphShape*& Known = PlainShapes[Code];
    if (Known == nullptr)
        Known = &ShapeLocked(0, PlainGlyphs[Code]);
    return *Known;
}

// Each character of plain text is one glyph of the own face, left to right in one run, so the
// general way puts it at the sum of the steps before it: the glyphs are placed as the text is
// read, with no decoded copy, layout or placement lists.
bool TFontInstance::RenderPlain(const std::string& Text, int CharExtra,
                                const std::vector<int>* Advances, TTextCoding Coding,
                                const TRect* Within, const TTextContext* Context,
                                TCoverageMask& Mask) const
{
    // Returns false, leaving Mask as it was, so that Render takes the general way. That happens
    // for fonts without a face, for turned text, for underline or strike-out, for right-to-left
    // context, and when any character is not plain. The context is otherwise unused.
    if (!Face || Angle != 0 || FRequest.Underline || FRequest.StrikeOut ||
        (Context && Context->RightToLeft))
        return false;
    // The walk asks how an automatic coding reads only where a byte past ASCII comes.
    std::lock_guard<std::mutex> Lock(EngineMutex());
    if (!Library())
        return false;
    std::vector<TPlacedPiece> Pieces;
    Pieces.reserve(Text.size());
    std::size_t Char = 0;
    int Pen = 0;
    const std::size_t End =
        WalkPlainLocked(Text, 0, Coding, 0, [&](std::size_t, char32_t Code, int Advance) {
            // Blank and control characters draw nothing, but their step still moves the pen.
            if (!IsControl(Code) && !IsBlankCode(Code)) {
                const TGlyphShape& Shape = PlainShapeLocked(Code);
                if (const TPiece* Upright = Shape.Present ? Shape.UprightCoverage() : nullptr)
                    Pieces.push_back({Upright, Pen});
            }
            // The walk is given CharExtra 0, so Advance is the bare advance here. Given advances
            // replace it character by character, without CharExtra.
            Pen += Advances && Char < Advances->size() ? (*Advances)[Char] : Advance + CharExtra;
            ++Char;
            return true;
        });
    // A walk that stopped early means some character is not plain. The pieces gathered so far are
    // dropped.
    if (End != Text.size())
        return false;
    Mask = Compose(Pieces, Within);
    return true;
}

TCoverageMask TFontInstance::Render(const std::string& Text, int CharExtra,
                                    const std::vector<int>* Advances, TTextCoding Coding,
                                    const TRect* Within, const TTextContext* Context) const
{
    TCoverageMask Mask;
    if (RenderPlain(Text, CharExtra, Advances, Coding, Within, Context, Mask))
        return Mask;
    return RenderLaidOut(Text, CharExtra, Advances, Coding, Within, Context);
}

TCoverageMask TFontInstance::RenderLaidOut(const std::string& Text, int CharExtra,
                                           const std::vector<int>* Advances, TTextCoding Coding,
                                           const TRect* Within, const TTextContext* Context) const
{
    // Decoding happens before the lock is taken; it needs only the font's own fields.
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    std::lock_guard<std::mutex> Lock(EngineMutex());
    if (!Library())
        return TCoverageMask{};
    const TGlyphLayout Layout = LayoutLocked(Codes, Context, Coding);
    const std::vector<int> Steps = StepsOf(Layout.Advances, CharExtra, Advances);
    const std::vector<int> X = PlaceGlyphs(Layout, Steps);
    // Pieces made for this text; reserved so that the placed pointers stay valid. Upright
    // glyphs on the base line come from the cache.
    std::vector<TPiece> Made;
    // Pieces are made only where some glyph is not upright and on the base line, or where lines
    // are drawn. Each glyph makes at most one piece, and underline and strike-out add at most two,
    // so emplace_back never reallocates and the pointers in Pieces stay valid.
    if (!Face || Angle != 0 || FRequest.Underline || FRequest.StrikeOut ||
        std::any_of(Layout.Glyphs.begin(), Layout.Glyphs.end(),
                    [](const TGlyphPlace& G) { return G.Y != 0; }))
        Made.reserve(Layout.Glyphs.size() + 2);
    std::vector<TPlacedPiece> Pieces;
    Pieces.reserve(Layout.Glyphs.size() + 2);
    auto Keep = [&](TPiece&& Piece) {
        Pieces.push_back({&Made.emplace_back(std::move(Piece)), 0});
    };
    const TTextMetric& M = FMetrics;
    const double C = std::cos(Angle), S = std::sin(Angle);

    // Without a face, each character is a box from ascent to descent, as wide as the average width
    // or its step, whichever is less. Blank characters and zero steps are skipped.
    if (!Face) {
        for (std::size_t K = 0; K < Layout.Glyphs.size(); ++K) {
            const TGlyphPlace& G = Layout.Glyphs[K];
            const int Step = Steps[G.Char];
            if (IsBlankCode(Codes[G.Char]) || Step == 0)
                continue;
            TPiece Piece;
            int Left = X[K], Right = X[K] + std::min(M.tmAveCharWidth, Step);
            int Top = -M.tmAscent, Bottom = M.tmDescent;
            if (Within != nullptr) {
                if (!BoxMayShow(Left, Top, Right, Bottom, Angle, *Within))
                    continue;
                // Of a box far larger than the clip, only what may show is rasterised.
                AlongBaseLine(*Within, Angle, Left, Right);
                AcrossBaseLine(*Within, Angle, Top, Bottom);
                if (Left >= Right || Top >= Bottom)
                    continue;
            }
            if (RasterizeBox(Left, Top, Right, Bottom, Angle, Piece))
                Keep(std::move(Piece));
        }
    } else {
        const bool Turned = Angle != 0;
        for (std::size_t K = 0; K < Layout.Glyphs.size(); ++K) {
            const TGlyphPlace& G = Layout.Glyphs[K];
            if (IsBlankCode(Codes[G.Char]))
                continue;
            const TGlyphShape& Cached = ShapeLocked(G.Slot, G.Glyph);
            if (!Cached.Present)
                continue;
            // Upright glyphs reuse the cached coverage, moved by the glyph's whole-pixel position.
            if (!Turned) {
                const TPiece* Upright = Cached.UprightCoverage();
                if (Upright == nullptr)
                    continue;
                if (G.Y == 0) {
                    Pieces.push_back({Upright, X[K]});
                } else {
                    // A mark raised or lowered over its base.
                    TPiece Moved = *Upright;
                    Moved.Left += X[K];
                    Moved.Top += G.Y;
                    Keep(std::move(Moved));
                }
                continue;
            }
            // A colour glyph is turned by sampling its upright pixels, not by rasterising an
            // outline.
            if (!Cached.Coverage.Colour.empty() && Cached.Rasterised) {
                TPiece Piece = TurnColourPiece(Cached.Coverage, X[K], G.Y, Angle, Within);
                if (Piece.Width > 0)
                    Keep(std::move(Piece));
                continue;
            }
            // The glyph's place (X along the line, Y down) is turned as TurnPoint does, with y
            // negated for FreeType's y-up space, and scaled to 26.6.
            const auto DX = static_cast<FT_Pos>(std::lround((X[K] * C + G.Y * S) * 64));
            const auto DY = static_cast<FT_Pos>(std::lround((X[K] * S - G.Y * C) * 64));
            // A turned glyph wholly outside what shows is not rasterised (y up: rows are -y).
            if (Within != nullptr && ((Cached.Box.xMax + DX) >> 6 < Within->Left - 1 ||
                                      (Cached.Box.xMin + DX) >> 6 > Within->Right ||
                                      -((Cached.Box.yMin + DY) >> 6) < Within->Top - 1 ||
                                      -((Cached.Box.yMax + DY) >> 6) > Within->Bottom))
                continue;
            // A copy is translated, so the cached points stay at pen position 0.
            TGlyphShape Placed = Cached;
            FT_Outline Copy = TGlyphShape::OutlineOf(Placed);
            FT_Outline_Translate(&Copy, DX, DY);
            TPiece Piece;
            if (RasterizeOutline(&Copy, Piece))
                Keep(std::move(Piece));
        }
    }

    // Underline and strike-out run the length of the text.
    int Length = 0;
    for (int Step : Steps)
        Length += Step;
    if (Length > 0 && (FRequest.Underline || FRequest.StrikeOut)) {
        // Without a face, the line is a 14th of the cell thick, the underline sits just below the
        // base line, and the strike-out a third of the ascent above it. Example: a 16-pixel cell
        // gives thickness 1. A face supplies its own underline thickness and position, and an OS/2
        // strike-out position when it has one. The underline is then kept inside the descent.
        int Thickness = std::max(1, CellHeight / 14);
        int UnderTop = std::min(1, std::max(0, M.tmDescent - Thickness));
        int StrikeTop = -(M.tmAscent / 3) - Thickness / 2;
        if (Face) {
            FT_Face F = Face->Face;
            double Scale = EmPixels / F->units_per_EM;
            Thickness = std::max(1, static_cast<int>(std::lround(F->underline_thickness * Scale)));
            UnderTop =
                static_cast<int>(std::lround(-F->underline_position * Scale)) - Thickness / 2;
            const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
            if (OS2 && OS2->yStrikeoutSize > 0)
                StrikeTop = -static_cast<int>(std::lround(OS2->yStrikeoutPosition * Scale));
            UnderTop = std::clamp(UnderTop, 0, std::max(0, M.tmDescent - Thickness));
        }
        // Only the stretch of the lines that may show is rasterised.
        int From = 0, To = Length;
        if (Within != nullptr)
            AlongBaseLine(*Within, Angle, From, To);
        TPiece Piece;
        if (From < To && FRequest.Underline &&
            RasterizeBox(From, UnderTop, To, UnderTop + Thickness, Angle, Piece))
            Keep(std::move(Piece));
        if (From < To && FRequest.StrikeOut &&
            RasterizeBox(From, StrikeTop, To, StrikeTop + Thickness, Angle, Piece))
            Keep(std::move(Piece));
    }
    return Compose(Pieces, Within);
}

std::vector<TOutlinePolygon> TFontInstance::Outline(const std::string& Text, int CharExtra,
                                                    TTextCoding Coding) const
{
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    std::vector<TOutlinePolygon> Polygons;
    const double C = std::cos(Angle), S = std::sin(Angle);
    std::lock_guard<std::mutex> Lock(EngineMutex());
    const TGlyphLayout Layout = LayoutLocked(Codes);
    // Steps include CharExtra, and X places each glyph from them.
    const std::vector<int> Steps = StepsOf(Layout.Advances, CharExtra, nullptr);
    const std::vector<int> X = PlaceGlyphs(Layout, Steps);
    const TTextMetric& M = FMetrics;
    for (std::size_t K = 0; K < Layout.Glyphs.size(); ++K) {
        const TGlyphPlace& G = Layout.Glyphs[K];
        if (IsBlankCode(Codes[G.Char]))
            continue;
        if (!Face) {
            // The box of the deterministic glyph, turned like its coverage.
            const int Right = X[K] + std::min(M.tmAveCharWidth, Steps[G.Char]);
            const int Xs[4] = {X[K], Right, Right, X[K]};
            const int Ys[4] = {-M.tmAscent, -M.tmAscent, M.tmDescent, M.tmDescent};
            TOutlinePolygon Box;
            for (int P = 0; P < 4; ++P)
                Box.push_back(Turn(Xs[P], Ys[P]));
            Polygons.push_back(Box);
            continue;
        }
        TFontFace& GlyphFace = *FaceOf(G.Slot);
        FT_Face F = GlyphFace.Face;
        // Each glyph is loaded anew and unhinted, not taken from the shape cache, then thickened,
        // sheared and turned like the drawn glyph.
        if (FT_Load_Glyph(F, G.Glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            F->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        FT_Outline* Glyph = &F->glyph->outline;
        ShapeGlyph(Glyph, GlyphFace, Angle);
        FT_Outline_Translate(Glyph, static_cast<FT_Pos>(std::lround((X[K] * C + G.Y * S) * 64)),
                             static_cast<FT_Pos>(std::lround((X[K] * S - G.Y * C) * 64)));
        // Shift and delta 0 pass the coordinates to the callbacks unchanged. Each contour becomes
        // one polygon.
        FT_Outline_Funcs Funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        TFlattener Flattener{&Polygons};
        FT_Outline_Decompose(Glyph, &Funcs, &Flattener);
    }
    // Polygons that lost points to merged duplicates, with fewer than three left, enclose nothing
    // and are removed.
    Polygons.erase(std::remove_if(Polygons.begin(), Polygons.end(),
                                  [](const TOutlinePolygon& P) { return P.size() < 3; }),
                   Polygons.end());
    return Polygons;
}

std::vector<TTextGlyph> TFontInstance::TextGlyphs(const std::string& Text, TTextCoding Coding,
                                                  const TTextContext* Context) const
{
    const std::u32string Codes = Decode(Text, nullptr, Coding);
    const auto Lock = LockIfFace();
    const TGlyphLayout Layout = LayoutLocked(Codes, Context, Coding);
    std::vector<TTextGlyph> Result;
    for (const TGlyphPlace& G : Layout.Glyphs) {
        TTextGlyph T;
        // A font without a face leaves the file, index and family empty, and the glyph is the
        // character's code.
        if (const TFontFace* F = Face ? FaceOf(G.Slot) : nullptr) {
            T.File = F->File;
            T.FaceIndex = F->Index;
            T.Family = F->Family;
        }
        T.Glyph = G.Glyph;
        // Positions come straight from the layout, without CharExtra or given advances.
        T.X = G.X;
        T.Y = G.Y;
        T.Advance = G.Advance;
        T.Char = G.Char;
        T.CharEnd = G.CharEnd;
        Result.push_back(std::move(T));
    }
    return Result;
}

std::unique_ptr<TStringList> InstalledFontList()
{
    // The families arrive sorted and unique already. The list is also set to stay sorted and to
    // ignore duplicates.
    auto List = std::make_unique<TStringList>();
    List->SetDuplicates(dupIgnore);
    List->SetSorted(true);
    List->BeginUpdate();
    for (const std::string& Family : InstalledFontFamilies())
        List->Add(Family);
    List->EndUpdate();
    return List;
}
