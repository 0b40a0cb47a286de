// The animated bitmap and the tab-stop list box: frames on virtual time, the frame arithmetic,
// a FrameCount below 1 refused, and their golden pictures in tests/fixtures/desktop/
// (TARNWICK_UPDATE_GOLDEN=1 rewrites them).
#include "desktop/animate.h"
#include "desktop/ttablist.h"

#include "platform/stdctrls/listboxwindow.h"

#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class AnimatedTest : public ::testing::Test {
protected:
    // The application, virtual time (advanced by Spend) and fixed fonts make both the timing and
    // the golden pictures repeatable.
    TTestApplication App;
    TVirtualTime Time;
    TDeterministicFonts Fonts;
};

// A strip of Count frames, each Size wide: frame i a coloured square on silver with i + 1 dots.
std::unique_ptr<TBitmap> Strip(int Count, int Size)
{
    // The strip is Count * Size by Size. For Strip(3, 30), frame 1 spans x 30 to 59, its green
    // square fills 34 to 55, and its two yellow dots lie at 36 to 38 and 40 to 42 on y 8 to 10.
    // The colours repeat every five frames.
    auto Result = std::make_unique<TBitmap>();
    TBitmap& B = *Result;
    B.SetSize(Count * Size, Size);
    TCanvas* C = B.Canvas();
    C->Brush()->SetColor(clSilver);
    C->FillRect(Rect(0, 0, Count * Size, Size));
    static const TColor Colours[] = {clRed, clGreen, clBlue, clMaroon, clNavy};
    for (int I = 0; I < Count; ++I) {
        C->Brush()->SetColor(Colours[I % 5]);
        C->FillRect(Rect(I * Size + 4, 4, I * Size + Size - 4, Size - 4));
        C->Brush()->SetColor(clYellow);
        for (int Dot = 0; Dot <= I; ++Dot)
            C->FillRect(Rect(I * Size + 6 + Dot * 4, 8, I * Size + 8 + Dot * 4, 10));
    }
    return Result;
}

} // namespace

