// app/optsmain_store.cpp: the spam settings kept on disk: the four rule files and tarnWick.ini
// of the program folder.
#include "app/hourglass.h"
#include "app/optsmain.h"
#include "app/settingstable.h"

#include "app/rmmain.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/iniupdate.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string RuleFile(const char* Name)
{
    return PathJoin(ProgramFolder(), Name);
}

std::string IniFile()
{
    if (frmMain != nullptr && !frmMain->IniFileName.empty())
        return frmMain->IniFileName;
    return PathJoin(ProgramFolder(), "tarnWick.ini");
}

void EmptyGrid(TAdvStringGrid* Grid)
{
    Grid->SetRowCount(2);
    for (int Col = 0; Col < Grid->ColCount() + Grid->NumHiddenColumns(); ++Col) {
        Grid->RemoveCellGraphic(Col, 1);
        Grid->SetCells(Col, 1, "");
    }
}

// A row without any text is no rule, and the program writes none but the one empty row of an
// empty list; a file whose count line or row numbers reach far beyond the rules it holds would
// otherwise give a grid of that many rows, each with its picture. Such rows go, rules move up
// in their order, and at least one rule row stays. Only the rows the grid holds are walked.
void DropEmptyRuleRows(TAdvStringGrid* Grid)
{
    const int Held = std::min(Grid->RowCount(), Grid->HeldRowCount());
    int Kept = 0;
    for (int Row = 1; Row < Held; ++Row) {
        const int Cols = Grid->HeldColCount(Row);
        bool Text = false;
        for (int Col = 0; Col < Cols && !Text; ++Col)
            Text = !Grid->CellText(Col, Row).empty();
        if (!Text)
            continue;
        const int To = 1 + Kept++;
        if (To == Row)
            continue;
        for (int Col = 0; Col < Cols; ++Col) {
            std::string Cell = Grid->CellText(Col, Row);
            if (Cell.empty())
                continue;
            Grid->SetCells(Col, Row, "");
            Grid->SetCells(Col, To, Cell);
        }
    }
    Grid->SetRowCount(1 + std::max(Kept, 1));
}

// A rule file that exists but cannot be loaded: the user is told, the grid starts empty and the
// file is moved aside, so that the next save cannot overwrite the rules it may still hold.
void LoadOrSetAside(TAdvStringGrid* Grid, const std::string& FileName)
{
    if (!FileExists(FileName)) {
        EmptyGrid(Grid);
        return;
    }
    try {
        Grid->LoadFromFile(FileName);
        DropEmptyRuleRows(Grid);
        return;
    } catch (const Exception& E) {
        // An older set-aside copy is kept too.
        std::string Aside = FileName + ".bad";
        for (int N = 1; FileExists(Aside) && N < 100; ++N)
            Aside = FileName + ".bad" + std::to_string(N);
        const bool Moved = std::rename(FileName.c_str(), Aside.c_str()) == 0;
        EmptyGrid(Grid);
        MessageDlg("The rule list " + FileName + " could not be loaded: " + E.Message() +
                       (Moved ? "\nIt was renamed " + Aside + " and the list starts empty."
                              : "\nThe list starts empty."),
                   mtError, TMsgDlgButtons{mbOK}, 0);
    }
}

} // namespace

void TfrmOptionsMain::LoadRuleGrid(TAdvStringGrid* Grid, const std::string& FileName)
{
    LoadOrSetAside(Grid, FileName);
    if (Grid->ColCount() > 6)
        Grid->DeleteColumns(6, Grid->ColCount() - 6);
    else if (Grid->ColCount() < 6)
        Grid->SetColCount(6);
    for (int Row = 1; Row < Grid->RowCount(); ++Row)
        CheckGridAdv(Grid, Row, Grid->Cells(4, Row) == "Yes");
}

