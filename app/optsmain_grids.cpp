// app/optsmain_grids.cpp: the four rule grids: their pages, columns, editing, sorting,
// colouring and printing, and the delete, move and print buttons.
#include "app/optsmain.h"

#include "app/rmmain.h"
#include "app/rulewords.h"
#include "app/textrules.h"
#include "controls/entry/ovctfedit.h"
#include "controls/grid/advgrid.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Registry key under which every rule grid's column widths are saved, each grid in its own section
// given to RuleGrid.
const char* const RegistryKey = "Software\\Ombrel Corporation\\Tarnwick\\10";

// Creates one of a rule page's side buttons. All of them share the column at x 520 and an 80 by 25
// size, so callers give only the vertical position; the form owns the button and the page is its
// parent.
TButton* PageButton(TForm* Form, TWinControl* Page, const char* Name, const char* Caption, int Top)
{
    auto* Button = new TButton(Form);
    Button->SetParent(Page);
    Button->SetBounds(520, Top, 80, 25);
    Button->SetName(Name);
    Button->SetCaption(Caption);
    return Button;
}

// Creates the count label under a page's buttons, centred at y 260, and, when Under is given, a
// caption label below it at y 278. Only the count label is returned, since only its caption
// changes later, in updateCounts.
TLabel* CountLabel(TForm* Form, TWinControl* Page, const char* Name, const char* Under)
{
    auto* Count = new TLabel(Form);
    Count->SetParent(Page);
    Count->SetBounds(520, 260, 80, 16);
    Count->SetName(Name);
    Count->SetAlignment(taCenter);
    if (Under != nullptr) {
        auto* Text = new TLabel(Form);
        Text->SetParent(Page);
        Text->SetBounds(520, 278, 80, 16);
        Text->SetCaption(Under);
    }
    return Count;
}

// Builds one rule grid on its page. The width list sets both the number of columns and their
// starting widths. The grid starts with a heading row and one empty rule row, the placeholder that
// DeleteRule and the add helpers treat as an empty grid.
TAdvStringGrid* RuleGrid(TForm* Form, TWinControl* Page, const char* Name, const char* Section,
                         const std::vector<int>& Widths)
{
    auto* Grid = new TAdvStringGrid(Form);
    Grid->SetParent(Page);
    Grid->SetBounds(6, 6, 506, 320);
    Grid->SetName(Name);
    Grid->SetColCount(static_cast<int>(Widths.size()));
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    for (std::size_t C = 0; C < Widths.size(); ++C)
        Grid->SetColWidths(static_cast<int>(C), Widths[C]);
    // goEditing allows editing in place; which columns actually accept edits is decided per grid
    // by OnCanEditCell in SetUpGrid.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goColSizing});
    Grid->SetWordWrap(true);
    Grid->SetEnableGraphics(true);
    Grid->SetSortShow(true); // a heading click sorts
    // Without a main window no image list is attached to the grid.
    if (frmMain != nullptr)
        Grid->SetGridImages(frmMain->ImageList1);
    // The grid may delete rows itself but not insert them; its deletions raise OnAutoDeleteRow,
    // which SetUpGrid uses to refresh the counts.
    Grid->Navigation()->AllowDeleteRow = true;
    Grid->Navigation()->AllowInsertRow = false;
    Grid->ColumnSize()->SetKey(RegistryKey);
    Grid->ColumnSize()->SetSection(Section);
    Grid->ColumnSize()->SetSave(true);
    Grid->SetHelpContext(2010);
    return Grid;
}

// Print layout shared by all four grids: the title is centred at the top and the date and time sit
// in the top corners. The page number is at the bottom right, built from the "Page" prefix and "/"
// separator. Pages are portrait with no borders, and the heading row is not repeated.
void SetPrintSettings(TAdvStringGrid* Grid, const char* Title)
{
    auto* PS = Grid->PrintSettings();
    PS->Title = ppTopCenter;
    PS->TitleText = Title;
    PS->Date = ppTopLeft;
    PS->DateFormat = "dd/mm/yyyy";
    PS->Time = ppTopRight;
    PS->PageNr = ppBottomRight;
    PS->PagePrefix = "Page";
    PS->PageNumSep = "/";
    PS->HeaderSize = 120;
    PS->FooterSize = 0;
    PS->ColumnSpacing = 40;
    PS->Centered = true;
    PS->Orientation = poPortrait;
    PS->Borders = pbNoborder;
    PS->FitToPage = fpNever;
    PS->RepeatFixedRows = false;
}

} // namespace

