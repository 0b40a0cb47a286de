// platform/dialogs/fileform.cpp: the open and save dialogs' form: the folder listing, the
// name typed or picked, and the checks before it is taken.
#include "platform/dialogs/fileform.h"

#include "platform/gfx/graphic.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// The client size without a preview; a preview widens the form by PreviewW to the right of the
// list column.
constexpr int FileClientW = 460;
constexpr int FileClientH = 282;
constexpr int PreviewW = 176;
using dialoglayout::ButtonH;
using dialoglayout::ButtonW;
// The left edge of the Look in, File name and Files of type fields, past their labels.
constexpr int FieldLeft = 96;

// The option bits the form looks at (as TOpenOption numbers them).
constexpr unsigned OverwritePromptBit = 1u << 1;
constexpr unsigned PathMustExistBit = 1u << 8;
constexpr unsigned FileMustExistBit = 1u << 9;
constexpr unsigned EnableSizingBit = 1u << 19;

// Resolves "." and ".." lexically, without the disk, then strips trailing slashes but keeps a lone
// root, so "/home/a/../b/" becomes "/home/b". An empty result becomes "/".
std::string Normal(const std::string& Path)
{
    std::string Result = std::filesystem::path(Path).lexically_normal().string();
    while (Result.size() > 1 && Result.back() == '/')
        Result.pop_back();
    return Result.empty() ? std::string("/") : Result;
}

// A name starting with '/' is absolute and ignores Folder; any other name is joined to Folder,
// e.g. ".." from "/home/a" gives "/home".
std::string Absolute(const std::string& Folder, const std::string& Name)
{
    if (!Name.empty() && Name.front() == '/')
        return Normal(Name);
    return Normal(PathJoin(Folder, Name));
}

// Typed text holding '*' or '?' is treated as masks rather than a name.
bool HasWildcard(const std::string& Text)
{
    return Text.find_first_of("*?") != std::string::npos;
}

} // namespace

// The first choice is InitialDir if it exists, then the folder part of the initial Value, then the
// current directory. Relative ones are resolved against the current directory.
std::string FileDialogStartFolder(const TDialogRequest& Request)
{
    if (!Request.InitialDir.empty() && DirectoryExists(Request.InitialDir))
        return Absolute(GetCurrentDir(), Request.InitialDir);
    const std::string Dir = ExtractFileDir(Request.Value);
    if (!Dir.empty() && DirectoryExists(Dir))
        return Absolute(GetCurrentDir(), Dir);
    return Normal(GetCurrentDir());
}

