// Which navigator buttons are enabled in each state of the dataset.
#include "dataaware/dialogs/wwnavenabling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwNavEnablingTest {

// Browsing is the baseline, with a dataset that is active and can be modified; every other flag
// keeps its default from TwwNavDataState, so each case below differs from it by one or two flags.
TwwNavDataState Browsing()
{
    TwwNavDataState S;
    S.HasDataSet = true;
    S.Active = true;
    S.CanModify = true;
    return S;
}

// The styles of First to RestoreBookmark that are enabled, as their names.
std::string Enabled(const TwwNavDataState& S, TwwUpdateCause Cause = ucOther)
{
    std::string Result;
    // The loop walks the styles in enum order, so the expected strings list the names in that same
    // order.
    for (int I = nbsFirst; I <= nbsSearchDialog; ++I) {
        const auto Style = static_cast<TwwNavButtonStyle>(I);
        // A name is added only when it is enabled, with a single space in front of every name but
        // the first.
        if (NavButtonEnabled(Style, Cause, S, false))
            Result += (Result.empty() ? "" : " ") + wwnav::StyleName(Style);
    }
    return Result;
}

TEST(WwNavEnabling, EachStateEnablesItsButtons)
{
    struct TCase {
        const char* Name;
        TwwNavDataState State;
        std::string Expected;
    };
    TwwNavDataState AtFirst = Browsing();
    AtFirst.Bof = true;
    TwwNavDataState AtLast = Browsing();
    AtLast.Eof = true;
    TwwNavDataState Empty = Browsing();
    // Setting both Bof and Eof marks an empty dataset: the moving buttons and Delete go off, but
    // Insert and Edit stay on.
    Empty.Bof = Empty.Eof = true;
    TwwNavDataState Editing = Browsing();
    Editing.Editing = true;
    TwwNavDataState ReadOnly = Browsing();
    ReadOnly.CanModify = false;
    TwwNavDataState Saved = Browsing();
    Saved.BookmarkSaved = true;
    // A saved bookmark still gives nothing while the dataset is inactive, because being inactive
    // turns every button off.
    TwwNavDataState Inactive = Browsing();
    Inactive.Active = false;
    Inactive.BookmarkSaved = true;
    // Clearing DialogUsable removes only the four dialog buttons and leaves the rest as they are
    // when browsing.
    TwwNavDataState NoDialogData = Browsing();
    NoDialogData.DialogUsable = false;
    const std::vector<TCase> Cases = {
        {"between the ends", Browsing(),
         "First Prior Next Last Insert Delete Edit Refresh PriorPage NextPage SaveBookmark "
         "FilterDialog RecordViewDialog LocateDialog SearchDialog"},
        {"at the first record", AtFirst,
         "Next Last Insert Delete Edit Refresh NextPage SaveBookmark FilterDialog "
         "RecordViewDialog LocateDialog SearchDialog"},
        {"at the last record", AtLast,
         "First Prior Insert Delete Edit Refresh PriorPage SaveBookmark FilterDialog "
         "RecordViewDialog LocateDialog SearchDialog"},
        {"empty", Empty,
         "Insert Edit Refresh SaveBookmark FilterDialog RecordViewDialog LocateDialog "
         "SearchDialog"},
        {"editing", Editing,
         "First Prior Next Last Insert Delete Post Cancel Refresh PriorPage NextPage "
         "SaveBookmark FilterDialog RecordViewDialog LocateDialog SearchDialog"},
        {"read-only", ReadOnly,
         "First Prior Next Last PriorPage NextPage SaveBookmark FilterDialog RecordViewDialog "
         "LocateDialog SearchDialog"},
        {"a bookmark saved", Saved,
         "First Prior Next Last Insert Delete Edit Refresh PriorPage NextPage SaveBookmark "
         "RestoreBookmark FilterDialog RecordViewDialog LocateDialog SearchDialog"},
        {"inactive", Inactive, ""},
        {"no dataset", TwwNavDataState{}, ""},
        {"a dialog without a dataset", NoDialogData,
         "First Prior Next Last Insert Delete Edit Refresh PriorPage NextPage SaveBookmark"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Enabled(C.State), C.Expected) << C.Name;
}

TEST(WwNavEnabling, RestoreKeepsItsStateWhenOnlyEditingChangesAndCustomButtonsAreLeftAlone)
{
    TwwNavDataState Saved = Browsing();
    Saved.BookmarkSaved = true;
    // With a bookmark saved, an editing-only change still leaves RestoreBookmark off, while a
    // dataset change turns it on.
    EXPECT_FALSE(NavButtonEnabled(nbsRestoreBookmark, ucEditingChanged, Saved, false));
    EXPECT_TRUE(NavButtonEnabled(nbsRestoreBookmark, ucDataSetChanged, Saved, false));
    // For a custom button the result follows the last argument, whatever the state of the dataset
    // is.
    EXPECT_TRUE(NavButtonEnabled(nbsCustom, ucOther, TwwNavDataState{}, true));
    EXPECT_FALSE(NavButtonEnabled(nbsCustom, ucOther, Browsing(), false));
}

} // namespace WwNavEnablingTest
