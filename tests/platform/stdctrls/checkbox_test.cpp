// Check boxes and radio buttons: three-state cycling, radio exclusivity per parent, arrow keys,
// and a check box descendant drawn by its owner through CN_DRAWITEM.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/buttonwindow.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/ownerdraw.h"
#include "tests/support/fontmode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A check box drawn by itself: BS_OWNERDRAW, painted on CN_DRAWITEM; it records what it got.
class TOwnerDrawnCheckBox : public TCustomCheckBox {
public:
    explicit TOwnerDrawnCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    // Drawn keeps a copy of every draw request; PaintedChecked is Checked() at the latest one.
    std::vector<TDrawItemStruct> Drawn;
    bool PaintedChecked = false;

protected:
    // Keeps every style bit but the button type, which becomes BS_OWNERDRAW, so the window asks
    // for drawing and the request arrives as CN_DRAWITEM.
    void CreateParams(TCreateParams& Params) override
    {
        TCustomCheckBox::CreateParams(Params);
        Params.Style = (Params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    }
    void CNDrawItem(TMessage& Message)
    {
        const auto& Item = *reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
        Drawn.push_back(Item);
        PaintedChecked = Checked();
        // Red when checked and blue when not, over the whole item rectangle, so the form's pixels
        // show which state was drawn.
        Item.hDC->Brush()->SetColor(Checked() ? clRed : clBlue);
        Item.hDC->FillRect(Item.rcItem);
        Message.Result = 1;
    }
    TW_MESSAGE_MAP();
};

// Adds only the CN_DRAWITEM handler and chains every other message to TCustomCheckBox's map.
const TMessageMap& TOwnerDrawnCheckBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TOwnerDrawnCheckBox::CNDrawItem>(CN_DRAWITEM),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomCheckBox::ClassMessageMap};
    return Map;
}

} // namespace

TEST(CheckBoxes, ClicksCycleTwoOrThreeStatesAndTellOnClick)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    struct TCase {
        const char* Name;
        bool AllowGrayed;
        std::vector<TCheckBoxState> States;
    };
    // Without AllowGrayed a click toggles between checked and unchecked. With it, the order is
    // unchecked, grayed, checked, unchecked, so the first click gives cbGrayed.
    const std::vector<TCase> Cases = {
        {"two states", false, {cbChecked, cbUnchecked, cbChecked}},
        {"three states", true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto* Check = Place<TCheckBox>(Form, 10, 10, 120, 17);
        Check->SetAllowGrayed(Case.AllowGrayed);
        int Clicks = 0;
        Check->OnClick = [&](TObject*) { ++Clicks; };
        Pump();
        for (std::size_t I = 0; I < Case.States.size(); ++I) {
            // Even steps click with the mouse and odd steps press Space on the focused box, so
            // both inputs are held to the same cycle and OnClick fires once per step.
            if (I % 2 == 0)
                ClickCentre(Check);
            else {
                Check->SetFocus();
                InjectKeyPress(VK_SPACE, " ");
                Pump();
            }
            EXPECT_EQ(Check->State(), Case.States[I]);
            EXPECT_EQ(SendMessage(Check->Handle(), BM_GETCHECK, 0, 0),
                      static_cast<LRESULT>(Case.States[I]));
            EXPECT_EQ(Clicks, static_cast<int>(I) + 1);
        }
        // The form lets go of the focused control it loses.
        ASSERT_EQ(Form->ActiveControl(), Check);
        delete Check;
        EXPECT_EQ(Form->ActiveControl(), nullptr);
    }
}

