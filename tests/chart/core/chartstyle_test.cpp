// The chart styling objects: their defaults, what Assign copies, the stream's stored-when rules
// and that a value set again tells nobody.
#include "tests/chart/core/chartstylehost.h"
#include "tests/support/streamroundtrip.h"

#include "platform/rtl/properties.h"
#include "platform/rtl/streamdump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChartStyleTest {

// The objects the host owns, by the name it publishes them under.
std::vector<std::pair<std::string, TPersistent*>> Objects(TChartStyleHost& Host)
{
    // The order matters: AssignCopiesEveryPublishedValue pairs two hosts' lists by index.
    return {{"Pen", Host.Pen()},
            {"HiddenPen", Host.HiddenPen()},
            {"GridPen", Host.GridPen()},
            {"Brush", Host.Brush()},
            {"Font", Host.Font()},
            {"Font.OutLine", Host.Font()->OutLine()},
            {"Font.Shadow", Host.Font()->Shadow()},
            {"Shadow", Host.Shadow()},
            {"Gradient", Host.Gradient()},
            {"View3DOptions", Host.View3D()}};
}

TEST(ChartStyle, ASetterGivenItsCurrentValueNotifiesNobody)
{
    TChartStyleHost Host;
    for (auto& [Name, Object] : Objects(Host)) {
        // Walks every published property of each object by its runtime type information.
        for (const TPropInfo* Info : GetPropList(Object)) {
            // Skips sub-objects and events, and properties that cannot be written back.
            if (Info->Kind == tkClass || Info->Kind == tkMethod || !Info->IsWritable())
                continue;
            SCOPED_TRACE(Name + "." + Info->Name);
            Host.Changes = 0;
            // Writes back the value just read, which must not count as a change.
            SetPropValue(Object, Info, GetPropValue(Object, Info));
            EXPECT_EQ(Host.Changes, 0);
        }
    }
}

TEST(ChartStyle, AChangedValueNotifiesTheOwnerOnce)
{
    TChartStyleHost Host;
    struct TCase {
        TPersistent* Object;
        const char* Property;
        const char* Value;
    };
    const std::vector<TCase> Cases = {
        {Host.Pen(), "Visible", "False"},
        {Host.Pen(), "SmallDots", "True"},
        {Host.Pen(), "Width", "3"},
        {Host.Brush(), "Color", "clRed"},
        {Host.Font(), "InterCharSize", "2"},
        {Host.Font()->Shadow(), "HorizSize", "2"},
        {Host.Shadow(), "Color", "clBlue"},
        {Host.Gradient(), "Direction", "gdFromCenter"},
        {Host.Gradient(), "MidColor", "clRed"},
        {Host.View3D(), "Rotation", "10"},
        {Host.View3D(), "ZoomText", "False"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Property);
        Host.Changes = 0;
        // Values go in as text, the way a stream reader would set them; each must raise Changes by
        // exactly one.
        SetPropValue(C.Object, C.Property, C.Value);
        EXPECT_EQ(Host.Changes, 1);
    }
}

TEST(ChartStyle, DefaultsAfterConstruction)
{
    TChartBrush Brush;
    EXPECT_EQ(Brush.Color(), clTeeColor);
    TTeeZoomBrush Zoom;
    EXPECT_EQ(Zoom.Color(), clWhite);
    EXPECT_EQ(Zoom.Style(), bsClear);
    TChartHiddenPen Hidden;
    EXPECT_FALSE(Hidden.Visible());
    TDottedGrayPen Grid;
    EXPECT_EQ(Grid.Color(), clGray);
    EXPECT_EQ(Grid.Style(), psDot);
    EXPECT_EQ(TChartAxisPen().Width(), 2);
    EXPECT_EQ(TTeeZoomPen().Color(), clWhite);
    TTeeShadow Shadow;
    EXPECT_EQ(Shadow.Color(), clSilver);
    TView3DOptions View;
    EXPECT_EQ(View.Elevation(), 345);
    EXPECT_EQ(View.Rotation(), 345);
    EXPECT_EQ(View.Perspective(), 15);
    EXPECT_TRUE(View.Orthogonal());
    TCustomTeeGradient Gradient;
    EXPECT_EQ(Gradient.StartColor(), clWhite);
    EXPECT_EQ(Gradient.EndColor(), clYellow);
    EXPECT_EQ(Gradient.MidColor(), clNone);
}

TEST(ChartStyle, APenFromAPlainPenKeepsItsOwnVisibilityAndDots)
{
    TChartPen Pen;
    Pen.SetVisible(false);
    Pen.SetSmallDots(true);
    TPen Plain;
    Plain.SetColor(clRed);
    Plain.SetWidth(4);
    // Assigning from a plain TPen copies its colour and width but leaves Visible and SmallDots as
    // they were.
    Pen.Assign(&Plain);
    EXPECT_FALSE(Pen.Visible());
    EXPECT_TRUE(Pen.SmallDots());
    EXPECT_EQ(Pen.Color(), clRed);
    EXPECT_EQ(Pen.Width(), 4);

    TChartPen Other;
    // From another TChartPen, its Visible true and SmallDots false are taken.
    Pen.Assign(&Other);
    EXPECT_TRUE(Pen.Visible());
    EXPECT_FALSE(Pen.SmallDots());
}

