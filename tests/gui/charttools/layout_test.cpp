// tests/gui/charttools/layout_test.cpp: the chart tools' windows on the suite's X server, under
// the layout audit: the chart editor on every tab and sub-tab with every page of each, the
// series editor on every page for a series of each type, the export dialog and the print
// preview, each at its default size and at the smallest it allows. The chart and series editors
// are also built and audited in the block fonts the goldens are drawn with, wider than the
// server's: a page must not fit one font only. TARNWICK_WINDOW_CAPTURES=<folder> also writes
// what each audited state paints, for a person to look at.
#include "tests/gui/pagewalk.h"
#include "tests/gui/xserver.h"
#include "tests/support/fontmode.h"
#include "tests/support/layoutaudit.h"
#include "tests/support/layoutprobes_chart.h"

#include "chart/core/areaseries.h"
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/arrowseries.h"
#include "chart/core/barseries.h"
#include "chart/core/bubbleseries.h"
#include "chart/core/chart.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartwalls.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/ganttseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesfactory.h"
#include "chart/core/shapeseries.h"
#include "chart/core/teebutton.h"
#include "chart/core/teegradient.h"
#include "chart/tools/axisincrement.h"
#include "chart/tools/axismaxmin.h"
#include "chart/tools/chartpreviewform.h"
#include "chart/tools/formperiod.h"
#include "chart/tools/selectlistform.h"
#include "chart/tools/teebmpoptions.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teeedigrad.h"
#include "chart/tools/teeediseri.h"
#include "chart/tools/teeeditcha.h"
#include "chart/tools/teeemfoptions.h"
#include "chart/tools/teeexportform.h"
#include "chart/tools/teefunceditor.h"
#include "chart/tools/teegally.h"
#include "chart/tools/teelisb.h"
#include "chart/tools/teependlg.h"
#include "chart/tools/teeshapeeditor.h"
#include "chart/tools/toolsgallery.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/pngformat.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/updown.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ChartToolsLayoutTest {

using TestSupport::TLayoutFault;
using TestSupport::TLayoutFaultKind;

