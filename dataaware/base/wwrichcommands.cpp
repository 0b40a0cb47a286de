// dataaware/base/wwrichcommands.cpp: the editing commands of TwwCustomRichEdit that change the
// selection's characters and paragraphs: font, effects, bullets, paragraph format, highlight.
#include "dataaware/base/wwrichcommands.h"

#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichhighlight.h"
#include "dataaware/base/wwrichintl.h"
#include "dataaware/base/wwrichmeasure.h"
#include "dataaware/base/wwrichmemorystream.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/gfx/color.h"
#include "platform/stdctrls/paraattributes.h"
#include "platform/stdctrls/richconversion.h"
#include "platform/stdctrls/textattributes.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>

// Walks the items in enum order and ORs the PFM_ flag at the same index of Bits, so the enum and
// the table must keep the same order. For example, {pmAlignment, pmTabStops} gives PFM_ALIGNMENT |
// PFM_TABSTOPS.
DWORD ParagraphMaskBits(TwwParagraphMask Mask)
{
    static constexpr DWORD Bits[] = {PFM_ALIGNMENT,   PFM_NUMBERING,   PFM_OFFSET,
                                     PFM_RIGHTINDENT, PFM_STARTINDENT, PFM_TABSTOPS,
                                     PFM_SPACEBEFORE, PFM_SPACEAFTER,  PFM_LINESPACING};
    DWORD Result = 0;
    for (int I = pmAlignment; I <= pmLineSpacing; ++I)
        if (Mask.Contains(static_cast<TwwParagraphMaskItem>(I)))
            Result |= Bits[I];
    return Result;
}

DWORD EffectBitOf(unsigned Kind)
{
    static constexpr DWORD Bits[] = {CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT};
    // Kinds 0 to 3 index the table, from rekBold to rekStrikeOut; any kind from 4 up gives 0,
    // which ToggleSelectionEffect treats as nothing to do.
    return Kind < 4 ? Bits[Kind] : 0;
}

DWORD WithEffect(DWORD Effects, DWORD Bit, bool SetIt)
{
    // With Effects = CFE_BOLD | CFE_ITALIC and Bit = CFE_BOLD, clearing gives CFE_ITALIC, and
    // setting returns the value unchanged.
    return SetIt ? (Effects | Bit) : (Effects & ~Bit);
}

void TwwCustomRichEdit::SetSelectionFont(const std::string& FaceName, int Size, TColor Color,
                                         TFontStyles Style)
{
    CHARFORMAT2 Format;
    // The four effect masks are always present, so effects missing from Style are cleared rather
    // than left mixed. Colour joins the mask only when Color is not clNone, which leaves each
    // character's own colour in place.
    Format.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET | CFM_FACE | CFM_SIZE;
    if (Color != clNone) {
        Format.dwMask |= CFM_COLOR;
        Format.crTextColor = ColorRefOf(ColorToRGB(Color));
    }
    // The face name is cut to LF_FACESIZE - 1 bytes, so the terminating zero always fits.
    const std::size_t Length = std::min<std::size_t>(FaceName.size(), LF_FACESIZE - 1);
    std::memcpy(Format.szFaceName, FaceName.data(), Length);
    Format.szFaceName[Length] = '\0';
    // The charset follows the face, falling back to the control font's charset through
    // CharsetForFace.
    Format.bCharSet = CharsetForFace(FaceName);
    if (Style.Contains(fsBold))
        Format.dwEffects |= CFE_BOLD;
    if (Style.Contains(fsItalic))
        Format.dwEffects |= CFE_ITALIC;
    if (Style.Contains(fsUnderline))
        Format.dwEffects |= CFE_UNDERLINE;
    if (Style.Contains(fsStrikeOut))
        Format.dwEffects |= CFE_STRIKEOUT;
    // Size is in points, and the control wants twips at 20 per point, so 12 becomes 240.
    Format.yHeight = Size * 20;
    SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
}

