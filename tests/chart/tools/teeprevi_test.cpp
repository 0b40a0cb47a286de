// The print previewer headless: Execute without a chart, the Options table seen from OnShow, the
// print-panel switch given back (also when an exception leaves the dialog), the margin fields
// (60 against 40 refused, 59 taken), drags reaching the fields and CBProp, reset, orientation,
// and printing to the "PDF file" printer: one landscape page, two panels on it, a paged chart
// through the page-range dialog, a cancelled file dialog writing nothing.
#include "chart/tools/teeprevi.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/panelbackground.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/trackbarwindow.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/printers.h"
#include "platform/ui/screen.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/previewprint.h"
#include "tests/support/golden.h"
#include "tests/support/headless.h"
#include "tests/support/pdftools.h"
#include "tests/support/picturecompare.h"
#include "tests/support/printedglyphs.h"
#include "tests/support/printersettings.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TeePreviTest {

// A chart of Points points with the title Title; MaxPointsPerPage 2 when Paged.
std::unique_ptr<TChart> MakeChart(int Points, const std::string& Title = "Preview chart",
                                  bool Paged = false)
{
    auto Chart = std::make_unique<TChart>(nullptr);
    Chart->SetBounds(0, 0, 400, 250);
    Chart->Title()->Text()->SetText(Title);
    auto* Series = new TTestSeries(Chart.get());
    Series->SetParentChart(Chart.get());
    for (int i = 0; i < Points; ++i)
        Series->AddXY(i, i * i);
    if (Paged)
        Chart->SetMaxPointsPerPage(2);
    return Chart;
}

// Runs Execute with Look called from OnShow and the dialog closed at once.
void ExecuteSeeing(TChartPreviewer& Previewer, const std::function<void(TChartPreview*)>& Look)
{
    Previewer.OnShow = [&](TObject* Sender) {
        auto* Dialog = static_cast<TChartPreview*>(Sender);
        Dialog->OnActivate = [Dialog, Look](TObject*) {
            if (Look)
                Look(Dialog);
            Dialog->SetModalResult(mrOk);
        };
    };
    Previewer.Execute();
}

TEST(ChartPreviewer, WithoutAChartNothingOpens)
{
    TTestApplication App;
    TChartPreviewer Previewer(nullptr);
    int Shown = 0;
    Previewer.OnShow = [&](TObject*) { ++Shown; };
    Previewer.OnClose = [&](TObject*) { ++Shown; };
    Previewer.Execute();
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(Previewer.Options(), DefaultChartPreviewOptions());
    EXPECT_EQ(Previewer.PaperColor(), clWhite);
}

TEST(ChartPreviewer, OptionsDecideWhatTheDialogAllows)
{
    TTestApplication App;
    struct TCase {
        const char* Name;
        TChartPreviewOptions Options;
        bool ChartProportional;
        // seen
        bool Printers, Setup, Resize, Move, Detail, Orient, Margins, Proportional, DragImage,
            Switch, AsBitmap;
    };
    const TChartPreviewOptions Def = DefaultChartPreviewOptions();
    TChartPreviewOptions NoProp = Def;
    NoProp.Exclude(cpoProportional);
    TChartPreviewOptions Extra = Def;
    Extra.Include(cpoDragChart).Include(cpoPrintPanel).Include(cpoAsBitmap);
    const TCase Cases[] = {
        {"defaults", Def, true, true, true, true, true, true, true, true, true, false, false,
         false},
        {"nothing", TChartPreviewOptions{}, true, false, false, false, false, false, false, false,
         false, false, false, false},
        {"no proportional, chart not proportional", NoProp, false, true, true, true, true, true,
         true, true, false, false, false, false},
        {"drag image, print panel, bitmap", Extra, true, true, true, true, true, true, true, true,
         true, true, true, true},
    };
    for (const TCase& C : Cases) {
        auto Chart = MakeChart(3);
        Chart->SetPrintProportional(C.ChartProportional);
        TChartPreviewer Previewer(nullptr);
        Previewer.SetChart(Chart.get());
        Previewer.SetOptions(C.Options);
        Previewer.SetTitle("Tarnwick");
        bool Seen = false;
        bool SwitchSeen = false;
        ExecuteSeeing(Previewer, [&](TChartPreview* D) {
            Seen = true;
            SwitchSeen = PrintTeePanel();
            EXPECT_EQ(D->Caption(), "Tarnwick") << C.Name;
            EXPECT_EQ(D->TeePreviewPanel1->Panel(), Chart.get()) << C.Name;
            EXPECT_EQ(D->CBPrinters->Enabled(), C.Printers) << C.Name;
            EXPECT_EQ(D->BSetupPrinter->Enabled(), C.Setup) << C.Name;
            EXPECT_EQ(D->TeePreviewPanel1->AllowResize(), C.Resize) << C.Name;
            EXPECT_EQ(D->TeePreviewPanel1->AllowMove(), C.Move) << C.Name;
            EXPECT_EQ(D->ChangeDetailGroup->Enabled(), C.Detail) << C.Name;
            EXPECT_EQ(D->Orientation->Enabled(), C.Orient) << C.Name;
            EXPECT_EQ(D->GBMargins->Enabled(), C.Margins) << C.Name;
            EXPECT_EQ(D->TeePreviewPanel1->DragImage(), C.DragImage) << C.Name;
            EXPECT_EQ(D->TeePreviewPanel1->AsBitmap(), C.AsBitmap) << C.Name;
        });
        EXPECT_TRUE(Seen) << C.Name;
        EXPECT_EQ(SwitchSeen, C.Switch) << C.Name;
        EXPECT_FALSE(PrintTeePanel()) << C.Name << ": the switch is given back";
        EXPECT_EQ(Chart->PrintProportional(), C.Proportional) << C.Name;
        EXPECT_TRUE(Chart->CancelMouse()) << C.Name;
    }
}

