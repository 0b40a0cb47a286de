// The export run over a grid: the record and its row given back, selected records in dataset
// order, the previous file left whole by a failed export, the empty XML export, the default file
// name, the fields a grid leaves out, and the clipboard's formats.
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "platform/db/dbfile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/shelldata.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/support/globalblocks.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// Adds to GridTest's form, data source, table and temporary folder a grid builder and a line
// splitter. Each test's grid exports to out.txt in that folder.
class WwExportTest : public GridTest {
protected:
    // Builds a grid with two columns, Id titled "No." and Name titled "Who~is it", and hides the
    // scroll bars. The grid is made tall enough for the title row plus Rows data rows, so which
    // record sits on which shown row is fixed.
    TwwDBGrid* MakeExportGrid(int Rows = 10)
    {
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 380, 100);
        Grid->SetClientHeight(RowPixels * (Rows + 1));
        Grid->SetDataSource(Source);
        Grid->SetUseTFields(false);
        TStringList Lines;
        // Each selected line is field, display width and title, separated by tabs. The "~" in the
        // title comes out as a space in the text export's header.
        Lines.Add("Id\t4\tNo.");
        Lines.Add("Name\t12\tWho~is it");
        Grid->SetSelected(&Lines);
        PumpEdits();
        Grid->ExportOptions()->SetFileName(Temp.Path() + "out.txt");
        return Grid;
    }
    // Splits on "\r\n" without giving an empty last piece. For "a\r\nb\r\n": End is 1, giving "a"
    // and At 3; then End is 4, giving "b" and At 6, which ends the loop. A last line with no break
    // is taken whole, because End is npos.
    std::vector<std::string> Lines(const std::string& Text)
    {
        std::vector<std::string> Result;
        for (std::size_t At = 0; At < Text.size();) {
            const std::size_t End = Text.find("\r\n", At);
            Result.push_back(Text.substr(At, End - At));
            At = End == std::string::npos ? Text.size() : End + 2;
        }
        return Result;
    }
};

TEST_F(WwExportTest, TheRecordAndItsRowAreGivenBack)
{
    TwwDBGrid* Grid = MakeExportGrid();
    // Record 19 on the fourth row shown, then record 3 on its third.
    Table->MoveBy(24);
    // Record 25 less six is record 19. The asserts pin it to active record 3, so a Save that
    // scrolled the grid's window and failed to restore it would show below.
    Table->MoveBy(-6);
    PumpEdits();
    ASSERT_EQ(Table->FieldByName("Id")->AsInteger(), 19);
    ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 3);
    Grid->ExportOptions()->Save();
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 19);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 3);
    // Title rows come before the data rows, so the grid row is the active record plus the title
    // offset.
    EXPECT_EQ(Grid->Row(), 3 + Grid->TitleOffset());
    Table->First();
    Table->MoveBy(2);
    ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 2);
    Grid->ExportOptions()->Save();
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 3);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 2);
    // The default options quote every value and write a header, so there is one line more than
    // there are records.
    const std::vector<std::string> Got = Lines(ReadAll(Temp.Path() + "out.txt"));
    ASSERT_EQ(Got.size(), std::size_t(Records + 1));
    EXPECT_EQ(Got[0], "\"No.\",\"Who is it\"");
    EXPECT_EQ(Got[1], "\"1\",\"Person 1\"");
    EXPECT_EQ(Got[Records], "\"40\",\"Person 40\"");
}

