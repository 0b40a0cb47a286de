/*
 * A form that edits an area series: multiple areas, stairs, pattern, line pens, colour and origin.
 * The constructor builds the controls, with handlers that write straight to the series. On each
 * show, FormShow finds the series through EmbeddedTag, fills the controls with FLoading set so
 * their handlers do not write back, and adds the pointer page once.
 */
#include "chart/tools/areaserieseditor.h"

#include "chart/core/areaseries.h"
#include "chart/core/teebutton.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/seriespointereditor.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/radiogroup.h"

#include <cmath>

namespace {

// The order must follow TBrushStyle's values, because ItemIndex and the brush style are cast
// directly into each other.
const char* const AreaBrushes[] = {"Solid",    "Clear",      "Horizontal", "Vertical",
                                   "Diagonal", "B.Diagonal", "Cross",      "Diag.Cross"};

// Initializing this constant runs the registration while the file's statics are set up.
const bool areaserieseditorRegistered = (RegisterAreaSeriesEditor(), true);

} // namespace

void RegisterAreaSeriesEditor()
{
    RegisterClass<TAreaSeriesEditor>();
}

TAreaSeriesEditor::TAreaSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)areaserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(305);
    SetHeight(199);
    RGMultiArea =
        NewControl<TRadioGroup>(this, this, "RGMultiArea", 4, 2, 110, 74, "&Multiple Areas:");
    // The order follows TMultiArea's values, because ItemIndex is cast to and from it.
    for (const char* Item : {"None", "Stacked", "Stacked 100%"})
        RGMultiArea->Items()->Add(Item);
    auto* GBArea = NewControl<TGroupBox>(this, this, "GBArea", 120, 2, 180, 74, "Area:");
    CBStairs = NewControl<TCheckBox>(this, GBArea, "CBStairs", 8, 14, 70, 17, "&Stairs");
    CBInvStairs = NewControl<TCheckBox>(this, GBArea, "CBInvStairs", 84, 14, 80, 17, "Inverted");
    CBAreaBrush = NewControl<TComboBox>(this, GBArea, "CBAreaBrush", 64, 36, 100, 21);
    CBAreaBrush->SetStyle(csDropDownList);
    for (const char* Item : AreaBrushes)
        CBAreaBrush->Items()->Add(Item);
    NewLabelFor(this, GBArea, "LabelAreaBrush", 8, 40, "&Pattern:", CBAreaBrush);
    BAreaLinesPen =
        NewControl<TButtonPen>(this, this, "BAreaLinesPen", 8, 82, 105, 25, "Area &Lines...");
    BAreaLinePen =
        NewControl<TButtonPen>(this, this, "BAreaLinePen", 117, 82, 81, 25, "&Border...");
    auto* GBColor = NewControl<TGroupBox>(this, this, "GBColor", 4, 112, 190, 46, "Color:");
    CBColorEach = NewControl<TCheckBox>(this, GBColor, "CBColorEach", 8, 18, 90, 17, "Color &Each");
    BAreaColor =
        NewControl<TButtonColor>(this, GBColor, "BAreaColor", 100, 14, 80, 25, "&Color...");
    CBUseOrigin = NewControl<TCheckBox>(this, this, "CBUseOrigin", 8, 166, 90, 17, "&Use Origin");
    EOrigin = NewControl<TEdit>(this, this, "EOrigin", 160, 164, 60, 21, "0");
    // The edit's value moves through this up-down, with -30000 and 30000 as its bounds.
    UDOrigin = NewUpDownFor(this, "UDOrigin", EOrigin, -30000, 30000);
    NewLabelFor(this, this, "LabelOrigin", 110, 168, "&Origin:", EOrigin);

    OnShow = [this](TObject* S) { FormShow(S); };
    // Every handler checks FSeries and FLoading. Before FormShow there is no series, and while
    // FormShow fills the controls their handlers would otherwise write the same values back.
    RGMultiArea->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetMultiArea(static_cast<TMultiArea>(RGMultiArea->ItemIndex()));
    };
    CBStairs->OnClick = [this](TObject*) {
        // Inverted is enabled only while Stairs is checked. This runs even during loading, since
        // it does not touch the series.
        CBInvStairs->SetEnabled(CBStairs->Checked());
        if (FSeries != nullptr && !FLoading)
            FSeries->SetStairs(CBStairs->Checked());
    };
    CBInvStairs->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetInvertedStairs(CBInvStairs->Checked());
    };
    CBAreaBrush->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetAreaBrush(static_cast<TBrushStyle>(CBAreaBrush->ItemIndex()));
    };
    CBColorEach->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetColorEachPoint(CBColorEach->Checked());
        // The state is read back from the series. The colour button is disabled while each point
        // has its own colour.
        BAreaColor->SetEnabled(!FSeries->ColorEachPoint());
    };
    CBUseOrigin->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetUseYOrigin(CBUseOrigin->Checked());
        EnableOrigin();
    };
    EOrigin->OnChange = [this](TObject*) {
        // Showing() also stops text set before the form appears from being written. The value
        // comes from UDOrigin's Position, not from parsing the text.
        if (FSeries != nullptr && !FLoading && Showing())
            FSeries->SetYOrigin(UDOrigin->Position());
    };
    BAreaColor->OnGetColor = [this] {
        if (FSeries == nullptr)
            return clNone;
        // With no series the button shows clNone; when AreaColor is clTeeColor it shows the series
        // colour instead.
        return FSeries->AreaColor() == clTeeColor ? FSeries->SeriesColor() : FSeries->AreaColor();
    };
}

void TAreaSeriesEditor::EnableOrigin()
{
    // FSeries must be set here; both callers check it first.
    EOrigin->SetEnabled(FSeries->UseYOrigin());
    UDOrigin->SetEnabled(FSeries->UseYOrigin());
}

void TAreaSeriesEditor::FormShow(TObject*)
{
    // Read again on every show; a tag that is not a TAreaSeries leaves FSeries nil, so the
    // controls keep their old state and every handler does nothing.
    FSeries = dynamic_cast<TAreaSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    RGMultiArea->SetItemIndex(static_cast<int>(FSeries->MultiArea()));
    CBStairs->SetChecked(FSeries->Stairs());
    CBInvStairs->SetChecked(FSeries->InvertedStairs());
    CBInvStairs->SetEnabled(FSeries->Stairs());
    CBAreaBrush->SetItemIndex(static_cast<int>(FSeries->AreaBrush()));
    BAreaLinesPen->LinkPen(FSeries->AreaLinesPen());
    BAreaLinePen->LinkPen(FSeries->LinePen());
    CBColorEach->SetChecked(FSeries->ColorEachPoint());
    BAreaColor->LinkProperty(FSeries, "SeriesColor");
    BAreaColor->SetEnabled(!FSeries->ColorEachPoint());
    CBUseOrigin->SetChecked(FSeries->UseYOrigin());
    // YOrigin is rounded to the nearest integer for the up-down, so a fractional origin is written
    // back as a whole number once the edit changes.
    UDOrigin->SetPosition(static_cast<int>(std::lround(FSeries->YOrigin())));
    EnableOrigin();
    // The page is added once, and only when the form has a parent; without a parent FPageAdded
    // stays false, so a later show that has one still adds it.
    if (Parent() != nullptr && !FPageAdded) {
        FPageAdded = true;
        AddPointerPage(Parent(), FSeries->Pointer(), "Point");
    }
    // Cleared last, so the handlers resume writing only after every control holds the series'
    // values.
    FLoading = false;
}