TEST_F(AnimatedTest, FramesAdvanceEveryIntervalAndWrapWithLoop)
{
    TForm* Form = ShownForm(&App);
    auto* A = new TAnimated(Form);
    A->SetParent(Form);
    A->SetFrameCount(10);
    A->SetFrame(4);
    A->SetInterval(300);
    std::vector<int> Frames;
    A->OnChangeFrame = [&](TObject*) { Frames.push_back(A->Frame()); };
    A->SetPlay(true);
    // From frame 4, eight 300 ms ticks give 5 through 9 and then wrap to 0, 1, 2.
    Spend(Time, 300 * 8);
    EXPECT_EQ(Frames, (std::vector<int>{5, 6, 7, 8, 9, 0, 1, 2}));

    // Without Loop it stops on the last frame; in reverse on frame 0.
    Frames.clear();
    A->SetLoop(false);
    // From frame 2, ten ticks give only seven changes, 3 through 9, because play stops on the last
    // frame. In reverse from 2 it gives 1 and 0, then stops.
    Spend(Time, 300 * 10);
    EXPECT_EQ(Frames, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(A->Playing());
    A->SetReverse(true);
    A->SetFrame(2);
    Frames.clear();
    A->SetPlay(true);
    Spend(Time, 300 * 5);
    EXPECT_EQ(Frames, (std::vector<int>{1, 0}));
    EXPECT_FALSE(A->Playing());
}

TEST_F(AnimatedTest, FrameArithmeticAndARefusedFrameCount)
{
    TAnimated A(nullptr);
    A.SetFrameCount(10);
    struct TCase {
        int Set;
        int Reads;
    };
    // Values at or past FrameCount wrap (23 reads 3, 10 reads 0), while the negative values
    // checked, -1 and -7, both read the last frame, 9.
    for (const TCase& Case : std::vector<TCase>{{-1, 9}, {23, 3}, {9, 9}, {10, 0}, {-7, 9}}) {
        A.SetFrame(Case.Set);
        EXPECT_EQ(A.Frame(), Case.Reads) << Case.Set;
    }
    EXPECT_THROW(A.SetFrameCount(0), EAnimatedError);
    EXPECT_THROW(A.SetFrameCount(-3), EAnimatedError);
    // Refused counts leave the earlier count of 10.
    EXPECT_EQ(A.FrameCount(), 10);
    // Interval 0: Play starts no timer.
    A.SetPlay(true);
    EXPECT_FALSE(A.Playing());
    A.SetInterval(100);
    // Play stays requested while the interval is 0, so setting a nonzero interval starts it.
    EXPECT_TRUE(A.Playing());
    A.SetPlay(false);
    EXPECT_FALSE(A.Playing());
    // The picture sets the height; an empty one gives 30.
    const auto Tall = Strip(3, 40);
    A.SetBitMap(Tall.get());
    EXPECT_EQ(A.Height(), 40);
    TBitmap Empty;
    A.SetBitMap(&Empty);
    EXPECT_EQ(A.Height(), 30);
}

TEST_F(AnimatedTest, FramesAndTransparencyLookAsTheirGoldenPicture)
{
    TForm* Form = ShownForm(&App, 200, 60);
    Form->SetColor(clTeal);
    const auto Frames = Strip(3, 30);
    // Frames 0, 1, 2 opaque; then frame 1 with silver showing the form's teal; then empty.
    const struct {
        int Frame;
        TColor Transparent;
        bool Picture;
    } Cases[] = {{0, -1, true}, {1, -1, true}, {2, -1, true}, {1, clSilver, true}, {0, -1, false}};
    // The five controls sit 36 apart from 4, so X ends at 184 and the capture covers all of them,
    // 38 high. The Cases table above uses -1 as its value for no transparent colour.
    int X = 4;
    for (const auto& Case : Cases) {
        auto* A = new TAnimated(Form);
        A->SetParent(Form);
        A->SetParentColor(true);
        A->SetLeft(X);
        A->SetTop(4);
        A->SetFrameCount(3);
        if (Case.Picture)
            A->SetBitMap(Frames.get());
        A->SetFrame(Case.Frame);
        A->SetTransparentColor(Case.Transparent);
        X += 36;
    }
    Pump();
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    const TPoint Origin = Form->ClientOrigin();
    TRect Window;
    GetWindowRect(Form->Handle(), Window);
    // The back buffer covers the whole window, so the client origin is shifted by the window
    // rect's corner.
    const int Left = Origin.X - Window.Left;
    const int Top = Origin.Y - Window.Top;
    ExpectMatchesGoldenPng(Raster, Rect(Left, Top, Left + X, Top + 38), "desktop/animated.png");
}

// A frame with a transparent colour is laid out once and shown again until what it shows
// changes: after each change the control shows what a new control with the same settings
// shows.
TEST_F(AnimatedTest, AFrameShownAgainFollowsEveryChangeOfWhatItShows)
{
    TForm* Form = ShownForm(&App, 100, 60);
    Form->SetColor(clTeal);
    const auto Frames = Strip(3, 30);
    // Make builds a 30 by 30 control showing the strip with silver transparent, at the given left.
    const auto Make = [&](int Left) {
        auto* A = new TAnimated(Form);
        A->SetParent(Form);
        A->SetParentColor(true);
        A->SetBounds(Left, 4, 30, 30);
        A->SetFrameCount(3);
        A->SetBitMap(Frames.get());
        A->SetTransparentColor(clSilver);
        return A;
    };
    // Shown repaints and reads the control's pixels from the form's back buffer, row by row.
    const auto Shown = [&](const TAnimated* A) {
        Pump();
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        const TPoint At = A->ClientToScreen(TPoint{0, 0});
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        std::vector<TColor> Pixels;
        for (int Y = 0; Y < A->Height(); ++Y)
            for (int X = 0; X < A->Width(); ++X)
                Pixels.push_back(Raster.Pixel(At.X - Window.Left + X, At.Y - Window.Top + Y));
        return Pixels;
    };
    TAnimated* Kept = Make(4);
    Kept->SetFrame(1);
    std::vector<TColor> Before = Shown(Kept);
    // Frame 2 is laid out, then frame 1; frame 2, drawn on meanwhile, is shown again.
    const std::function<void(TAnimated*)> Changes[] = {
        [](TAnimated* A) { A->SetFrame(2); },
        [](TAnimated* A) { A->SetFrame(1); },
        [](TAnimated* A) {
            TCanvas* C = A->BitMap()->Canvas();
            C->Brush()->SetColor(clFuchsia);
            // This rectangle lies inside frame 2 (x 60 to 89), so the bitmap changes under the
            // frame shown next.
            C->FillRect(Rect(62, 2, 88, 12));
            A->SetFrame(2);
        },
        [&](TAnimated*) { Form->SetColor(clOlive); },
        [](TAnimated* A) { A->SetFrame(1); },
        [](TAnimated* A) { A->SetTransparentColor(clGreen); },
    };
    for (std::size_t I = 0; I < std::size(Changes); ++I) {
        Changes[I](Kept);
        // Invalidate makes the next Pump repaint the kept control.
        Kept->Invalidate();
        const std::vector<TColor> After = Shown(Kept);
        EXPECT_NE(After, Before) << I;
        // A new control at 50 gets the kept one's frame, transparent colour and a copy of its
        // bitmap, so it shows what the kept one should.
        TAnimated* Fresh = Make(50);
        Fresh->SetFrame(Kept->Frame());
        Fresh->SetTransparentColor(Kept->TransparentColor());
        Fresh->BitMap()->Assign(Kept->BitMap());
        EXPECT_EQ(After, Shown(Fresh)) << I;
        // It is deleted so each round's new control starts alone at 50.
        delete Fresh;
        Before = After;
    }
}

TEST_F(AnimatedTest, TheTabListBoxPutsTabbedTextAtItsStops)
{
    TForm* Form = ShownForm(&App, 220, 120);
    auto* Box = new TTabListBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(4, 4, 200, 90);
    // With a tab width of 65 the country names line up in one column, and the list box must have
    // been created with LBS_USETABSTOPS.
    Box->SetTabWidth(65);
    for (const char* Row : {"at\tAustria", "de\tGermany", "fr\tFrance", "ch\tSwitzerland"})
        Box->Items()->Add(Row);
    Box->SetItemIndex(1);
    Pump();
    EXPECT_NE(GetWindowLong(Box->Handle(), GWL_STYLE) & LBS_USETABSTOPS, 0);
    TRasterDevice Raster(204, 94);
    // The capture is 204 by 94, four more each way than the 200 by 90 box.
    CopyWindowPicture(Box->Handle(), Raster, 0, 0);
    ExpectMatchesGoldenPng(Raster, "desktop/tablistbox.png");
}
