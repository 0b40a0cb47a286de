// Chart shapes: what a box draws (its shadow, the frame, a transparent one, a blended one),
// setters that repaint their chart only on a change, Assign at each level, the stream.
#include "chart/core/teeshape.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "tests/chart/core/teepanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace TeeShapeTest {

// A component that carries a shape through the stream.
class TShapeHost : public TComponent {
public:
    // The Shape property and the class are registered once per process by a static initializer;
    // the shape has no chart, so its setters have nothing to repaint.
    explicit TShapeHost(TComponent* AOwner = nullptr)
        : TComponent(AOwner), FShape(std::make_unique<TTeeCustomShapePosition>(nullptr))
    {
        static const bool Done = [] {
            TPublished<TShapeHost>().Property("Shape", &TShapeHost::Shape, &TShapeHost::SetShape);
            RegisterClass<TShapeHost>();
            return true;
        }();
        (void)Done;
    }
    TTeeCustomShapePosition* Shape() const { return FShape.get(); }
    // Copies the given shape's values into the owned shape through Assign instead of taking the
    // pointer, so the host keeps ownership of its shape.
    void SetShape(TTeeCustomShapePosition* Value) { FShape->Assign(Value); }

private:
    std::unique_ptr<TTeeCustomShapePosition> FShape;
};

// Turns a color, which may be a system color such as clBtnShadow, into RGB and masks off the top
// byte, so it can be compared with a pixel read back from the canvas.
TColor Rgb(TColor C)
{
    return ColorToRGB(C) & 0xFFFFFF;
}

// A shape drawn on a white 100 x 80 picture, unbuffered.
class ShapeDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        Picture.SetSize(100, 80);
        Picture.Canvas()->Brush()->SetColor(clWhite);
        Picture.Canvas()->FillRect(TRect{0, 0, 100, 80});
        Canvas = std::make_unique<TTeeCanvas3D>(Picture.Canvas());
        Canvas->SetBuffered(false);
        Shape.SetColor(clYellow);
        // The box spans x 20..59 and y 20..49; with its right and bottom edges exclusive, the
        // frame's far corner is (59, 49).
        Shape.SetShapeBounds(TRect{20, 20, 60, 50});
    }
    void Draw()
    {
        Canvas->BeginFrame(Picture.Canvas(), &View, clWhite, false, TRect{0, 0, 100, 80});
        Shape.Draw(Canvas.get());
        Canvas->EndFrame(Picture.Canvas(), Picture.Canvas(), TRect{0, 0, 100, 80});
    }
    TColor At(int X, int Y) { return Rgb(Picture.Canvas()->Pixels(X, Y)); }

    TBitmap Picture;
    TView3DOptions View;
    std::unique_ptr<TTeeCanvas3D> Canvas;
    TTeeCustomShapePosition Shape{nullptr};
};

TEST_F(ShapeDrawing, TheShadowMovesByItsSizePlusAVisibleFramesWidth)
{
    Shape.Frame()->SetWidth(2);
    Draw();
    // The default shadow size 3 plus the visible frame's width 2 gives an offset of 5, so the
    // shadow covers about 25..64 by 25..54: (63, 53) is inside it, while (24, 53) to its left and
    // (66, 56) beyond it stay white.
    EXPECT_EQ(At(40, 35), Rgb(clYellow));
    // Five pixels right and down, not three.
    EXPECT_EQ(At(63, 53), 0u);
    EXPECT_EQ(At(24, 53), Rgb(clWhite));
    EXPECT_EQ(At(66, 56), Rgb(clWhite));
}

TEST_F(ShapeDrawing, ANegativeShadowGoesUpAndLeftWithoutTheFrame)
{
    Shape.Frame()->SetWidth(2);
    // With size -4 the shadow moves 4 up and left and the frame width is not added, so it starts
    // at (16, 16) and (15, 15) stays white.
    Shape.SetShadowSize(-4);
    Shape.Frame()->SetColor(clBlue);
    Draw();
    EXPECT_EQ(At(16, 16), 0u);
    EXPECT_EQ(At(15, 15), Rgb(clWhite));
    EXPECT_EQ(At(40, 35), Rgb(clYellow));
}

TEST_F(ShapeDrawing, ATransparentShapeDrawsNothingOfItsBox)
{
    // Transparent hides the whole box, with its bevel and shadow, so every pixel of the picture
    // stays white.
    Shape.SetTransparent(true);
    Shape.SetBevel(bvRaised);
    Draw();
    for (int Y = 0; Y < 80; ++Y)
        for (int X = 0; X < 100; ++X)
            ASSERT_EQ(At(X, Y), Rgb(clWhite)) << X << ", " << Y;
}

TEST_F(ShapeDrawing, HalfTransparentShowsHalfOfWhatWasBehind)
{
    // A red background under a blue shape at 50 blends to about 128 red and 128 blue, with green 0
    // because neither color has any; the tolerance of 2 allows for rounding. With no shadow, (80,
    // 70) stays red.
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(TRect{0, 0, 100, 80});
    Shape.SetColor(clBlue);
    Shape.SetShadowSize(0);
    Shape.SetTransparency(50);
    Draw();
    const TColor Mixed = At(40, 35);
    EXPECT_NEAR(GetRValue(Mixed), 128, 2);
    EXPECT_EQ(GetGValue(Mixed), 0);
    EXPECT_NEAR(GetBValue(Mixed), 128, 2);
    EXPECT_EQ(At(80, 70), Rgb(clRed));
}

