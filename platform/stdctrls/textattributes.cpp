/*
 * Reads and writes one rich edit's character format, either its selection or its default text as
 * FType picks, one attribute at a time. Each getter fills a CHARFORMAT through GetAttributes
 * (EM_GETCHARFORMAT) and picks out one member. Each setter fills only the members named in dwMask
 * and sends them through SetAttributes (EM_SETCHARFORMAT), so the rest of the format stays as it
 * was. Neither touches anything while the rich edit has no window handle. Assign and AssignTo copy
 * between this and a TFont member by member.
 */
#include "platform/stdctrls/textattributes.h"

#include "platform/gfx/color.h"
#include "platform/gfx/fontengine.h"
#include "platform/richtext/richedit.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <cstring>

namespace {

int ScreenLogPixels()
{
    // Falls back to 96 pixels per inch while there is no Screen object.
    return Screen != nullptr ? Screen->PixelsPerInch() : 96;
}

} // namespace

TTextAttributes::TTextAttributes(TCustomRichEdit* RichEdit, TAttributeType AttributeType)
    : FRichEdit(RichEdit), FType(AttributeType)
{
}

void TTextAttributes::GetAttributes(CHARFORMAT& Format) const
{
    // Reset first, so that without a window the getters read this reset structure; the flag picks
    // the selection or, as 0, the default text.
    Format = CHARFORMAT();
    if (FRichEdit->HandleAllocated())
        SendMessage(FRichEdit->Handle(), EM_GETCHARFORMAT,
                    FType == atSelected ? UINT(SCF_SELECTION) : 0u,
                    reinterpret_cast<LPARAM>(&Format));
}

void TTextAttributes::SetAttributes(CHARFORMAT& Format)
{
    if (FRichEdit->HandleAllocated())
        SendMessage(FRichEdit->Handle(), EM_SETCHARFORMAT,
                    FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                    reinterpret_cast<LPARAM>(&Format));
}

TFontCharset TTextAttributes::Charset() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    return Format.bCharSet;
}

void TTextAttributes::SetCharset(TFontCharset Value)
{
    CHARFORMAT Format;
    Format.dwMask = CFM_CHARSET;
    Format.bCharSet = Value;
    SetAttributes(Format);
}

TColor TTextAttributes::Color() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    if (Format.dwEffects & CFE_AUTOCOLOR)
        return clWindowText;
    return static_cast<TColor>(Format.crTextColor);
}

void TTextAttributes::SetColor(TColor Value)
{
    CHARFORMAT Format;
    Format.dwMask = CFM_COLOR;
    // clWindowText stands for the automatic colour both ways: here it sets CFE_AUTOCOLOR, and
    // Color() returns it whenever that effect is on.
    if (Value == clWindowText)
        Format.dwEffects = CFE_AUTOCOLOR;
    else
        Format.crTextColor = ColorRefOf(ColorToRGB(Value));
    SetAttributes(Format);
}

TConsistentAttributes TTextAttributes::ConsistentAttributes() const
{
    TConsistentAttributes Result;
    // Consistency only has meaning for the selection, so for default text or without a window the
    // set stays empty.
    if (!FRichEdit->HandleAllocated() || FType != atSelected)
        return Result;
    CHARFORMAT Format;
    GetAttributes(Format);
    const struct {
        DWORD Mask;
        TConsistentAttribute Attribute;
    } Bits[] = {{CFM_BOLD, caBold},           {CFM_COLOR, caColor},
                {CFM_FACE, caFace},           {CFM_ITALIC, caItalic},
                {CFM_SIZE, caSize},           {CFM_STRIKEOUT, caStrikeOut},
                {CFM_UNDERLINE, caUnderline}, {CFM_PROTECTED, caProtected}};
    // On a selection EM_GETCHARFORMAT clears the mask bit of each attribute that varies across it.
    // For example, text half bold and all italic keeps CFM_ITALIC but loses CFM_BOLD, giving
    // caItalic without caBold.
    for (const auto& Bit : Bits)
        if (Format.dwMask & Bit.Mask)
            Result.Include(Bit.Attribute);
    return Result;
}

std::string TTextAttributes::Name() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    // strnlen stops at LF_FACESIZE, so a face name filling the whole field still gives a bounded
    // string.
    return std::string(Format.szFaceName, strnlen(Format.szFaceName, LF_FACESIZE));
}

void TTextAttributes::SetName(const std::string& Value)
{
    CHARFORMAT Format;
    Format.dwMask = CFM_FACE;
    // At most LF_FACESIZE - 1 bytes are copied, so a longer name is cut short.
    std::memcpy(Format.szFaceName, Value.data(),
                std::min<std::size_t>(Value.size(), LF_FACESIZE - 1));
    SetAttributes(Format);
}

