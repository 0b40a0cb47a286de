/*
 * Edits a function's period on a page whose Tag holds the function: FormShow reads the Tag,
 * BindFunction fills the controls, the click and change handlers enable the host's Apply button,
 * and ApplyPeriod writes the controls back into the function. The period is either a number of
 * points, where "All points" stands for 0, or a range of values picked through the axis increment
 * dialog. FBinding is set while BindFunction fills the controls, so that their events do not count
 * as user changes. Moving functions can only take a number of points.
 */
#include "chart/tools/formperiod.h"

#include "chart/core/chartseries.h"
#include "chart/core/teedatetimestep.h"
#include "chart/core/teefunction.h"
#include "chart/tools/axisincrement.h"
#include "chart/tools/editorpagecontrols.h"
#include "chart/tools/periodtext.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/radiogroup.h"

#include <cmath>
#include <memory>

namespace {

const char* const CalculateEvery = "Calculate %s every:";
const char* const PeriodRange = "Period range";

bool IsMoving(const TTeeFunction* Function)
{
    return dynamic_cast<const TTeeMovingFunction*>(Function) != nullptr;
}

} // namespace

TFormPeriod::TFormPeriod(TComponent* AOwner) : TForm(AOwner)
{
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(305);
    SetClientHeight(116);
    LCalc = NewControl<TLabel>(this, this, "LCalc", 8, 4, 200, 13, "Calculate every:");
    RBNum = NewControl<TRadioButton>(this, this, "RBNum", 8, 24, 120, 17, "&Number of points:");
    ENum = NewControl<TEdit>(this, this, "ENum", 132, 22, 60, 21, "0");
    CBAll = NewControl<TCheckBox>(this, this, "CBAll", 200, 24, 90, 17, "All &points");
    RBRange = NewControl<TRadioButton>(this, this, "RBRange", 8, 52, 120, 17, "&Range of values:");
    BLabel = NewControl<TLabel>(this, this, "BLabel", 132, 54, 60, 13, "0");
    BChange = NewControl<TButton>(this, this, "BChange", 200, 48, 75, 25, "&Change...");
    RGAlign = NewControl<TRadioGroup>(this, this, "RGAlign", 8, 76, 280, 36, "Alignment:");
    RGAlign->SetColumns(3);
    for (const char* Item : {"&First", "C&enter", "&Last"})
        RGAlign->Items()->Add(Item);

    OnShow = [this](TObject* S) { FormShow(S); };
    RBNum->OnClick = [this](TObject* S) { RBNumClick(S); };
    RBRange->OnClick = [this](TObject* S) { RBRangeClick(S); };
    ENum->OnChange = [this](TObject* S) { ENumChange(S); };
    CBAll->OnClick = [this](TObject* S) { CBAllClick(S); };
    RGAlign->OnClick = [this](TObject* S) { RGAlignClick(S); };
    BChange->OnClick = [this](TObject* S) { BChangeClick(S); };
}

void TFormPeriod::FormShow(TObject*)
{
    // A Tag that holds no function binds nothing.
    BindFunction(dynamic_cast<TTeeFunction*>(reinterpret_cast<TObject*>(Tag())));
}

void TFormPeriod::BindFunction(TTeeFunction* Function)
{
    FFunction = Function;
    if (Function == nullptr) {
        SetNumberMode(false);
        return;
    }
    // Keeps the handlers from enabling Apply while the controls below are being filled.
    FBinding = true;
    TChartSeries* Series = Function->ParentSeries();
    auto* Source = Series != nullptr ? dynamic_cast<TChartSeries*>(Series->DataSource()) : nullptr;
    IsDateTime = Source != nullptr && Source->XValues()->DateTime();
    // Moving functions are always shown as a number of points, whatever their PeriodStyle is.
    const bool Range = Function->PeriodStyle() == psRange && !IsMoving(Function);
    RBRange->SetChecked(Range);
    RBNum->SetChecked(!Range);
    RGAlign->SetItemIndex(static_cast<int>(Function->PeriodAlign()));
    // For example, a number-of-points period of 2.6 shows as "3" and -1 shows as "0"; a range
    // shows its value as it is.
    ENum->SetText(Range
                      ? FloatToStr(Function->Period())
                      : IntToStr(static_cast<int>(std::max(0.0, std::round(Function->Period())))));
    // The form's own Caption fills the %s.
    LCalc->SetCaption(Format(CalculateEvery, Caption()));
    RefreshPeriodText();
    RBRange->SetEnabled(!IsMoving(Function));
    BChange->SetEnabled(!IsMoving(Function));
    SetNumberMode(RBNum->Checked());
    FBinding = false;
}

