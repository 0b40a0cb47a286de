// tests/support/goldensheet.h: one golden picture made of cells, each a part of a raster (a
// control with a margin of its form around it, say): side by side, one under another, or in
// rows of equal cells.
#pragma once

#include "tests/support/golden.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TGoldenSheet {
public:
    enum TLayout {
        Across, // side by side, each as wide as it is
        Down,   // one under another, each as high as it is
        Rows,   // rows of Columns cells, each as large as the largest
    };

    explicit TGoldenSheet(TLayout Layout = Across, int Columns = 1)
        : FLayout(Layout), FColumns(std::max(1, Columns))
    {
    }

    void AddCell(const TRasterDevice& Raster, const TRect& Area)
    {
        TCell Cell{Area.Width(), Area.Height(), {}};
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Cell.Pixels.push_back(Raster.ScanLine(Y)[X]);
        FCells.push_back(std::move(Cell));
    }

    // Area of window Wnd's top-level back buffer.
    void AddCell(HWND Wnd, const TRect& Area)
    {
        AddCell(WindowBackBuffer(GetTopLevelWindow(Wnd))->Raster(), Area);
    }

    // The cells on white against tests/fixtures/<Name>.
    void ExpectMatches(const std::string& Name) const
    {
        int CellW = 0, CellH = 0, SumW = 0, SumH = 0;
        for (const TCell& C : FCells) {
            CellW = std::max(CellW, C.Width);
            CellH = std::max(CellH, C.Height);
            SumW += C.Width;
            SumH += C.Height;
        }
        const int Count = static_cast<int>(FCells.size());
        const int Columns = std::min(FColumns, Count);
        const int Width = FLayout == Across ? SumW : FLayout == Down ? CellW : Columns * CellW;
        const int Height = FLayout == Across ? CellH
                           : FLayout == Down ? SumH
                                             : (Count + FColumns - 1) / FColumns * CellH;
        TRasterDevice Sheet(Width, Height, clWhite);
        int AtX = 0, AtY = 0;
        for (int I = 0; I < Count; ++I) {
            const TCell& C = FCells[static_cast<std::size_t>(I)];
            if (FLayout == Rows) {
                AtX = I % FColumns * CellW;
                AtY = I / FColumns * CellH;
            }
            for (int Y = 0; Y < C.Height; ++Y)
                std::copy_n(&C.Pixels[static_cast<std::size_t>(Y * C.Width)], C.Width,
                            Sheet.ScanLine(AtY + Y) + AtX);
            if (FLayout == Across)
                AtX += C.Width;
            else if (FLayout == Down)
                AtY += C.Height;
        }
        ExpectMatchesGoldenPng(Sheet, Rect(0, 0, Width, Height), Name);
    }

private:
    struct TCell {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    TLayout FLayout;
    int FColumns;
    std::vector<TCell> FCells;
};
