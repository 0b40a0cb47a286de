/*
 * Wraps HarfBuzz and ICU for the text layer. The character properties here (script, combining
 * mark, extent of an emoji sequence) decide where a line splits into runs and which face each part
 * gets. ShapeRun shapes one run with one face into whole-pixel glyphs. It creates the face's
 * HarfBuzz font on first use and keeps it in the face for later runs. Shaped positions arrive in
 * 64ths of a pixel; they are rounded to pixels, scaled for bitmap faces and widened for emboldened
 * faces.
 */
#include "platform/gfx/textshaping.h"

#include <hb-ft.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <cmath>

const TScript ScriptCommon = HB_SCRIPT_COMMON;

namespace {

// The default Unicode functions are fetched once and kept for every property look-up.
hb_unicode_funcs_t* UnicodeFuncs()
{
    static hb_unicode_funcs_t* Funcs = hb_unicode_funcs_get_default();
    return Funcs;
}

int ShapedPixels(hb_position_t V, double Scale = 1)
{
    // Positions come in 64ths of a pixel: 640 at Scale 1 gives 10, and at Scale 0.5 gives 5.
    // lround rounds halves away from zero.
    return static_cast<int>(std::lround(V * Scale / 64.0));
}

// Scripts whose text the classic calls draw glyph by glyph: no kerning and no ligatures, so
// that such text measures the same in a line of any other script.
bool GlyphByGlyph(TScript Script)
{
    // Common and inherited count as glyph by glyph, so a run of blanks, digits or punctuation
    // alone is not kerned either.
    return Script == HB_SCRIPT_LATIN || Script == HB_SCRIPT_GREEK || Script == HB_SCRIPT_CYRILLIC ||
           Script == HB_SCRIPT_COMMON || Script == HB_SCRIPT_INHERITED;
}

} // namespace

TScript ScriptOf(char32_t Code)
{
    const hb_script_t Script = hb_unicode_script(UnicodeFuncs(), Code);
    // Inherited and unknown characters fold into ScriptCommon, so they take a neighbour's script
    // when runs are split.
    return Script == HB_SCRIPT_INHERITED || Script == HB_SCRIPT_UNKNOWN ? HB_SCRIPT_COMMON : Script;
}

