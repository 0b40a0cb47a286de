// app/chartit_fill.cpp: the statistics window filled from the log: the record lists, the grids'
// rows, the series and the pie, for the chosen mailbox and range.
#include "app/chartit.h"

#include "chart/core/barseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "controls/grid/advgrid.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/progressbar.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

// Puts a tab between fields, with none at either end. For example, {"3","a","b"} gives "3\ta\tb".
template <std::size_t N>
std::string TabJoined(const std::array<std::string, N>& Fields)
{
    std::string Line;
    for (std::size_t I = 0; I < N; ++I) {
        if (I > 0)
            Line += '\t';
        Line += Fields[I];
    }
    return Line;
}

template <std::size_t N>
void FillRows(TAdvStringGrid* Grid, const std::vector<std::array<std::string, N>>& Rows)
{
    // Row 0 holds the headings and is never written here. The data rows start at 1.
    Grid->BeginUpdate();
    // An empty grid keeps one empty data row.
    Grid->ClearRows(1, Grid->RowCount() - 1);
    // Sets one row per record plus the heading row. For example, 3 rows give a count of 4, and 0
    // rows give 2.
    Grid->SetRowCount(std::max<int>(2, static_cast<int>(Rows.size()) + 1));
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < N; ++C)
            Grid->SetCells(static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
    Grid->EndUpdate();
}

template <std::size_t N>
void AddCounts(TChartSeries* Series, const std::array<std::int64_t, N>& Counts,
               const std::function<std::string(int)>& Label)
{
    for (std::size_t I = 0; I < N; ++I)
        Series->AddPoint(static_cast<double>(I), static_cast<double>(Counts[I]),
                         Label(static_cast<int>(I)));
}

// Points arrives by value, so sorting it leaves the caller's table as it was.
void AddDays(TLineSeries* Series, std::vector<TStatsDayPoint> Points)
{
    // The series keeps its points in day order, a point added before others moving them all:
    // added in that order (equal days as they came), each goes at the end.
    std::stable_sort(
        Points.begin(), Points.end(),
        [](const TStatsDayPoint& A, const TStatsDayPoint& B) { return A.Day < B.Day; });
    for (const TStatsDayPoint& Point : Points)
        Series->AddPoint(Point.Day, static_cast<double>(Point.Value));
    // A line needs two days: a lone day shows as its point.
    Series->Pointer()->SetVisible(Series->Count() == 1);
}

// Entries are added in the order given. The inverted left axis of the top-ten charts puts the
// first one at the top.
void AddTop(TChartSeries* Series, const std::vector<TStatsTopEntry>& Entries)
{
    for (const TStatsTopEntry& Entry : Entries)
        Series->AddValue(static_cast<double>(Entry.Count), Entry.Text);
}

} // namespace

// Reads the log into FLog and refills both hidden lists and the mailbox choice. It returns false
// after showing an error when the file is missing or cannot be opened.
bool TfrmChart::readInLogFile()
{
    ListBox1->Items()->Clear();
    ListBox2->Items()->Clear();
    cbMailbox->Items()->Clear();
    cbMailbox->Items()->Add("All mailboxes");
    cbMailbox->SetItemIndex(0);
    // Marks the cached tables stale so that the next Tables call counts the new log.
    FCounted = false;

    // Stays empty when there is no progress bar, so the reader gets no callback to run.
    TStatsLineEvent OnLine;
    if (Progress != nullptr)
        OnLine = [this](std::size_t Line, std::uint64_t Size) {
            // Size is clamped to the int range the bar takes.
            const int Max = static_cast<int>(std::min<std::uint64_t>(Size, INT32_MAX));
            if (Line == 1) {
                Progress->SetMax(Max);
                Progress->SetVisible(true);
            }
            Progress->SetPosition(static_cast<int>(std::min<std::uint64_t>(60 * Line, Max)));
        };
    const TStatsReadResult Result = ReadStatsLogFile(LogFileName, FLog, OnLine);
    // The bar is hidden whatever the result, including on the error returns.
    if (Progress != nullptr)
        Progress->SetVisible(false);
    if (Result == TStatsReadResult::Missing) {
        MessageDlg(StatsMissingLogText, mtError, TMsgDlgButtons{mbOK}, 0);
        return false;
    }
    if (Result == TStatsReadResult::Unopenable) {
        MessageDlg(StatsUnopenableLogText, mtError, TMsgDlgButtons{mbOK}, 0);
        return false;
    }

    TStrings* Checks = ListBox1->Items();
    Checks->BeginUpdate();
    for (const TStatsCheck& Check : FLog.Checks)
        Checks->Add(TabJoined(std::array<std::string, 5>{Check.CountText, Check.Mailbox,
                                                         Check.Server, Check.Date, Check.Time}));
    Checks->EndUpdate();
    TStrings* Deletions = ListBox2->Items();
    Deletions->BeginUpdate();
    for (const TStatsDeletion& D : FLog.Deletions)
        Deletions->Add(TabJoined(std::array<std::string, 7>{D.Mailbox, D.Server, D.Date, D.Time,
                                                            D.Size, D.Sender, D.Domain}));
    Deletions->EndUpdate();
    // The log's mailboxes follow the unfiltered item, so item N above 0 is a mailbox name.
    for (const std::string& Mailbox : FLog.Mailboxes)
        cbMailbox->Items()->Add(Mailbox);
    return true;
}

