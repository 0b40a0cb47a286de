// tests/controls/decor/labelsheet.h: a golden sheet of labels, a cell per state in rows of a
// given number of columns, each cell a label drawn on a fresh form (button face, as the windows
// are) with a margin around it.
#pragma once

#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TLabelSheet {
public:
    TLabelSheet(TApplication* App, int Columns) : FApp(App), FColumns(Columns) {}

    // Build places the control on a fresh form and puts it in its state.
    void Add(const std::function<TControl*(TForm*)>& Build)
    {
        TForm* Form = ShownForm(FApp, 400, 200);
        TControl* Control = Build(Form);
        Pump();
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        TRect Area = Control->BoundsRect();
        InflateRect(Area, Margin, Margin);
        TCell Cell{Area.Width(), Area.Height(), {}};
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Cell.Pixels.push_back(Raster.ScanLine(Y)[X]);
        FCells.push_back(std::move(Cell));
        delete Form;
    }

    // Compared with tests/fixtures/decor/<Name> exactly.
    void ExpectMatches(const std::string& Name) const
    {
        int CellW = 0;
        int CellH = 0;
        for (const TCell& C : FCells) {
            CellW = std::max(CellW, C.Width);
            CellH = std::max(CellH, C.Height);
        }
        const int Rows = (static_cast<int>(FCells.size()) + FColumns - 1) / FColumns;
        const int Columns = std::min(FColumns, static_cast<int>(FCells.size()));
        TRasterDevice Sheet(Columns * CellW, Rows * CellH, clWhite);
        for (std::size_t I = 0; I < FCells.size(); ++I) {
            const TCell& C = FCells[I];
            const int X0 = static_cast<int>(I) % FColumns * CellW;
            const int Y0 = static_cast<int>(I) / FColumns * CellH;
            for (int Y = 0; Y < C.Height; ++Y)
                std::copy_n(&C.Pixels[static_cast<std::size_t>(Y * C.Width)], C.Width,
                            Sheet.ScanLine(Y0 + Y) + X0);
        }
        ExpectMatchesGoldenPng(Sheet, Rect(0, 0, Sheet.Width(), Sheet.Height()), "decor/" + Name);
    }

    static constexpr int Margin = 4;

private:
    struct TCell {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    TApplication* FApp;
    int FColumns;
    std::vector<TCell> FCells;
};
