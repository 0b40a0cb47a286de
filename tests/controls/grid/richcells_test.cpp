// Rich-text cells: the grid's rich edit and who may own it, a cell into the edit and back (no
// zero byte), plain text, measuring, auto-sizing, the print layout, the rich-text editor and a
// golden sheet of rich cells.
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advrichedit.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/globalmemory.h"
#include "platform/stdctrls/richeditstrings.h"
#include "platform/ui/clipboard.h"
#include "tests/controls/grid/printfixture.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// A grid whose editor type the test chooses.
class TRichGrid : public TAdvStringGrid {
public:
    using TAdvStringGrid::TAdvStringGrid;
    // The editor type is written before the edit starts, so StartCellEdit and ShowEditorControl
    // both act on the chosen type for the current cell.
    void Open(TEditorType Type)
    {
        FEditorType = Type;
        StartCellEdit(Col(), Row());
        ShowEditorControl(Col(), Row());
    }
    // ControlShown reads the grid's protected flag for an editor control on screen; the tests use
    // it to see whether a key or a change of focus closed the edit.
    bool ControlShown() const { return FEditControlShown; }
};

// Each test gets a shown 640 by 480 form holding a TRichGrid of 4 columns by 8 rows, with column 1
// widened to 200 pixels and the current cell at (1, 1), so the editor opens over a cell wide
// enough for the sample texts.
class GridRichCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 640, 480);
        Grid = new TRichGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(10, 10, 500, 300);
        Grid->SetColCount(4);
        Grid->SetRowCount(8);
        Grid->SetColWidths(1, 200);
        Grid->SetCol(1);
        Grid->SetRow(1);
        // Pending messages are handled here so the grid is laid out and shown before a test
        // measures cell rectangles or injects keys.
        Pump();
    }
    // Only the form is deleted here; the grid was given the form as its owner when it was made.
    void TearDown() override { delete Form; }

    // The grid's rich-cell helper keeps two rich edits: Editor is the one opened over a cell,
    // Renderer the hidden one that converts and measures cell text.
    TAdvRichEdit* Editor() const { return Grid->RichCells()->Editor(); }
    TAdvRichEdit* Renderer() const { return Grid->RichCells()->Renderer(); }
    // Opens the rich-text editor on cell (1, 1) holding Text.
    void OpenOn(const std::string& Text)
    {
        // The text is written before the editor opens, so the editor loads the new content;
        // pumping lets it become visible and focused before the test checks it.
        Grid->SetCells(1, 1, Text);
        Grid->Open(etRichText);
        Pump();
    }
    // The grid made two columns by two rows of multi-line cells, printing on Target.
    void PrintTwoByTwoOn(TRecordingPrintTarget* Target)
    {
        // Printing goes to the recording target, so Print records draw calls page by page; each
        // print test sets the target back to nullptr at its end.
        Grid->SetPrintTarget(Target);
        Grid->SetColCount(2);
        Grid->SetRowCount(2);
        Grid->SetMultilinecells(true);
    }
    static void Press(int Key, const std::string& Text = {})
    {
        // The key is injected and then pumped, so the grid has handled it before the next
        // assertion; Text stays empty for keys that type no character.
        InjectKeyPress(Key, Text);
        Pump();
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TRichGrid* Grid = nullptr;
};

} // namespace

// Making a TAdvRichEdit with an owner that is not a grid, or with no owner, throws EInvalidCast;
// with the grid as owner, Grid() and Owner() both return it.
TEST_F(GridRichCells, OnlyAGridMayOwnTheRichEdit)
{
    EXPECT_THROW(TAdvRichEdit{Form}, EInvalidCast);
    EXPECT_THROW(TAdvRichEdit{nullptr}, EInvalidCast);
    auto* Edit = new TAdvRichEdit(Grid);
    EXPECT_EQ(Edit->Grid(), Grid);
    EXPECT_EQ(Edit->Owner(), Grid);
    // The grid makes its own two.
    EXPECT_EQ(Renderer()->Grid(), Grid);
    EXPECT_EQ(Editor()->Grid(), Grid);
    // The renderer and the editor are separate objects, so loading a cell into one leaves the
    // other's text alone.
    EXPECT_NE(Renderer(), Editor());
}

