// dataaware/edit/wwdbeditwindow.cpp: the data-bound edit's window: its style, its messages
// (each a line into a named function), the keys a hosting grid takes, Enter, Tab and Escape,
// the clipboard, and the unfocused painting.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/base/wwgridkeys.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wweditbinding.h"
#include "dataaware/edit/wweditwindow.h"
#include "dataaware/edit/wwpicturetyping.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/forms/controlcanvas.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/textlayout.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>

const TMessageMap& TwwDBCustomEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomEdit::WMPaint>(WM_PAINT),
        OnMessage<&TwwDBCustomEdit::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBCustomEdit::WMCut>(WM_CUT),
        OnMessage<&TwwDBCustomEdit::WMClear>(WM_CLEAR),
        OnMessage<&TwwDBCustomEdit::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwDBCustomEdit::WMVScroll>(WM_VSCROLL),
        OnMessage<&TwwDBCustomEdit::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwDBCustomEdit::WMSize>(WM_SIZE),
        OnMessage<&TwwDBCustomEdit::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBCustomEdit::CMExit>(CM_EXIT),
        OnMessage<&TwwDBCustomEdit::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TwwDBCustomEdit::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TwwDBCustomEdit::CMTextChanged>(CM_TEXTCHANGED),
        OnMessage<&TwwDBCustomEdit::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwDBCustomEdit::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TwwDBCustomEdit::CMGetDataLink>(CM_GETDATALINK),
    });
    // Messages that are not in this table go on to TwwCustomMaskEdit's map, which is linked here
    // as the parent.
    static constexpr TMessageMap Map{Handlers, &TwwCustomMaskEdit::ClassMessageMap};
    return Map;
}

// ---- style

void TwwDBCustomEdit::CreateParams(TCreateParams& Params)
{
    // The base parameters come first. AdjustEditStyle then changes Style and ExStyle in place from
    // the flags gathered in In.
    TwwCustomMaskEdit::CreateParams(Params);
    TwwEditStyleIn In;
    In.Border = BorderStyle() != bsNone;
    In.WordWrap = WordWrap();
    In.WantReturns = WantReturns();
    In.ShowVertScrollBar = ShowVertScrollBar();
    In.FrameEnabled = Frame()->Enabled();
    In.FrameTransparent = Frame()->Transparent();
    In.PasswordChar = PasswordChar() != 0;
    // Right-aligned covers right-aligned editing and also every BiDi mode other than
    // left-to-right.
    In.RightAligned = EditAlignment() == eaRightAlignEditing || BiDiMode() != bdLeftToRight;
    // Measured on a bitmap: the window is not there yet.
    TBitmap Probe;
    Probe.Canvas()->Font()->Assign(Font());
    TRect Area;
    GetEditRect(Area);
    // Checks whether one line in the edit's font fills a rectangle as wide as the edit area and as
    // tall as the control.
    In.OneLineFills =
        TextLineFillsRect(Probe.Canvas(), TRect{0, 0, Area.Width(), Height()}, DT_SINGLELINE);
    AdjustEditStyle(In, Params.Style, Params.ExStyle);
}

void TwwDBCustomEdit::CreateWnd()
{
    TwwCustomMaskEdit::CreateWnd();
    // This happens only for a transparent frame that has a parent, and only after the base class
    // has created the window.
    if (Frame()->Transparent() && Parent() != nullptr)
        wwcommon::RemoveClipChildren(Parent());
}

void TwwDBCustomEdit::WndProc(TMessage& Message)
{
    // MaxLength counts characters, as a field's size does; the window's limit counts bytes, so it
    // gets room for the longest characters and typing and pasting keep to the characters.
    if (Message.Msg == EM_LIMITTEXT && Message.WParam > 0)
        Message.WParam = std::min<WPARAM>(Message.WParam * 4, EditMaxLimit);
    TwwCustomMaskEdit::WndProc(Message);
}

// ---- handlers

