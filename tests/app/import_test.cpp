// Tests of the keyword and address imports and of the non-English sensitivity: the import
// dialog drops immediate repeats and a leading empty line, the spam settings window turns each
// remaining non-blank line, trimmed, into a rule, filling the empty placeholder row first; the
// sensitivity dialog keeps its choice in tarnWick.ini.
#include "app/ascii.h"
#include "app/import.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "controls/decor/eslabel.h"
#include "controls/grid/advgrid.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/input.h"
#include "tests/app/modaldriver.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/linesof.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using TestSupport::LinesOf;

namespace {

using TLines = std::vector<std::string>;

// The fixture gives each test a main window whose ini file lies in its own folder, and a spam
// settings window whose grids hold a header row and one empty placeholder row.
class Import : public ::testing::Test {
protected:
    TestSupport::TTempFolder Temp;
    TTestApplication App;
    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Options = nullptr;

    void SetUp() override
    {
        // Both variables are cleared in TearDown and not restored to any earlier value.
        setenv("TARNWICK_HOME", Temp.Path().c_str(), 1);
        setenv("TARNWICK_REGISTRY", (Temp.Path() + "registry").c_str(), 1);
        Main = new TfrmMain(&App);
        Main->IniFileName = Temp.Path() + "tarnWick.ini";
        TBitmap Picture;
        Picture.SetSize(16, 16);
        // Fifteen blank pictures give image indices 0 to 14, including index 3, which the
        // white-list entries use.
        for (int I = 0; I < 15; ++I)
            Main->ImageList1->Add(&Picture, nullptr);
        Options = new TfrmOptionsMain(&App);
        for (TAdvStringGrid* Grid : {Options->gridSubject, Options->gridExcept}) {
            // The exceptions grid has 7 columns and the subject grid 6, matching the rows the
            // tests compare.
            Grid->SetColCount(Grid == Options->gridExcept ? 7 : 6);
            Grid->SetRowCount(2);
            Grid->SetGridImages(Main->ImageList1);
            Grid->SetEnableGraphics(true);
        }
    }
    void TearDown() override
    {
        unsetenv("TARNWICK_HOME");
        unsetenv("TARNWICK_REGISTRY");
    }

    // Runs Start, which shows a modal dialog named Name owned by the spam settings window, and
    // plays the user's part in it with Act once it is up.
    void WithDialog(const std::string& Name, const std::function<void(TForm*)>& Act,
                    const std::function<void()>& Start)
    {
        // The script is queued before Start, so Act runs while the modal dialog is up. The dialog
        // is looked up among the spam settings window's components.
        TModalScript Script;
        Script.Then([&] {
            auto* Dialog = static_cast<TForm*>(Options->FindComponent(Name));
            ASSERT_NE(Dialog, nullptr);
            ASSERT_TRUE(Dialog->Visible());
            Act(Dialog);
        });
        Start();
    }

    void ImportKeywords(const TLines& Lines, bool Confirm = true)
    {
        WithDialog(
            "frmImportSpam",
            [&](TForm* Form) {
                auto* Dialog = static_cast<TfrmImportSpam*>(Form);
                AssignLines(Dialog->Memo1->Lines(), Lines);
                (Confirm ? Dialog->btOK : Dialog->btCancel)->Click();
            },
            [this] { Options->btImportClick(nullptr); });
    }
};

TEST_F(Import, TheDialogDropsImmediateRepeatsAndALeadingEmptyLine)
{
    struct TCase {
        TLines Entered;
        TLines Kept;
        TLines Entries; // what becomes rules: not blank, trimmed
    };
    // In the first case the repeat goes but the empty line stays, since it is not leading. In the
    // second the leading empty line goes, and "Free" and the later "free" stay because the
    // comparison is case-sensitive and only immediate repeats are dropped. Blank lines stay in the
    // memo but make no entry.
    const std::vector<TCase> Cases = {
        {{"free", "free", "", "cash"}, {"free", "", "cash"}, {"free", "cash"}},
        {{"", "free", "Free", "free"}, {"free", "Free", "free"}, {"free", "Free", "free"}},
        {{"a", "b", "a"}, {"a", "b", "a"}, {"a", "b", "a"}},
        {{" cash ", "  ", "\tbig win"}, {" cash ", "  ", "\tbig win"}, {"cash", "big win"}},
        {{}, {}, {}},
    };
    for (const TCase& Case : Cases) {
        auto* Dialog = new TfrmImportSpam(&App);
        AssignLines(Dialog->Memo1->Lines(), Case.Entered);
        // The handler is called directly, without a modal loop. ListBox1 keeps the lines as
        // entered and stays hidden.
        Dialog->btOKClick(Dialog->btOK);
        EXPECT_EQ(LinesOf(Dialog->Memo1->Lines()), Case.Kept);
        EXPECT_EQ(Dialog->Entries(), Case.Entries);
        EXPECT_EQ(LinesOf(Dialog->ListBox1->Items()), Case.Entered);
        EXPECT_FALSE(Dialog->ListBox1->Visible());
        delete Dialog;
    }
}

TEST_F(Import, EscCancelsTheDialogWhereverTheFocusIs)
{
    // The keyword box takes Enter for its lines; Esc must still reach the window.
    const std::vector<std::function<TWinControl*(TfrmImportSpam*)>> Focus = {
        [](TfrmImportSpam* D) -> TWinControl* { return D->Memo1; },
        [](TfrmImportSpam* D) -> TWinControl* { return D->btOK; }};
    for (std::size_t I = 0; I < Focus.size(); ++I) {
        SCOPED_TRACE(I);
        auto* Dialog = new TfrmImportSpam(&App);
        const TModalResult Result = ShowModalWith(Dialog, [&] {
            Focus[I](Dialog)->SetFocus();
            InjectKeyPress(VK_ESCAPE);
        });
        EXPECT_EQ(Result, mrCancel);
        delete Dialog;
    }
}

// The four lines leave two entries. The first fills placeholder row 1 and the second appends row
// 2, giving RowCount 3.
TEST_F(Import, FourLinesWithARepeatAndAnEmptyOneMakeTwoRulesFromTheEmptyRow)
{
    ImportKeywords({"free", "free", "", " cash "});
    TAdvStringGrid* Grid = Options->gridSubject;
    ASSERT_EQ(Grid->RowCount(), 3);
    const std::vector<TLines> Rows = {{"", "Contains (whole word)", "free", "No", "Yes", "0"},
                                      {"", "Contains (whole word)", "cash", "No", "Yes", "0"}};
    for (int Row = 1; Row <= 2; ++Row)
        for (int Col = 0; Col < 6; ++Col)
            EXPECT_EQ(Grid->Cells(Col, Row), Rows[Row - 1][Col]) << Row << "," << Col;
}

// Row 1 already holds a rule, so imported keywords are appended after it. Cancel adds nothing, and
// two keywords then make 4 rows.
TEST_F(Import, KeywordsFollowTheRulesThereAreAndCancelAddsNone)
{
    TAdvStringGrid* Grid = Options->gridSubject;
    Grid->SetCells(1, 1, "Equals");
    Grid->SetCells(2, 1, "hello");
    ImportKeywords({"lottery"}, false);
    EXPECT_EQ(Grid->RowCount(), 2);
    ImportKeywords({"lottery", "winner"});
    ASSERT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Cells(2, 1), "hello");
    EXPECT_EQ(Grid->Cells(2, 2), "lottery");
    EXPECT_EQ(Grid->Cells(2, 3), "winner");
}

