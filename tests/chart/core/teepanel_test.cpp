// The chart panel through its facade: the chart rectangle of a frame, Chart3DPercent's range,
// the mouse reaching the listeners, setters that notify only on a change, Assign, the stream
// (print margins, the legacy zoom names, the round trip) and the pictures it renders.
#include "chart/core/chart3dpercent.h"
#include "chart/core/teelisteners.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/writer.h"
#include "tests/chart/core/teepanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TeePanelTest {

std::string DumpOf(TComponent* Root)
{
    // This is the text form of the component stream, which the tests search for property names.
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

TEST(TeePanel, StartsAsTheChartUnderEveryChart)
{
    TTestTeePanel Panel;
    // A new test panel is 400 by 250. Print margins start at 15 on every side, and the caption
    // style is off.
    EXPECT_EQ(Panel.Width(), 400);
    EXPECT_EQ(Panel.Height(), 250);
    EXPECT_EQ(Panel.Chart3DPercent(), 15);
    EXPECT_EQ(Panel.PrintMargins(), (TRect{15, 15, 15, 15}));
    EXPECT_TRUE(Panel.PrintProportional());
    EXPECT_TRUE(Panel.View3D());
    EXPECT_EQ(Panel.AllowPanning(), pmBoth);
    EXPECT_EQ(Panel.BackImageMode(), pbmStretch);
    EXPECT_TRUE(Panel.Zoom()->Allow());
    EXPECT_EQ(Panel.Zoom()->AnimatedSteps(), 8);
    EXPECT_EQ(Panel.Zoom()->MinimumPixels(), 16);
    EXPECT_FALSE(Panel.ControlStyle().Contains(csSetCaption));
    EXPECT_TRUE(Panel.AutoRepaint());
}

TEST(TeePanel, AFrameTurnsTheBoundsIntoTheChartRectangle)
{
    struct TCase {
        int Left, Top, Right, Bottom, Border;
        TRect Want;
    } Cases[] = {
        {0, 0, 0, 0, 0, {0, 0, 400, 250}},
        {3, 4, 3, 4, 0, {12, 10, 388, 240}},
        {0, 0, 0, 0, 5, {5, 5, 395, 245}},
        {10, 20, 30, 40, 2, {42, 52, 278, 148}},
        // Narrower than the margins: right of the left edge by one pixel.
        {60, 0, 60, 0, 0, {240, 0, 241, 250}},
        // Right on the left edge: the control's width further.
        {50, 50, 50, 50, 0, {200, 125, 600, 375}},
    };
    // Margins are percentages of the 400 by 250 bounds, and the border is added inside them. For
    // {10, 20, 30, 40, 2}: left is 10% of 400 = 40, plus 2 = 42; top is 50 + 2 = 52; right is 400
    // - 120 - 2 = 278; bottom is 250 - 100 - 2 = 148.
    for (const TCase& C : Cases) {
        TTestTeePanel Panel;
        Panel.SetMarginLeft(C.Left);
        Panel.SetMarginTop(C.Top);
        Panel.SetMarginRight(C.Right);
        Panel.SetMarginBottom(C.Bottom);
        Panel.SetBorderWidth(C.Border);
        TBitmap Target;
        Target.SetSize(400, 250);
        // Draw renders one frame. Frames counts the frames, and ChartBounds stays the whole area
        // whatever the margins are.
        Panel.Draw(Target.Canvas(), TRect{0, 0, 400, 250});
        EXPECT_EQ(Panel.Frames, 1);
        EXPECT_EQ(Panel.ChartBounds(), (TRect{0, 0, 400, 250}));
        // With 60 and 60, the right edge 160 would lie left of 240, so it becomes 241. With 50 all
        // round, right equals left at 200, so 400 is added and it becomes 600; bottom likewise
        // becomes 125 + 250.
        EXPECT_EQ(Panel.ChartRect(), C.Want) << C.Left << " " << C.Top << " " << C.Right << " "
                                             << C.Bottom << " border " << C.Border;
        EXPECT_EQ(Panel.ChartWidth(), C.Want.Width());
        // ChartXCenter halves the width with integer division: for 42 to 278, 42 + 236 / 2 = 160.
        EXPECT_EQ(Panel.ChartXCenter(), C.Want.Left + C.Want.Width() / 2);
    }
}

TEST(TeePanel, AChartRectangleLeftOfTheBoundsIsRaisedToThem)
{
    // Edges above or left of the bounds are raised to them, and the other edges are kept.
    EXPECT_EQ(TChartRectangle::Normalized(TRect{-5, -7, 50, 60}, TRect{0, 0, 100, 100}, 100, 100),
              (TRect{0, 0, 50, 60}));
    // A right edge equal to the left gets the given width added, 10 + 80 = 90. A bottom above the
    // top is set one below it, 11.
    EXPECT_EQ(TChartRectangle::Normalized(TRect{10, 10, 10, 5}, TRect{0, 0, 100, 100}, 80, 90),
              (TRect{10, 10, 90, 11}));
}

TEST(TeePanel, Chart3DPercentTakesOneToAHundred)
{
    struct {
        int Value;
        bool Accepted;
    } Cases[] = {{0, false}, {1, true}, {100, true}, {101, false}, {-5, false}, {50, true}};
    // Each case starts from 30, so a refused value shows up as 30 remaining.
    for (const auto& C : Cases) {
        TTestTeePanel Panel;
        Panel.SetChart3DPercent(30);
        if (C.Accepted) {
            Panel.SetChart3DPercent(C.Value);
            EXPECT_EQ(Panel.Chart3DPercent(), C.Value);
            continue;
        }
        try {
            Panel.SetChart3DPercent(C.Value);
            ADD_FAILURE() << C.Value << " accepted";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "3D effect percent must be between 1 and 100");
        }
        EXPECT_EQ(Panel.Chart3DPercent(), 30) << C.Value;
    }
}

