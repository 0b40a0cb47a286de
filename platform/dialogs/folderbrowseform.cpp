// platform/dialogs/folderbrowseform.cpp: the folder-browse dialog's form and its folder tree.
#include "platform/dialogs/folderbrowseform.h"

#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/input.h"
#include "platform/ui/shellfolders.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Client width of the dialog; the title, status line and tree each take it less a 12-pixel margin
// on both sides, and the buttons line up with its right edge.
constexpr int FolderClientW = 320;
using dialoglayout::ButtonH;
using dialoglayout::ButtonW;

// Puts a path into one form so tree paths can be compared as strings. It normalises lexically
// without touching the disk, then drops trailing slashes but keeps a lone "/". For example,
// "/usr//lib/../bin/" becomes "/usr/bin/" and then "/usr/bin", and an empty path comes back as
// "/".
std::string Normal(const std::string& Path)
{
    std::string Result = std::filesystem::path(Path).lexically_normal().string();
    while (Result.size() > 1 && Result.back() == '/')
        Result.pop_back();
    return Result.empty() ? std::string("/") : Result;
}

// Child path of a folder; the root case keeps "/" plus "etc" from becoming "//etc", so child paths
// keep the form that Select compares against.
std::string Join(const std::string& Folder, const std::string& Name)
{
    return Folder == "/" ? "/" + Name : Folder + "/" + Name;
}

// One directory entry as ListFolder returns it: its bare file name and whether it is a folder.
struct TListed {
    std::string Name;
    bool Folder;
};

// The visible entries of a folder, folders first, each group by name regardless of case.
std::vector<TListed> ListFolder(const std::string& Path, bool IncludeFiles)
{
    // Errors end the listing quietly: a folder that cannot be opened gives an empty result, and
    // one that fails partway gives the entries read so far.
    std::vector<TListed> Result;
    std::error_code Error;
    for (std::filesystem::directory_iterator It(Path, Error), End; !Error && It != End;
         It.increment(Error)) {
        const std::string Name = It->path().filename().string();
        // Names starting with a dot are left out as hidden.
        if (Name.empty() || Name.front() == '.')
            continue;
        std::error_code Ignored;
        // An entry whose type cannot be read counts as a file, so it is listed only when files are
        // included.
        const bool Folder = It->is_directory(Ignored);
        if (Folder || IncludeFiles)
            Result.push_back(TListed{Name, Folder});
    }
    std::sort(Result.begin(), Result.end(), [](const TListed& A, const TListed& B) {
        if (A.Folder != B.Folder)
            return A.Folder;
        const int Order = CompareText(A.Name, B.Name);
        // Names equal apart from case fall back to plain byte order, which keeps the order strict:
        // "README" sorts before "readme".
        return Order != 0 ? Order < 0 : A.Name < B.Name;
    });
    return Result;
}

// A folder picture: a tab and a body, open or closed.
void DrawFolderPicture(TCanvas* C, int X, int Y, bool Open)
{
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(RGB(255, 216, 96));
    C->Rectangle(X, Y + 3, X + 14, Y + 13);
    C->Rectangle(X, Y + 1, X + 6, Y + 4);
    // The closed picture is a tab above a body; Open adds a lighter front, drawn offset over the
    // lower part of the body.
    if (Open) {
        C->Brush()->SetColor(RGB(255, 240, 160));
        C->Rectangle(X + 2, Y + 6, X + 15, Y + 13);
    }
}

} // namespace

// ---- the tree

TFolderTree::TFolderTree(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Puts the tree in the tab order so the arrow keys in KeyDown can reach it.
    SetTabStop(true);
    SetColor(clWindow);
}

