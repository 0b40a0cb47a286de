#include "chart/core/charttitle.h"

#include "chart/core/teepanel.h"
#include "chart/core/textfit.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

void PublishTitles()
{
    static const bool Done = [] {
        RegisterEnumeration<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
        using T = TChartTitle;
        TPublished<T>()
            .Property("AdjustFrame", &T::AdjustFrame, &T::SetAdjustFrame)
            .Default(true)
            .Property("Alignment", &T::Alignment, &T::SetAlignment)
            .Default(taCenter)
            .Property("Text", &T::Text, &T::SetText)
            .Property("Transparent", &T::Transparent, &T::SetTransparent)
            .Default(true);
        return true;
    }();
    (void)Done;
}

} // namespace

TChartTitle::TChartTitle(TCustomTeePanel* AParent)
    : TTeeCustomShapePosition(AParent), FText(std::make_unique<TStringList>())
{
    PublishTitles();
    FText->OnChange = [this](TObject*) { Repaint(); };
    Font()->SetColor(clBlue);
    Font()->SetDefaultColor(clBlue);
    SetTransparent(true);
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TChartTitle*>(Source)) {
        SetAdjustFrame(Other->FAdjustFrame);
        SetAlignment(Other->FAlignment);
        FText->Assign(Other->FText.get());
    }
    TTeeCustomShapePosition::Assign(Source);
}

int TChartTitle::FrameSize() const
{
    // The bevel's rings lie inside the one-pixel outline.
    if (Bevel() != bvNone)
        return BevelWidth() + 1;
    if (Frame()->Visible() && Frame()->Color() != clTeeColor)
        return Frame()->Width();
    return 0;
}

void TChartTitle::DrawTitle()
{
    TCustomTeePanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    if (!Visible() || FText->Count() == 0) {
        if (!CustomPosition())
            SetShapeBounds(TRect{});
        return;
    }
    TTeeCanvas3D* Canvas = Chart->ChartCanvas();
    Canvas->AssignFont(Font());
    Canvas->SetTextAlign(TA_LEFT);
    TTitleMeasures M;
    M.OnTop = FOnTop;
    M.CustomPosition = CustomPosition();
    M.Custom = ShapeBounds();
    M.Lines = FText->Count();
    M.LineHeight = Canvas->TextHeight("W");
    M.CharWidth = Canvas->TextWidth("W");
    M.FrameSize = FrameSize();
    // Drawn rounded corners of 16 x 16: the lines keep clear of their arcs.
    M.CornerRoom = !Transparent() && ShapeStyle() == fosRoundRectangle ? 8 : 0;
    // A line wider than the chart would be cut at both its ends: it loses its end to an
    // ellipsis instead. What shows keeps inside the chart: a drawn box (the lines, half a "W"
    // each side, frame and corners) within the chart grown by its frame, as a box not fitted to
    // its lines lies, a centred one spanning half its width each way; a transparent title's
    // lines alone, a centred one over the whole width.
    const int ChartWidth = Chart->ChartRect().Width();
    int Room = ChartWidth;
    if (!Transparent()) {
        const int Grown = ChartWidth + 2 * M.FrameSize;
        const int BoxWidth = FAlignment == taCenter ? Grown / 2 * 2 + 1 : Grown;
        Room = BoxWidth - M.CharWidth - M.FrameSize - 2 * M.CornerRoom;
    } else if (FAlignment != taCenter) {
        Room = ChartWidth + M.FrameSize - std::max(M.CharWidth / 2, M.FrameSize);
    }
    std::vector<std::string> Lines;
    for (int i = 0; i < FText->Count(); ++i) {
        Lines.push_back(CustomPosition()
                            ? FText->Strings(i)
                            : FittedText(FText->Strings(i), Room, [Canvas](const std::string& T) {
                                  return Canvas->TextWidth(T);
                              }));
        M.WidestLine = std::max(M.WidestLine, Canvas->TextWidth(Lines.back()));
    }
    M.AdjustFrame = FAdjustFrame;
    M.Alignment = FAlignment;
    M.Transparent = Transparent();
    M.ShadowSize = ShadowSize();
    const TRect Box = TitleBox(M, Chart->ChartRect());
    SetShapeBounds(Box);
    Draw(Canvas);
    // The shape leaves its own font and brush: the lines go on a clear background.
    Canvas->AssignFont(Font());
    Canvas->SetTextAlign(TA_LEFT);
    Canvas->SetBackgroundMode(TRANSPARENT);
    Canvas->Brush()->SetStyle(bsClear);
    for (int i = 0; i < M.Lines; ++i) {
        const std::string& Line = Lines[static_cast<std::size_t>(i)];
        const TPoint At = TitleLinePosition(M, Box, i, Canvas->TextWidth(Line));
        Canvas->TextOut(At.X, At.Y, Line);
    }
    Chart->SetChartRect(ChartRectAfterTitle(M, Box, Chart->ChartRect()));
}

bool TChartTitle::Clicked(int X, int Y) const
{
    return Visible() && PtInRect(ShapeBounds(), TPoint{X, Y});
}

TChartFootTitle::TChartFootTitle(TCustomTeePanel* AParent) : TChartTitle(AParent)
{
    SetOnTop(false);
    Font()->SetColor(clRed);
    Font()->SetDefaultColor(clRed);
    TFontStyles Italic;
    Italic.Include(fsItalic);
    Font()->SetStyle(Italic);
    Font()->SetDefaultStyle(Italic);
}
