// tests/chart/core/sweepchecks.h: what the chart sweeps share: their charts, long labels as sender
// names read, the boxes of the colours a chart drew, and whether boxes meet or pixels show a
// colour.
#pragma once

#include "chart/core/chart.h"
#include "chart/core/charttitle.h"
#include "platform/gfx/pngformat.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace SweepChecks {

// A label of Length characters naming point Point, as long sender names read, in Lines lines.
inline std::string Label(int Point, int Length, int Lines = 1)
{
    if (Lines > 1) {
        std::string Text;
        for (int L = 0; L < Lines; ++L)
            Text += (L > 0 ? "\r" : "") + Label(Point, std::max(1, Length / Lines + L % 3));
        return Text;
    }
    std::string Text = "Sender " + std::to_string(Point + 1) +
                       " Display-Name Quite Long Indeed <someone@example.test> and on";
    while (static_cast<int>(Text.size()) < Length)
        Text += " more";
    return Text.substr(0, static_cast<std::size_t>(Length));
}

// The bounding box of each colour drawn inside Area.
inline std::map<TColor, TRect> ColourBoxes(const TRasterDevice& Raster, const TRect& Area)
{
    std::map<TColor, TRect> Boxes;
    for (int Y = std::max(0, Area.Top); Y < std::min(Raster.Height(), Area.Bottom); ++Y)
        for (int X = std::max(0, Area.Left); X < std::min(Raster.Width(), Area.Right); ++X) {
            const TColor C = Raster.Pixel(X, Y);
            auto [It, New] = Boxes.try_emplace(C, TRect{X, Y, X + 1, Y + 1});
            if (!New) {
                TRect& B = It->second;
                B = TRect{std::min(B.Left, X), std::min(B.Top, Y), std::max(B.Right, X + 1),
                          std::max(B.Bottom, Y + 1)};
            }
        }
    return Boxes;
}

inline bool Meet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

inline std::string Text(const TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) +
           "," + std::to_string(R.Bottom);
}

// Whether a pixel shows Colour as drawn, or in one of the shades 3-D faces take of it.
inline bool Shows(TColor Pixel, TColor Colour)
{
    for (const int Dark : {0, 32, 64, 128})
        if (Pixel == RGB(std::max(GetRValue(Colour) - Dark, 0),
                         std::max(GetGValue(Colour) - Dark, 0),
                         std::max(GetBValue(Colour) - Dark, 0)))
            return true;
    return false;
}

// Whether a pixel within Slack of At shows one of Colours.
inline bool ShowsNear(const TRasterDevice& Raster, TPoint At, int Slack,
                      const std::vector<TColor>& Colours)
{
    for (int Y = At.Y - Slack; Y <= At.Y + Slack; ++Y)
        for (int X = At.X - Slack; X <= At.X + Slack; ++X)
            if (X >= 0 && Y >= 0 && X < Raster.Width() && Y < Raster.Height())
                for (const TColor C : Colours)
                    if (Shows(Raster.Pixel(X, Y), C))
                        return true;
    return false;
}

// With TARNWICK_SWEEP_PICTURES naming a folder, every chart is written there under its case's
// Name, a failing one's name starting with "failed".
inline void KeepPicture(const TRasterDevice& Raster, std::string Name, bool Passed)
{
    const char* Folder = std::getenv("TARNWICK_SWEEP_PICTURES");
    if (Folder == nullptr || *Folder == 0)
        return;
    TPngImage Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(Raster.Width(), Raster.Height());
    for (int Y = 0; Y < Raster.Height(); ++Y)
        for (int X = 0; X < Raster.Width(); ++X)
            Picture.Canvas()->SetPixels(X, Y, Raster.Pixel(X, Y));
    for (char& Ch : Name)
        if (Ch == ' ' || Ch == ',')
            Ch = '_';
    Picture.SaveToFile(std::string(Folder) + "/" + (Passed ? "" : "failed_") + Name + ".png");
}

// The results the running test has had so far: a case passed when they are as many after it.
inline int ResultsSoFar()
{
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// A sweep's chart: Size, flat or in 3-D, drawn straight to its device, with the sweeps' title.
inline void SweepChart(TChart& Chart, TSize Size, bool In3D)
{
    Chart.SetBounds(0, 0, Size.cx, Size.cy);
    Chart.SetBufferedDrawing(false);
    Chart.SetView3D(In3D);
    Chart.Title()->Text()->Add("Spam by sender");
}

} // namespace SweepChecks