TEST_F(ShapeDrawing, ABevelIsDrawnInsideTheFrame)
{
    Shape.SetShadowSize(0);
    // The frame takes (20, 20); a lowered bevel of width 2 darkens the two pixels inside it at the
    // top left and lightens them at the bottom right, down to (57, 47), and the fill starts at
    // (23, 23).
    Shape.SetBevel(bvLowered);
    Shape.SetBevelWidth(2);
    Draw();
    EXPECT_EQ(At(20, 20), 0u); // the frame
    EXPECT_EQ(At(21, 21), Rgb(clBtnShadow));
    EXPECT_EQ(At(22, 22), Rgb(clBtnShadow));
    EXPECT_EQ(At(57, 47), Rgb(clBtnHighlight));
    EXPECT_EQ(At(23, 23), Rgb(clYellow));
}

TEST(TeeShape, SettingLeftOrTopFixesThePosition)
{
    // Either setter alone turns CustomPosition on and stores its value.
    for (bool UseLeft : {true, false}) {
        TTestTeePanel Panel;
        TTeeCustomShapePosition Shape(&Panel);
        EXPECT_FALSE(Shape.CustomPosition());
        if (UseLeft)
            Shape.SetLeft(12);
        else
            Shape.SetTop(12);
        EXPECT_TRUE(Shape.CustomPosition());
        EXPECT_EQ(UseLeft ? Shape.Left() : Shape.Top(), 12);
    }
}

TEST(TeeShape, WithoutAChartChangesRepaintNothing)
{
    // With no owning chart the setters still store their values, and SetLeft still fixes the
    // position.
    TTeeCustomShapePosition Shape(nullptr);
    Shape.SetColor(clRed);
    Shape.SetVisible(false);
    Shape.Brush()->SetColor(clBlue);
    Shape.Font()->SetSize(20);
    Shape.SetLeft(4);
    EXPECT_EQ(Shape.Color(), clRed);
    EXPECT_FALSE(Shape.Visible());
    EXPECT_TRUE(Shape.CustomPosition());
}

TEST(TeeShape, ASetterGivenTheValueItHasRepaintsNothingAndAChangeRepaints)
{
    TTestTeePanel Panel;
    TTeeCustomShapePosition Shape(&Panel);
    // Turned on first because setting Left or Top turns it on; otherwise writing Left back to
    // itself would change CustomPosition and count as a repaint.
    Shape.SetCustomPosition(true);
    std::vector<std::string> Noisy;
    // Writes every published value, nested persistents included, back unchanged; any name that
    // lands in Noisy belongs to a setter that invalidated without a change.
    SetEachToItself(&Shape, Panel, "", Noisy);
    EXPECT_TRUE(Noisy.empty()) << testing::PrintToString(Noisy);
    // Each value differs from what the shape holds at that point (CustomPosition is on, so False
    // is a change), and each must raise Invalidations by exactly one.
    struct {
        std::string Name;
        std::string Value;
    } Changes[] = {{"Visible", "False"},
                   {"Bevel", "bvRaised"},
                   {"BevelWidth", "5"},
                   {"Color", "clRed"},
                   {"ShadowColor", "clBlue"},
                   {"ShadowSize", "7"},
                   {"ShapeStyle", "fosRoundRectangle"},
                   {"Transparency", "50"},
                   {"Transparent", "True"},
                   {"Left", "9"},
                   {"Top", "8"},
                   {"CustomPosition", "False"}};
    for (const auto& C : Changes) {
        const int Before = Panel.Invalidations;
        SetPropValue(&Shape, C.Name, C.Value);
        EXPECT_EQ(Panel.Invalidations, Before + 1) << C.Name;
    }
    const int Before = Panel.Invalidations;
    // Changes in the frame, brush, font and gradient each reach the panel once, four in all.
    Shape.Frame()->SetWidth(3);
    Shape.Brush()->SetColor(clGreen);
    Shape.Font()->SetSize(30);
    Shape.Gradient()->SetVisible(true);
    EXPECT_EQ(Panel.Invalidations, Before + 4);
}

