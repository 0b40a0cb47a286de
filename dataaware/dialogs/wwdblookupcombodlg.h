// dataaware/dialogs/wwdblookupcombodlg.h: TwwDBLookupComboDlg, the lookup combo whose drop-down
// is the modal lookup form (ExecuteLookupDialog) over its lookup table instead of a grid under
// the edit: the table is put on the combo's value first, and the chosen record's value is
// written into the bound field. Typing, searching and Escape are the base combo's.
#pragma once

#include "dataaware/dialogs/wwlookupdlgtypes.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"

#include <memory>
#include <string>

struct TwwLookupDlgSettings;

// The grid options the combo's form starts with.
inline const TwwDBGridOptions wwLookupComboDlgGridOptions{
    dgTitles, dgIndicator, dgColumnResize,        dgColLines,      dgRowLines,
    dgTabs,   dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgPerfectRowFit};

class TwwDBLookupComboDlg : public TwwDBCustomLookupCombo {
public:
    explicit TwwDBLookupComboDlg(TComponent* AOwner);
    ~TwwDBLookupComboDlg() override;

    void SetSelected(const TStrings* Value) { Selected()->Assign(Value); }
    TwwDBLookupDlgOptions Options() const { return FOptions; }
    void SetOptions(TwwDBLookupDlgOptions Value) { FOptions = Value; }
    TwwDBGridOptions GridOptions() const { return FGridOptions; }
    void SetGridOptions(TwwDBGridOptions Value) { FGridOptions = Value; }
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor Value) { FGridColor = Value; }
    TAlignment GridTitleAlignment() const { return FGridTitleAlignment; }
    void SetGridTitleAlignment(TAlignment Value) { FGridTitleAlignment = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { FMaxWidth = Value; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value) { FMaxHeight = Value; }
    const std::string& UserButton1Caption() const { return FUserButton1Caption; }
    void SetUserButton1Caption(const std::string& Value) { FUserButton1Caption = Value; }
    const std::string& UserButton2Caption() const { return FUserButton2Caption; }
    void SetUserButton2Caption(const std::string& Value) { FUserButton2Caption = Value; }
    bool PictureMaskFromField() const { return FPictureMaskFromField; }
    void SetPictureMaskFromField(bool Value) { FPictureMaskFromField = Value; }
    TStringList* ControlType() const { return FControlType.get(); }
    void SetControlType(const TStrings* Value) { FControlType->Assign(Value); }
    TStringList* PictureMasks() const { return FPictureMasks.get(); }
    void SetPictureMasks(const TStrings* Value) { FPictureMasks->Assign(Value); }
    bool ControlInfoInDataSet() const { return FControlInfoInDataSet; }
    void SetControlInfoInDataSet(bool Value) { FControlInfoInDataSet = Value; }
    bool PictureMaskFromDataset() const { return FPictureMaskFromDataset; }
    void SetPictureMaskFromDataset(bool Value) { FPictureMaskFromDataset = Value; }

    // Runs the lookup form (nothing when read-only).
    void DropDown() override;
    // The extra value fields are written even without a selected list row.
    bool IsDialogStyle() const override { return true; }

    TwwUserButtonEvent OnUserButton1Click;
    TwwUserButtonEvent OnUserButton2Click;
    TwwOnInitDialogEvent OnInitDialog;
    TwwOnInitDialogEvent OnCloseDialog;
    TNotifyEvent OnSortChange;

protected:
    // A typed key that searches may drop the combo down: such a drop-down starts with the
    // typed text.
    void KeyUp(Word& Key, TShiftState Shift) override;

private:
    TwwLookupDlgSettings Settings(const std::string& InitialText) const;
    bool RunDialog(const std::string& InitialText);
    // Linked-lookup mode: the list's record is the bound record's; true when it ran.
    void DropDownLinked(const std::string& InitialText, bool Typing);
    void DropDownValue(const std::string& InitialText, bool Typing);
    // The lookup table put on the combo's current value.
    void PutTableOnValue(TDataSet* Table);
    void OrderTableByDisplay(TDataSet* Table);

    TwwDBLookupDlgOptions FOptions = wwDefaultLookupDlgOptions;
    TwwDBGridOptions FGridOptions = wwLookupComboDlgGridOptions;
    TColor FGridColor = clWhite;
    TAlignment FGridTitleAlignment = taLeftJustify;
    std::string FCaption = "Lookup";
    int FMaxWidth = 0;
    int FMaxHeight = 209;
    std::string FUserButton1Caption;
    std::string FUserButton2Caption;
    bool FPictureMaskFromField = false;
    std::unique_ptr<TStringList> FControlType;
    std::unique_ptr<TStringList> FPictureMasks;
    bool FControlInfoInDataSet = true;
    bool FPictureMaskFromDataset = true;
    bool FTyping = false;
};

// Registers the combo and what it publishes.
void PublishLookupComboDlg();
