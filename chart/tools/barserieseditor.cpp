/*
 * Builds the bar-series "Format" page in code and ties each control to a setter on the series.
 * FormShow takes the series from the embedding form's tag and loads every control from it while
 * FLoading is set, so the handlers that check the flag do not write the loaded values back. On the
 * first show inside a parent, it also adds the "Stack" page to the owning series form. Every
 * control handler first checks for a null series, so controls touched before a successful show
 * change nothing.
 */
#include "chart/tools/barserieseditor.h"

#include "chart/core/custombarseries.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/stackbarserieseditor.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedigrad.h"
#include "chart/tools/teeediseri.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"

namespace {

// The combo index is cast straight to TBarStyle and back, so these names must stay in the same
// order as the TBarStyle values.
const char* const BarStyles[] = {"Rectangle", "Pyramid", "Invert. Pyramid", "Cylinder",
                                 "Ellipse",   "Arrow",   "Rect. Gradient",  "Cone"};

// Registration runs during static initialisation of this unit; the constructor's void cast keeps
// the flag referenced.
const bool barserieseditorRegistered = (RegisterBarSeriesEditor(), true);

} // namespace

void RegisterBarSeriesEditor()
{
    RegisterClass<TBarSeriesEditor>();
}

TBarSeriesEditor::TBarSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)barserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(313);
    SetHeight(180);
    CBBarStyle = NewControl<TComboBox>(this, this, "CBBarStyle", 90, 6, 120, 21);
    CBBarStyle->SetStyle(csDropDownList);
    for (const char* Style : BarStyles)
        CBBarStyle->Items()->Add(Style);
    NewLabelFor(this, this, "LabelBarStyle", 8, 10, "St&yle:", CBBarStyle);
    SEBarwidth = NewControl<TEdit>(this, this, "SEBarwidth", 90, 34, 40, 21);
    UDBarWidth = NewUpDownFor(this, "UDBarWidth", SEBarwidth, 1, 100, 5, false, 1);
    NewLabelFor(this, this, "LabelBarWidth", 8, 38, "% Bar &Width:", SEBarwidth);
    SEBarOffset = NewControl<TEdit>(this, this, "SEBarOffset", 90, 62, 40, 21);
    UDBarOffset = NewUpDownFor(this, "UDBarOffset", SEBarOffset, -100, 100, 5);
    NewLabelFor(this, this, "LabelBarOffset", 8, 66, "% Bar O&ffset:", SEBarOffset);
    BBarBrush = NewControl<TButton>(this, this, "BBarBrush", 224, 4, 81, 25, "&Pattern...");
    BBarPen = NewControl<TButtonPen>(this, this, "BBarPen", 224, 32, 81, 25, "&Border...");
    BGradient = NewControl<TButton>(this, this, "BGradient", 224, 60, 81, 25, "&Gradient...");
    CBDarkBar =
        NewControl<TCheckBox>(this, this, "CBDarkBar", 8, 92, 150, 17, "&Dark Bar 3D Sides");
    CBBarSideMargins =
        NewControl<TCheckBox>(this, this, "CBBarSideMargins", 8, 112, 150, 17, "Bar S&ide Margins");
    CBMarksAutoPosition = NewControl<TCheckBox>(this, this, "CBMarksAutoPosition", 8, 132, 150, 17,
                                                "&Auto Mark Position");
    CBColorEach =
        NewControl<TCheckBox>(this, this, "CBColorEach", 170, 112, 120, 17, "Color &Each");
    BBarColor = NewControl<TButtonColor>(this, this, "BBarColor", 224, 132, 81, 25, "&Color...");

    OnShow = [this](TObject* S) { FormShow(S); };
    // Only the rectangle-gradient style enables the Gradient button, the same test FormShow
    // applies when loading.
    CBBarStyle->OnChange = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetBarStyle(static_cast<TBarStyle>(CBBarStyle->ItemIndex()));
        BGradient->SetEnabled(FSeries->BarStyle() == bsRectGradient);
    };
    // The value comes from the up-down's Position, not from parsing the edit text.
    SEBarwidth->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetBarWidthPercent(UDBarWidth->Position());
    };
    SEBarOffset->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetOffsetPercent(UDBarOffset->Position());
    };
    BBarBrush->OnClick = [this](TObject*) {
        if (FSeries != nullptr)
            ShowBrushDialog(this, FSeries->BarBrush());
    };
    BGradient->OnClick = [this](TObject*) {
        if (FSeries != nullptr)
            ShowGradientEditor(this, FSeries->Gradient(), true);
    };
    CBDarkBar->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetDark3D(CBDarkBar->Checked());
    };
    CBBarSideMargins->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetSideMargins(CBBarSideMargins->Checked());
    };
    // Written even while loading.
    CBMarksAutoPosition->OnClick = [this](TObject*) {
        if (FSeries != nullptr)
            FSeries->SetAutoMarkPosition(CBMarksAutoPosition->Checked());
    };
    // Changing colour-each also re-evaluates the colour button through EnableColor.
    CBColorEach->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetColorEachPoint(CBColorEach->Checked());
        EnableColor();
    };
}

// Dereferences FSeries without a check, so it is called only after a non-null test, as in the
// CBColorEach handler and FormShow. When every point has its own colour, the single series-colour
// button is disabled; it is repainted only when it stays enabled.
void TBarSeriesEditor::EnableColor()
{
    BBarColor->SetEnabled(!FSeries->ColorEachPoint());
    if (BBarColor->Enabled())
        BBarColor->Repaint();
}

void TBarSeriesEditor::FormShow(TObject*)
{
    // If the embedding tag is not a bar series, the show returns early and FLoading keeps its
    // value, which starts as true, so the flag-checking handlers still write nothing.
    FSeries = dynamic_cast<TCustomBarSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    // Set before any control is loaded, because each SetItemIndex, SetPosition or SetChecked below
    // may fire a handler that would otherwise write to the series.
    FLoading = true;
    CBBarStyle->SetItemIndex(static_cast<int>(FSeries->BarStyle()));
    UDBarWidth->SetPosition(FSeries->BarWidthPercent());
    UDBarOffset->SetPosition(FSeries->OffsetPercent());
    BBarPen->LinkPen(FSeries->BarPen());
    CBDarkBar->SetChecked(FSeries->Dark3D());
    CBBarSideMargins->SetChecked(FSeries->SideMargins());
    CBMarksAutoPosition->SetChecked(FSeries->AutoMarkPosition());
    CBColorEach->SetChecked(FSeries->ColorEachPoint());
    BGradient->SetEnabled(FSeries->BarStyle() == bsRectGradient);
    BBarColor->LinkProperty(FSeries, "SeriesColor");
    EnableColor();
    // FPageAdded makes the "Stack" page a one-time addition. It is set even when the parent's
    // owner is not a TFormTeeSeries, so a failed lookup is not retried on later shows.
    if (Parent() != nullptr && !FPageAdded) {
        FPageAdded = true;
        if (auto* SeriesForm = dynamic_cast<TFormTeeSeries*>(Parent()->Owner()))
            SeriesForm->AddEditorPage(TMetaClass::Of<TStackBarSeriesEditor>(), 1, FSeries.Get(),
                                      "Stack");
    }
    // Cleared last, so the controls start writing to the series only after all of them hold the
    // series' values.
    FLoading = false;
}
