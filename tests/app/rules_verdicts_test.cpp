// A listing's judging of every row gives each row the outcome its own judging gave just before
// (verdict, hit counters, the non-English counter) only while nothing that judging read has
// changed: whatever changes in between, the outcome is the one of judging every row again.
#include "tests/app/rulestest.h"

#include <functional>

using RulesTest::Message;
using RulesTest::RulesFixture;

namespace {

class VerdictReuse : public RulesFixture {
protected:
    struct TOutcome {
        std::vector<int> Verdicts;
        std::vector<std::string> Hits; // every rule row's counter, grid by grid
        std::string NonEnglish;
        bool operator==(const TOutcome&) const = default;
    };

    // Rules that hit the messages below in every way a verdict can come about.
    void MakeRules()
    {
        Subject("Contains", "offer", false, false);
        Subject("Contains (whole word)", "cheap", false, true);
        Subject("Starts with", "", false, false); // hits every message
        Sender("Domain name", "Equals", "b.test", false);
        Sender("E-mail address", "All numeric", "", true);
        Header("Contains", "X-Bulk: yes", false, false);
        Header("Contains", "x-bulk", false, true);
        Header("Sender", "does not match Reply-to", false, false);
        White("E-mail address", "Equals", "friend@", false, "5");
        White("Subject", "Contains", "invoice", false);
        Opts->cbSmaller->SetChecked(true);
        Opts->nSmaller->SetIntegerValue(100);
        Opts->cbKnownSpammers->SetChecked(true);
        Main->lbKnown->Items()->Add("known.test");
    }
    void ListMessages()
    {
        List(Message("a@b.test", "an offer"));
        List(Message("123@c.test", "hello"));
        List(Message("friend@d.test", "cheap offer"));
        List(Message("x@known.test", "news", {"X-Bulk: yes"}));
        List(Message("y@e.test", "cheap watches", {"X-Bulk: yes", "Reply-To: z@f.test"}));
        List(Message("q@g.test", "the invoice"), 50);
        List(Message("r@h.test", "=?ISO-8859-1?Q?=E9=E9=E9?="), 50);
        List(Message("s@b.test", "plain"), 5000);
    }