void TwwDBCustomEdit::WMPaint(TMessage& Message)
{
    // When the edit does not paint itself (it is focused, allows typing, and uses no frame and no
    // custom drawing), the native edit paints.
    if (!PaintsItself()) {
        Inherited(Message);
        return;
    }
    if (FCanvas == nullptr) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(this);
    }
    // A paint copy hands its own canvas in WParam.
    if (Message.WParam != 0) {
        TControlCanvas::TPaintScope Scope(FCanvas.get(), reinterpret_cast<HDC>(Message.WParam));
        PaintUnfocused(FCanvas.get());
    } else {
        TPaintStruct PS;
        const HDC DC = BeginPaint(Handle(), PS);
        {
            TControlCanvas::TPaintScope Scope(FCanvas.get(), DC);
            PaintUnfocused(FCanvas.get());
        }
        EndPaint(Handle(), PS);
    }
    Message.Result = 0;
}

void TwwDBCustomEdit::WMPaste(TMessage& Message)
{
    (void)Message;
    // The message's parameters are not used. All the work is done in Paste.
    Paste();
}

void TwwDBCustomEdit::WMCut(TMessage& Message)
{
    CutOrClear(WM_CUT, Message);
}

void TwwDBCustomEdit::WMClear(TMessage& Message)
{
    CutOrClear(WM_CLEAR, Message);
}

void TwwDBCustomEdit::WMEraseBkgnd(TMessage& Message)
{
    // A Result of 1 reports the background as erased, so nothing is painted over it.
    // PaintUnfocused then fills the edit rect itself, or leaves it unfilled for a transparent
    // frame.
    if (wwcommon::IsPaintCopyInInspector(this) || (Frame()->Transparent() && !Focused())) {
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwDBCustomEdit::WMVScroll(TMessage& Message)
{
    // An unfocused edit inside a grid, or a transparent one that can take focus, takes the focus
    // first. The native window only paints itself while it is focused, and it has to paint the
    // scrolled text.
    if (!Focused() && (wwcommon::ParentIsGrid(this) || (Frame()->Transparent() && CanFocus())))
        SetFocus();
    Inherited(Message);
}

void TwwDBCustomEdit::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // This comes after Inherited because the native edit creates its caret when it receives the
    // focus.
    if (!AllowsTyping())
        HideCaret(Handle());
}

void TwwDBCustomEdit::WMSize(TMessage& Message)
{
    Inherited(Message);
    // The edit rect depends on the control's size, so it is recomputed after the base class has
    // resized.
    UpdateEditRect();
}

void TwwDBCustomEdit::CMEnter(TMessage& Message)
{
    EnterControl();
    Inherited(Message);
}

void TwwDBCustomEdit::CMExit(TMessage& Message)
{
    (void)Message;
    // The exit is not passed on to the base handler. ExitControl does all of the exit handling.
    ExitControl();
}

void TwwDBCustomEdit::CNKeyDown(TMessage& Message)
{
    if (!HandleWindowKeys(Message))
        Inherited(Message);
}

void TwwDBCustomEdit::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    FontChanged();
}

void TwwDBCustomEdit::CMTextChanged(TMessage& Message)
{
    // The parent's background is repainted under a transparent, unfocused edit before the new text
    // is handled.
    if (Frame()->Transparent() && !Focused() && HandleAllocated())
        Frame()->PaintTransparentBackground(true, true, true);
    Inherited(Message);
}

void TwwDBCustomEdit::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    DoMouseEnter();
}

void TwwDBCustomEdit::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    DoMouseLeave();
}

void TwwDBCustomEdit::CMGetDataLink(TMessage& Message)
{
    // Answers with this edit's own FDataLink, so code that asks the control for its link reaches
    // the field binding.
    AnswerDataLink(Message, FDataLink.get());
}

// ---- keys

void TwwDBCustomEdit::GridKeyPress(char& Key)
{
    if (auto* Grid = dynamic_cast<TCustomGrid*>(Parent()))
        wwgridkeys::GridKeyPress(Grid, Key);
    // The Tab is cleared even when the parent is not a grid.
    if (Key == '\t')
        Key = 0;
}

