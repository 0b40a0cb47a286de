// The spam settings' grids: duplicates removed on OK, hit counts refused unless whole numbers,
// the delete, move and edit buttons, and a list printed to a PDF file.
#include "tests/app/optsmaintest.h"

#include "app/settingstable.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/printers.h"
#include "tests/support/fontmode.h"
#include "tests/support/pdftools.h"

#include <filesystem>

namespace {

using TRow = std::vector<std::string>;

// Sizes the grid to one heading row plus one row per entry, then writes each entry's cells from
// row 1 on. Row 0 keeps its headings, and only the cells an entry lists are written. For example,
// three entries of three cells give a RowCount of 4 and fill columns 0 to 2 of rows 1 to 3.
void SetRows(TAdvStringGrid* Grid, const std::vector<TRow>& Rows)
{
    // The extra row is row 0, which keeps the headings, so the Rows.size() rules sit on rows 1
    // through Rows.size().
    Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
}

// Every text a rule grid's column holds shows whole on one line: each heading in the fixed font
// (beside the sort mark where a click on it sorts), each target, operator and flag in the
// grid's font, inside the cell's offset and 2 pixels clear of its right edge, as the window
// shows them. Mode names the fonts.
void ExpectEveryRuleTextWhole(TfrmOptionsMain* Form, const std::string& Mode)
{
    // The operator texts a subject rule can show. The header grid reuses the first five of them,
    // and the sender grid has its own longer list.
    const std::vector<std::string> Subject = {
        "Contains",     "Contains (whole word)", "Equals", "Starts with", "Ends with", "Is blank",
        "Is UPPERCASE", "Contains >= 3 spaces"};
    const std::vector<std::string> Sender = {
        "Contains", "Contains (whole word)", "Equals",      "Starts with", "Ends with",
        "Is blank", "Is UPPERCASE",          "All numeric", "50% numeric", "First char numeric"};
    // These are the five operators from "Contains" to "Ends with". HeaderWhat then adds the two
    // header-only targets after the operators, because the header grid's What column can hold
    // either kind.
    const std::vector<std::string> Header(Subject.begin(), Subject.begin() + 5);
    std::vector<std::string> HeaderWhat = Header;
    HeaderWhat.insert(HeaderWhat.end(), {"Sender", "To does not contain"});
    const std::vector<std::string> YesNo = {"Yes", "No"};
    // One column to measure: its index, the heading expected in row 0, the texts its cells can
    // hold, and whether a click on the heading sorts. Only a sorting column adds the sort mark's
    // width to its heading.
    struct TColumn {
        int Col;
        std::string Heading;
        std::vector<std::string> Texts;
        bool Sorts = false;
    };
    // The first three grids start at column 1 because column 0 holds a rule's picture. The
    // exception grid keeps its picture in column 5 and its texts from column 0. A Matches column
    // has no fixed texts, since it holds what the user typed, so only its heading is measured.
    const std::vector<std::pair<TAdvStringGrid*, std::vector<TColumn>>> Grids = {
        {Form->gridSubject,
         {{1, "What", Subject},
          {2, "Matches", {}, true},
          {3, "Case", YesNo},
          {4, "Del?", YesNo},
          {5, "Hits", {"0"}, true}}},
        {Form->gridHeader,
         {{1, "What", HeaderWhat},
          {2, "Matches", {"does not match Reply-to", "equals To field"}, true},
          {3, "Case", YesNo},
          {4, "Del?", YesNo},
          {5, "Hits", {"0"}, true}}},
        {Form->gridFrom,
         {{1, "What", {"E-mail address", "Domain name", "Real name"}},
          {2, "Condition", Sender},
          {3, "Matches", {}, true},
          {4, "Del?", YesNo},
          {5, "Hits", {"0"}, true}}},
        {Form->gridExcept,
         {{0,
           "What",
           {"E-mail address", "Domain name", "Subject:", "CC:", "Reply-To:", "To:", "Any Header"},
           true},
          {1, "Condition", Header},
          {2, "Matches", {}, true},
          {3, "Case?", YesNo},
          {4, "Hits", {"0"}, true}}}};
    for (const auto& [Grid, Columns] : Grids)
        for (const TColumn& Column : Columns) {
            // Labels each failure with the font mode, the grid and the heading, so a failure names
            // the column and fonts at fault.
            const std::string Where = Mode + Grid->Name() + " " + Column.Heading;
            // The width left for text is the column width minus the grid's text offset and a
            // 2-pixel margin on the right. For example, a 112-pixel column with an offset of 2
            // leaves 108 pixels for every text in it.
            const int Room = Grid->ColWidths(Column.Col) - Grid->XYOffsetX() - 2;
            // A canvas that is never drawn on, used only to measure text in whichever font is set
            // on it.
            TCanvas Canvas;
            // Headings are drawn in the fixed-row font, so they are measured in it before the
            // canvas switches to the grid font for the cell texts.
            Canvas.SetFont(Grid->FixedFont());
            // Checking the heading also fixes which index each heading lives at, so a moved column
            // fails here instead of being measured against the wrong texts.
            EXPECT_EQ(Grid->Cells(Column.Col, 0), Column.Heading) << Where;
            EXPECT_LE(Canvas.TextWidth(Column.Heading) +
                          (Column.Sorts ? TAdvStringGrid::SortMarkWidth : 0),
                      Room)
                << Where << ": its heading";
            // Targets, operators and flags are drawn in the grid's own font, which can differ in
            // size from the fixed-row font.
            Canvas.SetFont(Grid->Font());
            for (const std::string& Text : Column.Texts)
                EXPECT_LE(Canvas.TextWidth(Text), Room) << Where << ": \"" << Text << "\"";
        }
}

} // namespace

