// The explorer button's contracts and edge cases, headless: pictures copied, repaints, hints,
// group buttons, the ddsOffice arrow part, the grey picture and the cut of long captions.
#include "tests/controls/decor/explbtntest.h"

#include <string>
#include <vector>

namespace {

// The form both owns and parents the button, so deleting the form frees it. At the default 60 x 44
// size, points 11, 12 and 40 pixels from the right edge fall on different parts of an office-style
// button.
TExplorerButton* PlacedButton(TForm* Form, int X, int Y, int W = 60, int H = 44)
{
    auto* Button = new TExplorerButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(X, Y, W, H);
    return Button;
}

} // namespace

// SetBitmap and SetNoFocusBitmap must keep copies. After the source is drawn on and shrunk to 4 x
// 4, the button still has 16 pixels of width, the white centre dot at (8, 8) and red fill at (5,
// 5), and its no-focus copy is still grey.
TEST(ExplorerButton, SetBitmapCopiesSoTheSourceCanChangeLater)
{
    TTestApplication App;
    TExplorerButton Button(nullptr);
    auto Source = SquarePicture(clRed);
    Button.SetBitmap(Source.get());
    auto NoFocus = GreySquarePicture();
    Button.SetNoFocusBitmap(NoFocus.get());
    Source->Canvas()->SetPixels(8, 8, clLime);
    Source->SetSize(4, 4);
    NoFocus->Canvas()->SetPixels(5, 5, clLime);
    ASSERT_EQ(Button.Bitmap()->Width(), 16);
    EXPECT_EQ(Button.Bitmap()->Canvas()->Pixels(8, 8), clWhite);
    EXPECT_EQ(Button.Bitmap()->Canvas()->Pixels(5, 5), clRed);
    EXPECT_EQ(Button.NoFocusBitmap()->Canvas()->Pixels(5, 5), clGray);
}

// The cases run in order on one button, so each expected count depends on the state the previous
// case left. Enabling an already enabled button paints 0 times, the first disable paints once, and
// a repeated disable paints 0 times.
TEST(ExplorerButton, SetEnabledRepaintsOnlyOnAChange)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Button = new TCountingButton(Form);
    Button->SetParent(Form);
    // Pump lets the repaints from creation run before counting starts.
    Pump();
    struct TCase {
        bool Value;
        int Paints;
    };
    const std::vector<TCase> Cases = {{true, 0}, {false, 1}, {false, 0}, {true, 1}};
    for (const TCase& C : Cases) {
        // The count is zeroed for each case, so only the repaint caused by this SetEnabled is
        // counted.
        Button->Paints = 0;
        Button->SetEnabled(C.Value);
        Pump();
        EXPECT_EQ(Button->Paints, C.Paints) << "SetEnabled(" << C.Value << ")";
        EXPECT_EQ(Button->Enabled(), C.Value);
    }
    delete Form;
}

TEST(ExplorerButton, IconOnlyHintIsTheCaptionWithoutAccelerators)
{
    struct TCase {
        std::string Caption, Hint;
    };
    // A single & is dropped, && becomes a literal &, and a trailing & with nothing after it stays.
    // In "a&&&b" the first pair gives & and the third & marks b, which leaves "a&b".
    const std::vector<TCase> Cases = {
        {"&Help", "Help"},  {"&Settings && Stats", "Settings & Stats"},
        {"Exit&", "Exit&"}, {"Plain", "Plain"},
        {"a&&&b", "a&b"},
    };
    TTestApplication App;
    for (const TCase& C : Cases) {
        TExplorerButton Button(nullptr);
        Button.SetOptions(TExplorerButtonOptions{boIconOnly});
        Button.SetCaption(C.Caption);
        EXPECT_EQ(Button.Hint(), C.Hint) << C.Caption;
        // The free helper is checked against the same expectations, so the hint and
        // StripAccelChars agree.
        EXPECT_EQ(explbtn::StripAccelChars(C.Caption), C.Hint);
    }
    // Options set after the caption: the hint comes and goes with boIconOnly.
    TExplorerButton Button(nullptr);
    // The caption is set first and the options second. This checks that SetOptions itself
    // recomputes the hint from the existing caption.
    Button.SetCaption("&Options");
    Button.SetOptions(TExplorerButtonOptions{boIconOnly});
    EXPECT_EQ(Button.Hint(), "Options");
    EXPECT_TRUE(Button.ShowHint());
    // Clearing boIconOnly also clears the hint that was derived from the caption.
    Button.SetOptions(TExplorerButtonOptions{});
    EXPECT_EQ(Button.Hint(), "");
}

