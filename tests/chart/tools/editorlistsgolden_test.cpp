// Golden pictures of the owner-drawn lists of the pen and brush dialogs, taken from the real
// dialogs: the pen style box closed on each style (a blue pen, a pen in the box's own colour
// drawn black, and the selected look), and the brush list at three scroll positions.
// TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/chartbrush.h"
#include "chart/core/chartpen.h"
#include "chart/tools/teebrushdlg.h"
#include "chart/tools/teependlg.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/listbox.h"
#include "tests/chart/tools/editordialogtest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

namespace EditorListsGoldenTest {

using namespace EditorDialogTest;

TEST(EditorListsGolden, PenStyles)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    TGoldenSheet Sheet(TGoldenSheet::Rows, 6);
    for (const TColor Color : {clBlue, clWindow}) {
        TChartPen Pen;
        Pen.SetColor(Color);
        TPenDialog Dialog(nullptr);
        Dialog.ThePen = &Pen;
        TWhenUp<TPenDialog> When(App, [&](TPenDialog& D) {
            for (const bool Focused : {false, true}) {
                if (Focused)
                    D.CBStyle->SetFocus();
                else
                    D.BOk->SetFocus();
                for (int Item = 0; Item < D.CBStyle->Items()->Count(); ++Item) {
                    D.CBStyle->SetItemIndex(Item);
                    D.CBStyle->Invalidate();
                    Pump();
                    Sheet.AddCell(D.CBStyle->Handle(), WindowAreaInBackBuffer(D.CBStyle->Handle()));
                }
            }
            D.SetModalResult(mrCancel);
        });
        Dialog.ShowModal();
        EXPECT_TRUE(When.Acted());
    }
    Sheet.ExpectMatches("charttools/penstyleitems.png");
}

TEST(EditorListsGolden, BrushStylesAndPatterns)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    TGoldenSheet Sheet(TGoldenSheet::Across);
    TChartBrush Brush;
    Brush.SetStyle(bsCross);
    TBrushDialog Dialog(nullptr);
    Dialog.TheBrush = &Brush;
    TWhenUp<TBrushDialog> When(App, [&](TBrushDialog& D) {
        for (const int Top : {0, 9, 11}) {
            D.LStyle->SetTopIndex(Top);
            Pump();
            Sheet.AddCell(D.LStyle->Handle(), WindowAreaInBackBuffer(D.LStyle->Handle()));
        }
        D.SetModalResult(mrCancel);
    });
    Dialog.ShowModal();
    EXPECT_TRUE(When.Acted());
    Sheet.ExpectMatches("charttools/brushitems.png");
}

} // namespace EditorListsGoldenTest