// At their default widths, in the server's fonts and in the block fonts, wider.
TEST_F(SpamSettingsTest, AtTheirDefaultWidthsEveryRuleTextShowsWhole)
{
    // Each font mode pairs a name with a block setting. TFontMode holds that setting for one pass
    // of the loop, so the form built in that pass draws and measures under those fonts.
    for (const auto& [Mode, Blocks] : TestSupport::FontModes) {
        TestSupport::TFontMode InFonts(Blocks);
        // Each pass builds a new form. FormShow is where the window sets its grids' widths, so it
        // must run before any measuring.
        Make()->FormShow(Form);
        ExpectEveryRuleTextWhole(Form, Mode);
    }
}

// Widths stored narrower than their texts, as an earlier version stored its default widths (a
// What column of 112 and a Case column of 29 pixels) in the list files and the registry, or as
// lists written by other tools store 60 pixels for every column, are widened when the window
// shows the grids; wider ones are kept.
TEST_F(SpamSettingsTest, WidthsStoredNarrowerThanTheirTextsAreWidened)
{
    // One rule list's stored widths: the ones written into its list file and the ones written
    // under its registry section. An empty RegistryWidths writes no registry values for that list.
    struct TStored {
        const char* File;
        const char* Section;
        std::vector<int> ListWidths, RegistryWidths;
    };
    // Subject column 2 at 231 and exception column 2 at 300 are the widths the checks at the end
    // expect to be kept. The other values test widening wherever a text needs more room.
    const std::vector<TStored> Stored = {
        {"subj.lst", "Subject", {20, 112, 231, 29, 39, 38}, {20, 112, 231, 29, 39, 38}},
        {"header.lst", "Headers", {20, 112, 221, 38, 36, 43}, {}},
        {"from.lst", "Sender", {60, 60, 60, 60, 60, 60}, {20, 77, 105, 60, 39, 30}},
        {"except.lst", "Exceptions", {98, 128, 139, 47, 33, 25, 20}, {60, 60, 300, 60, 60, 60}},
    };
    for (const auto& [Mode, Blocks] : TestSupport::FontModes) {
        TestSupport::TFontMode InFonts(Blocks);
        for (const TStored& List : Stored) {
            // The list file starts with a line of column count and row count, such as "6,2" for
            // subj.lst. One "cw column,width" line per column follows, each ending in CR LF, from
            // "cw 0,20" to "cw 5,38".
            std::string Text = std::to_string(List.ListWidths.size()) + ",2\r\n";
            for (std::size_t C = 0; C < List.ListWidths.size(); ++C)
                Text +=
                    "cw " + std::to_string(C) + "," + std::to_string(List.ListWidths[C]) + "\r\n";
            TestSupport::WriteAll(Folder + List.File, Text);
            TRegistry Reg;
            Reg.SetRootKey(HKEY_CURRENT_USER);
            // The true argument creates the section key when it is absent, so the values can be
            // written on the first pass.
            ASSERT_TRUE(Reg.OpenKey(std::string(ProductKey) + "\\" + List.Section, true));
            for (std::size_t C = 0; C < List.RegistryWidths.size(); ++C)
                Reg.WriteInteger("Col" + std::to_string(C), List.RegistryWidths[C]);
        }
        // Make reads both stores. FormShow must then bring every too-narrow column up to its
        // texts, or the measuring below fails.
        Make()->FormShow(Form);
        ExpectEveryRuleTextWhole(Form, Mode);
        // A width the user made wider than its texts stays.
        EXPECT_EQ(Form->gridSubject->ColWidths(2), 231) << Mode;
        // The exception list file stores 139 for this column and only the registry stores 300, so
        // the grid ends with the registry's width here.
        EXPECT_EQ(Form->gridExcept->ColWidths(2), 300) << Mode;
        // Nothing of this run's registry is left for the next.
        delete Form;
        // The pointer is cleared after the delete, so nothing later in this pass or in the fixture
        // refers to the freed form.
        Form = nullptr;
        std::filesystem::remove_all(Folder + "registry");
    }
}

