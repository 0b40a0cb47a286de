// The lookup form as it shows: which order it offers, where it starts, what its caller hands
// the search box, the init handler's say over its place, its texts; and the status line.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwdatasource.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycomboindexes.h"
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwlookupdlglayout.h"
#include "dataaware/dialogs/wwlookupdlgtexts.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/engineops.h"
#include "platform/db/table.h"
#include "platform/rtl/flagscope.h"
#include "platform/stdctrls/header.h"
#include "platform/ui/screen.h"

#include <string>

namespace {

// Datasets whose order the form can offer.
bool OffersOrder(TDataSet* DataSet)
{
    // This is the same test that ApplyIndexOrder makes before offering an order.
    return wwcommon::InheritsFromClassName(DataSet, "TTable") ||
           wwcommon::InheritsFromClassName(DataSet, "TClientDataSet") ||
           wwpropbyname::FindProp(DataSet, "IndexDefs") != nullptr ||
           wwkeycombo::UsesFieldNameIndexes(DataSet);
}

std::string TrimRight(std::string Text)
{
    // Only trailing spaces are stripped, so "CUSTOMER  " becomes "CUSTOMER".
    while (!Text.empty() && Text.back() == ' ')
        Text.pop_back();
    return Text;
}

} // namespace

void TwwLookupDlg::DoShow()
{
    TFlagScope ShowingNow(FShowing);
    // When no dataset order can be offered, the order combo option is dropped. The rest of DoShow
    // and Layout then read the reduced options.
    if (DataSet == nullptr || !OffersOrder(DataSet))
        DlgOptions.Exclude(opShowSearchBy);

    const wwlookuplayout::TGridLimits Limits =
        wwlookuplayout::ScreenLimits(MaxWidth, MaxHeight, Screen->Width(), Screen->Height());
    // The capped limits are stored before the init handler runs, so the handler sees them and can
    // change them.
    MaxWidth = Limits.MaxWidth;
    MaxHeight = Limits.MaxHeight;
    const TRect Work = Screen->WorkAreaRect();
    const TPoint Start = wwlookuplayout::InitialPosition(Work, Limits);
    SetLeft(Start.X);
    SetTop(Start.Y);

    // A lookup combo hands the search box its custom search handler, plus its search delay only
    // when it is a TwwDBLookupComboDlg. A lookup dialog component hands over only its handler.
    if (auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(DlgComponent)) {
        if (wwcommon::InheritsFromClassName(Combo, "TwwDBLookupComboDlg"))
            wwIncrementalSearch1->SetSearchDelay(Combo->SearchDelay());
        wwIncrementalSearch1->OnPerformCustomSearch = Combo->OnPerformCustomSearch;
    } else if (auto* Dialog = dynamic_cast<TwwCustomLookupDialog*>(DlgComponent)) {
        wwIncrementalSearch1->OnPerformCustomSearch = Dialog->OnPerformCustomSearch;
    }

    // The init handler runs only on the first show of this form.
    if (!FInitDone) {
        FInitDone = true;
        if (OnInitDialog) {
            const int OldMaxWidth = MaxWidth;
            const int OldMaxHeight = MaxHeight;
            const int OldLeft = Left();
            const int OldTop = Top();
            OnInitDialog(this);
            // If the handler changed a limit but not the matching coordinate, the form is
            // re-centred for the new size. A top worked out this way is not clamped at 0.
            if (MaxWidth != OldMaxWidth && Left() == OldLeft)
                SetLeft(wwlookuplayout::InitialPosition(Work, {MaxWidth, MaxHeight}).X);
            if (MaxHeight != OldMaxHeight && Top() == OldTop)
                SetTop(wwlookuplayout::TopForHeight(Work, MaxHeight));
            // Any moved left is recorded, including one just set by re-centring, so Layout keeps
            // it instead of centring on the screen.
            if (Left() != OldLeft)
                FChosenLeft = Left();
        }
    }

    if (!DlgOptions.Contains(opShowSearchBy))
        wwKeyCombo1->SetDataSource(nullptr);
    // ExecuteLookupDialog detaches this again after ShowModal.
    DataSource1->SetDataSet(DataSet);
    TwwIntl* Intl = CreateDefaultIntl();
    Font()->SetStyle(Intl->DialogFontStyle());
    ApplyLookupDlgTexts(this, Intl->SearchDialog());

    // The texts are already set, and the last step of Layout compares the search box with its
    // label. The index list is refreshed only after the grid has its final layout.
    ApplyIndexOrder();
    wwIncrementalSearch1->SetPictureMaskFromField(PictureMaskFromField);
    Layout(false);
    if (DlgOptions.Contains(opShowSearchBy))
        wwKeyCombo1->RefreshIndexList(wwDBGrid1);
    TForm::DoShow();
}

void TwwLookupDlg::UpdateStatus()
{
    auto* Table = dynamic_cast<TTable*>(DataSet);
    // Nothing is updated when the status line is hidden or the dataset is not an open, sequenced
    // table. If either engine call fails, the previous texts stay.
    if (!StatusHeader->Visible() || Table == nullptr || !Table->Active() || !Table->IsSequenced())
        return;
    Table->UpdateCursorPos();
    Int64 SeqNo = 0;
    Int64 Count = 0;
    if (dbGetSeqNo(Table->CursorHandle(), SeqNo) != DBIERR_NONE ||
        dbGetRecordCount(Table->CursorHandle(), Count) != DBIERR_NONE)
        return;
    const TwwSearchDialogIntl* Texts = CreateDefaultIntl()->SearchDialog();
    StatusHeader->Sections()->SetStrings(0, TrimRight(Table->TableName()));
    // For example, record 3 of 120 with the labels "Record" and "of" reads "Record 3 of 120".
    StatusHeader->Sections()->SetStrings(1, Texts->StatusRecLabel() + " " + std::to_string(SeqNo) +
                                                " " + Texts->StatusOfLabel() + " " +
                                                std::to_string(Count));
}
