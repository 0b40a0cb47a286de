// platform/dialogs/insertobjectform.cpp: the insert-object dialog's form: its controls, the
// result sentence and icon following the choices, Browse through the open dialog, and the check
// on OK that the file exists.
#include "platform/dialogs/insertobjectform.h"

#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/olepicturedraw.h"

#include <filesystem>

namespace {

// Bits tested against the request's Options. When one is set, the constructor leaves the matching
// check box unticked and disabled, whatever the request's Object asks for.
constexpr unsigned InsertDisableLinkBit = 0x100;
constexpr unsigned InsertDisableIconBit = 0x400;

// The form both owns and parents each button. Every button gets the shared dialog button height,
// and only the width varies by caller.
TButton* AddInsertButton(TDialogForm* Form, const char* Name, const std::string& Caption, int X,
                         int Y, int W)
{
    auto* Button = new TButton(Form);
    Button->SetName(Name);
    Button->SetParent(Form);
    Button->SetCaption(Caption);
    Button->SetBounds(X, Y, W, dialoglayout::ButtonH);
    return Button;
}

} // namespace

TInsertObjectForm::TInsertObjectForm(TComponent* AOwner, const TDialogRequest& Request,
                                     HWND OwnerWindow)
    : TDialogForm(AOwner, OwnerWindow), FRequest(Request)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    SetCaption(Request.Caption.empty() ? "Insert Object" : Request.Caption);
    SetClientWidth(428);
    SetClientHeight(236);
    HandleNeeded();
    BuildControls();
    // The controls must exist before they take the request's path and ticks, so this filling
    // follows BuildControls.
    FFile->SetText(Request.Object.Path);
    // A tick needs both the request's choice and a clear disable bit. With Link asked for but the
    // bit set, the box ends unticked and disabled. With Link not asked for and the bit clear, it
    // ends unticked and enabled.
    FLink->SetChecked(Request.Object.Link && (Request.Options & InsertDisableLinkBit) == 0);
    FLink->SetEnabled((Request.Options & InsertDisableLinkBit) == 0);
    FIcon->SetChecked(Request.Object.AsIcon && (Request.Options & InsertDisableIconBit) == 0);
    FIcon->SetEnabled((Request.Options & InsertDisableIconBit) == 0);
    // Changed runs once after all three controls hold the request's values, so the result sentence
    // and icon box match them before the form is shown.
    Changed();
    SetActiveControl(FFile);
    PlaceOverOwner();
}

void TInsertObjectForm::BuildControls()
{
    // Create New is disabled and Create from File is checked, and neither radio has a handler, so
    // the answer always describes a file.
    FCreateNew = AddRadio(this, "CreateNew", "Create &New", 8, 20, 100);
    FCreateNew->SetEnabled(false);
    FFromFile = AddRadio(this, "CreateFromFile", "Create from &File", 8, 44, 100);
    FFromFile->SetChecked(true);

    TLabel* FileLabel = AddLabel(this, "FileLabel", "Fil&e:", 116, 8);
    FFile = AddEdit(this, "File", 116, 24, 212);
    FileLabel->SetFocusControl(FFile);
    // The file edit, the Link tick and the Icon tick each rerun Changed, so the sentence and icon
    // follow every edit.
    FFile->OnChange = [this](TObject*) { Changed(); };
    FBrowse = AddInsertButton(this, "Browse", "&Browse...", 116, 50, dialoglayout::ButtonW);
    FBrowse->OnClick = [this](TObject*) { BrowseClick(); };
    FLink = AddCheck(this, "Link", "&Link", 206, 54, 80);
    FLink->OnClick = [this](TObject*) { Changed(); };

    FOk = AddInsertButton(this, "OK", "OK", 344, 8, dialoglayout::ButtonW);
    FOk->SetDefault(true);
    FOk->OnClick = [this](TObject*) { OkClick(); };
    FCancel = AddInsertButton(this, "Cancel", "Cancel", 344, 38, dialoglayout::ButtonW);
    FCancel->SetCancel(true);
    // Cancel closes through its modal result alone. OK has no modal result, because OkClick sets
    // one only after the file check passes.
    FCancel->SetModalResult(mrCancel);
    FIcon = AddCheck(this, "DisplayAsIcon", "&Display As Icon", 316, 84, 108);
    FIcon->OnClick = [this](TObject*) { Changed(); };
    FIconBox = new TPaintBox(this);
    FIconBox->SetName("IconBox");
    FIconBox->SetParent(this);
    FIconBox->SetBounds(316, 106, 104, 72);
    FIconBox->OnPaint = [this](TObject*) { PaintIcon(); };

    FResultBox = AddGroup("ResultBox", "Result", 8, 150, 300, 78);
    FResult = AddLabel(FResultBox, "ResultText", "", 10, 18);
    // Fixed bounds with wrapping let either long sentence wrap inside the group box rather than
    // widen the label.
    FResult->SetAutoSize(false);
    FResult->SetWordWrap(true);
    FResult->SetBounds(10, 18, 280, 54);
}

