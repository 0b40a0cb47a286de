/*
 * Wraps the tab control window in a component. Tabs, TabIndex, the three style properties and the
 * image list are held in fields, sent to the window with TCM_ messages whenever a handle exists,
 * and all sent again from CreateWnd when a window is made. Edits to the tab strings reach the
 * window through the string list's OnChange, and TabsChanged then deletes and reinserts every
 * item. Selection travels the other way: the window's TCN_SELCHANGING and TCN_SELCHANGE arrive as
 * CN_NOTIFY, where CanChange may refuse the change and FTabIndex is read back from the window
 * before Change runs.
 */
#include "platform/stdctrls/tabcontrol.h"

#include "platform/gfx/imagelist.h"
#include "platform/rtl/list.h"
#include "platform/stdctrls/tabcontrolwindow.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"

// Mouse messages from WM_MOUSEFIRST through WM_MBUTTONDBLCLK go to WMMouse, and any message not
// listed falls through to TWrappedControl's map.
const TMessageMap& TCustomTabControl::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TCustomTabControl::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TCustomTabControl::CNNotify>(CN_NOTIFY),
        OnMessage<&TCustomTabControl::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TCustomTabControl::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWrappedControl(AOwner, TabControlWndProc), FTabs(std::make_unique<TStringList>())
{
    SetControlStyle(TControlStyle{csAcceptsControls, csDoubleClicks, csOpaque});
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    FTabs->OnChange = [this](TObject*) { TabsChanged(); };
}

TCustomTabControl::~TCustomTabControl()
{
    // The hook is cleared before anything else, so destroying the list afterwards cannot call
    // TabsChanged on a control that is being torn down.
    FTabs->OnChange = nullptr;
    Destroying();
    DestroyHandle();
}

// StyleChanged masks exactly these three bits, so the window's other style bits survive a property
// change.
DWORD TCustomTabControl::TabStyle() const
{
    DWORD Style = 0;
    if (FTabPosition == tpBottom)
        Style |= TCS_BOTTOM;
    if (FMultiLine)
        Style |= TCS_MULTILINE;
    if (FHotTrack)
        Style |= TCS_HOTTRACK;
    return Style;
}

void TCustomTabControl::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterTabControlClass();
    // WS_CLIPCHILDREN keeps the control's painting off the controls placed on its page.
    Params.Style |= WS_CLIPCHILDREN | TabStyle();
    Params.WindowClass.Style = CS_DBLCLKS;
}

void TCustomTabControl::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new window starts with its own font, image list and no tabs, so all three are sent again
    // here.
    SetTabControlFont(WindowHandle(), Font());
    Perform(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages.Get()));
    TabsChanged();
}

void TCustomTabControl::TabsChanged()
{
    // A selection past the new end is dropped even without a handle: for example, FTabIndex 3
    // becomes -1 once the list shrinks to 3 tabs.
    if (FTabIndex >= FTabs->Count())
        FTabIndex = -1;
    if (WindowHandle() == 0)
        return;
    // The window is rebuilt from scratch, with each item reinserted in list order and its image
    // taken from GetImageIndex.
    Perform(TCM_DELETEALLITEMS, 0, 0);
    for (int I = 0; I < FTabs->Count(); ++I) {
        std::string Text = FTabs->Get(I);
        TCITEM Item;
        Item.mask = TCIF_TEXT | TCIF_IMAGE;
        // pszText points into Text, which lives until the end of this pass; the window copies the
        // text during the send.
        Item.pszText = Text.data();
        Item.iImage = GetImageIndex(I);
        Perform(TCM_INSERTITEM, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&Item));
    }
    // -1 is sent when there is no selection, and the window accepts it as "none".
    Perform(TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
    // The number of rows may have changed, so Realign lets child controls follow the new display
    // area through AdjustClientRect.
    Realign();
}