// WM_GETDLGCODE is handled here, and every other message falls through to TCustomControl's map.
const TMessageMap& TFolderTree::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TFolderTree::WMGetDlgCode>(WM_GETDLGCODE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

void TFolderTree::WMGetDlgCode(TMessage& Message)
{
    // Asks the dialog's keyboard handling to pass arrow keys on to the tree, which KeyDown uses to
    // move, expand and collapse.
    Message.Result = DLGC_WANTARROWS;
}

// Replaces the whole tree with one root node for the normalised path, named by its last component
// ("/" for the file system root), then lists its children and highlights it.
void TFolderTree::SetRoot(const std::string& Path, bool IncludeFiles)
{
    FIncludeFiles = IncludeFiles;
    const std::string Root = Normal(Path);
    TNode Node;
    Node.Path = Root;
    Node.Name = Root == "/" ? "/" : ExtractFileName(Root);
    // Earlier nodes are dropped and FTop is reset, so indexes held from before no longer apply.
    FNodes.assign(1, Node);
    FTop = 0;
    Expand(0);
    Highlight(0);
}

std::string TFolderTree::PathAt(int Index) const
{
    // An out-of-range index, including -1 for no selection, gives an empty string.
    return Index >= 0 && Index < Count() ? FNodes[Index].Path : std::string();
}

std::string TFolderTree::Selected() const
{
    return PathAt(FSelected);
}

TRect TFolderTree::RowRect(int Index) const
{
    // Rows are laid out from FTop downward inside a 2-pixel border; a row above FTop gets a
    // negative Y.
    const int Y = 2 + (Index - FTop) * RowHeight;
    return Rect(2, Y, ClientWidth() - 2, Y + RowHeight);
}

void TFolderTree::Expand(int Index)
{
    TNode& Node = FNodes[Index];
    // Nodes that are already expanded, and files, are left as they are, so expanding twice never
    // lists a folder twice.
    if (Node.Expanded || !Node.Folder)
        return;
    Node.Expanded = true;
    std::vector<TNode> Children;
    for (const TListed& Entry : ListFolder(Node.Path, FIncludeFiles)) {
        TNode Child;
        Child.Path = Join(Node.Path, Entry.Name);
        Child.Name = Entry.Name;
        Child.Depth = Node.Depth + 1;
        Child.Folder = Entry.Folder;
        Children.push_back(Child);
    }
    // Children go in right after their parent, in ListFolder's order, so FNodes stays a
    // depth-first list in which a node's subtree is the run of following nodes with greater Depth.
    FNodes.insert(FNodes.begin() + Index + 1, Children.begin(), Children.end());
    Invalidate();
}

void TFolderTree::Collapse(int Index)
{
    TNode& Node = FNodes[Index];
    if (!Node.Expanded)
        return;
    Node.Expanded = false;
    // Finds where Index's subtree ends: the first later node at the same or a smaller depth.
    int End = Index + 1;
    while (End < Count() && FNodes[End].Depth > Node.Depth)
        ++End;
    // Keeps FSelected on the same node. Inside the removed run it moves to the collapsed node;
    // after the run it shifts back by the number removed. For example, collapsing node 2 whose
    // subtree ends at 6 removes three nodes, so a selection at 8 becomes 5.
    if (FSelected > Index && FSelected < End)
        FSelected = Index;
    else if (FSelected >= End)
        FSelected -= End - Index - 1;
    FNodes.erase(FNodes.begin() + Index + 1, FNodes.begin() + End);
    Invalidate();
}

void TFolderTree::Toggle(int Index)
{
    // Out-of-range indexes, such as -1 with nothing selected, do nothing.
    if (Index < 0 || Index >= Count())
        return;
    if (FNodes[Index].Expanded)
        Collapse(Index);
    else
        Expand(Index);
}

void TFolderTree::Highlight(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Rows counts the whole rows shown inside the border, at least one. FTop moves just enough to
    // bring Index into view: with 10 rows and FTop 0, highlighting 12 sets FTop to 3.
    const int Rows = std::max(1, (ClientHeight() - 4) / RowHeight);
    if (Index < FTop)
        FTop = Index;
    else if (Index >= FTop + Rows)
        FTop = Index - Rows + 1;
    const bool Changed = Index != FSelected;
    FSelected = Index;
    Invalidate();
    // The tree repaints either way, but OnChange fires only when the index differs.
    if (Changed && OnChange)
        OnChange(this);
}

bool TFolderTree::Select(const std::string& Path)
{
    // Fails on an empty tree and on any path outside the root.
    if (FNodes.empty())
        return false;
    const std::string Target = Normal(Path);
    const std::string& Root = FNodes.front().Path;
    // The prefix test includes the separator, so with root "/home/a" the path "/home/ab" is
    // rejected rather than matched on its first seven characters.
    if (Target != Root &&
        Target.compare(0, Root == "/" ? 1 : Root.size() + 1, Root == "/" ? "/" : Root + "/") != 0)
        return false;
    int Index = 0;
    // Walks down from the root one level at a time. Each node on the way is expanded, and the
    // direct child whose path equals Target, or is a folder prefix of it, becomes the next node.
    while (FNodes[Index].Path != Target) {
        Expand(Index);
        int Next = -1;
        // Scans only Index's subtree, and takes only its direct children.
        for (int I = Index + 1; I < Count() && FNodes[I].Depth > FNodes[Index].Depth; ++I) {
            const std::string& P = FNodes[I].Path;
            if (FNodes[I].Depth == FNodes[Index].Depth + 1 &&
                (Target == P || Target.compare(0, P.size() + 1, P + "/") == 0)) {
                Next = I;
                break;
            }
        }
        // No child leads on: the path is not in the listing, for example hidden, missing or
        // unreadable. Folders expanded on the way stay expanded.
        if (Next < 0)
            return false;
        Index = Next;
    }
    Highlight(Index);
    return true;
}

void TFolderTree::Paint()
{
    TCanvas* C = Canvas();
    TRect Area = ClientRect();
    C->Brush()->SetColor(clWindow);
    C->FillRect(Area);
    C->DrawEdge(Area, EDGE_SUNKEN, BF_RECT);
    // Rows are drawn from the first visible one until a row would start on the bottom border.
    for (int I = FTop; I < Count(); ++I) {
        const TRect Row = RowRect(I);
        if (Row.Top >= ClientHeight() - 2)
            break;
        const TNode& Node = FNodes[I];
        // Each level indents by Indent; the 18 pixels after X leave room for the folder picture,
        // which files do not get.
        const int X = Row.Left + 2 + Node.Depth * Indent;
        if (Node.Folder)
            DrawFolderPicture(C, X, Row.Top + 2, Node.Expanded);
        const int TextX = X + 18;
        const int TextW = C->TextWidth(Node.Name) + 4;
        // Only the name is highlighted, not the whole row, and the highlight is cut off at the
        // row's right edge.
        const TRect Text =
            Rect(TextX, Row.Top + 1, std::min(Row.Right, TextX + TextW), Row.Bottom - 1);
        const bool Chosen = I == FSelected;
        C->Brush()->SetColor(Chosen ? clHighlight : clWindow);
        C->Font()->SetColor(Chosen ? clHighlightText : clWindowText);
        C->FillRect(Text);
        C->TextOut(TextX + 2, Row.Top + (RowHeight - C->TextHeight(Node.Name)) / 2, Node.Name);
        // The focus rectangle appears only while the tree has focus; an unfocused tree shows the
        // selection without it.
        if (Chosen && Focused())
            C->DrawFocusRect(Text);
    }
}

void TFolderTree::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // A click takes focus, so the keyboard then works on the tree.
    if (CanFocus())
        SetFocus();
    // For Y of 0 or 1, integer division truncates toward zero and would still give row FTop, so
    // the Y >= 2 test keeps clicks on the top border from selecting. Clicks below the last node do
    // nothing.
    const int Index = FTop + (Y - 2) / RowHeight;
    if (Y >= 2 && Index < Count())
        Highlight(Index);
}

