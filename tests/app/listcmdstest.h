// tests/app/listcmdstest.h: the main window with a mailbox listed from Dovecot, for
// the tests of the list commands and the message views: rows to select, verdicts to read, rules
// to set in the live grids, rule files to read back and the modal windows the commands open.
#pragma once

#include "controls/decor/explbtn.h"
#include "tests/app/gridcells.h"
#include "tests/app/mainfixture.h"
#include "tests/app/modaldriver.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class TListFixture : public TMainFixture {
protected:
    void TearDown() override
    {
        Script.reset();
        TMainFixture::TearDown();
    }

    // Lists Messages from slot 1, with the rules Rules puts into the live grids first.
    void List(const std::vector<std::string>& Messages,
              const std::function<void()>& Rules = nullptr)
    {
        SharedDovecot().WriteMailbox(Messages);
        SetDovecotSlot(1);
        SetPreferred(1);
        Start();
        if (Rules)
            Rules();
        Check();
        ASSERT_EQ(Main->ListView1->Items()->Count(), static_cast<int>(Messages.size()))
            << testing::PrintToString(DialogTexts());
    }
    TListItem* Row(int I) const { return Main->ListView1->Items()->Item(I); }
    // Exactly these rows selected.
    void Select(std::initializer_list<int> Rows)
    {
        for (int I = 0; I < Main->ListView1->Items()->Count(); ++I)
            Row(I)->SetSelected(false);
        for (int I : Rows)
            Row(I)->SetSelected(true);
    }
    std::vector<int> Verdicts() const
    {
        std::vector<int> Result;
        for (int I = 0; I < Main->ListView1->Items()->Count(); ++I)
            Result.push_back(Row(I)->StateIndex());
        return Result;
    }
    // Subject rule row R of the live grid, not case-sensitive, with no hits yet.
    void SubjectRule(int R, const std::string& Operator, const std::string& Text, bool Delete)
    {
        SetRuleRow(Options->gridSubject, R, {Operator, Text, "No", Delete ? "Yes" : "No", "0"});
    }
    // Rows from 1 of a rule file as the commands saved it, columns FirstCol to LastCol.
    std::vector<std::vector<std::string>> SavedRows(const std::string& File, int FirstCol,
                                                    int LastCol)
    {
        return RuleFileRows(Program.Path() + File, FirstCol, LastCol);
    }
    // From here a modal window that no step plays fails the test instead of waiting forever.
    void FailOnUnplayedWindow()
    {
        if (!Script)
            Script = std::make_unique<TModalScript>();
    }
    // Act plays the next modal window of class TWindow that the main window opens.
    template <class TWindow>
    void OnWindow(std::function<void(TWindow*)> Act)
    {
        FailOnUnplayedWindow();
        Script->Then([this, Act] {
            TWindow* Window = nullptr;
            for (int I = 0; I < Main->ComponentCount() && Window == nullptr; ++I)
                Window = dynamic_cast<TWindow*>(Main->Components(I));
            ASSERT_NE(Window, nullptr);
            Act(Window);
        });
    }

    std::unique_ptr<TModalScript> Script;
};

} // namespace TestSupport
