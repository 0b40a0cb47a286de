/*
 * Runs a record view: Execute checks that the dataset exists and is active, builds a form with an
 * optional navigator panel, a record panel holding a scroll box and an optional OK/Cancel panel,
 * lets TwwRecordViewBuilder fill the scroll box, then shows the form modally or not. The setters
 * copy settings into objects the dialog owns. DoAfterCreateControl fills FControls and FLabels in
 * step, and show, resize and the modified checks read them. A lent navigator and borrowed controls
 * are given back, and FForm cleared, when a build fails, when a modal run ends or throws, when the
 * form closes and in the destructor. FormCloseQuery turns FCloseReason and the options into OK or
 * Cancel, and may ask before edits are dropped.
 */
#include "dataaware/dialogs/wwrecordviewdialog.h"

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtypes.h"
#include "dataaware/dialogs/wwcontrolitem.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wweditspacing.h"
#include "dataaware/dialogs/wwmargin.h"
#include "dataaware/dialogs/wwrecordviewbuilder.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/forms/menus.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

TwwRecordViewDialog::TwwRecordViewDialog(TComponent* AOwner)
    : TwwCustomDialog(AOwner), FDataLink(std::make_unique<TDataLink>()),
      FSelected(std::make_unique<TStringList>()),
      FFormPosition(std::make_unique<TwwFormPosition>()), FMargin(std::make_unique<TwwMargin>()),
      FEditSpacing(std::make_unique<TwwEditSpacing>()), FFont(std::make_unique<TFont>()),
      FLabelFont(std::make_unique<TFont>()), FEditFrame(std::make_unique<TwwEditFrame>(this)),
      FControlType(std::make_unique<TStringList>()), FPictureMasks(std::make_unique<TStringList>())
{
    PublishRecordViewDialog();
    for (TwwNavButtonStyle Style : wwnav::DefaultButtons)
        FNavigatorButtons.Include(Style);
}

TwwRecordViewDialog::~TwwRecordViewDialog()
{
    // The form was created with Application as its owner, so while the application is being
    // destroyed the form is left to it rather than deleted here.
    if (FForm != nullptr &&
        !(Application != nullptr && Application->ComponentState().Contains(csDestroying))) {
        // The pointer is kept because ForgetForm clears FForm, and the returns run first because
        // ReturnBorrowedControls compares parents with FForm->ScrollBox.
        TwwRecordViewForm* Form = FForm;
        ReturnBorrowedControls();
        ReturnNavigator();
        ForgetForm();
        delete Form;
    }
    FDataLink->SetDataSource(nullptr);
}

// ---- settings

TDataSource* TwwRecordViewDialog::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwRecordViewDialog::SetDataSource(TDataSource* Value)
{
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

void TwwRecordViewDialog::SetSelected(const TStrings* Value)
{
    FSelected->Assign(Value);
}

void TwwRecordViewDialog::SetFormPosition(const TwwFormPosition* Value)
{
    FFormPosition->Assign(Value);
}

void TwwRecordViewDialog::SetMargin(const TwwMargin* Value)
{
    FMargin->Assign(Value);
}

void TwwRecordViewDialog::SetEditSpacing(const TwwEditSpacing* Value)
{
    FEditSpacing->Assign(Value);
}

void TwwRecordViewDialog::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
}

void TwwRecordViewDialog::SetLabelFont(const TFont* Value)
{
    FLabelFont->Assign(Value);
}

void TwwRecordViewDialog::SetEditFrame(const TwwEditFrame* Value)
{
    FEditFrame->Assign(Value);
}

void TwwRecordViewDialog::SetController(TwwController* Value)
{
    FController = Value;
    // The controller's frame replaces the edit frame settings; a later SetEditFrame copies over
    // them again.
    if (Value != nullptr)
        FEditFrame->Assign(Value->Frame());
}

void TwwRecordViewDialog::SetControlType(const TStrings* Value)
{
    FControlType->Assign(Value);
}

void TwwRecordViewDialog::SetPictureMasks(const TStrings* Value)
{
    FPictureMasks->Assign(Value);
}

void TwwRecordViewDialog::SetNavigator(TwwDBNavigator* Value)
{
    FNavigator = Value;
    // At run time a navigator handed in is hidden until BuildFormFrame moves it onto the form; at
    // design time it stays visible.
    if (Value != nullptr && !ComponentState().Contains(csDesigning))
        Value->SetVisible(false);
}