bool TwwDBCustomEdit::HandleGridKeys(Word& Key, TShiftState Shift)
{
    auto* Grid = dynamic_cast<TCustomGrid*>(Parent());
    // Nothing is done without a grid parent, or when an earlier handler has already cleared Key to
    // 0.
    if (Grid == nullptr || Key == 0)
        return false;
    // A memo field keeps its keys unless all of its text is selected. Example: with "ab\r\ncd" (6
    // characters), SelLength 6 lets the grid be asked, while SelLength 2 keeps the key in the
    // edit.
    if (IsMemoField() && SelLength() != static_cast<int>(Text().size()))
        return false;
    TwwGridKeyIn In;
    In.Key = Key;
    In.Shift = Shift;
    In.Modified = Modified();
    In.AlwaysShowEditor = Grid->Options().Contains(goAlwaysShowEditor);
    In.AllowsTyping = AllowsTyping();
    In.HasEditMask = !EditMask().empty();
    In.InInspector = wwcommon::ParentIsInspector(this);
    In.SelStart = SelStart();
    In.SelLength = SelLength();
    In.TextLength = static_cast<int>(Text().size());
    // HandsKeyToGrid decides from the snapshot in In. If it hands the key on, Key is set to 0 so
    // the edit ignores it, the grid takes the focus if it is visible, and the grid processes the
    // saved key.
    if (HandsKeyToGrid(In)) {
        const Word Handed = Key;
        Key = 0;
        if (Grid->Visible())
            Grid->SetFocus();
        wwgridkeys::KeyDownWhenFocused(Grid, Handed, Shift);
        return true;
    }
    // F2 first goes to the grid's OnKeyDown. If typing is allowed, the caret then moves to the end
    // with nothing selected. F2 counts as handled only if that handler cleared Key.
    if (Key == VK_F2) {
        if (Grid->OnKeyDown)
            Grid->OnKeyDown(Grid, Key, Shift);
        if (AllowsTyping()) {
            SetSelStart(static_cast<int>(Text().size()));
            SetSelLength(0);
        }
        return Key == 0;
    }
    // Enter and Tab reach the grid's OnKeyDown only while this edit is the form's active control.
    // Other keys always reach it.
    const bool ActiveOnly = Key == VK_RETURN || Key == VK_TAB;
    TCustomForm* Form = ParentForm();
    if (Grid->OnKeyDown && (!ActiveOnly || (Form != nullptr && Form->ActiveControl() == this)))
        Grid->OnKeyDown(Grid, Key, Shift);
    return Key == 0;
}

bool TwwDBCustomEdit::HandleWindowKeys(TMessage& Message)
{
    if (ComponentState().Contains(csDesigning))
        return false;
    const Word Key = static_cast<Word>(Message.WParam);
    const bool Ctrl = KeyboardStateToShiftState().Contains(ssCtrl);
    // Plain Enter stays in a WantReturns edit as a line break. Ctrl+Enter continues to the checks
    // below.
    if (WantReturns() && Key == VK_RETURN && !Ctrl)
        return false;
    if (auto* Grid = dynamic_cast<TCustomGrid*>(Parent());
        Grid != nullptr &&
        (Key == VK_RETURN || (Key == VK_TAB && Grid->Options().Contains(goTabs)))) {
        Grid->SetFocus();
        wwgridkeys::KeyDownWhenFocused(Grid, Key, KeyDataToShiftState(Message.LParam));
        Message.Result = 1;
        return true;
    }
    const bool MultiLine = HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & ES_MULTILINE);
    // In a multi-line window, Enter (when the edit is unmodified or does not want returns) and
    // Escape (when unmodified) are offered to the parent. They count as handled only if the parent
    // returns a nonzero value.
    if ((!Modified() || (Key == VK_RETURN && !WantReturns())) &&
        (Key == VK_RETURN || Key == VK_ESCAPE) && MultiLine && Parent() != nullptr &&
        Parent()->HandleAllocated()) {
        if (SendMessage(Parent()->Handle(), CN_KEYDOWN, Message.WParam, Message.LParam) != 0) {
            Message.Result = 1;
            return true;
        }
    }
    return false;
}