TFontPitch TTextAttributes::Pitch() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    // Only the low two bits hold the pitch; the family bits above them are ignored.
    switch (Format.bPitchAndFamily & 0x03) {
    case FIXED_PITCH:
        return fpFixed;
    case VARIABLE_PITCH:
        return fpVariable;
    default:
        return fpDefault;
    }
}

void TTextAttributes::SetPitch(TFontPitch Value)
{
    CHARFORMAT Format;
    // Reading the format first makes the face name sent with CFM_FACE the one already in use, so
    // only the pitch changes.
    GetAttributes(Format);
    Format.dwMask = CFM_FACE; // the pitch travels with the face
    Format.bPitchAndFamily = static_cast<BYTE>(Value == fpFixed      ? FIXED_PITCH
                                               : Value == fpVariable ? VARIABLE_PITCH
                                                                     : 0);
    SetAttributes(Format);
}

bool TTextAttributes::Protected() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    return (Format.dwEffects & CFE_PROTECTED) != 0;
}

void TTextAttributes::SetProtected(bool Value)
{
    CHARFORMAT Format;
    Format.dwMask = CFM_PROTECTED;
    Format.dwEffects = Value ? DWORD(CFE_PROTECTED) : 0u;
    SetAttributes(Format);
}

int TTextAttributes::Size() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    // yHeight counts twentieths of a point and the division truncates: 250 gives 12 points.
    return Format.yHeight / 20;
}

void TTextAttributes::SetSize(int Value)
{
    CHARFORMAT Format;
    Format.dwMask = CFM_SIZE;
    Format.yHeight = Value * 20;
    SetAttributes(Format);
}

int TTextAttributes::Height() const
{
    // At 96 pixels per inch, 12 points gives 12 * 96 / 72 = 16 pixels.
    return Size() * ScreenLogPixels() / 72;
}

void TTextAttributes::SetHeight(int Value)
{
    // Truncates on the way to points, so a round trip can lose a pixel: 15 pixels at 96 pixels per
    // inch gives 11 points, which Height then reports as 14.
    SetSize(Value * 72 / ScreenLogPixels());
}

TFontStyles TTextAttributes::Style() const
{
    CHARFORMAT Format;
    GetAttributes(Format);
    TFontStyles Result;
    if (Format.dwEffects & CFE_BOLD)
        Result.Include(fsBold);
    if (Format.dwEffects & CFE_ITALIC)
        Result.Include(fsItalic);
    if (Format.dwEffects & CFE_UNDERLINE)
        Result.Include(fsUnderline);
    if (Format.dwEffects & CFE_STRIKEOUT)
        Result.Include(fsStrikeOut);
    return Result;
}

void TTextAttributes::SetStyle(TFontStyles Value)
{
    CHARFORMAT Format;
    // All four style bits are in the mask, so a style missing from Value is switched off rather
    // than left alone.
    Format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (Value.Contains(fsBold))
        Format.dwEffects |= CFE_BOLD;
    if (Value.Contains(fsItalic))
        Format.dwEffects |= CFE_ITALIC;
    if (Value.Contains(fsUnderline))
        Format.dwEffects |= CFE_UNDERLINE;
    if (Value.Contains(fsStrikeOut))
        Format.dwEffects |= CFE_STRIKEOUT;
    SetAttributes(Format);
}

void TTextAttributes::Assign(const TPersistent* Source)
{
    // Pitch goes after Name because SetPitch resends the current face, which by then is the new
    // one; the protected flag is not copied.
    if (const auto* Font = dynamic_cast<const TFont*>(Source)) {
        SetColor(Font->Color());
        SetName(Font->Name());
        SetCharset(Font->Charset());
        SetStyle(Font->Style());
        SetSize(Font->Size());
        SetPitch(Font->Pitch());
    } else if (const auto* Other = dynamic_cast<const TTextAttributes*>(Source)) {
        SetColor(Other->Color());
        SetName(Other->Name());
        SetCharset(Other->Charset());
        SetStyle(Other->Style());
        SetSize(Other->Size());
        SetPitch(Other->Pitch());
    } else {
        TPersistent::Assign(Source);
    }
}

void TTextAttributes::AssignTo(TPersistent* Dest) const
{
    // A TFont receives the same six members that Assign takes from one; any other destination goes
    // to the base class.
    if (auto* Font = dynamic_cast<TFont*>(Dest)) {
        Font->SetColor(Color());
        Font->SetName(Name());
        Font->SetCharset(Charset());
        Font->SetStyle(Style());
        Font->SetSize(Size());
        Font->SetPitch(Pitch());
    } else {
        TPersistent::AssignTo(Dest);
    }
}
