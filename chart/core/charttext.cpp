/*
 * Draws and measures chart texts on a canvas, adding a chart font's shadow offset and outline.
 * ChartTextOut is the single drawing path, and ChartZoomedTextOut and ChartRotatedText wrap it.
 * Both wrappers scale the canvas font height for the call through a scoped TZoomedFont, and the
 * rotated one also sets and then restores the escapement and orientation. The measures add the
 * shadow's absolute offsets.
 */
#include "chart/core/charttext.h"

#include "chart/core/chartpenselect.h"
#include "chart/core/teemath.h"

#include <cmath>
#include <cstdlib>

void ChartTextOut(TCanvas* Canvas, int X, int Y, const std::string& Text,
                  const TChartTextStyle& Style)
{
    const TTeeFont* Font = Style.Font;
    // With Monochrome both the shadow and the text are black.
    const TColor FontColor = Style.Monochrome ? clBlack : Canvas->Font()->Color();
    if (Font != nullptr && Font->Shadow()->Visible()) {
        const int H = Font->Shadow()->HorizSize();
        const int V = Font->Shadow()->VertSize();
        Canvas->SetTextColor(Style.Monochrome ? clBlack : Font->Shadow()->Color());
        Canvas->TextOut(TeeClamp(std::int64_t{X} + std::max(H, 0)),
                        TeeClamp(std::int64_t{Y} + std::max(V, 0)), Text);
        // A negative offset shifts the text the other way, so the shadow stays up or left of it: H
        // = -3 draws the shadow at X and the text at X + 3.
        if (H < 0)
            X = TeeClamp(std::int64_t{X} - H);
        if (V < 0)
            Y = TeeClamp(std::int64_t{Y} - V);
    }
    Canvas->SetTextColor(FontColor);
    if (Font != nullptr && Font->OutLine()->Visible()) {
        const int OldMode = Canvas->SetBkMode(TRANSPARENT);
        Canvas->Brush()->SetPattern(nullptr);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(FontColor);
        // The text becomes a path, so the outline pen strokes the glyph edges while the solid
        // brush fills them in the font colour; the plain TextOut below is skipped.
        ApplyChartPen(Canvas, ChooseChartPen(*Font->OutLine(), Font->OutLine()->Color(),
                                             Style.Monochrome, false));
        Canvas->BeginPath();
        Canvas->TextOut(X, Y, Text);
        Canvas->EndPath();
        Canvas->StrokeAndFillPath();
        Canvas->SetBkMode(OldMode);
        return;
    }
    Canvas->TextOut(X, Y, Text);
}

int ChartTextWidth(TCanvas* Canvas, const std::string& Text, const TTeeFont* Font)
{
    int Result = Canvas->TextWidth(Text);
    // A negative measure gives 0, without the shadow's offset.
    if (Result < 0)
        return 0;
    if (Font != nullptr)
        Result += std::abs(Font->Shadow()->HorizSize());
    return Result;
}

int ChartTextHeight(TCanvas* Canvas, const std::string& Text, const TTeeFont* Font)
{
    int Result = Canvas->TextHeight(Text);
    if (Result < 0)
        return 0;
    if (Font != nullptr)
        Result += std::abs(Font->Shadow()->VertSize());
    return Result;
}

int ZoomedFontSize(int Size, double Zoom)
{
    // Size 10 at zoom 1.5 gives 15; zoom 0.01 rounds to 0 and is raised to 1.
    return std::max(1, std::min(TeeRound(Size * Zoom), 256));
}

namespace {

// The canvas font at the zoomed size for the life of the scope.
class TZoomedFont {
public:
    TZoomedFont(TCanvas* Canvas, const TChartTextStyle& Style) : FCanvas(Canvas)
    {
        FHeight = Canvas->Font()->Height();
        if (!Style.ZoomText || Style.Zoom == 1)
            return;
        const int Size = Canvas->Font()->Size();
        const int NewSize = ZoomedFontSize(Size, Style.Zoom);
        if (NewSize == Size)
            return;
        // A negative height asks for that many pixels of character height: 15 points at 96 pixels
        // per inch give -20.
        Canvas->Font()->SetHeight(-(NewSize * Canvas->Font()->PixelsPerInch() / 72));
        FChanged = true;
    }
    ~TZoomedFont()
    {
        if (FChanged)
            FCanvas->Font()->SetHeight(FHeight);
    }
    TZoomedFont(const TZoomedFont&) = delete;
    TZoomedFont& operator=(const TZoomedFont&) = delete;

private:
    TCanvas* FCanvas;
    int FHeight = 0;
    bool FChanged = false;
};

} // namespace

void ChartZoomedTextOut(TCanvas* Canvas, int X, int Y, const std::string& Text,
                        const TChartTextStyle& Style)
{
    TZoomedFont Zoomed(Canvas, Style);
    ChartTextOut(Canvas, X, Y, Text, Style);
}

void ChartRotatedText(TCanvas* Canvas, int X, int Y, int Angle, const std::string& Text,
                      const TChartTextStyle& Style)
{
    Canvas->Brush()->SetStyle(bsClear);
    // 450 becomes 90 and 720 becomes 0; a negative angle stays negative.
    Angle %= 720;
    if (Angle > 360)
        Angle -= 360;
    TFont* Font = Canvas->Font();
    const int OldEscapement = Font->Escapement();
    const int OldOrientation = Font->Orientation();
    // Escapement and orientation are in tenths of a degree.
    Font->SetEscapement(Angle * 10);
    Font->SetOrientation(Angle * 10);
    {
        TZoomedFont Zoomed(Canvas, Style);
        ChartTextOut(Canvas, X, Y, Text, Style);
    }
    Font->SetEscapement(OldEscapement);
    Font->SetOrientation(OldOrientation);
}