TEST(ChartPreviewer, AnExceptionLeavingTheDialogGivesTheSwitchBackAndClosesIt)
{
    TTestApplication App;
    auto Chart = MakeChart(3);
    TChartPreviewer Previewer(nullptr);
    Previewer.SetChart(Chart.get());
    TChartPreviewOptions Options = DefaultChartPreviewOptions();
    Previewer.SetOptions(Options.Include(cpoPrintPanel));
    int Closed = 0;
    Previewer.OnClose = [&](TObject* Sender) {
        EXPECT_NE(dynamic_cast<TChartPreview*>(Sender), nullptr);
        ++Closed;
    };
    Previewer.OnShow = [&](TObject* Sender) {
        auto* Dialog = static_cast<TChartPreview*>(Sender);
        // The dialog's own show handling raises inside ShowModal.
        TNotifyEvent FormShow = Dialog->OnShow;
        Dialog->OnShow = [FormShow](TObject* S) {
            FormShow(S);
            throw EInvalidOperation("from the dialog");
        };
    };
    EXPECT_THROW(Previewer.Execute(), EInvalidOperation);
    EXPECT_FALSE(PrintTeePanel());
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Chart->CancelMouse());
}

// A shown dialog on a chart, closed by the fixture.
struct TDialogFixture {
    TDialogFixture() : Chart(MakeChart(3))
    {
        Chart->SetPrintProportional(false);
        Chart->SetPrintMargins(TRect{10, 20, 10, 40});
        Dialog = new TChartPreview(&App);
        Dialog->TeePreviewPanel1->SetPanel(Chart.get());
        Dialog->Show();
        Pump();
    }
    ~TDialogFixture() { delete Dialog; }
    TRect Fields() const
    {
        return TRect{
            StrToIntDef(Dialog->SELeftMa->Text(), -1), StrToIntDef(Dialog->SETopMa->Text(), -1),
            StrToIntDef(Dialog->SERightMa->Text(), -1), StrToIntDef(Dialog->SEBotMa->Text(), -1)};
    }
    TTestApplication App;
    std::unique_ptr<TChart> Chart;
    TChartPreview* Dialog = nullptr;
};

// The detail track bar's ticks show: they are drawn below the thumb, inside the group's frame.
TEST(ChartPreview, TheDetailTrackBarShowsItsTicks)
{
    TDialogFixture F;
    TTrackBar* Bar = F.Dialog->Resolution;
    TRect Thumb;
    Bar->Perform(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&Thumb));
    const TRect Area = WindowAreaInBackBuffer(Bar->Handle());
    const TRasterDevice& Raster = WindowBackBuffer(F.Dialog->Handle())->Raster();
    const TRect Group = WindowAreaInBackBuffer(F.Dialog->ChangeDetailGroup->Handle());
    std::set<int> Columns;
    for (int Y = Area.Top + Thumb.Bottom; Y < std::min(Area.Bottom, Group.Bottom - 2); ++Y)
        for (int X = Area.Left; X < Area.Right; ++X)
            if (Raster.Pixel(X, Y) == ColorToRGB(clBtnText))
                Columns.insert(X);
    EXPECT_EQ(Columns.size(), 11u) << "one tick every 10 from 0 to 100";
}

TEST(ChartPreview, ShowsThePanelsMarginsAndPrinter)
{
    TDialogFixture F;
    EXPECT_EQ(F.Dialog->Caption(), "Plotvane Print Preview");
    EXPECT_EQ(F.Fields(), (TRect{10, 20, 10, 40}));
    EXPECT_EQ(F.Dialog->SavedMargins(), (TRect{10, 20, 10, 40}));
    EXPECT_FALSE(F.Dialog->CBProp->Checked());
    EXPECT_EQ(F.Dialog->Resolution->Position(), 100);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(F.Dialog->Orientation->ItemIndex(), 1);
    EXPECT_EQ(F.Dialog->CBPrinters->Items()->Strings(0), "PDF file");
    EXPECT_EQ(F.Dialog->PageNavigator->Chart(), F.Chart.get());
    EXPECT_FALSE(F.Dialog->BReset->Enabled());
}

// The panel is drawn for the preview as it prints: printing, at the printer's size (its legend
// laid out as on paper, not for the smaller picture), and is itself again afterwards.
TEST(ChartPreview, DrawsThePanelAsItPrints)
{
    TDialogFixture F;
    struct TSeen {
        double Scale;
        bool Printing;
    };
    std::vector<TSeen> Seen;
    F.Chart->OnGetLegendRect = [&](TCustomChart* C, TRect&) {
        Seen.push_back({C->ShownScale(), C->Printing()});
    };
    F.Dialog->TeePreviewPanel1->Invalidate();
    Pump();
    ASSERT_FALSE(Seen.empty());
    for (const TSeen& Each : Seen) {
        EXPECT_EQ(Each.Scale, 1.0);
        EXPECT_TRUE(Each.Printing);
    }
    EXPECT_EQ(F.Chart->ShownScale(), 1.0);
    EXPECT_FALSE(F.Chart->Printing());
}

// Margins dragged so far that the print rectangle is narrower for a 400 x 250 chart than the page
// is high; else the chart keeps its own proportions.
void SetPrintShape(TChart* Chart, bool Dragged)
{
    if (!Dragged)
        return;
    Chart->SetPrintProportional(false);
    Chart->SetPrintMargins(TRect{8, 22, 15, 7});
}

// Chart in a print preview dialog of the dialog's own size, shown, and the preview's picture of it
// (the chart as the picture's page last laid it out).
struct TShownPreview {
    TShownPreview(TComponent* Owner, TChart* Chart) : Dialog(new TChartPreview(Owner))
    {
        Dialog->TeePreviewPanel1->SetPanel(Chart);
        Dialog->Show();
        Pump();
        Shot = PreviewPrint::ShootPreview(Dialog->TeePreviewPanel1, Chart);
        R = Dialog->TeePreviewPanel1->PrintRect();
    }
    ~TShownPreview() { delete Dialog; }
    TShownPreview(const TShownPreview&) = delete;
    TShownPreview& operator=(const TShownPreview&) = delete;
    TChartPreview* Dialog;
    PreviewPrint::TPreviewShot Shot;
    TRect R;
};

