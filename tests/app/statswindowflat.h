// tests/app/statswindowflat.h: what the chart window shows, in the oracle's "path=value" form,
// and the comparison of it with the oracle's tables, for the headless tests and the end-to-end
// run alike.
#pragma once

#include "app/chartit.h"
#include "tests/app/gridcells.h"
#include "tests/app/statsoracle.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "controls/decor/eslabel.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace StatsOracle {

// What the window shows, in the oracle's "path=value" form.
class TWindowFlat {
public:
    // Reads every chart, grid and label of the window into F under the oracle's path names. The
    // window must have all of these members set, because only the pie's colour list is checked for
    // null.
    explicit TWindowFlat(TfrmChart* W)
    {
        const auto Str = [](const std::string& S) { return Json(S); };
        std::vector<std::string> Boxes;
        // Starts at 1, so the box's first item is left out and only the entries after it are
        // listed as mailboxes.
        for (int I = 1; I < W->cbMailbox->Items()->Count(); ++I)
            Boxes.push_back(W->cbMailbox->Items()->Strings(I));
        F["mailboxes"] = StatsOracle::JsonList(Boxes, Str);
        Counts("weekday", W->Series1, W->Series2, W->Series3);
        Counts("slots", W->se48check, W->se48found, W->se48delete);
        Days("days.checks", W->Series5);
        Days("days.found", W->Series4);
        Days("days.deleted", W->Series6);
        Top("top_senders", W->HorizBarSeries1);
        Top("top_domains", W->Series8);
        // Point 0 of the pie is the normal count and point 1 the deleted count, each truncated to
        // a whole number.
        F["pie.normal"] = Whole(W->Series7->YValue(0));
        F["pie.deleted"] = Whole(W->Series7->YValue(1));
        // Only the first 5 columns of the hits grid and the first 7 of the deleted grid are
        // compared, so any further columns go unchecked.
        Rows("hits_rows", W->grHits, 5);
        Rows("deleted_rows", W->grDel, 7);
        F["title"] = Json(W->lblTitle->Caption());
        // The note gives the count as its first word, and is hidden when there is none.
        const std::string Note = W->lblUnreadDates->Caption();
        // A caption such as "3 dates ..." gives "3". A caption with no space gives the whole
        // caption, because find returns npos and substr then takes everything. A hidden label
        // gives "0".
        F["unread_dates"] = W->lblUnreadDates->Visible() ? Note.substr(0, Note.find(' ')) : "0";
        // These nine series write their colours under their own titles, so two series with the
        // same title must have the same colour or Colour marks the key as differing.
        for (TChartSeries* S : std::initializer_list<TChartSeries*>{
                 W->Series1, W->Series2, W->Series3, W->se48check, W->se48found, W->se48delete,
                 W->Series5, W->Series4, W->Series6})
            Colour(S->Title(), S->SeriesColor());
        const std::vector<TColor>* Slices = W->Series7->PointColors();
        // Only a pie with exactly two slice colours records them; otherwise no pie colour key is
        // written at all.
        if (Slices != nullptr && Slices->size() == 2) {
            Colour(W->Series7->PointLabel(0), (*Slices)[0]);
            Colour(W->Series7->PointLabel(1), (*Slices)[1]);
        }
    }

    // The result: each oracle path maps to its value text. Tests read it once the constructor has
    // run.
    TFlat F;

private:
    // The cast truncates toward zero, so 2.9 becomes "2" and -2.9 becomes "-2".
    static std::string Whole(double V) { return Json(static_cast<std::int64_t>(V)); }

