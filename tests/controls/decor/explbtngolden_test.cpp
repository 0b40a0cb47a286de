// The look of the explorer button and its popup, drawn headless with the deterministic font
// metrics and compared exactly with tests/fixtures/decor/ (a cell per state, left to right);
// TARNWICK_UPDATE_GOLDEN=1 writes them anew.
#include "tests/controls/decor/explbtntest.h"
#include "tests/support/goldensheet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Cells side by side, each a part of a top-level window's back buffer.
class TSheet : public TGoldenSheet {
public:
    void Add(HWND Wnd, TRect Area) { AddCell(Wnd, Area); }
    // Control with a margin of its form around it.
    void Add(TControl* Control, int Margin = 3)
    {
        TRect Area = Control->BoundsRect();
        InflateRect(Area, Margin, Margin);
        AddCell(Control->ParentForm()->Handle(), Area);
    }
    void ExpectMatches(const std::string& Name) const
    {
        TGoldenSheet::ExpectMatches("decor/" + Name);
    }
};

// Bands whose sums of red, green and blue fall between the thresholds of the shading types.
std::unique_ptr<TBitmap> BandsPicture()
{
    auto Picture = std::make_unique<TBitmap>();
    Picture->SetSize(16, 16);
    TCanvas* C = Picture->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(Rect(0, 0, 16, 16));
    const TColor Bands[] = {RGB(250, 200, 150), RGB(200, 150, 100), RGB(120, 100, 80),
                            RGB(100, 90, 50),   RGB(80, 60, 60),    RGB(40, 30, 20),
                            RGB(20, 20, 20)};
    int Y = 1;
    for (TColor Band : Bands) {
        C->Brush()->SetColor(Band);
        C->FillRect(Rect(2, Y, 14, Y + 2));
        Y += 2;
    }
    return Picture;
}

// A button with the main window's settings: both pictures, the dark shading, mono display,
// popup mark, bevel, down pattern and word wrap.
TExplorerButton* MainWindowButton(TForm* Form, const std::string& Caption)
{
    auto* Button = new TExplorerButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(20, 20, 56, 44);
    Button->SetOptions(TExplorerButtonOptions{boMonoDisplay, boPopupMark, boShowBevel,
                                              boShowDownPattern, boWordWrap});
    Button->SetShadingType(stDark);
    auto Picture = SquarePicture(clRed);
    auto NoFocus = GreySquarePicture();
    Button->SetBitmap(Picture.get());
    Button->SetNoFocusBitmap(NoFocus.get());
    Button->SetCaption(Caption);
    return Button;
}

} // namespace

TEST(ExplorerButtonLook, MainWindowStates)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    using TSetUp = std::function<void(TForm*, TExplorerButton*)>;
    const std::vector<TSetUp> States = {
        [](TForm*, TExplorerButton*) {},                                    // idle
        [](TForm*, TExplorerButton* B) { MouseMoveAt(B, 10, 10); },         // hot
        [](TForm*, TExplorerButton* B) { MouseButtonAt(B, 10, 10, true); }, // pressed
        [](TForm*, TExplorerButton* B) { B->SetEnabled(false); },           // embossed
        [](TForm*, TExplorerButton* B) {                                    // Down
            B->SetGroupIndex(1);
            B->SetDown(true);
        },
        [](TForm* F, TExplorerButton* B) { // the popup's button, idle and hot
            B->SetExplorerPopup(new TExplorerPopup(F));
        },
        [](TForm* F, TExplorerButton* B) {
            B->SetExplorerPopup(new TExplorerPopup(F));
            MouseMoveAt(B, 10, 10);
        },
        [](TForm* F, TExplorerButton* B) { // office style: the arrow part
            B->SetExplorerPopup(new TExplorerPopup(F));
            B->SetDropDownStyle(ddsOffice);
            B->SetWidth(67);
            MouseMoveAt(B, 10, 10);
        },
        [](TForm*, TExplorerButton* B) { // a long caption wraps and ends in an ellipsis
            B->SetCaption("Reset all counters");
        },
    };
    TSheet Sheet;
    for (const TSetUp& SetUp : States) {
        TForm* Form = ShownForm(&App, 140, 100);
        TExplorerButton* Button = MainWindowButton(Form, "&Options");
        Pump();
        SetUp(Form, Button);
        Pump();
        Sheet.Add(Button);
        delete Form;
    }
    Sheet.ExpectMatches("explbtn_states.png");
}

TEST(ExplorerButtonLook, GreyPictureOfEachShadingType)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TSheet Sheet;
    for (const TExplorerButtonShadingType Shading : {stLight, stMedium, stDark}) {
        for (const bool Hot : {false, true}) {
            TForm* Form = ShownForm(&App, 140, 100);
            auto* Button = new TExplorerButton(Form);
            Button->SetParent(Form);
            Button->SetBounds(20, 20, 40, 40);
            Button->SetOptions(TExplorerButtonOptions{boMonoDisplay, boShowBevel});
            Button->SetShadingType(Shading);
            auto Picture = BandsPicture();
            Button->SetBitmap(Picture.get());
            Pump();
            if (Hot)
                MouseMoveAt(Button, 5, 5);
            Sheet.Add(Button);
            delete Form;
        }
    }
    Sheet.ExpectMatches("explbtn_grey.png");
}

TEST(ExplorerButtonLook, PopupDockedWithAndWithoutGrip)
{
    TDeterministicFonts Fonts;
    TSheet Sheet;
    for (const bool Undockable : {true, false}) {
        TTestApplication App;
        TForm* Form = ShownForm(&App, 300, 200);
        TExplorerButton* Owner = MainWindowButton(Form, "&Options");
        auto* Popup = new TExplorerPopup(Form);
        Popup->SetParent(Form);
        Popup->SetUndockable(Undockable);
        Popup->SetBounds(0, 0, 124, 50);
        const char* Captions[] = {"&Settings", "&Help"};
        for (int I = 0; I < 2; ++I) {
            TExplorerButton* B = MainWindowButton(Form, Captions[I]);
            B->SetParent(Popup);
            B->SetBounds(4 + I * 58, 3, 56, 44);
        }
        Owner->SetExplorerPopup(Popup);
        Pump();
        TIdleScript Script({
            [&] {
                // Hot over the first of its buttons.
                MouseMoveToScreen(Popup->ParentForm()->Handle(),
                                  Popup->Controls(0)->ClientToScreen(TPoint{8, 8}));
            },
            [&] {
                Sheet.Add(Popup->ParentForm()->Handle(),
                          Rect(0, 0, Popup->Width(), Popup->Height()));
                Popup->CloseUp();
            },
        });
        ClickCentre(Owner);
        EXPECT_EQ(Script.Done(), 2u);
        delete Form;
    }
    Sheet.ExpectMatches("explpopup_docked.png");
}