void TFolderTree::DblClick()
{
    TCustomControl::DblClick();
    // The first click of a double click has already highlighted the row, so this opens or closes
    // the clicked folder.
    Toggle(FSelected);
}

void TFolderTree::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_UP:
        // With nothing selected (-1), Up goes to the first node.
        Highlight(std::max(0, FSelected - 1));
        break;
    case VK_DOWN:
        // Down stops at the last node; on an empty tree the index is -1, which Highlight ignores.
        Highlight(std::min(Count() - 1, FSelected + 1));
        break;
    case VK_RIGHT:
        // Right only expands; an expanded folder or a file stays as it is.
        if (FSelected >= 0)
            Expand(FSelected);
        break;
    case VK_LEFT:
        // Left closes an open node; otherwise it moves to the parent, which is the nearest earlier
        // node with a smaller depth, or the root at index 0.
        if (FSelected >= 0 && FNodes[FSelected].Expanded) {
            Collapse(FSelected);
        } else if (FSelected > 0) {
            int Parent = FSelected - 1;
            while (Parent > 0 && FNodes[Parent].Depth >= FNodes[FSelected].Depth)
                --Parent;
            Highlight(Parent);
        }
        break;
    default:
        // Other keys stay in Key for default handling; only handled keys are cleared at the end.
        return;
    }
    Key = 0;
}