// An icon-only button draws no caption, so a new caption only updates the hint and causes no
// repaint. A normal button repaints once and keeps an empty hint.
TEST(ExplorerButton, SetCaptionRepaintsUnlessIconOnly)
{
    struct TCase {
        bool IconOnly;
        int Paints;
        std::string Hint;
    };
    const std::vector<TCase> Cases = {{false, 1, ""}, {true, 0, "Cancel"}};
    TTestApplication App;
    for (const TCase& C : Cases) {
        TForm* Form = ShownForm(&App);
        auto* Button = new TCountingButton(Form);
        Button->SetParent(Form);
        Button->SetOptions(C.IconOnly ? TExplorerButtonOptions{boIconOnly}
                                      : TExplorerButtonOptions{});
        // This pump comes before the counter is zeroed, so paints from creation and SetOptions are
        // not counted.
        Pump();
        Button->Paints = 0;
        Button->SetCaption("&Cancel");
        Pump();
        EXPECT_EQ(Button->Paints, C.Paints) << "icon only " << C.IconOnly;
        EXPECT_EQ(Button->Caption(), "&Cancel");
        EXPECT_EQ(Button->Hint(), C.Hint);
        delete Form;
    }
}

// Down only sticks when GroupIndex is nonzero. Within one group, setting a button Down releases
// the one that was down before.
TEST(ExplorerButton, DownNeedsAGroupAndOneButtonOfAGroupIsDown)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* A = PlacedButton(Form, 0, 0);
    TExplorerButton* B = PlacedButton(Form, 60, 0);
    A->SetDown(true);
    EXPECT_FALSE(A->Down()) << "GroupIndex 0 ignores Down";
    A->SetGroupIndex(1);
    B->SetGroupIndex(1);
    A->SetDown(true);
    EXPECT_TRUE(A->Down());
    B->SetDown(true);
    EXPECT_TRUE(B->Down());
    EXPECT_FALSE(A->Down());
    // A click on the Down button leaves it down unless all may be up (clicks far enough apart
    // not to make a double click).
    ClickAt(B, 5, 5);
    // AllowAllUp is still false, so a click on the button that is down leaves it down.
    EXPECT_TRUE(B->Down());
    // AllowAllUp is set on A but read back on B, so the setting is shared across the group.
    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->AllowAllUp());
    ClickAt(B, 40, 30);
    // With AllowAllUp on, clicking the down button raises it, and the group has no button down.
    EXPECT_FALSE(B->Down());
    ClickAt(A, 5, 5);
    EXPECT_TRUE(A->Down());
    // Leaving the group by setting GroupIndex to 0 also clears Down.
    A->SetGroupIndex(0);
    EXPECT_FALSE(A->Down());
    delete Form;
}

// OnClick fires only when an enabled button is both pressed and released over itself.
TEST(ExplorerButton, ClickFiresOnReleaseOverTheButtonOnly)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* Button = PlacedButton(Form, 10, 10);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    ClickCentre(Button);
    EXPECT_EQ(Clicks, 1);
    MouseButtonAt(Button, 20, 20, true);
    EXPECT_TRUE(Button->Pressed());
    // Moving outside the button while it is pressed clears Hot, and the release out there fires no
    // click.
    MouseMoveAt(Button, 200, 100);
    EXPECT_FALSE(Button->Hot());
    MouseButtonAt(Button, 200, 100, false, false);
    EXPECT_EQ(Clicks, 1) << "released elsewhere";
    // A disabled button ignores a full click at its centre.
    Button->SetEnabled(false);
    ClickCentre(Button);
    EXPECT_EQ(Clicks, 1) << "disabled";
    delete Form;
}

// In ddsOffice style the arrow part covers the rightmost 11 pixels. On the 60-pixel button, a
// press at x 49 (Width - 11) or x 59 sets ArrowPressed and fires OnDropDownClick on release. A
// press at x 48 or x 20 presses the main part and fires OnClick.
TEST(ExplorerButton, OfficeStylePressIsOnTheArrowFromElevenPixelsBeforeTheEdge)
{
    struct TCase {
        int FromRight;
        bool Arrow;
    };
    const std::vector<TCase> Cases = {{11, true}, {1, true}, {12, false}, {40, false}};
    TTestApplication App;
    for (const TCase& C : Cases) {
        TForm* Form = ShownForm(&App);
        TExplorerButton* Button = PlacedButton(Form, 10, 10);
        Button->SetDropDownStyle(ddsOffice);
        int Clicks = 0, DropClicks = 0;
        Button->OnClick = [&](TObject*) { ++Clicks; };
        Button->OnDropDownClick = [&](TObject*) { ++DropClicks; };
        const int X = Button->Width() - C.FromRight;
        MouseButtonAt(Button, X, 20, true);
        EXPECT_EQ(Button->ArrowPressed(), C.Arrow) << "Width - " << C.FromRight;
        EXPECT_EQ(Button->Pressed(), !C.Arrow) << "Width - " << C.FromRight;
        MouseButtonAt(Button, X, 20, false, false);
        EXPECT_EQ(DropClicks, C.Arrow ? 1 : 0);
        EXPECT_EQ(Clicks, C.Arrow ? 0 : 1) << "the main part clicks";
        delete Form;
    }
}