void TwwRecordViewDialog::SetMenu(TMainMenu* Value)
{
    FMenu = Value;
}

TDataSet* TwwRecordViewDialog::GetPrimaryDataSet()
{
    return DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
}

// ---- slots

bool TwwRecordViewDialog::IsSingleLine(TControl* Control) const
{
    return dynamic_cast<TwwDBEdit*>(Control) != nullptr ||
           dynamic_cast<TwwDBDateTimePicker*>(Control) != nullptr;
}

void TwwRecordViewDialog::DoBeforeCreateControl(TwwRecordViewForm* Form, TField* CurField,
                                                bool& Accept)
{
    if (OnBeforeCreateControl)
        OnBeforeCreateControl(Form, CurField, Accept);
}

void TwwRecordViewDialog::DoAfterCreateControl(TwwRecordViewForm* Form, TField* CurField,
                                               TControl* Control)
{
    // Labels also pass through here but are not recorded; each other control is pushed together
    // with the label current at that moment, so FControls[i] pairs with FLabels[i], which may be
    // null.
    const bool IsLabel = dynamic_cast<TCustomLabel*>(Control) != nullptr;
    if (!IsLabel) {
        FControls.push_back(Control);
        FLabels.push_back(FCurrentLabel);
        TwwButtonEffects* Effects = wwcommon::ReadButtonEffectsProperty(Control);
        if (Effects != nullptr) {
            Effects->SetTransparent(FControlOptions.Contains(rvcTransparentButtons));
            Effects->SetFlat(FControlOptions.Contains(rvcFlatButtons));
        }
        // Only controls that have a frame property get the edit frame copied and
        // OnSetControlEffects fired; Effects may still be null there.
        if (TwwEditFrame* Frame = wwcommon::ReadFrameProperty(Control)) {
            Frame->Assign(FEditFrame.get());
            DoSetControlEffects(Form, CurField, Control, Frame, Effects);
        }
    }
    if (OnAfterCreateControl)
        OnAfterCreateControl(Form, CurField, Control);
    // The layout changes below apply only in the horizontal style, to a non-label control that has
    // a label.
    if (FStyle != rvsHorizontal || IsLabel || FCurrentLabel == nullptr)
        return;
    // A radio group that shows its own caption takes the label's text and top, and the label is
    // hidden.
    if (auto* Group = dynamic_cast<TwwRadioGroup*>(Control);
        Group != nullptr && Group->ShowGroupCaption()) {
        FCurrentLabel->SetVisible(false);
        Control->SetTop(FCurrentLabel->Top());
        Group->SetCaption(FCurrentLabel->Caption());
    }
    // The control moves up to where the label was and the label goes below it; FormShow repeats
    // this for every pair.
    if (FOptions.Contains(rvoLabelsBeneathControl)) {
        Control->SetTop(FCurrentLabel->Top());
        PutLabelBelow(Control, FCurrentLabel);
    }
}

void TwwRecordViewDialog::DoSetControlEffects(TwwRecordViewForm* Form, TField* CurField,
                                              TControl* Control, TwwEditFrame* Frame,
                                              TwwButtonEffects* Effects)
{
    if (OnSetControlEffects)
        OnSetControlEffects(Form, CurField, Control, Frame, Effects);
}

void TwwRecordViewDialog::DoInitDialog(TwwRecordViewForm* Form)
{
    if (OnInitDialog)
        OnInitDialog(Form);
}

void TwwRecordViewDialog::DoCloseDialog(TwwRecordViewForm* Form)
{
    if (OnCloseDialog)
        OnCloseDialog(Form);
}

