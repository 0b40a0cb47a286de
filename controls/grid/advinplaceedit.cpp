// controls/grid/advinplaceedit.cpp: TAdvInplaceEdit, the grid's in-place text editor.
#include "controls/grid/advinplaceedit.h"

#include "controls/grid/advgrid.h"
#include "controls/grid/advutil.h"
#include "platform/forms/messagemap.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/clipformats.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>

namespace {

bool Has(const std::string& Text, char Ch)
{
    return Text.find(Ch) != std::string::npos;
}

void Refuse()
{
    MessageBeep(MB_OK);
}

} // namespace

const TMessageMap& TAdvInplaceEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAdvInplaceEdit::WMChar>(WM_CHAR),
        OnMessage<&TAdvInplaceEdit::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TAdvInplaceEdit::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TAdvInplaceEdit::WMCopy>(WM_COPY),
        OnMessage<&TAdvInplaceEdit::WMCut>(WM_CUT),
        OnMessage<&TAdvInplaceEdit::WMPaste>(WM_PASTE),
    });
    static constexpr TMessageMap Map{Handlers, &TInplaceEdit::ClassMessageMap};
    return Map;
}

TAdvInplaceEdit::TAdvInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {}

// While the grid is taken down its editor may still hear of the focus: then it is a plain edit.
TAdvStringGrid* TAdvInplaceEdit::AdvGrid() const
{
    // The cast gives null when the owning grid is not a TAdvStringGrid. Callers then fall back to
    // the plain inherited behaviour, and a grid marked csDestroying is handled the same way.
    auto* G = dynamic_cast<TAdvStringGrid*>(Grid());
    if (G == nullptr || G->ComponentState().Contains(csDestroying))
        return nullptr;
    return G;
}

// ---- window ---------------------------------------------------------------------------------

void TAdvInplaceEdit::CreateParams(TCreateParams& Params)
{
    TInplaceEdit::CreateParams(Params);
    // Word wrap is taken from the grid before any style bit is decided, because the ES_AUTOHSCROLL
    // choice below depends on it.
    TAdvStringGrid* G = AdvGrid();
    if (G != nullptr)
        FWordWrap = G->WordWrap();
    if (FVAlign)
        Params.Style |= ES_RIGHT;
    // A password editor is single-line: ES_MULTILINE is cleared after the inherited styles are
    // set, so ES_PASSWORD applies.
    if (G != nullptr && G->FEditorType == etPassword) {
        Params.Style |= ES_PASSWORD;
        Params.Style &= ~DWORD{ES_MULTILINE};
    }
    if (FWordWrap)
        Params.Style &= ~DWORD{ES_AUTOHSCROLL};
    Params.Style |= ES_WANTRETURN;
    FLookupAllowed = true;
}

void TAdvInplaceEdit::CreateWnd()
{
    TInplaceEdit::CreateWnd();
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr)
        return;
    if (G->FEditorType == etPassword && !G->PasswordChar().empty())
        SetPasswordChar(G->PasswordChar()[0]);
    // FLengthLimit is 16-bit, so the grid's limit is clamped to 0..32767. For example, 40000
    // becomes 32767 and a negative limit becomes 0, which the character and paste checks read as
    // no limit.
    if (FLengthLimit == 0)
        FLengthLimit = static_cast<std::int16_t>(std::clamp(G->MaxEditLength(), 0, 32767));
}