// A double click reaches OnDblClick, and an ssDouble mouse-down, only on a part that would not
// drop a popup. In ddsIExplorer style any popup suppresses it at either x. In ddsOffice style the
// main part (Width - 12) double-clicks even with a popup, and the arrow part (Width - 11) never
// does.
TEST(ExplorerButton, DoubleClickOnlyOnTheMainPartOfAButtonWithoutPopup)
{
    struct TCase {
        TExplorerButtonDropDownStyle Style;
        bool WithPopup;
        int FromRight;
        bool Double;
    };
    const std::vector<TCase> Cases = {
        {ddsIExplorer, false, 30, true}, {ddsIExplorer, false, 5, true},
        {ddsIExplorer, true, 30, false}, {ddsOffice, false, 12, true},
        {ddsOffice, false, 11, false},   {ddsOffice, true, 12, true},
        {ddsOffice, true, 11, false},
    };
    TTestApplication App;
    for (const TCase& C : Cases) {
        TForm* Form = ShownForm(&App);
        TExplorerButton* Button = PlacedButton(Form, 10, 10);
        Button->SetDropDownStyle(C.Style);
        // When there is no popup, the pointer stays null, so SetExplorerPopup leaves the button
        // without one.
        TExplorerPopup* Popup = nullptr;
        if (C.WithPopup) {
            Popup = new TExplorerPopup(Form);
            Popup->SetParent(Form);
        }
        int DblClicks = 0, DoubleDowns = 0;
        Button->OnDblClick = [&](TObject*) { ++DblClicks; };
        // Counts only presses flagged ssDouble, which is the second press of a pair.
        Button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, int, int) {
            if (Shift.Contains(ssDouble))
                ++DoubleDowns;
        };
        const int X = Button->Width() - C.FromRight;
        // The popup comes between the two presses, so that the first does not drop it.
        ClickAt(Button, X, 20);
        Button->SetExplorerPopup(Popup);
        // Both clicks use the same point, so the second press counts as a double click wherever
        // the button allows one.
        ClickAt(Button, X, 20);
        EXPECT_EQ(DblClicks, C.Double ? 1 : 0) << C.Style << " Width - " << C.FromRight;
        EXPECT_EQ(DoubleDowns, C.Double ? 1 : 0) << C.Style << " Width - " << C.FromRight;
        delete Form;
    }
}

// Mouse-ups of the non-left buttons still reach OnMouseUp. The expected list ties injected button
// indexes 1 and 2 to mbRight and mbMiddle, in that order.
TEST(ExplorerButton, MouseUpEventOfTheOtherButtons)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* Button = PlacedButton(Form, 10, 10);
    std::vector<TMouseButton> Ups;
    Button->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, int, int) { Ups.push_back(B); };
    // P is the button point converted for the form's window, which is where the events are
    // injected.
    const TPoint P = InFormOf(Button, 20, 20);
    for (const int Which : {1, 2}) {
        InjectMouseMove(Form->Handle(), P.X, P.Y);
        InjectMouseButton(Form->Handle(), Which, true, P.X, P.Y);
        InjectMouseButton(Form->Handle(), Which, false, P.X, P.Y);
        Pump();
    }
    const std::vector<TMouseButton> Expected = {mbRight, mbMiddle};
    EXPECT_EQ(Ups, Expected);
    delete Form;
}

// Moving onto the button makes it Hot and fires OnEnter once. Moving to (150, 150), outside the 60
// x 44 button, clears Hot and fires OnExit once.
TEST(ExplorerButton, HotFollowsTheMouse)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* Button = PlacedButton(Form, 10, 10);
    int Enters = 0, Exits = 0;
    Button->OnEnter = [&](TObject*) { ++Enters; };
    Button->OnExit = [&](TObject*) { ++Exits; };
    MouseMoveAt(Button, 5, 5);
    EXPECT_TRUE(Button->Hot());
    MouseMoveAt(Button, 150, 150);
    EXPECT_FALSE(Button->Hot());
    EXPECT_EQ(Enters, 1);
    EXPECT_EQ(Exits, 1);
    delete Form;
}