// Creates the four rule pages' grids, buttons and labels at run time and wires their events.
// SetGridHeadings, FitRuleColumns, updateCounts and the add and dialog-mapping methods all use the
// pointers set here, so this must run first.
void TfrmOptionsMain::BuildRulePages()
{
    // The operator columns hold "Contains (whole word)" whole; the match texts give up the room.
    gridSubject = RuleGrid(this, TabSheet1, "gridSubject", "Subject", {20, 130, 210, 32, 39, 38});
    gridHeader = RuleGrid(this, TabSheet6, "gridHeader", "Headers", {20, 130, 203, 38, 36, 43});
    gridFrom = RuleGrid(this, TabSheet2, "gridFrom", "Sender", {20, 77, 130, 163, 39, 39});
    gridExcept =
        RuleGrid(this, TabSheet4, "gridExcept", "Exceptions", {98, 128, 139, 47, 33, 25, 20});
    // Column 6 holds the exception's picture number as text, written by exceptAfterShowmodal and
    // read back by exceptToDialog. It is hidden from view, and IncludeHiddenCells makes the grid
    // include it in its cell operations.
    gridExcept->HideColumn(6);
    gridExcept->IncludeHiddenCells = true;

    // The arguments are each grid's hits column and match-text column. The exceptions grid has its
    // hits in column 4 because its columns start at 0 rather than after a picture column.
    SetUpGrid(gridSubject, 5, 2);
    SetUpGrid(gridHeader, 5, 2);
    SetUpGrid(gridFrom, 5, 3);
    SetUpGrid(gridExcept, 4, 2);
    // Editable and sortable columns differ from the plain rule of hits and match text.
    gridHeader->OnCanEditCell = [](TObject*, int, int ACol, bool& CanEdit) { CanEdit = ACol == 5; };
    gridExcept->OnCanSort = [](TObject*, int ACol, bool& DoSort) {
        DoSort = ACol == 0 || ACol == 2 || ACol == 4;
    };
    // The white list's match column is always bold.
    gridExcept->OnGetCellColor = [](TObject*, int ARow, int ACol, TGridDrawState, TBrush*,
                                    TFont* AFont) {
        // Row 0 is the heading and keeps its own font.
        if (ARow > 0 && ACol == 2)
            AFont->SetStyle(AFont->Style() + TFontStyles{fsBold});
    };

    SetPrintSettings(gridSubject, "Tarnwick - Subject Line Settings");
    SetPrintSettings(gridHeader, "Tarnwick - Email Header Settings");
    SetPrintSettings(gridFrom, "Tarnwick - Sender Settings");
    SetPrintSettings(gridExcept, "Tarnwick - List of Exceptions ");

    // Buttons run from top 6 to 126 in steps of 30, with Up and Down set apart at 170 and 200;
    // only the subject and exceptions pages get an Import button.
    btAddSubject = PageButton(this, TabSheet1, "btAddSubject", "&Insert", 6);
    btEditSubject = PageButton(this, TabSheet1, "btEditSubject", "&Edit", 36);
    btDelSubject = PageButton(this, TabSheet1, "btDelSubject", "&Delete", 66);
    btPrintSubject = PageButton(this, TabSheet1, "btPrintSubject", "&Print", 96);
    btImport = PageButton(this, TabSheet1, "btImport", "I&mport", 126);
    btUpSubject = PageButton(this, TabSheet1, "btUpSubject", "Up", 170);
    btDownSubject = PageButton(this, TabSheet1, "btDownSubject", "Down", 200);
    lblSubjectCount = CountLabel(this, TabSheet1, "lblSubjectCount", "Conditions");

    btAddHeader = PageButton(this, TabSheet6, "btAddHeader", "&Insert", 6);
    btEditHeader = PageButton(this, TabSheet6, "btEditHeader", "&Edit", 36);
    btDeleteHeader = PageButton(this, TabSheet6, "btDeleteHeader", "&Delete", 66);
    btPrintHeader = PageButton(this, TabSheet6, "btPrintHeader", "&Print", 96);
    btUpHeader = PageButton(this, TabSheet6, "btUpHeader", "Up", 170);
    btDownHeader = PageButton(this, TabSheet6, "btDownHeader", "Down", 200);
    lblHeaderCount = CountLabel(this, TabSheet6, "lblHeaderCount", "Conditions");

    btAddFrom = PageButton(this, TabSheet2, "btAddFrom", "&Insert", 6);
    btEditFrom = PageButton(this, TabSheet2, "btEditFrom", "&Edit", 36);
    btDelFrom = PageButton(this, TabSheet2, "btDelFrom", "&Delete", 66);
    btPrintFrom = PageButton(this, TabSheet2, "btPrintFrom", "&Print", 96);
    btUpSender = PageButton(this, TabSheet2, "btUpSender", "Up", 170);
    btDownSender = PageButton(this, TabSheet2, "btDownSender", "Down", 200);
    lblFromCount = CountLabel(this, TabSheet2, "lblFromCount", "Conditions");

    btAddExcept = PageButton(this, TabSheet4, "btAddExcept", "&Insert", 6);
    btEditExcept = PageButton(this, TabSheet4, "btEditExcept", "&Edit", 36);
    btDelExcept = PageButton(this, TabSheet4, "btDelExcept", "&Delete", 66);
    btPrintExcept = PageButton(this, TabSheet4, "btPrintExcept", "&Print", 96);
    btImportExceptions = PageButton(this, TabSheet4, "btImportExceptions", "I&mport", 126);
    btUpException = PageButton(this, TabSheet4, "btUpException", "Up", 170);
    btDownException = PageButton(this, TabSheet4, "btDownException", "Down", 200);
    lblExceptCount = CountLabel(this, TabSheet4, "lblExceptCount", "Exceptions");
    cbWhite = new TCheckBox(this);
    cbWhite->SetParent(TabSheet4);
    cbWhite->SetBounds(6, 300, 500, 20);
    cbWhite->SetName("cbWhite");
    cbWhite->SetCaption("Only accept e-mail from senders on the White List (very restrictive)");
    // Shortened from RuleGrid's 320 pixels, so the grid ends at 296, clear of the checkbox at 300.
    gridExcept->SetBounds(6, 6, 506, 290);

    // Adapts a member handler to a button's OnClick. The lambda keeps this and the member pointer,
    // so several buttons can share one handler and are told apart only by Sender.
    auto Bind = [this](TButton* Button, void (TfrmOptionsMain::*Handler)(TObject*)) {
        Button->OnClick = [this, Handler](TObject* S) { (this->*Handler)(S); };
    };
    Bind(btAddSubject, &TfrmOptionsMain::btAddSubjectClick);
    Bind(btEditSubject, &TfrmOptionsMain::btEditSubjectClick);
    Bind(btDelSubject, &TfrmOptionsMain::btDelSubjectClick);
    Bind(btImport, &TfrmOptionsMain::btImportClick);
    Bind(btAddHeader, &TfrmOptionsMain::btAddHeaderClick);
    Bind(btEditHeader, &TfrmOptionsMain::btEditHeaderClick);
    Bind(btDeleteHeader, &TfrmOptionsMain::btDeleteHeaderClick);
    Bind(btAddFrom, &TfrmOptionsMain::btAddFromClick);
    Bind(btEditFrom, &TfrmOptionsMain::btEditFromClick);
    Bind(btDelFrom, &TfrmOptionsMain::btDelFromClick);
    Bind(btAddExcept, &TfrmOptionsMain::btAddExceptClick);
    Bind(btEditExcept, &TfrmOptionsMain::btEditExceptClick);
    Bind(btDelExcept, &TfrmOptionsMain::btDelExceptClick);
    Bind(btImportExceptions, &TfrmOptionsMain::btImportExceptionsClick);
    // Up, Down and Print of all pages share one handler each. GridOfButton maps the Sender back to
    // its grid, so a new button of these kinds must be added there too.
    for (TButton* B : {btUpSubject, btUpHeader, btUpSender, btUpException})
        Bind(B, &TfrmOptionsMain::btUpClick);
    for (TButton* B : {btDownSubject, btDownHeader, btDownSender, btDownException})
        Bind(B, &TfrmOptionsMain::btDownClick);
    for (TButton* B : {btPrintSubject, btPrintHeader, btPrintFrom, btPrintExcept})
        Bind(B, &TfrmOptionsMain::btPrintClick);
    // A double click on a grid opens the same edit as the page's Edit button.
    gridSubject->OnDblClick = [this](TObject* S) { btEditSubjectClick(S); };
    gridHeader->OnDblClick = [this](TObject* S) { btEditHeaderClick(S); };
    gridFrom->OnDblClick = [this](TObject* S) { btEditFromClick(S); };
    gridExcept->OnDblClick = [this](TObject* S) { btEditExceptClick(S); };
}

