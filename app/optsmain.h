// app/optsmain.h: the spam settings window, whose controls and four grids are the live rules:
// the rule engine and the main window read and add to them through the window's own methods,
// and it keeps them in the rule files, tarnWick.ini and known.lst of the program folder.
#pragma once

#include "app/rulelist.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

class TAdvStringGrid;
class TfrmOptionsSubject;
class TfrmHeaders;
class TfrmOptionsFROM;
class TfrmAlwaysAccept;
class TPageControl;
class TTabSheet;
class TButton;
class TCheckBox;
class TRadioButton;
class TPanel;
class TLabel;
class TEsLabel;
class TRzLabel;
class TOvcController;
class TOvcNumericField;
class TOvcSpinner;
class TOvcTextFileEditor;
class TPrintDialog;
struct TSetting;

class TfrmOptionsMain : public TForm {
public:
    explicit TfrmOptionsMain(TComponent* AOwner);
    ~TfrmOptionsMain() override;

    TAdvStringGrid* gridSubject = nullptr;
    TAdvStringGrid* gridHeader = nullptr;
    TAdvStringGrid* gridFrom = nullptr;
    TAdvStringGrid* gridExcept = nullptr;
    int AsciiRange = 0;

    // The rules and options as the rule engine and the main window's commands use them, each
    // the window's value at the time of asking.
    TRuleList Rules(TRuleKind Kind) const;
    bool WhiteListOnly() const; // only white-listed senders pass
    bool SmallerOn() const;
    int SmallerLimit() const;
    bool SmallerDeletes() const;
    bool LargerOn() const;
    int LargerLimit() const;
    bool LargerDeletes() const;
    bool KnownListOn() const;
    bool DomainCheckOn() const;
    bool UnknownDomainDeletes() const;
    bool NonAsciiOn() const;
    bool NonAsciiDeletes() const;
    int NonAsciiRange() const; // AsciiRange held to 0..3

    // Rules added from outside the window (optsmain_add.cpp). The white-list address and a
    // sender rule with First unset go at the end of their list, the others in front.
    void AppendWhiteListAddress(const std::string& Address);
    // A deleting sender rule counting Hits from the start.
    void AddSenderRule(bool First, const std::string& Target, const std::string& Operator,
                       const std::string& Text, const std::string& Hits);
    // A deleting, case-sensitive "Contains" rule of the subject, counting one hit.
    void InsertSubjectRule(const std::string& Subject);
    // The deleting header rule for mailbox slot Slot: To does not contain Address.
    void InsertMailboxRule(const std::string& Address, int Slot);

    // Writes the four rule files and tarnWick.ini; every file is attempted. Gives one text per
    // file that could not be written (none when all went well).
    std::vector<std::string> Savesettings();
    // The failures of the last save.
    const std::vector<std::string>& SaveFailures() const { return FSaveFailures; }
    void readSettings();
    void updateCounts();
    // Image 0 (delete) or 1 (question) in column 0 of a data row.
    void CheckGridAdv(TAdvStringGrid* Grid, int Row, bool Delete);
    void SetGridHeadings();
    // Widens each rule grid's column that is narrower than its heading (beside the sort mark,
    // where a click on it sorts) or than the words the program writes into it, whatever width
    // the grid was given by its default, its list file or the registry.
    void FitRuleColumns();
    // Removes rows equal in every visible column to the row directly above.
    void DeleteDupsFromGrid(TAdvStringGrid* Grid);
    void LoadMemoofKnownSpammers();
    // The rule engine's counters.
    void bumpUnknown();
    void bumpNonAscii();

    // A rule dialog's answers written into one row (optsmain_rows.cpp).
    void subjectAfterShowmodal(TfrmOptionsSubject* Dialog, int Row);
    void headerAfterShowmodal(TfrmHeaders* Dialog, int Row);
    void FromAfterShowModal(TfrmOptionsFROM* Dialog, int Row);
    void exceptAfterShowmodal(TfrmAlwaysAccept* Dialog, int Row);
    // A row's values shown in a rule dialog before editing (optsmain_rows.cpp).
    void subjectToDialog(TfrmOptionsSubject* Dialog, int Row);
    void headerToDialog(TfrmHeaders* Dialog, int Row);
    void FromToDialog(TfrmOptionsFROM* Dialog, int Row);
    void exceptToDialog(TfrmAlwaysAccept* Dialog, int Row);
    // The keyword and address imports and the non-English sensitivity (optsmain_import.cpp).
    void btImportClick(TObject* Sender);
    void btImportExceptionsClick(TObject* Sender);
    void btAsciiClick(TObject* Sender);

    // ---- handlers ----
    void btAddSubjectClick(TObject* Sender);
    void btEditSubjectClick(TObject* Sender);
    void btDelSubjectClick(TObject* Sender);
    void btAddHeaderClick(TObject* Sender);
    void btEditHeaderClick(TObject* Sender);
    void btDeleteHeaderClick(TObject* Sender);
    void btAddFromClick(TObject* Sender);
    void btEditFromClick(TObject* Sender);
    void btDelFromClick(TObject* Sender);
    void btAddExceptClick(TObject* Sender);
    void btEditExceptClick(TObject* Sender);
    void btDelExceptClick(TObject* Sender);
    void btUpClick(TObject* Sender);
    void btDownClick(TObject* Sender);
    void btPrintClick(TObject* Sender);
    void btEditClick(TObject* Sender);
    void btSaveChangesClick(TObject* Sender);
    void btCancelChangesClick(TObject* Sender);
    void btClearClick(TObject* Sender);
    void btAsciiResetClick(TObject* Sender);
    void cbSmallerClick(TObject* Sender);
    void cbLargerClick(TObject* Sender);
    void cbValidClick(TObject* Sender);
    void cbAsciiClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
    void btCancelClick(TObject* Sender);
    void btHelpClick(TObject* Sender);