TFileDialogForm::TFileDialogForm(TComponent* AOwner, const TDialogRequest& Request,
                                 HWND OwnerWindow)
    : TDialogForm(AOwner, OwnerWindow), FRequest(Request), FFilters(ParseFileFilter(Request.Filter))
{
    const bool Save = Request.Kind == TDialogKind::SaveFile;
    // Only the sizing option makes the border sizeable; the anchors set in BuildControls then let
    // the list and preview grow with the form.
    SetBorderStyle((Request.Options & EnableSizingBit) != 0 ? bsSizeable : bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    SetCaption(!Request.Caption.empty() ? Request.Caption : Save ? "Save As" : "Open");
    // The lists and combo boxes keep their items and selection in their windows.
    HandleNeeded();
    // The controls must exist before FillLookIn and FillList fill them, and FillList reads the
    // Files of type selection set in BuildControls.
    BuildControls(Save, Request.Preview);
    FFolder = FileDialogStartFolder(Request);
    // Only the name part of the initial value goes in the edit; its folder was already used by
    // FileDialogStartFolder.
    FFileName->SetText(ExtractFileName(Request.Value));
    FillLookIn();
    FillList();
    SetActiveControl(FFileName);
    FFileName->SelectAll();
    // Placed last, once BuildControls has fixed the client size.
    PlaceOverOwner();
}

TFileDialogForm::~TFileDialogForm() = default;

void TFileDialogForm::BuildControls(bool Save, bool Preview)
{
    // ListRight keeps an 8 px margin inside FileClientW: 460 - 8 = 452.
    const int W = FileClientW + (Preview ? PreviewW : 0);
    SetClientWidth(W);
    SetClientHeight(FileClientH);
    const int ListRight = FileClientW - 8;

    TLabel* LookInLabel = AddLabel(this, "LookInLabel", "Look &in:", 8, 12);
    FLookIn = new TComboBox(this);
    FLookIn->SetName("LookIn");
    FLookIn->SetParent(this);
    FLookIn->SetStyle(csDropDownList);
    FLookIn->SetBounds(FieldLeft, 8, ListRight - FieldLeft, FLookIn->Height());
    FLookIn->SetAnchors(TAnchors{akLeft, akTop, akRight});
    // The items are absolute paths from FillLookIn, so ChangeFolder takes the picked one as it is.
    FLookIn->OnChange = [this](TObject*) {
        const int Index = FLookIn->ItemIndex();
        if (Index >= 0)
            ChangeFolder(FLookIn->Items()->Strings(Index));
    };
    LookInLabel->SetFocusControl(FLookIn);

    FList = new TListBox(this);
    FList->SetName("List");
    FList->SetParent(this);
    // Owner-drawn so DrawEntry can put an icon before each name; item indexes match FEntries one
    // for one.
    FList->SetStyle(lbOwnerDrawFixed);
    FList->SetItemHeight(18);
    FList->SetIntegralHeight(false);
    FList->SetBounds(8, 38, ListRight - 8, 170);
    FList->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    FList->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
        DrawEntry(Index, Rect, State.Contains(odSelected));
    };
    FList->OnClick = [this](TObject*) { ListClick(); };
    FList->OnDblClick = [this](TObject*) { ListDblClick(); };

    TLabel* NameLabel = AddLabel(this, "FileNameLabel", "File &name:", 8, 222);
    NameLabel->SetAnchors(TAnchors{akLeft, akBottom});
    FFileName = new TEdit(this);
    FFileName->SetName("FileName");
    FFileName->SetParent(this);
    // The width leaves room for the button column: 452 - 75 - 8 - 96 = 273 px.
    FFileName->SetBounds(FieldLeft, 218, ListRight - ButtonW - 8 - FieldLeft, 21);
    FFileName->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    NameLabel->SetFocusControl(FFileName);

    TLabel* TypeLabel = AddLabel(this, "FileTypeLabel", "Files of &type:", 8, 252);
    TypeLabel->SetAnchors(TAnchors{akLeft, akBottom});
    FFileType = new TComboBox(this);
    FFileType->SetName("FileType");
    FFileType->SetParent(this);
    FFileType->SetStyle(csDropDownList);
    FFileType->SetBounds(FieldLeft, 248, ListRight - ButtonW - 8 - FieldLeft, FFileType->Height());
    FFileType->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    for (const TFileFilter& Entry : FFilters)
        FFileType->Items()->Add(Entry.Description);
    if (!FFilters.empty()) {
        // FilterIndex counts from 1; 0 or a value past the list selects the first type.
        const int Index = FRequest.FilterIndex - 1;
        FFileType->SetItemIndex(Index >= 0 && Index < static_cast<int>(FFilters.size()) ? Index
                                                                                        : 0);
    }
    // Choosing a type discards masks typed in the name box, so the type's own masks apply again.
    FFileType->OnChange = [this](TObject*) {
        FTypedMasks.clear();
        FillList();
    };
    TypeLabel->SetFocusControl(FFileType);

    FOk = new TButton(this);
    FOk->SetName("OK");
    FOk->SetParent(this);
    FOk->SetCaption(Save ? "&Save" : "&Open");
    FOk->SetBounds(ListRight - ButtonW, 216, ButtonW, ButtonH);
    FOk->SetAnchors(TAnchors{akRight, akBottom});
    // As the default button, Enter runs OkClick, and only Accept lets that close the form.
    FOk->SetDefault(true);
    FOk->OnClick = [this](TObject*) { OkClick(); };

    FCancel = new TButton(this);
    FCancel->SetName("Cancel");
    FCancel->SetParent(this);
    FCancel->SetCaption("Cancel");
    FCancel->SetBounds(ListRight - ButtonW, 246, ButtonW, ButtonH);
    FCancel->SetAnchors(TAnchors{akRight, akBottom});
    FCancel->SetCancel(true);
    // Cancel closes through its modal result, while OK sets mrOk itself and only after Accept.
    FCancel->SetModalResult(mrCancel);

    if (Preview) {
        // The other methods test FPicture to know whether this form has a preview.
        FPicture = std::make_unique<TPicture>();
        FPreview = new TPanel(this);
        FPreview->SetName("Preview");
        FPreview->SetParent(this);
        FPreview->SetCaption("");
        FPreview->SetBevelOuter(bvLowered);
        // The panel starts at FileClientW, just right of the list column, and shares the list's
        // top and height.
        FPreview->SetBounds(FileClientW, 38, PreviewW - 8, 170);
        FPreview->SetAnchors(TAnchors{akTop, akRight, akBottom});
        FPreviewBox = new TPaintBox(this);
        FPreviewBox->SetName("PreviewBox");
        FPreviewBox->SetParent(FPreview);
        FPreviewBox->SetAlign(alClient);
        FPreviewBox->OnPaint = [this](TObject*) { PaintPreview(); };
        FPreviewLabel = AddLabel(this, "PreviewLabel", "(None)", FileClientW, 216);
        FPreviewLabel->SetAnchors(TAnchors{akRight, akBottom});
    }
}