TEST_F(GridRichCells, RichEditToCellLeavesTheStreamsZeroByteOut)
{
    Grid->SetCells(2, 2, "{\\rtf1 {\\b Bold} text\\par}");
    // The editor is parented to the grid before the round trip, so the edit has a window to stream
    // through.
    Editor()->SetParent(Grid);
    // Round trip: cell (2, 2) is loaded into the edit and streamed back out into cell (2, 3),
    // whose text is then checked.
    Grid->CellToRichEdit(2, 2, Editor());
    Grid->RichEditToCell(2, 3, Editor());
    const std::string Cell = Grid->Cells(2, 3);
    EXPECT_EQ(Cell.find('\0'), std::string::npos);
    // rfind with start 0 only matches at position 0, so this is a starts-with test for the
    // rich-text header.
    EXPECT_EQ(Cell.rfind("{\\rtf", 0), 0u);
    // find_last_not_of gives the last character that is not a line break; for a cell ending
    // "...}\r\n" of length n that is the brace at n-3, so the tail must be exactly one closing
    // brace and one CRLF.
    EXPECT_EQ(Cell.substr(Cell.find_last_not_of("\r\n")), "}\r\n");
    EXPECT_NE(Cell.find("\\b"), std::string::npos);

    // Nor does it reach the clipboard beside the text: one terminator after the rich text.
    Clipboard()->Clear();
    // With AllowRTFClipboard set the copy also places the rich text on the clipboard under its
    // registered format.
    Grid->Navigation()->AllowRTFClipboard = true;
    Grid->SetSelection(TGridRect{2, 3, 2, 3});
    Grid->CopyToClipboard();
    // RegisterClipboardFormat returns the same id for a name already registered, so this finds the
    // format the grid wrote.
    const UINT Format = RegisterClipboardFormat("Rich Text Format");
    ASSERT_TRUE(Clipboard()->HasFormat(Format));
    Clipboard()->Open();
    const HANDLE Data = GetClipboardData(Format);
    ASSERT_NE(Data, HANDLE{0});
    // strlen stops at the first zero byte, so this compares the text before the terminator with
    // the cell.
    const auto* Bytes = static_cast<const char*>(GlobalLock(Data));
    EXPECT_EQ(std::string(Bytes, std::strlen(Bytes)), Cell);
    // The block holds the cell plus exactly one terminator: a 40-character cell gives a 41-byte
    // block.
    EXPECT_EQ(GlobalSize(Data), Cell.size() + 1);
    GlobalUnlock(Data);
    Clipboard()->Close();
    // The clipboard is emptied again so later tests start without this test's data.
    Clipboard()->Clear();
}

// Loading an empty cell must clear the renderer rather than leave the previous cell's "something"
// in it.
TEST_F(GridRichCells, AnEmptyCellClearsTheEdit)
{
    Grid->SetCells(2, 2, "{\\rtf1 something}");
    Grid->CellToRichEdit(2, 2, Renderer());
    EXPECT_EQ(Renderer()->Text(), "something");
    Grid->CellToRichEdit(3, 3, Renderer());
    EXPECT_EQ(Renderer()->Text(), "");
}