// A listener that writes down what reached it.
class TRecorder : public IChartEventSink {
public:
    // Log is shared between recorders and the panel's own handlers, so one list shows the order of
    // everything that ran.
    explicit TRecorder(std::vector<std::string>& Log, const std::string& Name)
        : FLog(Log), FName(Name)
    {
    }
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        // Mouse events are logged with their kind, position and sender. View 3D events are only
        // counted.
        if (auto* Mouse = dynamic_cast<TTeeMouseEvent*>(Event)) {
            Kinds.push_back(Mouse->Event);
            Points.push_back(TPoint{Mouse->X, Mouse->Y});
            Senders.push_back(Mouse->Sender);
            FLog.push_back(FName);
        } else if (dynamic_cast<TTeeView3DEvent*>(Event) != nullptr) {
            ++Views;
        }
    }
    // Kinds, Points and Senders get one entry per mouse event, in the order the events arrive.
    std::vector<int> Kinds;
    std::vector<TPoint> Points;
    std::vector<TComponent*> Senders;
    int Views = 0;

private:
    std::vector<std::string>& FLog;
    std::string FName;
};

TEST(TeePanel, MouseEventsClearTheCancelFlagRunTheControlsOwnHandlingThenReachTheListeners)
{
    TTestTeePanel Panel;
    std::vector<std::string> Log;
    TRecorder First(Log, "first");
    TRecorder Second(Log, "second");
    Panel.AddListener(&First);
    Panel.AddListener(&Second);
    std::vector<bool> FlagSeen;
    Panel.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        FlagSeen.push_back(Panel.CancelMouse());
        Log.push_back("OnMouseDown");
    };
    Panel.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        FlagSeen.push_back(Panel.CancelMouse());
        Log.push_back("OnMouseUp");
    };
    // The flag is set before any mouse call, yet both handlers see it false, so each mouse call
    // clears it before the control's own handler runs.
    Panel.SetCancelMouse(true);
    Panel.MouseDown(mbLeft, TShiftState{}, 10, 20);
    Panel.MouseMove(TShiftState{}, 30, 40);
    Panel.MouseUp(mbLeft, TShiftState{}, 50, 60);
    EXPECT_EQ(FlagSeen, (std::vector<bool>{false, false}));
    // For each call, the panel's own handler comes before the listeners, which run in the order
    // added. MouseMove has no handler here, so it reaches only the listeners.
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseDown", "first", "second", "first", "second",
                                             "OnMouseUp", "first", "second"}));
    for (TRecorder* R : {&First, &Second}) {
        // The kinds follow the calls: down, move, up.
        EXPECT_EQ(R->Kinds, (std::vector<int>{0, 2, 1}));
        ASSERT_EQ(R->Points.size(), 3u);
        EXPECT_EQ(R->Points[0], (TPoint{10, 20}));
        EXPECT_EQ(R->Points[1], (TPoint{30, 40}));
        EXPECT_EQ(R->Points[2], (TPoint{50, 60}));
        EXPECT_EQ(R->Senders, (std::vector<TComponent*>(3, &Panel)));
    }

    // View3D tells them too, on a change only.
    Panel.SetView3D(true);
    // View3D starts true, so only the change to false sends an event.
    Panel.SetView3D(false);
    EXPECT_EQ(First.Views, 1);
    EXPECT_EQ(Panel.RemoveListener(&First), 0);
    // Once First is removed from index 0, it gets nothing more, while Second records a fourth
    // event.
    Panel.MouseDown(mbLeft, TShiftState{}, 1, 1);
    EXPECT_EQ(First.Kinds.size(), 3u);
    EXPECT_EQ(Second.Kinds.size(), 4u);
}

