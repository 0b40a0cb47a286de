// dataaware/base/wwrichedbinding.cpp: TwwDBRichEdit's field binding: what the link's notices
// show, the memo loaded on demand, the dataset put into edit by the first change, the text
// written back, keys inside a grid, entering and leaving, and painting (as an image through
// wwrichpaintcopy.h).
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichgridkeys.h"
#include "dataaware/base/wwrichmemorystream.h"
#include "dataaware/base/wwrichpaintcopy.h"
#include "dataaware/base/wwrichprotect.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/cursors.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"

const TMessageMap& TwwDBRichEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBRichEdit::WMCut>(WM_CUT),
        OnMessage<&TwwDBRichEdit::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBRichEdit::WMLButtonDblClk>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwDBRichEdit::WMPaint>(WM_PAINT),
        OnMessage<&TwwDBRichEdit::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBRichEdit::CMExit>(CM_EXIT),
        OnMessage<&TwwDBRichEdit::CMGetDataLink>(CM_GETDATALINK),
    });
    static constexpr TMessageMap Map{Handlers, &TwwCustomRichEdit::ClassMessageMap};
    return Map;
}

namespace {

// Saves a flag or value and puts it back however the scope ends.
template <typename T>
class TRestored {
public:
    explicit TRestored(T& Value) : FValue(Value), FSaved(Value) {}
    ~TRestored() { FValue = FSaved; }
    TRestored(const TRestored&) = delete;
    TRestored& operator=(const TRestored&) = delete;

private:
    T& FValue;
    T FSaved;
};

class TScreenCursor {
public:
    explicit TScreenCursor(bool Hourglass)
        : FSaved(Screen != nullptr ? Screen->Cursor() : crDefault)
    {
        if (Hourglass && Screen != nullptr)
            Screen->SetCursor(crHourGlass);
    }
    ~TScreenCursor()
    {
        if (Screen != nullptr)
            Screen->SetCursor(FSaved);
    }
    TScreenCursor(const TScreenCursor&) = delete;
    TScreenCursor& operator=(const TScreenCursor&) = delete;

private:
    TCursor FSaved;
};

} // namespace

// The link's three notices are routed to this control. The lambdas capture this, so they stay
// valid only while the control lives; UnbindDataLink below clears the same three.
void TwwDBRichEdit::BindDataLink()
{
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnEditingChange = [this](TObject*) { EditingChange(); };
    FDataLink->OnUpdateData = [this](TObject*) { WriteFieldData(); };
}

void TwwDBRichEdit::UnbindDataLink()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
}

// ---- the link's notices

void TwwDBRichEdit::DataChange()
{
    // With no field bound, the designer shows the control's name and a running program shows empty
    // text. In both cases the memo counts as not loaded.
    TField* Field = GetBoundField();
    if (Field == nullptr) {
        SetText(wwcommon::IsInDesigner(this) ? Name() : std::string());
        FMemoLoaded = false;
        return;
    }
    // A field that is not a blob is shown as plain text. FMemoLoaded is false during SetText, so
    // the Change it raises does not start a field edit.
    auto* Blob = dynamic_cast<TBlobField*>(Field);
    if (Blob == nullptr) {
        FMemoLoaded = false;
        SetText(FFocused && FDataLink->CanModify() ? Field->EditText() : Field->DisplayText());
        FMemoLoaded = true;
        return;
    }
    // A blob is loaded when AutoDisplay is on, or when it was already loaded and the link is
    // editing. Otherwise it shows a label.
    if (AutoDisplay() || (FDataLink->Editing() && FMemoLoaded)) {
        // The dataset only entered edit mode for this control's change: the text stays. The
        // content is compared, as Text is the "(MEMO)" label in browse and the content in edit.
        if (!FEditStartText.empty() && FEditStartText == Blob->AsString())
            return;
        // Loading happens only while visible. Otherwise a later WMPaint loads it when AutoDisplay
        // is set.
        FMemoLoaded = false;
        if (Visible())
            LoadMemo();
        return;
    }
    FMemoLoaded = false;
    // A field whose DisplayLabel is "Notes" shows "(Notes)" until it is loaded.
    SetText(Format("(%s)", Field->DisplayLabel()));
}

void TwwDBRichEdit::EditingChange()
{
    // The window is writable only while the link edits and the memo is loaded. So even in edit
    // mode the "(label)" text cannot be typed over.
    if (GetBoundField() != nullptr)
        SetWindowReadOnly(!(FDataLink->Editing() && FMemoLoaded));
}