TEST_F(GridRichCells, PlainTextComesThroughTheHiddenEdit)
{
    struct TCase {
        const char* Source;
        const char* Plain;
    };
    // Each case pairs rich-text source with the plain text expected; paragraph breaks become CRLF.
    const TCase Cases[] = {
        {"{\\rtf1 plain}", "plain"},
        {"{\\rtf1 one\\par two}", "one\r\ntwo"},
        {"{\\rtf1 {\\b bold} and {\\i italic}\\par}", "bold and italic"},
        {"{\\rtf1\\ansi caf\\'e9}", "caf\xC3\xA9"},
        // Not rich text after all: the text itself.
        {"{\\x not rich}", "{\\x not rich}"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Grid->RichTextToPlain(C.Source), C.Plain) << C.Source;
}

// A grid with no owner or parent cannot prepare its renderer, yet still yields plain text:
// "one\par {\b two}\par" gives "one\r\ntwo", the trailing paragraph mark adding no CRLF.
TEST_F(GridRichCells, AGridWithoutAParentStillGivesPlainText)
{
    TAdvStringGrid Alone(nullptr);
    EXPECT_FALSE(Alone.RichCells()->PrepareRenderer());
    EXPECT_EQ(Alone.RichTextToPlain("{\\rtf1 one\\par {\\b two}\\par}"), "one\r\ntwo");
    EXPECT_EQ(Alone.RichTextToPlain("{\\x not rich}"), "{\\x not rich}");
}

TEST_F(GridRichCells, CopyingGivesPlainTextAndTheRichTextBesideIt)
{
    Clipboard()->Clear();
    const std::string Rich = "{\\rtf1 {\\b bold} word}";
    // goEditing is added to the option set, keeping the options already there.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCells(1, 1, Rich);
    Grid->SetCells(2, 1, "plain");
    Grid->SetSelection(TGridRect{1, 1, 2, 1});
    Grid->CopyToClipboard();
    // Each cell is copied as plain text with a tab between columns and CRLF after the row: "bold
    // word", tab, "plain", CRLF.
    EXPECT_EQ(Clipboard()->AsText(), "bold word\tplain\r\n");
    // Without AllowRTFClipboard no rich-text format is placed on the clipboard.
    EXPECT_FALSE(Clipboard()->HasFormat(RegisterClipboardFormat("Rich Text Format")));
    EXPECT_EQ(Grid->SelectionText(), "bold word\tplain\r\n");

    Grid->Navigation()->AllowRTFClipboard = true;
    Grid->CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "bold word\tplain\r\n");
    EXPECT_TRUE(Clipboard()->HasFormat(RegisterClipboardFormat("Rich Text Format")));
    // Paste prefers the rich text, whole into one cell.
    Grid->SetSelection(TGridRect{1, 4, 1, 4});
    // PasteAt returns 0 here, and the whole rich text lands in (1, 4) unsplit, leaving (2, 4)
    // empty.
    EXPECT_EQ(Grid->PasteAt(1, 4), 0);
    EXPECT_EQ(Grid->Cells(1, 4), Rich);
    EXPECT_EQ(Grid->Cells(2, 4), "");
    Clipboard()->Clear();
}

TEST_F(GridRichCells, CellTextExtentIsTheSizeTheHiddenEditAsksFor)
{
    Grid->SetMultilinecells(true);
    Grid->SetCells(1, 2, "{\\rtf1 short\\par a longer line}");
    // The extent of a two-line cell is exactly the width and height the hidden edit requested.
    const TPoint Two = Grid->CellTextExtent(1, 2);
    EXPECT_EQ(Two.X, Renderer()->ReqWidth());
    EXPECT_EQ(Two.Y, Renderer()->ReqHeight());
    // The width starts as the widest plain line in the font of the text's selection.
    TCanvas* C = Grid->Canvas();
    C->SetFont(Grid->Font());
    Grid->RichCells()->LoadRenderer(Grid->Cells(1, 2));
    Grid->RichCells()->SelectionFont(C->Font());
    // The hidden edit was set to that width; what it asks for is its text's rectangle.
    EXPECT_EQ(Renderer()->Width(), C->TextWidth("a longer line"));
    // The requested width never exceeds the width the edit was given.
    EXPECT_LE(Two.X, Renderer()->Width());

    Grid->SetCells(1, 3, "{\\rtf1 short}");
    const TPoint One = Grid->CellTextExtent(1, 3);
    EXPECT_GT(One.Y, 0);
    // Both lines use the same default font, so two lines are exactly twice the height of one.
    EXPECT_EQ(Two.Y, 2 * One.Y);
    // A larger font asks for more height.
    Grid->SetCells(1, 4, "{\\rtf1\\fs48 short}");
    EXPECT_GT(Grid->CellTextExtent(1, 4).Y, One.Y);
}