// One window serves every cell: the styles follow the cell's editor type before it is loaded.
void TAdvInplaceEdit::ApplyStyle()
{
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr || !HandleAllocated())
        return;
    FWordWrap = G->WordWrap();
    const bool Password = G->FEditorType == etPassword;
    // The three managed bits are cleared and rebuilt from scratch. For example, with no wrap, no
    // password and FVAlign off, the result is Old without ES_RIGHT, plus ES_AUTOHSCROLL and
    // ES_MULTILINE.
    const auto Old = static_cast<DWORD>(GetWindowLong(WindowHandle(), GWL_STYLE));
    DWORD New = Old & ~DWORD{ES_RIGHT | ES_AUTOHSCROLL | ES_MULTILINE};
    if (FVAlign)
        New |= ES_RIGHT;
    if (!FWordWrap)
        New |= ES_AUTOHSCROLL;
    if (!Password)
        New |= ES_MULTILINE;
    // The window style is written only when it actually changes.
    if (New != Old)
        SetWindowLong(WindowHandle(), GWL_STYLE, static_cast<LONG_PTR>(New));
    // Passing '\0' clears any password character left over from a previous password cell.
    SetPasswordChar(Password && !G->PasswordChar().empty() ? G->PasswordChar()[0] : '\0');
}

void TAdvInplaceEdit::UpdateContents()
{
    // The styles must match the new cell's editor type before the inherited code loads its text.
    ApplyStyle();
    TInplaceEdit::UpdateContents();
}

void TAdvInplaceEdit::SetVAlign(bool Value)
{
    if (FVAlign == Value)
        return;
    FVAlign = Value;
    ApplyStyle();
    Invalidate();
}

void TAdvInplaceEdit::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    if (HandleAllocated()) {
        const auto Old = static_cast<DWORD>(GetWindowLong(WindowHandle(), GWL_STYLE));
        // Only ES_AUTOHSCROLL follows word wrap here; alignment and the password style stay as
        // they are.
        const DWORD New = Value ? Old & ~DWORD{ES_AUTOHSCROLL} : Old | ES_AUTOHSCROLL;
        SetWindowLong(WindowHandle(), GWL_STYLE, static_cast<LONG_PTR>(New));
        Invalidate();
    }
}

int TAdvInplaceEdit::CaretLine() const
{
    // With a wParam of -1, EM_LINEFROMCHAR returns the zero-based line that holds the caret or the
    // start of the selection.
    return static_cast<int>(SendToEdit(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
}

int TAdvInplaceEdit::LineTotal() const
{
    return static_cast<int>(SendToEdit(EM_GETLINECOUNT, 0, 0));
}

// ---- focus ----------------------------------------------------------------------------------

void TAdvInplaceEdit::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr)
        return;
    // The editor takes the colour the cell is painted with.
    TCanvas* C = G->Canvas();
    // The brush starts at the grid's colour so GetCellColor only needs to override it. The
    // resulting brush colour is then copied to the editor.
    C->Brush()->SetColor(G->Color());
    G->GetCellColor(G->RealCol(), G->Row(), TGridDrawState{}, C->Brush(), C->Font());
    SetColor(C->Brush()->Color());
    // A masked editor selects its first character, unless the caret is about to be placed from the
    // mouse below.
    if (IsMasked() && !G->CaretPositioning() && G->Navigation()->ImproveMaskSel) {
        SetSelStart(0);
        SetSelLength(1);
    }
    if (G->TakeCaretPositioning()) {
        const TPoint P = ScreenToClient(GetCursorPos());
        // The caret is placed only when the cursor lies inside the editor's client area. The low
        // word of EM_CHARFROMPOS's result is the character index under that point.
        if (P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height()) {
            const auto Hit =
                static_cast<std::uintptr_t>(SendToEdit(EM_CHARFROMPOS, 0, MakeLParam(P.X, P.Y)));
            SetSelStart(static_cast<int>(LoWord(Hit)));
            SetSelLength(0);
        }
    }
}

void TAdvInplaceEdit::WMKillFocus(TMessage& Message)
{
    TAdvStringGrid* G = AdvGrid();
    // With lookup history on, non-empty text that is not already in the list is added before focus
    // goes.
    if (G != nullptr && G->LookupHistory()) {
        const std::string Typed = Text();
        if (!Typed.empty() && G->LookupItems()->IndexOf(Typed) < 0)
            G->LookupItems()->Add(Typed);
    }
    Inherited(Message);
    // The grid is fetched and checked again after the inherited handler, so a grid marked as
    // destroying by then is not touched.
    G = AdvGrid();
    if (G == nullptr)
        return;
    // Validation may change the cell, so the editor is reset to whatever text the cell holds
    // afterwards.
    G->ValidateCell(Text());
    const std::string Cell = G->CurrentCellText();
    if (Text() != Cell)
        SetText(Cell);
}

