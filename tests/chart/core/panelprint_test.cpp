// A chart panel printed into a rectangle of an A4 page through the "PDF file" printer, read
// back with poppler at the printer's resolution: the page shows what the panel draws on the
// raster device, scaled into the rectangle; and the page rectangle of the print margins.
#include "platform/gfx/printerdevice.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/chart/core/teepanelhost.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace PanelPrintTest {

bool PopplerInstalled()
{
    return std::filesystem::exists("/usr/bin/pdftoppm");
}

// An A4 page in portrait on the "PDF file" printer.
void ChoosePdfA4()
{
    TPrinter* P = Printer();
    P->SetPrinterIndex(0);
    std::string Device, Driver, Port;
    HGLOBAL Block = 0;
    P->GetPrinter(Device, Driver, Port, Block);
    auto* Mode = static_cast<DEVMODE*>(GlobalLock(Block));
    Mode->dmPaperSize = DMPAPER_A4;
    GlobalUnlock(Block);
    P->SetOrientation(poPortrait);
}

// A scene with large plain areas: a gradient, bevels and a 3-D box.
void Scene(TTestTeePanel& Panel)
{
    Panel.SetColor(RGB(255, 250, 220));
    Panel.SetBevelInner(bvLowered);
    Panel.SetBevelWidth(2);
    Panel.Gradient()->SetVisible(true);
    Panel.Gradient()->SetStartColor(RGB(255, 255, 255));
    Panel.Gradient()->SetEndColor(RGB(90, 150, 230));
    Panel.Scene = [](TTestTeePanel& P, const TRect&) {
        TTeeCanvas3D* C = P.ChartCanvas();
        const TRect R = P.ChartRect();
        C->SetProjectionCentre(30, R);
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(RGB(220, 60, 40));
        C->Box3D(R.Left + 40, R.Left + 160, R.Top + 30, R.Bottom - 20, 0, 30, true);
        C->Brush()->SetColor(RGB(40, 160, 60));
        C->Box3D(R.Left + 210, R.Left + 330, R.Top + 90, R.Bottom - 20, 0, 30, true);
    };
}

TEST(PanelPrint, APanelPrintedIntoAPageRectangleMatchesItsRasterDrawing)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "chart.pdf";
    TTestTeePanel Panel;
    Scene(Panel);
    // What the panel draws on the raster device, printed as the print preview prints it.
    SetPrintTeePanel(true);
    std::unique_ptr<TBitmap> Drawn = Panel.RenderToBitmap(clWhite, TRect{0, 0, 400, 250});

    ChoosePdfA4();
    TPrinter* P = Printer();
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    P->BeginDoc();
    TPoint Size, Offset;
    ASSERT_EQ(Escape(P->Handle(), GETPHYSPAGESIZE, 0, nullptr, &Size), 1);
    ASSERT_EQ(Escape(P->Handle(), GETPRINTINGOFFSET, 0, nullptr, &Offset), 1);
    // 4.5 page pixels to a panel pixel.
    const TRect Target{300, 600, 300 + 1800, 600 + 1125};
    const int FramesBefore = Panel.Frames;
    Panel.PrintInRect(Target);
    P->EndDoc();
    SetPrintTeePanel(false);
    EXPECT_EQ(Panel.Frames, FramesBefore + 1);
    EXPECT_FALSE(Panel.Printing());

    const TDibImage Page = TestSupport::RenderPdfPage(FileName, 1, 300);
    ASSERT_EQ(Page.Width, Size.X);
    ASSERT_EQ(Page.Height, Size.Y);
    // Every panel pixel inside a plain 3 x 3 neighbourhood against the middle of its square on
    // the page; edges resample differently and are left out.
    int Compared = 0;
    int Wrong = 0;
    int Coloured = 0; // a blank page would fail these
    for (int Y = 1; Y < 249; ++Y)
        for (int X = 1; X < 399; ++X) {
            const TColor Want = Drawn->Canvas()->Pixels(X, Y) & 0xFFFFFF;
            bool Plain = true;
            for (int DY = -1; DY <= 1 && Plain; ++DY)
                for (int DX = -1; DX <= 1 && Plain; ++DX)
                    Plain = (Drawn->Canvas()->Pixels(X + DX, Y + DY) & 0xFFFFFF) == Want;
            if (!Plain)
                continue;
            const int PX = Offset.X + Target.Left + (X * 18 + 9) / 4;
            const int PY = Offset.Y + Target.Top + (Y * 18 + 9) / 4;
            const TColor Have = Page.Pixel(PX, PY) & 0xFFFFFF;
            ++Compared;
            Coloured += Want != 0xFFFFFF ? 1 : 0;
            const int D = std::max({std::abs(GetRValue(Have) - GetRValue(Want)),
                                    std::abs(GetGValue(Have) - GetGValue(Want)),
                                    std::abs(GetBValue(Have) - GetBValue(Want))});
            Wrong += D > 24 ? 1 : 0;
        }
    EXPECT_GT(Compared, 30000);
    EXPECT_GT(Coloured, Compared / 2);
    EXPECT_LT(Wrong, Compared / 100) << Wrong << " of " << Compared;
    // Outside the rectangle the page stays blank.
    for (TPoint Outside : {TPoint{Offset.X + Target.Left - 3, Offset.Y + Target.Top + 500},
                           TPoint{Offset.X + Target.Right + 3, Offset.Y + Target.Top + 500},
                           TPoint{Offset.X + 1000, Offset.Y + Target.Bottom + 3}})
        EXPECT_EQ(Page.Pixel(Outside.X, Outside.Y) & 0xFFFFFF, 0xFFFFFFu)
            << Outside.X << ", " << Outside.Y;
}

TEST(PanelPrint, ThePageRectangleComesFromThePrintMargins)
{
    ChoosePdfA4();
    TTestTeePanel Panel;
    Panel.SetPrintProportional(false);
    EXPECT_EQ(Panel.MarginsToPrinterRect(), (TRect{372, 526, 2108, 2982}));
    Panel.SetPrintMargins(TRect{10, 20, 0, 5});
    EXPECT_EQ(Panel.MarginsToPrinterRect(), (TRect{248, 702, 2480, 3333}));
    // Proportional: the margins become those that keep the panel's aspect.
    Panel.SetPrintProportional(true);
    EXPECT_EQ(Panel.ProportionalPrintMargins(), (TRect{15, 36, 15, 36}));
    EXPECT_EQ(Panel.MarginsToPrinterRect(), (TRect{372, 1263, 2108, 2245}));
    EXPECT_EQ(Panel.PrintMargins(), (TRect{15, 36, 15, 36}));
    Panel.SetBounds(0, 0, 0, 0);
    EXPECT_EQ(Panel.ProportionalPrintMargins(), (TRect{15, 15, 15, 15}));
}

} // namespace PanelPrintTest
