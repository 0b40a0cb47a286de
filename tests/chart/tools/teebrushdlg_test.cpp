// The brush dialog on the real form, driven by keys and the mouse: styles and patterns chosen in
// the list, the image button's two faces, "None" switching the colour off, a picture file
// loaded or refused, and Cancel putting the brush back; the patterns themselves.
#include "chart/core/chartbrush.h"
#include "chart/core/teebutton.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teebrushpattern.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listbox.h"
#include "tests/chart/tools/editordialogtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace TeeBrushDlgTest {

using namespace EditorDialogTest;

// Lists the pixels row by row. A null graphic, or one that is not a bitmap, gives an empty list,
// so two missing images compare equal.
std::vector<TColor> PixelsOf(TGraphic* Graphic)
{
    std::vector<TColor> Pixels;
    auto* Bitmap = dynamic_cast<TBitmap*>(Graphic);
    if (Bitmap == nullptr)
        return Pixels;
    for (int Y = 0; Y < Bitmap->Height(); ++Y)
        for (int X = 0; X < Bitmap->Width(); ++X)
            Pixels.push_back(Bitmap->Canvas()->Pixels(X, Y));
    return Pixels;
}

// Loads pattern Index into a new bitmap so its pixels can serve as the expected value.
std::vector<TColor> PatternPixels(int Index)
{
    TBitmap Bitmap;
    LoadBrushPattern(Index, &Bitmap);
    return PixelsOf(&Bitmap);
}

// Clicks item Index of the list, scrolled into view first.
void ClickItem(TListBox* List, int Index)
{
    // If the item lies above the top row or ends below the client area, the list is scrolled so
    // that the item becomes the top row. The click then lands 30 pixels in from its left edge,
    // halfway down.
    if (Index < List->TopIndex() || List->ItemRect(Index).Bottom > List->ClientHeight())
        List->SetTopIndex(Index);
    const TRect R = List->ItemRect(Index);
    ClickAt(List, R.Left + 30, (R.Top + R.Bottom) / 2);
}

// Every write to Brush counts one change. Dialogs answers the file, colour and message dialogs
// from a queue, in the order the answers were added.
class BrushDialog : public TestSupport::TempFolderTest {
protected:
    TTestApplication App;
    TDeterministicFonts Fonts;
    TScriptedDialogs Dialogs;
    int Changes = 0;
    TChartBrush Brush{[this](TObject*) { ++Changes; }};

    // TWhenUp runs Act once the dialog is up and records its modal result. After ShowBrushDialog
    // returns, the test checks that Act ran and that the owner holds no components, which means
    // the dialog was freed. The result stays mrNone if Act never ran.
    TModalResult Run(const std::function<void(TBrushDialog&)>& Act)
    {
        TForm Owner(nullptr);
        TModalResult Result = mrNone;
        TWhenUp<TBrushDialog> When(App, [&](TBrushDialog& D) {
            Act(D);
            Result = D.ModalResult();
        });
        ShowBrushDialog(&Owner, &Brush);
        EXPECT_TRUE(When.Acted());
        EXPECT_EQ(Owner.ComponentCount(), 0) << "the dialog is freed";
        return Result;
    }
};

// There are 20 list items, and the selected index equals the ordinal of bsCross. Button1 shows its
// Browse face with Tag 0, and there is no image.
TEST_F(BrushDialog, ShowsTheBrush)
{
    Brush.SetStyle(bsCross);
    Brush.SetColor(clRed);
    Run([](TBrushDialog& D) {
        EXPECT_EQ(D.Caption(), "Pattern Color Editor");
        EXPECT_EQ(D.ClientWidth(), 330);
        EXPECT_EQ(D.ClientHeight(), 164);
        ASSERT_EQ(D.LStyle->Items()->Count(), 20);
        EXPECT_EQ(D.LStyle->Items()->Strings(10), "Fill 40%");
        EXPECT_EQ(D.LStyle->Items()->Strings(19), "Diag. Cross small");
        EXPECT_EQ(D.LStyle->ItemIndex(), int(bsCross));
        EXPECT_EQ(D.BColor->SymbolColor(), clRed);
        EXPECT_TRUE(D.BColor->Enabled());
        EXPECT_EQ(D.Button1->Caption(), "B&rowse...");
        EXPECT_EQ(D.Button1->Tag(), 0);
        EXPECT_EQ(D.Image1->Picture()->Graphic(), nullptr);
        PressKey(VK_RETURN);
    });
}