    // A listing's judgings from fresh verdicts, counters and settings, Change made between
    // them.
    TOutcome Listing(bool Reuse, const std::function<void()>& Change)
    {
        Listing(Reuse, Change, [this] {
            MakeRules();
            ListMessages();
        });
        return Outcome();
    }
    void Listing(bool Reuse, const std::function<void()>& Change, const std::function<void()>& Make)
    {
        for (TAdvStringGrid* Grid : Grids())
            Clear(Grid);
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        Main->lbKnown->Items()->Clear();
        for (TCheckBox* Box : {Opts->cbWhite, Opts->cbLarger, Opts->cbAscii})
            Box->SetChecked(false);
        Opts->edAscii->SetCaption("0");
        Make();
        Main->VerdictReuseOn = Reuse;
        Main->ForgetJudgedRows();
        TListItems* Items = Main->ListView1->Items();
        for (int R = 0; R < Items->Count(); ++R)
            Main->MarkForDeletion(R);
        Change();
        Main->MarkForDeletion(-1);
        Main->VerdictReuseOn = true;
    }
    TOutcome Outcome()
    {
        TListItems* Items = Main->ListView1->Items();
        TOutcome Out;
        for (int R = 0; R < Items->Count(); ++R)
            Out.Verdicts.push_back(Verdict(R));
        for (TAdvStringGrid* Grid : Grids())
            for (int R = 1; R < Grid->RowCount(); ++R)
                Out.Hits.push_back(Hits(Grid, R));
        Out.NonEnglish = Opts->edAscii->Caption();
        return Out;
    }
};

TEST_F(VerdictReuse, WhateverChangesBetweenTheJudgingsTheOutcomeIsThatOfJudgingAgain)
{
    TListItems* Items = Main->ListView1->Items();
    const struct {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"nothing", [] {}},
        {"a subject rule's text", [&] { Opts->gridSubject->SetCells(2, 1, "news"); }},
        {"a subject rule's delete flag", [&] { Opts->gridSubject->SetCells(4, 1, "Yes"); }},
        {"a sender rule added", [&] { Sender("Real name", "Is blank", "", false); }},
        {"a header rule's case flag", [&] { Opts->gridHeader->SetCells(3, 2, "Yes"); }},
        {"a white-list rule's picture", [&] { Opts->gridExcept->SetCells(6, 1, "7"); }},
        {"a verdict the user set", [&] { Items->Item(0)->SetStateIndex(0); }},
        {"a verdict the user cleared", [&] { Items->Item(4)->SetStateIndex(-1); }},
        {"a row's subject", [&] { Items->Item(0)->SetCaption("cheap"); }},
        {"a row's size", [&] { Items->Item(7)->SubItems()->SetStrings(2, "10"); }},
        {"a row's address", [&] { Items->Item(2)->SubItems()->SetStrings(0, "x@b.test"); }},
        {"a row's sender name", [&] { Items->Item(3)->SubItems()->SetStrings(1, "Cheap"); }},
        {"a row's texts set to what they were",
         [&] { Items->Item(0)->SetCaption(Items->Item(0)->Caption()); }},
        {"the size limit", [&] { Opts->nSmaller->SetIntegerValue(6000); }},
        {"the larger limit on", [&] { Opts->cbLarger->SetChecked(true); }},
        {"the non-English rule on", [&] { Opts->cbAscii->SetChecked(true); }},
        {"white list only", [&] { Opts->cbWhite->SetChecked(true); }},
        {"the known list", [&] { Main->lbKnown->Items()->Add("b.test"); }},
        {"the known rule off", [&] { Opts->cbKnownSpammers->SetChecked(false); }},
        {"a hit count edited", [&] { Opts->gridSubject->SetCells(5, 1, "40"); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TOutcome Again = Listing(false, Case.Change);
        const TOutcome Reused = Listing(true, Case.Change);
        EXPECT_EQ(Reused.Verdicts, Again.Verdicts);
        EXPECT_EQ(Reused.Hits, Again.Hits);
        EXPECT_EQ(Reused.NonEnglish, Again.NonEnglish);
    }
}

// A listing's notes serve the judging of every row that ends it and nothing after: neither the
// end of that judging nor the start of a listing leaves one that a later judging of every row
// takes, though the rows, the place of their header lines and the rules stay the same.
TEST_F(VerdictReuse, NotesServeOnlyTheJudgingThatEndsTheirListing)
{
    TListItems* Items = Main->ListView1->Items();
    const auto Judged = [&](bool Reuse, bool NextListing) {
        Listing(
            Reuse, [] {},
            [this] {
                MakeRules();
                ListMessages();
            });
        Main->VerdictReuseOn = Reuse;
        if (NextListing) {
            for (int R = 0; R < Items->Count(); ++R)
                Main->MarkForDeletion(R);
            Main->ForgetJudgedRows();
        }
        // "s@b.test", marked with a question, gains a bulk mark, for which it is deleted.
        Main->msRemotePOP1->RemoteInfo()->GetItem(7)->Headers()->Add("X-Bulk: yes");
        Main->MarkForDeletion(-1);
        Main->VerdictReuseOn = true;
        return Outcome();
    };
    for (const bool NextListing : {false, true}) {
        SCOPED_TRACE(NextListing ? "a listing started" : "after the judging of every row");
        const TOutcome Again = Judged(false, NextListing);
        EXPECT_EQ(Again.Verdicts[7], 0); // deleted
        const TOutcome Reused = Judged(true, NextListing);
        EXPECT_EQ(Reused.Verdicts, Again.Verdicts);
        EXPECT_EQ(Reused.Hits, Again.Hits);
    }
}

// The counts of a listing as the rules give them: a rule that hits a message counts once
// when the message ends marked for deletion (its second judging stops before the rule), twice
// otherwise; a white-list rule and the non-English counter count at both judgings.
TEST_F(VerdictReuse, AListingCountsEachRuleAsItsTwoJudgingsDo)
{
    for (const bool Reuse : {false, true}) {
        SCOPED_TRACE(Reuse ? "reused" : "judged again");
        Listing(
            Reuse, [] {},
            [this] {
                Subject("Contains", "offer", false, false);
                Subject("Contains", "cheap", false, true);
                White("E-mail address", "Equals", "friend@", false);
                Opts->cbAscii->SetChecked(true);
                Opts->rbAsciiQuestion->SetChecked(true);
                List(Message("a@b.test", "an offer"));
                List(Message("c@d.test", "cheap offer"));
                List(Message("friend@e.test", "cheap"));
                List(Message("r@h.test", "=?ISO-8859-1?Q?=E9t=E9?="));
            });
        const TOutcome Out = Outcome();
        EXPECT_EQ(Out.Verdicts, (std::vector<int>{1, 0, 3, 1}));
        EXPECT_EQ(Out.Hits, (std::vector<std::string>{"3", "1", "", "", "2"}));
        EXPECT_EQ(Out.NonEnglish, "2");
    }
}

} // namespace