TEST(RadioButtons, CheckingIsExclusivePerParentAndArrowsMoveTheCheck)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // X sits in Box, a second parent, so it forms a group of its own; csAcceptsControls lets Box
    // take it.
    auto* Box = Place<TTestBox>(Form, 150, 10, 140, 100);
    Box->SetControlStyle(Box->ControlStyle() + TControlStyle{csAcceptsControls});
    TRadioButton* A = Place<TRadioButton>(Form, 10, 10, 100, 17);
    TRadioButton* B = Place<TRadioButton>(Form, 10, 30, 100, 17);
    TRadioButton* C = Place<TRadioButton>(Form, 10, 50, 100, 17);
    TRadioButton* X = Place<TRadioButton>(Box, 10, 10, 100, 17);
    A->SetCaption("&Alpha");
    B->SetCaption("&Beta");
    C->SetCaption("&Gamma");
    X->SetChecked(true);
    Pump();
    auto Checks = [&] {
        return std::vector<bool>{A->Checked(), B->Checked(), C->Checked(), X->Checked()};
    };
    // Clicking B checks and focuses it; A and C stay off and X stays on.
    ClickCentre(B);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false, true}));
    // Down moves focus and check from B to C; the two Ups then go C, B, A, leaving A checked.
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_TRUE(C->Focused());
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, true}));
    InjectKeyPress(VK_UP);
    InjectKeyPress(VK_UP);
    Pump();
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, true}));
    AltKey('G');
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(C->Focused());
    // Only the checked one is a tab stop; the window keeps the check the control has.
    EXPECT_EQ(std::vector<bool>({A->TabStop(), B->TabStop(), C->TabStop()}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(SendMessage(C->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(A->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(CheckBoxes, AnOwnerDrawnDescendantDrawsThroughCnDrawItemWithItsRectangleAndState)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // Covers form x 20 to 120 and y 30 to 50, so (30, 40) and (25, 35) fall inside it.
    auto* Check = Place<TOwnerDrawnCheckBox>(Form, 20, 30, 100, 20);
    auto* Other = Place<TCheckBox>(Form, 20, 80, 100, 20);
    Pump();
    ASSERT_FALSE(Check->Drawn.empty());
    // The latest draw after the first pump covers the whole item in client coordinates, with state
    // 0 since the box is unchecked, unfocused and enabled.
    const TDrawItemStruct First = Check->Drawn.back();
    EXPECT_EQ(First.CtlType, ODT_BUTTON);
    EXPECT_EQ(First.hwndItem, Check->Handle());
    EXPECT_EQ(First.rcItem, Rect(0, 0, 100, 20));
    EXPECT_EQ(First.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(First.itemState, 0u);

    struct TCase {
        const char* Name;
        std::function<void()> Act;
        UINT State;
        bool Checked;
    };
    // The cases act on one box in turn. The press shows selected and focused but not yet checked,
    // and the release checks it. Moving the focus away clears ODS_FOCUS, and disabling shows
    // ODS_DISABLED.
    const std::vector<TCase> Cases = {
        {"pressed",
         [&] {
             InjectMouseMove(Form->Handle(), 30, 40);
             InjectMouseButton(Form->Handle(), 0, true, 30, 40);
         },
         ODS_SELECTED | ODS_FOCUS, false},
        {"released: checked", [&] { InjectMouseButton(Form->Handle(), 0, false, 30, 40); },
         ODS_FOCUS, true},
        {"focus elsewhere", [&] { Other->SetFocus(); }, 0, true},
        {"disabled", [&] { Check->SetEnabled(false); }, ODS_DISABLED, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Check->Drawn.clear();
        Case.Act();
        Pump();
        ASSERT_FALSE(Check->Drawn.empty());
        // ODS_CHECKED is masked out; the check is compared through PaintedChecked and Checked
        // instead.
        EXPECT_EQ(Check->Drawn.back().itemState & ~static_cast<UINT>(ODS_CHECKED), Case.State);
        EXPECT_EQ(Check->Drawn.back().rcItem, Rect(0, 0, 100, 20));
        EXPECT_EQ(Check->PaintedChecked, Case.Checked);
        EXPECT_EQ(Check->Checked(), Case.Checked);
    }
    // What it drew is what the form shows.
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    // Only the low 24 bits are compared; the pixel is red because the box was checked when last
    // drawn.
    EXPECT_EQ(Raster.Pixel(25, 35) & 0xFFFFFF, static_cast<TColor>(clRed) & 0xFFFFFF);
}

// A check box or radio button as wide as CheckButtonWidth says draws its caption up to its right
// edge and no further, in the server's fonts and the block fonts, captions with an accelerator
// too.
TEST(CheckBoxes, CheckButtonWidthHoldsTheCaptionAsItIsDrawn)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App, 400, 100);
    // Fonts holds each mode for its iteration.
    for (const auto& [Mode, Blocks] : TestSupport::FontModes) {
        TestSupport::TFontMode Fonts(Blocks);
        for (const char* Caption : {"during the previous", "&Check if case matters (upper/lower)",
                                    "Wide WWW, narrow ilj."}) {
            for (const bool Radio : {false, true}) {
                TButtonControl* Button =
                    Radio ? static_cast<TButtonControl*>(Place<TRadioButton>(Form, 10, 10, 100, 20))
                          : Place<TCheckBox>(Form, 10, 10, 100, 20);
                // Positive for radio buttons and negative for check boxes, so both signs of height
                // go through CheckButtonWidth.
                Button->Font()->SetHeight(Radio ? 13 : -11);
                Button->SetText(Caption);
                const int Width = CheckButtonWidth(Button->Font(), Caption);
                Button->SetWidth(Width);
                TRecordingDevice Device(Button->Width(), Button->Height());
                TCanvas Canvas(&Device);
                // WM_PAINT here takes the canvas in WParam, so the paint is recorded on Device.
                Button->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&Canvas), 0);
                int Right = -1;
                for (const auto& Call : Device.Calls())
                    if (Call.Name == "TextOut") {
                        // A call's right end is its origin plus all its advances. The largest over
                        // every TextOut counts, so a caption drawn in pieces is judged by its
                        // rightmost piece.
                        int X = Call.DeviceText.Origin.X;
                        for (const int Advance : Call.DeviceText.Advances)
                            X += Advance;
                        Right = std::max(Right, X);
                    }
                // Equal, not just within: the caption must reach the right edge and not pass it.
                EXPECT_EQ(Right, Width) << Mode << Caption << (Radio ? " (radio)" : "");
                delete Button;
            }
        }
    }
}
