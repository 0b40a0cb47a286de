// dataaware/grid/wwmemodialog.cpp: the memo dialog component and its window.
#include "dataaware/grid/wwmemodialog.h"

#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/base/wwintl.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/forms/menus.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

#include <memory>

// ---- TwwMemoDialog

void RegisterWwMemoDialog()
{
    // The function-local static is initialised only on the first call, so the registration runs
    // once even though every constructor calls this.
    static const bool Done = [] {
        RegisterEnumeration<TwwMemoAttribute>(
            {"mSizeable", "mWordWrap", "mGridShow", "mViewOnly", "mDisableDialog"});
        using D = TwwMemoDialog;
        TPublished<D>()
            .Property("DataSource", &D::DataSource, &D::SetDataSource)
            .Property("DataField", &D::DataField, &D::SetDataField)
            .Property("Font", &D::Font, &D::SetFont)
            .Property("MemoAttributes", &D::MemoAttributes, &D::SetMemoAttributes,
                      "TwwMemoAttributes")
            .Default(wwDefaultMemoAttributes)
            .Property("Caption", &D::Caption, &D::SetCaption)
            .Property("Lines", &D::Lines, &D::SetLines)
            .Property("DlgLeft", &D::DlgLeft, &D::SetDlgLeft)
            .Default(0)
            .Property("DlgTop", &D::DlgTop, &D::SetDlgTop)
            .Default(0)
            .Property("DlgWidth", &D::DlgWidth, &D::SetDlgWidth)
            .Default(561)
            .Property("DlgHeight", &D::DlgHeight, &D::SetDlgHeight)
            .Default(396)
            .Field("OnInitDialog", &D::OnInitDialog, "TwwMemoDlgEvent")
            .Field("OnCloseDialog", &D::OnCloseDialog, "TwwMemoDlgEvent")
            .Field("OnUserButton1Click", &D::OnUserButton1Click, "TwwMemoUserButtonEvent")
            .Field("OnUserButton2Click", &D::OnUserButton2Click, "TwwMemoUserButtonEvent")
            .Property("UserButton1Caption", &D::UserButton1Caption, &D::SetUserButton1Caption)
            .Property("UserButton2Caption", &D::UserButton2Caption, &D::SetUserButton2Caption);
        RegisterClass<TwwMemoDialog>();
        return true;
    }();
    (void)Done;
}

// The font and lines are owned here and only assigned into, never replaced; the link's control is
// this component.
TwwMemoDialog::TwwMemoDialog(TComponent* AOwner)
    : TComponent(AOwner), FDataLink(std::make_unique<TFieldDataLink>()),
      FFont(std::make_unique<TFont>()), FLines(std::make_unique<TStringList>())
{
    RegisterWwMemoDialog();
    FDataLink->SetControl(this);
}

TwwMemoDialog::~TwwMemoDialog()
{
    // The link is detached from its data source before the members are destroyed.
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwMemoDialog::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwMemoDialog::SetDataSource(TDataSource* Value)
{
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

const std::string& TwwMemoDialog::DataField() const
{
    return FDataLink->FieldName();
}

void TwwMemoDialog::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
}

// Null when the data source, its dataset or the field name is missing, or when no field has that
// name.
TField* TwwMemoDialog::Field() const
{
    TDataSource* Source = DataSource();
    if (Source == nullptr || Source->DataSet() == nullptr || DataField().empty())
        return nullptr;
    return Source->DataSet()->FindField(DataField());
}

void TwwMemoDialog::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
}

TStrings* TwwMemoDialog::Lines() const
{
    return FLines.get();
}

void TwwMemoDialog::SetLines(const TStrings* Value)
{
    // Assigning the list to itself is skipped.
    if (Value != FLines.get())
        FLines->Assign(Value);
}

void TwwMemoDialog::DoInitDialog()
{
    if (OnInitDialog)
        OnInitDialog(FForm);
}

void TwwMemoDialog::DoCloseDialog()
{
    if (OnCloseDialog)
        OnCloseDialog(FForm);
}