// At the dialog's own size, where a printed pixel is a tenth of a shown one, the preview shows the
// lines the paper shows at a glance, each whole shown pixels in its own colour: the grid, the
// plot's frame and green, red and blue lines a screen pixel wide (averaged as printed they faded:
// the grid to grey 249 on white, the lines to pale tints). With the chart's own proportions and
// dragged margins.
TEST(ChartPreview, ThinLinesShowWholeInTheirColoursAtTheDialogsSize)
{
    for (const bool Dragged : {false, true}) {
        SCOPED_TRACE(Dragged ? "dragged" : "proportional");
        TTestApplication App;
        auto Chart = std::make_unique<TChart>(nullptr);
        Chart->SetBounds(0, 0, 400, 250);
        Chart->SetView3D(false);
        Chart->Legend()->SetVisible(false);
        const TColor Colours[] = {clGreen, clRed, clBlue};
        for (int S = 0; S < 3; ++S) {
            auto* Line = new TLineSeries(Chart.get());
            Line->SetParentChart(Chart.get());
            Line->SetSeriesColor(Colours[S]);
            for (int X = 0; X < 5; ++X)
                Line->AddXY(X, 4 * S + 1 + (X * 3) % 4);
        }
        SetPrintShape(Chart.get(), Dragged);
        const TShownPreview Preview(&App, Chart.get());
        const PreviewPrint::TPreviewShot& Shot = Preview.Shot;
        const TRect R = Preview.R;
        ASSERT_LT(R.Width(), Chart->Width()) << "the preview shows the chart shrunk";
        const double SX = double(R.Width()) / Chart->Width();
        const int Left = int(std::lround(Chart->ChartRect().Left * SX));
        const int Right = int(std::lround(Chart->ChartRect().Right * SX));
        for (const TColor Colour : Colours)
            EXPECT_GE(PreviewPrint::ColumnsHolding(Shot.Picture, PreviewPrint::PictureRgb(Colour)),
                      (Right - Left) * 8 / 10)
                << "the line in " << ColorToString(Colour);
        // The grid's dotted lines at every tick inside the plot, and the frame's top and bottom
        // whole.
        const PreviewPrint::TGridLines Grid =
            PreviewPrint::GridLinesShown(Shot, Chart.get(), Chart->LeftAxis());
        ASSERT_GE(Grid.Inside, 3u);
        EXPECT_EQ(Grid.Shown, Grid.Inside);
        EXPECT_GE(PreviewPrint::RowsInColour(Shot.Picture,
                                             PreviewPrint::PictureRgb(Chart->Frame()->Color()),
                                             Left + 1, Right - 1, 0.9),
                  2);
    }
}

// The chart's printed page as the paper has it, averaged down to Size (each pixel the mean of the
// printed pixels it covers), as a glance at the paper sees it.
TestSupport::TPicture24 PaperAveraged(TChart* Chart, const TSize& Size)
{
    const TRect Printed = Chart->MarginsToPrinterRect();
    TBitmap Page;
    Page.SetPixelFormat(pf24bit);
    Page.SetSize(Printed.Width(), Printed.Height());
    Page.Canvas()->Brush()->SetColor(clWhite);
    Page.Canvas()->FillRect(TRect{0, 0, Printed.Width(), Printed.Height()});
    Chart->PrintPartialCanvas(Page.Canvas(), TRect{0, 0, Printed.Width(), Printed.Height()});
    TBitmap Shrunk;
    Shrunk.SetPixelFormat(pf24bit);
    Shrunk.SetSize(Size.cx, Size.cy);
    Shrunk.Canvas()->SetStretchBltMode(HALFTONE);
    Shrunk.Canvas()->StretchBlt(0, 0, Size.cx, Size.cy, Page.Canvas(), 0, 0, Printed.Width(),
                                Printed.Height(), SRCCOPY);
    return PreviewPrint::Picture24(Shrunk, TRect{0, 0, Size.cx, Size.cy});
}

// At the dialog's own size a filled shape's outline does not swamp its fill nor stand off it: a
// 3-D line's ribbon, green on paper, kept its black outlines drawn a shown pixel wide over a fill
// narrower than that and came out black; a pie's outlines, snapped to whole shown pixels, left
// the averaged fill's tint outside them. Where the paper averaged down shows the line's green, the
// preview shows it too; over the pie the preview is the paper averaged down.
TEST(ChartPreview, FilledShapesKeepTheirFillsColourAtTheDialogsSize)
{
    TTestApplication App;
    for (const bool Pie : {false, true}) {
        SCOPED_TRACE(Pie ? "a pie" : "a 3-D line");
        auto Chart = std::make_unique<TChart>(nullptr);
        Chart->SetBounds(0, 0, 400, 250);
        Chart->Legend()->SetVisible(false);
        Chart->Title()->SetVisible(false);
        TChartSeries* Series = nullptr;
        if (Pie) {
            Chart->SetView3D(false);
            Series = new TPieSeries(Chart.get());
        } else {
            Series = new TLineSeries(Chart.get());
            Series->SetSeriesColor(clGreen);
        }
        Series->SetParentChart(Chart.get());
        Series->Marks()->SetVisible(false);
        for (int X = 0; X < 5; ++X)
            Series->AddXY(X, 1 + (X * 3) % 4);
        const TShownPreview Preview(&App, Chart.get());
        const TestSupport::TPicture24& Shown = Preview.Shot.Picture;
        const TestSupport::TPicture24 Averaged =
            PaperAveraged(Chart.get(), TSize{Shown.Width, Shown.Height});
        auto Channel = [](std::uint32_t P, int Shift) { return int(P >> Shift & 0xFF); };
        auto Distance = [&](std::uint32_t P, std::uint32_t Q) {
            int Most = 0;
            for (int Shift : {0, 8, 16})
                Most = std::max(Most, std::abs(Channel(P, Shift) - Channel(Q, Shift)));
            return Most;
        };
        // The pixels to compare: the ribbon's (green ruling on paper), or the pie's circle.
        std::size_t Compared = 0, Far = 0;
        for (int Y = 0; Y < Shown.Height; ++Y)
            for (int X = 0; X < Shown.Width; ++X) {
                const std::uint32_t Paper = Averaged.At(X, Y);
                if (Pie) {
                    if (Paper == 0xFFFFFF)
                        continue;
                } else if (Channel(Paper, 8) < Channel(Paper, 16) + 40 ||
                           Channel(Paper, 8) < Channel(Paper, 0) + 40) {
                    continue;
                }
                ++Compared;
                Far += Distance(Shown.At(X, Y), Paper) > 64;
            }
        ASSERT_GE(Compared, 40u);
        EXPECT_LE(double(Far) / double(Compared), 0.005) << Far << " of " << Compared;
    }
}

