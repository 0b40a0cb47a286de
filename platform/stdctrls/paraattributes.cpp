/*
 * Reads and writes the paragraph format of a rich edit's window through EM_GETPARAFORMAT and
 * EM_SETPARAFORMAT. Each getter fetches the whole format and converts it. Each setter sends one
 * field named in dwMask, converting points to the window's twips (20 per point). Without a window
 * handle, reads give a zeroed format and writes are dropped. SetNumbering and Assign rely on the
 * order of these calls: the numbering moves the left indent, and the tab stops raise the count
 * before it is cut.
 */
#include "platform/stdctrls/paraattributes.h"

#include "platform/richtext/richedit.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>

void TParaAttributes::GetAttributes(PARAFORMAT& Format) const
{
    // Zeroing first means that, with no handle, every getter reports left alignment, no indents,
    // no bullet and no tabs.
    Format = PARAFORMAT();
    if (FRichEdit->HandleAllocated())
        SendMessage(FRichEdit->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

void TParaAttributes::SetAttributes(PARAFORMAT& Format)
{
    if (FRichEdit->HandleAllocated())
        SendMessage(FRichEdit->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

TAlignment TParaAttributes::Alignment() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    switch (Format.wAlignment) {
    case PFA_RIGHT:
        return taRightJustify;
    case PFA_CENTER:
        return taCenter;
    default:
        return taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment Value)
{
    PARAFORMAT Format;
    // Only the field named in dwMask is applied, so the other paragraph settings stay as they are.
    Format.dwMask = PFM_ALIGNMENT;
    Format.wAlignment = Value == taRightJustify ? PFA_RIGHT
                        : Value == taCenter     ? PFA_CENTER
                                                : PFA_LEFT;
    SetAttributes(Format);
}

int TParaAttributes::FirstIndent() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    // Twips to points, truncating: 720 twips gives 36 and 30 twips gives 1.
    return Format.dxStartIndent / 20;
}

void TParaAttributes::SetFirstIndent(int Value)
{
    PARAFORMAT Format;
    Format.dwMask = PFM_STARTINDENT;
    Format.dxStartIndent = Value * 20;
    SetAttributes(Format);
}

int TParaAttributes::LeftIndent() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    return Format.dxOffset / 20;
}

void TParaAttributes::SetLeftIndent(int Value)
{
    PARAFORMAT Format;
    Format.dwMask = PFM_OFFSET;
    Format.dxOffset = Value * 20;
    SetAttributes(Format);
}

int TParaAttributes::RightIndent() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    return Format.dxRightIndent / 20;
}

void TParaAttributes::SetRightIndent(int Value)
{
    PARAFORMAT Format;
    Format.dwMask = PFM_RIGHTINDENT;
    Format.dxRightIndent = Value * 20;
    SetAttributes(Format);
}

TNumberingStyle TParaAttributes::Numbering() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    return Format.wNumbering == PFN_BULLET ? nsBullet : nsNone;
}

void TParaAttributes::SetNumbering(TNumberingStyle Value)
{
    // A bullet only raises the left indent to 10 points when it is smaller; removing it always
    // sets the indent back to 0.
    if (Value == nsBullet) {
        if (LeftIndent() < 10)
            SetLeftIndent(10);
    } else {
        SetLeftIndent(0);
    }
    PARAFORMAT Format;
    Format.dwMask = PFM_NUMBERING;
    Format.wNumbering = Value == nsBullet ? PFN_BULLET : 0;
    SetAttributes(Format);
}

int TParaAttributes::Tab(int Index) const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    // An index outside the stop array reads as 0 rather than touching rgxTabs.
    if (Index < 0 || Index >= MAX_TAB_STOPS)
        return 0;
    return Format.rgxTabs[Index] / 20;
}

void TParaAttributes::SetTab(int Index, int Value)
{
    // Out-of-range indexes are ignored without a message being sent.
    if (Index < 0 || Index >= MAX_TAB_STOPS)
        return;
    PARAFORMAT Format;
    // The current stops are read first so that the whole array, sent with PFM_TABSTOPS, keeps the
    // other stops.
    GetAttributes(Format);
    Format.dwMask = PFM_TABSTOPS;
    // The tab set is among the stops, however few there were.
    if (Format.cTabCount <= Index)
        Format.cTabCount = static_cast<SHORT>(Index + 1);
    Format.rgxTabs[Index] = Value * 20;
    SetAttributes(Format);
}

int TParaAttributes::TabCount() const
{
    PARAFORMAT Format;
    GetAttributes(Format);
    return Format.cTabCount;
}

void TParaAttributes::SetTabCount(int Value)
{
    PARAFORMAT Format;
    GetAttributes(Format);
    Format.dwMask = PFM_TABSTOPS;
    // The count is kept between 0 and MAX_TAB_STOPS; for example, -3 becomes 0.
    Format.cTabCount = static_cast<SHORT>(std::clamp(Value, 0, int(MAX_TAB_STOPS)));
    SetAttributes(Format);
}

void TParaAttributes::Assign(const TPersistent* Source)
{
    // Any source that is not TParaAttributes goes to TPersistent::Assign.
    const auto* Other = dynamic_cast<const TParaAttributes*>(Source);
    if (Other == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The numbering first: setting it moves the indent, which then takes the copied one.
    SetAlignment(Other->Alignment());
    SetNumbering(Other->Numbering());
    SetFirstIndent(Other->FirstIndent());
    SetLeftIndent(Other->LeftIndent());
    SetRightIndent(Other->RightIndent());
    // Each SetTab raises the count only as far as it needs to. SetTabCount then cuts any stops the
    // target had beyond the source's: a target with 5 stops copying 3 keeps 5 after the loop and
    // ends with 3.
    const int Count = Other->TabCount();
    for (int I = 0; I < Count; ++I)
        SetTab(I, Other->Tab(I));
    SetTabCount(Count);
}