TEST(ChartStyle, AssignCopiesEveryPublishedValue)
{
    TChartStyleHost From;
    SetPropValue(From.Font(), "InterCharSize", "3");
    From.Font()->OutLine()->SetVisible(true);
    From.Font()->Shadow()->SetVertSize(-2);
    From.Shadow()->SetHorizSize(4);
    From.Gradient()->SetMidColor(clRed);
    From.View3D()->SetZoom(150);
    From.View3D()->SetOrthogonal(false);
    TChartStyleHost To;
    auto A = Objects(From);
    auto B = Objects(To);
    for (std::size_t I = 0; I < A.size(); ++I)
        B[I].second->Assign(A[I].second);
    std::string Differences;
    // Collects every published value that differs into the string, so an empty result means all
    // were copied.
    TestSupport::ComparePublished(&From, &To, "", Differences);
    EXPECT_EQ(Differences, "");
    // The view options repaint nobody when assigned.
    TView3DOptions View([] { FAIL() << "repainted"; });
    View.Assign(From.View3D());
    EXPECT_EQ(View.Zoom(), 150);
}

TEST(ChartStyle, TheStylesPassTheRoundTrip)
{
    TChartStyleHost Host;
    Host.SetName("Host");
    // Checked once with defaults and again after many changes, then that every default of the
    // class holds.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Host));
    Host.Pen()->SetSmallDots(true);
    Host.GridPen()->SetColor(clRed);
    Host.Brush()->SetStyle(bsCross);
    Host.Font()->SetColor(clNavy);
    Host.Font()->SetStyle(TFontStyles{fsBold});
    Host.Font()->SetSize(12);
    Host.Font()->SetName("Courier New");
    Host.Font()->OutLine()->SetVisible(true);
    Host.Font()->Shadow()->SetHorizSize(-3);
    Host.Gradient()->SetDirection(gdFromBottomLeft);
    Host.Gradient()->SetVisible(true);
    Host.View3D()->SetTilt(20);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Host));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TChartStyleHost>()));
}

TEST(ChartStyle, AFontWritesOnlyWhatDiffersFromItsDefaults)
{
    TChartStyleHost Host;
    Host.SetName("Host");
    // Captures Host by reference, so each call dumps its current state.
    auto Dump = [&] { return DumpComponentStream(TestSupport::ComponentStream(&Host)); };
    const std::string Plain = Dump();
    for (const char* Name : {"Font.Color", "Font.Height", "Font.Name", "Font.Style"})
        EXPECT_EQ(Plain.find(Name), std::string::npos) << Name << "\n" << Plain;

    struct TCase {
        const char* Stored;
        std::function<void(TTeeFont&)> Change;
    };
    const std::vector<TCase> Cases = {
        {"Font.Color", [](TTeeFont& F) { F.SetColor(clRed); }},
        {"Font.Height", [](TTeeFont& F) { F.SetSize(14); }},
        {"Font.Name", [](TTeeFont& F) { F.SetName("Courier New"); }},
        {"Font.Style", [](TTeeFont& F) { F.SetStyle(TFontStyles{fsItalic}); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Stored);
        // A fresh host for each case, so only that one change differs from the defaults.
        TChartStyleHost Changed;
        Changed.SetName("Host");
        // SetSize shows up in the stream as Font.Height.
        C.Change(*Changed.Font());
        const std::string Text = DumpComponentStream(TestSupport::ComponentStream(&Changed));
        EXPECT_NE(Text.find(C.Stored), std::string::npos) << Text;
    }
    // A title's font: red by default is not written.
    Host.Font()->SetColor(clRed);
    // A colour that equals the font's own default is not written, even though it differs from the
    // usual default.
    Host.Font()->SetDefaultColor(clRed);
    Host.Font()->SetStyle(TFontStyles{fsBold});
    Host.Font()->SetDefaultStyle(TFontStyles{fsBold});
    const std::string Title = Dump();
    EXPECT_EQ(Title.find("Font.Color"), std::string::npos) << Title;
    EXPECT_EQ(Title.find("Font.Style"), std::string::npos) << Title;
}

TEST(ChartStyle, TheDefaultChartFontFollowsThePrimaryLanguage)
{
    struct TCase {
        int Language;
        std::string Name;
        int Size;
    };
    const std::vector<TCase> Cases = {
        {9, "Arial", 8},
        {LANG_JAPANESE, TFont().Name(), -TFont().Height() * 72 / 96},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Language);
        // The primary language sets both DefaultChartFontName and GetDefaultChartFontSize, and a
        // new TTeeFont takes both.
        SetUserDefaultLangID(MAKELANGID(static_cast<LANGID>(C.Language), SUBLANG_DEFAULT));
        EXPECT_EQ(DefaultChartFontName(), C.Name);
        EXPECT_EQ(GetDefaultChartFontSize(), C.Size);
        TTeeFont Font;
        EXPECT_EQ(Font.Name(), C.Name);
        EXPECT_EQ(Font.Size(), C.Size);
    }
    // Restores the user language so that later tests see the default fonts.
    ResetUserDefaultLangID();
}

TEST(ChartStyle, ViewOffsetsTellTheScrollAndZoomTheNewValueFirst)
{
    int Repaints = 0;
    TView3DOptions View([&] { ++Repaints; });
    std::vector<std::string> Heard;
    // Receives true for the horizontal offset and false for the vertical one.
    View.OnScrolled = [&](bool Horizontal) { Heard.push_back(Horizontal ? "h" : "v"); };
    View.OnZoomChanged = [&](int Zoom) {
        // View.Zoom() here still reads the old value, so the text shows the new zoom reaching the
        // callback before it is stored.
        Heard.push_back("zoom " + std::to_string(Zoom) + " was " + std::to_string(View.Zoom()));
    };
    View.SetHorizOffset(5);
    View.SetVertOffset(-5);
    View.SetZoom(120);
    View.SetZoom(120);
    EXPECT_EQ(Heard, (std::vector<std::string>{"h", "v", "zoom 120 was 100"}));
    // One repaint per change; the repeated SetZoom(120) causes neither a repaint nor a callback.
    EXPECT_EQ(Repaints, 3);
}

} // namespace ChartStyleTest