void TFormPeriod::SetNumberMode(bool On)
{
    // "All points" can be ticked only while editing a number of points, and it is disabled once
    // ticked.
    CBAll->SetEnabled(On && !CBAll->Checked());
    ENum->SetEnabled(On);
    BChange->SetEnabled(!On && !IsMoving(FFunction));
}

void TFormPeriod::EnableApply()
{
    // Does nothing while the page is being bound or when no host button was given.
    if (ApplyButton != nullptr && !FBinding)
        ApplyButton->SetEnabled(true);
}

void TFormPeriod::RefreshPeriodText()
{
    const std::string Text = ENum->Text();
    BLabel->SetCaption(PeriodLabelText(Text, IsDateTime));
    // An empty text is not read as 0, so clearing the edit does not tick "All points"; "0" ticks
    // the box and disables it.
    const bool Zero = !Text.empty() && ReadPeriodText(Text) == 0;
    CBAll->SetChecked(Zero);
    CBAll->SetEnabled(!Zero && RBNum->Checked());
}

void TFormPeriod::RBNumClick(TObject*)
{
    // Only the button that becomes checked acts; the click of a button that is unchecked is
    // ignored.
    if (!RBNum->Checked() || FBinding)
        return;
    EnableApply();
    SetNumberMode(true);
    if (ENum->CanFocus())
        ENum->SetFocus();
}

void TFormPeriod::RBRangeClick(TObject*)
{
    if (!RBRange->Checked() || FBinding)
        return;
    EnableApply();
    SetNumberMode(false);
    if (BChange->CanFocus())
        BChange->SetFocus();
}

void TFormPeriod::ENumChange(TObject*)
{
    if (FBinding)
        return;
    EnableApply();
    RefreshPeriodText();
}

void TFormPeriod::CBAllClick(TObject*)
{
    // Unticking does nothing; ticking sets the period to 0.
    if (FBinding || !CBAll->Checked())
        return;
    ENum->SetText("0");
    EnableApply();
}

void TFormPeriod::RGAlignClick(TObject*)
{
    EnableApply();
}

void TFormPeriod::BChangeClick(TObject*)
{
    if (FFunction.Get() == nullptr)
        return;
    // Choosing a range through the dialog also switches the page to range mode.
    RBRange->SetChecked(true);
    auto Dialog = std::make_unique<TAxisIncrement>(this);
    Dialog->IsDateTime = IsDateTime;
    Dialog->IsExact = true;
    // The dialog starts from the function's current period, not from the edit's text.
    Dialog->Increment = FFunction->Period();
    Dialog->Step = LocateDateTimeStep(FFunction->Period());
    Dialog->SetCaption(PeriodRange);
    if (Dialog->ShowModal() == mrOk) {
        // Only OK writes the value back; Cancel leaves the edit as it was.
        ENum->SetText(FloatToStr(Dialog->Increment));
        RefreshPeriodText();
    }
}

void TFormPeriod::ApplyPeriod()
{
    TTeeFunction* Function = FFunction.Get();
    if (Function == nullptr)
        return;
    // Read first: a text that does not convert leaves the function as it was.
    const double Period = ReadPeriodText(ENum->Text());
    // Suspending lets the three setters cause a single recalculation; the catch resumes
    // recalculation when SetPeriod throws, so the function is not left suspended.
    Function->SuspendRecalculation();
    Function->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(RGAlign->ItemIndex()));
    Function->SetPeriodStyle(RBNum->Checked() ? psNumPoints : psRange);
    try {
        Function->SetPeriod(Period);
    } catch (...) {
        Function->ResumeRecalculation();
        throw;
    }
    Function->ResumeRecalculation();
}