    void Counts(const std::string& Path, TChartSeries* Checks, TChartSeries* Found,
                TChartSeries* Deleted)
    {
        // Each series gives one list of its Y values, for example "weekday.found" from values 1,
        // 0, 3. The identity lambda keeps the already formatted numbers unquoted.
        for (const auto& [Name, S] : {std::pair{"checks", Checks}, std::pair{"found", Found},
                                      std::pair{"deleted", Deleted}}) {
            std::vector<std::string> Values;
            for (int I = 0; I < S->Count(); ++I)
                Values.push_back(Whole(S->YValue(I)));
            F[Path + "." + Name] =
                StatsOracle::JsonList(Values, [](const std::string& V) { return V; });
        }
        // Labels are read only from the checks series, so a difference in the found or deleted
        // series' labels goes unseen.
        F[Path + ".labels"] =
            StatsOracle::JsonList(Checks->PointLabels(), [](const auto& S) { return Json(S); });
    }
    void Days(const std::string& Path, TChartSeries* S)
    {
        // An empty series writes "[]" under the bare path. Otherwise each point gets its own key,
        // Path.0, Path.1 and so on, each holding "[X,Y]" with Y truncated.
        if (S->Count() == 0)
            F[Path] = "[]";
        for (int I = 0; I < S->Count(); ++I)
            F[Path + "." + std::to_string(I)] =
                "[" + Json(S->XValue(I)) + "," + Whole(S->YValue(I)) + "]";
    }
    // Same shape as Days, except each pair is the point's label and its X value, because these
    // bars carry their length on X.
    void Top(const std::string& Path, TChartSeries* S)
    {
        if (S->Count() == 0)
            F[Path] = "[]";
        for (int I = 0; I < S->Count(); ++I)
            F[Path + "." + std::to_string(I)] =
                "[" + Json(S->PointLabel(I)) + "," + Whole(S->XValue(I)) + "]";
    }
    void Rows(const std::string& Path, const TAdvStringGrid* Grid, int Columns)
    {
        // Row 0 is the header, so data row R is written under index R-1. A grid whose single data
        // row has an empty first cell counts as having no rows.
        const int Count = TestSupport::RowCount(Grid);
        if (Count == 2 && TestSupport::Cell(Grid, 0, 1).empty()) {
            F[Path] = "[]";
            return;
        }
        for (int R = 1; R < Count; ++R) {
            std::vector<std::string> Cells;
            for (int C = 0; C < Columns; ++C)
                Cells.push_back(TestSupport::Cell(Grid, C, R));
            F[Path + "." + std::to_string(R - 1)] =
                StatsOracle::JsonList(Cells, [](const std::string& S) { return Json(S); });
        }
    }
    // The first series to write a key sets its value. A later series with another value turns it
    // into the marker text, so the disagreement shows up as a mismatch with the oracle instead of
    // the last series winning.
    void Colour(const std::string& Name, TColor Color)
    {
        // The colour is written as its unsigned 32-bit value in decimal.
        const std::string Value = std::to_string(static_cast<std::uint32_t>(Color));
        const std::string Key = "colours." + Name;
        if (F.count(Key) != 0 && F[Key] != Value)
            F[Key] = "differs between series";
        else
            F[Key] = Value;
    }
};

// A line series keeps its points in the order of their dates (a day read again later, or
// one that cannot be read and counts as now, moves), where the tables keep the log's.
inline TFlat DaysInDateOrder(TFlat Flat)
{
    // Only the keys ending in a dot and an index are re-sorted. The bare "days.x" key holding "[]"
    // for an empty series does not match these prefixes and is left alone.
    for (const char* Path : {"days.checks.", "days.found.", "days.deleted."}) {
        std::vector<std::tuple<double, double, std::string>> Points;
        // The keys are kept in sorted order, so all keys with a prefix follow one another from
        // lower_bound on. The loop erases them as it goes and stops at the first key without the
        // prefix.
        for (auto It = Flat.lower_bound(Path); It != Flat.end() && It->first.rfind(Path, 0) == 0;) {
            const std::string& V = It->second;
            // From "[X,Y]", stod after the '[' reads X and stops at the comma, and stod after the
            // comma reads Y and stops at ']'. The whole text is kept as the tuple's third element.
            Points.emplace_back(std::stod(V.substr(1)), std::stod(V.substr(V.find(',') + 1)), V);
            It = Flat.erase(It);
        }
        // Tuples sort by X, then Y, then text. For example, "[5,1]" and "[3,2]" are written back
        // as index 0 "[3,2]" and index 1 "[5,1]".
        std::sort(Points.begin(), Points.end());
        for (std::size_t I = 0; I < Points.size(); ++I)
            Flat[Path + std::to_string(I)] = std::get<2>(Points[I]);
    }
    return Flat;
}

inline void ExpectSame(const TFlat& TheirsInLogOrder, const TFlat& OursInDateOrder)
{
    const TFlat Theirs = DaysInDateOrder(TheirsInLogOrder);
    const TFlat Ours = DaysInDateOrder(OursInDateOrder);
    // An empty oracle would let the comparison loop pass with nothing checked, so that case fails
    // at once.
    ASSERT_FALSE(Theirs.empty());
    int Shown = 0;
    for (const auto& [Path, Value] : Theirs) {
        const auto It = Ours.find(Path);
        const std::string Mine = It == Ours.end() ? "(none)" : It->second;
        // Only the first five differences are printed, but Shown counts every difference, so the
        // EXPECT_EQ below reports the total.
        if (Mine != Value && ++Shown <= 5)
            ADD_FAILURE() << Path << ": window " << Mine << ", oracle " << Value;
    }
    // Paths that only the window has count as differences too.
    for (const auto& [Path, Value] : Ours)
        if (Theirs.count(Path) == 0 && ++Shown <= 5)
            ADD_FAILURE() << Path << ": only the window, " << Value;
    EXPECT_EQ(Shown, 0);
}

} // namespace StatsOracle