void TCustomTabControl::SetTabIndex(int Value)
{
    // Valid values run from -1 to Count-1, so with 4 tabs the value 4 raises. This path sends no
    // TCN_ notification, so OnChanging and OnChange do not run.
    if (Value < -1 || Value >= FTabs->Count())
        TList::Error("List index out of bounds (%d)", Value);
    FTabIndex = Value;
    if (WindowHandle() != 0)
        Perform(TCM_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TCustomTabControl::StyleChanged()
{
    if (WindowHandle() == 0)
        return;
    const DWORD Mask = TCS_BOTTOM | TCS_MULTILINE | TCS_HOTTRACK;
    const auto Style = static_cast<DWORD>(GetWindowLong(WindowHandle(), GWL_STYLE));
    // Only the tab bits are replaced. The window reads its style on every use, so the next layout
    // and repaint follow the new bits.
    SetWindowLong(WindowHandle(), GWL_STYLE, static_cast<LONG_PTR>((Style & ~Mask) | TabStyle()));
    InvalidateRect(WindowHandle(), nullptr, true);
    Realign();
}

void TCustomTabControl::SetTabPosition(TTabPosition Value)
{
    // An unchanged value returns early and skips the restyle, repaint and realign.
    if (Value == FTabPosition)
        return;
    FTabPosition = Value;
    StyleChanged();
}

void TCustomTabControl::SetMultiLine(bool Value)
{
    if (Value == FMultiLine)
        return;
    FMultiLine = Value;
    StyleChanged();
}

void TCustomTabControl::SetHotTrack(bool Value)
{
    if (Value == FHotTrack)
        return;
    FHotTrack = Value;
    StyleChanged();
}

void TCustomTabControl::SetImages(TCustomImageList* Value)
{
    // The window keeps only a raw pointer. When the list is freed, FImages calls
    // SetImages(nullptr), so the window stops drawing from it.
    FImages = Value;
    if (WindowHandle() != 0) {
        Perform(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages.Get()));
        Realign();
    }
}

TRect TCustomTabControl::DisplayRect()
{
    // The geometry exists only in the window, so a handle is created first if needed.
    HandleNeeded();
    TRect R = ClientRect();
    // WParam 0 shrinks the client rectangle to the area inside the page frame: it removes the tab
    // strip's height on one side and PageInset on every side.
    Perform(TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&R));
    return R;
}

TRect TCustomTabControl::TabRect(int Index)
{
    HandleNeeded();
    TRect R;
    // For an index that is out of range, the window returns 0 and leaves R as it was constructed.
    Perform(TCM_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&R));
    return R;
}

int TCustomTabControl::IndexOfTabAt(int X, int Y)
{
    HandleNeeded();
    TCHITTESTINFO Info;
    Info.pt = TPoint{X, Y};
    // The window returns -1 over the scroll arrows and wherever no tab lies.
    return static_cast<int>(Perform(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info)));
}

int TCustomTabControl::RowCount()
{
    HandleNeeded();
    return static_cast<int>(Perform(TCM_GETROWCOUNT, 0, 0));
}

void TCustomTabControl::AdjustClientRect(TRect& Rect)
{
    // Without a handle, Rect stays the full area passed in.
    if (WindowHandle() != 0)
        Rect = DisplayRect();
}

bool TCustomTabControl::CanChange()
{
    bool Allow = true;
    if (OnChanging)
        OnChanging(this, Allow);
    return Allow;
}

void TCustomTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomTabControl::CNNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    switch (Header->code) {
    case TCN_SELCHANGING:
        // A result of 1 refuses the change, and the window then keeps its current tab.
        Message.Result = CanChange() ? 0 : 1;
        break;
    case TCN_SELCHANGE:
        // The window has already set its selection before sending this, so the index is read back
        // from it.
        FTabIndex = static_cast<int>(Perform(TCM_GETCURSEL, 0, 0));
        Change();
        break;
    default:
        break;
    }
}

void TCustomTabControl::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    if (WindowHandle() != 0) {
        SetTabControlFont(WindowHandle(), Font());
        Realign();
    }
}

void TCustomTabControl::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    // The leave is passed straight to the window procedure so that it clears its hot-tracked tab
    // and repaints.
    if (WindowHandle() != 0)
        TabControlWndProc(WindowHandle(), WM_MOUSELEAVE, 0, 0);
}
