#include "platform/gfx/textshaping.h"

#include <hb-ft.h>
#include <hb.h>

#include <cmath>

const TScript ScriptCommon = HB_SCRIPT_COMMON;

namespace {

hb_unicode_funcs_t* UnicodeFuncs()
{
    static hb_unicode_funcs_t* Funcs = hb_unicode_funcs_get_default();
    return Funcs;
}

int ShapedPixels(hb_position_t V)
{
    return static_cast<int>(std::lround(V / 64.0));
}

// Scripts whose text the classic calls draw glyph by glyph: no kerning and no ligatures, so
// that such text measures the same in a line of any other script.
bool GlyphByGlyph(TScript Script)
{
    return Script == HB_SCRIPT_LATIN || Script == HB_SCRIPT_GREEK || Script == HB_SCRIPT_CYRILLIC ||
           Script == HB_SCRIPT_COMMON || Script == HB_SCRIPT_INHERITED;
}

} // namespace

TScript ScriptOf(char32_t Code)
{
    const hb_script_t Script = hb_unicode_script(UnicodeFuncs(), Code);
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

std::vector<TShapedGlyph> ShapeRun(TFontFace& Face, const std::u32string& Codes, std::size_t Start,
                                   std::size_t Length, bool RightToLeft, TScript Script)
{
    std::vector<TShapedGlyph> Glyphs;
    if (!Face.Shaper) {
        Face.Shaper = hb_ft_font_create(Face.Face, nullptr);
        // The advances FreeType gives the unshaped path: hinted, whole pixels.
        hb_ft_font_set_load_flags(Face.Shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    }
    hb_buffer_t* Buffer = hb_buffer_create();
    hb_buffer_add_utf32(Buffer, reinterpret_cast<const std::uint32_t*>(Codes.data()),
                        static_cast<int>(Codes.size()), static_cast<unsigned>(Start),
                        static_cast<int>(Length));
    hb_buffer_set_direction(Buffer, RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(Buffer, static_cast<hb_script_t>(Script));
    hb_buffer_set_language(Buffer, hb_language_get_default());
    hb_feature_t Off[2];
    unsigned FeatureCount = 0;
    if (GlyphByGlyph(Script)) {
        hb_feature_from_string("-kern", -1, &Off[0]);
        hb_feature_from_string("-liga", -1, &Off[1]);
        FeatureCount = 2;
    }
    hb_shape(Face.Shaper, Buffer, Off, FeatureCount);
    unsigned Count = 0;
    const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(Buffer, &Count);
    const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(Buffer, &Count);
    const int Bolder = Face.Embolden ? static_cast<int>((Face.EmboldenStrength + 32) >> 6) : 0;
    Glyphs.reserve(Count);
    for (unsigned I = 0; I < Count; ++I) {
        TShapedGlyph G;
        G.Glyph = Infos[I].codepoint;
        G.Cluster = Infos[I].cluster;
        G.Advance = ShapedPixels(Positions[I].x_advance);
        if (G.Advance > 0)
            G.Advance += Bolder;
        G.XOffset = ShapedPixels(Positions[I].x_offset);
        G.YOffset = -ShapedPixels(Positions[I].y_offset);
        Glyphs.push_back(G);
    }
    hb_buffer_destroy(Buffer);
    return Glyphs;
}