// Each shading type sorts a pixel by its R + G + B sum into white, highlight, shadow or black, and
// each pair of cases sits on either side of one threshold. For stMedium the sums 554 and 553
// straddle the white threshold and 58 and 57 the black one. For stLight, 206, 128, 69 and 68 do
// the same.
TEST(ExplorerButton, GreyPictureThresholdsPerShadingType)
{
    struct TCase {
        TExplorerButtonShadingType Shading;
        TColor Pixel; // R + G + B decides
        TColor Grey;
    };
    // Highlight and shadow are system colours, so they are resolved to RGB before being compared
    // with pixel values.
    const TColor Light = ColorToRGB(clBtnHighlight);
    const TColor Shadow = ColorToRGB(clBtnShadow);
    const std::vector<TCase> Cases = {
        {stDark, RGB(200, 100, 100), 0xFFFFFF}, // 400 > 335
        {stDark, RGB(100, 100, 100), Light},    // 300 > 274
        {stDark, RGB(60, 60, 60), Shadow},      // 180 > 175
        {stDark, RGB(58, 58, 59), 0},           // 175
        {stMedium, RGB(200, 200, 154), 0xFFFFFF},
        {stMedium, RGB(200, 200, 153), Light},
        {stMedium, RGB(19, 19, 20), Shadow},
        {stMedium, RGB(19, 19, 19), 0},
        {stLight, RGB(70, 70, 66), 0xFFFFFF},
        {stLight, RGB(50, 50, 28), Light},
        {stLight, RGB(23, 23, 23), Shadow},
        {stLight, RGB(22, 23, 23), 0},
    };
    for (const TCase& C : Cases) {
        TBitmap Source;
        Source.SetSize(2, 1);
        // The fuchsia pixel at (0, 0) is the transparent colour and must come through the
        // conversion unchanged.
        Source.Canvas()->SetPixels(0, 0, clFuchsia);
        Source.Canvas()->SetPixels(1, 0, C.Pixel);
        TBitmap Grey;
        explbtn::MakeGreyPicture(&Source, C.Shading, &Grey);
        EXPECT_EQ(Grey.Canvas()->Pixels(0, 0), clFuchsia) << "the transparent colour stays";
        EXPECT_EQ(Grey.Canvas()->Pixels(1, 0), C.Grey) << C.Shading << " " << std::hex << C.Pixel;
    }
}

// With only a main picture, the button builds a grey picture from it in the current shading.
// SetShadingType rebuilds it at once, and a no-focus picture of its own empties it.
TEST(ExplorerButton, GreyPictureIsMadeWhenAPictureComesWithoutANoFocusOne)
{
    TTestApplication App;
    TExplorerButton Button(nullptr);
    auto Picture = SquarePicture(clRed);
    Button.SetBitmap(Picture.get());
    EXPECT_FALSE(Button.GreyBitmap()->Empty());
    // The corner keeps the fuchsia background, the same as the source picture.
    EXPECT_EQ(Button.GreyBitmap()->Canvas()->Pixels(0, 0), clFuchsia);
    // The navy outline: 128 is shadow in the medium shading, highlight in the light one.
    EXPECT_EQ(Button.GreyBitmap()->Canvas()->Pixels(2, 5), ColorToRGB(clBtnShadow));
    Button.SetShadingType(stLight);
    EXPECT_EQ(Button.GreyBitmap()->Canvas()->Pixels(2, 5), ColorToRGB(clBtnHighlight));
    auto NoFocus = GreySquarePicture();
    Button.SetNoFocusBitmap(NoFocus.get());
    EXPECT_TRUE(Button.GreyBitmap()->Empty()) << "a picture of its own replaces the grey one";
}