// A click on Help must ask for exactly one topic, by that name.
TEST_F(SpamSettingsTest, HelpShowsTheWindowsTopic)
{
    Make();
    // The recorder captures help requests only while it exists, so it is created before the click.
    THelpRecorder Help;
    Form->btHelp->Click();
    EXPECT_EQ(Help.Topics(), std::vector<std::string>{"Spam_Settings"});
}

// Only a rule identical to the one directly above it goes. The leading pair and the trailing three
// "free" rows each collapse to one. "free" after "cash" and after "FREE" stays, so "FREE" does not
// count as a repeat of "free". Eight rules become five.
TEST_F(SpamSettingsTest, OkRemovesOnlyAdjacentDuplicateRows)
{
    Make();
    const TRow Free = {"", "Contains", "free", "No", "Yes", "0"};
    const TRow Cash = {"", "Contains", "cash", "No", "Yes", "0"};
    const TRow FreeCaps = {"", "Contains", "FREE", "No", "Yes", "0"};
    SetRows(Form->gridSubject, {Free, Free, Cash, Free, FreeCaps, Free, Free, Free});
    // The OK handler is called directly, with no modal loop around it.
    Form->btOKClick(Form->btOK);
    EXPECT_EQ(Column(Form->gridSubject, 2),
              (std::vector<std::string>{"", "free", "cash", "free", "FREE", "free"}));
    // "2,4,FREE" is the list file's cell line for column 2 of row 4. Before the duplicates went,
    // FREE sat on row 5, so this line shows the file was saved after the removal.
    EXPECT_NE(TestSupport::ReadAll(Folder + "subj.lst").find("2,4,FREE\r\n"), std::string::npos)
        << "saved after the duplicates went";
}

TEST_F(SpamSettingsTest, AHitCountIsTakenOnlyAsAWholeNumberOfDigits)
{
    Make();
    struct Case {
        const char* Value;
        bool Valid;
    };
    // Sign, underscore, letters and the empty string are refused. Leading zeros, as in "007",
    // still pass as digits only.
    const Case Cases[] = {{"-3", false}, {"1_2", false}, {"abc", false}, {"", false},
                          {"42", true},  {"0", true},    {"007", true}};
    struct GridCase {
        TAdvStringGrid* Grid;
        int Hits;
    };
    // Hits is column 5 in the first three grids and column 4 in the exception grid, matching the
    // layouts measured above.
    for (const GridCase& G : {GridCase{Form->gridSubject, 5}, GridCase{Form->gridHeader, 5},
                              GridCase{Form->gridFrom, 5}, GridCase{Form->gridExcept, 4}})
        for (const Case& C : Cases) {
            std::string Value = C.Value;
            // Valid starts true, so a refusal can only come from the handler setting it false.
            bool Valid = true;
            // The validator takes the column before the row. Row 1 is the first rule row.
            G.Grid->OnCellValidate(G.Grid, G.Hits, 1, Value, Valid);
            EXPECT_EQ(Valid, C.Valid) << G.Grid->Name() << " " << C.Value;
        }
    // Other columns are not checked.
    std::string Text = "abc";
    bool Valid = true;
    // Column 2 holds the Matches text, where any text passes the validator.
    Form->gridSubject->OnCellValidate(Form->gridSubject, 2, 1, Text, Valid);
    EXPECT_TRUE(Valid);
}