TEST(ChartPreview, AMarginThatWouldMeetItsOppositeIsRefused)
{
    TDialogFixture F;
    F.Chart->SetPrintMargins(TRect{10, 20, 10, 40});
    F.Dialog->SETopMa->SetText("60");
    EXPECT_EQ(F.Chart->PrintMargins().Top, 20);
    EXPECT_EQ(F.Dialog->SETopMa->Text(), "20");
    F.Dialog->SETopMa->SetText("59");
    EXPECT_EQ(F.Chart->PrintMargins().Top, 59);
    EXPECT_TRUE(F.Dialog->BReset->Enabled());
    EXPECT_FALSE(F.Dialog->CBProp->Checked());
    F.Dialog->SELeftMa->SetText("90");
    EXPECT_EQ(F.Chart->PrintMargins().Left, 10) << "90 + 10 is 100";
    F.Dialog->BResetClick(F.Dialog->BReset);
    EXPECT_EQ(F.Chart->PrintMargins(), (TRect{10, 20, 10, 40}));
    EXPECT_EQ(F.Fields(), (TRect{10, 20, 10, 40}));
    EXPECT_FALSE(F.Dialog->BReset->Enabled());
}

TEST(ChartPreview, ATypedMarginOutsideTheArrowsRangeIsRefused)
{
    TDialogFixture F;
    const struct {
        TEdit* Field;
        const char* Text;
    } Cases[] = {{F.Dialog->SETopMa, "-5"},
                 {F.Dialog->SELeftMa, "-1"},
                 {F.Dialog->SERightMa, "101"},
                 {F.Dialog->SEBotMa, "-40"}};
    for (const auto& C : Cases) {
        C.Field->SetText(C.Text);
        EXPECT_EQ(F.Chart->PrintMargins(), (TRect{10, 20, 10, 40})) << C.Text;
        EXPECT_EQ(F.Fields(), (TRect{10, 20, 10, 40})) << C.Text;
    }
    F.Dialog->SETopMa->SetText("0");
    EXPECT_EQ(F.Chart->PrintMargins().Top, 0) << "the range's end is taken";
}

// Text a margin field refused does not stay shown as if it were taken: clicked into, typed and
// left with Tab, the field shows the margin in force ("abc20" while the margin stayed 20).
TEST(ChartPreview, ALeftMarginFieldShowsTheMarginInForce)
{
    TDialogFixture F;
    const struct {
        TEdit* Field;
        bool Home; // else the whole text is replaced
        const char* Typed;
        TRect Held;
    } Cases[] = {{F.Dialog->SETopMa, true, "abc", TRect{10, 20, 10, 40}},
                 {F.Dialog->SELeftMa, false, "12x", TRect{12, 20, 10, 40}},
                 {F.Dialog->SEBotMa, false, "", TRect{12, 20, 10, 40}},
                 {F.Dialog->SERightMa, true, "9", TRect{12, 20, 10, 40}}};
    for (const auto& C : Cases) {
        C.Field->SetFocus();
        Pump();
        if (C.Home) {
            InjectKeyPress(VK_HOME);
        } else {
            C.Field->SelectAll();
            InjectKeyPress(VK_DELETE);
        }
        for (const char* Key = C.Typed; *Key != 0; ++Key)
            InjectKeyPress(std::toupper(static_cast<unsigned char>(*Key)), std::string(1, *Key));
        Pump();
        InjectKeyPress(VK_TAB);
        Pump();
        EXPECT_FALSE(C.Field->Focused()) << C.Typed;
        EXPECT_EQ(F.Chart->PrintMargins(), C.Held) << C.Typed;
        EXPECT_EQ(F.Fields(), C.Held) << C.Typed;
    }
}

TEST(ChartPreview, DraggingTheLeftEdgeAndTheBodyUpdatesTheFields)
{
    TDialogFixture F;
    F.Chart->SetPrintProportional(true);
    F.Dialog->CBProp->SetChecked(true);
    TTeePreviewPanel* P = F.Dialog->TeePreviewPanel1;
    std::vector<TRect> Seen;
    P->OnChangeMargins = [&](TObject*, bool Disable, const TRect& M) {
        EXPECT_TRUE(Disable);
        Seen.push_back(M);
        F.Dialog->ChangeMargins(Disable, M);
    };
    const TRect Paper = P->PaperRect();
    TRect R = P->PrintRect();
    const int Y = (R.Top + R.Bottom) / 2;
    P->MouseDown(mbLeft, {}, R.Left, Y);
    EXPECT_EQ(P->DragCode(), phLeft);
    P->MouseMove({}, Paper.Left, Y);
    P->MouseUp(mbLeft, {}, Paper.Left, Y);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Left, 0);
    EXPECT_EQ(F.Chart->PrintMargins().Left, 0);
    EXPECT_EQ(F.Fields().Left, 0);
    EXPECT_FALSE(F.Chart->PrintProportional());
    EXPECT_FALSE(F.Dialog->CBProp->Checked());
    // The body, against the paper's right edge: it stays.
    R = P->PrintRect();
    const TRect Before = F.Chart->PrintMargins();
    P->MouseDown(mbLeft, {}, (R.Left + R.Right) / 2, Y);
    EXPECT_EQ(P->DragCode(), phMove);
    P->MouseMove({}, Paper.Right - 1, Y);
    P->MouseUp(mbLeft, {}, Paper.Right - 1, Y);
    EXPECT_EQ(F.Chart->PrintMargins(), Before);
    // Down by 10 pixels: the top margin grows, the bottom one shrinks.
    R = P->PrintRect();
    P->MouseDown(mbLeft, {}, (R.Left + R.Right) / 2, Y);
    P->MouseMove({}, (R.Left + R.Right) / 2, Y + 10);
    P->MouseUp(mbLeft, {}, (R.Left + R.Right) / 2, Y + 10);
    EXPECT_GT(F.Chart->PrintMargins().Top, Before.Top);
    EXPECT_LT(F.Chart->PrintMargins().Bottom, Before.Bottom);
    EXPECT_EQ(F.Fields(), F.Chart->PrintMargins());
}