void TFileDialogForm::FillLookIn()
{
    // The folder and the ones above it, the root first.
    std::vector<std::string> Chain;
    // Walks upward with ExtractFileDir and stops on "/", which Normal returns for the root.
    // "/home/a" gives {"/", "/home", "/home/a"}.
    for (std::string Dir = FFolder;;) {
        Chain.insert(Chain.begin(), Dir);
        if (Dir == "/")
            break;
        Dir = Normal(ExtractFileDir(Dir));
    }
    FLookIn->Items()->BeginUpdate();
    FLookIn->Items()->Clear();
    for (const std::string& Dir : Chain)
        FLookIn->Items()->Add(Dir);
    FLookIn->Items()->EndUpdate();
    // The last item is the current folder.
    FLookIn->SetItemIndex(static_cast<int>(Chain.size()) - 1);
}

std::vector<std::string> TFileDialogForm::CurrentMasks() const
{
    // Masks typed in the name box win over the selected type until the type is changed.
    if (!FTypedMasks.empty())
        return FTypedMasks;
    const int Index = FFileType->ItemIndex();
    if (Index >= 0 && Index < static_cast<int>(FFilters.size()))
        return FFilters[Index].Masks;
    // With no filters, or no type selected, every file is listed.
    return {"*"};
}

void TFileDialogForm::FillList()
{
    FEntries.clear();
    // ".." comes first except at the root. It is a folder entry, so entering it goes through
    // Absolute and Normal to the parent.
    if (FFolder != "/")
        FEntries.push_back(TEntry{"..", true});
    std::vector<TEntry> Folders, Files;
    const std::vector<std::string> Masks = CurrentMasks();
    std::error_code Error;
    // An unreadable folder lists as empty.
    for (std::filesystem::directory_iterator It(FFolder, Error), End; !Error && It != End;
         It.increment(Error)) {
        const std::string Name = It->path().filename().string();
        if (Name.empty() || Name.front() == '.') // hidden
            continue;
        std::error_code KindError;
        // Folders are listed whatever the masks. An entry whose kind cannot be read counts as a
        // file and is tested against the masks.
        if (It->is_directory(KindError))
            Folders.push_back(TEntry{Name, true});
        else if (MatchesAnyMask(Name, Masks))
            Files.push_back(TEntry{Name, false});
    }
    // Case-insensitive order with a byte-order tiebreak, so "A" and "a" compare equal by
    // CompareText and "A" then comes first.
    auto ByName = [](const TEntry& A, const TEntry& B) {
        const int Order = CompareText(A.Name, B.Name);
        return Order != 0 ? Order < 0 : A.Name < B.Name;
    };
    std::sort(Folders.begin(), Folders.end(), ByName);
    std::sort(Files.begin(), Files.end(), ByName);
    // The final order is "..", then folders, then files. FList items mirror FEntries index for
    // index, which DrawEntry, ListClick and EnterSelectedFolder depend on.
    FEntries.insert(FEntries.end(), Folders.begin(), Folders.end());
    FEntries.insert(FEntries.end(), Files.begin(), Files.end());
    FList->Items()->BeginUpdate();
    FList->Items()->Clear();
    for (const TEntry& Entry : FEntries)
        FList->Items()->Add(Entry.Name);
    FList->Items()->EndUpdate();
}