// Drawn captions are cut to at most 255 bytes, backing up to the start of a UTF-8 sequence that
// the cut would split. Bytes that are not valid UTF-8 are cut at exactly 255.
TEST(ExplorerButton, LongCaptionsAreCutAtACharacterBoundary)
{
    struct TCase {
        std::string Caption;
        std::size_t Length;
    };
    // 254 single-byte characters, so the next character starts at the 255th byte.
    const std::string A254(254, 'a');
    const std::vector<TCase> Cases = {
        {A254 + "\xC3\xA9", 254},                      // "é" would be split at 255
        {A254 + "b\xE2\x82\xAC", 255},                 // the euro sign starts at 256: 255 stays
        {std::string(253, 'a') + "\xE2\x82\xAC", 253}, // it would be split
        {A254 + "\xE9\xE9", 255},                      // not UTF-8: bytes as Windows-1252
        {std::string(255, 'x'), 255},
        {"short", 5},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(explbtn::DrawnCaption(C.Caption).size(), C.Length) << C.Caption.size();
}

TEST(ExplorerButton, SizeClassesSetTheSizeAndFollowIt)
{
    TTestApplication App;
    TExplorerButton Button(nullptr);
    // A new button is 50 x 40. bsSmall sets 23 x 22, and SetBounds while small is stored as
    // SmallWidth and SmallHeight. bsLarge gives a width of 39, and SetLargeHeight takes effect at
    // once because the button is large.
    EXPECT_EQ(Button.Width(), 50);
    EXPECT_EQ(Button.Height(), 40);
    Button.SetButtonSize(bsSmall);
    EXPECT_EQ(Button.Width(), 23);
    EXPECT_EQ(Button.Height(), 22);
    Button.SetBounds(0, 0, 30, 24);
    EXPECT_EQ(Button.SmallWidth(), 30);
    EXPECT_EQ(Button.SmallHeight(), 24);
    Button.SetButtonSize(bsLarge);
    EXPECT_EQ(Button.Width(), 39);
    Button.SetLargeHeight(50);
    EXPECT_EQ(Button.Height(), 50);
}

// Assigning either drop-down source clears the other. Deleting the popup also clears the button's
// reference to it.
TEST(ExplorerButton, DropDownMenuAndExplorerPopupExcludeEachOther)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* Button = PlacedButton(Form, 0, 0);
    auto* Popup = new TExplorerPopup(Form);
    auto* Menu = new TPopupMenu(Form);
    Button->SetExplorerPopup(Popup);
    Button->SetDropDownMenu(Menu);
    EXPECT_EQ(Button->ExplorerPopup(), nullptr);
    Button->SetExplorerPopup(Popup);
    EXPECT_EQ(Button->DropDownMenu(), nullptr);
    delete Popup;
    EXPECT_EQ(Button->ExplorerPopup(), nullptr) << "freed: forgotten";
    delete Form;
}

// The form paints a red band across y 30 to 33, and the button at (20, 10, 50, 40) covers part of
// it. At client point (40, 31) the back buffer must show red through a transparent button and the
// form's yellow with an opaque one.
TEST(ExplorerButton, TransparentButtonShowsWhatLayUnderItInTheWindowsBuffer)
{
    TTestApplication App;
    for (const bool Transparent : {false, true}) {
        TForm* Form = ShownForm(&App);
        Form->SetColor(clYellow);
        // A red band across the form, under where the button comes.
        Form->OnPaint = [Form](TObject*) {
            Form->Canvas()->Brush()->SetColor(clRed);
            Form->Canvas()->FillRect(Rect(0, 30, 200, 34));
        };
        // Invalidate and Pump make the band get painted before the button is added over it.
        Form->Invalidate();
        Pump();
        auto* Button = new TExplorerButton(Form);
        Button->SetOptions(Transparent ? TExplorerButtonOptions{boTransparent}
                                       : TExplorerButtonOptions{});
        Button->SetBounds(20, 10, 50, 40);
        Button->SetParent(Form);
        Pump();
        // The back buffer is addressed from the window's top-left corner, so the screen point is
        // shifted by the window rectangle instead of using client coordinates.
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        const TPoint P = Form->ClientToScreen(TPoint{40, 31});
        TRect Top;
        GetWindowRect(Form->Handle(), Top);
        EXPECT_EQ(Raster.Pixel(P.X - Top.Left, P.Y - Top.Top), Transparent ? clRed : clYellow)
            << (Transparent ? "transparent" : "opaque");
        delete Form;
    }
}

// Alt+O matches the & in the caption and clicks the button even with the pointer elsewhere, and
// Hot stays false. Once the button is disabled, the accelerator does nothing.
TEST(ExplorerButton, AcceleratorPressesAndReleasesTheButton)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    TExplorerButton* Button = PlacedButton(Form, 10, 10);
    Button->SetCaption("&Options");
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    MouseMoveAt(Button, 150, 150);
    AltKey('O');
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Button->Hot()) << "the pointer is elsewhere";
    Button->SetEnabled(false);
    AltKey('O');
    EXPECT_EQ(Clicks, 1);
    delete Form;
}
