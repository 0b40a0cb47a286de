// platform/stdctrls/ownerdrawitemcontrol.h: TOwnerDrawItemControl, what the class library's list
// and combo boxes share on their window class: Items bound to the window, Sorted, the item
// height, owner-drawn items on the control's Canvas through CN_DRAWITEM and CN_MEASUREITEM, the
// window's colours and font, and the items a recreated window gets back.
#pragma once

#include "platform/forms/controls.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/listboxtypes.h"
#include "platform/stdctrls/wrappedcontrol.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a box's window class gives the shared part: its procedure and item messages, the Items
// that reach them, how its default drawing takes colours and font, and the message that reads
// the item height the window works out from its font.
struct TItemWindowClass {
    TWrappedControl::TClassProc ClassProc = nullptr;
    const TItemMessages* Items = nullptr;
    std::unique_ptr<TStrings> (*MakeItems)(TControl* Control) = nullptr;
    void (*SetColors)(HWND Wnd, TColor Back, TColor Text) = nullptr;
    void (*SetFont)(HWND Wnd, const TFont* Font) = nullptr;
    UINT GetItemHeight = 0;
};

class TOwnerDrawItemControl : public TWrappedControl {
public:
    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* Value) { FItems->Assign(Value); }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // The owner-drawn styles keep their own height; the others' comes from the window's font.
    int ItemHeight();
    void SetItemHeight(int Value);
    TCanvas* Canvas() const { return FCanvas.get(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    // How the box's style draws its items.
    enum class TItemDrawing { Text, OwnerDrawFixed, OwnerDrawVariable };

    // What the window held when it went (style changes recreate it): the items with their data
    // and the choice. A box keeps more in a struct of its own derived from this one.
    struct TSavedItems {
        virtual ~TSavedItems() = default;
        std::vector<std::string> Strings;
        std::vector<WPARAM> Data;
        int ItemIndex = -1;
    };

    TOwnerDrawItemControl(TComponent* AOwner, const TItemWindowClass& AWindowClass);

    virtual TItemDrawing ItemDrawing() const = 0;
    // SetItemHeight took a new height: the box gives it to its window as its style wants.
    virtual void ItemHeightChanged() = 0;
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    // The window's default drawing takes the control's colour and font.
    void ApplyLook();

    // Without a window (nor a parent to make one on) the index waits for it.
    bool IndexWaitsForWindow() const { return WindowHandle() == 0 && Parent() == nullptr; }
    int WaitingItemIndex() const { return FSaved ? FSaved->ItemIndex : FItemIndex; }
    void SetWaitingItemIndex(int Value);
    // The index set while there was no window, for the new one; -1 when there is none.
    int TakeWaitingItemIndex();

    // Whether DestroyWnd keeps what the window holds: the window goes but the control stays.
    bool KeepsItems() const;
    // Reads the items and their data into Saved and keeps it for the next window.
    void SaveItems(std::unique_ptr<TSavedItems> Saved);
    // What the last window held, taken for the new one (null when nothing was kept).
    template <class TSaved>
    std::unique_ptr<TSaved> TakeSavedItems()
    {
        return std::unique_ptr<TSaved>(static_cast<TSaved*>(FSaved.release()));
    }
    // Adds the saved items with their data to the new window; Added hears each item's saved
    // place and its index in the window.
    void AddSavedItems(const TSavedItems& Saved,
                       const std::function<void(std::size_t, LRESULT)>& Added = {});

    void CNDrawItem(TMessage& Message);
    void CNMeasureItem(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    const TItemWindowClass& FWindowClass;
    std::unique_ptr<TStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    bool FSorted = false;
    int FItemHeight = 16;
    std::unique_ptr<TSavedItems> FSaved;
    int FItemIndex = -1; // set before the window was made
};
