/*
 * Runs the lookup form for a dialog component. Execute asks the class for its primary dataset, and
 * Settings copies the component's properties and events into a settings record. RunForm then hands
 * both to ExecuteLookupDialog, with the screen's active form as parent. TwwLookupDialog checks its
 * LookupTable before running the form directly on it.
 */
#include "dataaware/dialogs/wwlookupdialog.h"

#include "dataaware/dialogs/wwlookupdlg.h"
#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

TwwCustomLookupDialog::TwwCustomLookupDialog(TComponent* AOwner)
    : TwwCustomLookupDialog(AOwner, "Lookup")
{
}

TwwCustomLookupDialog::TwwCustomLookupDialog(TComponent* AOwner, const char* Caption)
    : TwwCustomDialog(AOwner), FSelected(std::make_unique<TStringList>()),
      FControlType(std::make_unique<TStringList>()), FPictureMasks(std::make_unique<TStringList>()),
      FCaption(Caption)
{
    // Runs on every construction. The registration inside PublishLookupDialogs is guarded by a
    // static, so only the first call does the work.
    PublishLookupDialogs();
}

TwwCustomLookupDialog::~TwwCustomLookupDialog() = default;

bool TwwCustomLookupDialog::Execute()
{
    return RunForm(GetPrimaryDataSet());
}

TDataSet* TwwCustomLookupDialog::GetPrimaryDataSet()
{
    // The base class has no dataset of its own. Execute on it, or on a derived class that does not
    // override this, ends in this exception.
    throw EInvalidOperation("Derived classes of \"TwwCustomLookupDialog\" must implement function "
                            "\"GetPrimaryDataSet\"");
}

void TwwCustomLookupDialog::DoSyncDataSets(TDataSet* MoveDataSet, TDataSet* BaseDataSet)
{
    if (OnSyncDataSets)
        OnSyncDataSets(this, MoveDataSet, BaseDataSet);
}

TwwLookupDlgSettings TwwCustomLookupDialog::Settings() const
{
    TwwLookupDlgSettings S;
    S.Selected = FSelected.get();
    S.PictureMaskFromField = FPictureMaskFromField;
    S.UseTFields = FUseTFields;
    S.OnSortChange = OnSortChange;
    S.OnCloseDialog = OnCloseDialog;
    S.OnInitDialog = OnInitDialog;
    S.OnUserButton2Click = OnUserButton2Click;
    S.OnUserButton1Click = OnUserButton1Click;
    S.UserButton2Caption = FUserButton2Caption;
    S.UserButton1Caption = FUserButton1Caption;
    S.CharCase = FCharCase;
    S.MaxHeight = FMaxHeight;
    S.MaxWidth = FMaxWidth;
    S.Caption = FCaption;
    S.TitleAlignment = FGridTitleAlignment;
    S.GridColor = FGridColor;
    S.GridOptions = FGridOptions;
    S.Options = FOptions;
    return S;
}

bool TwwCustomLookupDialog::RunForm(TDataSet* DataSet)
{
    // Without a Screen, the form runs with a null parent.
    return ExecuteLookupDialog(Screen != nullptr ? Screen->ActiveForm() : nullptr, this, Settings(),
                               DataSet);
}

TwwLookupDialog::TwwLookupDialog(TComponent* AOwner) : TwwCustomLookupDialog(AOwner, "Lookup") {}

bool TwwLookupDialog::Execute()
{
    // Checks run in order: first a missing table, then a closed one. Each shows a warning and
    // returns false without showing the form.
    if (FLookupTable.Get() == nullptr) {
        MessageDlg("You must define a lookupTable.", mtWarning, {mbOK}, 0);
        return false;
    }
    if (!FLookupTable->Active()) {
        MessageDlg("Search Table is not active.", mtWarning, {mbOK}, 0);
        return false;
    }
    return RunForm(FLookupTable);
}