// ---- keys -----------------------------------------------------------------------------------

void TAdvInplaceEdit::WalkCell(TAdvStringGrid* G, bool Forward)
{
    TNavigation* Nav = G->Navigation();
    const TAdvanceDirection Direction = Nav->AdvanceDirection;
    // Advancing is forced to left-right for this walk only. The old direction is restored on both
    // the normal path and the exception path.
    Nav->AdvanceDirection = adLeftRight;
    try {
        G->AdvanceCell(G->Col(), G->Row(), Forward, true, true);
    } catch (...) {
        Nav->AdvanceDirection = Direction;
        throw;
    }
    Nav->AdvanceDirection = Direction;
}

void TAdvInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr) {
        TInplaceEdit::KeyDown(Key, Shift);
        return;
    }
    TNavigation* Nav = G->Navigation();
    // Read before the switch, so both arrow cases test the selection as it was when the key went
    // down.
    const bool NoSelection = SelLength() == 0;
    switch (Key) {
    case VK_BACK:
    case VK_DELETE:
        // Deleting turns lookup off, so the next KeyUp does not re-complete the text the user just
        // removed.
        FLookupAllowed = false;
        break;
    case VK_RETURN:
        if (!Shift.Contains(ssCtrl)) {
            FLookupAllowed = true;
            break;
        }
        // Ctrl+Enter starts a new line: the row makes room for it.
        if (G->SizeWhileTyping()->Height && G->Multilinecells()) {
            // The line count includes the coming line, because the text is measured with "\r\n "
            // appended. Below the row's maximum line count the row autosizes; otherwise its line
            // count is set to that count.
            const int Lines = LineCount(Text() + "\r\n ", true);
            if (Lines < G->MaxLineCount(G->Row()))
                G->AutoSizeRow(G->Row());
            else
                G->SetRowLines(G->Row(), Lines, 0);
        }
        break;
    case VK_LEFT:
        if (NoSelection && SelStart() == 0 && Shift.Empty() && Nav->CursorWalkEditor) {
            WalkCell(G, false);
            // The key goes on to TInplaceEdit::KeyDown as VK_RETURN once the cell has been walked.
            Key = VK_RETURN;
        }
        break;
    case VK_RIGHT:
        if (NoSelection && SelStart() == static_cast<int>(Text().size()) && Shift.Empty() &&
            Nav->CursorWalkEditor) {
            WalkCell(G, true);
            Key = VK_RETURN;
        }
        break;
    case VK_UP:
        // Within the text the arrows move the caret between its lines.
        if (CaretLine() > 0) {
            // The key goes to TCustomMaskEdit directly, bypassing TInplaceEdit::KeyDown, so the
            // caret stays inside this text.
            TCustomMaskEdit::KeyDown(Key, Shift);
            return;
        }
        break;
    case VK_DOWN:
        if (CaretLine() < LineTotal() - 1) {
            TCustomMaskEdit::KeyDown(Key, Shift);
            return;
        }
        break;
    case VK_ESCAPE:
        // Escape restores the text the grid kept in FRestoreText.
        if (Text() != G->FRestoreText)
            SetText(G->FRestoreText);
        FLookupAllowed = true;
        break;
    default:
        FLookupAllowed = true;
        break;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TAdvInplaceEdit::KeyPress(char& Key)
{
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr) {
        TInplaceEdit::KeyPress(Key);
        return;
    }
    TNavigation* Nav = G->Navigation();
    // A refused value keeps the user in the cell.
    if (Key == '\r' && !Nav->LineFeedOnEnter && !G->ValidateCell(Text())) {
        const std::string Cell = G->CurrentCellText();
        if (Text() != Cell)
            SetText(Cell);
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
    // A full mask has no space (blank) left. For example, with mask 99/99, "12/3" still has a
    // blank, but "12/34" with the caret at 5 sends Enter to the grid.
    if (Nav->AdvanceAuto && IsMasked() && !Has(Text(), ' ') &&
        SelStart() == static_cast<int>(EditText().size())) {
        char Enter = '\r';
        G->KeyPress(Enter);
    }
}

void TAdvInplaceEdit::KeyUp(Word& Key, TShiftState Shift)
{
    // The key is saved first because the inherited KeyUp may change Key.
    const Word Released = Key;
    TInplaceEdit::KeyUp(Key, Shift);
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr)
        return;
    // Moving the caret with Left or Right never triggers a completion.
    if (Released != VK_LEFT && Released != VK_RIGHT)
        Lookup(G);
    if (G->SizeWhileTyping()->Width)
        G->AutoSizeColGrow(G->Col());
    if (G->SizeWhileTyping()->Height && G->WordWrap())
        G->AutoSizeRow(G->Row());
}

