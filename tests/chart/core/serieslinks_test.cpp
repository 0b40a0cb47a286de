// Sources and dependants of a series: each recalculation flag, the update bracket with one
// refresh and one chart event, the data-source errors, circular chains, and freeing a source
// or a series that has dependants.
#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/serieslinks.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;
using TestSupport::MessageOfThrown;

namespace SeriesLinksTest {

// The series events a chart broadcasts, as "code:series name".
class TSeriesEventLog : public IChartEventSink {
public:
    // Only series events are logged; any other event kind fails the dynamic_cast and is ignored. A
    // series event without a series logs an empty name after the colon.
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        if (auto E = dynamic_cast<TTeeSeriesEvent*>(Event))
            Log.push_back(std::to_string(E->Event) + ":" +
                          (E->Series != nullptr ? E->Series->Name() : std::string()));
    }
    std::vector<std::string> Log;
};

// A form with a chart, a source series and a dependant fed from it.
struct TLinkedPair {
    // Form is declared first so that it already exists when the following member initializers pass
    // its address as the owner.
    TComponent Form{nullptr};
    TTestAxisPanel* Chart = new TTestAxisPanel(&Form);
    TRecordingSeries* Source = new TRecordingSeries(&Form);
    TRecordingSeries* Dependant = new TRecordingSeries(&Form);

    TLinkedPair()
    {
        Source->SetName("Source");
        Dependant->SetName("Dependant");
        // Both series get the chart before SetDataSource, because setting a source without a
        // ParentChart throws (see DataSourceErrors).
        Source->SetParentChart(Chart);
        Dependant->SetParentChart(Chart);
        Source->AddY(1, "a");
        Source->AddY(2, "b");
        // The dependant takes a copy of the source's two points, including the labels, and both
        // series record the link.
        Dependant->SetDataSource(Source);
    }
};

} // namespace SeriesLinksTest

using SeriesLinksTest::TLinkedPair;
using SeriesLinksTest::TSeriesEventLog;

TEST(SeriesLinks, SettingASourceCopiesItsPointsAndLinksBothWays)
{
    TLinkedPair P;
    EXPECT_EQ(PointsOf(*P.Dependant), PointsOf(*P.Source));
    EXPECT_EQ(P.Dependant->PointLabel(1), "b");
    EXPECT_EQ(P.Dependant->DataSource(), P.Source);
    EXPECT_EQ(P.Source->Dependants(), std::vector<TChartSeries*>{P.Dependant});
}

TEST(SeriesLinks, EachRecalcFlagDecidesWhatTheDependantFollows)
{
    struct Case {
        const char* Name;
        TSeriesRecalcOption Flag;
        std::function<void(TChartSeries&)> Change;
        // Example for insert: the source grows from 2 to 3 points. A dependant with rOnInsert
        // follows it to 3, and one without it stays at 2.
        int CountWith;    // the dependant's points with the flag
        int CountWithout; // and without it
    };
    const std::vector<Case> Cases = {
        {"insert", rOnInsert, [](TChartSeries& S) { S.AddY(3); }, 3, 2},
        {"delete", rOnDelete, [](TChartSeries& S) { S.DeletePoint(0); }, 1, 2},
        {"clear", rOnClear, [](TChartSeries& S) { S.Clear(); }, 0, 2},
        {"modify", rOnModify, [](TChartSeries& S) { S.ExchangePoints(0, 1); }, 2, 2},
    };
    for (const Case& C : Cases) {
        for (bool With : {true, false}) {
            TLinkedPair P;
            // All four flags are set, and then only the flag under test is removed, so each case
            // isolates a single flag.
            TSeriesRecalcOptions Options{rOnDelete, rOnModify, rOnInsert, rOnClear};
            if (!With)
                Options.Exclude(C.Flag);
            P.Dependant->SetRecalcOptions(Options);
            // Unordered, so a rebuild keeps the source's order.
            P.Dependant->XValues()->SetOrder(loNone);
            C.Change(*P.Source);
            EXPECT_EQ(P.Dependant->Count(), With ? C.CountWith : C.CountWithout)
                << C.Name << (With ? " with" : " without");
            // Exchanging keeps the count at 2 either way, so here the follow is visible only in
            // the first value.
            if (C.Flag == rOnModify) {
                // The source's first point now holds 2; only a follower sees it.
                EXPECT_EQ(P.Dependant->YValues()->Value(0), With ? 2 : 1) << C.Name;
            }
        }
    }
}

// The brackets nest. The inner EndUpdate changes nothing visible, and only the outer one rebuilds
// the dependant, from 2 to 2 + 5 = 7 points.
TEST(SeriesLinks, AnUpdateBracketSendsOneRefreshAndOneChartEvent)
{
    TLinkedPair P;
    TSeriesEventLog Events;
    P.Chart->AddListener(&Events);
    int Cleared = 0;
    P.Dependant->OnClearValues = [&](TChartSeries*) { ++Cleared; };
    P.Source->BeginUpdate();
    P.Source->BeginUpdate();
    for (int I = 0; I < 5; ++I)
        P.Source->AddY(10 + I);
    P.Source->EndUpdate();
    EXPECT_EQ(P.Dependant->Count(), 2);
    EXPECT_TRUE(Events.Log.empty());
    P.Source->EndUpdate();
    EXPECT_EQ(P.Dependant->Count(), 7);
    EXPECT_EQ(Cleared, 1); // one rebuild
    // The dependant's own rebuild closes a bracket of its own.
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"6:Dependant", "6:Source"}));
    P.Source->EndUpdate(); // a bracket already closed sends nothing more
    EXPECT_EQ(Events.Log.size(), 2u);
    // Events is declared after P, so it is destroyed first; it is taken off the chart's listeners
    // while it still exists.
    P.Chart->RemoveListener(&Events);
}