TEST(TeePanel, ASetterGivenTheValueItHasNotifiesNobody)
{
    TTestTeePanel Panel;
    // These values are set first so that the values set to themselves below include some that are
    // not defaults.
    Panel.SetMarginLeft(7);
    Panel.Gradient()->SetVisible(true);
    Panel.Zoom()->SetAnimated(true);
    std::vector<std::string> Noisy;
    // SetEachToItself sets published values to the values they already hold and collects in Noisy
    // the names of any that notified.
    SetEachToItself(&Panel, Panel, "", Noisy);
    EXPECT_TRUE(Noisy.empty()) << ::testing::PrintToString(Noisy);
    // And a real change does.
    const int Before = Panel.Invalidations;
    Panel.SetMarginLeft(8);
    Panel.View3DOptions()->SetElevation(300);
    Panel.Gradient()->SetStartColor(clRed);
    Panel.SetBackImageMode(pbmTile);
    // Four real changes give four invalidations: one made directly on the panel, one each through
    // View3DOptions and Gradient, and the back image mode. Changes in nested objects reach the
    // panel too.
    EXPECT_EQ(Panel.Invalidations, Before + 4);
}

TEST(TeePanel, AssignCopiesWhatAPanelLooksLike)
{
    TTestTeePanel From;
    From.SetBufferedDrawing(false);
    From.SetPrintMargins(TRect{1, 2, 3, 4});
    From.SetPrintProportional(false);
    From.SetPrintResolution(-50);
    From.SetMarginTop(9);
    From.SetMonochrome(true);
    From.SetView3D(false);
    From.View3DOptions()->SetRotation(10);
    From.SetChart3DPercent(40);
    From.SetColor(clAqua);
    From.SetBackImageMode(pbmCenter);
    From.SetBackImageInside(true);
    From.Gradient()->SetVisible(true);
    From.SetAllowPanning(pmVertical);
    From.Zoom()->SetMinimumPixels(3);
    TTestTeePanel To;
    // Every value set on From above comes through, including the nested ones in View3DOptions,
    // Gradient and Zoom.
    To.Assign(&From);
    EXPECT_FALSE(To.BufferedDrawing());
    EXPECT_EQ(To.PrintMargins(), (TRect{1, 2, 3, 4}));
    EXPECT_FALSE(To.PrintProportional());
    EXPECT_EQ(To.PrintResolution(), -50);
    EXPECT_EQ(To.MarginTop(), 9);
    EXPECT_TRUE(To.Monochrome());
    EXPECT_FALSE(To.View3D());
    EXPECT_EQ(To.View3DOptions()->Rotation(), 10);
    EXPECT_EQ(To.Chart3DPercent(), 40);
    EXPECT_EQ(To.Color(), clAqua);
    EXPECT_EQ(To.BackImageMode(), pbmCenter);
    EXPECT_TRUE(To.BackImageInside());
    EXPECT_TRUE(To.Gradient()->Visible());
    EXPECT_EQ(To.AllowPanning(), pmVertical);
    EXPECT_EQ(To.Zoom()->MinimumPixels(), 3);
}