void TAdvInplaceEdit::Lookup(TAdvStringGrid* G)
{
    // Lookup is skipped after deleting, while text is selected, when lookup is off, or when the
    // list is empty.
    if (!FLookupAllowed || SelLength() != 0 || !G->Lookup() || G->LookupItems()->Count() == 0)
        return;
    const std::string Text = this->Text();
    const auto Caret = static_cast<std::size_t>(std::max(SelStart(), 0));
    // Only the text before the caret is matched. For example, "apx" with the caret at 2 matches on
    // "ap".
    const std::string Typed = Text.substr(0, std::min(Caret, Text.size()));
    if (Typed.empty())
        return;
    const bool Exact = G->LookupCaseSensitive();
    const std::string Key = Exact ? Typed : AnsiUpperCase(Typed);
    // The first item that starts with the typed text wins.
    for (int I = 0; I < G->LookupItems()->Count(); ++I) {
        const std::string Item = G->LookupItems()->Strings(I);
        const std::string Compared = Exact ? Item : AnsiUpperCase(Item);
        if (Compared.size() < Key.size() || Compared.compare(0, Key.size(), Key) != 0)
            continue;
        // Case-insensitively, typing "ap" against "Apple" keeps "ap" and adds "ple" (at most 255
        // characters). The text becomes "apple" with "ple" selected, so further typing replaces
        // the completion.
        const std::string Rest = Item.size() > Typed.size() ? Item.substr(Typed.size(), 255) : "";
        const std::string Completed = Typed + Rest;
        if (Completed != Text)
            SetText(Completed);
        SetSelStart(static_cast<int>(Typed.size()));
        SetSelLength(static_cast<int>(Rest.size()));
        return;
    }
}

// ---- characters -----------------------------------------------------------------------------