// ---- clipboard

void TwwDBCustomEdit::Paste()
{
    // An unbound read-only edit takes no paste. For a bound edit, read-only handling is left to
    // BeginEditing.
    if (IsEditBlocked() || (DataSource() == nullptr && ReadOnly()))
        return;
    if (!BeginEditing())
        return;
    // FromEnd counts the text after the selection, measured before the paste. Example: "abc" with
    // SelStart 1 and SelLength 2 gives 0, meaning the selection reached the end.
    const int FromEnd = static_cast<int>(Text().size()) - SelStart() - SelLength();
    // A borderless edit is a multi-line window; a single-line window takes no line break.
    const bool SingleLine =
        HandleAllocated() && (GetWindowLong(Handle(), GWL_STYLE) & ES_MULTILINE) == 0;
    // A borderless edit that does not wrap and has no password character also takes only the first
    // line.
    const bool FirstLineOnly =
        SingleLine || (BorderStyle() == bsNone && !WordWrap() && PasswordChar() == 0);
    std::string Pasted = Clipboard()->AsText();
    if (FirstLineOnly) {
        // Only the first line goes in; the clipboard keeps what it holds, every format of it.
        const std::size_t Break = Pasted.find_first_of("\r\n");
        if (Break != std::string::npos)
            Pasted.resize(Break);
    }
    // A masked edit pastes through the mask edit's own WM_PASTE handling.
    if (IsMasked()) {
        TMessage Forward{WM_PASTE, 0, 0, 0};
        TwwCustomMaskEdit::WMPaste(Forward);
    } else {
        if (MaxLength() > 0) {
            // Counts are in characters, not bytes. Example: MaxLength 5 with "abcd" and "bc"
            // selected gives Kept 2 and room for 3, so pasting "xyzw" inserts "xyz". When Kept is
            // at or above the limit, nothing is inserted.
            const std::size_t Kept = Utf8Length(Text()) - Utf8Length(SelText());
            const std::size_t Limit = static_cast<std::size_t>(MaxLength());
            Pasted.resize(Utf8PrefixBytes(Pasted, Limit > Kept ? Limit - Kept : 0));
        }
        SetSelText(Pasted);
    }
    SetModified(true);
    // With a picture mask, the text is re-applied through the validator with auto-fill. The caret
    // moves to the end only if the selection had reached the end before the paste.
    if (IsUsingPictureMask()) {
        std::string Applied = Text();
        TwwPictureValidator Validator(Picture()->PictureMask(), Picture()->AutoFill());
        Validator.ApplyPicture(Applied, Picture()->AutoFill());
        if (Applied != Text())
            SetTextByMask(Applied);
        if (FromEnd == 0) {
            SetSelStart(static_cast<int>(Text().size()));
            SetSelLength(0);
        }
    }
    IsValidPictureText();
}

void TwwDBCustomEdit::CutOrClear(UINT Msg, TMessage& Message)
{
    if (IsEditBlocked())
        return;
    BeginEditing();
    if (Msg == WM_CUT)
        TwwCustomMaskEdit::WMCut(Message);
    else
        TwwCustomMaskEdit::WMClear(Message);
    SetModified(true);
    // Only a cut, not a clear, checks the picture text again.
    if (Msg == WM_CUT)
        IsValidPictureText();
}

