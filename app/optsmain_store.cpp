// app/optsmain_store.cpp: the spam settings kept on disk: the four rule files and tarnWick.ini
// of the program folder.
#include "app/hourglass.h"
#include "app/optsmain.h"

#include "app/rmmain.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/iniupdate.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"

#include <cstdio>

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

void TfrmOptionsMain::ReadIni()
{
    TIniFile Ini(IniFile());
    cbSmaller->SetChecked(Ini.ReadBool("Smaller", "QSmaller", false));
    nSmaller->SetIntegerValue(Ini.ReadInteger("Smaller", "Num", 100));
    rbSmallerCheck->SetChecked(Ini.ReadBool("Smaller", "Check", true));
    rbSmallerQuestion->SetChecked(!rbSmallerCheck->Checked());
    cbLarger->SetChecked(Ini.ReadBool("Larger", "QLarger", false));
    nLarger->SetIntegerValue(Ini.ReadInteger("Larger", "Num", 20000));
    rbLargerCheck->SetChecked(Ini.ReadBool("Larger", "Check", true));
    rbLargerQuestion->SetChecked(!rbLargerCheck->Checked());
    cbKnownSpammers->SetChecked(Ini.ReadBool("Known", "QMonitor", true));
    cbValid->SetChecked(Ini.ReadBool("Known", "Valid", false));
    // "Question" holds the state of the check-mark button.
    rbCheck->SetChecked(Ini.ReadBool("Known", "Question", false));
    rbQuestion->SetChecked(!rbCheck->Checked());
    edUnknown->SetCaption(Ini.ReadString("Known", "Num", "0"));
    cbAscii->SetChecked(Ini.ReadBool("Ascii", "QMonitor", true));
    rbAsciiQuestion->SetChecked(Ini.ReadBool("Ascii", "Question", true));
    rbAsciiCheck->SetChecked(!rbAsciiQuestion->Checked());
    edAscii->SetCaption(Ini.ReadString("Ascii", "Num", "0"));
    AsciiRange = Ini.ReadInteger("Ascii", "Range", 0);
    cbWhite->SetChecked(Ini.ReadBool("WhiteList", "QOnly", false));
    pnlValid->SetVisible(cbValid->Checked());
}

void TfrmOptionsMain::WriteIni()
{
    TIniUpdate Ini(IniFile());
    Ini.WriteBool("Smaller", "QSmaller", cbSmaller->Checked());
    Ini.WriteInteger("Smaller", "Num", nSmaller->GetIntegerValue());
    Ini.WriteBool("Smaller", "Check", rbSmallerCheck->Checked());
    Ini.WriteBool("Larger", "QLarger", cbLarger->Checked());
    Ini.WriteInteger("Larger", "Num", nLarger->GetIntegerValue());
    Ini.WriteBool("Larger", "Check", rbLargerCheck->Checked());
    Ini.WriteBool("Known", "QMonitor", cbKnownSpammers->Checked());
    Ini.WriteBool("Known", "Valid", cbValid->Checked());
    Ini.WriteBool("Known", "Question", rbCheck->Checked());
    Ini.WriteString("Known", "Num", edUnknown->Caption());
    Ini.WriteBool("Ascii", "QMonitor", cbAscii->Checked());
    Ini.WriteBool("Ascii", "Question", rbAsciiQuestion->Checked());
    Ini.WriteString("Ascii", "Num", edAscii->Caption());
    Ini.WriteInteger("Ascii", "Range", AsciiRange);
    Ini.WriteBool("WhiteList", "QOnly", cbWhite->Checked());
    Ini.Commit();
}

std::vector<std::string> TfrmOptionsMain::Savesettings()
{
    THourGlass Busy;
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
