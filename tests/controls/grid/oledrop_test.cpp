// A grid as a drop target, driven through its registered target: the registration following
// OleDropTarget, text pasted at the drop cell (with rows inserted on request), a dropped column
// handed to OnOleDropCol, the places a drag may not drop, and dropped files loaded whole or not
// at all.
#include "controls/grid/asgdd.h"

#include "platform/rtl/clipformats.h"
#include "platform/ui/shelldata.h"
#include "tests/controls/grid/advgridfixture.h"
#include "tests/controls/grid/blockdataobject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// SetUp fills data cells with "column.row" texts, so "1.2" is column 1, row 2; the handle is
// created before SetOleDropTarget, since the target is looked up by that handle.
class OleDropTest : public AdvGridTest {
protected:
    void SetUp() override
    {
        AdvGridTest::SetUp();
        Grid->SetBounds(0, 0, 400, 200);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        for (int R = 1; R < 6; ++R)
            for (int C = 1; C < 4; ++C)
                Grid->SetCells(C, R, std::to_string(C) + "." + std::to_string(R));
        Grid->HandleNeeded();
        Grid->SetOleDropTarget(true);
    }

    // The target registered for the grid's window handle, or null when none is registered.
    IDropTarget* Target() { return RegisteredDropTarget(Grid->Handle()); }

    TPoint CellOnScreen(int ACol, int ARow)
    {
        const TRect R = Grid->CellRect(ACol, ARow);
        return Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    // Enters, moves over the cell and drops there; the effect the drop answered.
    DWORD DropAt(IDataObject* Data, int ACol, int ARow, DWORD Keys = MK_LBUTTON)
    {
        IDropTarget* T = Target();
        EXPECT_NE(T, nullptr);
        if (T == nullptr)
            return DROPEFFECT_NONE;
        const TPoint P = CellOnScreen(ACol, ARow);
        // Effect is set to copy or move before each call, because each call overwrites it with its
        // answer.
        DWORD Effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->DragEnter(Data, Keys, P, &Effect);
        Effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->DragOver(Keys, P, &Effect);
        // Over keeps the DragOver answer after the call.
        Over = Effect;
        if (Effect == DROPEFFECT_NONE) {
            // A refused drag leaves instead of dropping, the way a drag source would end it.
            T->DragLeave();
            return DROPEFFECT_NONE;
        }
        Effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->Drop(Data, Keys, P, &Effect);
        return Effect;
    }

    std::vector<std::string> Row(int ARow)
    {
        std::vector<std::string> Out;
        for (int C = 0; C < Grid->ColCount(); ++C)
            Out.push_back(Grid->Cells(C, ARow));
        return Out;
    }

    DWORD Over = DROPEFFECT_NONE;
};

TEST_F(OleDropTest, TheRegistrationFollowsOleDropTarget)
{
    EXPECT_TRUE(Grid->OleDropTargetRegistered());
    EXPECT_NE(Target(), nullptr);
    Grid->SetOleDropTarget(false);
    EXPECT_FALSE(Grid->OleDropTargetRegistered());
    EXPECT_EQ(Target(), nullptr);
    Grid->SetOleDropTarget(true);
    EXPECT_NE(Target(), nullptr);
}

TEST_F(OleDropTest, DroppedTextIsPastedAtTheCellAndSelected)
{
    TComPtr<IDataObject> Data(new TSourceDataObject("a\tb\r\nc\td\r\n", "", -1));
    // Control asks for a copy; the tab-separated lines fill rightward and downward from cell 2,2,
    // no rows are added, and the pasted 2 by 2 block becomes the selection.
    EXPECT_EQ(DropAt(Data.Get(), 2, 2, MK_LBUTTON | MK_CONTROL), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"", "1.2", "a", "b"}));
    EXPECT_EQ(Row(3), (std::vector<std::string>{"", "1.3", "c", "d"}));
    EXPECT_EQ(Row(4), (std::vector<std::string>{"", "1.4", "2.4", "3.4"}));
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 3, 3}));
}

TEST_F(OleDropTest, WithOleInsertRowsTheTextsRowsAreInsertedAtTheDropRow)
{
    Grid->SetOleInsertRows(true);
    std::vector<std::string> Dropped;
    Grid->OnOleDrop = [&](TObject*, int ARow, int ACol, const std::string& Data, bool&) {
        Dropped.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + ":" + Data);
    };
    TComPtr<IDataObject> Data(new TSourceDataObject("x\r\ny", "", -1));
    // Without Control the answer is move; OnOleDrop gets row 2, column 1 and the raw text, and the
    // two lines insert two rows, so RowCount goes from 6 to 8 and the old row 2 moves down to row
    // 4.
    EXPECT_EQ(DropAt(Data.Get(), 1, 2), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Dropped, std::vector<std::string>{"2,1:x\r\ny"});
    EXPECT_EQ(Grid->RowCount(), 8);
    EXPECT_EQ(Grid->Cells(1, 2), "x");
    EXPECT_EQ(Grid->Cells(1, 3), "y");
    EXPECT_EQ(Grid->Cells(1, 4), "1.2");
    // The inserted rows hold text only in the drop column; their other cells are empty.
    EXPECT_EQ(Grid->Cells(2, 2), "");
}

TEST_F(OleDropTest, OnOleDropMayRefuseTheText)
{
    Grid->OnOleDrop = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };
    TComPtr<IDataObject> Data(new TSourceDataObject("x", "", -1));
    DropAt(Data.Get(), 1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "1.1");
}

