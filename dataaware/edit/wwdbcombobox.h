// dataaware/edit/wwdbcombobox.h: TwwDBCustomComboBox, the data-aware combo box: the drop-down
// edit with items that map shown texts to stored values, a remembered history with the newest
// entries on top, a drop-down list closed by clicks elsewhere, owner drawing and type-ahead;
// and TwwDBComboBox, which publishes it. The class is a facade: the mapping is in
// wwcombomap.h, the list's lines in wwcombolistfill.h, the list in wwpopuplistbox.h, the typed
// text searches in wwcombotypeahead.h, the history in wwhistorylist.h; wwcomboboxdrop.cpp opens
// and closes the list, wwcomboboxkeys.cpp answers the keys.
#pragma once

#include "dataaware/edit/wwcombostringlist.h"
#include "dataaware/edit/wwcombotypeahead.h"
#include "dataaware/edit/wwdbcomb.h"
#include "dataaware/edit/wwhistorylist.h"
#include "dataaware/edit/wwpopuplistbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/listboxtypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TwwDBCustomComboBox;
class TwwDBComboBox;

using TwwComboCloseUpEvent = std::function<void(TwwDBComboBox* Sender, bool Select)>;
using TwwAddHistoryItemEvent =
    std::function<void(TwwDBCustomComboBox* Sender, const std::string& Value, bool& Accept)>;

class TwwDBCustomComboBox : public TwwDBCustomCombo {
public:
    explicit TwwDBCustomComboBox(TComponent* AOwner);
    ~TwwDBCustomComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    // Assigns, then shows the field's value again.
    void SetItems(const TStrings* Value);
    TwwHistoryList* HistoryList() const { return FHistoryList.get(); }
    void SetHistoryList(const TwwHistoryList* Value) { FHistoryList->Assign(Value); }
    // Nil until first needed.
    TwwPopupListbox* PopupList() const { return FPopupList; }

    TComboBoxStyle Style() const { return FStyle; }
    // csSimple hides the button, leaving it shows it again.
    void SetStyle(TComboBoxStyle Value);
    bool MapList() const { return FMapList; }
    void SetMapList(bool Value) { FMapList = Value; }
    bool TwoColumnDisplay() const { return FTwoColumnDisplay; }
    void SetTwoColumnDisplay(bool Value) { FTwoColumnDisplay = Value; }
    // 0: half the list's width.
    int Column1Width() const { return FColumn1Width; }
    void SetColumn1Width(int Value) { FColumn1Width = Value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    // 0: Column1Width * 3 / 2 when set, else the combo's width.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
    // 0: the text height of "A" + 2.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    bool ShowMatchText() const { return FShowMatchText; }
    void SetShowMatchText(bool Value) { FShowMatchText = Value; }
    bool AllowClearKey() const { return FAllowClearKey; }
    void SetAllowClearKey(bool Value) { FAllowClearKey = Value; }
    bool DisableDropDownList() const { return FDisableDropDownList; }
    void SetDisableDropDownList(bool Value) { FDisableDropDownList = Value; }
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value) { FItems->SetSorted(Value); }

    // The list's index when the list exists, else the index kept for it.
    int ItemIndex() const;
    // A valid index shows its entry, -1 clears the text.
    void SetItemIndex(int Value);
    // True opens the list when closed; False closes it accepting when open.
    void SetDroppedDownState(bool Value);

    // The list's lines (the items' lines while there is no list), and how many newest
    // history entries stand on top.
    std::vector<std::string> ListEntries() const;
    int MRUCount() const;
    // Makes the list when it is missing and fills it from the items and the history.
    void FillDropDownList();
    // The value shown, as the data-change rule shows a field's value.
    void ShowValue(const std::string& Value);

    // Slots, after the combo base's.
    virtual int FindItem(const std::string& Text, int Start);
    virtual void RemoveHistoryItem(const std::string& Text, bool FromHistory);
    virtual void AddHistoryItem(const std::string& Text, bool AddToHistory);
    virtual void ClearHistory();