bool TAdvInplaceEdit::FilterChar(TAdvStringGrid* G, unsigned char& Ch)
{
    // Escape's work is done when the key goes down; it never counts as a refused character.
    if (Ch == 27)
        return true;
    // Backspace, tab and return always pass the numeric filters.
    const bool Control = Ch == 8 || Ch == 9 || Ch == 13;
    const std::string Text = this->Text();
    switch (G->FEditorType) {
    case etNormal:
    case etPassword:
    case etWordCaps:
        return true;
    case etSignedInteger:
        // A minus sign is accepted only at the start and only once.
        if (Control || IsAsciiDigit(Ch) || (Ch == '-' && !Has(Text, '-') && SelStart() == 0))
            return true;
        Refuse();
        return false;
    case etUnsignedInteger:
        if (Control || IsAsciiDigit(Ch))
            return true;
        Refuse();
        return false;
    case etDecimal: {
        if (Control || IsAsciiDigit(Ch))
            return true;
        const std::string Selected = SelText();
        // At most one separator, of either kind, is allowed unless the selection being replaced
        // holds it. For example, in "1,5" a '.' is refused, without a beep.
        if (Ch == '.' || Ch == ',')
            return (!Has(Text, '.') || Has(Selected, '.')) &&
                   (!Has(Text, ',') || Has(Selected, ','));
        if (Ch == '-') {
            if ((SelStart() == 0 && !Has(Text, '-')) || Has(Selected, '-'))
                return true;
            Refuse();
        }
        return false;
    }
    case etUpperTyped:
    case etUpperCase:
        // Only ASCII bytes change case; bytes of multibyte characters pass through unchanged.
        if (Ch < 0x80)
            Ch = static_cast<unsigned char>(std::toupper(Ch));
        return true;
    case etLowerCase:
        if (Ch < 0x80)
            Ch = static_cast<unsigned char>(std::tolower(Ch));
        return true;
    // Any other editor type refuses every character here.
    default:
        return false;
    }
}

void TAdvInplaceEdit::WMChar(TMessage& Message)
{
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr) {
        Inherited(Message);
        return;
    }
    auto Ch = static_cast<unsigned char>(Message.WParam & 0xFF);
    // The keyboard types a character's bytes one at a time: a refused character goes whole.
    const bool Continuation = (Ch & 0xC0) == 0x80;
    if (Continuation && FDroppingChar)
        return;
    if (!Continuation)
        FDroppingChar = false;
    // Only a refused lead byte (0xC0 or above) sets the flag. For example, in an integer cell 'é'
    // arrives as 0xC3 0xA9: 0xC3 is refused and the flag drops 0xA9. The next non-continuation
    // byte clears the flag.
    auto Drop = [&] { FDroppingChar = Ch >= 0xC0; };

    // The keypad's decimal key (scan code 0x53, bit 6 set) types the locale's separator; the
    // main keyboard's full stop (0x34) stays a full stop.
    const unsigned Scan = (static_cast<std::uintptr_t>(Message.LParam) >> 16) & 0xFF;
    // Bit 0x40 of the scan code must be set for the keypad key to qualify.
    if (G->ExcelStyleDecimalSeparator() && Ch == '.' && (Scan & 0x40) != 0)
        Ch = static_cast<unsigned char>(FormatSettings.DecimalSeparator);

    // The clipboard keys go through the clipboard messages, so that the grid's events see them.
    switch (Ch) {
    // 3, 22 and 24 are the control codes for Ctrl+C, Ctrl+V and Ctrl+X.
    case 3:
        Perform(WM_COPY, 0, 0);
        return;
    case 22:
        Perform(WM_PASTE, 0, 0);
        return;
    case 24:
        Perform(WM_CUT, 0, 0);
        return;
    default:
        break;
    }

    TNavigation* Nav = G->Navigation();
    // The limit applies only with no selection, since typed text then replaces selected text.
    // Continuation bytes are never counted separately.
    if (FLengthLimit > 0 && !Continuation && SelLength() == 0 &&
        static_cast<int>(Text().size()) >= FLengthLimit) {
        // Backspace, Escape and, with AdvanceOnEnter, Enter still pass at the limit.
        const bool Passes = Ch == 8 || Ch == 27 || (Ch == 13 && Nav->AdvanceOnEnter);
        if (!Passes) {
            Drop();
            return;
        }
    }

    const TEditorType Type = G->FEditorType;
    const bool TextType = Type == etNormal || Type == etUpperTyped || Type == etWordCaps ||
                          Type == etLowerCase || Type == etUpperCase;
    if (TextType && Ch == 13 && Nav->LineFeedOnEnter) {
        // A line break in the text, not the end of the edit.
        DefaultHandler(Message);
        return;
    }

    if (!Continuation && !FilterChar(G, Ch)) {
        Drop();
        return;
    }
    // The possibly converted character is written back before the inherited handler types it.
    Message.WParam = Ch;
    const int Caret = SelStart();
    const std::string Before = Text();
    Inherited(Message);
    // After a printable ASCII key changes the text, the whole text is capitalised again. SetText
    // moves the caret, so the caret is put back one place past where the key was typed.
    if (Type == etWordCaps && Ch >= 32 && Ch < 0x80 && Text() != Before) {
        SetText(CapitalizeName(Text()));
        SetSelStart(Caret + 1);
    }
}