TEST(TeeShape, AssignCopiesEachLevel)
{
    TTeeCustomShapePosition From(nullptr);
    From.Frame()->SetColor(clRed);
    From.Brush()->SetColor(clBlue);
    From.SetVisible(false);
    From.SetBevel(bvSpace);
    From.SetBevelWidth(4);
    From.SetColor(clAqua);
    From.Font()->SetColor(clGreen);
    From.Gradient()->SetVisible(true);
    From.SetShapeStyle(fosRoundRectangle);
    From.SetShadowColor(clGray);
    From.SetShadowSize(-2);
    From.SetTransparent(true);
    From.SetLeft(33);
    From.SetTop(44);
    TTeeCustomShapePosition To(nullptr);
    To.Assign(&From);
    EXPECT_EQ(To.Frame()->Color(), clRed);
    EXPECT_EQ(To.Brush()->Color(), clBlue);
    EXPECT_FALSE(To.Visible());
    EXPECT_EQ(To.Bevel(), bvSpace);
    EXPECT_EQ(To.BevelWidth(), 4);
    EXPECT_EQ(To.Color(), clAqua);
    EXPECT_EQ(To.Font()->Color(), clGreen);
    EXPECT_TRUE(To.Gradient()->Visible());
    EXPECT_EQ(To.ShapeStyle(), fosRoundRectangle);
    EXPECT_EQ(To.ShadowColor(), clGray);
    EXPECT_EQ(To.ShadowSize(), -2);
    EXPECT_TRUE(To.Transparent());
    EXPECT_TRUE(To.CustomPosition());
    EXPECT_EQ(To.Left(), 33);
    EXPECT_EQ(To.Top(), 44);

    // Without a fixed position, the place is the layout's.
    TTeeCustomShapePosition Free(nullptr);
    // Bounds set without a fixed position belong to the layout, so Assign does not carry them and
    // Other's Left stays 0.
    Free.SetShapeBounds(TRect{1, 2, 3, 4});
    TTeeCustomShapePosition Other(nullptr);
    Other.Assign(&Free);
    EXPECT_EQ(Other.Left(), 0);
}

TEST(TeeShape, ShapesPassTheRoundTrip)
{
    // A default host must round-trip, and its stream must leave out Shape.Left because the
    // position is not fixed.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TShapeHost>()));
    TShapeHost Host;
    Host.SetName("Host1");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Host));
    const std::string Plain = DumpComponentStream(TestSupport::ComponentStream(&Host));
    EXPECT_EQ(Plain.find("Shape.Left"), std::string::npos) << Plain;
    Host.Shape()->SetBevel(bvLowered);
    Host.Shape()->SetShapeStyle(fosRoundRectangle);
    Host.Shape()->SetTransparency(50);
    Host.Shape()->Font()->Shadow()->SetHorizSize(2);
    Host.Shape()->Gradient()->SetMidColor(clRed);
    // SetTop fixes the position, so the stream now writes Shape.Top; the other changes put
    // non-default values at several nested levels.
    Host.Shape()->SetTop(17);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Host));
    const std::string Fixed = DumpComponentStream(TestSupport::ComponentStream(&Host));
    EXPECT_NE(Fixed.find("Shape.Top = 17"), std::string::npos) << Fixed;
}

} // namespace TeeShapeTest

namespace TeeShapeTest {

// Each published value of the shape's table (and of what it publishes), changed on its own in
// a shape, reaches another through Assign.
void ExpectAssignCopies(const TMetaClass*, std::vector<const TPropInfo*>& Path,
                        const TPersistent* Sample, std::string& Lost, int Depth = 0)
{
    using namespace TestSupport::RoundTripDetail;
    // Stops after six nested levels, so a chain of published persistents cannot recurse without
    // end.
    if (Depth > 6)
        return;
    for (const TPropInfo* Info : GetPropList(Sample)) {
        std::string Name;
        for (const TPropInfo* Step : Path)
            Name += Step->Name + ".";
        Name += Info->Name;
        if (Info->Kind == tkClass) {
            // Path records the properties that lead to Nested, so Walk can reach the same nested
            // object in each new shape.
            if (auto* Nested = dynamic_cast<TPersistent*>(Info->GetObject(Sample))) {
                Path.push_back(Info);
                ExpectAssignCopies(nullptr, Path, Nested, Lost, Depth + 1);
                Path.pop_back();
            }
            continue;
        }
        if (Info->Kind == tkMethod || !Info->IsWritable())
            continue;
        // Candidate values are drawn from an untouched shape reached by the same path.
        TTeeCustomShapePosition Fresh(nullptr);
        for (const std::string& Value : Candidates(Walk(&Fresh, Path), Info)) {
            // Each candidate goes into a new shape of its own, so only that one value differs when
            // Assign runs.
            TTeeCustomShapePosition From(nullptr);
            TPersistent* Holder = Walk(&From, Path);
            try {
                SetPropValue(Holder, Info, Value);
            } catch (const Exception&) {
                continue;
            }
            TTeeCustomShapePosition To(nullptr);
            To.Assign(&From);
            // Want is read back from From rather than taken from the candidate string, so a setter
            // that changes the value is compared with what it actually stored.
            const std::string Want = GetPropValue(Holder, Info);
            const std::string Got = GetPropValue(Walk(&To, Path), Info);
            if (Got != Want)
                Lost += Name + " = " + Want + " arrived as " + Got + "\n";
        }
    }
}

TEST(TeeShape, AssignCopiesEveryPublishedValue)
{
    TTeeCustomShapePosition Sample(nullptr);
    std::vector<const TPropInfo*> Path;
    std::string Lost;
    ExpectAssignCopies(nullptr, Path, &Sample, Lost);
    EXPECT_TRUE(Lost.empty()) << Lost;
}

} // namespace TeeShapeTest