// Installs the behaviour the rule grids share, given the hits column and the match-text column.
// Only these two columns can be edited and sorted, hits are right aligned and sorted as numbers,
// and a hit count is checked on entry. Any of these handlers can be replaced afterwards for one
// grid.
void TfrmOptionsMain::SetUpGrid(TAdvStringGrid* Grid, int HitsCol, int MatchCol)
{
    Grid->OnCanEditCell = [HitsCol, MatchCol](TObject*, int, int ACol, bool& CanEdit) {
        CanEdit = ACol == HitsCol || ACol == MatchCol;
    };
    Grid->OnCanSort = [HitsCol, MatchCol](TObject*, int ACol, bool& DoSort) {
        DoSort = ACol == HitsCol || ACol == MatchCol;
    };
    Grid->OnGetAlignment = [HitsCol](TObject*, int, int ACol, TAlignment& Align) {
        if (ACol == HitsCol)
            Align = taRightJustify;
    };
    Grid->OnGetFormat = [HitsCol](TObject*, int ACol, TSortStyle& Style, std::string&,
                                  std::string&) {
        Style = ACol == HitsCol ? 2 : 4; // numeric, else alphabetic without case
    };
    // A hit count is a whole number of at least 0, typed in digits only.
    Grid->OnCellValidate = [HitsCol](TObject*, int Col, int, std::string& Value, bool& Valid) {
        // Other columns pass with Valid left as the grid gave it.
        if (Col != HitsCol)
            return;
        // Example: "12" passes; "-3" and " 7" fail the digit count; "" fails TryStrToInt; a digit
        // string too large for an int also fails TryStrToInt.
        int Number = 0;
        Valid = static_cast<int>(Value.size()) == CountDigitChars(Value) &&
                TryStrToInt(Value, Number) && Number >= 0;
    };
    // The match text of a deleting rule is bold, of a questioning one blue.
    Grid->OnGetCellColor = [Grid, MatchCol](TObject*, int ARow, int ACol, TGridDrawState, TBrush*,
                                            TFont* AFont) {
        // Headings and other columns keep the grid's font.
        if (ARow < 1 || ACol != MatchCol)
            return;
        // Column 4 is the Del? column in the subject, header and sender grids; the exceptions grid
        // replaces this handler.
        if (Grid->Cells(4, ARow) == "Yes")
            AFont->SetStyle(AFont->Style() + TFontStyles{fsBold});
        else
            AFont->SetColor(TColor(0xFF0000));
    };
    // Rows the grid deletes itself do not pass through DeleteRule, so this keeps the count labels
    // in step.
    Grid->OnAutoDeleteRow = [this](TObject*, int) { updateCounts(); };
}

