// The lookup dialog with its order combo below the grid, and the search dialog with the combo
// beside the search box, the status line and a user button, against their golden picture.
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwsearchdialog.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace WwLookupDlgGoldenTest {

TEST(WwLookupDlgGolden, TheLookupAndSearchDialogsMatchTheirPicture)
{
    // The fonts and the application are declared first so that they are destroyed last, after the
    // table and both dialogs declared below them.
    TDeterministicFonts Fonts;
    TTestApplication App;
    CreateDefaultIntl();
    TestSupport::TTempFolder Temp;
    // The people database is written into the temporary folder before the table is pointed at it,
    // so Open can read the "people" table through its "ByName" index.
    SearchTest::MakePeople(Temp.Path() + "people.sqlite");
    TwwTable Table(nullptr);
    Table.SetDatabaseName(Temp.Path() + "people.sqlite");
    Table.SetTableName("people");
    Table.SetIndexName("ByName");
    Table.Open();

    TGoldenSheet Sheet(TGoldenSheet::Across);
    // Capture pumps pending messages before it grabs the dialog, so the picture shows a painted
    // dialog; each call adds one cell, measured from the dialog's own origin, to the row of cells
    // on the sheet.
    auto Capture = [&Sheet](TwwLookupDlg& D) {
        Pump();
        Sheet.AddCell(D.Handle(), TRect{0, 0, D.Width(), D.Height()});
    };

    TwwLookupDialog Lookup(nullptr);
    Lookup.SetLookupTable(&Table);
    // Each Selected entry is one tab-separated line; the lookup shows two columns and the search
    // dialog adds a third.
    Lookup.Selected()->Add("Name\t10\tName\tF");
    Lookup.Selected()->Add("City\t12\tCity\tF");
    {
        // Each When lives in its own scope, so its count covers only the Execute inside it; Seen
        // must be 1, meaning Capture ran for exactly one modal dialog.
        PageTestInput::TWhenModal<TwwLookupDlg> When(App, Capture);
        Lookup.Execute();
        ASSERT_EQ(When.Seen, 1);
    }

    TwwSearchDialog Search(nullptr);
    Search.SetSearchTable(&Table);
    Search.Selected()->Add("Name\t10\tName\tF");
    Search.Selected()->Add("City\t12\tCity\tF");
    Search.Selected()->Add("Amount\t8\tAmount\tF");
    // These options ask for OK and Cancel, the order combo, the grouped search box and combo, and
    // the status line; the user button gets an ampersand accelerator.
    Search.SetOptions({opShowOKCancel, opShowSearchBy, opGroupControls, opShowStatusBar});
    Search.SetUserButton1Caption("&New");
    {
        PageTestInput::TWhenModal<TwwLookupDlg> When(App, Capture);
        Search.Execute();
        ASSERT_EQ(When.Seen, 1);
    }
    // Both cells, lookup first and search second, are compared as one picture.
    Sheet.ExpectMatches("dataaware/wwlookupdlg.png");
}

} // namespace WwLookupDlgGoldenTest