class ChartToolsLayout : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Host = new TForm(App.get());
        Host->SetBounds(0, 0, 420, 320);
        Chart = new TChart(Host);
        Chart->SetName("Chart1");
        Chart->SetParent(Host);
        Chart->SetBounds(0, 0, 400, 300);
        for (const TMetaClass* Class : {TMetaClass::Of<TBarSeries>(), TMetaClass::Of<TLineSeries>(),
                                        TMetaClass::Of<TPieSeries>()})
            AddSeries(Class);
        Host->Show();
        TestSupport::AddChartProbes(Auditor);
    }

    TChartSeries* AddSeries(const TMetaClass* Class)
    {
        TChartSeries* Series = MakeSeriesOfClass(Host, Chart, Class, nullptr);
        for (double V : {4.0, 7.0, 3.0, 9.0})
            Series->Add(V);
        return Series;
    }

    // The window's faults, each kept once by kind and path, with where they were seen.
    void Audit(TWinControl* Window, const std::string& Where)
    {
        ASSERT_TRUE(guitest::Settle());
        Walked.insert(Where);
        Capture(Window, Where);
        CheckSymbolCaptions(Window, Where);
        CheckNumberColumns(Window, Where);
        for (const TLayoutFault& Fault : Auditor.Audit(Window)) {
            // The same control is met on several walks; its fault is told once. Its path and
            // caption tell apart the unnamed ones (a radio group's items).
            const std::string Key = TestSupport::Describe(Fault);
            if (Found.count(Key) == 0)
                Found[Key] = Where;
        }
    }

    // A control's name with its form's class: forms share names ("BPen", "BColor").
    static std::string Owned(const TControl* Control)
    {
        const TComponent* Owner = Control->Owner();
        return (Owner != nullptr ? Owner->ClassName() + "." : std::string()) + Control->Name();
    }

    // A button's caption fits in the room before the symbol it may draw (inside the button's 4
    // pixel inset, 2 pixels clear of the symbol), with 2 pixels to spare on each side so it
    // touches neither the bevel nor the symbol, whether the button draws one now or only once a
    // value is chosen; and, as the button paints it, ends there.
    void CheckSymbolCaptions(TWinControl* Parent, const std::string& Where)
    {
        for (int I = 0; I < Parent->ControlCount(); ++I) {
            auto* Child = dynamic_cast<TWinControl*>(Parent->Controls(I));
            if (Child == nullptr || !Child->Showing())
                continue;
            CheckSymbolCaptions(Child, Where);
            auto* Button = dynamic_cast<TTeeButton*>(Child);
            if (Button == nullptr || Button->Caption().empty())
                continue;
            // The caption's own width at the button's font, however it is painted.
            TCanvas Measure;
            Measure.SetFont(Button->Font());
            TRect Need;
            Measure.DrawText(Button->Caption(), Need, DT_SINGLELINE | DT_CALCRECT);
            const int Room = Button->SymbolLeft() - 2 - 4 - 2 * 2;
            if (Need.Width() > Room) {
                const std::string Key =
                    "caption wider than the room before the symbol: " + Button->Caption() + " (" +
                    Owned(Button) + ")";
                if (Found.count(Key) == 0)
                    Found[Key] = Where + ": needs " + std::to_string(Need.Width()) + " px in " +
                                 std::to_string(Room);
                continue;
            }
            if (!Button->HasSymbol())
                continue;
            TRecordingDevice Device(Button->Width(), Button->Height());
            TCanvas Canvas(&Device);
            Button->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Canvas), 0);
            int TextRight = -1;
            for (const auto& Call : Device.Calls()) {
                if (Call.Name != "TextOut")
                    continue;
                int X = Call.DeviceText.Origin.X;
                for (const int Advance : Call.DeviceText.Advances)
                    X += Advance;
                TextRight = std::max(TextRight, X);
            }
            TRecordingDevice SymbolDevice(Button->Width(), Button->Height());
            TCanvas SymbolCanvas(&SymbolDevice);
            Button->DrawSymbol(&SymbolCanvas);
            int SymbolLeft = Button->Width();
            bool Symbol = false;
            for (const auto& Call : SymbolDevice.Calls())
                for (const TPoint& P : Call.Points) {
                    SymbolLeft = std::min(SymbolLeft, P.X);
                    Symbol = true;
                }
            const std::string Key =
                "caption runs into the symbol: " + Button->Caption() + " (" + Owned(Button) + ")";
            if (Symbol && TextRight > SymbolLeft - 2 - 2 && Found.count(Key) == 0)
                Found[Key] = Where + ": caption ends at " + std::to_string(TextRight) +
                             ", symbol starts at " + std::to_string(SymbolLeft);
        }
    }

    // Number fields whose edits stand at one left edge in one parent end in line: their
    // up-downs share their right edge.
    void CheckNumberColumns(TWinControl* Parent, const std::string& Where)
    {
        std::map<int, std::vector<const TUpDown*>> Columns;
        for (int I = 0; I < Parent->ControlCount(); ++I) {
            auto* Child = dynamic_cast<TWinControl*>(Parent->Controls(I));
            if (Child == nullptr || !Child->Showing())
                continue;
            CheckNumberColumns(Child, Where);
            const auto* UpDown = dynamic_cast<const TUpDown*>(Child);
            if (UpDown != nullptr && UpDown->Associate() != nullptr &&
                UpDown->Associate()->Parent() == Parent && UpDown->Associate()->Showing())
                Columns[UpDown->Associate()->Left()].push_back(UpDown);
        }
        for (const auto& [Left, UpDowns] : Columns)
            for (const TUpDown* UpDown : UpDowns) {
                const TUpDown* First = UpDowns.front();
                const std::string Key = "number fields of one column end apart: " + First->Name() +
                                        " " + UpDown->Name();
                if (UpDown->BoundsRect().Right != First->BoundsRect().Right &&
                    Found.count(Key) == 0)
                    Found[Key] = Where + ": " + std::to_string(First->BoundsRect().Right) +
                                 " and " + std::to_string(UpDown->BoundsRect().Right);
            }
    }

    // Window and every page of every page control shown inside it, as a click on its tab would
    // choose it, and what lies on it; the pages of the page controls on the chosen page as well.
    void AuditEveryPage(TWinControl* Window, const std::string& Where)
    {
        guitest::LookAtEveryPage(
            Window, Where, [this](TWinControl* Shown, const std::string& At) { Audit(Shown, At); });
    }

    // The editor on every page at its own size, then at the smallest it allows.
    void AuditAtEverySize(TForm* Editor, const std::string& Where)
    {
        AuditEveryPage(Editor, Where + " at its own size");
        const TRect Own = Editor->BoundsRect();
        Editor->SetBounds(Own.Left, Own.Top, 0, 0);
        EXPECT_GT(Editor->Constraints()->MinWidth(), 0)
            << Where << ": the editor has no least size";
        EXPECT_GT(Editor->Constraints()->MinHeight(), 0)
            << Where << ": the editor has no least size";
        AuditEveryPage(Editor, Where + " at its smallest size");
        Editor->SetBoundsRect(Own);
    }

    // With TARNWICK_WINDOW_CAPTURES naming a folder, what Window's form paints (<where>.png).
    static void Capture(TWinControl* Window, const std::string& Where)
    {
        const char* Folder = std::getenv("TARNWICK_WINDOW_CAPTURES");
        if (Folder == nullptr || *Folder == 0)
            return;
        TWinControl* Form = Window;
        while (Form->Parent() != nullptr)
            Form = Form->Parent();
        std::string Name;
        for (const char C : Where)
            Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
        TPngImage Picture;
        Picture.SetSize(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(Picture.Canvas()->Handle(), 0, 0);
        Picture.SaveToFile(std::string(Folder) + "/" + Name + ".png");
    }

    std::string Report() const
    {
        std::string Text;
        for (const auto& [Fault, Where] : Found)
            Text += Fault + "   [" + Where + "]\n";
        return Text;
    }

    TForm* Host = nullptr;
    TChart* Chart = nullptr;
    TestSupport::TLayoutAudit Auditor;
    std::map<std::string, std::string> Found;
    // Where every audit looked, as "<window> > <tab> > <tab>".
    std::set<std::string> Walked;
};

