// tests/app/rulestest.h: the main window and the spam settings window in a program folder of
// their own, with rule rows written straight into the grids and messages listed the way the
// listing holds them: header lines in the POP3 component's info list and the row filled from
// them by the listing's own row filling.
#pragma once

#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "mail/mspars.h"
#include "mail/mspop3.h"
#include "mail/mspop3cl.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace RulesTest {

// Header lines, one per element, as received.
using THeader = std::vector<std::string>;

// Adds message Header to the component's info list and fills its row as a listing does.
inline TListItem* ListMessage(TfrmMain* Main, const THeader& Header, int Size = 1000)
{
    auto Info = std::make_unique<ZevRemoteInfoItem>();
    for (const std::string& Line : Header)
        Info->Headers()->Add(Line);
    Info->Size = Size;
    TListItem* Item = Main->ListView1->Items()->Add();
    FillMessageRow(Item, MessageRowTexts(*Info->Headers(), Size));
    Main->msRemotePOP1->RemoteInfo()->Add(std::move(Info));
    return Item;
}

// A message with the usual fields.
inline THeader Message(const std::string& From, const std::string& Subject,
                       const std::vector<std::string>& More = {})
{
    THeader Lines{"Return-Path: <x@y.test>", "From: " + From, "To: me@home.test",
                  "Subject: " + Subject, "Date: Mon, 3 Sep 2001 10:00:00 +0000"};
    Lines.insert(Lines.end(), More.begin(), More.end());
    return Lines;
}

class RulesFixture : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
        Main = new TfrmMain(&App);
        Opts = new TfrmOptionsMain(&App);
        for (TAdvStringGrid* Grid : Grids())
            Clear(Grid);
        for (TCheckBox* Box : {Opts->cbWhite, Opts->cbSmaller, Opts->cbLarger, Opts->cbAscii,
                               Opts->cbValid, Opts->cbKnownSpammers})
            Box->SetChecked(false);
        Main->lbKnown->Items()->Clear();
        Main->ResetDomainLookups();
    }
    void TearDown() override
    {
        delete Opts;
        delete Main;
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }

    std::vector<TAdvStringGrid*> Grids() const
    {
        return {Opts->gridSubject, Opts->gridFrom, Opts->gridHeader, Opts->gridExcept};
    }
    static void Clear(TAdvStringGrid* Grid)
    {
        for (int R = 1; R < Grid->RowCount(); ++R)
            for (int C = 0; C < 7; ++C)
                Grid->SetCells(C, R, "");
        Grid->SetRowCount(2);
    }
    // Appends a rule row: Cells from column From on. Returns the row.
    static int AddRow(TAdvStringGrid* Grid, const std::vector<std::string>& Cells, int From)
    {
        int Row = 1;
        while (Row < Grid->RowCount() && !Grid->Cells(From == 0 ? 0 : 1, Row).empty())
            ++Row;
        if (Row >= Grid->RowCount())
            Grid->SetRowCount(Row + 1);
        for (std::size_t I = 0; I < Cells.size(); ++I)
            Grid->SetCells(From + static_cast<int>(I), Row, Cells[I]);
        return Row;
    }
    // Operator, match, case, delete (hits start at 0).
    int Subject(const std::string& Op, const std::string& Match, bool Case, bool Delete)
    {
        return AddRow(Opts->gridSubject,
                      {Op, Match, Case ? "Yes" : "No", Delete ? "Yes" : "No", "0"}, 1);
    }
    int Sender(const std::string& Target, const std::string& Op, const std::string& Match,
               bool Delete)
    {
        return AddRow(Opts->gridFrom, {Target, Op, Match, Delete ? "Yes" : "No", "0"}, 1);
    }
    int Header(const std::string& Op, const std::string& Match, bool Case, bool Delete)
    {
        return AddRow(Opts->gridHeader,
                      {Op, Match, Case ? "Yes" : "No", Delete ? "Yes" : "No", "0"}, 1);
    }
    int White(const std::string& Target, const std::string& Op, const std::string& Match, bool Case,
              const std::string& Image = "")
    {
        return AddRow(Opts->gridExcept, {Target, Op, Match, Case ? "Yes" : "No", "0", "", Image},
                      0);
    }
    static std::string Hits(TAdvStringGrid* Grid, int Row)
    {
        return Grid->Cells(Grid->Name() == "gridExcept" ? 4 : 5, Row);
    }

    TListItem* List(const THeader& Header, int Size = 1000)
    {
        return ListMessage(Main, Header, Size);
    }
    // A listing's two judgings: each row as it arrives, then all rows at the end.
    void JudgeListing()
    {
        for (int R = 0; R < Main->ListView1->Items()->Count(); ++R)
            Main->MarkForDeletion(R);
        Main->MarkForDeletion(-1);
    }
    int Verdict(int Row) const { return Main->ListView1->Items()->Item(Row)->StateIndex(); }
    // The reasons of row Row, as the "Why" command gets them.
    std::vector<std::string> Reasons(int Row)
    {
        Main->memoWhy->Lines()->Clear();
        Main->WhyMode = true;
        Main->MarkForDeletion(Row);
        Main->WhyMode = false;
        std::vector<std::string> Out;
        for (int I = 0; I < Main->memoWhy->Lines()->Count(); ++I)
            Out.push_back(Main->memoWhy->Lines()->Strings(I));
        return Out;
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TScriptedDialogs Dialogs;
    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Opts = nullptr;
};

} // namespace RulesTest