// ---- what the window and the rule engine call --------------------------------------------------

void TfrmOptionsMain::updateCounts()
{
    // Each count is the grid's row count less the heading row.
    lblSubjectCount->SetCaption(IntToStr(gridSubject->RowCount() - 1));
    lblHeaderCount->SetCaption(IntToStr(gridHeader->RowCount() - 1));
    lblFromCount->SetCaption(IntToStr(gridFrom->RowCount() - 1));
    lblExceptCount->SetCaption(IntToStr(gridExcept->RowCount() - 1));
    // One entry a line: the empty paragraph after the last line end, and a long entry wrapped
    // over several screen lines, are no spammers.
    int Entries = 0;
    // The editor's paragraphs are numbered from 1 to ParaCount.
    for (int Para = 1; Para <= memo1->ParaCount(); ++Para)
        if (!Trim(memo1->GetPara(Para)).empty())
            ++Entries;
    lblSpamCount->SetCaption(IntToStr(Entries));
}

// Shows a rule's mark picture in column 0: index 0 for a deleting rule, 1 otherwise. Rows outside
// the rule rows, the heading included, are ignored. A failure to set the picture is swallowed, so
// the row stands without it.
void TfrmOptionsMain::CheckGridAdv(TAdvStringGrid* Grid, int Row, bool Delete)
{
    if (Row < 1 || Row >= Grid->RowCount())
        return;
    try {
        Grid->AddCellImageIndex(0, Row, Delete ? 0 : 1, ihpBeforeText, ivpCentre);
    } catch (const Exception&) {
    }
}