// ---- the form

TFolderBrowseForm::TFolderBrowseForm(TComponent* AOwner, const TDialogRequest& Request,
                                     HWND OwnerWindow)
    : TDialogForm(AOwner, OwnerWindow), FRequest(Request)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    SetCaption(!Request.Caption.empty() ? Request.Caption : "Browse for Folder");
    // The form's window is created before the child controls ask for their handles below.
    HandleNeeded();
    // The status line exists only when the request asks for status text; without it the tree moves
    // up 20 pixels.
    const bool Status = (Request.Options & BIF_STATUSTEXT) != 0;
    int Y = 8;

    FTitle = new TLabel(this);
    FTitle->SetName("Title");
    FTitle->SetParent(this);
    FTitle->SetWordWrap(true);
    FTitle->SetAutoSize(false);
    FTitle->SetBounds(12, Y, FolderClientW - 24, 30);
    FTitle->SetCaption(Request.Text);
    // Layout runs down Y: the title at 8, an optional status line at 42, the tree at 42 or 62, and
    // the buttons at 252 or 272. The client height then adds the button height and a 10-pixel
    // margin.
    Y += 34;

    if (Status) {
        FStatus = new TPanel(this);
        FStatus->SetName("Status");
        FStatus->SetParent(this);
        FStatus->SetBevelOuter(bvNone);
        FStatus->SetAlignment(taLeftJustify);
        FStatus->SetCaption("");
        FStatus->SetBounds(12, Y, FolderClientW - 24, 16);
        // Gives the status window the identifier IDC_BROWSE_STATUS; OK and Cancel get IDOK and
        // IDCANCEL below.
        SetWindowLong(FStatus->Handle(), GWL_ID, IDC_BROWSE_STATUS);
        Y += 20;
    }

    FTree = new TFolderTree(this);
    FTree->SetName("Tree");
    FTree->SetParent(this);
    FTree->SetBounds(12, Y, FolderClientW - 24, 200);
    Y += 210;

    FOk = new TButton(this);
    FOk->SetName("OK");
    FOk->SetParent(this);
    FOk->SetCaption("OK");
    // The buttons sit right-aligned with a 12-pixel margin and 8 pixels between them.
    FOk->SetBounds(FolderClientW - 12 - 2 * ButtonW - 8, Y, ButtonW, ButtonH);
    FOk->SetDefault(true);
    FOk->SetModalResult(mrOk);
    SetWindowLong(FOk->Handle(), GWL_ID, IDOK);

    FCancel = new TButton(this);
    FCancel->SetName("Cancel");
    FCancel->SetParent(this);
    FCancel->SetCaption("Cancel");
    FCancel->SetBounds(FolderClientW - 12 - ButtonW, Y, ButtonW, ButtonH);
    FCancel->SetCancel(true);
    FCancel->SetModalResult(mrCancel);
    SetWindowLong(FCancel->Handle(), GWL_ID, IDCANCEL);

    SetClientWidth(FolderClientW);
    SetClientHeight(Y + ButtonH + 10);
    // With no starting value the tree is rooted at "/"; files are listed only with
    // BIF_BROWSEINCLUDEFILES.
    FTree->SetRoot(Request.Value.empty() ? std::string("/") : Request.Value,
                   (Request.Options & BIF_BROWSEINCLUDEFILES) != 0);
    // OnChange is attached after SetRoot, so the root's first highlight is not reported here;
    // DoShow reports it instead.
    FTree->OnChange = [this](TObject*) { SelectionChanged(); };
    SetActiveControl(FTree);
    PlaceOverOwner();
}