TEST_F(SpamSettingsTest, EditableAndSortableColumnsPerGrid)
{
    Make();
    struct Case {
        TAdvStringGrid* Grid;
        std::vector<int> Editable;
        std::vector<int> Sortable;
    };
    // The header grid allows editing only in Hits, though it also sorts by Matches. The exception
    // grid also sorts by its What column 0.
    for (const Case& C :
         {Case{Form->gridSubject, {2, 5}, {2, 5}}, Case{Form->gridHeader, {5}, {2, 5}},
          Case{Form->gridFrom, {3, 5}, {3, 5}}, Case{Form->gridExcept, {2, 4}, {0, 2, 4}}}) {
        // Columns 0 to 6 are probed in each grid. Each handler gets a permission preset to true,
        // and a column is listed only if the handler leaves it true.
        std::vector<int> Editable, Sortable;
        for (int Col = 0; Col < 7; ++Col) {
            bool CanEdit = true;
            // The edit handler takes the row before the column, the reverse of the validator's
            // order, so this asks about row 1 at column Col.
            C.Grid->OnCanEditCell(C.Grid, 1, Col, CanEdit);
            if (CanEdit)
                Editable.push_back(Col);
            // Reset to true for each column, so a refusal of editing does not carry over into the
            // sort check.
            bool DoSort = true;
            C.Grid->OnCanSort(C.Grid, Col, DoSort);
            if (DoSort)
                Sortable.push_back(Col);
        }
        EXPECT_EQ(Editable, C.Editable) << C.Grid->Name();
        EXPECT_EQ(Sortable, C.Sortable) << C.Grid->Name();
    }
}

TEST_F(SpamSettingsTest, DeletingTheOnlyRuleLeavesOneEmptyRow)
{
    Make();
    SetRows(Form->gridFrom, {{"", "Domain name", "Equals", "spam.org", "Yes", "3"}});
    Form->CheckGridAdv(Form->gridFrom, 1, true);
    Form->btDelFromClick(Form->btDelFrom);
    // Deleting the only rule still leaves two rows, the heading and one empty row, and the emptied
    // row's match text is cleared.
    EXPECT_EQ(Form->gridFrom->RowCount(), 2);
    EXPECT_EQ(Form->gridFrom->Cells(3, 1), "");
    EXPECT_EQ(Image(Form->gridFrom, 0, 1), -1);
    // The count label includes the empty row, so it reads 1 and not 0.
    EXPECT_EQ(Form->lblFromCount->Caption(), "1");

    SetRows(Form->gridSubject,
            {{"", "Contains", "a"}, {"", "Contains", "b"}, {"", "Contains", "c"}});
    // Row 2 is current and holds "b". The delete removes that row alone, leaving "a" and "c" and a
    // count of 2.
    Form->gridSubject->SetRow(2);
    Form->btDelSubjectClick(Form->btDelSubject);
    EXPECT_EQ(Column(Form->gridSubject, 2), (std::vector<std::string>{"", "a", "c"}));
    EXPECT_EQ(Form->lblSubjectCount->Caption(), "2");
}