using TestSupport::FontModes;
using TestSupport::TFontMode;

TEST_F(ChartToolsLayout, TheChartEditorOnEveryPage)
{
    for (const auto& [Mode, Blocks] : FontModes) {
        TFontMode Fonts(Blocks);
        auto* Editor = new TChartEditForm(App.get());
        Editor->SetPosition(poDesigned);
        Editor->SetEditedChart(Chart);
        Editor->Show();
        AuditAtEverySize(Editor, std::string(Mode) + "editor");
        delete Editor;
    }
    EXPECT_TRUE(Found.empty()) << Report();
}

// The data grid's series headings, titled as the program's statistics are: each whole in its
// column, at the editor's own size and at its smallest.
TEST_F(ChartToolsLayout, TheDataGridShowsEverySeriesTitleWhole)
{
    const char* Titles[] = {"E-mail Check", "Number Found", "Number Deleted"};
    for (int I = 0; I < Chart->SeriesCount(); ++I)
        Chart->Series(I)->SetTitle(Titles[I]);
    for (const auto& [Mode, Blocks] : FontModes) {
        TFontMode Fonts(Blocks);
        auto* Editor = new TChartEditForm(App.get());
        Editor->SetPosition(poDesigned);
        Editor->SetEditedChart(Chart);
        Editor->Show();
        guitest::ChoosePage(Editor->MainPage, Editor->TabData);
        Audit(Editor, std::string(Mode) + "data grid at its own size");
        const TRect Own = Editor->BoundsRect();
        Editor->SetBounds(Own.Left, Own.Top, 0, 0);
        Audit(Editor, std::string(Mode) + "data grid at its smallest size");
        delete Editor;
    }
    EXPECT_TRUE(Found.empty()) << Report();
}

TEST_F(ChartToolsLayout, TheSeriesEditorForEverySeriesType)
{
    const TMetaClass* Classes[] = {
        TMetaClass::Of<TLineSeries>(),     TMetaClass::Of<TBarSeries>(),
        TMetaClass::Of<THorizBarSeries>(), TMetaClass::Of<TAreaSeries>(),
        TMetaClass::Of<TPointSeries>(),    TMetaClass::Of<TPieSeries>(),
        TMetaClass::Of<TFastLineSeries>(), TMetaClass::Of<THorizLineSeries>(),
        TMetaClass::Of<TBubbleSeries>(),   TMetaClass::Of<TArrowSeries>(),
        TMetaClass::Of<TGanttSeries>(),    TMetaClass::Of<THistogramSeries>(),
        TMetaClass::Of<TChartShape>()};
    for (const auto& [Mode, Blocks] : FontModes) {
        TFontMode Fonts(Blocks);
        for (const TMetaClass* Class : Classes) {
            TChartSeries* Series = AddSeries(Class);
            auto* Editor = new TChartEditForm(App.get());
            Editor->SetPosition(poDesigned);
            Editor->SetEditedChart(Chart);
            Editor->SetOpenSeries(Series);
            Editor->Show();
            AuditEveryPage(Editor, Mode + std::string(Class->ClassName()));
            delete Editor;
            // The pages of the series page's own page control were walked too, not only the
            // one it opened on.
            for (const char* Tab : {"Format", "General", "Marks"}) {
                const std::string End = std::string(" > ") + Tab;
                EXPECT_TRUE(std::any_of(
                    Walked.begin(), Walked.end(),
                    [&](const std::string& W) {
                        return W.rfind(Mode + std::string(Class->ClassName()), 0) == 0 &&
                               W.size() > End.size() &&
                               W.compare(W.size() - End.size(), End.size(), End) == 0;
                    }))
                    << Class->ClassName() << ": the " << Tab << " page was never audited";
            }
        }
    }
    EXPECT_TRUE(Found.empty()) << Report();
    EXPECT_TRUE(Auditor.UnusedAllowances().empty());
}