// The published values (by their path) that Assign carries from one panel to another: each
// changed on its own in a fresh panel, walked through the registry.
void CollectCopied(std::vector<const TPropInfo*>& Path, const TPersistent* Sample,
                   std::set<std::string>& Copied, std::set<std::string>& Walked, int Depth = 0)
{
    using namespace TestSupport::RoundTripDetail;
    // The depth limit of 6 bounds the walk through nested objects.
    if (Depth > 6)
        return;
    for (const TPropInfo* Info : GetPropList(Sample)) {
        // Name is the dotted path to this value, as in Zoom.Pen.Color.
        std::string Name;
        for (const TPropInfo* Step : Path)
            Name += Step->Name + ".";
        Name += Info->Name;
        if (Info->Kind == tkClass) {
            auto* Nested = dynamic_cast<TPersistent*>(Info->GetObject(Sample));
            // Nested persistent objects are walked into. Null objects and components are skipped.
            if (Nested != nullptr && dynamic_cast<TComponent*>(Nested) == nullptr) {
                Path.push_back(Info);
                CollectCopied(Path, Nested, Copied, Walked, Depth + 1);
                Path.pop_back();
            }
            continue;
        }
        // Events, read-only values and Name are skipped.
        if (Info->Kind == tkMethod || !Info->IsWritable() || Info->Name == "Name")
            continue;
        TTestTeePanel Fresh;
        // Candidates gives the values to try, taken against a fresh panel's object at the same
        // path. Each value gets its own From and To panels, so earlier tries cannot leak into
        // later ones.
        for (const std::string& Value : Candidates(Walk(&Fresh, Path), Info)) {
            TTestTeePanel From;
            TPersistent* Holder = Walk(&From, Path);
            try {
                SetPropValue(Holder, Info, Value);
            } catch (const Exception&) {
                // A value the setter refuses is skipped.
                continue;
            }
            const std::string Want = GetPropValue(Holder, Info);
            TTestTeePanel To;
            if (GetPropValue(Walk(&To, Path), Info) == Want)
                continue; // the value a fresh panel has already
            // Walked collects every path that was tried with a real change.
            Walked.insert(Name);
            To.Assign(&From);
            if (GetPropValue(Walk(&To, Path), Info) == Want)
                Copied.insert(Path.empty() ? Name : Path.front()->Name);
        }
    }
}

TEST(TeePanel, AssignCarriesExactlyTheLookOfAPanel)
{
    TTestTeePanel Sample;
    std::vector<const TPropInfo*> Path;
    std::set<std::string> Copied, Walked;
    CollectCopied(Path, &Sample, Copied, Walked);
    // More than 40 paths tried shows that the walk really reached the panel's values.
    EXPECT_GT(Walked.size(), 40u);
    const std::set<std::string> Want = {
        "AllowPanning", "BackImageInside",   "BackImageMode", "Chart3DPercent", "Color",
        "Gradient",     "MarginBottom",      "MarginLeft",    "MarginRight",    "MarginTop",
        "Monochrome",   "PrintProportional", "View3D",        "View3DOptions",  "Zoom"};
    // The match must be exact: a value Assign leaves out of this set, or one it copies beyond it,
    // fails the test.
    EXPECT_EQ(Copied, Want);
}

