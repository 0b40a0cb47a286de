/*
 * Serves as the base form for data-source editors: a top panel holds a source combo and an Apply
 * button that starts disabled. Choosing a source enables Apply, and FormShow disables it again.
 * The close query treats an enabled Apply as unapplied changes. BApplyClick does nothing here and
 * is virtual.
 */
#include "chart/tools/basesourceeditor.h"

#include "chart/core/chartseries.h"
#include "chart/tools/editorpagecontrols.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"

namespace {

const char* const ApplyChangesText = "Apply Changes ?";

// Returns the dialog's modal result, which the close query compares with mrYes and mrNo.
int AskYesNoCancel(const std::string& Text)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::MessageDlg;
    Request.Text = Text;
    Request.DlgType = mtConfirmation;
    Request.Buttons = mbYesNoCancel;
    return DialogService().Show(Request).Result;
}

} // namespace

TBaseSourceEditor::TBaseSourceEditor(TComponent* AOwner) : TForm(AOwner)
{
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(360);
    SetClientHeight(200);
    Pan = NewControl<TPanel>(this, this, "Pan", 0, 0, 360, 34);
    Pan->SetAlign(alTop);
    Pan->SetBevelOuter(bvNone);
    Pan->SetCaption(" ");
    CBSources = NewControl<TComboBox>(this, Pan, "CBSources", 72, 6, 160, 21);
    CBSources->SetStyle(csDropDownList);
    LLabel = NewLabelFor(this, Pan, "LLabel", 8, 10, "&Source:", CBSources);
    BApply = NewControl<TButton>(this, Pan, "BApply", 244, 4, 75, 25, "&Apply");
    BApply->SetEnabled(false);

    OnShow = [this](TObject* S) { FormShow(S); };
    OnCloseQuery = [this](TObject* S, bool& CanClose) { FormCloseQuery(S, CanClose); };
    CBSources->OnChange = [this](TObject* S) { CBSourcesChange(S); };
    BApply->OnClick = [this](TObject* S) { BApplyClick(S); };
}

void TBaseSourceEditor::FormShow(TObject*)
{
    // Tag holds the series pointer as an integer; zero or an object that is not a series leaves
    // FSeries null.
    FSeries = dynamic_cast<TChartSeries*>(reinterpret_cast<TObject*>(Tag()));
    BApply->SetEnabled(false);
}

void TBaseSourceEditor::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (!BApply->Enabled())
        return;
    // Yes runs Apply and allows closing only if Apply ends up disabled. No discards the changes by
    // disabling Apply. Cancel, or any other result, keeps the form open.
    switch (AskYesNoCancel(ApplyChangesText)) {
    case mrYes:
        BApply->Click();
        CanClose = !BApply->Enabled();
        break;
    case mrNo:
        BApply->SetEnabled(false);
        break;
    default:
        CanClose = false;
        break;
    }
}

void TBaseSourceEditor::CBSourcesChange(TObject*)
{
    BApply->SetEnabled(true);
}

void TBaseSourceEditor::BApplyClick(TObject*) {}