// ---- clipboard ------------------------------------------------------------------------------

void TAdvInplaceEdit::WMCopy(TMessage& Message)
{
    TAdvStringGrid* G = AdvGrid();
    bool Allow = true;
    // The event may set Allow to false to block the copy.
    if (G != nullptr && G->OnClipboardCopy)
        G->OnClipboardCopy(this, Allow);
    if (Allow)
        Inherited(Message);
}

void TAdvInplaceEdit::WMCut(TMessage& Message)
{
    TAdvStringGrid* G = AdvGrid();
    bool Allow = true;
    if (G != nullptr && G->OnClipboardCut)
        G->OnClipboardCut(this, Allow);
    if (Allow)
        Inherited(Message);
}

void TAdvInplaceEdit::WMPaste(TMessage& Message)
{
    TAdvStringGrid* G = AdvGrid();
    if (G == nullptr) {
        Inherited(Message);
        return;
    }
    // Without CF_TEXT on the clipboard nothing is pasted.
    if (!Clipboard()->HasFormat(CF_TEXT))
        return;
    const std::string Pasted = Clipboard()->AsText();
    // A paste longer than the limit is ignored as a whole, not truncated.
    if (FLengthLimit > 0 && static_cast<int>(Pasted.size()) > FLengthLimit)
        return;
    bool Allow = true;
    if (G->OnClipboardPaste)
        G->OnClipboardPaste(this, Allow);
    // A masked editor leaves the paste to the inherited handler.
    if (!Allow || !EditCanModify())
        return;
    if (IsMasked()) {
        Inherited(Message);
        return;
    }
    const std::string Old = Text();
    // Start and length are clamped into the text. For example, "12345" with the selection at 1 and
    // length 2, pasting "9", gives "1945".
    const auto Start = std::min(static_cast<std::size_t>(std::max(SelStart(), 0)), Old.size());
    const auto Length =
        std::min(static_cast<std::size_t>(std::max(SelLength(), 0)), Old.size() - Start);
    std::string New = Old;
    New.replace(Start, Length, Pasted);
    switch (G->FEditorType) {
    case etSignedInteger:
    case etUnsignedInteger:
        // Integer cells take only results of kind 0; decimal cells take kinds 0 and 1.
        if (NumberTextKind(New) != 0)
            return;
        break;
    case etDecimal:
        if (NumberTextKind(New) > 1)
            return;
        break;
    case etWordCaps:
        New = CapitalizeName(New);
        break;
    case etLowerCase:
        New = AnsiLowerCase(New);
        break;
    case etUpperCase:
        New = AnsiUpperCase(New);
        break;
    default:
        break;
    }
    SetText(New);
    // Pasting over a selection leaves the pasted text selected (1 and 1 in the example above);
    // otherwise the caret ends just after the pasted text.
    if (Length > 0) {
        SetSelStart(static_cast<int>(Start));
        SetSelLength(static_cast<int>(Pasted.size()));
    } else {
        SetSelStart(static_cast<int>(Start + Pasted.size()));
        SetSelLength(0);
    }
}

// ---- mouse ----------------------------------------------------------------------------------

void TAdvInplaceEdit::DblClick()
{
    TInplaceEdit::DblClick();
    // The grid's double-click event receives the row before the column.
    if (TAdvStringGrid* G = AdvGrid(); G != nullptr && G->OnDblClickCell)
        G->OnDblClickCell(G, G->Row(), G->Col());
}
