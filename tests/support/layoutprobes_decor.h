// tests/support/layoutprobes_decor.h: what the layout inspector must know of the decorative
// controls: an effect label's layers reach beyond its glyphs.
#pragma once

#include "tests/support/layoutinspector.h"

#include "controls/decor/eslabel.h"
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

inline TLayoutInspector& AddDecorProbes(TLayoutInspector& Inspector)
{
    return Inspector.AddProbe(EffectLabelProbe);
}

} // namespace TestSupport
