// platform/stdctrls/listbox.h: TCustomListBox and TListBox, the class library's list box on the
// "LISTBOX" window class: Items bound to the window, the selection models, the top index,
// owner-drawn items through CN_DRAWITEM and CN_MEASUREITEM, and tab stops.
#pragma once

#include "platform/stdctrls/ownerdrawitemcontrol.h"

#include <cstdint>
#include <vector>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TCustomListBox : public TOwnerDrawItemControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    int ItemIndex();
    void SetItemIndex(int Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool Value);
    bool Selected(int Index);
    void SetSelected(int Index, bool Value);
    int SelCount();
    int TopIndex();
    void SetTopIndex(int Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value);

    // The item under Pos (client coordinates); -1 when there is none, or, with Existing false, the
    // count when Pos is below the last item.
    int ItemAtPos(const TPoint& Pos, bool Existing);
    // Client coordinates of an item; Index = Count gives the place after the last one.
    TRect ItemRect(int Index);
    void Clear();
    // Changes with every change of the items' texts or number, to a value no list box had
    // before: a reader that copied the items may keep its copy while it stays the same.
    std::uint64_t ItemsVersion();

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    TItemDrawing ItemDrawing() const override;
    void ItemHeightChanged() override;

    void CNCommand(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void PassItemHeight();

    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FIntegralHeight = false;
    TListBoxStyle FStyle = lbStandard;
    int FTabWidth = 0;
    // The multiple selection and the scroll position go with the items when the window is
    // recreated.
    struct TSaved : TSavedItems {
        std::vector<bool> Selected;
        int TopIndex = 0;
    };
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
};