TEST(ChartPreview, OrientationAndDetailGoToPrinterAndPanel)
{
    TDialogFixture F;
    F.Dialog->Orientation->SetItemIndex(0);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    const TRect Portrait = F.Dialog->TeePreviewPanel1->PaperRect();
    EXPECT_LT(Portrait.Width(), Portrait.Height());
    F.Dialog->Orientation->SetItemIndex(1);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    const TRect Landscape = F.Dialog->TeePreviewPanel1->PaperRect();
    EXPECT_GT(Landscape.Width(), Landscape.Height());
    F.Dialog->Resolution->SetPosition(40);
    F.Dialog->TrackBar1Change(F.Dialog->Resolution);
    EXPECT_EQ(F.Chart->PrintResolution(), -60);
    F.Dialog->ShowMargins->SetChecked(false);
    EXPECT_FALSE(F.Dialog->TeePreviewPanel1->Margins()->Visible());
}

TEST(ChartPreview, PaintsWithoutAPanelAndDisablesWhatNeedsOne)
{
    TTestApplication App;
    auto* Dialog = new TChartPreview(&App);
    Dialog->Show();
    Pump();
    EXPECT_FALSE(Dialog->BPrint->Enabled());
    EXPECT_FALSE(Dialog->CBProp->Enabled());
    EXPECT_FALSE(Dialog->GBMargins->Enabled());
    EXPECT_EQ(Dialog->TeePreviewPanel1->PrintRect(),
              PreviewPrintRect(Dialog->TeePreviewPanel1->PaperRect(), TRect{15, 15, 15, 15}));
    delete Dialog;
}

bool PopplerInstalled()
{
    return std::filesystem::exists("/usr/bin/pdftotext") &&
           std::filesystem::exists("/usr/bin/pdfinfo") &&
           std::filesystem::exists("/usr/bin/pdftoppm");
}

