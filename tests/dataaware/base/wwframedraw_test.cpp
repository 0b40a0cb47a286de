// The drawing helpers of the edit-like controls: unfocused text, the highlight focus rectangle,
// the ellipsis and combo button faces, and the repainting under transparent parents.
#include "dataaware/base/wwframedraw.h"

#include "dataaware/base/wwframe.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/gfx/rop.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwFrameDrawTest {

// Collects the text of every TextOut call in order, so a case can count the drawn lines and look
// at the last one.
std::vector<std::string> TextsOut(const TRecordingDevice& Device)
{
    std::vector<std::string> Texts;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut")
            Texts.push_back(Call.Text);
    return Texts;
}

// Deterministic font metrics keep line heights, and so wrapping and ellipsis, the same on every
// run.
class WwFrameDraw : public ::testing::Test {
protected:
    void SetUp() override { SetDeterministicFontMetrics(true); }
};

TEST_F(WwFrameDraw, ControlTextFillsUnlessAskedAndWrapsOnlyWhenRoomAllows)
{
    const std::string Words = "several words that need more than one line";
    struct TCase {
        int Options;
        int Height;
        bool Filled;
        bool SeveralLines;
        bool Ellipsis;
    };
    // A fill happens unless dctNoFill is given. Wrapping needs dctWordBreak and a rectangle tall
    // enough for more than one line, and dctEndEllipsis keeps a single line that ends in "...".
    const std::vector<TCase> Cases = {
        {0, 80, true, false, false},
        {dctNoFill, 80, false, false, false},
        {dctWordBreak, 80, true, true, false},
        // A rectangle of one line keeps one line, and so does the ellipsis in a tall one.
        {dctWordBreak, 16, true, false, false},
        {dctWordBreak | dctEndEllipsis, 80, true, false, true},
        {dctEndEllipsis, 80, true, false, true},
    };
    for (const TCase& Case : Cases) {
        TRecordingDevice Device(200, 100);
        TCanvas Canvas(&Device);
        // Drawn at offsets 2 and 1 in a 60-wide rectangle; the wrapped row shows that the sentence
        // needs more than one line at this width.
        DrawControlText(&Canvas, TRect{0, 0, 60, Case.Height}, 2, 1, Words, 0, Case.Options);
        bool Filled = false;
        for (const auto& Call : Device.Calls())
            Filled = Filled || Call.Name == "FillRect";
        EXPECT_EQ(Filled, Case.Filled) << Case.Options;
        const std::vector<std::string> Texts = TextsOut(Device);
        // Every case draws at least one line, so back() below is valid.
        ASSERT_FALSE(Texts.empty());
        EXPECT_EQ(Texts.size() > 1, Case.SeveralLines) << Case.Options;
        EXPECT_EQ(Texts.back().find("...") != std::string::npos, Case.Ellipsis) << Case.Options;
        // After every call the canvas is left in transparent background mode.
        EXPECT_EQ(Canvas.BkMode(), TRANSPARENT);
    }
}

// Three alignments times two left offsets, each drawn on the info background colour. Only the
// alignment-2 cells pass dctAllowPrefix, so the stored image also covers how the & is drawn with
// that flag.
TEST_F(WwFrameDraw, ControlTextAlignsInsideItsOffsets)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    for (int Alignment : {0, 1, 2})
        for (int LeftOffset : {0, 5}) {
            TRasterDevice Raster(80, 18, clWhite);
            TCanvas Canvas(&Raster);
            Canvas.Brush()->SetColor(clInfoBk);
            DrawControlText(&Canvas, TRect{0, 0, 80, 18}, LeftOffset, 2, "Text & more", Alignment,
                            Alignment == 2 ? dctAllowPrefix : 0);
            Sheet.AddCell(Raster, TRect{0, 0, 80, 18});
        }
    Sheet.ExpectMatches("dataaware/wwframe_text.png");
}

