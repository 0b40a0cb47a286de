// dataaware/dialogs/wwlookupdialog.h: TwwCustomLookupDialog, the settings of the lookup form
// (wwlookupdlg.h) kept by a dialog component, and TwwLookupDialog, which shows its LookupTable
// in the form and leaves it on the chosen record. The search dialog is wwsearchdialog.h's.
#pragma once

#include "dataaware/base/wwtypes.h"
#include "dataaware/dialogs/wwcustomdialog.h"
#include "dataaware/dialogs/wwlookupdlgtypes.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/edit.h"

#include <memory>
#include <string>

class TDataSet;
struct TwwLookupDlgSettings;

// The grid options the dialogs start with.
inline const TwwDBGridOptions wwLookupDialogGridOptions{
    dgTitles, dgIndicator, dgColumnResize,        dgColLines,      dgRowLines,
    dgTabs,   dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgPerfectRowFit};

class TwwCustomLookupDialog : public TwwCustomDialog {
public:
    explicit TwwCustomLookupDialog(TComponent* AOwner);
    ~TwwCustomLookupDialog() override;

    TStringList* Selected() const { return FSelected.get(); }
    void SetSelected(const TStrings* Value) { FSelected->Assign(Value); }
    TAlignment GridTitleAlignment() const { return FGridTitleAlignment; }
    void SetGridTitleAlignment(TAlignment Value) { FGridTitleAlignment = Value; }
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor Value) { FGridColor = Value; }
    TwwDBLookupDlgOptions Options() const { return FOptions; }
    void SetOptions(TwwDBLookupDlgOptions Value) { FOptions = Value; }
    TwwDBGridOptions GridOptions() const { return FGridOptions; }
    void SetGridOptions(TwwDBGridOptions Value) { FGridOptions = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { FMaxWidth = Value; }
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value) { FMaxHeight = Value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value) { FCharCase = Value; }
    bool PictureMaskFromField() const { return FPictureMaskFromField; }
    void SetPictureMaskFromField(bool Value) { FPictureMaskFromField = Value; }
    bool UseTFields() const { return FUseTFields; }
    void SetUseTFields(bool Value) { FUseTFields = Value; }
    const std::string& UserButton1Caption() const { return FUserButton1Caption; }
    void SetUserButton1Caption(const std::string& Value) { FUserButton1Caption = Value; }
    const std::string& UserButton2Caption() const { return FUserButton2Caption; }
    void SetUserButton2Caption(const std::string& Value) { FUserButton2Caption = Value; }
    TStringList* ControlType() const { return FControlType.get(); }
    void SetControlType(const TStrings* Value) { FControlType->Assign(Value); }
    TStringList* PictureMasks() const { return FPictureMasks.get(); }
    void SetPictureMasks(const TStrings* Value) { FPictureMasks->Assign(Value); }
    bool ControlInfoInDataSet() const { return FControlInfoInDataSet; }
    void SetControlInfoInDataSet(bool Value) { FControlInfoInDataSet = Value; }
    bool PictureMaskFromDataset() const { return FPictureMaskFromDataset; }
    void SetPictureMaskFromDataset(bool Value) { FPictureMaskFromDataset = Value; }

    // Runs the form on the primary dataset.
    bool Execute() override;
    // A derived dialog names its dataset; here it is an error.
    TDataSet* GetPrimaryDataSet() override;
    // Moves MoveDataSet to BaseDataSet's record: the handler's to do.
    virtual void DoSyncDataSets(TDataSet* MoveDataSet, TDataSet* BaseDataSet);

    TwwUserButtonEvent OnUserButton1Click;
    TwwUserButtonEvent OnUserButton2Click;
    TwwOnInitDialogEvent OnInitDialog;
    TwwOnInitDialogEvent OnCloseDialog;
    TNotifyEvent OnSortChange;
    TwwPerformSearchEvent OnPerformCustomSearch;
    TwwSyncDataSetsEvent OnSyncDataSets;

protected:
    TwwCustomLookupDialog(TComponent* AOwner, const char* Caption);
    // The form's settings from this component's.
    TwwLookupDlgSettings Settings() const;
    // The form shown over DataSet from the screen's active form.
    bool RunForm(TDataSet* DataSet);

private:
    std::unique_ptr<TStringList> FSelected;
    std::unique_ptr<TStringList> FControlType;
    std::unique_ptr<TStringList> FPictureMasks;
    TAlignment FGridTitleAlignment = taLeftJustify;
    TColor FGridColor = clWhite;
    TwwDBLookupDlgOptions FOptions = wwDefaultLookupDlgOptions;
    TwwDBGridOptions FGridOptions = wwLookupDialogGridOptions;
    std::string FCaption;
    int FMaxWidth = 0;
    int FMaxHeight = 209;
    TEditCharCase FCharCase = ecNormal;
    bool FPictureMaskFromField = false;
    bool FUseTFields = true;
    std::string FUserButton1Caption;
    std::string FUserButton2Caption;
    bool FControlInfoInDataSet = true;
    bool FPictureMaskFromDataset = true;
};

class TwwLookupDialog : public TwwCustomLookupDialog {
public:
    explicit TwwLookupDialog(TComponent* AOwner);

    TDataSet* LookupTable() const { return FLookupTable; }
    void SetLookupTable(TDataSet* Value) { FLookupTable = Value; }

    // Warns without a table or with a closed one; true when the form closed with OK.
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override { return FLookupTable; }

private:
    TComponentRef<TDataSet> FLookupTable{this};
};

// Registers the dialogs' classes and what they publish.
void PublishLookupDialogs();