// Items 10 to 19 are patterns: item minus 8 gives the pattern, so 10 maps to 2 and 19 maps to 11.
// A pattern leaves the brush's last style in place, which is bsFDiagonal from item 4. Button1 then
// shows Clear with Tag 1, and the preview shows that pattern.
TEST_F(BrushDialog, StylesAndPatternsFromTheList)
{
    const struct {
        int Item;
        TBrushStyle Style;
        int Pattern; // -1: none
        bool ColorEnabled;
    } Cases[] = {
        {1, bsClear, -1, false}, // "None" switches the colour off
        {0, bsSolid, -1, true},      {4, bsFDiagonal, -1, true},
        {10, bsFDiagonal, 2, true}, // "Fill 40%" is the third pattern; the style stays
        {19, bsFDiagonal, 11, true}, {7, bsDiagCross, -1, true},
    };
    Run([&](TBrushDialog& D) {
        for (const auto& Case : Cases) {
            ClickItem(D.LStyle, Case.Item);
            ASSERT_EQ(D.LStyle->ItemIndex(), Case.Item);
            const std::string Name = D.LStyle->Items()->Strings(Case.Item);
            EXPECT_EQ(Brush.Style(), Case.Style) << Name;
            EXPECT_EQ(D.BColor->Enabled(), Case.ColorEnabled) << Name;
            // With no pattern chosen, the image stays absent and Button1 keeps its Browse face.
            if (Case.Pattern < 0) {
                EXPECT_FALSE(Brush.HasImage()) << Name;
                EXPECT_EQ(D.Button1->Caption(), "B&rowse...") << Name;
            } else {
                ASSERT_TRUE(Brush.HasImage()) << Name;
                EXPECT_EQ(PixelsOf(Brush.Image()->Graphic()), PatternPixels(Case.Pattern)) << Name;
                EXPECT_EQ(D.Button1->Caption(), "Clea&r") << Name;
                EXPECT_EQ(D.Button1->Tag(), 1);
                EXPECT_EQ(PixelsOf(D.Image1->Picture()->Graphic()), PatternPixels(Case.Pattern));
            }
        }
        PressKey(VK_RETURN);
    });
}

// End selects item 19, and nine Up presses reach item 10, a pattern. Clear removes the image and
// preview and moves the selection back to the style's own item. It leaves the style unchanged and
// opens no file dialog.
TEST_F(BrushDialog, ClearTakesThePatternAway)
{
    Brush.SetStyle(bsVertical);
    Run([this](TBrushDialog& D) {
        D.LStyle->SetFocus();
        PressKey(VK_END);
        for (int I = 19; I > 10; --I)
            PressKey(VK_UP);
        ASSERT_EQ(D.LStyle->ItemIndex(), 10);
        ASSERT_TRUE(Brush.HasImage());
        ASSERT_EQ(D.Button1->Caption(), "Clea&r");
        ClickCentre(D.Button1);
        EXPECT_FALSE(Brush.HasImage());
        EXPECT_EQ(D.Image1->Picture()->Graphic(), nullptr);
        EXPECT_EQ(D.Button1->Caption(), "B&rowse...");
        EXPECT_EQ(D.LStyle->ItemIndex(), int(bsVertical)) << "the selection returns to the style";
        EXPECT_EQ(Brush.Style(), bsVertical);
        ClickCentre(D.Button2);
    });
    EXPECT_TRUE(Dialogs.Calls().empty()) << "Clear asks for no file";
}