void TwwRecordViewDialog::DoCancelWarning(bool& CanClose)
{
    // A handler replaces the prompt entirely: it must set CanClose itself, and the modal result is
    // left as it was.
    if (OnCancelWarning) {
        OnCancelWarning(FForm, CanClose);
        return;
    }
    const std::string Question = CreateDefaultIntl()->UserMessages()->RecordViewExitWarning();
    // Yes closes as OK with the edits kept, No closes as Cancel, and Cancel or any other answer
    // keeps the form open.
    switch (MessageDlg(Question, mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes:
        FForm->SetModalResult(mrOk);
        CanClose = true;
        break;
    case mrNo:
        FForm->SetModalResult(mrCancel);
        CanClose = true;
        break;
    default:
        CanClose = false;
        break;
    }
}

void TwwRecordViewDialog::OKClick()
{
    // The reason is set before Close so FormCloseQuery can tell a button close from one by the
    // window's close box.
    FCloseReason = crOK;
    FForm->SetModalResult(mrOk);
    FForm->Close();
}

void TwwRecordViewDialog::CancelClick()
{
    FCloseReason = crCancel;
    FForm->SetModalResult(mrCancel);
    FForm->Close();
}

// ---- running

bool TwwRecordViewDialog::Execute()
{
    TDataSet* DataSet = GetPrimaryDataSet();
    if (DataSet == nullptr) {
        MessageDlg("DataSource or DataSource.DataSet not defined.", mtWarning, {mbOK}, 0);
        return false;
    }
    if (!DataSet->Active()) {
        MessageDlg("DataSet must be active.", mtWarning, {mbOK}, 0);
        return false;
    }
    FCloseReason = crOther;
    // A form that is already open is only brought to the front, and false is returned; no second
    // form is made.
    if (FForm != nullptr) {
        FForm->Show();
        FForm->BringToFront();
        return false;
    }
    // FForm is set before building because BuildFormFrame and PlaceForm reach the form through it.
    auto* Form = new TwwRecordViewForm(Application, this);
    FForm = Form;
    Form->SetBorderStyle(FBorderStyle);
    Form->SetCaption(FCaption);
    Form->Font()->Assign(FFont.get());
    Form->SetKeyPreview(true);
    // Emptied so that DoAfterCreateControl fills them afresh for this form.
    FControls.clear();
    FLabels.clear();
    try {
        // The frame comes first because the builder places into its scroll box; values the builder
        // puts into controls are then marked unmodified so they do not count as edits; placing
        // comes last because it reads the sized form.
        BuildFormFrame();
        TwwRecordViewBuilder(*this, *Form).Build();
        MarkControlsNotModified();
        PlaceForm();
    } catch (...) {
        // On a failed build the navigator and borrowed controls go back to their owners before the
        // form is deleted, then the exception goes on.
        ReturnBorrowedControls();
        ReturnNavigator();
        ForgetForm();
        delete Form;
        throw;
    }
    // The handlers are attached only after a successful build, so none of them runs while the form
    // is being built.
    Form->OnShow = [this](TObject*) { FormShow(); };
    Form->OnClose = [this](TObject*, TCloseAction& Action) { FormClose(Action); };
    Form->OnCloseQuery = [this](TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
    Form->OnResize = [this](TObject*) { FormResize(); };

    if (!FOptions.Contains(rvoModalForm)) {
        Form->Show();
        // Execute returns as soon as the form is shown; mrCancel is the start value that
        // FormCloseQuery and FormClose see unless something sets OK.
        Form->SetModalResult(mrCancel);
        return true;
    }
    TModalResult Result = mrCancel;
    try {
        Result = Form->ShowModal();
    } catch (...) {
        // When FormClose already ran, FForm no longer points at this form and its borrowed
        // controls were returned there; the navigator is returned here in any case.
        if (FForm == Form) {
            ReturnBorrowedControls();
            ForgetForm();
        }
        ReturnNavigator();
        delete Form;
        throw;
    }
    // FormClose leaves the navigator lent for a modal form, so it goes back here before the form
    // is deleted.
    ReturnNavigator();
    if (FForm == Form)
        ForgetForm();
    delete Form;
    return Result == mrOk;
}

void TwwRecordViewDialog::BuildFormFrame()
{
    TwwRecordViewForm& F = *FForm;
    if (!FOptions.Contains(rvoHideNavigator)) {
        auto* Panel = new TPanel(&F);
        Panel->SetParent(&F);
        Panel->SetAlign(alTop);
        Panel->SetCaption("");
        Panel->SetTabOrder(0);
        F.NavigatorPanel = Panel;
        TwwDBNavigator* Nav = FNavigator;
        if (Nav != nullptr) {
            // The navigator's old parent is remembered so ReturnNavigator can put it back.
            FNavigatorHome = Nav->Parent();
            FNavigatorLent = true;
            Nav->SetParent(Panel);
            Nav->SetVisible(true);
        } else {
            Nav = new TwwDBNavigator(&F);
            Nav->SetAutosizeStyle(asNone);
            Nav->SetShowHint(true);
            Nav->SetFlat(FNavigatorFlat);
            Nav->SetVisibleButtons(FNavigatorButtons);
            Nav->SetParent(Panel);
            // As wide as its row of buttons: the form's width rule reads this width, and
            // nothing sizes a navigator that does not size itself.
            Nav->SetWidth(Nav->TotalButtonWidth() + 2 * Nav->BorderWidth());
        }
        // Every navigator starts at 8,8 and 25 high; a flat one moves to top 1 and the panel
        // shrinks to its height plus 2.
        Nav->SetBounds(8, 8, Nav->Width(), 25);
        Nav->SetDataSource(DataSource());
        Nav->SetTabOrder(0);
        if (Nav->Flat()) {
            Nav->SetTop(1);
            Panel->SetHeight(Nav->Height() + 2);
        }
        F.Navigator = Nav;
    }

    auto* Record = new TPanel(&F);
    Record->SetName("RecordPanel");
    Record->SetParent(&F);
    Record->SetAlign(alClient);
    Record->SetBevelInner(bvLowered);
    Record->SetBorderWidth(4);
    Record->SetCaption("");
    Record->SetTabOrder(1);
    F.RecordPanel = Record;

    if (FOKCancelOptions.Contains(rvokShowOKCancel)) {
        auto* User = new TPanel(&F);
        User->SetName("UserPanel");
        User->SetParent(&F);
        User->SetAlign(alBottom);
        User->SetCaption("");
        User->SetTabOrder(0);
        F.OKCancelPanel = User;
        FOKButton = CreateDialogButton(&F, 1);
        FCancelButton = CreateDialogButton(&F, 2);
        const int Frame = GetSystemMetrics(SM_CYDLGFRAME);
        for (TButton* Button : {FOKButton, FCancelButton}) {
            Button->SetParent(User);
            // With tab stops off the two buttons are left out of the Tab order.
            Button->SetTabStop(false);
            Button->SetTop(Frame + 5);
            Button->SetVisible(true);
        }
        // With rvoEnterToTab the OK button is not the default, so Enter does not press it.
        FOKButton->SetDefault(!FOptions.Contains(rvoEnterToTab));
        FCancelButton->SetCancel(false);
        FOKButton->OnClick = [this](TObject*) { OKClick(); };
        FCancelButton->OnClick = [this](TObject*) { CancelClick(); };
        // The buttons sit at Frame + 5, so this leaves the same margin below them; with Frame 3
        // and buttons 25 high the panel is 41.
        User->SetHeight(2 * Frame + FOKButton->Height() + 10);
    }

    auto* Box = new TScrollBox(&F);
    Box->SetBorderStyle(bsNone);
    // Scrolling stays manual; the builder sets the scroll ranges itself.
    Box->SetAutoScroll(false);
    Box->SetParent(Record);
    Box->SetBounds(6, 6, Box->Width(), Box->Height());
    Box->SetAlign(alClient);
    Box->SetTabOrder(0);
    F.ScrollBox = Box;
}

void TwwRecordViewDialog::MarkControlsNotModified()
{
    for (TControl* Control : FControls) {
        // Windowed controls other than edits get EM_SETMODIFY only when their handle already
        // exists, so no handle is created here.
        if (auto* Edit = dynamic_cast<TCustomEdit*>(Control))
            Edit->SetModified(false);
        else if (auto* Win = dynamic_cast<TWinControl*>(Control); Win && Win->HandleAllocated())
            Win->Perform(EM_SETMODIFY, 0, 0);
    }
}

void TwwRecordViewDialog::PlaceForm()
{
    TwwRecordViewForm& F = *FForm;
    // Without a Screen a 1024 by 768 work area is assumed.
    const TRect WorkArea = Screen != nullptr ? Screen->WorkAreaRect() : TRect{0, 0, 1024, 768};
    F.SetPosition(poDesigned);
    // A position below 1 centres the form: in a work area 1024 wide from 0, a 600-wide form gets
    // left 212.
    F.SetLeft(FFormPosition->Left() >= 1 ? FFormPosition->Left()
                                         : WorkArea.Left + (WorkArea.Width() - F.Width()) / 2);
    F.SetTop(FFormPosition->Top() >= 1 ? FFormPosition->Top()
                                       : WorkArea.Top + (WorkArea.Height() - F.Height()) / 2);
    // The navigator kept its button-row width while the builder sized the form; only now is it
    // stretched to the panel, less 10.
    if (F.Navigator != nullptr)
        F.Navigator->SetWidth(F.NavigatorPanel->Width() - 10);
}

void TwwRecordViewDialog::PlaceOKCancel(int FormWidth, bool Narrow)
{
    if (FOKButton == nullptr)
        return;
    const int OKWidth = FOKButton->Width();
    // Both buttons are right-aligned: with a form 400 wide and buttons 75 wide, OK is at 214 and
    // Cancel at 302, 13 pixels apart.
    FOKButton->SetLeft(FormWidth - 2 * OKWidth - 36);
    FCancelButton->SetLeft(FormWidth - OKWidth - 23);
    // Narrow only when asked: with 75-wide buttons, a form under 191 wide moves them to the left
    // edge, at 5 and 93.
    if (Narrow && FormWidth - 10 < OKWidth + FCancelButton->Width() + 31) {
        FOKButton->SetLeft(5);
        FCancelButton->SetLeft(OKWidth + 18);
    }
}

void TwwRecordViewDialog::PutLabelBelow(TControl* Control, TControl* Label) const
{
    // The label's top is the control's bottom plus the horizontal view's label spacing, less 1; a
    // null label is skipped.
    if (Label != nullptr)
        Label->SetTop(Control->Top() + Control->Height() +
                      FEditSpacing->HorizontalView()->BetweenLabelEdit() - 1);
}

bool TwwRecordViewDialog::AnyControlModified() const
{
    // Edits report Modified; other windowed controls are asked by EM_GETMODIFY only if their
    // handle exists, and a control without one counts as unmodified.
    for (TControl* Control : FControls) {
        if (auto* Edit = dynamic_cast<TCustomEdit*>(Control)) {
            if (Edit->Modified())
                return true;
        } else if (auto* Win = dynamic_cast<TWinControl*>(Control);
                   Win != nullptr && Win->HandleAllocated() &&
                   Win->Perform(EM_GETMODIFY, 0, 0) != 0) {
            return true;
        }
    }
    return false;
}

// ---- the form's events

void TwwRecordViewDialog::FormCloseQuery(bool& CanClose)
{
    TwwRecordViewForm& F = *FForm;
    // A close that no button started counts as OK unless rvoCloseIsCancel is set; crCancel leaves
    // the mrCancel that CancelClick set.
    if (FCloseReason == crOther) {
        if (!FOptions.Contains(rvoCloseIsCancel))
            F.SetModalResult(mrOk);
    } else if (FCloseReason == crOK) {
        F.SetModalResult(mrOk);
    }
    // An OK close is never questioned here; posting the record is FormClose's work.
    if (F.ModalResult() == mrOk) {
        CanClose = true;
        return;
    }
    TDataSet* DataSet = GetPrimaryDataSet();
    // A missing dataset counts as browsing.
    const bool Browsing = DataSet == nullptr || DataSet->State() == dsBrowse;
    // Nothing is lost when no control was edited and either auto-cancel is off or the dataset is
    // only browsing, so no pending insert or edit would be cancelled.
    const bool NothingToLose =
        !AnyControlModified() && (!FOKCancelOptions.Contains(rvokAutoCancelRec) || Browsing);
    // Without rvoConfirmCancel the form closes as Cancel even when there are edits.
    if (NothingToLose || !FOptions.Contains(rvoConfirmCancel)) {
        F.SetModalResult(mrCancel);
        CanClose = true;
        return;
    }
    DoCancelWarning(CanClose);
    if (!CanClose)
        CloseRefused();
}

void TwwRecordViewDialog::CloseRefused()
{
    // The form stays up as before the attempt: a later close by the window's close box is not
    // taken for the OK or Cancel that failed.
    FCloseReason = crOther;
    // Only a non-modal form gets its modal result set back to the mrCancel start value from
    // Execute.
    if (FForm != nullptr && !FForm->Modal())
        FForm->SetModalResult(mrCancel);
}

void TwwRecordViewDialog::FormClose(TCloseAction& Action)
{
    TwwRecordViewForm& F = *FForm;
    try {
        // If OnCloseDialog throws, the close is refused, the form stays up and the exception is
        // reported through Application.
        DoCloseDialog(&F);
    } catch (...) {
        Action = caNone;
        CloseRefused();
        if (Application != nullptr)
            Application->HandleException(this);
        return;
    }
    TDataSet* DataSet = GetPrimaryDataSet();
    try {
        // An auto-cancel close as Cancel drops the record's changes; otherwise the focused control
        // gets CM_EXIT, as if focus left it, before any auto-post.
        if (FOKCancelOptions.Contains(rvokAutoCancelRec) && F.ModalResult() == mrCancel) {
            if (DataSet != nullptr)
                DataSet->Cancel();
        } else {
            if (TWinControl* Active = F.ActiveControl())
                Active->Perform(CM_EXIT, 0, 0);
            if (FOKCancelOptions.Contains(rvokAutoPostRec) && F.ModalResult() == mrOk &&
                DataSet != nullptr)
                DataSet->CheckBrowseMode();
        }
    } catch (...) {
        // A failed cancel or post keeps the form open as if the close were refused, and the
        // exception goes on.
        CloseRefused();
        throw;
    }
    F.SetMenu(nullptr);
    // A non-modal form frees itself through caFree and returns the navigator here; a modal form is
    // deleted by Execute, which returns the navigator.
    if (!F.Modal()) {
        ReturnNavigator();
        Action = caFree;
    }
    ReturnBorrowedControls();
    ForgetForm();
}

void TwwRecordViewDialog::FormShow()
{
    // Labels are put beneath their controls again once the form is shown; null labels are skipped
    // by PutLabelBelow.
    if (FStyle == rvsHorizontal && FOptions.Contains(rvoLabelsBeneathControl))
        for (std::size_t I = 0; I < FControls.size(); ++I)
            PutLabelBelow(FControls[I], FLabels[I]);
    DoInitDialog(FForm);
    if (Screen != nullptr)
        Screen->SetCursor(crDefault);
}

void TwwRecordViewDialog::FormResize()
{
    if (FForm == nullptr)
        return;
    TwwRecordViewForm& F = *FForm;
    if (FStyle == rvsVertical && FOptions.Contains(rvoConsistentEditWidth)) {
        // Each control spans from the edit column to the right margin, less 20: a form 500 wide,
        // column at 120 and offset 10 gives 350, less one scroll thumb when the form is shorter
        // than its content.
        int Width = F.Width() - FEditColumnLeft - FMargin->RightOffset() - 20;
        if (F.Height() < FNeededHeight)
            Width -= GetSystemMetrics(SM_CXHTHUMB);
        for (TControl* Control : FControls)
            Control->SetWidth(Width);
    }
    if (FOKCancelOptions.Contains(rvokShowOKCancel))
        PlaceOKCancel(F.Width(), true);
    if (F.Navigator != nullptr)
        F.Navigator->SetWidth(F.NavigatorPanel->Width() - 10);
    if (OnResizeDialog)
        OnResizeDialog(FForm);
}

// ---- giving back

void TwwRecordViewDialog::ReturnNavigator()
{
    // The flag is cleared first, and FNavigator may have been set to null since the navigator was
    // lent.
    if (!FNavigatorLent)
        return;
    FNavigatorLent = false;
    if (FNavigator == nullptr)
        return;
    FNavigator->SetVisible(false);
    FNavigator->SetParent(FNavigatorHome);
    FNavigatorHome = nullptr;
}

void TwwRecordViewDialog::ReturnBorrowedControls()
{
    // Only those still in the form's scroll box go back.
    for (const auto& Item : FBorrowed) {
        TControl* Control = Item->Control();
        // FForm is checked because this also runs from the destructor and error paths.
        if (Control != nullptr && FForm != nullptr && Control->Parent() == FForm->ScrollBox)
            Item->Restore();
    }
    FBorrowed.clear();
}

void TwwRecordViewDialog::ForgetForm()
{
    // Only pointers are cleared; the form itself is not freed here.
    FForm = nullptr;
    FOKButton = nullptr;
    FCancelButton = nullptr;
    FCurrentLabel = nullptr;
}