namespace {

// The form goes with the run, also when writing back raises; the component forgets it.
class TFormScope {
public:
    // Publishes the form in the component's FForm for the run, which the init and close events
    // receive. On exit it clears that reference and deletes the form, even when an exception
    // leaves Execute.
    TFormScope(TwwMemoDlg* Form, TwwMemoDlg*& Reference) : FForm(Form), FReference(Reference)
    {
        FReference = Form;
    }
    ~TFormScope()
    {
        FReference = nullptr;
        delete FForm;
    }
    TFormScope(const TFormScope&) = delete;
    TFormScope& operator=(const TFormScope&) = delete;

private:
    TwwMemoDlg* FForm;
    TwwMemoDlg*& FReference;
};

} // namespace

// Builds a fresh dialog on each call and fills it from the bound field, or from Lines when there
// is none. It shows the dialog modally and writes the text back only when the run is editable and
// OK closed it. mViewOnly or a read-only blob field makes the run view-only. The result is whether
// OK closed the dialog, also for a view-only run.
bool TwwMemoDialog::Execute()
{
    bool Editable = !FMemoAttributes.Contains(mViewOnly);
    auto* Dlg = new TwwMemoDlg(Application);
    TFormScope Scope(Dlg, FForm);
    // When the active form stays on top, the dialog does too, so it is not hidden behind that
    // form.
    if (Screen != nullptr && Screen->ActiveForm() != nullptr &&
        Screen->ActiveForm()->FormStyle() == fsStayOnTop)
        Dlg->SetFormStyle(fsStayOnTop);
    Dlg->SetMemoDialog(this);

    TField* F = Field();
    std::string Stored;
    if (F != nullptr) {
        // A memo's text as it stands: read as lines it would gain a line break at its end. Every
        // line break of it is one in the memo, a lone LF or CR too.
        Stored = F->IsBlob() ? F->AsString() : F->Text();
        Dlg->Memo->SetText(AdjustLineBreaks(Stored));
        if (F->IsBlob() && F->ReadOnly())
            Editable = false;
    } else {
        Dlg->Memo->Lines()->Assign(FLines.get());
    }

    Dlg->Memo->SetWordWrap(FMemoAttributes.Contains(mWordWrap));
    Dlg->SetBorderStyle(FMemoAttributes.Contains(mSizeable) ? bsSizeable : bsDialog);
    Dlg->SetPendingLook(FFont.get(), FCaption);
    Dlg->SetRequestedBounds(FDlgLeft, FDlgTop, FDlgWidth, FDlgHeight);
    // A positive left or top replaces screen centring with poDefault; FormShow applies the
    // requested bounds on the first show.
    if (FDlgLeft > 0 || FDlgTop > 0)
        Dlg->SetPosition(poDefault);
    Dlg->SetEditable(Editable);
    Dlg->UserButton1->SetCaption(FUserButton1Caption);
    Dlg->UserButton2->SetCaption(FUserButton2Caption);

    // DoCloseDialog fires before the write-back, while the form still exists; the scope deletes it
    // when Execute returns.
    const bool Confirmed = Dlg->ShowModal() == mrOk;
    DoCloseDialog();
    if (Editable && Confirmed) {
        if (F != nullptr) {
            F->DataSet()->Edit();
            const std::string Edited = LineBreaksOf(Stored, Dlg->Memo->Text());
            if (F->IsBlob())
                F->SetAsString(Edited);
            else
                F->SetText(Edited);
        } else {
            // Without a field, the confirmed memo lines replace Lines.
            FLines->Assign(Dlg->Memo->Lines());
        }
    }
    return Confirmed;
}

// ---- TwwMemoDlg