const TMessageMap& TFolderBrowseForm::ClassMessageMap()
{
    // Answers the three messages a browse callback may send to the dialog window; any other
    // message goes to TForm's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TFolderBrowseForm::BFFMSetStatusText>(BFFM_SETSTATUSTEXT),
        OnMessage<&TFolderBrowseForm::BFFMEnableOk>(BFFM_ENABLEOK),
        OnMessage<&TFolderBrowseForm::BFFMSetSelection>(BFFM_SETSELECTION),
    });
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}

// The caller hears of the window once, as it first shows, and then of the first highlight.
void TFolderBrowseForm::DoShow()
{
    TForm::DoShow();
    if (FInitialized)
        return;
    // Set before the callback runs, so a selection the callback makes is reported through
    // SelectionChanged.
    FInitialized = true;
    const std::string Before = FTree->Selected();
    if (FRequest.OnBrowse)
        FRequest.OnBrowse(Handle(), BFFM_INITIALIZED, std::string());
    // If the callback moved the selection, that move was already reported. Only an unchanged
    // selection is reported here, so the first highlight is reported exactly once.
    if (FTree->Selected() == Before)
        SelectionChanged();
}

void TFolderBrowseForm::SelectionChanged()
{
    // Nothing is reported before the first show, nor when there is no callback.
    if (FInitialized && FRequest.OnBrowse)
        FRequest.OnBrowse(Handle(), BFFM_SELCHANGED, FTree->Selected());
}

void TFolderBrowseForm::BFFMSetStatusText(TMessage& Message)
{
    // Ignored when the request asked for no status line; a null LParam clears the text.
    if (FStatus != nullptr)
        FStatus->SetCaption(Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam)
                                                : "");
}

void TFolderBrowseForm::BFFMEnableOk(TMessage& Message)
{
    // A non-zero LParam enables OK; Answer treats a close while OK is disabled as Cancel.
    FOk->SetEnabled(Message.LParam != 0);
}

void TFolderBrowseForm::BFFMSetSelection(TMessage& Message)
{
    // A non-zero WParam means LParam is a path string; zero means LParam is an item ID list, which
    // is turned into a path. The result is 1 only when the path is non-empty and the tree finds it
    // under the root.
    const std::string Path =
        Message.WParam != 0
            ? std::string(Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "")
            : PathFromIDList(reinterpret_cast<LPCITEMIDLIST>(Message.LParam));
    Message.Result = !Path.empty() && FTree->Select(Path);
}

TDialogAnswer TFolderBrowseForm::Answer() const
{
    TDialogAnswer Result;
    // Only an OK answer with the button enabled carries the selected path; anything else is a
    // cancel with no value.
    Result.Result = ModalResult() == mrOk && FOk->Enabled() ? mrOk : mrCancel;
    if (Result.Result == mrOk)
        Result.Value = FTree->Selected();
    return Result;
}