void TfrmOptionsMain::LoadExceptGrid()
{
    gridExcept->UnHideColumn(6);
    LoadOrSetAside(gridExcept, RuleFile("except.lst"));
    if (gridExcept->ColCount() > 7)
        gridExcept->DeleteColumns(7, gridExcept->ColCount() - 7);
    else if (gridExcept->ColCount() < 6)
        gridExcept->InsertColumns(5, 2); // a list from before the pictures
    if (gridExcept->ColCount() < 7)
        gridExcept->SetColCount(7);
    for (int Row = 1; Row < gridExcept->RowCount(); ++Row) {
        const std::string Index = gridExcept->Cells(6, Row);
        try {
            gridExcept->AddCellImageIndex(5, Row, Index.empty() ? 3 : StrToIntDef(Index, 3),
                                          ihpBeforeText, ivpCentre);
        } catch (const Exception&) {
        }
    }
    gridExcept->HideColumn(6);
}

void TfrmOptionsMain::readSettings()
{
    THourGlass Busy;
    LoadRuleGrid(gridSubject, RuleFile("subj.lst"));
    LoadRuleGrid(gridHeader, RuleFile("header.lst"));
    LoadRuleGrid(gridFrom, RuleFile("from.lst"));
    LoadExceptGrid();
    ReadIni();
}

std::vector<TSetting> TfrmOptionsMain::StoredOptions()
{
    const std::string None("0");
    return {
        {"Smaller", "QSmaller", false, CheckedOf(cbSmaller)},
        {"Smaller", "Num", 100, IntegerOf(nSmaller)},
        {"Smaller", "Check", true, RadioPairOf(rbSmallerCheck, rbSmallerQuestion)},
        {"Larger", "QLarger", false, CheckedOf(cbLarger)},
        {"Larger", "Num", 20000, IntegerOf(nLarger)},
        {"Larger", "Check", true, RadioPairOf(rbLargerCheck, rbLargerQuestion)},
        {"Known", "QMonitor", true, CheckedOf(cbKnownSpammers)},
        {"Known", "Valid", false, CheckedOf(cbValid)},
        // "Question" holds the state of the check-mark button.
        {"Known", "Question", false, RadioPairOf(rbCheck, rbQuestion)},
        {"Known", "Num", None, CaptionOf(edUnknown)},
        {"Ascii", "QMonitor", true, CheckedOf(cbAscii)},
        {"Ascii", "Question", true, RadioPairOf(rbAsciiQuestion, rbAsciiCheck)},
        {"Ascii", "Num", None, CaptionOf(edAscii)},
        {"Ascii", "Range", 0, IntegerOf(AsciiRange)},
        {"WhiteList", "QOnly", false, CheckedOf(cbWhite)},
    };
}

void TfrmOptionsMain::ReadIni()
{
    TIniFile Ini(IniFile());
    LoadSettings(Ini, StoredOptions());
    pnlValid->SetVisible(cbValid->Checked());
}

void TfrmOptionsMain::WriteIni()
{
    TIniUpdate Ini(IniFile());
    SaveSettings(Ini, StoredOptions());
    Ini.Commit();
}

std::vector<std::string> TfrmOptionsMain::Savesettings()
{
    THourGlass Busy;
    // The five files share one sync of their folder, made when all are renamed.
    TAtomicWriteBatch Batch;
    std::vector<std::string> Failures;
    struct TRuleFile {
        TAdvStringGrid* Grid;
        const char* Name;
    };
    for (const TRuleFile& L :
         {TRuleFile{gridSubject, "subj.lst"}, TRuleFile{gridHeader, "header.lst"},
          TRuleFile{gridFrom, "from.lst"}, TRuleFile{gridExcept, "except.lst"}}) {
        const std::string FileName = RuleFile(L.Name);
        try {
            L.Grid->SaveToFile(FileName);
        } catch (const Exception& E) {
            Failures.push_back(FileName + ": " + E.Message());
        }
    }
    try {
        WriteIni();
    } catch (const Exception& E) {
        Failures.push_back(IniFile() + ": " + E.Message());
    }
    FSaveFailures = Failures;
    return Failures;
}
