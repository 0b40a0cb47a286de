// controls/grid/asgedit.cpp: the edit with a button and the edit with a unit chooser.
#include "controls/grid/asgedit.h"

#include "platform/forms/menus.h"
#include "platform/gfx/textlayout.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

// ---- TAsgEditButton --------------------------------------------------------------------------

TAsgEditButton::TAsgEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // The button holds no children, does not take its caption from its name, and paints its whole
    // area itself.
    SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption} +
                    TControlStyle{csFramed, csOpaque});
    FButton = new TSpeedButton(this);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    // A click is handled on the button's release, not on its press.
    FButton->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
        BtnMouseUp(Button);
    };
    SetBounds(0, 0, 20, 25);
}

TAsgEditButton::~TAsgEditButton() = default;

void TAsgEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The height never goes below 15 pixels, and the speed button is kept covering the whole
    // control.
    AHeight = std::max(AHeight, 15);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FButton != nullptr)
        FButton->SetBounds(0, 0, AWidth, AHeight);
}

void TAsgEditButton::SetFocusControl(TWinControl* Value)
{
    if (Value == FFocusControl)
        return;
    FFocusControl = Value;
}

void TAsgEditButton::BtnMouseUp(TMouseButton Button)
{
    if (Button != mbLeft)
        return;
    // The action goes to the parent edit's ClickBtn only when the parent is such an edit.
    if (auto* Edit = dynamic_cast<TAsgEditBtn*>(Parent()))
        Edit->ClickBtn();
    // After the click, focus goes to the focus control if it can take it; otherwise the button
    // takes focus itself.
    if (FFocusControl != nullptr && FFocusControl->CanFocus()) {
        if (!FFocusControl->Focused())
            FFocusControl->SetFocus();
    } else if (CanFocus() && !Focused()) {
        SetFocus();
    }
}

// ---- TAsgEditBtn -----------------------------------------------------------------------------

TAsgEditBtn::TAsgEditBtn(TComponent* AOwner) : TCustomEdit(AOwner)
{
    FButton = new TAsgEditButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    // Clicking the button therefore gives focus back to the edit.
    FButton->SetFocusControl(this);
    SetText("0");
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

TAsgEditBtn::~TAsgEditBtn() = default;

void TAsgEditBtn::ClickBtn()
{
    if (OnClickBtn)
        OnClickBtn(this);
}

void TAsgEditBtn::SetRightAlign(bool Value)
{
    if (Value == FRightAlign)
        return;
    FRightAlign = Value;
    // Right alignment is a creation style set in CreateParams, so a window that already exists has
    // to be recreated.
    if (HandleAllocated())
        RecreateWnd();
}

void TAsgEditBtn::SetUnitSpaceValue(int Value)
{
    // A negative space is raised to 0, and the text area is made narrower at once.
    FUnitSpace = std::max(0, Value);
    SetEditRect();
    Invalidate();
}

void TAsgEditBtn::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    // EM_SETRECTNP works only on multi-line edits; WS_CLIPCHILDREN keeps the edit's painting off
    // the button.
    Params.Style |= static_cast<DWORD>(ES_MULTILINE) | static_cast<DWORD>(WS_CLIPCHILDREN);
    if (FRightAlign)
        Params.Style |= ES_RIGHT;
}

void TAsgEditBtn::CreateWnd()
{
    TCustomEdit::CreateWnd();
    SetEditRect();
}

void TAsgEditBtn::SetEditRect()
{
    if (!HandleAllocated())
        return;
    const int Inset = BorderStyle() == bsSingle ? 1 : 2;
    // For example, with a client width of 100, a button 15 wide and a unit space of 20, the text
    // ends at 62.
    TRect Loc =
        Rect(Inset, Inset, ClientWidth() - FButton->Width() - FUnitSpace - 3, ClientHeight() + 1);
    // The NP form sets the rectangle without repainting.
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Loc));
}

int EditLineHeight(TFont* Font)
{
    TCanvas Measure;
    Measure.SetFont(Font);
    TTextMetric Own{};
    Measure.GetTextMetrics(Own);
    TFont SystemFont;
    Measure.SetFont(&SystemFont);
    TTextMetric Sys{};
    Measure.GetTextMetrics(Sys);
    // The line height is the font's height plus a quarter of the smaller of the font's and the
    // system font's heights; for example, 16 and 13 give 16 + 3 = 19.
    return Own.tmHeight + std::min(Own.tmHeight, Sys.tmHeight) / 4;
}

int TAsgEditBtn::MinHeight() const
{
    return EditLineHeight(Font());
}

void TAsgEditBtn::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (FButton != nullptr)
        AHeight = std::max(AHeight, MinHeight());
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FButton != nullptr) {
        // The button is placed first, because the text rectangle is measured from the button's
        // width.
        PlaceButton();
        SetEditRect();
    }
}

void TAsgEditBtn::PlaceButton()
{
    const int W = FButton->Width();
    if (Ctl3D()) {
        // With a 3D look, the button is pulled in from the border: by 5 pixels for a single
        // border, otherwise by 2.
        const int Less = BorderStyle() == bsSingle ? 5 : 2;
        FButton->SetBounds(Width() - W - Less, 0, W, Height() - Less);
    } else {
        FButton->SetBounds(Width() - W, 1, W, Height() - 3);
    }
}