TEST(TeePanel, PrintMarginsAreWrittenOnlyWhenNotFifteenAllRound)
{
    TTestTeePanel Panel;
    Panel.SetName("Chart1");
    // At the default of 15 on every side, nothing is written.
    EXPECT_EQ(DumpOf(&Panel).find("PrintMargins"), std::string::npos) << DumpOf(&Panel);
    Panel.SetPrintMargins(TRect{10, 15, 15, 15});
    const std::string Dump = DumpOf(&Panel);
    // Changed margins are written as a list and read back the same.
    EXPECT_NE(Dump.find("PrintMargins = (\n"), std::string::npos) << Dump;
    TTestTeePanel Read;
    TStringStream In(TestSupport::ComponentStream(&Panel));
    In.ReadComponent(&Read);
    EXPECT_EQ(Read.PrintMargins(), (TRect{10, 15, 15, 15}));
}

// A stream of an older library that still wrote the zoom settings on the panel itself.
std::string LegacyZoomStream()
{
    TStringStream Old;
    TWriter Writer(&Old);
    // The stream is written by hand in the binary form: signature, class name, component name,
    // then name and value pairs.
    Writer.WriteSignature();
    Writer.WriteStr("TTestTeePanel");
    Writer.WriteStr("Chart1");
    Writer.WritePropName("AllowZoom");
    Writer.WriteBoolean(false);
    Writer.WritePropName("AnimatedZoom");
    Writer.WriteBoolean(true);
    Writer.WritePropName("AnimatedZoomSteps");
    Writer.WriteInteger(20);
    Writer.WritePropName("MarginLeft");
    Writer.WriteInteger(6);
    // The first list end closes the properties and the second closes the child components, of
    // which there are none.
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    return Old.DataString();
}

TEST(TeePanel, TheLegacyZoomNamesGoIntoTheZoom)
{
    TTestTeePanel Read;
    TStringStream In(LegacyZoomStream());
    // Reading maps AllowZoom, AnimatedZoom and AnimatedZoomSteps onto Zoom's Allow, Animated and
    // AnimatedSteps. MarginLeft, a current name, reads as usual.
    In.ReadComponent(&Read);
    EXPECT_FALSE(Read.Zoom()->Allow());
    EXPECT_TRUE(Read.Zoom()->Animated());
    EXPECT_EQ(Read.Zoom()->AnimatedSteps(), 20);
    EXPECT_EQ(Read.MarginLeft(), 6);
    // Written again under their own names only.
    const std::string Dump = DumpOf(&Read);
    EXPECT_EQ(Dump.find("AnimatedZoom"), std::string::npos) << Dump;
    // The dump shows the nested value under its dotted path.
    EXPECT_NE(Dump.find("Zoom.Animated = True"), std::string::npos) << Dump;
}

TEST(TeePanel, PanelsPassTheRoundTrip)
{
    // The test checks the published defaults first, then a round trip of a default panel, then one
    // with values changed across the panel, its nested objects and a bitmap back image.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TTestTeePanel>()));
    TTestTeePanel Panel;
    Panel.SetName("Chart1");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel));
    Panel.SetMarginRight(11);
    Panel.SetChart3DPercent(33);
    Panel.SetView3D(false);
    Panel.View3DOptions()->SetOrthogonal(false);
    Panel.Gradient()->SetVisible(true);
    Panel.Gradient()->SetMidColor(clRed);
    Panel.SetBackImageMode(pbmTile);
    Panel.SetAllowPanning(pmNone);
    Panel.Zoom()->SetKeyShift(TShiftState{ssShift, ssCtrl});
    Panel.Zoom()->Pen()->SetColor(clBlue);
    Panel.SetPrintMargins(TRect{5, 6, 7, 8});
    TBitmap Picture;
    Picture.SetSize(3, 2);
    Picture.Canvas()->SetPixels(1, 1, clRed);
    // A 3 by 2 bitmap with one red pixel gives the back image real content to stream.
    Panel.BackImage()->SetGraphic(&Picture);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel));
}