// Four rich paragraphs and four CRLF-separated plain lines give the same row height after
// AutoSizeRow, and both rows grow beyond the default height.
TEST_F(GridRichCells, AutoSizeRowMeasuresThePlainText)
{
    Grid->SetCells(1, 2, "{\\rtf1 one\\par two\\par three\\par four}");
    Grid->SetCells(1, 3, "one\r\ntwo\r\nthree\r\nfour");
    Grid->AutoSizeRow(2);
    Grid->AutoSizeRow(3);
    EXPECT_GT(Grid->RowHeights(2), Grid->DefaultRowHeight());
    EXPECT_EQ(Grid->RowHeights(2), Grid->RowHeights(3));
}

// The opened editor is shown, focused, parented to the grid, placed exactly over CellRect(1, 1),
// has all its text selected and is not locked.
TEST_F(GridRichCells, TheEditorOpensWithAllSelectedOverTheCell)
{
    OpenOn("{\\rtf1 Hello world}");
    EXPECT_TRUE(Grid->ControlShown());
    EXPECT_TRUE(Editor()->Visible());
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_EQ(Editor()->Parent(), Grid);
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 1));
    EXPECT_EQ(Editor()->SelText(), "Hello world");
    EXPECT_FALSE(Editor()->Locked());
}

TEST_F(GridRichCells, CtrlBAndLeavingWriteBoldRichText)
{
    OpenOn("{\\rtf1 Hello}");
    // Control is held down around the B press so the editor receives the Ctrl+B chord; with all
    // text selected the whole word turns bold.
    InjectKeyDown(VK_CONTROL);
    InjectKeyPress('B');
    InjectKeyUp(VK_CONTROL);
    Pump();
    // Moving focus to the grid closes the editor and writes its text back into the cell.
    Grid->SetFocus();
    Pump();
    EXPECT_FALSE(Grid->ControlShown());
    EXPECT_FALSE(Editor()->Visible());
    const std::string Cell = Grid->Cells(1, 1);
    EXPECT_EQ(Cell.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(Cell.find("\\b"), std::string::npos);
    EXPECT_EQ(Cell.find('\0'), std::string::npos);
    // The bold formatting does not change the plain text.
    EXPECT_EQ(Grid->RichTextToPlain(Cell), "Hello");
}

TEST_F(GridRichCells, UpAndDownGoToTheGrid)
{
    OpenOn("{\\rtf1 first}");
    // In a single-line cell Down closes the editor, keeps the text in (1, 1) and moves the cursor
    // from row 1 to row 2.
    Press(VK_DOWN);
    EXPECT_FALSE(Grid->ControlShown());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->RichTextToPlain(Grid->Cells(1, 1)), "first");

    Grid->SetRow(2);
    Grid->SetCells(1, 2, "{\\rtf1 second}");
    // The editor is opened directly because OpenOn always writes cell (1, 1), while this part
    // edits row 2.
    Grid->Open(etRichText);
    Pump();
    Press(VK_UP);
    EXPECT_FALSE(Grid->ControlShown());
    EXPECT_EQ(Grid->Row(), 1);

    // With several lines to a cell the edit keeps them.
    Grid->SetMultilinecells(true);
    Grid->SetRow(1);
    OpenOn("{\\rtf1 one\\par two}");
    Press(VK_DOWN);
    EXPECT_TRUE(Grid->ControlShown());
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridRichCells, SizeWhileTypingHeightGrowsTheRow)
{
    const int Before = Grid->RowHeights(1);
    OpenOn("{\\rtf1 a}");
    for (int I = 0; I < 3; ++I)
        Press(VK_RETURN);
    // Without SizeWhileTyping Height, three new lines leave the row at its height.
    EXPECT_EQ(Grid->RowHeights(1), Before);

    // The editor is closed first so reopening starts a fresh edit of (1, 1).
    Grid->HideEditorControl();
    Grid->SizeWhileTyping()->Height = true;
    OpenOn("{\\rtf1 a}");
    for (int I = 0; I < 3; ++I)
        Press(VK_RETURN);
    EXPECT_GT(Grid->RowHeights(1), Before);
    // Once the row grows, the editor's height, its requested height and the row height are all
    // equal.
    EXPECT_EQ(Editor()->Height(), Grid->RowHeights(1));
    EXPECT_EQ(Editor()->ReqHeight(), Grid->RowHeights(1));
}