// The blank line is dropped. Each address gets picture index 3 in column 5, matching the text "3"
// in column 6.
TEST_F(Import, AddressesBecomeWhiteListEntriesWithTheFirstPicture)
{
    WithDialog(
        "frmImportSpam",
        [](TForm* Form) {
            auto* Dialog = static_cast<TfrmImportSpam*>(Form);
            EXPECT_EQ(Dialog->lblTitle->Caption(), "Import e-mail addresses");
            AssignLines(Dialog->Memo1->Lines(), {"ann@example.com", "  ", "bob@example.org"});
            Dialog->btOK->Click();
        },
        [this] { Options->btImportExceptionsClick(nullptr); });
    TAdvStringGrid* Grid = Options->gridExcept;
    ASSERT_EQ(Grid->RowCount(), 3);
    const std::vector<TLines> Rows = {
        {"E-mail address", "Equals", "ann@example.com", "No", "0", "", "3"},
        {"E-mail address", "Equals", "bob@example.org", "No", "0", "", "3"}};
    for (int Row = 1; Row <= 2; ++Row) {
        for (int Col = 0; Col < 7; ++Col)
            EXPECT_EQ(Grid->Cells(Col, Row), Rows[Row - 1][Col]) << Row << "," << Col;
        ASSERT_NE(Grid->GetCellGraphic(5, Row), nullptr);
        EXPECT_EQ(Grid->GetCellGraphic(5, Row)->CellIndex, 3);
    }
}

TEST_F(Import, TheSensitivityIsReadFromAndWrittenToTheIniFile)
{
    // The ini file preselects range 2. OK with 3 changes both AsciiRange and the file, and the
    // later Cancel with 1 changes neither.
    TestSupport::WriteAll(Main->IniFileName, "[Ascii]\nRange=2\n");
    WithDialog(
        "frmAscii",
        [](TForm* Form) {
            auto* Dialog = static_cast<TfrmAscii*>(Form);
            EXPECT_EQ(Dialog->cbRange->ItemIndex(), 2);
            Dialog->cbRange->SetItemIndex(3);
            Dialog->btOK->Click();
        },
        [this] { Options->btAsciiClick(nullptr); });
    EXPECT_EQ(Options->AsciiRange, 3);
    EXPECT_EQ(TIniFile(Main->IniFileName).ReadInteger("Ascii", "Range", -1), 3);

    WithDialog(
        "frmAscii",
        [](TForm* Form) {
            auto* Dialog = static_cast<TfrmAscii*>(Form);
            Dialog->cbRange->SetItemIndex(1);
            Dialog->btCancel->Click();
        },
        [this] { Options->btAsciiClick(nullptr); });
    EXPECT_EQ(Options->AsciiRange, 3);
    EXPECT_EQ(TIniFile(Main->IniFileName).ReadInteger("Ascii", "Range", -1), 3);
}

TEST_F(Import, WithoutAnIniFileTheSensitivityStartsMostRestrictive)
{
    // Without an ini file the dialog starts at 0 whatever AsciiRange held. OK then writes Range=0
    // into a new file.
    Options->AsciiRange = 2;
    WithDialog(
        "frmAscii",
        [](TForm* Form) {
            EXPECT_EQ(static_cast<TfrmAscii*>(Form)->cbRange->ItemIndex(), 0);
            static_cast<TfrmAscii*>(Form)->btOK->Click();
        },
        [this] { Options->btAsciiClick(nullptr); });
    EXPECT_EQ(Options->AsciiRange, 0);
    EXPECT_NE(TestSupport::ReadAll(Main->IniFileName).find("Range=0"), std::string::npos);
}

} // namespace