TEST(SeriesLinks, DataSourceErrors)
{
    TComponent Form(nullptr);
    auto* Chart = new TTestAxisPanel(&Form);
    auto* A = new TRecordingSeries(&Form);
    auto* B = new TRecordingSeries(&Form);
    auto* Stranger = new TComponent(&Form);
    A->SetName("A");
    Stranger->SetName("Stranger");
    // B has no ParentChart yet, so the source cannot be checked at all.
    EXPECT_EQ(MessageOfThrown<ChartException>([&] { B->SetDataSource(A); }),
              "No ParentChart to validate DataSource");
    B->SetParentChart(Chart);
    // A component that is not a series is refused, and the message names it.
    EXPECT_EQ(MessageOfThrown<ChartException>([&] { B->SetDataSource(Stranger); }),
              "No valid DataSource: Stranger");
    // B as its own source is refused too; B has no name, so the message ends with nothing after
    // the colon.
    EXPECT_EQ(MessageOfThrown<ChartException>([&] { B->SetDataSource(B); }),
              "No valid DataSource: ");
    // None of the refused calls left a source behind.
    EXPECT_EQ(B->DataSource(), nullptr);
}

TEST(SeriesLinks, ACircularChainOfThreeIsRefused)
{
    TComponent Form(nullptr);
    auto* Chart = new TTestAxisPanel(&Form);
    std::vector<TRecordingSeries*> S;
    for (const char* Name : {"S1", "S2", "S3"}) {
        S.push_back(new TRecordingSeries(&Form));
        S.back()->SetName(Name);
        S.back()->SetParentChart(Chart);
    }
    S[0]->AddY(5);
    // This builds the chain S0 → S1 → S2; S2 receives S0's single point through S1.
    S[1]->SetDataSource(S[0]);
    S[2]->SetDataSource(S[1]);
    EXPECT_EQ(S[2]->Count(), 1);
    // Feeding S0 from S2 would close a loop of three, and feeding it from S1 a loop of two; both
    // are refused.
    EXPECT_EQ(MessageOfThrown<ChartException>([&] { S[0]->SetDataSource(S[2]); }),
              "Circular Series dependences are not allowed");
    EXPECT_EQ(MessageOfThrown<ChartException>([&] { S[0]->SetDataSource(S[1]); }),
              "Circular Series dependences are not allowed");
    EXPECT_EQ(S[0]->DataSource(), nullptr);
    // The refused calls registered no dependants, so the chain is exactly as it was.
    EXPECT_TRUE(S[2]->Dependants().empty());
}

TEST(SeriesLinks, AFreedSourceLeavesItsDependantsWithoutIt)
{
    TLinkedPair P;
    auto* Second = new TRecordingSeries(&P.Form);
    Second->SetParentChart(P.Chart);
    Second->SetDataSource(P.Source);
    // Deleting the source directly, while Form still owns it, must detach it from both of its
    // dependants.
    delete P.Source;
    for (TRecordingSeries* D : {P.Dependant, Second}) {
        EXPECT_EQ(D->DataSource(), nullptr);
        EXPECT_TRUE(D->DataSources().empty());
        // Losing the source also empties each dependant's points.
        EXPECT_EQ(D->Count(), 0);
    }
    // Only the source left the chart; Dependant and Second remain.
    EXPECT_EQ(P.Chart->SeriesCount(), 2);
}

TEST(SeriesLinks, AFreedDependantLeavesItsSource)
{
    TLinkedPair P;
    delete P.Dependant;
    EXPECT_TRUE(P.Source->Dependants().empty());
    P.Source->AddY(3); // would reach the freed dependant
    EXPECT_EQ(P.Source->Count(), 3);
    // The chart's series count drops to 1 once the dependant is freed.
    EXPECT_EQ(P.Chart->SeriesCount(), 1);
}

TEST(SeriesLinks, FreeingTheChartDetachesEverySeries)
{
    TComponent Form(nullptr);
    // The chart has no owner, so Form's only components are A and B. A count of 0 afterwards shows
    // that both series were freed with the chart and left Form's list.
    auto* Chart = new TTestAxisPanel(nullptr);
    auto* A = new TRecordingSeries(&Form);
    auto* B = new TRecordingSeries(&Form);
    A->SetParentChart(Chart);
    B->SetParentChart(Chart);
    A->AddY(1);
    B->SetDataSource(A);
    delete Chart; // frees its series with it
    EXPECT_EQ(Form.ComponentCount(), 0);
}

TEST(SeriesLinks, TheFirstSourceOfACandidateIsCheckedUpTheChain)
{
    TRecordingSeries A;
    TRecordingSeries B;
    TRecordingSeries C;
    B.AddSource(&A);
    C.AddSource(&B);
    // The call throws when walking first sources up from the second argument reaches the first. C
    // → B → A reaches A, and so does B → A. A has no source, so checking C against A passes.
    EXPECT_THROW(CheckCircularSource(&A, &C), ChartException);
    EXPECT_THROW(CheckCircularSource(&A, &B), ChartException);
    EXPECT_NO_THROW(CheckCircularSource(&C, &A));
    // A loop already there ends the walk instead of running round it.
    A.AddSource(&C);
    TRecordingSeries D;
    EXPECT_NO_THROW(CheckCircularSource(&D, &A));
}