TEST_F(GridRichCells, SelectionChangesInTheEditorReachTheGridsEvent)
{
    std::vector<TObject*> Senders;
    Grid->OnRichEditSelectionChange = [&Senders](TObject* Sender) { Senders.push_back(Sender); };
    OpenOn("{\\rtf1 Hello}");
    // Senders is cleared after opening so only the change caused by the End key is counted; its
    // sender must be the grid, not the editor.
    Senders.clear();
    Press(VK_END);
    ASSERT_FALSE(Senders.empty());
    EXPECT_EQ(Senders.front(), Grid);
}

TEST_F(GridRichCells, PrintLayoutMeasuresThePlainTextAndDrawsNoSource)
{
    // Fixed font metrics make widths and heights exact; they are switched off again at the end of
    // the test.
    SetDeterministicFontMetrics(true);
    TRecordingPrintTarget Target;
    PrintTwoByTwoOn(&Target);
    // In the print font's size: the rich text prints in its own.
    Grid->SetCells(0, 0, "{\\rtf1\\fs16 aaaa\\par bbbbbbbbbbbb}");
    Grid->SetCells(1, 0, "x");
    Grid->SetCells(0, 1, "y");
    Grid->SetCells(1, 1, "aaaa\r\nbbbbbbbbbbbb");
    std::map<int, int> Widths, Heights;
    // The handlers record the width and height the print layout computes for each column and row;
    // equal pairs show the rich cell was measured by its plain text.
    Grid->OnPrintSetColumnWidth = [&Widths](TObject*, int ACol, int& W) { Widths[ACol] = W; };
    Grid->OnPrintSetRowHeight = [&Heights](TObject*, int ARow, int& H) { Heights[ARow] = H; };
    Grid->Print();
    ASSERT_EQ(Widths.size(), 2u);
    EXPECT_EQ(Widths[0], Widths[1]);
    EXPECT_EQ(Heights[0], Heights[1]);
    ASSERT_FALSE(Target.Pages.empty());
    bool Drawn = false;
    // No draw call on the first page may carry rich-text source, and at least one must draw the
    // longer line.
    for (const auto& Call : Target.Pages[0]) {
        EXPECT_EQ(Call.Text.find("{\\rtf"), std::string::npos);
        Drawn = Drawn || Call.Text.find("bbbbbbbbbbbb") != std::string::npos;
    }
    EXPECT_TRUE(Drawn);
    Grid->SetPrintTarget(nullptr);
    SetDeterministicFontMetrics(false);
}

TEST_F(GridRichCells, APrintedRichCellIsAsWideAndTallAsItsOwnTextNotThePrintFont)
{
    // Rich text that names no size is twelve points; the print font is eight.
    SetDeterministicFontMetrics(true);
    TRecordingPrintTarget Target;
    PrintTwoByTwoOn(&Target);
    // This text names no size, so it prints at twelve points while the print font is eight.
    Grid->SetCells(0, 0, "{\\rtf1 spam words here\\par second line}");
    Grid->SetCells(1, 0, "x");
    Grid->SetCells(0, 1, "next row");
    Grid->Print();
    ASSERT_FALSE(Target.Pages.empty());
    // Neither wrapped to the width nor cut to the height of eight-point text.
    EXPECT_NE(Target.Text(0, "spam words here"), nullptr);
    EXPECT_NE(Target.Text(0, "second line"), nullptr);
    Grid->SetPrintTarget(nullptr);
    SetDeterministicFontMetrics(false);
}