TEST_F(ChartToolsLayout, TheExportDialogAndThePrintPreview)
{
    for (const auto& [Mode, Blocks] : FontModes) {
        TFontMode Fonts(Blocks);
        auto* Export = new TTeeExportForm(App.get());
        Export->SetTag(reinterpret_cast<std::intptr_t>(static_cast<TCustomTeePanel*>(Chart)));
        Export->Show();
        AuditEveryPage(Export, Mode + std::string("export"));
        delete Export;
        auto* Preview = new TChartPreview(App.get());
        Preview->SetTag(reinterpret_cast<std::intptr_t>(static_cast<TCustomTeePanel*>(Chart)));
        Preview->Show();
        AuditAtEverySize(Preview, Mode + std::string("preview"));
        delete Preview;
    }
    EXPECT_TRUE(Found.empty()) << Report();
}

// Each dialog bound to what it edits in a chart (a pen, a brush, a font, a gradient, a shape, a
// function series, an axis's limit and increment), so that its lists and fields hold the values
// they show in use and are measured with them.
TEST_F(ChartToolsLayout, TheAttributeDialogs)
{
    TChartSeries* Source = Chart->Series(0);
    TChartSeries* Averaged = AddSeries(TMetaClass::Of<TLineSeries>());
    auto* Average = new TAverageTeeFunction(Host);
    Averaged->SetFunction(Average);
    Averaged->SetDataSource(Source);
    auto Tagged = [](TForm* Form, TObject* Object) {
        Form->SetTag(reinterpret_cast<std::intptr_t>(Object));
        return Form;
    };
    const std::vector<std::pair<const char*, std::function<TForm*()>>> Dialogs = {
        {"pen",
         [&] {
             auto* D = new TPenDialog(App.get());
             D->ThePen = Chart->Frame();
             return D;
         }},
        {"brush",
         [&] {
             auto* D = new TBrushDialog(App.get());
             D->TheBrush = Chart->BackWall()->Brush();
             return D;
         }},
        {"font",
         [&] {
             auto* D = new TTeeFontEditor(App.get());
             D->BindFont(Chart->Title()->Font());
             return D;
         }},
        {"gradient",
         [&] {
             return Tagged(new TTeeGradientEditor(App.get()),
                           static_cast<TCustomTeeGradient*>(Chart->Gradient()));
         }},
        {"shape",
         [&] {
             auto* D = new TFormTeeShape(App.get());
             D->SetShape(Chart->Title());
             return D;
         }},
        {"function", [&] { return Tagged(new TTeeFuncEditor(App.get()), Averaged); }},
        {"gallery", [&] { return new TTeeGallery(App.get()); }},
        {"tools gallery", [&] { return new TTeeToolsGallery(App.get()); }},
        {"axis limit",
         [&] {
             auto* D = new TAxisMaxMin(App.get());
             D->IsDateTime = true;
             D->Value = 37104.75; // 2001-08-01 18:00
             return D;
         }},
        {"axis increment",
         [&] {
             auto* D = new TAxisIncrement(App.get());
             D->IsDateTime = true;
             D->Increment = 7;
             return D;
         }},
        {"period", [&] { return Tagged(new TFormPeriod(App.get()), Average); }},
        {"select list", [&] { return new TSelectListForm(App.get()); }},
        {"bitmap options", [&] { return new TBMPOptions(App.get()); }},
        {"metafile options", [&] { return new TEMFOptions(App.get()); }},
    };
    for (const auto& [Mode, Blocks] : FontModes) {
        TFontMode Fonts(Blocks);
        for (const auto& [Name, Make] : Dialogs) {
            TForm* Dialog = Make();
            Dialog->Show();
            AuditEveryPage(Dialog, Mode + std::string(Name));
            delete Dialog;
        }
    }
    EXPECT_TRUE(Found.empty()) << Report();
}

} // namespace ChartToolsLayoutTest