TEST_F(SpamSettingsTest, UpAndDownMoveTheCurrentRowWithinTheRules)
{
    Make();
    SetRows(Form->gridHeader,
            {{"", "Contains", "a"}, {"", "Contains", "b"}, {"", "Contains", "c"}});
    // Up on row 3 swaps "c" with "b" above it, and the current row follows the moved rule to row
    // 2.
    Form->gridHeader->SetRow(3);
    Form->btUpClick(Form->btUpHeader);
    EXPECT_EQ(Column(Form->gridHeader, 2), (std::vector<std::string>{"", "a", "c", "b"}));
    EXPECT_EQ(Form->gridHeader->Row(), 2);
    // Row 1 is the first rule row, so Up there changes nothing, because the heading row is never a
    // target.
    Form->gridHeader->SetRow(1);
    Form->btUpClick(Form->btUpHeader);
    EXPECT_EQ(Column(Form->gridHeader, 2), (std::vector<std::string>{"", "a", "c", "b"}));
    // Down from row 1 swaps "a" with "c" below it and leaves row 2 current. Down on the last row 3
    // then changes nothing.
    Form->btDownClick(Form->btDownHeader);
    EXPECT_EQ(Column(Form->gridHeader, 2), (std::vector<std::string>{"", "c", "a", "b"}));
    EXPECT_EQ(Form->gridHeader->Row(), 2);
    Form->gridHeader->SetRow(3);
    Form->btDownClick(Form->btDownHeader);
    EXPECT_EQ(Column(Form->gridHeader, 2), (std::vector<std::string>{"", "c", "a", "b"}));
    // The subject grid still holds only its heading and its empty row, so the header grid's
    // buttons touched nothing else.
    EXPECT_EQ(Column(Form->gridSubject, 2), (std::vector<std::string>{"", ""})) << "only its grid";
}

TEST_F(SpamSettingsTest, EditingAnEmptyRowIsRefused)
{
    Make();
    // Each click on an empty grid raises one error. An answer is queued before each click so the
    // dialog returns without a user.
    Dialogs.Answer(mrOk);
    Form->btEditSubjectClick(Form->btEditSubject);
    Dialogs.Answer(mrOk);
    Form->btEditFromClick(Form->btEditFrom);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    // The subject grid's edit reports through MessageDlg, while the sender grid's edit uses
    // ShowMessage. Both carry the same text.
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::MessageDlg);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Error: nothing selected to edit");
    EXPECT_EQ(Dialogs.Calls()[1].Kind, TDialogKind::ShowMessage);
    EXPECT_EQ(Dialogs.Calls()[1].Text, "Error: nothing selected to edit");
}

TEST_F(SpamSettingsTest, ThePrintedWhiteListIsAPdfWithItsTitle)
{
    // The PDF's text is read back with the pdftotext tool, so the test is skipped where that tool
    // is absent.
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    // A fixed clock makes the date printed in the page heading a known value. It is unset after
    // the print so later code sees the real clock.
    SetNowSource([] { return EncodeDate(2026, 3, 7) + EncodeTime(9, 30, 0, 0); });
    Make();
    SetRows(Form->gridExcept, {{"E-mail address", "Equals", "pal@example.com", "No", "4"}});
    const std::string FileName = Folder + "list.pdf";
    // Two answers are used in order. The first answers the print dialog: printer 0, printing to a
    // file. The second answers the file-name prompt with FileName.
    TDialogAnswer Print;
    Print.Result = mrOk;
    Print.Print.PrinterIndex = 0; // "PDF file"
    Print.Print.PrintToFile = true;
    Dialogs.Answer(Print);
    Dialogs.Answer(mrOk, FileName);
    Form->btPrintClick(Form->btPrintExcept);
    SetNowSource(nullptr);
    const std::string Text = TestSupport::PdfText(FileName);
    EXPECT_NE(Text.find("Tarnwick - List of Exceptions"), std::string::npos) << Text;
    EXPECT_NE(Text.find("07/03/2026"), std::string::npos) << Text;
    EXPECT_NE(Text.find("pal@example.com"), std::string::npos) << Text;
    // at() throws if no dialog was recorded, rather than reading past the list.
    EXPECT_EQ(Dialogs.Calls().at(0).Kind, TDialogKind::Print);
}

