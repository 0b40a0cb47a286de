// Each series type with settings away from its defaults is written inside its chart and read
// back equal; a fresh series writes none of its defaults.
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace SeriesTypesStreamTest {

template <class T>
void ExpectRoundTrip(const std::function<void(T&)>& Setup, const char* Written)
{
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    auto* S = new T(&Panel);
    S->SetName("Series1");
    S->SetParentChart(&Panel);
    const std::string Fresh = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_EQ(Fresh.find(Written), std::string::npos) << Fresh;
    Setup(*S);
    const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_NE(Dump.find(Written), std::string::npos) << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel)) << Dump;
}

TEST(SeriesTypesStream, Bars)
{
    ExpectRoundTrip<TBarSeries>(
        [](TBarSeries& S) {
            S.SetMultiBar(TMultiBar::mbStacked100);
            S.SetBarStyle(bsCone);
            S.SetCustomBarWidth(9);
            S.SetYOrigin(2.5);
            S.Gradient()->SetMidColor(clRed);
        },
        "mbStacked100");
    ExpectRoundTrip<THorizBarSeries>(
        [](THorizBarSeries& S) {
            S.SetCustomBarHeight(12);
            S.SetStackGroup(3);
        },
        "CustomBarHeight");
}

TEST(SeriesTypesStream, Lines)
{
    ExpectRoundTrip<TLineSeries>(
        [](TLineSeries& S) {
            S.SetStairs(true);
            S.SetLineHeight(4);
            S.SetStacked(cssStack);
            S.Pointer()->SetVisible(true);
            S.Pointer()->SetStyle(psStar);
        },
        "psStar");
    ExpectRoundTrip<THorizLineSeries>([](THorizLineSeries& S) { S.SetInvertedStairs(true); },
                                      "InvertedStairs");
    ExpectRoundTrip<TPointSeries>([](TPointSeries& S) { S.Pointer()->SetHorizSize(7); },
                                  "HorizSize");
    ExpectRoundTrip<TAreaSeries>(
        [](TAreaSeries& S) {
            S.SetMultiArea(maStacked);
            S.SetUseYOrigin(true);
            S.SetAreaBrush(bsCross);
        },
        "maStacked");
}

TEST(SeriesTypesStream, Pies)
{
    ExpectRoundTrip<TPieSeries>(
        [](TPieSeries& S) {
            S.SetAngleSize(180);
            S.SetRotationAngle(45);
            S.SetExplodeBiggest(20);
            S.OtherSlice()->SetStyle(poBelowValue);
            S.OtherSlice()->SetText("Rest");
            S.Shadow()->SetHorizSize(4);
        },
        "poBelowValue");
}

} // namespace SeriesTypesStreamTest
