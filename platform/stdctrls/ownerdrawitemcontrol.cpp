/*
 * A wrapped item control built on the window class that TItemWindowClass describes. That class
 * supplies the procedure, item messages, colour and font setters, and the items object. The
 * control adds owner drawing and measuring through OnDrawItem and OnMeasureItem on its own canvas,
 * and pushes colour and font to the window when either changes. Across window recreation,
 * SaveItems copies each item's string and data out before the window goes, AddSavedItems adds them
 * to a new window, and the item index waits in the saved set or FItemIndex until
 * TakeWaitingItemIndex hands it out once.
 */
#include "platform/stdctrls/ownerdrawitemcontrol.h"

#include <utility>

const TMessageMap& TOwnerDrawItemControl::ClassMessageMap()
{
    // Sorted at compile time. Messages not listed fall to TWrappedControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TOwnerDrawItemControl::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TOwnerDrawItemControl::CNDrawItem>(CN_DRAWITEM),
        OnMessage<&TOwnerDrawItemControl::CNMeasureItem>(CN_MEASUREITEM),
        OnMessage<&TOwnerDrawItemControl::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TOwnerDrawItemControl::CMColorChanged>(CM_COLORCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TOwnerDrawItemControl::TOwnerDrawItemControl(TComponent* AOwner,
                                             const TItemWindowClass& AWindowClass)
    : TWrappedControl(AOwner, AWindowClass.ClassProc, AWindowClass.Items),
      FWindowClass(AWindowClass), FItems(AWindowClass.MakeItems(this)),
      FCanvas(std::make_unique<TControlCanvas>())
{
    FCanvas->SetControl(this);
    SetTabStop(true);
    SetColor(clWindow);
}

void TOwnerDrawItemControl::ApplyLook()
{
    // Without a window there is nothing to apply.
    if (WindowHandle() == 0)
        return;
    FWindowClass.SetColors(WindowHandle(), Color(), Font()->Color());
    FWindowClass.SetFont(WindowHandle(), Font());
}

// ---- properties

void TOwnerDrawItemControl::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Sorting is fixed when the window is created, so the window is rebuilt.
    RecreateWnd();
}

int TOwnerDrawItemControl::ItemHeight()
{
    // In text mode the window's own item height is used; the owner-draw modes answer
    // CN_MEASUREITEM with FItemHeight.
    if (ItemDrawing() == TItemDrawing::Text && HandleAllocated())
        return static_cast<int>(Perform(FWindowClass.GetItemHeight, 0, 0));
    return FItemHeight;
}

void TOwnerDrawItemControl::SetItemHeight(int Value)
{
    // Non-positive heights are ignored.
    if (Value <= 0 || FItemHeight == Value)
        return;
    FItemHeight = Value;
    ItemHeightChanged();
}

// ---- the index and the items across windows

void TOwnerDrawItemControl::SetWaitingItemIndex(int Value)
{
    // While items are saved between windows, the index travels with them.
    if (FSaved)
        FSaved->ItemIndex = Value;
    else
        FItemIndex = Value;
}

int TOwnerDrawItemControl::TakeWaitingItemIndex()
{
    // Resets to -1, so the index is handed out once.
    return FItemIndex >= 0 ? std::exchange(FItemIndex, -1) : -1;
}

bool TOwnerDrawItemControl::KeepsItems() const
{
    return WindowHandle() != 0 && !ComponentState().Contains(csDestroying);
}

void TOwnerDrawItemControl::SaveItems(std::unique_ptr<TSavedItems> Saved)
{
    const int Count = FItems->Count();
    for (int I = 0; I < Count; ++I) {
        Saved->Strings.push_back(FItems->Get(I));
        Saved->Data.push_back(static_cast<WPARAM>(
            Perform(FWindowClass.Items->GetItemData, static_cast<WPARAM>(I), 0)));
    }
    FSaved = std::move(Saved);
}

void TOwnerDrawItemControl::AddSavedItems(const TSavedItems& Saved,
                                          const std::function<void(std::size_t, LRESULT)>& Added)
{
    for (std::size_t I = 0; I < Saved.Strings.size(); ++I) {
        const LRESULT Index = Perform(FWindowClass.Items->AddString, 0,
                                      reinterpret_cast<LPARAM>(Saved.Strings[I].c_str()));
        Perform(FWindowClass.Items->SetItemData, static_cast<WPARAM>(Index),
                static_cast<LPARAM>(Saved.Data[I]));
        if (Added)
            Added(I, Index);
    }
}

// ---- owner drawing

void TOwnerDrawItemControl::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // A handler replaces the default text drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    DrawItemText(FCanvas.get(), FItems.get(), Index, Rect);
}

void TOwnerDrawItemControl::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

// ---- messages

void TOwnerDrawItemControl::CNDrawItem(TMessage& Message)
{
    DrawOwnerDrawItem(Message, FCanvas.get(), Font(), Color(),
                      [this](int Index, const TRect& Rect, TOwnerDrawState State) {
                          DrawItem(Index, Rect, State);
                      });
}

void TOwnerDrawItemControl::CNMeasureItem(TMessage& Message)
{
    MeasureOwnerDrawItem(Message, FItemHeight, ItemDrawing() == TItemDrawing::OwnerDrawVariable,
                         [this](int Index, int& Height) { MeasureItem(Index, Height); });
}

void TOwnerDrawItemControl::CMFontChanged(TMessage& Message)
{
    // Inherited runs first so the control's own font and colour are current before they go to the
    // window.
    Inherited(Message);
    ApplyLook();
}

void TOwnerDrawItemControl::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    ApplyLook();
}
