// dataaware/dialogs/wwlookupdlg.h: TwwLookupDlg, the lookup form built in code: a dataset in a
// grid under a search box, with an optional order combo, status line, two user buttons and OK
// and Cancel; ExecuteLookupDialog runs it for the lookup and search dialogs and the lookup
// combo. The arithmetic of its layout is wwlookupdlglayout's, its texts wwlookupdlgtexts'.
#pragma once

#include "dataaware/dialogs/wwlookupdlgtypes.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/edit.h"

#include <functional>
#include <string>

class TButton;
class TDataSet;
class THeader;
class TLabel;
class TPanel;
class TStrings;
class TwwDataSource;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwTempKeyCombo;

class TwwLookupDlg : public TForm {
public:
    explicit TwwLookupDlg(TComponent* AOwner);
    ~TwwLookupDlg() override;

    TLabel* SearchCharacterLabel;
    TLabel* SortByLabel;
    TwwIncrementalSearch* wwIncrementalSearch1;
    TwwDBGrid* wwDBGrid1;
    THeader* StatusHeader;
    TPanel* UserButtonPanel;
    TButton* UserButton1;
    TButton* UserButton2;
    TwwDataSource* DataSource1;
    TButton* OKBtn;
    TButton* CancelBtn;
    TwwTempKeyCombo* wwKeyCombo1;

    // The form's state, set by ExecuteLookupDialog before it shows.
    TDataSet* DataSet = nullptr;
    TComponent* DlgComponent = nullptr;
    TwwDBLookupDlgOptions DlgOptions = wwDefaultLookupDlgOptions;
    int MaxWidth = 0;
    int MaxHeight = 360;
    std::string InitialSearchText;
    TwwUserButtonEvent OnUserButton1Click;
    TwwUserButtonEvent OnUserButton2Click;
    TwwOnInitDialogEvent OnInitDialog;
    TwwOnInitDialogEvent OnCloseDialog;
    TNotifyEvent OnSortChange;
    bool PictureMaskFromField = false;

    // The order of the dataset shown in the grid: its order fields moved to the left and the
    // first of them searched.
    void ApplyIndexOrder();
    // Sizes and places everything; WidthsOnly stops after the grid's width.
    void Layout(bool WidthsOnly);
    // The record's place in the status line (a sequenced table only).
    void UpdateStatus();
    // True while DoShow runs (not the window's own Showing).
    bool InDoShow() const { return FShowing; }
    // The width the grid may not go under.
    int MinimumWidth() const;

    // Handlers, as the form's resource names them.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void FormActivate(TObject* Sender);
    void wwDBGrid1DblClick(TObject* Sender);
    void wwDBGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void wwDBGrid1ColumnMoved(TObject* Sender, int FromIndex, int ToIndex);
    void UserButton1Click(TObject* Sender);
    void UserButton2Click(TObject* Sender);
    void DataSource1DataChange(TObject* Sender, TField* Field);
    void wwKeyCombo1Change(TObject* Sender);

protected:
    void DoShow() override;

private:
    void ApplyTexts();
    // Without an index order the search box searches the grid's first field.
    void SearchFirstGridField();
    void ApplyOrderFields(const std::vector<TField*>& Fields);
    void PlaceStatusHeader(int& Bottom, bool ButtonsBelow);
    bool GridEditable() const;

    bool FShowing = false;
    bool FActivated = false;
    bool FInitDone = false;
    int FChosenLeft = -1;
    bool FMemoClicked = false;
    // A key handed to the grid comes back through the form's key preview: the grid takes it.
    bool FPassingKey = false;
};

// The settings the form is run with, from the dialog component or the lookup combo.
struct TwwLookupDlgSettings {
    TStrings* Selected = nullptr;
    bool PictureMaskFromField = false;
    bool UseTFields = true;
    std::string InitialText;
    TNotifyEvent OnSortChange;
    TwwOnInitDialogEvent OnCloseDialog;
    TwwOnInitDialogEvent OnInitDialog;
    TwwUserButtonEvent OnUserButton2Click;
    TwwUserButtonEvent OnUserButton1Click;
    std::string UserButton2Caption;
    std::string UserButton1Caption;
    TEditCharCase CharCase = ecNormal;
    int MaxHeight = 209;
    int MaxWidth = 0;
    std::string Caption = "Lookup";
    TAlignment TitleAlignment = taLeftJustify;
    TColor GridColor = clWhite;
    TwwDBGridOptions GridOptions;
    TwwDBLookupDlgOptions Options = wwDefaultLookupDlgOptions;
};

// Shows the lookup form modally over DataSet; true when it closed with OK (the dataset then on
// the chosen record). Parent decides whether the form stays on top; Caller is the dialog
// component or the lookup combo whose per-field lists, search handler and delay it takes.
bool ExecuteLookupDialog(TCustomForm* Parent, TComponent* Caller,
                         const TwwLookupDlgSettings& Settings, TDataSet* DataSet);