    bool UseCustomTextDraw() const override;
    bool AllowsTyping() const override;
    bool AllowsEditMouse() const override;
    // The value of the list's line the text stands for: with MapList a display entry or a value
    // typed as it stands (wwcombomap::LineOfText).
    void GetStoredValue(std::string& Result) const override;
    // With MapList, in one column or two, a text that is no entry of the list and no value of it
    // is refused, naming it: stored, it would erase the field's value or put a display text in
    // its place.
    void CheckStoredValue() const override;
    bool MapDisplayValue(const std::string& Value, std::string& Display) const override;
    void DrawEditText(TCanvas* ACanvas, const TRect& R, const std::string& S, int ALeft,
                      int ATop) override;
    bool IsDroppedDown() const override { return FListDropped; }
    void DropDown() override;
    void CloseUp(bool Accept) override;

    TwwComboCloseUpEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem; // published, never called
    TwwAddHistoryItemEvent OnAddHistoryItem;

protected:
    bool OwnerDrawStyle() const
    {
        return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    }
    bool Bound() const { return DataSource() != nullptr && !DataField().empty(); }
    bool IsInGrid() const;

    // The list is a part of the combo, never streamed as a child.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void WndProc(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void DoEnter() override;
    void DoExit() override;

    void WMPaste(TMessage& Message);
    void WMCut(TMessage& Message);
    void WMClear(TMessage& Message);
    void CMCancelMode(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    // wwdbcombobox.cpp
    void ComboDataChange(TObject* Sender, const TNotifyEvent& EditRule);
    bool RefusesCutOrClear() const;
    void SelectIndexFromKey(int Index);
    bool AskToEdit();
    // wwcomboboxdrop.cpp
    void MakePopupList();
    void PlacePopupList();
    void DrawListItem(int Index, const TRect& Rect, TOwnerDrawState State);
    void DrawSecondColumn(int Index, const TRect& Rect);
    void ListSelectionChanged();
    // wwcomboboxkeys.cpp
    bool KeyWhileOpen(TMessage& Message);
    void TypeAhead(const std::string& Ch, char& Key);
    void ListKeyPress(char& Key);
    void ListSearch(const std::string& Ch);
    void PassToEdit(const std::string& Ch, char& Key);

    std::unique_ptr<TwwComboStringList> FItems;
    std::unique_ptr<TwwHistoryList> FHistoryList;
    TwwPopupListbox* FPopupList = nullptr; // owned as a component
    TComboBoxStyle FStyle = csDropDown;
    bool FMapList = false;
    bool FTwoColumnDisplay = false;
    int FColumn1Width = 0;
    int FDropDownCount = 8;
    int FDropDownWidth = 0;
    int FItemHeight = 0;
    bool FAutoDropDown = false;
    bool FShowMatchText = false;
    bool FAllowClearKey = false;
    bool FDisableDropDownList = false;
    int FStoredIndex = -1;
    bool FListDropped = false;
    bool FFirstKey = false;
    bool FAutoDropping = false;
    bool FListBrowsing = false;
    bool FItemsChanged = false;
    bool FDestroying = false;
    std::string FTextAtDropDown;
    bool FSavedShowHint = false;
    wwcombotypeahead::TwwComboListSearch FListSearch;
    TUtf8Gatherer FTypedChar; // the bytes of a character typed into the edit
    TUtf8Gatherer FListChar;  // the bytes of a character typed into the open list
};

class TwwDBComboBox : public TwwDBCustomComboBox {
public:
    explicit TwwDBComboBox(TComponent* AOwner);
};

// Makes TwwDBComboBox and its published properties known to the component stream; idempotent.
void PublishDBComboBox();

// The one thread mouse hook of every combo box, installed while a list is open.
bool ComboMouseHookInstalled();
// Removes the hook when it is installed (a closing or a destroyed combo).
void RemoveComboMouseHookFor(TwwDBCustomComboBox* Combo);