// ---- loading

void TwwDBRichEdit::LoadMemo()
{
    auto* Blob = dynamic_cast<TBlobField*>(GetBoundField());
    // Non-blob fields are shown by DataChange instead. A memo that is already loaded is not loaded
    // again.
    if (Blob == nullptr || FMemoLoaded)
        return;
    {
        // TLoadingBack puts Loading back however the block ends, including on an exception.
        const bool WasLoading = Loading();
        struct TLoadingBack {
            TwwDBRichEdit* Control;
            bool Was;
            ~TLoadingBack() { Control->SetLoading(Was); }
        } LoadingBack{this, WasLoading};
        TScreenCursor Cursor(false);
        SetLoading(true);
        // FMemoLoaded is set before the load, so a call that reaches LoadMemo again during it
        // returns at the guard above.
        FMemoLoaded = true;
        try {
            // Protected text in the window gives way to the field's.
            TRichProtectAllowed Allow(this);
            LoadFromBlobField(Blob);
        } catch (const EOutOfResources& E) {
            SetText("(" + E.Message() + ")");
        }
        // For an empty blob, numbering, alignment and default colour go back to plain, so earlier
        // formatting does not carry over. This is skipped while painting as an image.
        if (!wwcommon::IsPaintCopyState(ControlState()) && Blob->Text().empty()) {
            Paragraph()->SetNumbering(nsNone);
            Paragraph()->SetAlignment(taLeftJustify);
            DefAttributes()->SetColor(Font()->Color());
        }
    }
    // Once loaded, the window may become writable. Modified is cleared so the load itself is never
    // written back by WriteFieldData.
    EditingChange();
    SetModified(false);
}

void TwwDBRichEdit::LoadFromBlobField(TBlobField* Field)
{
    // The blob's content is copied into a memory stream and rewound before the lines read it.
    TwwRichMemoryStream Content;
    Field->SaveToStream(&Content);
    Content.SetPosition(0);
    const bool WasLoading = Loading();
    // The limit is restored on exit. For example, a MaxLength of 100 is 101 during the load and
    // 100 again afterwards. A MaxLength of 0 is left alone.
    const int Limit = MaxLength();
    struct TBack {
        TwwDBRichEdit* Control;
        bool Loading;
        int Limit;
        ~TBack()
        {
            Control->SetLoading(Loading);
            if (Limit > 0)
                Control->SetMaxLength(Limit);
        }
    } Back{this, WasLoading, Limit};
    SetLoading(true);
    // The window counts the final paragraph mark against the limit.
    if (Limit > 0)
        SetMaxLength(Limit + 1);
    Lines()->Clear();
    Lines()->LoadFromStream(&Content);
}

// ---- editing

void TwwDBRichEdit::BeginFieldEdit()
{
    TField* Field = GetBoundField();
    if (Field == nullptr)
        return;
    if (!FDataLink->Editing()) {
        // The blob's content is saved before Edit. DataChange, raised by entering edit mode, then
        // finds the same content and keeps the user's change.
        if (auto* Blob = dynamic_cast<TBlobField*>(Field))
            FEditStartText = Blob->AsString();
        // The saved text is cleared when this block ends, so the comparison in DataChange applies
        // only during this Edit call.
        struct TClear {
            std::string& Text;
            ~TClear() { Text.clear(); }
        } Clear{FEditStartText};
        TDataSource* Source = DataSource();
        // The dataset is put into edit only from browse mode with AutoEdit set. Otherwise the link
        // stays as it was.
        if (Source != nullptr && Source->State() == dsBrowse && Source->AutoEdit())
            FDataLink->Edit();
    }
    // Inside a grid, the link is marked modified as soon as editing is possible, so the grid sees
    // the record as changed.
    if (wwcommon::ParentIsGrid(this) && !GetReadOnly() && FDataLink->Editing())
        FDataLink->Modified();
}

void TwwDBRichEdit::WriteFieldData()
{
    TField* Field = GetBoundField();
    // Nothing is written unless the text was changed after a load. This keeps the "(label)" text
    // out of the field.
    if (Field == nullptr || !Modified() || !FMemoLoaded)
        return;
    // A blob takes the class library's lines object whole. Other fields take the plain text.
    if (dynamic_cast<TBlobField*>(Field) != nullptr)
        Field->Assign(GetInheritedLines());
    else
        Field->SetAsString(Text());
}