TEST_F(SpamSettingsTest, MatchTextIsBoldForDeletingRulesAndBlueOtherwise)
{
    Make();
    SetRows(Form->gridFrom, {{"", "Domain name", "Equals", "a.org", "Yes", "0"},
                             {"", "Domain name", "Equals", "b.org", "No", "0"}});
    SetRows(Form->gridExcept, {{"Domain name", "Equals", "c.org", "No", "0"}});
    struct Case {
        TAdvStringGrid* Grid;
        int Row, Col;
        bool Bold;
        TColor Color;
    };
    // The sender grid keeps its match text in column 3 and the exception grid in column 2. The
    // sender rule on row 1 deletes ("Yes" in Del?), so its text is bold and stays black. The row 2
    // rule does not delete, so its text takes the colour 0xFF0000 without bold. The exception
    // grid's match text is bold in its one row. Other columns and the heading row keep the black
    // font passed in. The subject grid's empty row 1 takes the colour.
    const Case Cases[] = {
        {Form->gridFrom, 1, 3, true, clBlack},
        {Form->gridFrom, 2, 3, false, TColor(0xFF0000)},
        {Form->gridFrom, 2, 2, false, clBlack},
        {Form->gridFrom, 0, 3, false, clBlack},
        {Form->gridExcept, 1, 2, true, clBlack},
        {Form->gridExcept, 1, 0, false, clBlack},
        {Form->gridSubject, 1, 2, false, TColor(0xFF0000)},
    };
    for (const Case& C : Cases) {
        TBrush Brush;
        TFont Font;
        // The font starts black, so the handler's change, or the lack of one, shows in the result.
        Font.SetColor(clBlack);
        C.Grid->OnGetCellColor(C.Grid, C.Row, C.Col, TGridDrawState{}, &Brush, &Font);
        EXPECT_EQ(Font.Style().Contains(fsBold), C.Bold) << C.Grid->Name() << C.Row << C.Col;
        EXPECT_EQ(Font.Color(), C.Color) << C.Grid->Name() << C.Row << C.Col;
    }
}

TEST_F(SpamSettingsTest, EachGridPrintsWithItsTitleDatePageAndSpacing)
{
    Make();
    struct Case {
        TAdvStringGrid* Grid;
        const char* Title;
    };
    for (const Case& C : {Case{Form->gridSubject, "Tarnwick - Subject Line Settings"},
                          Case{Form->gridHeader, "Tarnwick - Email Header Settings"},
                          Case{Form->gridFrom, "Tarnwick - Sender Settings"},
                          Case{Form->gridExcept, "Tarnwick - List of Exceptions "}}) {
        // These are the grid's own print settings. The exception title keeps its trailing space
        // and is checked as it stands.
        const auto* PS = C.Grid->PrintSettings();
        EXPECT_EQ(PS->TitleText, C.Title);
        EXPECT_EQ(PS->Title, ppTopCenter);
        EXPECT_EQ(PS->Date, ppTopLeft);
        EXPECT_EQ(PS->DateFormat, "dd/mm/yyyy");
        EXPECT_EQ(PS->Time, ppTopRight);
        EXPECT_EQ(PS->PageNr, ppBottomRight);
        EXPECT_EQ(PS->PagePrefix, "Page");
        EXPECT_EQ(PS->PageNumSep, "/");
        EXPECT_EQ(PS->HeaderSize, 120);
        EXPECT_EQ(PS->FooterSize, 0);
        EXPECT_EQ(PS->ColumnSpacing, 40);
        EXPECT_TRUE(PS->Centered);
        EXPECT_EQ(PS->Orientation, poPortrait);
        EXPECT_EQ(PS->Borders, pbNoborder);
        EXPECT_EQ(PS->FitToPage, fpNever);
        EXPECT_FALSE(PS->RepeatFixedRows);
    }
}

TEST_F(SpamSettingsTest, HitsSortAsNumbersAndTextWithoutCase)
{
    Make();
    // Sorting on a heading click needs SortShow to be on.
    EXPECT_TRUE(Form->gridSubject->SortShow());
    SetRows(Form->gridSubject, {{"", "Contains", "beta", "No", "Yes", "10"},
                                {"", "Contains", "Alpha", "No", "No", "9"},
                                {"", "Contains", "gamma", "No", "Yes", "100"}});
    // Hits sort as numbers, giving 9, 10, 100. Sorting as text would give "10", "100", "9".
    Form->gridSubject->SetSortColumn(5);
    Form->gridSubject->SortByColumn();
    EXPECT_EQ(Column(Form->gridSubject, 5), (std::vector<std::string>{"", "9", "10", "100"}));
    // Matches sort without regard to case, so "Alpha" comes first even though byte order puts
    // every capital before "beta".
    Form->gridSubject->SetSortColumn(2);
    Form->gridSubject->SortByColumn();
    EXPECT_EQ(Column(Form->gridSubject, 2),
              (std::vector<std::string>{"", "Alpha", "beta", "gamma"}));
}