bool IsCombiningMark(char32_t Code)
{
    switch (hb_unicode_general_category(UnicodeFuncs(), Code)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

std::size_t EmojiSequenceEnd(const std::u32string& Codes, std::size_t At)
{
    const auto Is = [](char32_t C, UProperty P) {
        return u_hasBinaryProperty(static_cast<UChar32>(C), P) != 0;
    };
    const std::size_t N = Codes.size();
    if (At >= N)
        return At;
    const char32_t First = Codes[At];
    const auto Next = [&](std::size_t I) { return I < N ? Codes[I] : 0; };
    // No emoji starts below U+203C but a keycap's base (below), (C) and (R): most text is
    // passed over without a look-up.
    const bool Low = First < 0x203C && First != 0xA9 && First != 0xAE;
    // A regional indicator forms a sequence alone or with the next one: two make a flag, and an
    // unpaired one still counts, ending one past At.
    if (!Low && Is(First, UCHAR_REGIONAL_INDICATOR))
        return Is(Next(At + 1), UCHAR_REGIONAL_INDICATOR) ? At + 2 : At + 1;
    // A keycap: a digit, # or * with U+FE0F and U+20E3.
    if ((First == U'#' || First == U'*' || (First >= U'0' && First <= U'9')) &&
        Next(At + 1) == 0xFE0F && Next(At + 2) == 0x20E3)
        return At + 3;
    // Any other sequence must start with a character that is both extended pictographic and emoji.
    if (Low || !Is(First, UCHAR_EXTENDED_PICTOGRAPHIC) || !Is(First, UCHAR_EMOJI))
        return At;
    // Picture starts true for an emoji of emoji presentation. Otherwise a later selector, keycap
    // mark, tag, modifier or joined pictograph must set it, or At is returned.
    bool Picture = Is(First, UCHAR_EMOJI_PRESENTATION);
    std::size_t End = At + 1;
    for (;;) {
        const char32_t C = Next(End);
        // U+FE0E cancels the sequence only while Picture is still false. After an emoji of emoji
        // presentation it falls to the final else, and the sequence ends before it.
        if (C == 0xFE0E && !Picture) // text presentation asked for
            return At;
        if (C == 0xFE0F || C == 0x20E3 || (C >= 0xE0020 && C <= 0xE007F)) {
            Picture = true;
            ++End;
        } else if (Is(C, UCHAR_EMOJI_MODIFIER)) {
            Picture = true;
            ++End;
        } else if (C == 0x200D && Is(Next(End + 1), UCHAR_EXTENDED_PICTOGRAPHIC)) {
            Picture = true;
            End += 2;
        } else
            break;
    }
    return Picture ? End : At;
}

std::vector<TShapedGlyph> ShapeRun(TFontFace& Face, const std::u32string& Codes, std::size_t Start,
                                   std::size_t Length, bool RightToLeft, TScript Script)
{
    std::vector<TShapedGlyph> Glyphs;
    // The HarfBuzz font is made once per face and kept in it, and its load flags are set only
    // then.
    if (!Face.Shaper) {
        Face.Shaper = hb_ft_font_create(Face.Face, nullptr);
        // The advances FreeType gives the unshaped path: hinted, whole pixels; a bitmap face's
        // at its strike's size, scaled below.
        hb_ft_font_set_load_flags(Face.Shaper,
                                  FT_LOAD_DEFAULT |
                                      (Face.BitmapScale > 0 ? FT_LOAD_COLOR : FT_LOAD_NO_BITMAP));
    }
    // Scale is the bitmap strike's factor for a bitmap face, else 1.
    const double Scale = Face.BitmapScale > 0 ? Face.BitmapScale : 1;
    hb_buffer_t* Buffer = hb_buffer_create();
    // The whole of Codes goes in as context and only [Start, Start + Length) is shaped, so cluster
    // values stay indices into Codes.
    hb_buffer_add_utf32(Buffer, reinterpret_cast<const std::uint32_t*>(Codes.data()),
                        static_cast<int>(Codes.size()), static_cast<unsigned>(Start),
                        static_cast<int>(Length));
    hb_buffer_set_direction(Buffer, RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(Buffer, static_cast<hb_script_t>(Script));
    hb_buffer_set_language(Buffer, hb_language_get_default());
    hb_feature_t Off[2];
    unsigned FeatureCount = 0;
    // An emoji face joins a sequence into one picture by its ligatures.
    if (GlyphByGlyph(Script) && Face.BitmapScale == 0) {
        hb_feature_from_string("-kern", -1, &Off[0]);
        hb_feature_from_string("-liga", -1, &Off[1]);
        FeatureCount = 2;
    }
    hb_shape(Face.Shaper, Buffer, Off, FeatureCount);
    unsigned Count = 0;
    const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Count);
    const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &Count);
    // EmboldenStrength is in 64ths of a pixel and is rounded to whole pixels: 48 gives (48 + 32)
    // >> 6 = 1.
    const int Bolder = Face.Embolden ? static_cast<int>((Face.EmboldenStrength + 32) >> 6) : 0;
    Glyphs.reserve(Count);
    for (unsigned I = 0; I < Count; ++I) {
        TShapedGlyph G;
        G.Glyph = Infos[I].codepoint;
        G.Cluster = Infos[I].cluster;
        G.Advance = ShapedPixels(Positions[I].x_advance, Scale);
        // Only glyphs that advance get the extra width, so zero-advance marks stay where shaping
        // put them.
        if (G.Advance > 0)
            G.Advance += Bolder;
        G.XOffset = ShapedPixels(Positions[I].x_offset, Scale);
        // HarfBuzz's y grows upwards, so negating it gives the downwards YOffset.
        G.YOffset = -ShapedPixels(Positions[I].y_offset, Scale);
        Glyphs.push_back(G);
    }
    hb_buffer_destroy(Buffer);
    return Glyphs;
}