void TwwDBRichEdit::SetFocusedState(bool Value)
{
    if (Value == FFocused)
        return;
    FFocused = Value;
    TField* Field = GetBoundField();
    // Resetting the link for a non-blob field redisplays it. DataChange then shows the edit text
    // while focused and the display text otherwise.
    if (Field != nullptr && dynamic_cast<TBlobField*>(Field) == nullptr)
        FDataLink->Reset();
}

void TwwDBRichEdit::Change()
{
    // Over a transparent frame while unfocused, the background is repainted. The parent is updated
    // unless it is transparent itself.
    if (IsTransparentFrameActive() && !FFocused) {
        Frame()->PaintTransparentBackground(false, true, true);
        if (Parent() != nullptr && !ParentHasTransparentStyle(this))
            Parent()->Update();
    }
    // A change counts as the user's only with a loaded memo, outside loading and reparenting, and
    // when not read-only.
    if (GetBoundField() != nullptr && FMemoLoaded && !Loading() && !FReparenting &&
        !GetReadOnly()) {
        BeginFieldEdit();
        FDataLink->Modified();
    }
    TwwCustomRichEdit::Change();
}

void TwwDBRichEdit::WMCut(TMessage& Message)
{
    // The dataset is put into edit before the window cuts text.
    if (GetBoundField() != nullptr)
        BeginFieldEdit();
    Inherited(Message);
}

void TwwDBRichEdit::WMPaste(TMessage& Message)
{
    if (GetBoundField() != nullptr)
        BeginFieldEdit();
    Inherited(Message);
}

// ---- keys

void TwwDBRichEdit::KeyPress(char& Key)
{
    // Without WantTabs, Tab is swallowed here, before the base class sees it.
    if (Key == '\t' && !WantTabs()) {
        Key = 0;
        return;
    }
    TwwCustomRichEdit::KeyPress(Key);
    TField* Field = GetBoundField();
    if (Field == nullptr)
        return;
    const auto Code = static_cast<unsigned char>(Key);
    // While the memo is not loaded, Enter loads it and every key is discarded.
    if (!FMemoLoaded) {
        if (Key == '\r')
            LoadMemo();
        Key = 0;
        return;
    }
    // A printable character the field refuses gives a beep and is dropped.
    if (Code >= 32 && !Field->IsValidChar(Key)) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    // Editing keys and any printable character start a field edit. Escape resets the link instead.
    if (Code == VK_BACK || Code == VK_TAB || Code == '\n' || Code == VK_RETURN || Code == 22 ||
        Code == 24 || Code >= 32)
        BeginFieldEdit();
    else if (Code == VK_ESCAPE)
        FDataLink->Reset();
}

bool TwwDBRichEdit::HandKeyToGrid(Word& Key, TShiftState Shift)
{
    auto* Grid = dynamic_cast<TCustomGrid*>(Parent());
    // Only a grid parent can take keys, and only those GoesToGrid accepts. Clearing Key stops this
    // control from handling them too.
    if (Grid == nullptr ||
        !wwrichgridkeys::GoesToGrid(Key, Shift, Modified(), WantNavigationKeys()))
        return false;
    wwrichgridkeys::HandToGrid(Grid, Key, Shift);
    Key = 0;
    return true;
}

void TwwDBRichEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if (HandKeyToGrid(Key, Shift))
        return;
    TwwCustomRichEdit::KeyDown(Key, Shift);
    // With rpoPopupEdit, F2 opens the editor window.
    if (Key == VK_F2 && PopupOptions().Contains(rpoPopupEdit)) {
        ExecuteEditor();
        Key = 0;
    }
    const bool ShiftInsert = Key == VK_INSERT && Shift.Contains(ssShift);
    const bool CtrlKey = Shift.Contains(ssCtrl);
    // The paste keys are dropped when nothing can be pasted.
    if ((ShiftInsert || (CtrlKey && Key == 'V')) && !CanPaste())
        Key = 0;
    if (GetBoundField() == nullptr || !FMemoLoaded)
        return;
    if (Key == VK_DELETE || Key == VK_BACK || ShiftInsert ||
        (CtrlKey && (Key == 'V' || Key == 'X'))) {
        BeginFieldEdit();
    } else if (Key == VK_RETURN) {
        // Without WantReturns, Enter only moves the caret to the start and is dropped.
        if (WantReturns()) {
            BeginFieldEdit();
        } else {
            SetSelStart(0);
            SetSelLength(0);
            Key = 0;
        }
    }
}

