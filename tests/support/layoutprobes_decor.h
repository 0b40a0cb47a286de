// tests/support/layoutprobes_decor.h: what the layout audit must know of the decorative
// controls: an effect label's layers reach beyond its glyphs; an explorer button draws its
// caption beside or under its picture.
#pragma once

#include "tests/support/layoutaudit.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "controls/decor/explbtnunit.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/textlayout.h"

namespace TestSupport {

// The caption's room gets the layers' reach: what EffectExtent adds to the plain text.
inline void EffectLabelProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Label = dynamic_cast<TEsCustomLabel*>(Control);
    if (Label == nullptr)
        return;
    for (TTextRoom& Text : Layout.Texts) {
        if (Text.What != "caption")
            continue;
        TCanvas Canvas;
        Canvas.SetFont(Label->Font());
        TRect Plain = Rect(0, 0, 0, 0);
        Canvas.DrawText(Text.Text, Plain,
                        DT_CALCRECT | DT_EXPANDTABS | (Label->ShowAccelChar() ? 0u : DT_NOPREFIX));
        const TSize Whole = Label->EffectExtent();
        Text.Reach = TSize{Whole.cx - Plain.Width(), Whole.cy - Plain.Height()};
    }
}

// The caption's room: the button's width less 2 pixels a side (and the arrow part of an Office
// drop-down), less the picture and its 2-pixel gap where the layout puts it.
inline void ExplorerButtonProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Button = dynamic_cast<TExplorerButton*>(Control);
    if (Button == nullptr || Button->Options().Contains(boIconOnly) || Button->Caption().empty())
        return;
    const int Width =
        Button->Width() - (Button->DropDownStyle() == ddsOffice ? explbtn::ArrowPart : 0);
    TRect Room = Rect(2, 0, Width - 2, Button->Height());
    if (!Button->Bitmap()->Empty()) {
        int PW = Button->Bitmap()->Width(), PH = Button->Bitmap()->Height();
        if (Button->ButtonSize() != bsCustom)
            PW = PH = Button->ButtonSize() == bsSmall ? 16 : 32;
        if (Button->DropDownStyle() == ddsIExplorer &&
            (Button->ExplorerPopup() != nullptr ||
             (Button->DropDownMenu() != nullptr && Button->Options().Contains(boPopupMark))))
            PW += 10;
        if (Button->Layout() == blBitmapTop || Button->Layout() == blBitmapBottom)
            Room.Bottom -= PH + 2;
        else
            Room.Right -= PW + 2;
    }
    Layout.Texts.emplace_back("caption", Button->Caption(), Button->Font(), Room,
                              Button->Options().Contains(boWordWrap) ? DT_WORDBREAK
                                                                     : DT_SINGLELINE);
}

inline TLayoutAudit& AddDecorProbes(TLayoutAudit& Auditor)
{
    return Auditor.AddProbe(EffectLabelProbe).AddProbe(ExplorerButtonProbe);
}

} // namespace TestSupport
