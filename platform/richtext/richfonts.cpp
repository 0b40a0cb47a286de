// Fonts of character formats.
#include "platform/richtext/richfonts.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>

TFontRequest RichFontRequest(const TRichCharFormat& Format, int DpiY)
{
    TFontRequest R;
    // Symbol faces draw their own byte table; the run holds Unicode, which a Unicode face draws.
    const std::string Face = LowerCase(Format.FaceName);
    R.FaceName =
        Face == "symbol" || Face == "wingdings" ? std::string("DejaVu Sans") : Format.FaceName;
    R.Height = -std::max(1, MulDiv(Format.Height, DpiY, 1440));
    R.Weight = Format.Has(reBold) ? FW_BOLD : FW_NORMAL;
    R.Italic = Format.Has(reItalic);
    R.Underline = Format.Has(reUnderline) || Format.Link;
    R.StrikeOut = Format.Has(reStrikeOut);
    R.CharSet = Format.Charset == SYMBOL_CHARSET ? DEFAULT_CHARSET : Format.Charset;
    const int Pitch = Format.PitchAndFamily & 3;
    R.PitchAndFamily = Pitch == FIXED_PITCH      ? FIXED_PITCH
                       : Pitch == VARIABLE_PITCH ? VARIABLE_PITCH
                                                 : DEFAULT_PITCH;
    return R;
}

std::shared_ptr<TFontInstance> RichFont(const TRichCharFormat& Format, int DpiY)
{
    return TFontInstance::Get(RichFontRequest(Format, DpiY));
}

void SelectRichFont(TCanvas* Canvas, const TRichCharFormat& Format, int DpiY)
{
    const TFontRequest R = RichFontRequest(Format, DpiY);
    TFont* Font = Canvas->Font();
    Font->SetName(R.FaceName);
    Font->SetHeight(R.Height);
    TFontStyles Style;
    if (R.Weight >= FW_BOLD)
        Style.Include(fsBold);
    if (R.Italic)
        Style.Include(fsItalic);
    if (R.Underline)
        Style.Include(fsUnderline);
    if (R.StrikeOut)
        Style.Include(fsStrikeOut);
    Font->SetStyle(Style);
    Font->SetCharset(static_cast<TFontCharset>(R.CharSet));
    Font->SetPitch(R.PitchAndFamily == FIXED_PITCH      ? fpFixed
                   : R.PitchAndFamily == VARIABLE_PITCH ? fpVariable
                                                        : fpDefault);
    Font->SetEscapement(0);
    Font->SetOrientation(0);
}
