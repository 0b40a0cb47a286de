/*
 * Paints one row of the series list box section by section, each at the left edge TListBoxSections
 * gives it, so a hidden section leaves no gap.
 */
#include "chart/tools/listboxrowdraw.h"

#include "chart/core/chartseries.h"
#include "chart/core/legendcheckbox.h"
#include "chart/core/seriessymbol.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

void DrawSeriesRow(TCanvas* Canvas, TChartSeries* Series, const std::string& Text, const TRect& R,
                   bool Selected, const TListBoxSections& Sections, const TListBoxRowLook& Look)
{
    const auto Visible = [&](TListBoxSection S) {
        return Sections.Visible[static_cast<std::size_t>(S)];
    };
    const auto Left = [&](TListBoxSection S) { return R.Left + Sections.Left(S); };

    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Selected ? Look.Highlight : Look.Back);
    // The whole row takes the selection colour first; then everything left of the title, up to 2
    // pixels before it, is painted back in Back, so only the title area shows as selected.
    Canvas->FillRect(R);
    Canvas->Brush()->SetColor(Look.Back);
    Canvas->FillRect(Rect(R.Left, R.Top, Left(lsTitle) - 2, R.Bottom));
    // A null series leaves just the background.
    if (Series == nullptr)
        return;

    if (Visible(lsIcon)) {
        TBitmap Picture;
        if (Series->LoadClassBitmap(&Picture)) {
            Picture.SetTransparent(true);
            Canvas->Draw(Left(lsIcon), R.Top, &Picture);
        }
    }
    if (Visible(lsColor) && Series->HasSeriesColor()) {
        // The swatch box starts 2 pixels left of the colour section, is 26 wide and is inset by 4:
        // with every section visible and R.Left 0, Left(lsColor) is 42, L is 40 and the symbol
        // fills x 44 to 62.
        const int L = Left(lsColor) - 2;
        PaintSeriesSymbolOnCanvas(Series, Canvas, Rect(L + 4, R.Top + 4, L + 26 - 4, R.Bottom - 4));
    }
    if (Visible(lsCheck)) {
        TTeeCanvas3D Chart(Canvas);
        DrawLegendCheckBox(&Chart, Left(lsCheck) + 2, R.Top + 6, Look.Back, Series->Active());
    }
    if (Visible(lsTitle)) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Font()->SetColor(Selected ? Look.HighlightText : Look.Text);
        // The title is centred on Look.ItemHeight, not on R: an item height of 24 and a text
        // height of 16 put it 4 pixels below R.Top. The clear brush keeps the row's fill behind
        // the text and is set back to solid afterwards.
        Canvas->TextOut(Left(lsTitle) + 1, R.Top + (Look.ItemHeight - Canvas->TextHeight("W")) / 2,
                        Text);
        Canvas->Brush()->SetStyle(bsSolid);
    }
}
