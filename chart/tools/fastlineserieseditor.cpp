/*
 * Shows a fast-line series' line pen in the pen dialog as an embedded page, and passes color
 * choices on to the series.
 */
#include "chart/tools/fastlineserieseditor.h"

#include "chart/core/fastlineseries.h"
#include "chart/core/teebutton.h"
#include "chart/tools/embededitorform.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"

namespace {

// Registers the editor class during static initialization.
const bool fastlineserieseditorRegistered = (RegisterFastLineSeriesEditor(), true);

} // namespace

void RegisterFastLineSeriesEditor()
{
    RegisterClass<TFastLineSeriesEditor>();
}

TFastLineSeriesEditor::TFastLineSeriesEditor(TComponent* AOwner) : TPenDialog(AOwner)
{
    (void)fastlineserieseditorRegistered;
    BOk->SetVisible(false);
    BCancel->SetVisible(false);
    OnShow = [this](TObject* S) { FastLineShow(S); };
    const TNotifyEvent PenColorClick = BColor->OnClick;
    // The pen dialog's own color handler runs first, so the pen already holds the new color when
    // the series takes it.
    BColor->OnClick = [this, PenColorClick](TObject* S) {
        if (PenColorClick)
            PenColorClick(S);
        if (FSeries != nullptr && ThePen != nullptr)
            FSeries->SetSeriesColor(ThePen->Color());
        CBStyle->Repaint();
    };
}

void TFastLineSeriesEditor::FastLineShow(TObject* Sender)
{
    auto* Series = dynamic_cast<TFastLineSeries*>(EmbeddedTag(this));
    FSeries = Series;
    if (Series != nullptr)
        ThePen = Series->LinePen();
    FormShow(Sender);
}