TEST(TeePanel, RenderingABitmapInWhiteLeavesItUnfilledBeforeDrawing)
{
    for (TColor Back : {clWhite, clRed}) {
        TTestTeePanel Panel;
        Panel.SetColor(clNone); // the panel itself paints nothing
        // There is no outer bevel either, so pixel 5, 5 shows only what the bitmap held.
        Panel.SetBevelOuter(bvNone);
        std::vector<TColor> Seen;
        // The scene reads the reference canvas while the frame is drawn, so Seen shows the bitmap
        // before anything is drawn over it.
        Panel.Scene = [&](TTestTeePanel& P, const TRect&) {
            Seen.push_back(P.ChartCanvas()->ReferenceCanvas()->Pixels(5, 5));
        };
        std::unique_ptr<TBitmap> Bitmap = Panel.RenderToBitmap(Back, TRect{0, 0, 40, 30});
        ASSERT_EQ(Seen.size(), 1u);
        EXPECT_EQ(Bitmap->Width(), 40);
        EXPECT_EQ(Bitmap->Height(), 30);
        // Masking with 0xFFFFFF compares only the red, green and blue bytes.
        EXPECT_EQ(Seen[0] & 0xFFFFFF, Back & 0xFFFFFF);
        // Buffering is back afterwards, and the next paint draws anew.
        EXPECT_TRUE(Panel.BufferedDrawing());
        EXPECT_TRUE(Panel.ChartCanvas()->Dirty());
    }
}

TEST(TeePanel, AMetafileReplaysLikeTheBitmap)
{
    TTestTeePanel Panel;
    Panel.SetBevelInner(bvLowered);
    Panel.SetBorderWidth(2);
    Panel.Gradient()->SetVisible(true);
    Panel.Gradient()->SetStartColor(clNavy);
    Panel.Gradient()->SetEndColor(clAqua);
    Panel.Scene = [](TTestTeePanel& P, const TRect&) {
        TTeeCanvas3D* C = P.ChartCanvas();
        C->Brush()->SetColor(clRed);
        C->Pen()->SetColor(clBlack);
        // A red box of depth 20 is drawn inside the chart rectangle, over the bevel, border and
        // gradient set above.
        C->Box3D(P.ChartRect().Left + 20, P.ChartRect().Left + 80, P.ChartRect().Top + 20,
                 P.ChartRect().Top + 90, 0, 20, true);
    };
    const TRect R{0, 0, 200, 150};
    std::unique_ptr<TBitmap> Direct = Panel.RenderToBitmap(clWhite, R);
    std::unique_ptr<TMetafile> Meta = Panel.RenderToMetafile(true, R);
    // The metafile is one pixel narrower and shorter than the 200 by 150 rectangle.
    EXPECT_EQ(Meta->Width(), 199);
    EXPECT_EQ(Meta->Height(), 149);
    TBitmap Replayed;
    Replayed.SetSize(200, 150);
    // The metafile is replayed at its own 199 by 149 size and compared pixel by pixel with the
    // direct bitmap over that area; no pixel may differ.
    Meta->Draw(Replayed.Canvas(), TRect{0, 0, 199, 149});
    int Different = 0;
    for (int Y = 0; Y < 149; ++Y)
        for (int X = 0; X < 199; ++X)
            Different += (Direct->Canvas()->Pixels(X, Y) & 0xFFFFFF) !=
                                 (Replayed.Canvas()->Pixels(X, Y) & 0xFFFFFF)
                             ? 1
                             : 0;
    EXPECT_EQ(Different, 0);
}

