// dataaware/dialogs/wwlocatedialog.h: TwwLocateDialog, the component that runs the locate form
// (wwlocatedlg.h) over a data source's dataset and keeps the user's field, match type, case and
// value between runs. The search itself is the foundations' LocateFieldValue.
#pragma once

#include "dataaware/base/wwlocate.h"
#include "dataaware/dialogs/wwcustomdialog.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <memory>
#include <string>

class TDataLink;
class TDataSource;
class TwwLocateDlg;

enum TwwFieldSortType { fsSortByFieldNo, fsSortByFieldName };
enum TwwDefaultButtonType { dbFindFirst, dbFindNext };
enum TwwFieldSelection { fsAllFields, fsVisibleFields };
enum TwwLocateDlgOption { ldoCaseSensitiveBelow, ldoCloseOnMatch, ldoPreserveSearchText };
using TwwLocateDlgOptions = TSet<TwwLocateDlgOption>;

using TwwOnInitLocateDlgEvent = std::function<void(TwwLocateDlg* Dialog)>;
using TwwLocateSelectFieldEvent =
    std::function<void(TwwLocateDlg* Dialog, const std::string& SearchField)>;

class TwwLocateDialog : public TwwCustomDialog {
public:
    explicit TwwLocateDialog(TComponent* AOwner);
    ~TwwLocateDialog() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& SearchField() const { return FSearchField; }
    void SetSearchField(const std::string& Value) { FSearchField = Value; }
    TwwLocateMatchType MatchType() const { return FMatchType; }
    void SetMatchType(TwwLocateMatchType Value) { FMatchType = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }
    TwwFieldSortType SortFields() const { return FSortFields; }
    void SetSortFields(TwwFieldSortType Value) { FSortFields = Value; }
    TwwDefaultButtonType DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(TwwDefaultButtonType Value) { FDefaultButton = Value; }
    TwwFieldSelection FieldSelection() const { return FFieldSelection; }
    void SetFieldSelection(TwwFieldSelection Value) { FFieldSelection = Value; }
    // Kept for stored forms; the search messages always show.
    bool ShowMessages() const { return FShowMessages; }
    void SetShowMessages(bool Value) { FShowMessages = Value; }
    bool UseLocateMethod() const { return FUseLocateMethod; }
    void SetUseLocateMethod(bool Value) { FUseLocateMethod = Value; }
    TwwLocateDlgOptions Options() const { return FOptions; }
    void SetOptions(TwwLocateDlgOptions Value) { FOptions = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    // The value searched last, shown again when SearchField names a field.
    const std::string& FieldValue() const { return FFieldValue; }
    void SetFieldValue(const std::string& Value) { FFieldValue = Value; }
    // The form while it is shown.
    TwwLocateDlg* Form() const { return FForm; }

    // True when the form closed with OK (a match with ldoCloseOnMatch).
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;

    TwwOnInitLocateDlgEvent OnInitDialog;
    TwwLocateSelectFieldEvent OnSelectField;

    virtual void DoInitDialog();

private:
    std::unique_ptr<TDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    std::string FSearchField;
    TwwLocateMatchType FMatchType = mtPartialMatchStart;
    bool FCaseSensitive = false;
    TwwFieldSortType FSortFields = fsSortByFieldName;
    TwwDefaultButtonType FDefaultButton = dbFindNext;
    TwwFieldSelection FFieldSelection = fsAllFields;
    bool FShowMessages = true;
    bool FUseLocateMethod = false;
    TwwLocateDlgOptions FOptions{ldoCloseOnMatch};
    std::string FCaption = "Locate Field Value";
    std::string FFieldValue;
    TwwLocateDlg* FForm = nullptr;
};

void PublishLocateDialog();