// The subject, header and sender grids get headings from column 1, leaving column 0 for the mark
// picture. The exceptions grid gets them from column 0, and its columns 5 and 6 get none.
void TfrmOptionsMain::SetGridHeadings()
{
    const char* const Rule[] = {"What", "Matches", "Case", "Del?", "Hits"};
    const char* const Sender[] = {"What", "Condition", "Matches", "Del?", "Hits"};
    const char* const Except[] = {"What", "Condition", "Matches", "Case?", "Hits"};
    for (int I = 0; I < 5; ++I) {
        gridSubject->SetCells(I + 1, 0, Rule[I]);
        gridHeader->SetCells(I + 1, 0, Rule[I]);
        gridFrom->SetCells(I + 1, 0, Sender[I]);
        gridExcept->SetCells(I, 0, Except[I]);
    }
}

namespace {

using TWords = std::span<const char* const>;

// Widens each of Grid's columns to the least width that shows its heading whole in the fixed
// font, beside the sort mark when a click on it sorts, and each of its words (Words[column]) in
// the grid's font, inside the cell's offset and 2 pixels clear of its right edge, as the grid
// draws them.
void FitColumns(TAdvStringGrid* Grid, const std::vector<TWords>& Columns)
{
    // One canvas measures both headings and cell words, and its font is switched between them.
    TCanvas Measure;
    for (int Col = 0; Col < Grid->ColCount(); ++Col) {
        // With no OnCanSort handler every column counts as sortable and gets room for the sort
        // mark.
        bool Sorts = true;
        if (Grid->OnCanSort)
            Grid->OnCanSort(Grid, Col, Sorts);
        int Least = 0;
        // An empty heading adds no width.
        if (const std::string Heading = Grid->Cells(Col, 0); !Heading.empty()) {
            Measure.SetFont(Grid->FixedFont());
            Least = Measure.TextWidth(Heading) + (Sorts ? TAdvStringGrid::SortMarkWidth : 0);
        }
        Measure.SetFont(Grid->Font());
        // Columns past the end of the word lists, such as the hits columns, are sized by their
        // heading only.
        if (Col < static_cast<int>(Columns.size()))
            for (const char* Word : Columns[Col])
                Least = std::max(Least, Measure.TextWidth(Word));
        // Example: a widest text of 120 pixels with an offset of 2 needs 124; a column already
        // wider than its least width is never narrowed.
        Least += Grid->XYOffsetX() + 2;
        if (Grid->ColWidths(Col) < Least)
            Grid->SetColWidths(Col, Least);
    }
}

} // namespace