TEST(TeePanel, APaintWithoutAChangeCopiesTheKeptPicture)
{
    TTestTeePanel Panel;
    TBitmap Screen;
    Screen.SetSize(400, 250);
    Panel.Draw(Screen.Canvas(), TRect{0, 0, 400, 250});
    EXPECT_EQ(Panel.Frames, 1);
    EXPECT_FALSE(Panel.ChartCanvas()->Dirty());
    // An unchanged panel reuses its kept picture without drawing a new frame, so Frames stays 1.
    EXPECT_TRUE(Panel.ChartCanvas()->TryReuseBuffer());
    EXPECT_EQ(Panel.Frames, 1);
    // Any invalidation draws a new one; none while auto-repaint is off.
    Panel.SetAutoRepaint(false);
    Panel.SetMarginLeft(9);
    // With auto-repaint off, the change leaves the kept picture in use.
    EXPECT_FALSE(Panel.ChartCanvas()->Dirty());
    Panel.SetAutoRepaint(true);
    Panel.SetMarginLeft(10);
    EXPECT_TRUE(Panel.ChartCanvas()->Dirty());
    // Once the canvas is dirty, the kept picture is not reused.
    EXPECT_FALSE(Panel.ChartCanvas()->TryReuseBuffer());
}

TEST(TeePanel, AFailingFrameKeepsNothingAndLeavesThePanelAsItWas)
{
    TTestTeePanel Panel;
    bool AutoRepaintInside = true;
    Panel.Scene = [&](TTestTeePanel& P, const TRect&) {
        // During the frame, auto-repaint is off.
        AutoRepaintInside = P.AutoRepaint();
        throw EChart3DPercentError("scene failed");
    };
    TBitmap Screen;
    Screen.SetSize(400, 250);
    EXPECT_THROW(Panel.Draw(Screen.Canvas(), TRect{0, 0, 400, 250}), EChart3DPercentError);
    EXPECT_FALSE(AutoRepaintInside);
    // After the failure, auto-repaint is on again, the canvas is dirty so the next paint draws
    // anew, and the reference canvas is the panel's own once more.
    EXPECT_TRUE(Panel.AutoRepaint());
    EXPECT_TRUE(Panel.ChartCanvas()->Dirty());
    EXPECT_EQ(Panel.ChartCanvas()->ReferenceCanvas(), Panel.Canvas());
}

TEST(TeePanel, TheZoomRectangleDrawnTwiceErasesItself)
{
    TTestTeePanel Panel;
    Panel.Zoom()->X0 = 30;
    Panel.Zoom()->Y0 = 20;
    Panel.Zoom()->X1 = 150;
    Panel.Zoom()->Y1 = 100;
    int Changed = -1;
    int Left = -1;
    Panel.Scene = [&](TTestTeePanel& P, const TRect&) {
        TCanvas* C = P.ChartCanvas()->ReferenceCanvas();
        std::vector<TColor> Before;
        // This snapshots every pixel of the 400 by 250 reference canvas before the zoom rectangle
        // is drawn.
        for (int Y = 0; Y < 250; ++Y)
            for (int X = 0; X < 400; ++X)
                Before.push_back(C->Pixels(X, Y));
        auto Differing = [&] {
            int Count = 0;
            for (int Y = 0; Y < 250; ++Y)
                for (int X = 0; X < 400; ++X)
                    Count += C->Pixels(X, Y) != Before[std::size_t(Y * 400 + X)] ? 1 : 0;
            return Count;
        };
        P.DrawZoomRectangle();
        Changed = Differing();
        P.DrawZoomRectangle();
        Left = Differing();
    };
    TBitmap Screen;
    Screen.SetSize(400, 250);
    Panel.Draw(Screen.Canvas(), TRect{0, 0, 400, 250});
    // The first draw changes more than 300 pixels, and the second puts every pixel back, so
    // drawing the same rectangle again erases it.
    EXPECT_GT(Changed, 300);
    EXPECT_EQ(Left, 0);
}