TEST_F(WwFrameDraw, OneLineFillsARectangleAsHighAsALineWithItsBorders)
{
    TCanvas Canvas;
    TRect Line{0, 0, 50, 0};
    // DT_CALCRECT measures without drawing and sets Line.Bottom to the height of one line.
    Canvas.DrawText(" ", Line, DT_CALCRECT);
    // If a line measures 13, Needed is 13 + 2 + 3 = 18: a rectangle 18 high counts as filled by
    // the line, and one 19 high does not.
    const int Needed = Line.Bottom + 2 * 1 + 3;
    EXPECT_TRUE(TextLineFillsRect(&Canvas, TRect{0, 0, 50, Needed}, 0));
    EXPECT_FALSE(TextLineFillsRect(&Canvas, TRect{0, 0, 50, Needed + 1}, 0));
}

// After the call, the pen and text colours are those set before it, and the brush style is solid.
TEST_F(WwFrameDraw, TheHighlightFocusRectangleRestoresTheCanvas)
{
    TRecordingDevice Device;
    TCanvas Canvas(&Device);
    Canvas.Brush()->SetColor(clWindow);
    Canvas.Pen()->SetColor(clRed);
    Canvas.SetTextColor(clGreen);
    DrawHighlightFocusRect(&Canvas, TRect{2, 2, 30, 14});
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);
    EXPECT_EQ(Canvas.Pen()->Color(), clRed);
    EXPECT_EQ(Canvas.TextColor(), clGreen);

    // A second drawing goes onto a raster so the pixels can be compared with the stored image.
    TRasterDevice Raster(32, 16, clWhite);
    TCanvas On(&Raster);
    DrawHighlightFocusRect(&On, TRect{2, 2, 30, 14});
    TGoldenSheet Sheet;
    Sheet.AddCell(Raster, TRect{0, 0, 32, 16});
    Sheet.ExpectMatches("dataaware/wwframe_focusrect.png");
}

TEST_F(WwFrameDraw, TheEllipsisFaceHasThreeSquaresAnEighthOfItsWidth)
{
    struct TCase {
        bool Down;
        int FirstX;
        int Y;
    };
    // 16 x 20: sides of 2, centred at (8, 10), a pixel up and left while the button is up.
    for (const TCase& Case : {TCase{false, 3, 9}, TCase{true, 4, 10}}) {
        TRecordingDevice Device(16, 20);
        TCanvas Canvas(&Device);
        DrawEllipsisButtonFace(&Canvas, TRect{0, 0, 16, 20}, Case.Down, false, false, true, true);
        std::vector<TPoint> Squares;
        for (const auto& Call : Device.Calls()) {
            // Every call must be a black PatBlt; its first point is the square's top-left, and the
            // second lies 2 pixels to the right.
            ASSERT_EQ(Call.Name, "PatBlt");
            EXPECT_EQ(Call.Rop, BLACKNESS);
            Squares.push_back(Call.Points.at(0));
            EXPECT_EQ(Call.Points.at(1).X - Call.Points.at(0).X, 2);
        }
        // The squares are 4 apart. At a width of 16 each side is 16 / 8 = 2, and with the button
        // up the middle square spans 7 to 9 around the centre 8. Pressed, all three move one pixel
        // right and down.
        const std::vector<TPoint> Expected = {TPoint{Case.FirstX, Case.Y},
                                              TPoint{Case.FirstX + 4, Case.Y},
                                              TPoint{Case.FirstX + 8, Case.Y}};
        EXPECT_EQ(Squares, Expected);
    }
}