// A file another program wrote holds values the columns' types cannot: each export writes
// every cell as the grid shows it, and one such cell never stops it.
TEST_F(WwExportTest, EveryCellIsExportedAsTheGridShowsItWhateverTheFileHolds)
{
    // The table closes before the file is changed directly. The inner scope ends File before the
    // table reopens.
    Table->Close();
    {
        TDBFile File;
        File.Open(DBName());
        // Record 2 gets texts in columns of other types and a two-byte blob in Big.
        File.Execute("UPDATE people SET Qty = 'many', Price = 'n/a', Born = 'someday', "
                     "Flag = 'yes', Cost = 'free', At = 'noon', Big = X'0102' WHERE Id = 2");
        // 5000000001 does not fit in 32 bits. 9007199254740993 is 2^53 + 1, which a double cannot
        // hold exactly.
        File.Execute("UPDATE people SET Qty = 5000000001, Price = 9007199254740993, "
                     "Big = 2.5 WHERE Id = 3");
    }
    Table->Open();
    TwwDBGrid* Grid = MakeExportGrid();
    TStringList Selected;
    for (const char* Name : {"Id", "Qty", "Price", "Born", "Flag", "Cost", "At", "Big"})
        Selected.Add(std::string(Name) + "\t10\t" + Name);
    Grid->SetSelected(&Selected);
    PumpEdits();
    std::vector<std::vector<std::string>> Shown;
    // The grid's own text for every cell, record by record, is what each format must contain.
    for (Table->First(); !Table->Eof(); Table->Next()) {
        std::vector<std::string> Row;
        for (int I = 0; I < Grid->FieldCount(); ++I)
            Row.push_back(Grid->GetCellText(I));
        Shown.push_back(Row);
    }
    // These asserts show the grid displays the raw text and the full integer, so the checks below
    // compare against those texts.
    ASSERT_EQ(Shown[1][1], "many");
    ASSERT_EQ(Shown[2][1], "5000000001");
    for (const TwwGridExportType Type : {wwgetTxt, wwgetHTML, wwgetSYLK}) {
        SCOPED_TRACE(static_cast<int>(Type));
        Grid->ExportOptions()->SetExportType(Type);
        Grid->ExportOptions()->Save();
        const std::string Out = ReadAll(Temp.Path() + "out.txt");
        // SYLK writes typed values as numbers, so only the texts that no type can hold are looked
        // for, as SYLK strings.
        if (Type == wwgetSYLK) {
            // Typed cells are numbers there; the others their texts.
            for (const char* Text : {"many", "n/a", "someday", "yes", "free", "noon"})
                EXPECT_NE(Out.find(std::string("C;K\"") + Text + "\""), std::string::npos) << Text;
            continue;
        }
        for (const auto& Row : Shown) {
            for (const std::string& Text : Row) {
                // Cells holding the bytes 0x01 or 0x02, from the blob on record 2, are not
                // searched for.
                if (Text.find_first_of("\x01\x02") == std::string::npos) {
                    EXPECT_NE(Out.find(Text), std::string::npos) << Text;
                }
            }
        }
        if (Type != wwgetTxt)
            continue;
        const std::vector<std::string> Got = Lines(Out);
        ASSERT_EQ(Got.size(), std::size_t(Records + 1));
        for (std::size_t R = 0; R < Shown.size(); ++R) {
            std::string Line;
            for (const std::string& Text : Shown[R])
                Line += (Line.empty() ? "\"" : ",\"") + Text + "\"";
            EXPECT_EQ(Got[R + 1], Line);
        }
    }
}

TEST_F(WwExportTest, SelectedRecordsGoInDatasetOrder)
{
    TwwDBGrid* Grid = MakeExportGrid();
    // Records are selected out of order. The last record located, 17, stays current.
    for (int Id : {30, 3, 17}) {
        Table->Locate("Id", Variant(Id), {});
        Grid->Selection()->SelectRecord();
    }
    // SetOptions replaces the whole set, so quoting and the header are off. Record numbers count
    // the exported records 1, 2, 3, and the records come out in dataset order rather than
    // selection order.
    Grid->ExportOptions()->SetOptions({esoSaveSelectedOnly, esoShowRecordNo});
    Grid->ExportOptions()->Save();
    EXPECT_EQ(ReadAll(Temp.Path() + "out.txt"),
              "1,3,Person 3\r\n2,17,Person 17\r\n3,30,Person 30\r\n");
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 17) << "the current record kept";

    // With nothing selected, the selected-only HTML export writes its "No Records Selected" row
    // and no data.
    Grid->Selection()->UnselectAll();
    Grid->ExportOptions()->SetExportType(wwgetHTML);
    Grid->ExportOptions()->SetOptions({esoSaveSelectedOnly, esoShowHeader});
    Grid->ExportOptions()->Save();
    const std::string Html = ReadAll(Temp.Path() + "out.txt");
    EXPECT_NE(Html.find("No Records Selected"), std::string::npos);
    EXPECT_EQ(Html.find("Person"), std::string::npos);
}

TEST_F(WwExportTest, AFailedExportLeavesThePreviousFileWhole)
{
    TwwDBGrid* Grid = MakeExportGrid();
    WriteAll(Temp.Path() + "out.txt", "previous\r\n");
    // The export starts from record 6. The handler below throws once the walk scrolls onto record
    // 20.
    Table->MoveBy(5);
    // The walk fails half way, on its way to record 20.
    Table->AfterScroll = [&](TDataSet* Set) {
        if (Set->FieldByName("Id")->AsInteger() == 20)
            throw Exception("disk full");
    };
    EXPECT_THROW(Grid->ExportOptions()->Save(), Exception);
    // The handler is cleared first, or the reads that follow could scroll onto record 20 and throw
    // again.
    Table->AfterScroll = nullptr;
    EXPECT_EQ(ReadAll(Temp.Path() + "out.txt"), "previous\r\n");
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 6);
    // The failed Save leaves the file, the current record and the dataset's controls as they were
    // before it.
    EXPECT_FALSE(Table->ControlsDisabled());

    // A folder that does not exist makes the file's creation fail with EFCreateError.
    Grid->ExportOptions()->SetFileName(Temp.Path() + "no/such/folder/out.txt");
    EXPECT_THROW(Grid->ExportOptions()->Save(), EFCreateError);
}

