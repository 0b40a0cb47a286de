// Fonts of character formats.
#include "platform/richtext/richfonts.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// A face for a format that names none, or one the screen does not know: by its pitch, then its
// family; empty (the default face) when neither says anything.
std::string FaceByPitchAndFamily(std::uint8_t PitchAndFamily)
{
    // The family sits in the high four bits and the pitch in the low two, so a fixed pitch picks
    // the monospaced face whatever family the byte names, and a variable pitch falls through to
    // the family.
    const int Family = PitchAndFamily & 0xF0;
    if ((PitchAndFamily & 3) == FIXED_PITCH || Family == FF_MODERN)
        return "Courier New";
    if (Family == FF_ROMAN)
        return "Times New Roman";
    if (Family == FF_SWISS)
        return "Arial";
    return {};
}

// Asked of the font configuration once per face.
bool FaceKnown(const std::string& Face)
{
    // The cache lasts as long as the process and is shared by every caller, hence the lock held
    // through lookup and insert. Each face costs at most one configuration query, and a false
    // answer is kept just like a true one.
    static std::mutex Mutex;
    static std::unordered_map<std::string, bool> Known;
    std::lock_guard<std::mutex> Lock(Mutex);
    auto It = Known.find(Face);
    if (It == Known.end()) {
        // What an empty face maps to is the configuration's default. A face that maps to something
        // else, that is the default itself (case ignored), or that is installed as a family counts
        // as known.
        static const std::string Fallback = MapFaceName({});
        const bool Found = MapFaceName(Face) != Fallback ||
                           LowerCase(Face) == LowerCase(Fallback) || FontFamilyInstalled(Face);
        It = Known.emplace(Face, Found).first;
    }
    return It->second;
}

} // namespace

TFontRequest RichFontRequest(const TRichCharFormat& Format, int DpiY)
{
    TFontRequest R;
    // Symbol faces draw their own byte table; the run holds Unicode, which a Unicode face draws.
    const std::string Face = LowerCase(Format.FaceName);
    R.FaceName =
        Face == "symbol" || Face == "wingdings" ? std::string("DejaVu Sans") : Format.FaceName;
    // The pitch-and-family face replaces the named one only when that byte gives a face and the
    // named face is empty or unknown, so a known face is never overridden.
    if (const std::string ByPitch = FaceByPitchAndFamily(Format.PitchAndFamily);
        !ByPitch.empty() && (R.FaceName.empty() || !FaceKnown(R.FaceName)))
        R.FaceName = ByPitch;
    // Twips to pixels at 1440 per inch: 200 twips at 96 dpi is 13. The height is made at least one
    // pixel, then stored negated.
    R.Height = -std::max(1, MulDiv(Format.Height, DpiY, 1440));
    R.Weight = Format.Has(reBold) ? FW_BOLD : FW_NORMAL;
    R.Italic = Format.Has(reItalic);
    R.Underline = Format.Has(reUnderline) || Format.Link;
    R.StrikeOut = Format.Has(reStrikeOut);
    R.CharSet = Format.Charset == SYMBOL_CHARSET ? DEFAULT_CHARSET : Format.Charset;
    // Only the pitch bits go into the request; the family bits served only to choose the face
    // above.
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
    // Going through RichFontRequest keeps the canvas font and the instance RichFont measures with
    // built from one request. Any weight at or above FW_BOLD becomes the bold style.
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
    // Both are zeroed so that a rotation left on the canvas font by earlier drawing does not carry
    // into this run.
    Font->SetEscapement(0);
    Font->SetOrientation(0);
}