// Four ellipsis faces and four combo faces, each over fuchsia, so any pixel a face leaves alone
// stands out in the stored image.
TEST_F(WwFrameDraw, ButtonFacesInTheirStates)
{
    TGoldenSheet Sheet;
    const TRect Face{0, 0, 17, 21};
    auto Cell = [&](auto Draw) {
        TRasterDevice Raster(17, 21, clFuchsia);
        TCanvas Canvas(&Raster);
        Draw(Canvas);
        Sheet.AddCell(Raster, Face);
    };
    Cell([&](TCanvas& C) { DrawEllipsisButtonFace(&C, Face, false, false, false, false, true); });
    Cell([&](TCanvas& C) { DrawEllipsisButtonFace(&C, Face, true, false, false, false, true); });
    Cell([&](TCanvas& C) { DrawEllipsisButtonFace(&C, Face, true, true, false, false, true); });
    Cell([&](TCanvas& C) { DrawEllipsisButtonFace(&C, Face, false, false, true, false, true); });
    Cell([&](TCanvas& C) { DrawComboButtonFace(&C, Face, false, false, true); });
    Cell([&](TCanvas& C) { DrawComboButtonFace(&C, Face, true, false, true); });
    Cell([&](TCanvas& C) { DrawComboButtonFace(&C, Face, true, true, true); });
    Cell([&](TCanvas& C) { DrawComboButtonFace(&C, Face, true, false, false); });
    Sheet.ExpectMatches("dataaware/wwframe_buttons.png");
}

// An edit that holds a frame as a member and publishes it under the property name Frame.
class TFramedEdit : public TEdit {
public:
    explicit TFramedEdit(TComponent* AOwner) : TEdit(AOwner), FFrame(this)
    {
        // A local static, so the registration runs only on the first construction and never again
        // in the process.
        static const bool Done = [] {
            TPublished<TFramedEdit>().Property("Frame", &TFramedEdit::Frame);
            return true;
        }();
        (void)Done;
    }
    // The getter is const but returns a mutable pointer to the member frame.
    TwwEditFrame* Frame() const { return const_cast<TwwEditFrame*>(&FFrame); }

private:
    TwwEditFrame FFrame;
};

class DrawApplication : public TApplication {
public:
    DrawApplication() : TApplication(nullptr) { Application = this; }
    ~DrawApplication() override { Application = nullptr; }
};

// Invalidating the framed edit marks its rectangle on the outer edit, in that edit's coordinates,
// and leaves the form alone. Once the outer edit has WS_EX_TRANSPARENT, the area is passed up to
// the form.
TEST_F(WwFrameDraw, InvalidatingUnderAControlClimbsWhileParentsAreTransparent)
{
    DrawApplication App;
    auto* Form = new TForm(&App);
    Form->SetBounds(0, 0, 300, 200);
    Form->Show();
    auto* Outer = new TEdit(Form);
    Outer->SetParent(Form);
    Outer->SetBounds(20, 20, 200, 100);
    // Owned by and placed on the outer edit at (10, 10) with a size of 50 by 20, which gives the
    // bounds {10, 10, 60, 30} checked below.
    auto* Edit = new TFramedEdit(Outer);
    Edit->SetParent(Outer);
    Edit->SetBounds(10, 10, 50, 20);
    Edit->HandleNeeded();
    // Pending paints are flushed and then cleared, so the checks see only what the calls add.
    Form->Update();
    ValidateRect(Form->Handle(), nullptr);
    ValidateRect(Outer->Handle(), nullptr);

    EXPECT_FALSE(ParentHasTransparentStyle(Edit));
    InvalidateTransparentControl(Edit, true);
    TRect Update;
    EXPECT_TRUE(GetUpdateRect(Outer->Handle(), &Update, false));
    EXPECT_EQ(Update, (TRect{10, 10, 60, 30}));
    EXPECT_FALSE(GetUpdateRect(Form->Handle(), &Update, false));

    // A transparent parent passes the rectangle on to its own parent.
    ValidateRect(Outer->Handle(), nullptr);
    SetWindowLong(Outer->Handle(), GWL_EXSTYLE,
                  GetWindowLong(Outer->Handle(), GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    EXPECT_TRUE(ParentHasTransparentStyle(Edit));
    InvalidateUnderTransparentParents(Edit, false);
    EXPECT_TRUE(GetUpdateRect(Form->Handle(), &Update, false));
    // Point (12, 12) of the outer edit lies inside the inner edit; adding the outer edit's
    // position turns it into a form coordinate.
    EXPECT_TRUE(PtInRect(Update, TPoint{Outer->Left() + 12, Outer->Top() + 12}));
}

} // namespace WwFrameDrawTest