TEST_F(WwExportTest, FieldsTheGridLeavesOutAreNotExported)
{
    TwwDBGrid* Grid = MakeExportGrid();
    Grid->OnExportField = [](TwwDBGrid*, TField* Field, bool& Accept) {
        Accept = Field->FieldName() != "Name";
    };
    // With no options, values are unquoted and there is no header. With Name refused by
    // OnExportField, the first line is just the Id.
    Grid->ExportOptions()->SetOptions({});
    Grid->ExportOptions()->Save();
    const std::vector<std::string> Got = Lines(ReadAll(Temp.Path() + "out.txt"));
    EXPECT_EQ(Got[0], "1") << "no delimiter after the last column exported";
}

// Check boxes named by the columns' control types, as the export shows them with
// esoAddControls: a form control in HTML, the box's text for the state in SYLK.
TEST_F(WwExportTest, CheckBoxesTheColumnsNameAreExportedAsTheyShow)
{
    TwwDBGrid* Grid = MakeExportGrid();
    TStringList Lines;
    Lines.Add("Qty\t4\tQty");
    Lines.Add("Flag\t5\tFlag");
    Grid->SetSelected(&Lines);
    auto* QtyBox = new TwwCheckBox(Form);
    QtyBox->SetName("QtyBox");
    // QtyBox ticks for either entry of the ';'-separated list "1;one" and shows "Single" or
    // "Many". FlagBox keeps its defaults.
    QtyBox->SetValueChecked("1;one");
    QtyBox->SetValueUnchecked("0");
    QtyBox->SetDisplayValueChecked("Single");
    QtyBox->SetDisplayValueUnchecked("Many");
    auto* FlagBox = new TwwCheckBox(Form);
    FlagBox->SetName("FlagBox");
    // Each entry reads as field, control kind and the component's name.
    Grid->Editing()->ControlType()->Add("Qty;CustomEdit;QtyBox");
    Grid->Editing()->ControlType()->Add("Flag;CustomEdit;FlagBox");
    TwwExportOptions* Export = Grid->ExportOptions();
    Export->SetOptions({esoAddControls});

    Export->SetExportType(wwgetHTML);
    Export->Save();
    const std::string H = ReadAll(Temp.Path() + "out.txt");
    // The ticked and unticked markups differ in case as well, so each is counted exactly as
    // written.
    const std::string Ticked = "<input align=\"middle\" type=\"checkbox\" checked >";
    const std::string NotTicked = "<INPUT ALIGN=\"middle\" TYPE=\"checkbox\" >";
    // Record 1: quantity 1 and the flag set; record 2: quantity 2, the flag clear.
    const std::size_t Second = H.find("<TR VALIGN", H.find("<TR VALIGN") + 1);
    ASSERT_NE(Second, std::string::npos) << H;
    // First runs from the start of the document up to the second row, so it covers the first
    // record's row.
    const std::string First = H.substr(0, Second);
    // Counts occurrences, restarting the search one past each match.
    auto Count = [](const std::string& Text, const std::string& Part) {
        int N = 0;
        for (std::size_t At = Text.find(Part); At != std::string::npos;
             At = Text.find(Part, At + 1))
            ++N;
        return N;
    };
    EXPECT_EQ(Count(First, Ticked), 2) << First;
    // If no third row follows, find gives npos and substr clamps the length to the rest of the
    // text.
    const std::string Next = H.substr(Second, H.find("<TR VALIGN", Second + 1) - Second);
    EXPECT_EQ(Count(Next, NotTicked), 2) << Next;

    Export->SetExportType(wwgetSYLK);
    Export->Save();
    const std::string K = ReadAll(Temp.Path() + "out.txt");
    // With no header, Y1 is record 1. Quantity 1 shows "Single" and quantity 2 "Many"; the set
    // flag shows "TRUE".
    EXPECT_NE(K.find("Y1;X1\r\nC;K\"Single\"\r\n"), std::string::npos) << K;
    EXPECT_NE(K.find("Y2;X1\r\nC;K\"Many\"\r\n"), std::string::npos) << K;
    EXPECT_NE(K.find("Y1;X2\r\nC;K\"TRUE\"\r\n"), std::string::npos) << K;
    Export->SetOptions({});
    Export->Save();
    EXPECT_NE(ReadAll(Temp.Path() + "out.txt").find("Y2;X1\r\nC;K2\r\n"), std::string::npos)
        << "the number without esoAddControls";
}