// The grid is painted twice onto raster devices, without and then with SelectionRTFKeep, each
// picture is compared with its golden file, and then the pixels show the two paints differ only
// where cells are selected.
TEST(GridRichCellsGolden, RichCellsLookLikeTheirGoldenPicture)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = ShownForm(&App, 420, 220);
    auto* Grid = new TAdvStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 200);
    Grid->SetColCount(2);
    Grid->SetRowCount(4);
    // With no fixed rows or columns every cell is a data cell that can show rich text and be
    // selected.
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColWidths(0, 190);
    Grid->SetColWidths(1, 190);
    // Row 0 is taller than the rest to hold the two-line cell whose second line is larger.
    Grid->SetRowHeights(0, 70);
    for (int R = 1; R < 4; ++R)
        Grid->SetRowHeights(R, 40);
    // Runs sets one font and one colour, then bold, italic, underlined and coloured runs, then a
    // paragraph in a larger size.
    const std::string Runs = "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red200\\green0"
                             "\\blue0;}\\f0\\fs20 Plain {\\b bold} {\\i italic} {\\ul under} "
                             "{\\cf1 red}\\par {\\fs32 Large}}";
    // Bullets holds two bulleted paragraphs whose negative first-line indent equals the left
    // indent.
    const std::string Bullets =
        "{\\rtf1\\fs20{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb"
        "\\'b7}}\\fi-200\\li200 first\\par{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt"
        "{\\pntxtb\\'b7}}second\\par}";
    Grid->SetCells(0, 0, Runs);
    Grid->SetCells(1, 0, Bullets);
    Grid->SetCells(0, 1, "plain beside");
    // Selected cells other than the current one: recoloured, and kept with SelectionRTFKeep.
    Grid->SetCells(0, 2, "{\\rtf1\\fs20 selected {\\b bold}}");
    Grid->SetCells(1, 2, "{\\rtf1\\fs20 selected {\\b bold}}");
    Grid->SetCells(0, 3, "{\\rtf1\\fs20 current}");
    // goRangeSelect lets the selection span two columns by two rows; the current cell (0, 3) lies
    // inside it, so (0, 2), (1, 2) and (1, 3) are selected but not current.
    Grid->SetOptions(Grid->Options() + TGridOptions{goRangeSelect});
    Grid->SetCol(0);
    Grid->SetRow(3);
    Grid->SetSelection(TGridRect{0, 2, 1, 3});
    Grid->SetSelectionColor(clNavy);
    Grid->SetSelectionTextColor(clYellow);

    // The device is the size of the client area with a white background; WM_PAINT with the canvas
    // handle as wParam paints onto it.
    TRasterDevice Device(Grid->ClientWidth(), Grid->ClientHeight(), clWhite);
    {
        TCanvas Canvas(&Device);
        Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
    }
    Grid->SetSelectionRTFKeep(true);
    TRasterDevice Kept(Grid->ClientWidth(), Grid->ClientHeight(), clWhite);
    {
        TCanvas Canvas(&Kept);
        Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
    }
    ExpectMatchesGoldenPng(Device, "grid/richcells.png");
    ExpectMatchesGoldenPng(Kept, "grid/richcells-kept.png");
    // Keeping the colours changes the selected cells only.
    const TRect Row2 = Grid->CellRect(0, 2);
    bool Differs = false;
    for (int Y = Row2.Top; Y < Row2.Bottom; ++Y)
        for (int X = Row2.Left; X < Row2.Right; ++X)
            Differs = Differs || Device.Pixel(X, Y) != Kept.Pixel(X, Y);
    EXPECT_TRUE(Differs);
    // Cell (0, 0) lies outside the selection and must match pixel for pixel; ASSERT stops at the
    // first differing pixel.
    const TRect Top = Grid->CellRect(0, 0);
    for (int Y = Top.Top; Y < Top.Bottom; ++Y)
        for (int X = Top.Left; X < Top.Right; ++X)
            ASSERT_EQ(Device.Pixel(X, Y), Kept.Pixel(X, Y)) << X << "," << Y;
    // The form is deleted last, after the grid's cell rectangles have been read.
    delete Form;
}