    // ---- components ----
    TEsLabel* lblTitle = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr; // Subject
    TTabSheet* TabSheet6 = nullptr; // Headers
    TTabSheet* TabSheet2 = nullptr; // Sender
    TTabSheet* TabSheet3 = nullptr; // Size
    TTabSheet* TabSheet4 = nullptr; // White List
    TTabSheet* TabSheet5 = nullptr; // BlackList
    TTabSheet* TabSheet7 = nullptr; // Valid Domains
    TTabSheet* TabSheet8 = nullptr; // Non-English

    TButton *btAddSubject = nullptr, *btEditSubject = nullptr, *btDelSubject = nullptr,
            *btPrintSubject = nullptr, *btImport = nullptr, *btUpSubject = nullptr,
            *btDownSubject = nullptr;
    TButton *btAddHeader = nullptr, *btEditHeader = nullptr, *btDeleteHeader = nullptr,
            *btPrintHeader = nullptr, *btUpHeader = nullptr, *btDownHeader = nullptr;
    TButton *btAddFrom = nullptr, *btEditFrom = nullptr, *btDelFrom = nullptr,
            *btPrintFrom = nullptr, *btUpSender = nullptr, *btDownSender = nullptr;
    TButton *btAddExcept = nullptr, *btEditExcept = nullptr, *btDelExcept = nullptr,
            *btPrintExcept = nullptr, *btImportExceptions = nullptr, *btUpException = nullptr,
            *btDownException = nullptr;
    TLabel *lblSubjectCount = nullptr, *lblHeaderCount = nullptr, *lblFromCount = nullptr,
           *lblExceptCount = nullptr, *lblSpamCount = nullptr;

    TOvcController* OvcController1 = nullptr;
    TCheckBox* cbSmaller = nullptr;
    TOvcNumericField* nSmaller = nullptr;
    TOvcSpinner* spin1 = nullptr;
    TRadioButton *rbSmallerCheck = nullptr, *rbSmallerQuestion = nullptr;
    TCheckBox* cbLarger = nullptr;
    TOvcNumericField* nLarger = nullptr;
    TOvcSpinner* spin2 = nullptr;
    TRadioButton *rbLargerCheck = nullptr, *rbLargerQuestion = nullptr;

    TCheckBox* cbWhite = nullptr;

    TCheckBox* cbKnownSpammers = nullptr;
    TOvcTextFileEditor* memo1 = nullptr;
    TButton *btEdit = nullptr, *btSaveChanges = nullptr, *btCancelChanges = nullptr;
    TPanel* pnlSorting = nullptr;

    TCheckBox* cbValid = nullptr;
    TPanel* pnlValid = nullptr;
    TRadioButton *rbCheck = nullptr, *rbQuestion = nullptr;
    TRzLabel* edUnknown = nullptr;
    TButton* btClear = nullptr;

    TCheckBox* cbAscii = nullptr;
    TPanel* pnlAscii = nullptr;
    TRadioButton *rbAsciiCheck = nullptr, *rbAsciiQuestion = nullptr;
    TRzLabel* edAscii = nullptr;
    TButton *btAsciiReset = nullptr, *btAscii = nullptr;

    TButton *btOK = nullptr, *btCancel = nullptr, *btHelp = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;

private:
    void BuildRulePages();
    void BuildOptionPages();
    void SetUpGrid(TAdvStringGrid* Grid, int HitsCol, int MatchCol);
    // The grid a page's button belongs to.
    TAdvStringGrid* GridOfButton(TObject* Sender) const;
    // Clears row 1 when it is the only rule row, else deletes the current row.
    void DeleteRule(TAdvStringGrid* Grid);
    // Inserts a row before the current one unless the grid is in its empty state.
    void MakeRoomForRule(TAdvStringGrid* Grid);
    // The edit refusal when column 1 of the current row is empty.
    bool NothingToEdit(TAdvStringGrid* Grid, bool PlainBox);
    void LoadRuleGrid(TAdvStringGrid* Grid, const std::string& FileName);
    void LoadExceptGrid();
    // The options kept in tarnWick.ini, with their keys and defaults, in the order they are
    // written (optsmain_store.cpp).
    std::vector<TSetting> StoredOptions();
    void ReadIni();
    void WriteIni();

    // A size limit's field as last read: the rule engine asks at every row a check judges,
    // and reading the value parses the field's text twice.
    struct TLimitRead {
        bool Done = false;
        std::string Text;
        int Value = 0;
    };
    static int LimitOf(TOvcNumericField* Field, TLimitRead& Read);

    std::vector<std::string> FSaveFailures;
    mutable TLimitRead FSmallerRead, FLargerRead;
};

extern TfrmOptionsMain* frmOptionsMain;
