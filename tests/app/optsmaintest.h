// tests/app/optsmaintest.h: the spam settings window made in a program folder of its own, with
// the main window it leans on, scripted boxes and a registry of its own.
#pragma once

#include "app/optsmain.h"
#include "app/rmmain.h"
#include "controls/grid/advgrid.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

class SpamSettingsTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
        Main = new TfrmMain(&App);
    }
    void TearDown() override
    {
        delete Form;
        delete Main;
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }
    // The window as the program creates it: reading the program folder at once.
    TfrmOptionsMain* Make()
    {
        delete Form;
        Form = new TfrmOptionsMain(&App);
        return Form;
    }
    std::string Fixture(const std::string& Name) const
    {
        return TestSupport::ReadAll(std::string(TARNWICK_FIXTURES) + "/app/spam/" + Name);
    }
    void Install(const std::string& FixtureName, const std::string& As)
    {
        TestSupport::WriteAll(Folder + As, Fixture(FixtureName));
    }
    // Column C of every row, heading included.
    static std::vector<std::string> Column(TAdvStringGrid* Grid, int C)
    {
        std::vector<std::string> Out;
        for (int R = 0; R < Grid->RowCount(); ++R)
            Out.push_back(Grid->Cells(C, R));
        return Out;
    }
    static int Image(TAdvStringGrid* Grid, int C, int R)
    {
        TCellGraphic* G = Grid->GetCellGraphic(C, R);
        return G == nullptr ? -1 : G->CellIndex;
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TScriptedDialogs Dialogs;
    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Form = nullptr;
};
