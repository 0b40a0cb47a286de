/*
 * Builds the pie series Format page in code, loads it from the series when shown and writes each
 * control's change straight back. FormShow takes the series from the embedding tag and sets
 * FLoading while filling the controls, so their handlers write nothing. On the first show with a
 * parent, it adds a Circled page to the owning series form. Most handlers write only when Writing
 * allows it, which also requires the page to be showing. The patterns, group style, value and
 * label handlers test only the series and FLoading.
 */
#include "chart/tools/pieserieseditor.h"

#include "chart/core/axispanel.h"
#include "chart/core/pieseries.h"
#include "chart/core/pieslices.h"
#include "chart/core/teeshadow.h"
#include "chart/tools/circledserieseditor.h"
#include "chart/tools/editorcontrols.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeediseri.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"

namespace {

// Registration runs during static initialisation; the constructor names the flag so it stays
// referenced.
const bool pieserieseditorRegistered = (RegisterPieSeriesEditor(), true);

} // namespace

void RegisterPieSeriesEditor()
{
    RegisterClass<TPieSeriesEditor>();
}

TPieSeriesEditor::TPieSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)pieserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(306);
    SetHeight(171);
    SEExpBig = NewControl<TEdit>(this, this, "SEExpBig", 100, 6, 40, 21, "0");
    UDExpBig = NewUpDownFor(this, "UDExpBig", SEExpBig, 0, 100, 5);
    NewLabelFor(this, this, "LabelExpBig", 8, 10, "&Explode biggest:", SEExpBig);
    Edit1 = NewControl<TEdit>(this, this, "Edit1", 100, 32, 40, 21, "360");
    UDAngleSize = NewUpDownFor(this, "UDAngleSize", Edit1, 1, 360, 5, false, 360);
    NewLabelFor(this, this, "LabelAngleSize", 8, 36, "Total angle:", Edit1);
    CBDark3d = NewControl<TCheckBox>(this, this, "CBDark3d", 8, 60, 100, 17, "&Dark 3D");
    CBPatterns = NewControl<TCheckBox>(this, this, "CBPatterns", 8, 80, 100, 17, "Pa&tterns");
    BPen = NewControl<TButtonPen>(this, this, "BPen", 8, 102, 81, 25, "&Border...");
    auto* GBShadow = NewControl<TGroupBox>(this, this, "GBShadow", 160, 2, 140, 84, "Shadow:");
    BShadowColor =
        NewControl<TButtonColor>(this, GBShadow, "BShadowColor", 8, 14, 80, 25, "&Color...");
    Edit3 = NewControl<TEdit>(this, GBShadow, "Edit3", 84, 40, 40, 21, "0");
    UDShadowHoriz = NewUpDownFor(this, "UDShadowHoriz", Edit3, -100, 100);
    NewLabelFor(this, GBShadow, "LabelShadowHoriz", 8, 44, "&Horiz. Size:", Edit3);
    Edit4 = NewControl<TEdit>(this, GBShadow, "Edit4", 84, 61, 40, 21, "0");
    UDShadowVert = NewUpDownFor(this, "UDShadowVert", Edit4, -100, 100);
    NewLabelFor(this, GBShadow, "LabelShadowVert", 8, 65, "&Vert. Size:", Edit4);
    auto* GBOther = NewControl<TGroupBox>(this, this, "GBOther", 160, 88, 140, 80, "Group slices:");
    CBOther = NewControl<TComboBox>(this, GBOther, "CBOther", 50, 12, 84, 21);
    CBOther->SetStyle(csDropDownList);
    for (const char* Item : {"None", "Below %", "Below Value"})
        CBOther->Items()->Add(Item);
    NewLabelFor(this, GBOther, "LabelOther", 8, 16, "&Style:", CBOther);
    EOtherValue = NewControl<TEdit>(this, GBOther, "EOtherValue", 50, 36, 84, 21, "0");
    NewLabelFor(this, GBOther, "LabelOtherValue", 8, 40, "&Value:", EOtherValue);
    EOtherLabel = NewControl<TEdit>(this, GBOther, "EOtherLabel", 50, 58, 84, 21, "Other");
    NewLabelFor(this, GBOther, "LabelOtherLabel", 8, 62, "&Label:", EOtherLabel);
    // Every style shows whole ("Below Value" the longest): the column's fields, the two groups
    // and the page widen alike.
    if (const int Grow = ComboWidthWanting(CBOther); Grow > 0) {
        for (TControl* Field :
             {static_cast<TControl*>(CBOther), static_cast<TControl*>(EOtherValue),
              static_cast<TControl*>(EOtherLabel)})
            Field->SetWidth(Field->Width() + Grow);
        GBOther->SetWidth(GBOther->Width() + Grow);
        GBShadow->SetWidth(GBShadow->Width() + Grow);
        SetWidth(Width() + Grow);
    }

    OnShow = [this](TObject* S) { FormShow(S); };
    // Edit handlers write the up-down's position, not the edit's text.
    SEExpBig->OnChange = [this](TObject*) {
        if (Writing())
            FSeries->SetExplodeBiggest(UDExpBig->Position());
    };
    Edit1->OnChange = [this](TObject*) {
        if (Writing())
            FSeries->SetAngleSize(UDAngleSize->Position());
    };
    CBDark3d->OnClick = [this](TObject*) {
        if (Writing())
            FSeries->SetDark3D(CBDark3d->Checked());
    };
    CBPatterns->OnClick = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetUsePatterns(CBPatterns->Checked());
    };
    Edit3->OnChange = [this](TObject*) {
        if (Writing())
            FSeries->Shadow()->SetHorizSize(UDShadowHoriz->Position());
    };
    Edit4->OnChange = [this](TObject*) {
        if (Writing())
            FSeries->Shadow()->SetVertSize(UDShadowVert->Position());
    };
    // The combo index is cast to the other-slice style, so the item order must follow the style
    // values; the value and label edits are then enabled to match.
    CBOther->OnChange = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->OtherSlice()->SetStyle(static_cast<TPieOtherStyle>(CBOther->ItemIndex()));
        EnableOther();
    };
    EOtherValue->OnChange = [this](TObject* S) { EOtherValueChange(S); };
    EOtherLabel->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->OtherSlice()->SetText(EOtherLabel->Text());
    };
}