TEST_F(OleDropTest, TextIsNotDroppedOnTheHeadingsAndAColumnOnlyThere)
{
    std::vector<std::string> Events;
    Grid->OnOleDropCol = [&](TObject*, int ARow, int ACol, int DropCol) {
        Events.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + "<-" +
                         std::to_string(DropCol));
    };
    TComPtr<IDataObject> Text(new TSourceDataObject("x", "", -1));
    // Text dropped on heading row 0 is refused. The column object is refused on a data cell and on
    // the top-left cell, and is accepted only on a heading, where OnOleDropCol reports row 0,
    // column 2 and the dropped column 3.
    EXPECT_EQ(DropAt(Text.Get(), 2, 0), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Grid->Cells(2, 0), "");
    TComPtr<IDataObject> Column(new TSourceDataObject("", "", 3));
    EXPECT_EQ(DropAt(Column.Get(), 2, 2), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(DropAt(Column.Get(), 0, 0), DWORD(DROPEFFECT_NONE));
    EXPECT_TRUE(Events.empty());
    EXPECT_NE(DropAt(Column.Get(), 2, 0), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Events, std::vector<std::string>{"0,2<-3"});
}

TEST_F(OleDropTest, OnOleDragOverDecidesLast)
{
    // OnOleDragOver can still refuse after the grid's own checks: here only row 3 accepts, so the
    // drop on row 2 leaves its cell unchanged.
    Grid->OnOleDragOver = [](TObject*, int ARow, int, bool& Allow) { Allow = ARow == 3; };
    TComPtr<IDataObject> Data(new TSourceDataObject("x", "", -1));
    EXPECT_EQ(DropAt(Data.Get(), 1, 2), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(DropAt(Data.Get(), 1, 3), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Grid->Cells(1, 2), "1.2");
    EXPECT_EQ(Grid->Cells(1, 3), "x");
}

TEST_F(OleDropTest, RichTextBecomesTheCellsTextWhenRichTextDropsAreOn)
{
    Grid->SetOleDropRTF(true);
    // The object carries plain and rich text, each size counting the terminating zero; with
    // OleDropRTF on, the rich text is what lands in the cell.
    TComPtr<IDataObject> Data(
        new TBlockDataObject({{CLIPFORMAT(CF_TEXT), std::string("plain", 6)},
                              {asgdd::RichTextFormat(), std::string("{\\rtf1 rich}", 13)}}));
    DropAt(Data.Get(), 3, 4);
    EXPECT_EQ(Grid->Cells(3, 4), "{\\rtf1 rich}");
    // Switching the grid's setting off also clears asgdd's RichTextDrops.
    Grid->SetOleDropRTF(false);
    EXPECT_FALSE(asgdd::RichTextDrops());
}

class OleDropFilesTest : public OleDropTest {
protected:
    std::string WriteFile(const std::string& Name, const std::string& Text)
    {
        const std::string Path = Folder + "/" + Name;
        // The file is written in binary so that the CRLF line ends reach it unchanged.
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }
    DWORD DropFiles(const std::vector<std::string>& Files)
    {
        TComPtr<IDataObject> Data(
            new TBlockDataObject({{CLIPFORMAT(CF_HDROP), BuildDropFiles(Files)}}));
        return DropAt(Data.Get(), 1, 1);
    }
};

TEST_F(OleDropFilesTest, OneCsvFileLoadsAndTwoFilesDoNothing)
{
    const std::string Csv = WriteFile("DATA.csv", "h1,h2\r\nv1,v2\r\n");
    const std::string Other = WriteFile("other.csv", "o\r\n");
    // Two files dropped together load nothing. A single CSV loads whole: OnOleDrop reports -1,-1
    // and the path, the file fills the grid from cell 0,0, and the rows shrink to the file's two
    // lines.
    DropFiles({Csv, Other});
    EXPECT_EQ(Grid->Cells(1, 1), "1.1");
    std::vector<std::string> Dropped;
    Grid->OnOleDrop = [&](TObject*, int ARow, int ACol, const std::string& Data, bool&) {
        Dropped.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + ":" + Data);
    };
    DropFiles({Csv});
    EXPECT_EQ(Dropped, std::vector<std::string>{"-1,-1:" + Csv});
    EXPECT_EQ(Grid->Cells(0, 0), "h1");
    EXPECT_EQ(Grid->Cells(1, 1), "v2");
    EXPECT_EQ(Grid->RowCount(), 2);
}

TEST_F(OleDropFilesTest, AFailedLoadIsReportedOnceAndTheGridKeepsItsCells)
{
    std::string Big;
    // 400 lines give enough progress reports for the third one to throw.
    for (int I = 0; I < 400; ++I)
        Big += "a" + std::to_string(I) + ",b,c,d,e\r\n";
    const std::string Csv = WriteFile("half.CSV", Big);
    int Reports = 0;
    Grid->OnFileProgress = [&](TObject*, short) {
        if (++Reports == 3)
            throw EAdvGridError("progress failed");
    };
    const std::vector<std::string> Before = Row(3);
    // The error is not shown inside the drop; it appears on the next ProcessMessages, exactly
    // once, and the grid keeps its size, its cells and its empty 0,0 heading.
    DropFiles({Csv});
    EXPECT_GE(Reports, 3);
    EXPECT_TRUE(App.Messages.empty()) << "not inside the drop";
    App.ProcessMessages();
    EXPECT_EQ(App.Messages, std::vector<std::string>{"progress failed"});
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Row(3), Before);
    EXPECT_EQ(Grid->Cells(0, 0), "");

    Grid->OnFileProgress = nullptr;
    // A missing file is reported the same way after the drop, as the second message, and the cells
    // stay untouched.
    DropFiles({Folder + "/missing.csv"});
    App.ProcessMessages();
    EXPECT_EQ(App.Messages.size(), 2u);
    EXPECT_EQ(Row(3), Before);
}

} // namespace