std::vector<std::string> TFileDialogForm::ListedNames() const
{
    std::vector<std::string> Names;
    for (const TEntry& Entry : FEntries)
        Names.push_back(Entry.Name);
    return Names;
}

void TFileDialogForm::ChangeFolder(const std::string& Folder)
{
    // Folder may be absolute (from Look in) or relative ("..", a listed name, typed text). A
    // target that is not a directory leaves the form unchanged.
    const std::string Target = Absolute(FFolder, Folder);
    if (!DirectoryExists(Target))
        return;
    FFolder = Target;
    FillLookIn();
    FillList();
    // The previewed file belonged to the old folder, so the preview is cleared.
    if (FPicture)
        ShowPreview({});
}

bool TFileDialogForm::EnterSelectedFolder()
{
    const int Index = FList->ItemIndex();
    // Only a folder entry is entered; false tells the caller the selection is a file or nothing.
    if (Index < 0 || Index >= static_cast<int>(FEntries.size()) || !FEntries[Index].Folder)
        return false;
    ChangeFolder(FEntries[Index].Name);
    return true;
}

void TFileDialogForm::ListClick()
{
    const int Index = FList->ItemIndex();
    // Clicking a file copies its name to the edit and previews it; clicking a folder does nothing
    // until a double click.
    if (Index < 0 || Index >= static_cast<int>(FEntries.size()) || FEntries[Index].Folder)
        return;
    FFileName->SetText(FEntries[Index].Name);
    if (FPicture)
        ShowPreview(PathJoin(FFolder, FEntries[Index].Name));
}

void TFileDialogForm::ListDblClick()
{
    // Double-clicking a file acts like pressing OK on its name.
    if (!EnterSelectedFolder() && FList->ItemIndex() >= 0)
        OkClick();
}

void TFileDialogForm::OkClick()
{
    // Enter on a folder in the list opens it.
    if (ActiveControl() == FList && EnterSelectedFolder())
        return;
    const std::string Text = Trim(FFileName->Text());
    if (Text.empty())
        return;
    // Wildcard text refilters the listing instead of closing. "*.c;*.h" lists C sources and
    // headers until another type is chosen.
    if (HasWildcard(Text)) {
        FTypedMasks = SplitMasks(Text);
        FillList();
        return;
    }
    const std::string Path = Absolute(FFolder, Text);
    // A typed folder is opened and the edit is cleared, so the next Enter does not reopen it.
    if (DirectoryExists(Path)) {
        ChangeFolder(Path);
        FFileName->SetText({});
        return;
    }
    // Only a path that passes Accept closes the dialog.
    if (Accept(Path))
        SetModalResult(mrOk);
}