// Widens the rule grids' columns so their headings and fixed choice texts fit. It measures the
// headings, so it must run after SetGridHeadings.
void TfrmOptionsMain::FitRuleColumns()
{
    // The grids load their stored widths with their windows.
    for (TAdvStringGrid* Grid : {gridSubject, gridHeader, gridFrom, gridExcept})
        Grid->HandleNeeded();
    // None is an empty list. TextOnly is the first TextOperators entries of SubjectOperators, the
    // operators that take a match text.
    const TWords None;
    const TWords Operators(SubjectOperators);
    const TWords TextOnly(SubjectOperators, TextOperators);
    FitColumns(gridSubject, {None, Operators, None, YesNoWords, YesNoWords});
    // The header grid's column 1 holds either a text operator or one of the special targets, so
    // both lists are measured.
    std::vector<const char*> HeaderTargets(TextOnly.begin(), TextOnly.end());
    HeaderTargets.insert(HeaderTargets.end(), std::begin(HeaderSpecialTargets),
                         std::end(HeaderSpecialTargets));
    FitColumns(gridHeader, {None, HeaderTargets, HeaderSpecialConditions, YesNoWords, YesNoWords});
    FitColumns(gridFrom, {None, SenderTargets, SenderOperators, None, YesNoWords});
    FitColumns(gridExcept, {WhiteListTargets, TextOnly, None, YesNoWords});
}

// Removes rows equal in every column to the row above, scanning up from the last row so that a
// removal never shifts a row still to be checked. Only neighbours are compared: rows A, A, B, A
// keep A, B, A.
void TfrmOptionsMain::DeleteDupsFromGrid(TAdvStringGrid* Grid)
{
    for (int Row = Grid->RowCount() - 1; Row >= 2; --Row) {
        bool Same = true;
        for (int Col = 0; Col < Grid->ColCount() && Same; ++Col)
            Same = Grid->Cells(Col, Row) == Grid->Cells(Col, Row - 1);
        if (Same)
            Grid->RemoveRows(Row, 1);
    }
}

// ---- buttons -----------------------------------------------------------------------------------

TAdvStringGrid* TfrmOptionsMain::GridOfButton(TObject* Sender) const
{
    // The other pages' Up, Down and Print buttons map here; any other sender, the subject page's
    // buttons included, gets the subject grid.
    if (Sender == btUpHeader || Sender == btDownHeader || Sender == btPrintHeader)
        return gridHeader;
    if (Sender == btUpSender || Sender == btDownSender || Sender == btPrintFrom)
        return gridFrom;
    if (Sender == btUpException || Sender == btDownException || Sender == btPrintExcept)
        return gridExcept;
    return gridSubject;
}

void TfrmOptionsMain::DeleteRule(TAdvStringGrid* Grid)
{
    // With a single rule row left, that row is emptied instead of removed, so the grid keeps its
    // heading and one row. Hidden columns are included, so the exceptions grid's picture number is
    // cleared too. Otherwise the selected row is removed.
    if (Grid->RowCount() < 3) {
        for (int Col = 0; Col < Grid->ColCount() + Grid->NumHiddenColumns(); ++Col) {
            Grid->RemoveCellGraphic(Col, 1);
            Grid->SetCells(Col, 1, "");
        }
    } else {
        Grid->RemoveRows(Grid->Row(), 1);
    }
    updateCounts();
}

void TfrmOptionsMain::btDelSubjectClick(TObject*)
{
    DeleteRule(gridSubject);
}

void TfrmOptionsMain::btDeleteHeaderClick(TObject*)
{
    DeleteRule(gridHeader);
}

void TfrmOptionsMain::btDelFromClick(TObject*)
{
    DeleteRule(gridFrom);
}

void TfrmOptionsMain::btDelExceptClick(TObject*)
{
    DeleteRule(gridExcept);
}

void TfrmOptionsMain::btUpClick(TObject* Sender)
{
    TAdvStringGrid* Grid = GridOfButton(Sender);
    const int Row = Grid->Row();
    // Row 1 is the first rule row, so it cannot move up.
    if (Row > 1) {
        Grid->MoveRow(Row, Row - 1);
        Grid->SetRow(Row - 1);
    }
}

void TfrmOptionsMain::btDownClick(TObject* Sender)
{
    TAdvStringGrid* Grid = GridOfButton(Sender);
    const int Row = Grid->Row();
    // The last row cannot move down.
    if (Row < Grid->RowCount() - 1) {
        Grid->MoveRow(Row, Row + 1);
        Grid->SetRow(Row + 1);
    }
}

void TfrmOptionsMain::btPrintClick(TObject* Sender)
{
    // Prints only when the print dialog is confirmed, using the layout from SetPrintSettings.
    if (PrintDialog1->Execute())
        GridOfButton(Sender)->Print();
}