TEST(TeePanel, UndoZoomTellsRepaintsAndClearsTheZoomedFlag)
{
    TTestTeePanel Panel;
    Panel.SetZoomed(true);
    bool ZoomedWhenTold = false;
    Panel.OnUndoZoom = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Panel);
        // OnUndoZoom runs while Zoomed is still true.
        ZoomedWhenTold = Panel.Zoomed();
    };
    const int Before = Panel.Invalidations;
    Panel.UndoZoom();
    EXPECT_TRUE(ZoomedWhenTold);
    EXPECT_FALSE(Panel.Zoomed());
    // After the event, Zoomed is cleared and exactly one invalidation repaints the panel.
    EXPECT_EQ(Panel.Invalidations, Before + 1);
}

TEST(TeePanel, AnswersItsMessagesAndKeepsItsCaptionEmpty)
{
    TTestTeePanel Panel;
    Panel.SetName("Chart1");
    EXPECT_EQ(Panel.Caption(), "");
    // The panel asks for arrow keys, answers 1 to background erasing, and repaints once on a
    // system colour change.
    EXPECT_NE(Panel.Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, 0);
    EXPECT_EQ(Panel.Perform(WM_ERASEBKGND, 0, 0), 1);
    const int Before = Panel.Invalidations;
    Panel.Perform(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(Panel.Invalidations, Before + 1);
    // Leaving the control gives back the cursor it had after loading and ends a pan.
    Panel.Panning()->Activate(3, 4);
    Panel.SetCursor(crCross);
    Panel.Perform(CM_MOUSELEAVE, 0, 0);
    // The cursor that was set to crCross goes back to crDefault, and the pan started at (3, 4) is
    // no longer active.
    EXPECT_EQ(Panel.Cursor(), crDefault);
    EXPECT_FALSE(Panel.Panning()->Active);
}

TEST(TeePanel, APictureTakesABitmapOfThePanel)
{
    TTestTeePanel Panel;
    Panel.SetBounds(0, 0, 60, 40);
    Panel.SetColor(clTeal);
    Panel.SetBevelOuter(bvNone);
    TPicture Picture;
    // Assigning the panel to a picture renders it into a bitmap of the panel's 60 by 40 size. With
    // no outer bevel, the centre pixel is the teal background.
    Picture.Assign(&Panel);
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 60);
    EXPECT_EQ(Picture.Height(), 40);
    EXPECT_EQ(Picture.Bitmap()->Canvas()->Pixels(30, 20) & 0xFFFFFF, ColorToRGB(clTeal) & 0xFFFFFF);
}

TEST(TeePanel, ThePaletteIsTheBackImagesWhenItHoldsABitmap)
{
    TTestTeePanel Panel;
    EXPECT_EQ(Panel.GetPalette(), nullptr); // no back image

    TBitmap Bitmap;
    // An 8-bit bitmap carries a palette for the panel to hand out.
    Bitmap.SetPixelFormat(pf8bit);
    Bitmap.SetSize(4, 4);
    Panel.BackImage()->Assign(&Bitmap);
    const auto* Held = dynamic_cast<TBitmap*>(Panel.BackImage()->Graphic());
    ASSERT_NE(Held, nullptr);
    EXPECT_NE(Panel.GetPalette(), nullptr);
    // The panel returns the very palette of the bitmap its back image holds.
    EXPECT_EQ(Panel.GetPalette(), Held->Palette());

    TMetafile Metafile;
    Metafile.SetWidth(4);
    Metafile.SetHeight(4);
    Panel.BackImage()->Assign(&Metafile);
    EXPECT_EQ(Panel.GetPalette(), nullptr); // not a bitmap
}

} // namespace TeePanelTest