TEST(ChartPreviewPrint, TwoPanelsOnOneLandscapePage)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    TDialogFixture F;
    auto Second = MakeChart(4, "Second chart");
    F.Chart->Title()->Text()->SetText("First chart");
    F.Dialog->TeePreviewPanel1->SetPanel(Second.get());
    ASSERT_EQ(F.Dialog->TeePreviewPanel1->Panels()->Count(), 2);
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "preview.pdf";
    Printer()->SetPrinterIndex(0);
    // The printer's own pages, against the file rendered at the printer's resolution; both at
    // 1/8 of it, where the viewer's smoothing of text and lines averages out.
    std::vector<TestSupport::TPicture24> Printed;
    TSize PagePixels;
    Printer()->SetPageHook([&](int, const TRasterDevice& Page) {
        PagePixels = TSize{Page.Width(), Page.Height()};
        Printed.push_back(TestSupport::ShrinkPicture(Page, 8));
    });
    struct TUnhook {
        ~TUnhook() { Printer()->SetPageHook(nullptr); }
    } Unhook;
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    F.Dialog->BPrintClick(F.Dialog->BPrint);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    const std::string Info = TestSupport::ProgramOutput({"pdfinfo", FileName});
    EXPECT_NE(Info.find("Pages:           1"), std::string::npos) << Info;
    // In the order drawn: the words of a title stretched across (these margins are far from the
    // chart's proportions) stand far apart, as on the page.
    const std::string Text = TestSupport::PdfText(FileName, {"-raw"});
    EXPECT_NE(Text.find("First chart"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Second chart"), std::string::npos) << Text;
    ASSERT_EQ(Printed.size(), 1u);
    EXPECT_GT(PagePixels.cx, PagePixels.cy) << "landscape";
    const std::vector<TestSupport::TPicture24> Rendered =
        TestSupport::RenderPdf(FileName, PagePixels.cx, PagePixels.cy);
    ASSERT_EQ(Rendered.size(), 1u);
    const TestSupport::TDifference D =
        TestSupport::Compare(TestSupport::ShrinkPicture(Rendered[0], 8), Printed[0]);
    EXPECT_LT(D.Mean, 1.5);
    EXPECT_LT(D.FarShare, 0.002);
    // The page is not blank: a page of another picture would not pass.
    TestSupport::TPicture24 White = Printed[0];
    std::fill(White.Pixels.begin(), White.Pixels.end(), 0xFFFFFFu);
    EXPECT_GT(TestSupport::Compare(White, Printed[0]).FarShare, 0.01);
}

// A chart's title printed at 300 dots per inch reads as the font sets it: its words stand where
// the chart lays them out and each letter where the printer-size font's advances put it (the
// screen font's rounded steps scaled spread them: "watc h"), and the words at least a space apart.
// With the chart's own proportions and in a print rectangle narrower for them than the page is
// high (dragged margins), where the font takes the page's scale across, so that the title fits its
// room ("Spambyday" when it took the page's height), and in one wider for them than the page is
// high, where the font takes the page's scale down and the whole line is laid out at that scale
// (at the scale across each blank stood several of the font's spaces wide). Words drawn from a
// fixed seed, each checked against hb-shape and the whole line against hb-view at the size the
// page draws the title in.
TEST(ChartPreviewPrint, PrintedWordsHaveTheGapsTheFontGivesAtThePagesSize)
{
    if (!PopplerInstalled() || !TestSupport::ShaperInstalled())
        GTEST_SKIP() << "poppler-utils or hb-shape is not installed (scripts/setup --test)";
    TTestApplication App;
    const std::string FontFile = TestSupport::FontFileOf("Liberation Sans");
    TestSupport::TTempFolder Folder;
    Printer()->SetPrinterIndex(0);
    const TPrinterOrientation Was = Printer()->Orientation();
    Printer()->SetOrientation(poLandscape);
    enum TShape { Proportional, Narrow, Wide };
    for (const TShape Shape : {Proportional, Narrow, Wide})
        for (const int Size : {8, 10}) {
            auto Chart = std::make_unique<TChart>(nullptr);
            Chart->SetBounds(0, 0, 400, 250);
            Chart->SetView3D(false);
            Chart->SetAxisVisible(false);
            Chart->Legend()->SetVisible(false);
            Chart->Frame()->SetVisible(false);
            Chart->Title()->Font()->SetName("Arial");
            Chart->Title()->Font()->SetSize(Size);
            if (Shape != Proportional) {
                Chart->SetPrintProportional(false);
                Chart->SetPrintMargins(Shape == Narrow ? TRect{25, 10, 25, 10}
                                                       : TRect{5, 25, 5, 25});
            }
            const TRect PR = Chart->MarginsToPrinterRect();
            // The page's font: the chart's, its logical height mapped as the page maps the chart,
            // by the smaller of its scales.
            const int Height = -Chart->Title()->Font()->Height();
            const int Ppem = std::min(MulDiv(Height, PR.Height(), Chart->Height()),
                                      MulDiv(Height, PR.Width(), Chart->Width()));
            const std::vector<std::string> Words =
                TestSupport::ApartWords(FontFile, Ppem, 4, 20260 + Size);
            ASSERT_EQ(Words.size(), 4u);
            std::string Line;
            for (const std::string& Each : Words)
                Line += (Line.empty() ? "" : " ") + Each;
            Chart->Title()->Text()->SetText(Line);
            std::unique_ptr<TRasterDevice> Printed;
            Printer()->SetPageHook([&](int, const TRasterDevice& Page) {
                Printed = std::make_unique<TRasterDevice>(Page);
            });
            struct TUnhook {
                ~TUnhook() { Printer()->SetPageHook(nullptr); }
            } Unhook;
            auto* Preview = new TTeePreviewPanel(&App);
            Preview->SetPanel(Chart.get());
            TScriptedDialogs Dialogs;
            Dialogs.Answer(mrOk, Folder.Path() + "title.pdf");
            Preview->Print();
            delete Preview;
            ASSERT_NE(Printed, nullptr);
            const std::string Where = std::string(Shape == Narrow ? "narrow "
                                                  : Shape == Wide ? "wide "
                                                                  : "") +
                                      "title at " + std::to_string(Size) + " pt";
            const TRect Band = TestSupport::InkBand(*Printed);
            TestSupport::ExpectWordsSetAsTheFontSetsThem(*Printed, Band, Words, FontFile, Ppem,
                                                         Where);
            TestSupport::ExpectWordsASpaceApart(*Printed, Band, Words, FontFile, Ppem, Where);
            // The chart lays the line out at its own size, in whole pixels there, which the page
            // scales: a word may stand a few of the page's pixels off (a blank a space too wide
            // is a third of an em).
            TestSupport::ExpectPhraseSetAsTheFontSetsIt(*Printed, Band, Words, FontFile, Ppem,
                                                        std::max(3, Ppem / 12), Where);
        }
    Printer()->SetOrientation(Was);
}

// The blank columns between a legend item's symbol and its text in a picture of the chart scaled
// by SX, SY: from the symbol's last inked column (it starts at X, SymbolPixels wide) to the text's
// first, on the item's rows (Y, ItemHeight high), before the legend's right edge Right. Ink is
// what is darker than a light grey.
int BlankColumnsAfterSymbol(const std::function<std::uint32_t(int, int)>& At, double SX, double SY,
                            int X, int Y, int SymbolPixels, int ItemHeight, int Right)
{
    auto Inked = [&](int PX, int PY) {
        const std::uint32_t C = At(PX, PY);
        return ((C >> 16 & 0xFF) * 299 + (C >> 8 & 0xFF) * 587 + (C & 0xFF) * 114) / 1000 < 230;
    };
    const int Top = int(std::lround(Y * SY));
    const int Bottom = int(std::lround((Y + ItemHeight) * SY));
    const int SymbolLeft = int(std::lround(X * SX)) - 1;
    // The symbol's frame: a pixel's pen, scaled, on its edge.
    const int SymbolEnd = int(std::lround((X + SymbolPixels + 0.5) * SX)) + 1;
    int SymbolRight = -1;
    for (int PY = Top; PY < Bottom; ++PY)
        for (int PX = SymbolLeft; PX < SymbolEnd; ++PX)
            if (Inked(PX, PY))
                SymbolRight = std::max(SymbolRight, PX);
    int TextLeft = int(std::lround(Right * SX));
    for (int PY = Top; PY < Bottom; ++PY)
        for (int PX = SymbolRight + 1; PX < TextLeft; ++PX)
            if (Inked(PX, PY))
                TextLeft = PX;
    return SymbolRight < 0 ? -1 : TextLeft - SymbolRight - 1;
}

// A legend's value texts keep clear of their symbols on paper and in the preview at the dialog's
// own size: on paper by the room the layout leaves them, scaled, within a logical pixel; in the
// preview by a clear column at least. With the chart's own proportions and in a print rectangle
// narrower for them than the page is high (dragged margins), where a font of the page's height
// ran "11" into its symbol.
TEST(ChartPreviewPrint, LegendTextsKeepClearOfTheirSymbolsOnPaperAndInThePreview)
{
    for (const bool Dragged : {false, true}) {
        SCOPED_TRACE(Dragged ? "dragged" : "proportional");
        TTestApplication App;
        auto Chart = std::make_unique<TChart>(nullptr);
        Chart->SetBounds(0, 0, 400, 250);
        Chart->Title()->Text()->SetText("Spam by day");
        auto* Series = new TTestSeries(Chart.get());
        Series->SetParentChart(Chart.get());
        for (int i = 0; i < 6; ++i)
            Series->AddXY(i, (i * 7) % 11 + 1);
        SetPrintShape(Chart.get(), Dragged);
        struct TItem {
            int X, Y, TextX;
        };
        std::vector<TItem> Items;
        Chart->OnGetLegendPos = [&](TCustomChart*, int Index, int& X, int& Y, int& TextX) {
            if (Index == 0)
                Items.clear();
            Items.push_back({X, Y, TextX});
        };
        const TShownPreview Preview(&App, Chart.get());
        const PreviewPrint::TPreviewShot& Shot = Preview.Shot;
        const TRect R = Preview.R;
        // Where the preview's page drew the items, and the legend's right edge inside its frame.
        const TCustomChartLegend* Legend = Chart->Legend();
        const std::vector<TItem> Shown = Items;
        const int ShownRight = Legend->ShapeBounds().Right - Legend->Frame()->Width();
        std::unique_ptr<TRasterDevice> Printed;
        Printer()->SetPageHook([&](int, const TRasterDevice& Page) {
            Printed = std::make_unique<TRasterDevice>(Page);
        });
        struct TUnhook {
            ~TUnhook() { Printer()->SetPageHook(nullptr); }
        } Unhook;
        TestSupport::TTempFolder Folder;
        Printer()->SetPrinterIndex(0);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, Folder.Path() + "legend.pdf");
        Preview.Dialog->BPrintClick(Preview.Dialog->BPrint);
        ASSERT_NE(Printed, nullptr);
        ASSERT_EQ(Shown.size(), 6u);
        ASSERT_EQ(Items.size(), 6u);
        // The page maps the chart's pixels, from the page's corner, onto the printer rectangle's.
        const TRect PR = Chart->MarginsToPrinterRect();
        const double PaperX = double(PR.Width()) / Chart->Width();
        const double PaperY = double(PR.Height()) / Chart->Height();
        const int PaperRight = Legend->ShapeBounds().Right - Legend->Frame()->Width();
        auto OnPaper = [&](int X, int Y) { return TRasterDevice::ToNative(Printed->Pixel(X, Y)); };
        auto InPreview = [&](int X, int Y) {
            return X >= 0 && Y >= 0 && X < Shot.Picture.Width && Y < Shot.Picture.Height
                       ? Shot.Picture.At(X, Y)
                       : 0xFFFFFFu;
        };
        const int Symbol = Legend->SymbolPixels();
        for (std::size_t I = 0; I < Items.size(); ++I) {
            const TItem& Item = Items[I];
            const int Room = Item.TextX - (Item.X + Symbol);
            EXPECT_GE(BlankColumnsAfterSymbol(OnPaper, PaperX, PaperY, Item.X, Item.Y, Symbol,
                                              Legend->ItemHeight(), PaperRight),
                      int((Room - 1) * PaperX))
                << "on paper, item " << I;
            EXPECT_GE(BlankColumnsAfterSymbol(InPreview, double(R.Width()) / Chart->Width(),
                                              double(R.Height()) / Chart->Height(), Shown[I].X,
                                              Shown[I].Y, Symbol, Legend->ItemHeight(), ShownRight),
                      1)
                << "in the preview, item " << I;
        }
    }
}