// ---- entering and leaving

void TwwDBRichEdit::CMEnter(TMessage& Message)
{
    SetFocusedState(true);
    Inherited(Message);
}

void TwwDBRichEdit::CMExit(TMessage& Message)
{
    // If UpdateRecord throws (for example, on a failed validation), the focus is taken back and
    // the exception propagates. Leaving is then cancelled and the inherited handler does not run.
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    SetFocusedState(false);
    Inherited(Message);
}

void TwwDBRichEdit::WMLButtonDblClk(TMessage& Message)
{
    // A double click on an unloaded memo loads it instead of reaching the window.
    if (GetBoundField() != nullptr && !FMemoLoaded) {
        LoadMemo();
        return;
    }
    Inherited(Message);
}

void TwwDBRichEdit::CMGetDataLink(TMessage& Message)
{
    // A data link is answered only while a field is bound.
    AnswerDataLink(Message, GetBoundField() != nullptr ? FDataLink.get() : nullptr);
}

bool TwwDBRichEdit::ExecuteAction(TBasicAction* Action)
{
    // The base class gets the action first; the link gets it only if the base does not handle it.
    return TwwCustomRichEdit::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TwwDBRichEdit::UpdateAction(TBasicAction* Action)
{
    return TwwCustomRichEdit::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

// ---- settings

void TwwCustomRichEdit::SetAutoDisplay(bool Value)
{
    if (Value == FAutoDisplay)
        return;
    FAutoDisplay = Value;
    // Switching AutoDisplay on with a field bound loads the text at once. Switching it off keeps
    // what is shown.
    if (Value && GetBoundField() != nullptr)
        LoadMemo();
}

void TwwDBRichEdit::SetParent(TWinControl* AParent)
{
    if (AParent == Parent()) {
        TwwCustomRichEdit::SetParent(AParent);
        return;
    }
    {
        // A real change of parent sets FReparenting, so text set while the window is made anew
        // starts no field edit.
        TRestored<bool> Back(FReparenting);
        FReparenting = true;
        TwwCustomRichEdit::SetParent(AParent);
    }
    // After a move, the memo counts as not loaded, so it is loaded again (on paint with
    // AutoDisplay).
    FMemoLoaded = false;
}

void TwwDBRichEdit::SetDataField(const std::string& Value)
{
    // A new name makes the window read-only until EditingChange allows editing. Setting the same
    // non-empty name changes neither the window's state nor the flag.
    if (!Value.empty() && Value != DataField()) {
        SetWindowReadOnly(true);
        FDataFieldAssigned = true;
    } else if (Value.empty()) {
        SetWindowReadOnly(GetReadOnly());
        FDataFieldAssigned = false;
    }
    FDataLink->SetFieldName(Value);
}

// ---- painting

void TwwDBRichEdit::WMPaint(TMessage& Message)
{
    // The paint copy is made on the first paint and kept.
    if (!FPaintCopy)
        FPaintCopy = std::make_unique<TwwRichPaintCopy>(this);
    // When painted as an image, the copy draws into the device context in WParam and the window
    // does not paint.
    if (wwcommon::IsPaintCopyState(ControlState())) {
        FPaintCopy->Paint(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 0;
        return;
    }
    // Without AutoDisplay the label stays until the user asks for the text.
    if (GetBoundField() != nullptr && !FMemoLoaded && AutoDisplay()) {
        TScreenCursor Cursor(true);
        LoadMemo();
    }
    if (PaintSuppressed()) {
        // Nothing drawn, and nothing asked again until the layout is done.
        if (HandleAllocated())
            ValidateRect(WindowHandle(), nullptr);
        return;
    }
    {
        // Painting is set around the inherited paint, so the background is kept, and cleared even
        // if it throws.
        struct TPaintingBack {
            TwwDBRichEdit* Control;
            ~TPaintingBack() { Control->SetPainting(false); }
        } Back{this};
        SetPainting(true);
        Inherited(Message);
    }
    // Inside a focused TwwDBGrid, the client rectangle is outlined. The frame is drawn last, to
    // match the focus.
    if (Parent() != nullptr && wwcommon::InheritsFromClassName(Parent(), "TwwDBGrid") &&
        Parent()->Focused())
        FPaintCopy->OutlineClient();
    FPaintCopy->DrawFrame(HasFocus());
}
