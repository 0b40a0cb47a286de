// Rich-text cells against real peers: a grid printed to the "PDF file" printer read back with
// pdftotext shows their text and never their source, and what the rich-text editor writes after
// Ctrl+B is bold to pandoc (run once for the binary).
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridprinttarget.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advrichedit.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Opens the rich-text editor on the current cell. The editor type is set before StartCellEdit and
// ShowEditorControl, so the edit that opens is a rich-text one.
class TRichGrid : public TAdvStringGrid {
public:
    using TAdvStringGrid::TAdvStringGrid;
    void OpenRichEditor()
    {
        FEditorType = etRichText;
        StartCellEdit(Col(), Row());
        ShowEditorControl(Col(), Row());
    }
};

// Each test gets a shown 640 by 480 form with a grid of 3 columns and 4 rows in it. Column 1 is
// widened to 220 so a rich cell's line fits on one printed line. TearDown deletes the form, and
// the grid goes with it.
class GridRichCellsInterop : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        TestSupport::TempFolderTest::SetUp();
        Form = ShownForm(&App, 640, 480);
        Grid = new TRichGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 600, 400);
        Grid->SetColCount(3);
        Grid->SetRowCount(4);
        Grid->SetColWidths(1, 220);
        Pump();
    }
    void TearDown() override
    {
        delete Form;
        TestSupport::TempFolderTest::TearDown();
    }

    TTestApplication App;
    TForm* Form = nullptr;
    TRichGrid* Grid = nullptr;
};

} // namespace

// Cells hold RTF source. The printed text must contain none of that markup, and the bold group
// inside the first rich cell must still read as the single run "Spam words here".
TEST_F(GridRichCellsInterop, APrintedGridShowsTheTextOfItsRichCellsNeverTheirSource)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    Grid->SetCells(0, 0, "Heading");
    Grid->SetCells(1, 1,
                   "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0 Spam {\\b words} here}");
    // Rows are as high as their cells' lines with several lines to a cell.
    Grid->SetMultilinecells(true);
    Grid->SetCells(1, 2, "{\\rtf1 first paragraph\\par second paragraph}");
    Grid->SetCells(2, 3, "plain cell");
    Printer()->SetPrinterIndex(0); // "PDF file"
    const std::string FileName = Folder + "rich.pdf";
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    Grid->Print();
    const std::string Text = TestSupport::PdfText(FileName);
    // "{\rtf" would appear if a rich cell were printed as its source; "\par" would appear if a
    // paragraph mark were printed instead of breaking the line.
    EXPECT_EQ(Text.find("{\\rtf"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("\\par"), std::string::npos) << Text;
    for (const char* Piece :
         {"Heading", "Spam words here", "first paragraph", "second paragraph", "plain cell"})
        EXPECT_NE(Text.find(Piece), std::string::npos) << Piece << " in\n" << Text;
}

// With the editor open on column 1, row 1, Ctrl+B is pressed and focus then goes back to the grid.
// Pandoc must read the cell that comes back as RTF in which "Refund" is Strong, that is, bold.
TEST_F(GridRichCellsInterop, CtrlBInTheEditorWritesRichTextPandocReadsBold)
{
    if (!std::filesystem::exists("/usr/bin/pandoc"))
        GTEST_SKIP() << "pandoc is not installed";
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->SetCells(1, 1, "{\\rtf1 Refund}");
    Grid->OpenRichEditor();
    Pump();
    InjectKeyDown(VK_CONTROL);
    InjectKeyPress('B');
    InjectKeyUp(VK_CONTROL);
    Pump();
    Grid->SetFocus(); // leaving writes the cell
    Pump();
    const std::string Cell = Grid->Cells(1, 1);
    // rfind with a start position of 0 only matches at the front, so this checks that the cell
    // begins with "{\rtf".
    ASSERT_EQ(Cell.rfind("{\\rtf", 0), 0u) << Cell;
    const std::string File = Folder + "cell.rtf";
    {
        std::ofstream Out(File, std::ios::binary);
        Out << Cell;
    }
    int Exit = -1;
    const std::string Json =
        TestSupport::ProgramOutput({"/usr/bin/pandoc", "-f", "rtf", "-t", "json", File}, &Exit);
    ASSERT_EQ(Exit, 0) << Json;
    EXPECT_NE(Json.find(R"({"t":"Strong","c":[{"t":"Str","c":"Refund"}]})"), std::string::npos)
        << Json;
}