// The effect's bit is set or cleared as a bit: adding it as a number would carry into the next
// effect when it is already there.
void TwwCustomRichEdit::ToggleSelectionEffect(Byte Kind, bool SetIt)
{
    const DWORD Bit = EffectBitOf(Kind);
    if (Bit == 0)
        return;
    CHARFORMAT2 Format;
    // The selection's current effects are read first, and dwMask = Bit limits the set to that one
    // effect, so every other effect stays as it was.
    SendMessage(Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    Format.dwMask = Bit;
    Format.dwEffects = WithEffect(Format.dwEffects, Bit, SetIt);
    SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
}

void TwwCustomRichEdit::SetBullets(bool On)
{
    BeginFieldEdit();
    if (On)
        SetParagraphFormat({pmNumbering, pmOffset}, {}, true, 720, 0, 0, 0, nullptr, 0, 0, 0, 0);
    else
        Paragraph()->SetNumbering(nsNone);
}

namespace {

// Matches the localized texts of the paragraph dialog; any text matching none of them, including
// an empty one, becomes centred.
WORD AlignmentOf(const std::string& Text)
{
    const TwwRichEditParagraphDlg* Texts = RichEditIntlTexts().ParagraphDialog();
    if (Text == Texts->AlignLeft())
        return PFA_LEFT;
    if (Text == Texts->AlignRight())
        return PFA_RIGHT;
    if (Text == Texts->AlignJustify())
        return PFA_JUSTIFY;
    return PFA_CENTER;
}

} // namespace

void TwwCustomRichEdit::SetParagraphFormat(TwwParagraphMask Mask, const std::string& Alignment,
                                           bool Bullet, int Offset, int RightIndent,
                                           int StartIndent, int TabCount, const int* Tabs,
                                           int SpaceBefore, int SpaceAfter, int LineSpacing,
                                           int LineSpacingKind)
{
    BeginFieldEdit();
    PARAFORMAT2 Format;
    // Older controls get the shorter PARAFORMAT size, so they accept the message.
    if (FRichEditVersion < 2)
        Format.cbSize = sizeof(PARAFORMAT);
    Format.dwMask = ParagraphMaskBits(Mask);
    Format.wNumbering = Bullet ? PFN_BULLET : 0;
    Format.dxStartIndent = StartIndent;
    Format.dxRightIndent = RightIndent;
    Format.dxOffset = Offset;
    Format.dySpaceBefore = SpaceBefore;
    Format.dySpaceAfter = SpaceAfter;
    Format.wAlignment = AlignmentOf(Alignment);
    // One and a half and double spacing go out as the multiple rule, in twentieths of a line: 30
    // is 1.5 lines and 40 is 2. The other kinds share the rich edit's rule numbers, so they pass
    // straight through with LineSpacing.
    if (LineSpacingKind == rlsOneAndAHalf || LineSpacingKind == rlsDouble) {
        Format.bLineSpacingRule = rlsMultiple;
        Format.dyLineSpacing = LineSpacingKind == rlsOneAndAHalf ? 30 : 40;
    } else {
        Format.bLineSpacingRule = static_cast<BYTE>(LineSpacingKind);
        Format.dyLineSpacing = LineSpacing;
    }
    if (Mask.Contains(pmTabStops)) {
        // TabCount is clamped to 0..MAX_TAB_STOPS so rgxTabs is never overrun; a null Tabs copies
        // no positions.
        const int Count = std::clamp(TabCount, 0, MAX_TAB_STOPS);
        Format.cTabCount = static_cast<SHORT>(Count);
        for (int I = 0; I < Count && Tabs != nullptr; ++I)
            Format.rgxTabs[I] = Tabs[I];
    }
    SendMessage(Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

void TwwCustomRichEdit::GetParagraphFormat(PARAFORMAT2& Format) const
{
    // Format is reset first, so without a window the caller gets a zeroed structure.
    Format = PARAFORMAT2();
    if (FRichEditVersion < 2)
        Format.cbSize = sizeof(PARAFORMAT);
    if (HandleAllocated())
        SendMessage(WindowHandle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

void TwwCustomRichEdit::GetParagraphIndents(int& Offset, int& RightIndent, int& StartIndent) const
{
    PARAFORMAT Format;
    if (HandleAllocated())
        SendMessage(WindowHandle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
    Offset = Format.dxOffset;
    RightIndent = Format.dxRightIndent;
    StartIndent = Format.dxStartIndent;
}

void TwwCustomRichEdit::SetSelectionHighlight(TColor Color)
{
    if (FRichEditVersion < 2)
        return;
    // -1 means no highlight: the highlight codes are stripped from the selection's RTF, and the
    // back colour is set to the control's own colour.
    if (Color == TColor(-1)) {
        RemoveSelectionHighlight();
        Color = TCustomRichEdit::Color();
    }
    CHARFORMAT2 Format;
    Format.dwMask = CFM_BACKCOLOR;
    Format.crBackColor = ColorRefOf(ColorToRGB(Color));
    SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    SetSelLength(0);
}

TColor TwwCustomRichEdit::GetSelectionBackColor() const
{
    // Without a window, or on version 1, the control's colour stands for the selection's back
    // colour.
    if (FRichEditVersion < 2 || !HandleAllocated())
        return TCustomRichEdit::Color();
    CHARFORMAT2 Format;
    SendMessage(WindowHandle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    return static_cast<TColor>(Format.crBackColor);
}

// Streams the selection out as RTF into memory, removes the highlight control words, and streams
// the result back in over the selection.
void TwwCustomRichEdit::RemoveSelectionHighlight()
{
    TwwRichMemoryStream Selection;
    std::unique_ptr<TConversion> Converter = DefaultConverter();
    TRichEditStreamInfo Transfer;
    Transfer.Converter = Converter.get();
    Transfer.Stream = &Selection;
    EDITSTREAM Edit;
    Edit.dwCookie = reinterpret_cast<std::uintptr_t>(&Transfer);
    Edit.pfnCallback = RichEditStreamSave;
    SendMessage(Handle(), EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&Edit));
    // The buffer is sized to the stream before reading, and an empty selection skips the read.
    std::string Rtf(static_cast<std::size_t>(Selection.Size()), '\0');
    Selection.SetPosition(0);
    if (!Rtf.empty())
        Selection.ReadBuffer(Rtf.data(), static_cast<int64_t>(Rtf.size()));
    const std::string Cleared = RemoveHighlightControlWords(Rtf);
    TwwRichMemoryStream Back;
    if (!Cleared.empty())
        Back.WriteBuffer(Cleared.data(), static_cast<int64_t>(Cleared.size()));
    Back.SetPosition(0);
    StreamInRichText(&Back, true, 0);
}

bool TwwCustomRichEdit::CanRedo() const
{
    return HandleAllocated() && SendMessage(WindowHandle(), EM_CANREDO, 0, 0) != 0;
}

int TwwCustomRichEdit::ParseMeasurement(const std::string& Text) const
{
    return wwrichmeasure::ParseMeasurement(Text, FMeasurementUnits);
}

double TwwCustomRichEdit::TwipsToUnits(int Twips) const
{
    return wwrichmeasure::TwipsToUnits(Twips, FMeasurementUnits);
}

std::string TwwCustomRichEdit::FormatMeasurement(double Value) const
{
    return wwrichmeasure::FormatMeasurement(Value, FMeasurementUnits);
}

std::string TwwCustomRichEdit::FormatMeasurementRounded(int Step, double Value) const
{
    return wwrichmeasure::FormatMeasurementRounded(Step, Value, FMeasurementUnits);
}

void TwwCustomRichEdit::ExecuteFontDialog()
{
    if (FFontDialog == nullptr)
        return;
    TTextAttributes* Selection = SelAttributes();
    TFont* Font = FFontDialog->Font();
    Font->SetName(Selection->Name());
    Font->SetStyle(Selection->Style());
    const TColor Before = Selection->Color();
    Font->SetColor(Before);
    Font->SetSize(Selection->Size());
    Font->SetPitch(Selection->Pitch());
    TFontDialogOptions Options = FFontDialog->Options();
    // The dialog's WYSIWYG option follows whether the edit width tracks the printer.
    if (UsesPrinterWidth())
        Options.Include(fdWysiwyg);
    else
        Options.Exclude(fdWysiwyg);
    FFontDialog->SetOptions(Options);
    // A cancelled dialog changes nothing and begins no field edit.
    if (!FFontDialog->Execute())
        return;
    BeginFieldEdit();
    // The colour the selection had is left alone, so that mixed colours stay.
    const TColor Chosen = Font->Color() == Before ? clNone : Font->Color();
    SetSelectionFont(Font->Name(), Font->Size(), Chosen, Font->Style());
}