// An XML export overwrites the previous file with nothing.
TEST_F(WwExportTest, XmlGivesAnEmptyFileAndTheFileNameHasADefault)
{
    TwwDBGrid* Grid = MakeExportGrid();
    WriteAll(Temp.Path() + "out.txt", "previous");
    Grid->ExportOptions()->SetExportType(wwgetXML);
    Grid->ExportOptions()->Save();
    EXPECT_EQ(ReadAll(Temp.Path() + "out.txt"), "");
    // With no file name, the default has no folder and ends in ".txt".
    Grid->ExportOptions()->SetFileName("");
    const std::string Name = Grid->ExportOptions()->EffectiveFileName();
    EXPECT_EQ(Name.find('/'), std::string::npos);
    EXPECT_EQ(Name.substr(Name.size() - 4), ".txt");
}

TEST_F(WwExportTest, TheClipboardGetsTextHtmlAndSylk)
{
    TwwDBGrid* Grid = MakeExportGrid();
    TwwExportOptions* Export = Grid->ExportOptions();
    // With only esoClipboard, the output goes to the clipboard, unquoted and without a header.
    Export->SetOptions({esoClipboard});
    Export->Save();
    EXPECT_EQ(Clipboard()->AsText().substr(0, 13), "1,Person 1\r\n2");

    Export->SetExportType(wwgetHTML);
    Export->Save();
    Clipboard()->Open();
    // HTML goes on the clipboard in the registered "HTML Format", whose header ParseHtmlFormat
    // reads. The plain text holds the HTML document.
    const UINT HtmlFormat = RegisterClipboardFormat("HTML Format");
    const std::string Data = TestSupport::TextOf(GetClipboardData(HtmlFormat));
    Clipboard()->Close();
    THtmlFormat Read;
    ASSERT_TRUE(ParseHtmlFormat(Data, Read));
    EXPECT_NE(Read.Fragment.find("Person 40"), std::string::npos);
    EXPECT_EQ(Clipboard()->AsText().substr(0, 6), "<HTML>");

    Export->SetExportType(wwgetSYLK);
    Export->Save();
    // SYLK goes on the clipboard both as CF_SYLK and as text.
    EXPECT_TRUE(Clipboard()->HasFormat(CF_SYLK));
    EXPECT_EQ(Clipboard()->AsText().substr(0, 11), "ID;PRavo 30");
    EXPECT_EQ(ReadAll(Temp.Path() + "out.txt"), "") << "no file written";
}

} // namespace

namespace {

// Every field kind, four records, default options: each format against its golden file.
TEST_F(WwExportTest, DefaultOptionsMatchTheGoldenFiles)
{
    Table->Close();
    {
        TDBFile File;
        File.Open(DBName());
        // Only records 1 to 4 stay, so the golden files are small. The grid has no selected lines,
        // so it shows its default columns.
        File.Execute("DELETE FROM people WHERE Id > 4");
        File.Close();
    }
    Table->Open();
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 380, 200);
    Grid->SetDataSource(Source);
    PumpEdits();
    TwwExportOptions* Export = Grid->ExportOptions();
    Export->SetFileName(Temp.Path() + "people.txt");
    for (const auto& [Type, Golden] :
         {std::pair{wwgetTxt, "export_default.txt"}, std::pair{wwgetHTML, "export_default.html"},
          std::pair{wwgetSYLK, "export_default.slk"}}) {
        SCOPED_TRACE(Golden);
        Export->SetExportType(Type);
        Export->Save();
        // The file's name (in the HTML title) without the test's own folder.
        const std::string Made =
            StringReplace(ReadAll(Temp.Path() + "people.txt"), Temp.Path(), "", rfReplaceAll);
        const std::string Path = std::string(TARNWICK_FIXTURES) + "/dataaware/grid/" + Golden;
        // When goldens are being updated, the file is rewritten first and the comparison that
        // follows passes.
        if (UpdatingGoldens())
            WriteAll(Path, Made);
        EXPECT_EQ(Made, ReadAll(Path));
    }
}

} // namespace