TwwMemoDlg::TwwMemoDlg(TComponent* AOwner) : TForm(AOwner)
{
    // Sizes set here are starting values only; ResizeControls lays the controls out again from the
    // form size on show and on every resize.
    SetName("wwMemoDlg");
    SetBounds(477, 137, 561, 395);
    SetCaption("Dialog");
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clBlack);
    Font()->SetStyle(TFontStyles{fsBold});
    SetPosition(poScreenCenter);

    Memo = new TMemo(this);
    Memo->SetName("Memo");
    Memo->SetParent(this);
    Memo->SetBounds(0, 0, 545, 321);
    Memo->SetScrollBars(ssVertical);
    Memo->SetWantTabs(true);
    Memo->SetTabOrder(0);
    Memo->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        MemoKeyDown(Sender, Key, Shift);
    };

    UserButtonPanel = new TPanel(this);
    UserButtonPanel->SetName("UserButtonPanel");
    UserButtonPanel->SetParent(this);
    UserButtonPanel->SetBounds(0, 322, 237, 41);
    UserButtonPanel->SetBevelInner(bvRaised);
    UserButtonPanel->SetBevelOuter(bvLowered);
    UserButtonPanel->SetCaption("");
    UserButtonPanel->SetTabOrder(1);
    UserButtonPanel->SetTabStop(true);
    // The panel and both buttons start hidden; PlaceUserButtons shows only the buttons that have a
    // caption.
    UserButtonPanel->SetVisible(false);

    auto MakeUserButton = [this](const char* Name, int Left) {
        auto* Button = new TButton(this);
        Button->SetName(Name);
        Button->SetParent(UserButtonPanel);
        Button->SetBounds(Left, 8, 89, 26);
        // Execute replaces this caption with the component's own, which may be empty.
        Button->SetCaption(Name);
        Button->SetVisible(false);
        return Button;
    };
    UserButton1 = MakeUserButton("UserButton1", 16);
    UserButton1->OnClick = [this](TObject* Sender) { UserButton1Click(Sender); };
    UserButton2 = MakeUserButton("UserButton2", 128);
    UserButton2->OnClick = [this](TObject* Sender) { UserButton2Click(Sender); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");

    OKBtn = CreateDialogButton(this, 1);
    OKBtn->SetTabOrder(1);
    OKBtn->OnClick = [this](TObject* Sender) { OKBtnClick(Sender); };
    CancelBtn = CreateDialogButton(this, 2);
    CancelBtn->SetTabOrder(2);

    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnResize = [this](TObject* Sender) { ResizeControls(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

TwwMemoDlg::~TwwMemoDlg()
{
    // Clearing these handlers keeps them from calling into the form while it is being destroyed.
    Memo->OnChange = nullptr;
    OnResize = nullptr;
}

void TwwMemoDlg::SetPendingLook(const TFont* AFont, const std::string& ACaption)
{
    // The font and caption are only stored here and applied in FormShow on the first show.
    if (!FPendingFont)
        FPendingFont = std::make_unique<TFont>();
    FPendingFont->Assign(AFont);
    FPendingCaption = ACaption;
}

void TwwMemoDlg::SetRequestedBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FRequestedBounds = TRect{ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

void TwwMemoDlg::SetEditable(bool Value)
{
    // A view-only run has a read-only memo, no Cancel button, and OK enabled from the start. An
    // editable run's OK waits for MemoChange, which is hooked only after the first show.
    FEditable = Value;
    CancelBtn->SetVisible(Value);
    Memo->SetReadOnly(!Value);
    // An editable run starts without a change to confirm.
    OKBtn->SetEnabled(!Value);
}

// The memo fills the form less the frame and caption heights and 53 pixels for the button row, and
// the buttons sit 17 pixels below it. When editable, OK and Cancel go to the right. When
// view-only, OK goes right of the user panel if it is shown, otherwise near the memo's middle.
void TwwMemoDlg::ResizeControls(TObject*)
{
    Memo->SetWidth(Width() - 20);
    Memo->SetHeight(Height() - 2 * GetSystemMetrics(SM_CYDLGFRAME) -
                    GetSystemMetrics(SM_CYCAPTION) - 53);
    Memo->SetLeft(6);
    Memo->SetTop(6);
    OKBtn->SetTop(Memo->Height() + 17);
    CancelBtn->SetTop(Memo->Height() + 17);
    if (UserButtonPanel->Visible())
        UserButtonPanel->SetTop(Memo->Top() + Memo->Height() + 2);
    if (!Memo->ReadOnly()) {
        OKBtn->SetLeft(Memo->Width() - 2 * OKBtn->Width() - 40);
        CancelBtn->SetLeft(Memo->Width() - OKBtn->Width() - 20);
        CancelBtn->SetVisible(true);
    } else if (UserButtonPanel->Visible()) {
        OKBtn->SetLeft(Memo->Left() + Memo->Width() - OKBtn->Width() - 25);
    } else {
        OKBtn->SetLeft(Memo->Width() / 2 + Memo->Left() - CancelBtn->Width() / 2);
    }
    OKBtn->SetVisible(true);
}

void TwwMemoDlg::OKBtnClick(TObject*)
{
    FOKPressed = true;
}

// Closing with unconfirmed changes asks first: Yes closes as Cancel and No keeps the window open.
// OK, Ctrl+Enter or F2 set FOKPressed to skip the question, and the flag is cleared on every query
// so it covers one close only.
void TwwMemoDlg::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (Memo->Modified() && !FOKPressed) {
        TwwIntl* Intl = CreateDefaultIntl();
        const TModalResult Answer = MessageDlg(Intl->UserMessages()->MemoChangesWarning(),
                                               mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
        if (Answer == mrYes)
            SetModalResult(mrCancel);
        else {
            CanClose = false;
            SetModalResult(mrNone);
        }
    }
    FOKPressed = false;
}

// User buttons are laid out left to right, 15 pixels apart, and the panel ends 10 pixels past the
// last one. For example, one 89-wide button at 10 gives a panel width of 109.
void TwwMemoDlg::PlaceUserButtons()
{
    if (UserButton1->Caption().empty() && UserButton2->Caption().empty())
        return;
    UserButtonPanel->SetLeft(Memo->Left() - 1);
    UserButtonPanel->SetTop(Memo->Top() + Memo->Height() + 2);
    UserButtonPanel->SetVisible(true);
    int Right = 0;
    if (!UserButton1->Caption().empty()) {
        UserButton1->SetLeft(10);
        UserButton1->SetVisible(true);
        Right = UserButton1->Left() + UserButton1->Width();
    }
    if (!UserButton2->Caption().empty()) {
        UserButton2->SetLeft(Right + 15);
        UserButton2->SetVisible(true);
        Right = UserButton2->Left() + UserButton2->Width();
    }
    UserButtonPanel->SetWidth(Right + 10);
}

void TwwMemoDlg::FormShow(TObject*)
{
    // Only the first show applies the pending look and bounds; KeyPreview lets KeyPress see keys
    // before the memo does.
    if (FShownOnce)
        return;
    FShownOnce = true;
    SetKeyPreview(true);
    if (FPendingFont)
        Memo->Font()->Assign(FPendingFont.get());
    SetCaption(FPendingCaption);
    const TRect& R = FRequestedBounds;
    // When left and top are both zero, screen centring stays and only the size is applied; a
    // positive left or top applies all four values.
    if (R.Left == 0 && R.Top == 0) {
        SetWidth(R.Width());
        SetHeight(R.Height());
    } else if (R.Left > 0 || R.Top > 0) {
        SetBounds(R.Left, R.Top, R.Width(), R.Height());
    }
    PlaceUserButtons();
    if (TwwIntl* Intl = DefaultIntl())
        Font()->SetStyle(Intl->DialogFontStyle());
    ResizeControls(this);
    if (FMemoDialog != nullptr)
        FMemoDialog->DoInitDialog();
    // Modified is reset and OnChange hooked only after OnInitDialog, so text set by that handler
    // neither counts as a change nor enables OK.
    Memo->SetModified(false);
    Memo->OnChange = [this](TObject* Sender) { MemoChange(Sender); };
}

void TwwMemoDlg::MemoKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Ctrl+Enter and F2 confirm like OK, and Escape cancels. Setting Key to zero keeps the memo
    // from handling them.
    if ((Key == VK_RETURN && Shift.Contains(ssCtrl)) || Key == VK_F2) {
        OKBtnClick(OKBtn);
        SetModalResult(mrOk);
        Key = 0;
    } else if (Key == VK_ESCAPE) {
        SetModalResult(mrCancel);
        Key = 0;
    }
}

void TwwMemoDlg::KeyPress(char& Key)
{
    // Escape, and the line feed of the Ctrl+Enter that closes the window, stay out of the text.
    if (Key == 27 || Key == '\n') {
        Key = 0;
        return;
    }
    TForm::KeyPress(Key);
}

void TwwMemoDlg::UserButton1Click(TObject*)
{
    // The handler receives the dialog and its memo; without a handler the click does nothing.
    if (FMemoDialog != nullptr && FMemoDialog->OnUserButton1Click)
        FMemoDialog->OnUserButton1Click(this, Memo);
}

void TwwMemoDlg::UserButton2Click(TObject*)
{
    if (FMemoDialog != nullptr && FMemoDialog->OnUserButton2Click)
        FMemoDialog->OnUserButton2Click(this, Memo);
}

void TwwMemoDlg::MemoChange(TObject*)
{
    // The first edit after showing enables OK.
    OKBtn->SetEnabled(true);
}