// Link picks one of two sentences, and AsIcon appends a third. Link false with AsIcon true gives
// the embedding sentence followed by " It will be displayed as an icon."
std::string TInsertObjectForm::ResultText(bool Link, bool AsIcon)
{
    std::string Text =
        Link ? "Inserts a picture of the file's contents into your document, linked to the file "
               "so that changes to the file show in your document."
             : "Inserts the contents of the file as an object into your document, so that you "
               "may open it with the program that created it.";
    if (AsIcon)
        Text += " It will be displayed as an icon.";
    return Text;
}

void TInsertObjectForm::Changed()
{
    const TObjectDialogState Now = Chosen();
    FResult->SetCaption(ResultText(Now.Link, Now.AsIcon));
    // The icon's label is the file name without its folders, so "docs\a.txt" gives "a.txt".
    const std::string Name = std::filesystem::path(Now.Path).filename().string();
    // The picture is made again only while icon display is on and either no picture exists yet or
    // the name has changed. When icon display is off, the old picture and name are kept, so
    // ticking again with the same name reuses them.
    if (Now.AsIcon && (FIconPicture.empty() || Name != FIconName)) {
        FIconPicture = MakeOleIconPicture(CLSID_TarnwickFile, Name);
        FIconName = Name;
    }
    FIconBox->SetVisible(Now.AsIcon);
    FIconBox->Invalidate();
}

TObjectDialogState TInsertObjectForm::Chosen() const
{
    TObjectDialogState State;
    // The path is trimmed here as in BrowseClick and OkClick, so all three see the same name.
    State.Path = Trim(FFile->Text());
    State.Link = FLink->Checked();
    State.AsIcon = FIcon->Checked();
    return State;
}

void TInsertObjectForm::PaintIcon()
{
    // Nothing is drawn until Changed has made a picture.
    if (FIconPicture.empty())
        return;
    const TOlePicture Picture = MetafilePicture(FIconPicture);
    const TSize Size = OlePictureSize(Picture);
    // The picture is centred across the box and set against its top. A 104-wide box with a 32-wide
    // picture gives X = 36.
    const int X = (FIconBox->Width() - Size.cx) / 2;
    DrawOlePicture(FIconBox->Canvas(), TRect{X, 0, X + Size.cx, Size.cy}, Picture);
}

void TInsertObjectForm::BrowseClick()
{
    // Browse is a separate open-file request through the dialog service, starting from the trimmed
    // path typed so far.
    TDialogRequest Browse;
    Browse.Kind = TDialogKind::OpenFile;
    Browse.Caption = "Browse";
    Browse.Filter = "All Files (*.*)|*";
    Browse.Value = Trim(FFile->Text());
    const TDialogAnswer Answer = DialogService().Show(Browse);
    // A cancelled or empty answer leaves the edit as it was. Either way, focus goes back to the
    // edit.
    if (Answer.Result == mrOk && !Answer.Value.empty())
        FFile->SetText(Answer.Value);
    FocusControl(FFile);
}

void TInsertObjectForm::OkClick()
{
    const std::string Path = Trim(FFile->Text());
    // The error_code overload makes a failed check count as a missing file instead of throwing.
    std::error_code Error;
    // An empty path and a path that is not a regular file get different warnings. Either way the
    // form stays open with the edit focused.
    if (Path.empty() || !std::filesystem::is_regular_file(Path, Error)) {
        MessageDlg(Path.empty() ? std::string("Type the name of a file, or choose one with Browse.")
                                : "The file \"" + Path + "\" does not exist.",
                   mtWarning, TMsgDlgButtons{mbOK}, 0);
        FocusControl(FFile);
        return;
    }
    // Only this line closes the form with mrOk.
    SetModalResult(mrOk);
}

TDialogAnswer TInsertObjectForm::Answer() const
{
    TDialogAnswer Answer;
    // Result comes from the modal result and Object from the controls as they are now. The
    // request's Options are passed back unchanged.
    Answer.Result = ModalResult();
    Answer.Object = Chosen();
    Answer.Options = FRequest.Options;
    return Answer;
}