void TAsgEditBtn::KeyDown(Word& Key, TShiftState Shift)
{
    // F4 acts like a click on the button, and the key is consumed.
    if (Key == VK_F4) {
        ClickBtn();
        Key = 0;
        return;
    }
    // Delete is swallowed when editing is off or the edit is read-only.
    if (Key == VK_DELETE && (!FEditorEnabled || ReadOnly())) {
        Key = 0;
        return;
    }
    TCustomEdit::KeyDown(Key, Shift);
}

// The window is multi-line only to place its text; the value itself stays on one line.
void TAsgEditBtn::KeyPress(char& Key)
{
    const auto Ch = static_cast<unsigned char>(Key);
    // Enter is always swallowed. When editing is off, printable keys and Backspace are dropped,
    // but other control characters still pass through.
    if (Key == '\r' || Key == '\n' || (!FEditorEnabled && (Ch >= 32 || Key == '\b')))
        Key = 0;
    if (Key != 0)
        TCustomEdit::KeyPress(Key);
}

void TAsgEditBtn::DoEnter()
{
    // Everything is selected only when the edit is entered from the keyboard, not by a mouse
    // click.
    if (AutoSelect() && !ControlState().Contains(csLButtonDown) && GetKeyState(VK_LBUTTON) >= 0)
        SelectAll();
    TCustomEdit::DoEnter();
}

void TAsgEditBtn::WMCut(TMessage& Message)
{
    if (FEditorEnabled && !ReadOnly())
        Inherited(Message);
}

void TAsgEditBtn::WMPaste(TMessage& Message)
{
    if (FEditorEnabled && !ReadOnly())
        Inherited(Message);
}

void TAsgEditBtn::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // The bounds are applied again so the minimum height and the text rectangle follow the new
    // font.
    SetBounds(Left(), Top(), Width(), Height());
}

const TMessageMap& TAsgEditBtn::ClassMessageMap()
{
    // These handlers are searched first; any other message falls back to the TCustomEdit map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAsgEditBtn::WMCut>(WM_CUT),
        OnMessage<&TAsgEditBtn::WMPaste>(WM_PASTE),
        OnMessage<&TAsgEditBtn::CMFontChanged>(CM_FONTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

// ---- TAsgUnitEditBtn -------------------------------------------------------------------------

TAsgUnitEditBtn::TAsgUnitEditBtn(TComponent* AOwner)
    : TAsgEditBtn(AOwner), FUnits(std::make_unique<TStringList>())
{
    // Twenty pixels are kept for the unit, and the number is right-aligned against it.
    SetUnitSpaceValue(20);
    SetRightAlign(true);
}

TAsgUnitEditBtn::~TAsgUnitEditBtn() = default;

void TAsgUnitEditBtn::SetUnitID(const std::string& Value)
{
    FUnitID = Value;
    Invalidate();
}

void TAsgUnitEditBtn::SetUnitSpace(int Value)
{
    SetUnitSpaceValue(Value);
}

void TAsgUnitEditBtn::ClickBtn()
{
    TPopupMenu Menu(nullptr);
    for (int I = 0; I < FUnits->Count(); ++I) {
        auto* Item = new TMenuItem(&Menu);
        Item->SetCaption(FUnits->Strings(I));
        Menu.Items()->Add(Item);
    }
    const TPoint P = ClientToScreen(TPoint{Width() - 15, Height()});
    // TPM_RETURNCMD returns the chosen command, or 0 when the menu is dismissed, instead of
    // posting a message.
    const UINT Command = TrackPopupMenu(&Menu, TPM_RETURNCMD, P.X, P.Y, Handle());
    // The items were added in the same order as FUnits, so the index of the matching item is also
    // the index of its unit.
    for (int I = 0; I < Menu.Items()->Count(); ++I)
        if (Command != 0 && Menu.Items()->Items(I)->Command() == Command) {
            SetUnitID(FUnits->Strings(I));
            break;
        }
}

void TAsgUnitEditBtn::DrawUnit(TCanvas* Canvas)
{
    // This spans the unit space between the end of the text and the button; with a width of 100, a
    // button 15 wide and a space of 20, it runs from 63 to 83.
    TRect R = Rect(ClientWidth() - Button()->Width() - UnitSpace() - 3 + 1, 2,
                   ClientWidth() - Button()->Width() - 3 + 1, ClientHeight());
    Canvas->SetFont(Font());
    // A clear brush leaves the edit's background visible behind the unit text.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->DrawText(FUnitID, R, DT_LEFT | DT_EDITCONTROL);
}

void TAsgUnitEditBtn::WMPaint(TMessage& Message)
{
    // The edit paints first, and the unit is drawn over it.
    Inherited(Message);
    if (FUnitID.empty())
        return;
    // A device context passed in the message is used as given; otherwise the window's own context
    // is fetched and released afterwards.
    if (Message.WParam != 0) {
        DrawUnit(reinterpret_cast<HDC>(Message.WParam));
        return;
    }
    const HDC DC = GetDC(Handle());
    if (DC == nullptr)
        return;
    DrawUnit(DC);
    ReleaseDC(Handle(), DC);
}

const TMessageMap& TAsgUnitEditBtn::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAsgUnitEditBtn::WMPaint>(WM_PAINT),
    });
    static constexpr TMessageMap Map{Handlers, &TAsgEditBtn::ClassMessageMap};
    return Map;
}