// The headless screen at another resolution while it lives.
class TScreenResolution {
public:
    explicit TScreenResolution(int PixelsPerInch) : FSaved(TestSupport::Headless().NativeScreen())
    {
        TNativeScreen Screen = FSaved;
        Screen.PixelsPerInch = PixelsPerInch;
        TestSupport::Headless().SetNativeScreen(Screen);
    }
    ~TScreenResolution() { TestSupport::Headless().SetNativeScreen(FSaved); }
    TScreenResolution(const TScreenResolution&) = delete;
    TScreenResolution& operator=(const TScreenResolution&) = delete;

private:
    TNativeScreen FSaved;
};

// On a screen of the usual resolution and of another, with the chart's own proportions and with
// a print rectangle of other proportions (as dragging leaves it), in a large preview and in one of
// the dialog's own size.
TEST(ChartPreviewPrint, ThePrintedChartLooksLikeItsPreview)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    const struct {
        const char* Name;
        int PixelsPerInch;
        bool Proportional;
        bool Large;
    } Cases[] = {{"preview-bars", 96, true, true},
                 {"preview-bars-120dpi", 120, true, true},
                 {"preview-bars-dragged-120dpi", 120, false, true},
                 {"preview-bars-default-size", 96, true, false},
                 {"preview-bars-dragged-default-size", 96, false, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TScreenResolution Screen(C.PixelsPerInch);
        TTestApplication App;
        auto Chart = std::make_unique<TChart>(nullptr);
        Chart->SetBounds(0, 0, 480, 300);
        Chart->Title()->Text()->SetText("Mail by day");
        for (int S = 0; S < 2; ++S) {
            auto* Bars = new TBarSeries(Chart.get());
            Bars->SetParentChart(Chart.get());
            Bars->SetTitle(S == 0 ? "Checked" : "Deleted");
            Bars->XValues()->SetDateTime(true);
            Bars->Marks()->SetVisible(true);
            for (int Day = 0; Day < 5; ++Day)
                Bars->AddXY(EncodeDate(2026, 12, 7 + Day), (S + 1) * (Day % 3 + 2));
        }
        Chart->BottomAxis()->SetDateTimeFormat("m/d");
        if (!C.Proportional) {
            Chart->SetPrintProportional(false);
            Chart->SetPrintMargins(TRect{8, 22, 15, 7});
        }
        auto* Dialog = new TChartPreview(&App);
        Dialog->TeePreviewPanel1->SetPanel(Chart.get());
        // The preview as large as the screen lets it be, where the chart shows at about its size,
        // or at its own size, where it shows it a third as large.
        if (C.Large)
            Dialog->SetBounds(0, 0, 900, 680);
        Dialog->Show();
        Pump();
        const PreviewPrint::TPreviewShot Shot =
            PreviewPrint::ShootPreview(Dialog->TeePreviewPanel1, Chart.get());
        TestSupport::TTempFolder Folder;
        const std::string FileName = Folder.Path() + "chart.pdf";
        Printer()->SetPrinterIndex(0);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, FileName);
        Dialog->BPrintClick(Dialog->BPrint);
        const PreviewPrint::TPrintedRectangle Printed = PreviewPrint::PrintedRectangle(
            FileName, Chart.get(), TSize{Shot.Picture.Width, Shot.Picture.Height});
        PreviewPrint::ExpectPartsInPlace(Shot, Printed, C.Name);
        delete Dialog;
    }
}

