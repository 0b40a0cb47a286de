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
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace SeriesTypesStreamTest {

// Builds a panel named Chart1 with one series named Series1 and searches its stream dump twice for
// Written: once before Setup, where it must not appear, so the fresh series writes none of those
// defaults, and once after, where it must appear. Then the whole panel must read back equal.
// Written is matched as a substring anywhere in the dump.
template <class T>
void ExpectRoundTrip(const std::function<void(T&)>& Setup, const char* Written)
{
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    auto* S = new T(&Panel);
    S->SetName("Series1");
    S->SetParentChart(&Panel);
    // The fresh dump is taken with the series already parented, so any default it wrote would be
    // seen here.
    const std::string Fresh = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_EQ(Fresh.find(Written), std::string::npos) << Fresh;
    Setup(*S);
    const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_NE(Dump.find(Written), std::string::npos) << Dump;
    // The dump goes with each failure message, so a mismatch shows what was written.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel)) << Dump;
}

TEST(SeriesTypesStream, Bars)
{
    // The text looked for is the enum value's name, so the dump check proves the value was
    // written, not only the property. The other settings are checked only by the round trip.
    ExpectRoundTrip<TBarSeries>(
        [](TBarSeries& S) {
            S.SetMultiBar(TMultiBar::mbStacked100);
            S.SetBarStyle(bsCone);
            S.SetCustomBarWidth(9);
            S.SetYOrigin(2.5);
            S.Gradient()->SetMidColor(clRed);
        },
        "mbStacked100");
    // StackGroup is checked only through the round trip; CustomBarHeight is the name looked for.
    ExpectRoundTrip<THorizBarSeries>(
        [](THorizBarSeries& S) {
            S.SetCustomBarHeight(12);
            S.SetStackGroup(3);
        },
        "CustomBarHeight");
}

// A width from a stream beyond any surface reads as the widest bar, so that the margins and
// sums made of it stay in range.
TEST(SeriesTypesStream, ABarWidthBeyondEverySurfaceIsClamped)
{
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    auto* S = new TBarSeries(&Panel);
    S->SetName("Series1");
    S->SetParentChart(&Panel);
    // Width 9 is not the default, so the stream holds CustomBarWidth and its value can be patched.
    S->SetCustomBarWidth(9);
    const std::string Nine = TestSupport::ComponentStream(&Panel);
    const std::string Name = "CustomBarWidth";
    const std::size_t At = Nine.find(Name);
    ASSERT_NE(At, std::string::npos);
    // The value written as a byte (type 2) given again as 32 bits (type 4).
    ASSERT_EQ(Nine.substr(At + Name.size(), 2), std::string("\x02\x09", 2));
    // Values past both ends of the range, both bounds' neighbours and a small negative. The
    // minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    for (const int Width : {1500000000, -2147483647 - 1, 65537, -65537, 65536, -3}) {
        std::string Bytes = Nine;
        // Five bytes: the type 4 tag, then the four bytes of the 32-bit value.
        std::string Value(5, '\x04');
        // Little-endian, low byte first; 65537 is 0x00010001 and becomes 01 00 01 00. The cast to
        // unsigned keeps the shift of a negative width well defined.
        for (int I = 0; I < 4; ++I)
            Value[static_cast<std::size_t>(I) + 1] =
                static_cast<char>(static_cast<unsigned>(Width) >> (8 * I) & 0xFF);
        // Two bytes give way to five, so everything after the value moves three bytes on and is
        // otherwise unchanged.
        Bytes.replace(At + Name.size(), 2, Value);
        TTestAxisPanel Back;
        TStringStream In(Bytes);
        In.ReadComponent(&Back);
        ASSERT_EQ(Back.SeriesCount(), 1);
        auto* Bars = dynamic_cast<TBarSeries*>(Back.Series(0));
        ASSERT_NE(Bars, nullptr);
        // For example, 1500000000 and 65537 read as 65536, the minimum and -65537 read as -65536,
        // and 65536 and -3 stay as they are.
        EXPECT_EQ(Bars->CustomBarWidth(), std::clamp(Width, -65536, 65536)) << Width;
    }
}

TEST(SeriesTypesStream, Lines)
{
    ExpectRoundTrip<TLineSeries>(
        [](TLineSeries& S) {
            S.SetStairs(true);
            S.SetLineHeight(4);
            S.SetStacked(cssStack);
            // The pointer is made visible and given a non-default style, so "psStar" must be
            // written.
            S.Pointer()->SetVisible(true);
            S.Pointer()->SetStyle(psStar);
        },
        "psStar");
    ExpectRoundTrip<THorizLineSeries>([](THorizLineSeries& S) { S.SetInvertedStairs(true); },
                                      "InvertedStairs");
    ExpectRoundTrip<TPointSeries>([](TPointSeries& S) { S.Pointer()->SetHorizSize(7); },
                                  "HorizSize");
    // "maStacked" is also the start of any longer name that begins with it, and the fresh dump
    // must contain none of them.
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
    // Several sub-objects are set at once (the other slice, the shadow); only the other slice's
    // style is looked for by name.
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