// Index 0 or -1 leaves Mailbox unset, which counts every mailbox. The date range always comes from
// StartDate and EndDate.
TStatsFilter TfrmChart::CurrentFilter() const
{
    TStatsFilter Filter;
    const int Index = cbMailbox->ItemIndex();
    if (Index > 0)
        Filter.Mailbox = cbMailbox->Items()->Strings(Index);
    Filter.Range = {StartDate, EndDate};
    return Filter;
}

// Counts again only when nothing is counted yet or the mailbox index or the range has changed;
// otherwise it returns the cached tables. The returned reference holds until the next recount.
const TStatsTables& TfrmChart::Tables()
{
    const TStatsFilter Filter = CurrentFilter();
    const int Mailbox = cbMailbox->ItemIndex();
    if (!FCounted || Mailbox != FCountedMailbox || Filter.Range.Start != FCountedRange.Start ||
        Filter.Range.End != FCountedRange.End) {
        FTables = CountStats(FLog, Filter, TStatsClock{&FormatSettings, Now()});
        FCounted = true;
        FCountedMailbox = Mailbox;
        FCountedRange = Filter.Range;
    }
    return FTables;
}

// Tests one record against the current mailbox and range, using the present time.
bool TfrmChart::qMailboxOK(const std::string& Mailbox, const std::string& DateText)
{
    return StatsRecordPasses(CurrentFilter(), Mailbox, DateText,
                             TStatsClock{&FormatSettings, Now()});
}

void TfrmChart::fillInGrids()
{
    // The records are counted again: a new choice or range shows in every view alike.
    FCounted = false;
    const TStatsTables& T = Tables();
    std::vector<std::array<std::string, 5>> Hits;
    Hits.reserve(T.CheckRows.size());
    // CheckRows and DeletionRows hold indices into FLog, not copies of the records.
    for (std::size_t Index : T.CheckRows)
        Hits.push_back(StatsHitsRow(FLog.Checks[Index]));
    FillRows(grHits, Hits);
    std::vector<std::array<std::string, 7>> Deleted;
    Deleted.reserve(T.DeletionRows.size());
    for (std::size_t Index : T.DeletionRows)
        Deleted.push_back(StatsDeletionRow(FLog.Deletions[Index]));
    FillRows(grDel, Deleted);
    lblUnreadDates->SetCaption(StatsUnreadDatesText(T.UnreadDates));
    lblUnreadDates->SetVisible(T.UnreadDates > 0);
}

// Clears all eleven series before adding points, so a redraw never piles new points on old ones.
// The pie is cleared in RecomputePie.
void TfrmChart::PlotReadings()
{
    const TStatsTables& T = Tables();
    for (TChartSeries* Series : std::initializer_list<TChartSeries*>{
             Series1, Series2, Series3, se48check, se48found, se48delete, Series5, Series4, Series6,
             Series8, HorizBarSeries1})
        Series->Clear();

    const auto DayName = [](int Day) { return FormatSettings.LongDayNames[Day]; };
    AddCounts(Series1, T.Weekdays.Checks, DayName);
    AddCounts(Series2, T.Weekdays.Found, DayName);
    AddCounts(Series3, T.Weekdays.Deleted, DayName);

    const auto SlotName = [](int Slot) { return StatsSlotLabel(Slot, FormatSettings); };
    AddCounts(se48check, T.Slots.Checks, SlotName);
    AddCounts(se48found, T.Slots.Found, SlotName);
    AddCounts(se48delete, T.Slots.Deleted, SlotName);

    AddDays(Series5, T.DayChecks);
    AddDays(Series4, T.DayFound);
    AddDays(Series6, T.DayDeleted);

    AddTop(HorizBarSeries1, T.TopSenders);
    AddTop(Series8, T.TopDomains);
}

// Rebuilds the pie from scratch as two slices, normal mail and deleted spam.
void TfrmChart::RecomputePie()
{
    const TStatsTables& T = Tables();
    Series7->Clear();
    Series7->AddValue(static_cast<double>(T.PieNormal), "Normal E-mail", TColor(65280));
    Series7->AddValue(static_cast<double>(T.PieDeleted), "Spam Deleted", TColor(255));
}
