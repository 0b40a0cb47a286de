/*
 * Builds the line-series format page and keeps its controls in step with the series it edits. The
 * constructor lays out the controls and wires each change handler to write straight into FSeries.
 * FormShow finds the series through EmbeddedTag and fills the controls from it, raising FLoading
 * so the handlers don't write those values back. FormShow also adds the pointer page beside this
 * one, once per form.
 */
#include "chart/tools/customserieseditor.h"

#include "chart/core/customseries.h"
#include "chart/core/lineseries.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/seriespointereditor.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"

namespace {

// Calling RegisterCustomSeriesEditor from a namespace-scope initializer registers the class when
// this unit is initialized.
const bool customserieseditorRegistered = (RegisterCustomSeriesEditor(), true);

} // namespace

void RegisterCustomSeriesEditor()
{
    RegisterClass<TCustomSeriesEditor>();
}

TCustomSeriesEditor::TCustomSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)customserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(288);
    SetHeight(184);
    BLineBorder = NewControl<TButtonPen>(this, this, "BLineBorder", 8, 8, 81, 25, "&Border...");
    BLineColor = NewControl<TButtonColor>(this, this, "BLineColor", 97, 8, 80, 25, "&Color...");
    BBrush = NewControl<TButton>(this, this, "BBrush", 185, 8, 80, 25, "&Pattern...");
    GBStair = NewControl<TGroupBox>(this, this, "GBStair", 8, 40, 120, 62, "Line Mode:");
    CBStairs = NewControl<TCheckBox>(this, GBStair, "CBStairs", 8, 16, 100, 17, "&Stairs");
    CBInvStairs = NewControl<TCheckBox>(this, GBStair, "CBInvStairs", 8, 38, 100, 17, "&Inverted");
    CBColorEach = NewControl<TCheckBox>(this, this, "CBColorEach", 140, 44, 120, 17, "Color &Each");
    CBDark3D = NewControl<TCheckBox>(this, this, "CBDark3D", 140, 64, 120, 17, "&Dark 3D");
    CBStack = NewControl<TComboBox>(this, this, "CBStack", 64, 110, 100, 21);
    CBStack->SetStyle(csDropDownList);
    // The item order is the stack mode's order: ItemIndex is cast straight to TCustomSeriesStack
    // on change and set from the cast Stacked() on show, so reordering these strings mislabels
    // every mode.
    for (const char* Item : {"None", "Overlap", "Stack", "Stack 100%"})
        CBStack->Items()->Add(Item);
    NewLabelFor(this, this, "LStack", 8, 114, "S&tack:", CBStack);
    EHeight = NewControl<TEdit>(this, this, "EHeight", 64, 140, 40, 21, "0");
    // The height handler reads UDHeight's Position, kept between 0 and 100, rather than parsing
    // EHeight's text.
    UDHeight = NewUpDownFor(this, "UDHeight", EHeight, 0, 100);
    LHeight = NewLabelFor(this, this, "LHeight", 8, 144, "&Height 3D:", EHeight);
    CBClick = NewControl<TCheckBox>(this, this, "CBClick", 140, 84, 120, 17, "Clic&kable");

    OnShow = [this](TObject* S) { FormShow(S); };
    BBrush->OnClick = [this](TObject*) {
        if (FSeries != nullptr)
            ShowBrushDialog(this, FSeries->Brush());
    };
    // CBInvStairs is enabled or disabled here even while FLoading is set; only the write to the
    // series is held back.
    CBStairs->OnClick = [this](TObject*) {
        CBInvStairs->SetEnabled(CBStairs->Checked());
        if (FSeries != nullptr && !FLoading)
            FSeries->SetStairs(CBStairs->Checked());
    };
    CBInvStairs->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetInvertedStairs(CBInvStairs->Checked());
    };
    CBColorEach->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetColorEachPoint(CBColorEach->Checked());
    };
    CBDark3D->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetDark3D(CBDark3D->Checked());
    };
    CBStack->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetStacked(static_cast<TCustomSeriesStack>(CBStack->ItemIndex()));
    };
    // Besides FLoading, this waits until the form is showing, so edits to EHeight made while it is
    // hidden never reach LineHeight.
    EHeight->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading && Showing())
            FSeries->SetLineHeight(UDHeight->Position());
    };
    CBClick->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetClickableLine(CBClick->Checked());
    };
}

void TCustomSeriesEditor::FormShow(TObject*)
{
    // Any tag that is not a TCustomSeries, or no tag, returns at once and leaves the controls
    // untouched.
    FSeries = dynamic_cast<TCustomSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    // Border, pattern, stairs, dark 3-D and height apply only to line series; for other custom
    // series these controls are hidden and not filled.
    const bool Line = dynamic_cast<TLineSeries*>(FSeries.Get()) != nullptr;
    for (TControl* Control : std::initializer_list<TControl*>{BLineBorder, BBrush, GBStair,
                                                              CBDark3D, LHeight, EHeight, UDHeight})
        Control->SetVisible(Line);
    if (Line) {
        CBStairs->SetChecked(FSeries->Stairs());
        CBInvStairs->SetChecked(FSeries->InvertedStairs());
        CBInvStairs->SetEnabled(FSeries->Stairs());
        CBDark3D->SetChecked(FSeries->Dark3D());
        UDHeight->SetPosition(FSeries->LineHeight());
        BLineBorder->LinkPen(FSeries->LinePen());
    }
    CBColorEach->SetChecked(FSeries->ColorEachPoint());
    CBStack->SetItemIndex(static_cast<int>(FSeries->Stacked()));
    CBClick->SetChecked(FSeries->ClickableLine());
    BLineColor->LinkProperty(FSeries, "SeriesColor");
    // FPageAdded keeps the pointer page from being added again on later shows; without a parent
    // nothing is added and the next show tries again.
    if (Parent() != nullptr && !FPageAdded) {
        FPageAdded = true;
        AddPointerPage(Parent(), FSeries->Pointer(), "Point");
    }
    FLoading = false;
}
