// tests/controls/grid/printfixture.h: a print target that keeps each printed page as the calls
// of a recording device at 254 pixels per inch (one pixel per 0.1 mm, so device x is the
// grid's x and device y its y negated), with the clock pinned and exact text metrics.
#pragma once

#include "controls/grid/advgridprinttarget.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "tests/controls/grid/advgridfixture.h"

#include <cmath>
#include <string>
#include <vector>

// Cols by Rows cells, each "r<row>c<col>".
inline void FillNamedCells(TAdvStringGrid* Grid, int Cols, int Rows)
{
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    for (int R = 0; R < Rows; ++R)
        for (int C = 0; C < Cols; ++C)
            Grid->SetCells(C, R, "r" + std::to_string(R) + "c" + std::to_string(C));
}

class TRecordingPrintTarget : public TGridPrintTarget {
public:
    using TPage = std::vector<TRecordingDevice::TCall>;

    TRecordingPrintTarget() : Device(2100, 2970, 254), FCanvas(&Device) {}

    void SetOrientation(TPrinterOrientation Value) override { Orientation = Value; }
    void SetTitle(const std::string& Value) override { Title = Value; }
    int PageWidth() override { return Device.Width(); }
    int PageHeight() override { return Device.Height(); }
    int PixelsPerInchX() override { return Device.PixelsPerInchX(); }
    int PixelsPerInchY() override { return Device.PixelsPerInchY(); }
    TCanvas* Canvas() override { return &FCanvas; }
    void BeginDoc() override
    {
        ++Documents;
        Pages.clear();
        Device.Clear();
    }
    void NewPage() override
    {
        Pages.push_back(Device.Calls());
        Device.Clear();
    }
    void EndDoc() override
    {
        Pages.push_back(Device.Calls());
        Device.Clear();
    }
    void Abort() override { ++Aborts; }

    // The texts of a page, in the order they were drawn.
    std::vector<std::string> Texts(std::size_t Page) const
    {
        std::vector<std::string> Out;
        for (const auto& Call : Pages.at(Page))
            if (Call.Name == "TextOut")
                Out.push_back(Call.Text);
        return Out;
    }
    // The first text call of a page with this text; nil when there is none.
    const TRecordingDevice::TCall* Text(std::size_t Page, const std::string& Text) const
    {
        for (const auto& Call : Pages.at(Page))
            if (Call.Name == "TextOut" && Call.Text == Text)
                return &Call;
        return nullptr;
    }
    // The page a text is on; -1 when none.
    int PageOf(const std::string& Text) const
    {
        for (std::size_t P = 0; P < Pages.size(); ++P)
            if (this->Text(P, Text))
                return static_cast<int>(P);
        return -1;
    }
    std::vector<std::string> Lines(std::size_t Page) const
    {
        std::vector<std::string> Out;
        for (const auto& Call : Pages.at(Page))
            Out.push_back(Call.Line);
        return Out;
    }

    TRecordingDevice Device;
    std::vector<TPage> Pages;
    std::string Title;
    TPrinterOrientation Orientation = poPortrait;
    int Documents = 0;
    int Aborts = 0;

private:
    TCanvas FCanvas;
};

class GridPrintTest : public AdvGridTest {
protected:
    void SetUp() override
    {
        AdvGridTest::SetUp();
        SetDeterministicFontMetrics(true);
        SetNowSource([] { return EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 0, 0); });
        Grid->SetPrintTarget(&Target);
    }
    void TearDown() override
    {
        SetNowSource(nullptr);
        SetDeterministicFontMetrics(false);
        AdvGridTest::TearDown();
    }
    void Fill(int Cols, int Rows) { FillNamedCells(Grid, Cols, Rows); }
    // The page count the counting pass gives.
    int CountPages()
    {
        int Count = -1;
        Grid->OnPrintStart = [&Count](TObject*, int N, int& From, int& To) {
            Count = N;
            From = 0;
            To = 0;
        };
        Grid->Print();
        Grid->OnPrintStart = nullptr;
        return Count;
    }
    // A text's width and its ascent in 0.1 mm, in a font of Points at a scale.
    TSize Measure(const std::string& Text, int Points, double Scale = 1.0)
    {
        TRecordingDevice D(2100, 2970, 254);
        TCanvas C(&D);
        C.SetMapMode(MM_LOMETRIC);
        C.Font()->SetHeight(-static_cast<int>(std::lround(Points * 254.0 / 72.0 * Scale)));
        return TSize{C.TextWidth(Text), C.TextHeight(Text)};
    }

    TRecordingPrintTarget Target;
};
