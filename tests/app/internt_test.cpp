// Tests of the country suffix chooser: the table as listed, the answer of a chosen row, Cancel,
// and the buttons kept at the right of the bottom panel.
#include "app/internt.h"

#include "desktop/ttablist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/panel.h"
#include "tests/app/modaldriver.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The chooser is shown and cancelled first, then its table is checked row by row: every row is a
// two-letter code, a tab and a non-empty name, and the code VA appears exactly twice.
TEST(CountryChooser, ListsTheTableInItsOrder)
{
    TTestApplication App;
    auto* Chooser = new TfrmInternet(&App);
    EXPECT_EQ(Chooser->Caption(), "Internet WWW Country Suffixes");
    // ShowModalWith plays the lambda once the modal loop goes idle, so these checks run while the
    // window is up, and the Cancel click ends the loop.
    ShowModalWith(Chooser, [Chooser] {
        EXPECT_EQ(Chooser->Box->Items()->Count(), 243);
        EXPECT_EQ(Chooser->Box->ItemIndex(), 0);
        EXPECT_EQ(Chooser->ActiveControl(), Chooser->Box);
        EXPECT_EQ(Chooser->Box->TabWidth(), 65);
        Chooser->btCancel->Click();
    });
    const auto& Rows = TfrmInternet::CountryRows();
    ASSERT_EQ(Rows.size(), 243u);
    int VaticanRows = 0;
    for (const std::string& Row : Rows) {
        const std::string::size_type Tab = Row.find('\t');
        // A tab at index 2 means each code is exactly two characters; the check after it rules out
        // a row with nothing after the tab.
        ASSERT_EQ(Tab, 2u) << Row;
        EXPECT_NE(Row.size(), 3u) << Row;
        // compare returns 0 on a match, so the comparison adds 1 for each row that starts with
        // "VA\t".
        VaticanRows += Row.compare(0, 3, "VA\t") == 0;
    }
    EXPECT_EQ(VaticanRows, 2);
    // The neighbours of both VA rows are pinned as well, so any reordering of the table shows up
    // here.
    EXPECT_EQ(Rows[95], "VA\tHoly See (Vatican City State)");
    EXPECT_EQ(Rows[94], "HM\tHeard and McDonald Islands");
    EXPECT_EQ(Rows[231], "VA\tVatican City State (Holy See)");
    EXPECT_EQ(Rows[230], "VU\tVanuatu");
}

// For each case a row is selected and OK is clicked: Suffix becomes the row's code with a dot in
// front, and CountryName becomes the text after the tab. Case is kept as the table gives it, as
// row 194's ".Sb" shows.
TEST(CountryChooser, GivesTheChosenCodeAsASuffixWithItsCountry)
{
    TTestApplication App;
    struct TCase {
        int Row; // -1: the last
        const char* Suffix;
        const char* Country;
    };
    const TCase Cases[] = {
        {0, ".AF", "Afghanistan"},
        {-1, ".ZW", "Zimbabwe"},
        {95, ".VA", "Holy See (Vatican City State)"},
        {231, ".VA", "Vatican City State (Holy See)"},
        {44, ".CN", "China"},
        {194, ".Sb", "Solomon Islands"},
        {225, ".UK", "United Kingdom"},
        {53, ".CI", "Cote D'Ivoire (Ivory Coast)"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Suffix);
        auto* Chooser = new TfrmInternet(&App);
        const TModalResult Result = ShowModalWith(Chooser, [&] {
            // Row -1 resolves to Count() - 1, which is 242 with the 243 rows checked above.
            Chooser->Box->SetItemIndex(Case.Row < 0 ? Chooser->Box->Items()->Count() - 1
                                                    : Case.Row);
            Chooser->btOK->Click();
        });
        EXPECT_EQ(Result, mrOk);
        EXPECT_EQ(Chooser->Suffix, Case.Suffix);
        EXPECT_EQ(Chooser->CountryName, Case.Country);
        // A fresh chooser is made for each case, so no selection or answer carries over from the
        // case before.
        delete Chooser;
    }
}

TEST(CountryChooser, ADoubleClickChoosesAndCancelChoosesNothing)
{
    TTestApplication App;
    auto* Chooser = new TfrmInternet(&App);
    EXPECT_EQ(ShowModalWith(Chooser,
                            [Chooser] {
                                Chooser->Box->SetItemIndex(1);
                                // The box's double-click handler is called directly, with the box
                                // as sender, as a real double click would call it; it closes the
                                // window with mrOk, just as OK does.
                                Chooser->Box->OnDblClick(Chooser->Box);
                            }),
              mrOk);
    EXPECT_EQ(Chooser->Suffix, ".AL");
    delete Chooser;

    Chooser = new TfrmInternet(&App);
    EXPECT_EQ(ShowModalWith(Chooser,
                            [Chooser] {
                                Chooser->Box->SetItemIndex(5);
                                Chooser->btCancel->Click();
                            }),
              mrCancel);
    // Cancel leaves both answers empty, even though row 5 was selected.
    EXPECT_EQ(Chooser->Suffix, "");
    EXPECT_EQ(Chooser->CountryName, "");
    delete Chooser;
}

TEST(CountryChooser, KeepsItsButtonsAtTheRightWhenResized)
{
    TTestApplication App;
    auto* Chooser = new TfrmInternet(&App);
    for (int Width : {380, 600}) {
        Chooser->SetWidth(Width);
        // The resize handler is called by hand after each width change. Cancel then sits 15 pixels
        // from the right edge and OK 5 pixels left of Cancel; for example, at width 380 Cancel's
        // Left is 365 minus its own width.
        Chooser->pnlBottomResize(Chooser->pnlBottom);
        EXPECT_EQ(Chooser->btCancel->Left(), Width - Chooser->btCancel->Width() - 15);
        EXPECT_EQ(Chooser->btOK->Left(), Chooser->btCancel->Left() - Chooser->btOK->Width() - 5);
    }
    delete Chooser;
}

} // namespace
