// tests/chart/tools/nativechartcases.h: the charts whose native files are golden, shared by
// the unit tests and the Python reader's interop test.
#pragma once

#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/tools/exporttesthost.h"

#include <functional>
#include <string>

// File is the golden file's name. Fill adds series to a chart before it is written.
struct TNativeChartCase {
    const char* File;
    std::function<void(TChart&)> Fill;
};

inline const std::vector<TNativeChartCase>& NativeChartCases()
{
    // A function-local static is built on the first call, so every caller walks the same list in
    // the same order.
    static const std::vector<TNativeChartCase> Cases = {
        {"no_series.tee", [](TChart&) {}},
        {"x_is_index.tee", [](TChart& C) { AddTestSeries(C, "Mail", 3); }},
        {"first_x_half.tee",
         [](TChart& C) { AddTestSeries(C, "Mail", 3)->XValues()->SetValue(0, 0.5); }},
        {"colours.tee",
         [](TChart& C) {
             TTestSeries* S = AddTestSeries(C, "Spam", 3);
             S->SetSeriesColor(clGreen);
             // Point 1 gets a colour that differs from the series colour.
             S->SetPointColor(1, TColor(0x123456));
         }},
        {"labels.tee",
         [](TChart& C) {
             TTestSeries* S = AddTestSeries(C, "Days", 3);
             S->SetPointLabel(0, "Mon");
             // 300 bytes, the cut falls inside a two-byte character.
             S->SetPointLabel(2, std::string(254, 'a') + "\xC3\xA9" + std::string(44, 'b'));
         }},
        {"mark_positions.tee",
         [](TChart& C) {
             TTestSeries* S = AddTestSeries(C, "Marks", 3);
             TSeriesMarkPosition* P = S->Marks()->Positions()->Ensure(1);
             P->Custom = true;
             P->ArrowFrom = TPoint{10, -20};
             P->ArrowFix = true;
             P->ArrowTo = TPoint{30, 40};
             P->LeftTop = TPoint{25, 35};
             P->Width = 50;
             P->Height = 12;
         }},
        {"two_series_radius.tee",
         [](TChart& C) {
             AddTestSeries(C, "Ham", 2);
             // AddBubble stores the radius as pending before AddXY, giving radii 0.25 and 8 for
             // the points (1.5, 2) and (3, −4).
             auto* R = new TRadiusSeries(&C);
             R->SetTitle("Bubbles");
             R->SetParentChart(&C);
             R->AddBubble(1.5, 2, 0.25);
             R->AddBubble(3, -4, 8);
         }},
    };
    return Cases;
}
