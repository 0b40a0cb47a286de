// The edit drawn headless in each look: unfocused, focused, framed (its non-focus colours),
// transparent over a coloured form, and disabled, against one golden sheet.
#include "dataaware/edit/wwdbedit.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/paint.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

namespace {

// Fixture that places edits on the form and adds the painted picture of each one to a golden
// sheet.
class WwDBEditPaint : public EditTest {
protected:
    // Each edit is 120 by 21 pixels at x 10; the test's tops step by 30, so the edits and their
    // cells never overlap.
    TwwDBEdit* Place(int Top, const std::string& Text)
    {
        auto* Edit = Make<TwwDBEdit>(10, Top, 120, 21);
        Edit->SetText(Text);
        return Edit;
    }
    void Capture(TGoldenSheet& Sheet, TwwDBEdit* Edit)
    {
        // Invalidate and Update repaint the edit now, and PumpEdits handles any pending messages,
        // so the cell is read only after all painting.
        Edit->Invalidate();
        Form->Update();
        PumpEdits();
        const TRect R = Edit->BoundsRect();
        // The cell reaches two pixels past each side, so the border and the form colour around it
        // are in the picture: an edit at 10,10 gives 8,8 to 132,33.
        Sheet.AddCell(Form->Handle(), TRect{R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2});
    }
};

TEST_F(WwDBEditPaint, EachLookMatchesItsPicture)
{
    // The form colour is what the transparent edit and the margins of every cell show.
    Form->SetColor(clMoneyGreen);
    TwwDBEdit* Unfocused = Place(10, "Unfocused");
    Unfocused->SetUnboundAlignment(taRightJustify);
    TwwDBEdit* Focused = Place(40, "Focused");
    TwwDBEdit* Framed = Place(70, "Framed");
    Framed->Frame()->SetEnabled(true);
    Framed->Frame()->SetNonFocusColor(clInfoBk);
    Framed->Frame()->SetNonFocusFontColor(clNavy);
    TwwDBEdit* Transparent = Place(100, "Transparent");
    Transparent->Frame()->SetEnabled(true);
    Transparent->Frame()->SetTransparent(true);
    TwwDBEdit* Disabled = Place(130, "Disabled");
    Disabled->SetEnabled(false);
    // A zero-length selection at 0 leaves the caret at the start with nothing highlighted, so the
    // focused picture stays the same from run to run.
    Focus(Focused);
    Focused->SetSelStart(0);
    Focused->SetSelLength(0);

    TGoldenSheet Sheet(TGoldenSheet::Down);
    // Cells are added in this order, which the golden picture must follow.
    for (TwwDBEdit* Edit : {Unfocused, Focused, Framed, Transparent, Disabled})
        Capture(Sheet, Edit);
    Sheet.ExpectMatches("dataaware/wwdbedit_looks.png");
}

TEST_F(WwDBEditPaint, UnsetNonFocusColourPaintsTheEditsOwn)
{
    TwwDBEdit* Edit = Place(10, "");
    Edit->SetColor(clYellow);
    Edit->Frame()->SetEnabled(true);
    // The test expects this value to leave the edit's own yellow showing in the middle.
    Edit->Frame()->SetNonFocusColor(0x1FFFFFFF);
    Edit->Invalidate();
    Form->Update();
    PumpEdits();
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    const TRect R = Edit->BoundsRect();
    // Masking with 0xFFFFFF compares only the low three bytes of each colour.
    EXPECT_EQ(Raster.Pixel((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2) & 0xFFFFFF,
              ColorToRGB(clYellow) & 0xFFFFFF);
}

} // namespace