bool TPieSeriesEditor::Writing() const
{
    // A write needs a series, a finished load and a showing page.
    return FSeries != nullptr && !FLoading && Showing();
}

void TPieSeriesEditor::EnableOther()
{
    // The value and label of the other slice matter only when small slices are grouped.
    const bool Grouped = FSeries->OtherSlice()->Style() != poNone;
    EOtherLabel->SetEnabled(Grouped);
    EOtherValue->SetEnabled(Grouped);
}

void TPieSeriesEditor::FormShow(TObject*)
{
    // A tag that is not a pie series leaves FSeries null, so the page stays unloaded and every
    // handler does nothing.
    FSeries = dynamic_cast<TPieSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    UDExpBig->SetPosition(FSeries->ExplodeBiggest());
    UDAngleSize->SetPosition(FSeries->AngleSize());
    CBDark3d->SetChecked(FSeries->Dark3D());
    const TCustomAxisPanel* Chart = FSeries->ParentChart();
    // Dark 3D is enabled only on a chart viewed in 3-D.
    CBDark3d->SetEnabled(Chart != nullptr && Chart->View3D());
    CBPatterns->SetChecked(FSeries->UsePatterns());
    BPen->LinkPen(FSeries->PiePen());
    BShadowColor->LinkProperty(FSeries->Shadow(), "Color");
    UDShadowHoriz->SetPosition(FSeries->Shadow()->HorizSize());
    UDShadowVert->SetPosition(FSeries->Shadow()->VertSize());
    CBOther->SetItemIndex(static_cast<int>(FSeries->OtherSlice()->Style()));
    EOtherValue->SetText(FloatToStr(FSeries->OtherSlice()->Value()));
    EOtherLabel->SetText(FSeries->OtherSlice()->Text());
    EnableOther();
    // FPageAdded limits the Circled page to one addition, though FormShow runs on every show.
    if (Parent() != nullptr && !FPageAdded) {
        FPageAdded = true;
        if (auto* SeriesForm = dynamic_cast<TFormTeeSeries*>(Parent()->Owner()))
            SeriesForm->AddEditorPage(TMetaClass::Of<TCircledSeriesEditor>(), 1, FSeries.Get(),
                                      "Circled");
    }
    // Cleared last, so the positions and texts set above did not write back to the series.
    FLoading = false;
}

void TPieSeriesEditor::EOtherValueChange(TObject*)
{
    // An empty value edit is ignored, so clearing the field before typing does not raise; any
    // other text that is not a number raises from StrToFloat.
    if (FSeries == nullptr || FLoading || EOtherValue->Text().empty())
        return;
    FSeries->OtherSlice()->SetValue(StrToFloat(EOtherValue->Text()));
}