// The checks the options ask for; true when Path is taken (FChosen).
bool TFileDialogForm::Accept(const std::string& TypedPath)
{
    std::string Path = TypedPath;
    // The default extension joins a name without one, unless that name is an existing file.
    if (!FRequest.DefaultExt.empty() && ExtractFileExt(Path).empty() && !FileExists(Path))
        Path += "." + FRequest.DefaultExt;
    const unsigned Options = FRequest.Options;
    const bool Save = FRequest.Kind == TDialogKind::SaveFile;
    // Either must-exist option requires the containing folder, checked after any extension has
    // been added.
    if ((Options & (PathMustExistBit | FileMustExistBit)) != 0 &&
        !DirectoryExists(ExtractFileDir(Path))) {
        MessageDlg(Path + "\nPath does not exist.\nPlease verify the correct path was given.",
                   mtWarning, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    // The file must exist only when opening; saving may name a new file.
    if (!Save && (Options & FileMustExistBit) != 0 && !FileExists(Path)) {
        MessageDlg(Path + "\nFile not found.\nPlease verify the correct file name was given.",
                   mtWarning, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    // A declined overwrite keeps the dialog open for another name.
    if (Save && (Options & OverwritePromptBit) != 0 && FileExists(Path) &&
        MessageDlg(Path + " already exists.\nDo you want to replace it?", mtWarning,
                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return false;
    FChosen = Path;
    return true;
}

TDialogAnswer TFileDialogForm::Answer() const
{
    TDialogAnswer Result;
    // Any result other than mrOk is reported as cancel. Value and FilterIndex are filled only on
    // OK, and FilterIndex goes back to counting from 1, so no selected type gives 0.
    Result.Result = ModalResult() == mrOk ? mrOk : mrCancel;
    if (Result.Result == mrOk) {
        Result.Value = FChosen;
        Result.FilterIndex = FFileType->ItemIndex() + 1;
    }
    return Result;
}

void TFileDialogForm::DrawEntry(int Index, TRect Rect, bool Selected)
{
    TCanvas* Canvas = FList->Canvas();
    Canvas->Brush()->SetColor(Selected ? clHighlight : clWindow);
    // The row is filled before the index check, so an index outside FEntries still paints blank.
    Canvas->FillRect(Rect);
    if (Index < 0 || Index >= static_cast<int>(FEntries.size()))
        return;
    const TEntry& Entry = FEntries[Index];
    // A small folder or page before the name.
    const int X = Rect.Left + 3;
    // Centres a 12 px icon in the row: an 18 px row puts Y at Top + 3.
    const int Y = Rect.Top + (Rect.Height() - 12) / 2;
    Canvas->Pen()->SetColor(clBlack);
    if (Entry.Folder) {
        Canvas->Brush()->SetColor(RGB(240, 200, 80));
        // A 15 x 10 folder body with a small tab on top.
        Canvas->Rectangle(X, Y + 2, X + 15, Y + 12);
        Canvas->Rectangle(X, Y, X + 6, Y + 3);
    } else {
        Canvas->Brush()->SetColor(clWhite);
        Canvas->Rectangle(X + 2, Y, X + 12, Y + 12);
        Canvas->MoveTo(X + 4, Y + 4);
        Canvas->LineTo(X + 10, Y + 4);
        Canvas->MoveTo(X + 4, Y + 7);
        Canvas->LineTo(X + 10, Y + 7);
    }
    // A clear brush keeps the text from painting over the highlight. The brush is set back to
    // solid afterwards for later fills.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(Selected ? clHighlightText : clWindowText);
    TRect Text = Rect;
    // The name starts 22 px in, past the icon.
    Text.Left += 22;
    Canvas->DrawText(Entry.Name, Text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    Canvas->Brush()->SetStyle(bsSolid);
}

void TFileDialogForm::ShowPreview(const std::string& Path)
{
    // Cleared first so a failed or empty load leaves no earlier picture behind.
    FPicture->SetGraphic(nullptr);
    if (!Path.empty()) {
        try {
            FPicture->LoadFromFile(Path);
        } catch (const std::exception&) {
            // Not a picture we read: nothing to show.
            FPicture->SetGraphic(nullptr);
        }
    }
    const TGraphic* Graphic = FPicture->Graphic();
    // The label shows the picture's pixel size, or "(None)" when nothing was read.
    FPreviewLabel->SetCaption(Graphic != nullptr && !Graphic->Empty()
                                  ? IntToStr(FPicture->Width()) + " x " +
                                        IntToStr(FPicture->Height())
                                  : std::string("(None)"));
    FPreviewBox->Invalidate();
}

void TFileDialogForm::PaintPreview()
{
    TCanvas* Canvas = FPreviewBox->Canvas();
    const TRect Box = FPreviewBox->ClientRect();
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(Box);
    TGraphic* Graphic = FPicture->Graphic();
    if (Graphic == nullptr || Graphic->Empty())
        return;
    // Whole, keeping its proportions; never enlarged.
    const int Room = std::min(Box.Width(), Box.Height()) - 8;
    int W = FPicture->Width(), H = FPicture->Height();
    if (W > Room || H > Room) {
        // The longer side is scaled to Room. With 400 x 200 and Room 160, W = 160 and H = 200 *
        // 160 / 400 = 80; max(1, ...) keeps a very thin picture at least 1 px.
        if (W >= H) {
            H = std::max(1, H * Room / W);
            W = Room;
        } else {
            W = std::max(1, W * Room / H);
            H = Room;
        }
    }
    // The picture is centred in the box.
    const int X = Box.Left + (Box.Width() - W) / 2;
    const int Y = Box.Top + (Box.Height() - H) / 2;
    Canvas->StretchDraw(Rect(X, Y, X + W, Y + H), Graphic);
}