// A 5×3 bitmap and an unreadable file are written first. The first Browse uses the cancel answer,
// the second loads picture.bmp, and the picture-open dialog must offer a preview.
TEST_F(BrushDialog, BrowseLoadsAPictureFile)
{
    TBitmap Picture;
    Picture.SetSize(5, 3);
    Picture.Canvas()->SetPixels(1, 1, clRed);
    Picture.SaveToFile(Folder + "picture.bmp");
    TestSupport::WriteAll(Folder + "broken.bmp", "not a bitmap");

    // The queued answers are used in order: first cancel, then the chosen file.
    Dialogs.Answer(mrCancel);
    TDialogAnswer Chosen;
    Chosen.Result = mrOk;
    Chosen.Value = Folder + "picture.bmp";
    Dialogs.Answer(Chosen);
    Run([this](TBrushDialog& D) {
        ClickCentre(D.Button1); // cancelled
        EXPECT_FALSE(Brush.HasImage());
        EXPECT_EQ(D.Button1->Caption(), "B&rowse...");
        ClickCentre(D.Button1);
        ASSERT_TRUE(Brush.HasImage());
        EXPECT_EQ(Brush.Image()->Width(), 5);
        EXPECT_EQ(D.Button1->Caption(), "Clea&r");
        ClickCentre(D.Button2);
    });
    // Button2 closes the dialog without needing any queued answer.
    ASSERT_GE(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::OpenFile);
    EXPECT_TRUE(Dialogs.Calls()[0].Preview) << "the picture-open dialog";

    // A file that cannot be read: the message, the dialog stays with the image cleared.
    Brush.Image()->SetGraphic(nullptr);
    TDialogAnswer Broken;
    Broken.Result = mrOk;
    Broken.Value = Folder + "broken.bmp";
    Dialogs.Answer(Broken);
    // The unreadable file raises an error whose message box takes this answer. The dialog stays
    // open with no image and the Browse face still shown.
    Dialogs.Answer(mrOk); // the exception's message box
    Run([this](TBrushDialog& D) {
        ClickCentre(D.Button1);
        EXPECT_EQ(D.ModalResult(), mrNone);
        EXPECT_FALSE(Brush.HasImage());
        EXPECT_EQ(D.Button1->Caption(), "B&rowse...");
        ClickCentre(D.Button2);
    });
    // No answers remain, so the error's message box did appear.
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
}

// The colour and a pattern are changed in each round. Button3 restores the blue colour and removes
// the image, while closing from the system menu keeps both. The style stays horizontal either way,
// because a pattern does not change it.
TEST_F(BrushDialog, CancelRestoresTheSystemMenuKeeps)
{
    for (const bool Cancel : {true, false}) {
        Brush.SetStyle(bsHorizontal);
        Brush.SetColor(clBlue);
        Brush.Image()->SetGraphic(nullptr);
        // Answers the colour dialog that the BColor click opens.
        Dialogs.Answer(PickedColor(clLime));
        Run([&](TBrushDialog& D) {
            ClickCentre(D.BColor);
            ClickItem(D.LStyle, 12); // "Fill 10%"
            EXPECT_EQ(Brush.Color(), clLime);
            EXPECT_TRUE(Brush.HasImage());
            if (Cancel) {
                ClickCentre(D.Button3);
            } else {
                SendMessage(D.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
                Pump();
            }
        });
        EXPECT_EQ(Brush.Color(), Cancel ? clBlue : clLime);
        EXPECT_EQ(Brush.HasImage(), !Cancel);
        EXPECT_EQ(Brush.Style(), bsHorizontal);
    }
}

// Every pattern is an 8×8 transparent bitmap with white as its fixed transparent colour. An index
// equal to BrushPatternCount is past the end and throws EResNotFound.
TEST(BrushPattern, TwelveEightByEightPicturesWhiteShowingThrough)
{
    for (int Index = 0; Index < BrushPatternCount; ++Index) {
        TBitmap Bitmap;
        LoadBrushPattern(Index, &Bitmap);
        EXPECT_EQ(Bitmap.Width(), 8) << Index;
        EXPECT_EQ(Bitmap.Height(), 8) << Index;
        EXPECT_TRUE(Bitmap.Transparent());
        EXPECT_EQ(Bitmap.TransparentColor(), clWhite);
        EXPECT_EQ(Bitmap.TransparentMode(), tmFixed);
    }
    // The fills darken from 80 to 10 %.
    int Last = 65;
    // Last starts at 65, one above the 64 pixels a pattern has. Each of the first five patterns
    // must then have fewer black pixels than the one before it.
    for (int Index = 0; Index < 5; ++Index) {
        int Black = 0;
        for (TColor C : PatternPixels(Index))
            Black += C == clBlack;
        EXPECT_LT(Black, Last) << Index;
        Last = Black;
    }
    TBitmap Missing;
    EXPECT_THROW(LoadBrushPattern(BrushPatternCount, &Missing), EResNotFound);
}

} // namespace TeeBrushDlgTest