// The preview's paper has the shape of the page that prints, for either paper the printer has.
TEST(ChartPreviewPrint, ThePreviewsPaperHasThePrintedPagesShape)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    TTestApplication App;
    Printer()->SetPrinterIndex(0);
    std::string Device, Driver, Port;
    HGLOBAL Block = 0;
    Printer()->GetPrinter(Device, Driver, Port, Block);
    auto SetPaper = [Block](short Paper) {
        auto* Mode = static_cast<DEVMODE*>(GlobalLock(Block));
        const short Old = Mode->dmPaperSize;
        Mode->dmFields |= DM_PAPERSIZE;
        Mode->dmPaperSize = Paper;
        GlobalUnlock(Block);
        return Old;
    };
    // The printer's own paper comes back afterwards, whether or not its mode named one.
    DWORD SavedFields = 0;
    {
        const auto* Mode = static_cast<const DEVMODE*>(GlobalLock(Block));
        SavedFields = Mode->dmFields;
        GlobalUnlock(Block);
    }
    const short Saved = SetPaper(DMPAPER_A4);
    for (const short Paper : {DMPAPER_A4, DMPAPER_LETTER}) {
        SCOPED_TRACE(Paper == DMPAPER_A4 ? "A4" : "Letter");
        SetPaper(Paper);
        std::unique_ptr<TChart> Chart = MakeChart(3);
        auto* Dialog = new TChartPreview(&App);
        Dialog->TeePreviewPanel1->SetPanel(Chart.get());
        Dialog->Show();
        Pump();
        const TRect Sheet = Dialog->TeePreviewPanel1->PaperRect();
        TestSupport::TTempFolder Folder;
        const std::string FileName = Folder.Path() + "chart.pdf";
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, FileName);
        Dialog->BPrintClick(Dialog->BPrint);
        delete Dialog;
        // At 72 per inch the page's pixels are its points.
        const TDibImage Page = TestSupport::RenderPdfPage(FileName, 1, 72);
        ASSERT_GT(Page.Width, 0);
        EXPECT_GT(Page.Width, Page.Height) << "landscape";
        EXPECT_NEAR(Sheet.Height(), double(Sheet.Width()) * Page.Height / Page.Width, 1.0)
            << "paper " << Sheet.Width() << " x " << Sheet.Height() << ", page " << Page.Width
            << " x " << Page.Height;
    }
    SetPaper(Saved);
    auto* Mode = static_cast<DEVMODE*>(GlobalLock(Block));
    Mode->dmFields = SavedFields;
    GlobalUnlock(Block);
}

TEST(ChartPreviewPrint, APagedChartPrintsTheRangeOfThePageDialog)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    TTestApplication App;
    // The page-range dialog's answer sets its paper and orientation on the printer.
    const TestSupport::TKeepPrinterSettings KeepPrinter;
    auto Chart = MakeChart(10, "Paged chart", true);
    ASSERT_EQ(Chart->NumPages(), 5);
    auto* Dialog = new TChartPreview(&App);
    Dialog->TeePreviewPanel1->SetPanel(Chart.get());
    Dialog->Show();
    Pump();
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "range.pdf";
    Printer()->SetPrinterIndex(0);
    TScriptedDialogs Dialogs;
    TDialogAnswer Range;
    Range.Result = mrOk;
    Range.Print.PrinterIndex = 0;
    Range.Print.PrintRange = 2;
    Range.Print.FromPage = 2;
    Range.Print.ToPage = 3;
    Range.Print.MinPage = 1;
    Range.Print.MaxPage = 5;
    Dialogs.Answer(Range);
    Dialogs.Answer(mrOk, FileName);
    Dialog->BPrintClick(Dialog->BPrint);
    const std::string Info = TestSupport::ProgramOutput({"pdfinfo", FileName});
    EXPECT_NE(Info.find("Pages:           2"), std::string::npos) << Info;
    delete Dialog;
}

TEST(ChartPreviewPrint, ACancelledFileDialogWritesNothingAndGivesTheCursorBack)
{
    TDialogFixture F;
    TestSupport::TTempFolder Folder;
    Printer()->SetPrinterIndex(0);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrCancel);
    EXPECT_THROW(F.Dialog->BPrintClick(F.Dialog->BPrint), EAbort);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
    EXPECT_FALSE(Printer()->Printing());
}

} // namespace TeePreviTest

namespace TeePreviStreamTest {

TEST(ChartPreviewerStream, ItsSettingsGoThroughTheStream)
{
    TChart Chart(nullptr);
    auto Owned = std::make_unique<TChartPreviewer>(nullptr);
    TChartPreviewer* Previewer = Owned.get();
    Previewer->SetName("ChartPreviewer1");
    Previewer->SetChart(&Chart);
    Previewer->SetTitle("Tarnwick");
    TChartPreviewOptions Options;
    Options.Include(cpoMoveChart).Include(cpoAsBitmap);
    Previewer->SetOptions(Options);
    Previewer->SetPaperColor(clYellow);
    const TPropInfo* Info = GetPropInfo(Previewer, "Options");
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(GetPropInfo(Previewer, "Chart")->Kind, tkClass);
    EXPECT_EQ(GetStrProp(Previewer, "Title"), "Tarnwick");
    // The settings (the chart belongs to another root here and is not written).
    Previewer->SetChart(nullptr);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Previewer));
}

} // namespace TeePreviStreamTest

namespace ShowChartPreviewTest {

TEST(ShowChartPreview, ShowsThePanelModallyThenFreesTheDialog)
{
    TTestApplication App;
    auto Chart = TeePreviTest::MakeChart(3);
    TChartPreview* Seen = nullptr;
    TCustomTeePanel* SeenPanel = nullptr;
    App.OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        auto* Dialog = dynamic_cast<TChartPreview*>(Screen->ActiveForm());
        if (Dialog == nullptr || !Dialog->Modal())
            return;
        Seen = Dialog;
        SeenPanel = Dialog->TeePreviewPanel1->Panel();
        Dialog->SetModalResult(mrOk);
    };
    const int Before = App.ComponentCount();
    ShowChartPreview(&App, Chart.get());
    App.OnIdle = nullptr;
    EXPECT_NE(Seen, nullptr);
    EXPECT_EQ(SeenPanel, Chart.get());
    EXPECT_EQ(App.ComponentCount(), Before) << "the dialog is freed";
}

} // namespace ShowChartPreviewTest