void TwwDBCustomEdit::FontChanged()
{
    // Each font change resets the margin to 1. With an enabled frame, the native left and right
    // margins are set to 0 by the LParam of 0.
    FTextMargin = 1;
    // The frame places the text itself.
    if (Frame()->Enabled() && HandleAllocated())
        SendToEdit(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    // The edit rect is not updated while the control is loading.
    if (!ComponentState().Contains(csLoading))
        UpdateEditRect();
}

// ---- painting

bool TwwDBCustomEdit::PaintsItself() const
{
    const bool Copy = wwcommon::IsPaintCopyState(ControlState());
    // The native edit paints only when the control is focused, allows typing, is no paint copy,
    // has no edit frame in effect and uses no custom text drawing. In every other case the control
    // paints itself.
    return !Focused() || !AllowsTyping() || Copy || Frame()->IsEditFrameInEffect() ||
           UseCustomTextDraw();
}

std::string TwwDBCustomEdit::DisplayText() const
{
    TField* F = Field();
    if (F == nullptr)
        return PasswordChar() != 0 ? std::string(Text().size(), PasswordChar()) : Text();
    std::string Mapped;
    // A mapping of the field's stored string (for example a combo's map) comes first. Otherwise
    // the binding formats the field's text.
    if (MapDisplayValue(F->AsString(), Mapped))
        return Mapped;
    return wweditbinding::FieldText(F, false);
}

void TwwDBCustomEdit::DrawEditText(TCanvas* ACanvas, const TRect& R, const std::string& S,
                                   int ALeft, int ATop)
{
    ACanvas->TextRect(R, ALeft, ATop, S);
}

void TwwDBCustomEdit::PaintFrame(TCanvas* ACanvas)
{
    DrawFrameEdges(this, Frame(), ACanvas, Focused());
}

void TwwDBCustomEdit::PaintUnfocused(TCanvas* ACanvas)
{
    TRect R;
    GetEditRect(R);
    TColor Back = Color();
    TColor Fore = Font()->Color();
    // The frame's non-focus colours apply only while the edit is unfocused with an edit frame in
    // effect. clNone or the other excluded value keeps the control's own colour.
    if (Frame()->IsEditFrameInEffect() && !Focused()) {
        if (Frame()->NonFocusColor() != clNone && Frame()->NonFocusColor() != 0x1FFFFFFF)
            Back = Frame()->NonFocusColor();
        if (Frame()->NonFocusFontColor() != clNone && Frame()->NonFocusFontColor() != 0x1FFFFFFF)
            Fore = Frame()->NonFocusFontColor();
    }
    // A disabled edit always uses gray text, even over a frame's non-focus font colour.
    if (!Enabled())
        Fore = clGrayText;
    // A focused edit that does not allow typing (and is neither dropped down nor a paint copy) is
    // drawn as selected text with a focus rectangle.
    const bool Highlight = Focused() && !AllowsTyping() && !IsDroppedDown() &&
                           !wwcommon::IsPaintCopyState(ControlState());
    ACanvas->Font()->Assign(Font());
    ACanvas->Font()->SetColor(Highlight ? clHighlightText : Fore);
    ACanvas->Brush()->SetColor(Highlight ? clHighlight : Back);
    const bool NoFill = Frame()->Transparent();
    if (!NoFill)
        ACanvas->FillRect(R);
    // The alignment is the field's, or UnboundAlignment without a field. Inside an inspector it is
    // always left.
    TAlignment Alignment = Field() != nullptr ? Field()->Alignment() : FUnboundAlignment;
    if (wwcommon::ParentIsInspector(this))
        Alignment = taLeftJustify;
    // The left margin is 1 without a border, 2 inside a grid and 3 otherwise.
    const int LeftMargin = BorderStyle() == bsNone ? 1 : wwcommon::ParentIsGrid(this) ? 2 : 3;
    int Options = dctNoFill;
    if (WordWrap())
        Options |= dctWordBreak;
    DrawControlText(ACanvas, R, LeftMargin, 1, DisplayText(), static_cast<int>(Alignment), Options);
    if (Highlight)
        DrawHighlightFocusRect(ACanvas, R);
    if (Frame()->IsEditFrameInEffect())
        PaintFrame(ACanvas);
}
