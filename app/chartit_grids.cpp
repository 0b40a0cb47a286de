// app/chartit_grids.cpp: the statistics window's two tables, "Email traffic" and "Spam
// Deleted", with their headings, formats and print titles.
#include "app/chartit.h"

#include "controls/grid/advgrid.h"
#include "platform/stdctrls/pagecontrol.h"

#include <vector>

namespace {

// Sort styles of the grid's format event.
constexpr TSortStyle NumericStyle = 2;
// NumericStyle and DateStyle are the sort styles the format events below hand back.
constexpr TSortStyle DateStyle = 3;

// Each grid fills its sheet and has one fixed heading row, one data row and no fixed columns.
// Column sizing is added to its options, and the print settings set the title, date, page number
// and borders.
TAdvStringGrid* NewGrid(TForm* Form, TTabSheet* Sheet, const char* Name, int Columns,
                        const char* PrintTitle)
{
    auto* Grid = new TAdvStringGrid(Form);
    Grid->SetName(Name);
    Grid->SetParent(Sheet);
    Grid->SetAlign(alClient);
    Grid->SetColCount(Columns);
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    auto* PS = Grid->PrintSettings();
    PS->Title = ppTopCenter;
    PS->TitleText = PrintTitle;
    PS->Date = ppTopLeft;
    PS->PageNr = ppBottomRight;
    PS->PagePrefix = "Page";
    PS->PageNumSep = "/";
    PS->Borders = pbSingle;
    // 15 mm of paper round the table, header and footer inside it (0.1 mm units).
    PS->LeftSize = 150;
    PS->RightSize = 150;
    PS->HeaderSize = 150;
    PS->FooterSize = 150;
    // The count and size columns are right-aligned.
    Grid->OnGetAlignment = [](TObject*, int, int ACol, TAlignment& AAlignment) {
        // Column 4 is "# Mail" in grHits and "Size" in grDel.
        if (ACol == 4)
            AAlignment = taRightJustify;
    };
    return Grid;
}

// Writes row 0 only. The headings are given in column order.
void SetHeadings(TAdvStringGrid* Grid, const std::vector<const char*>& Headings)
{
    for (std::size_t C = 0; C < Headings.size(); ++C)
        Grid->SetCells(static_cast<int>(C), 0, Headings[C]);
}

} // namespace

void TfrmChart::BuildGrids()
{
    grHits = NewGrid(this, tsTraffic, "grHits", 5, "E-mail traffic");
    // In grHits, column 0 sorts as a date and column 4 as a number. grDel below sorts only column
    // 4 as a number.
    grHits->OnGetFormat = [](TObject*, int ACol, TSortStyle& AStyle, std::string&, std::string&) {
        if (ACol == 0)
            AStyle = DateStyle;
        else if (ACol == 4)
            AStyle = NumericStyle;
    };
    grDel = NewGrid(this, tsDeleted, "grDel", 7, "Deleted Spam");
    grDel->OnGetFormat = [](TObject*, int ACol, TSortStyle& AStyle, std::string&, std::string&) {
        if (ACol == 4)
            AStyle = NumericStyle;
    };
    // The widths follow the order of the headings in WriteGridHeadings.
    const int HitWidths[] = {90, 80, 160, 160, 60};
    for (int C = 0; C < 5; ++C)
        grHits->SetColWidths(C, HitWidths[C]);
    const int DelWidths[] = {80, 70, 120, 100, 50, 180, 130};
    for (int C = 0; C < 7; ++C)
        grDel->SetColWidths(C, DelWidths[C]);
}

void TfrmChart::WriteGridHeadings()
{
    SetHeadings(grHits, {"Date", "Time", "Server", "Mailbox", "# Mail"});
    SetHeadings(grDel, {"Date", "Time", "Server", "Mailbox", "Size", "Sender", "Domain"});
}
