/*
 * The stack page of a bar series: an origin check box and edit, a radio group of multiple-bar
 * modes, and a stack-group edit with an up-down control. FormShow takes the series from the
 * embedding tag and fills the controls with FLoading set. Every handler checks FSeries and
 * FLoading, so nothing is written back while loading. Because FLoading starts true, nothing is
 * written before the first successful show either. The group controls are enabled only in the two
 * stacked modes.
 */
#include "chart/tools/stackbarserieseditor.h"

#include "chart/core/custombarseries.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/embededitorform.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/radiogroup.h"

namespace {

// Registration runs during static initialisation; the constructor reads the flag so that it stays
// referenced.
const bool stackbarserieseditorRegistered = (RegisterStackBarSeriesEditor(), true);

} // namespace

void RegisterStackBarSeriesEditor()
{
    RegisterClass<TStackBarSeriesEditor>();
}

TStackBarSeriesEditor::TStackBarSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
    (void)stackbarserieseditorRegistered;
    SetBorderIcons(TBorderIcons{});
    SetWidth(314);
    SetHeight(117);
    CBYOrigin = NewControl<TCheckBox>(this, this, "CBYOrigin", 8, 8, 90, 17, "Use &Origin:");
    EYOrigin = NewControl<TEdit>(this, this, "EYOrigin", 100, 6, 70, 21);
    RGMultiBar =
        NewControl<TRadioGroup>(this, this, "RGMultiBar", 180, 2, 126, 108, "&Multiple Bar:");
    // The item order must match TMultiBar's values, because the item index is cast to the enum and
    // back. Example: "Stacked 100%" is index 3.
    for (const char* Item : {"None", "Side", "Stacked", "Stacked 100%", "Side All"})
        RGMultiBar->Items()->Add(Item);
    EGroup = NewControl<TEdit>(this, this, "EGroup", 100, 40, 40, 21, "0");
    // The stack group is kept between 0 and 100 by the up-down control.
    UDGroup = NewUpDownFor(this, "UDGroup", EGroup, 0, 100);
    NewLabelFor(this, this, "LabelGroup", 8, 44, "&Stack Group:", EGroup);

    OnShow = [this](TObject* S) { FormShow(S); };
    CBYOrigin->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetUseYOrigin(CBYOrigin->Checked());
        EYOrigin->SetEnabled(CBYOrigin->Checked());
        if (EYOrigin->CanFocus())
            EYOrigin->SetFocus();
    };
    EYOrigin->OnChange = [this](TObject* S) { EYOriginChange(S); };
    RGMultiBar->OnClick = [this](TObject*) {
        if (FSeries == nullptr || FLoading)
            return;
        FSeries->SetMultiBar(static_cast<TMultiBar>(RGMultiBar->ItemIndex()));
        EnableGroup();
    };
    EGroup->OnChange = [this](TObject*) {
        if (FSeries != nullptr && !FLoading)
            FSeries->SetStackGroup(UDGroup->Position());
    };
}

void TStackBarSeriesEditor::EnableGroup()
{
    // FSeries must be set; this is only called after the handlers and FormShow have checked it.
    const TMultiBar Multi = FSeries->MultiBar();
    const bool Stacked = Multi == TMultiBar::mbStacked || Multi == TMultiBar::mbStacked100;
    EGroup->SetEnabled(Stacked);
    UDGroup->SetEnabled(Stacked);
}

void TStackBarSeriesEditor::FormShow(TObject*)
{
    // The series is read from the embedding tag on every show. A non-bar tag leaves FSeries null,
    // and every handler then does nothing.
    FSeries = dynamic_cast<TCustomBarSeries*>(EmbeddedTag(this));
    if (FSeries == nullptr)
        return;
    FLoading = true;
    CBYOrigin->SetChecked(FSeries->UseYOrigin());
    EYOrigin->SetText(FloatToStr(FSeries->YOrigin()));
    EYOrigin->SetEnabled(FSeries->UseYOrigin());
    RGMultiBar->SetItemIndex(static_cast<int>(FSeries->MultiBar()));
    UDGroup->SetPosition(FSeries->StackGroup());
    EnableGroup();
    FLoading = false;
}

void TStackBarSeriesEditor::EYOriginChange(TObject*)
{
    if (FSeries == nullptr || FLoading || EYOrigin->Text().empty())
        return;
    FSeries->SetYOrigin(StrToFloat(EYOrigin->Text()));
}
