/*
 * Registers the legend's published settings once, then lays out and paints the legend. DrawLegend
 * does the work in order: it resolves the effective style and counts the items, then builds each
 * item's two column texts, measuring the columns and narrowing them if needed. It then sizes a row
 * and column grid for a legend at the side or above or below, places the box, paints each item
 * through DrawItem, and only then shrinks the chart rectangle. DrawItem reads the TDrawState that
 * DrawLegend filled, along with the fields FGrid, FColumnWidths, FSymbolPixels, FItemHeight and
 * FRowsMargin. Clicked and the layout accessors read the same fields, so they describe the last
 * drawing. The symbol's setters repaint the legend that owns them.
 */
#include "chart/core/chartlegend.h"

#include "chart/core/chart.h"
#include "chart/core/legendcheckbox.h"
#include "chart/core/serieslegend.h"
#include "chart/core/textfit.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>

namespace {

// Registers the enumeration names and the published properties, with their defaults, for the
// gradient, the symbol and the legend.
void PublishLegend()
{
    // A function-local static is initialised only on the first call, so the lambda runs once
    // however many legends are built.
    static const bool Done = [] {
        RegisterEnumeration<TLegendAlignment>({"laLeft", "laRight", "laTop", "laBottom"});
        RegisterEnumeration<TLegendStyle>({"lsAuto", "lsSeries", "lsValues", "lsLastValues"});
        RegisterEnumeration<TLegendSymbolPosition>({"spLeft", "spRight"});
        RegisterEnumeration<TLegendSymbolSize>({"lcsPercent", "lcsPixels"});
        RegisterEnumeration<TLegendTextStyle>(
            {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
             "ltsXValue", "ltsValue", "ltsPercent", "ltsXAndValue", "ltsXAndPercent"});
        using G = TChartLegendGradient;
        TPublished<G>()
            .Property("Direction", &G::Direction, &G::SetDirection)
            .Default(gdRightLeft)
            .Property("EndColor", &G::EndColor, &G::SetEndColor, "TColor")
            .Default(clWhite)
            .Property("StartColor", &G::StartColor, &G::SetStartColor, "TColor")
            .Default(clSilver);
        using S = TLegendSymbol;
        TPublished<S>()
            .Property("Continuous", &S::Continuous, &S::SetContinuous)
            .Default(false)
            .Property("Position", &S::Position, &S::SetPosition)
            .Default(spLeft)
            .Property("Width", &S::Width, &S::SetWidth)
            .Default(20)
            .Property("WidthUnits", &S::WidthUnits, &S::SetWidthUnits)
            .Default(lcsPercent);
        using L = TCustomChartLegend;
        // The defaults given here are the same as the member initialisers in the header, for
        // example laRight, 10 rows and TopPos 10.
        TPublished<L>()
            .Property("Alignment", &L::Alignment, &L::SetAlignment)
            .Default(laRight)
            .Property("CheckBoxes", &L::CheckBoxes, &L::SetCheckBoxes)
            .Default(false)
            .Property("ColorWidth", &L::ColorWidth, &L::SetColorWidth)
            .Default(20)
            .Property("DividingLines", &L::DividingLines, &L::SetDividingLines)
            .Property("FirstValue", &L::FirstValue, &L::SetFirstValue)
            .Default(0)
            .Property("FontSeriesColor", &L::FontSeriesColor, &L::SetFontSeriesColor)
            .Default(false)
            .Property("HorizMargin", &L::HorizMargin, &L::SetHorizMargin)
            .Default(0)
            .Property("Inverted", &L::Inverted, &L::SetInverted)
            .Default(false)
            .Property("LegendStyle", &L::LegendStyle, &L::SetLegendStyle)
            .Default(lsAuto)
            .Property("MaxNumRows", &L::MaxNumRows, &L::SetMaxNumRows)
            .Default(10)
            .Property("ResizeChart", &L::ResizeChart, &L::SetResizeChart)
            .Default(true)
            .Property("Symbol", &L::Symbol, &L::SetSymbol)
            .Property("TextStyle", &L::TextStyle, &L::SetTextStyle)
            .Default(ltsLeftValue)
            .Property("TopPos", &L::TopPos, &L::SetTopPos)
            .Default(10)
            .Property("VertMargin", &L::VertMargin, &L::SetVertMargin)
            .Default(0)
            .Property("VertSpacing", &L::VertSpacing, &L::SetVertSpacing)
            .Default(0);
        return true;
    }();
    (void)Done;
}

// A linear search of a short list: true when Style appears in List.
bool OneOf(TLegendTextStyle Style, std::initializer_list<TLegendTextStyle> List)
{
    return std::find(List.begin(), List.end(), Style) != List.end();
}

} // namespace

// TLegendSymbol

TLegendSymbol::TLegendSymbol(TCustomChartLegend* ALegend) : FLegend(ALegend) {}

// Copies through the setters, so each field that really changes repaints the owning legend; any
// other kind of source goes to TPersistent::Assign.
void TLegendSymbol::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TLegendSymbol*>(Source)) {
        SetContinuous(Other->FContinuous);
        SetPosition(Other->FPosition);
        SetWidth(Other->FWidth);
        SetWidthUnits(Other->FWidthUnits);
        return;
    }
    TPersistent::Assign(Source);
}

// Shared setter: an unchanged value returns early, so assigning the same settings causes no
// repaint; a symbol with no legend only stores the value.
template <class V>
void TLegendSymbol::Set(V& Field, V Value)
{
    if (Field == Value)
        return;
    Field = Value;
    if (FLegend != nullptr)
        FLegend->Repaint();
}

void TLegendSymbol::SetContinuous(bool Value)
{
    Set(FContinuous, Value);
}

void TLegendSymbol::SetPosition(TLegendSymbolPosition Value)
{
    Set(FPosition, Value);
}

void TLegendSymbol::SetWidth(int Value)
{
    Set(FWidth, Value);
}

void TLegendSymbol::SetWidthUnits(TLegendSymbolSize Value)
{
    Set(FWidthUnits, Value);
}

// With lcsPixels the width is taken as given; with lcsPercent it depends on TextWidth, which is
// why callers pass the width of the texts.
int TLegendSymbol::CalcWidth(int TextWidth) const
{
    return LegendSymbolPixels(FWidth, FWidthUnits == lcsPixels, TextWidth);
}

TChartLegendGradient::TChartLegendGradient(TNotifyEvent ChangedEvent)
    : TChartGradient(std::move(ChangedEvent))
{
    // Applies the same defaults that PublishLegend registers for this gradient.
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
}

// TCustomChartLegend

TCustomChartLegend::TCustomChartLegend(TCustomTeePanel* AParent)
    : TTeeCustomShapePosition(AParent, std::make_unique<TChartLegendGradient>()),
      FDividingLines(std::make_unique<TChartHiddenPen>()),
      FSymbol(std::make_unique<TLegendSymbol>(this))
{
    // Registration happens on the first construction; the static guard makes later calls cheap.
    PublishLegend();
    // Changes to the pen or the gradient repaint the legend; the lambdas capture this, and the
    // dividing-lines pen is owned by this legend.
    FDividingLines->OnChange = [this](TObject*) { Repaint(); };
    Gradient()->OnChange = [this](TObject*) { Repaint(); };
}

TCustomChartLegend::~TCustomChartLegend() = default;

// Copies each setting through its setter so changes repaint; the base Assign then runs for every
// source, legend or not.
void TCustomChartLegend::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TCustomChartLegend*>(Source)) {
        SetAlignment(Other->FAlignment);
        SetCheckBoxes(Other->FCheckBoxes);
        FDividingLines->Assign(Other->FDividingLines.get());
        // Written directly, bypassing SetFirstValue's check; the source's value already passed
        // that check when it was set.
        FFirstValue = Other->FFirstValue;
        SetFontSeriesColor(Other->FFontSeriesColor);
        SetHorizMargin(Other->FHorizMargin);
        SetInverted(Other->FInverted);
        SetLegendStyle(Other->FLegendStyle);
        SetMaxNumRows(Other->FMaxNumRows);
        SetResizeChart(Other->FResizeChart);
        FSymbol->Assign(Other->FSymbol.get());
        SetTextStyle(Other->FTextStyle);
        SetTopPos(Other->FTopPos);
        SetVertMargin(Other->FVertMargin);
        SetVertSpacing(Other->FVertSpacing);
    }
    TTeeCustomShapePosition::Assign(Source);
}

void TCustomChartLegend::SetFirstValue(int Value)
{
    // Zero is allowed; a negative value throws before anything changes.
    if (Value < 0)
        throw LegendException("First Legend Value must be > 0");
    Change(FFirstValue, Value);
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle Value)
{
    if (FLegendStyle == Value)
        return;
    FLegendStyle = Value;
    // Keeps FLastStyle in step with the resolved style; DrawLegend refreshes it on every drawing.
    FLastStyle = EffectiveStyle();
    Repaint();
}

void TCustomChartLegend::SetSeries(TChartSeries* Value)
{
    if (FSeries == Value)
        return;
    FSeries = Value;
    Repaint();
}

TCustomChart* TCustomChartLegend::Chart() const
{
    return dynamic_cast<TCustomChart*>(ParentChart());
}

// lsAuto becomes lsSeries when check boxes are shown or the chart has more than one active series;
// otherwise, and also with no chart, it becomes lsValues.
TLegendStyle TCustomChartLegend::EffectiveStyle() const
{
    if (FLegendStyle != lsAuto)
        return FLegendStyle;
    const TCustomChart* C = Chart();
    if (FCheckBoxes || (C != nullptr && C->CountActiveSeries() > 1))
        return lsSeries;
    return lsValues;
}

TChartSeries* TCustomChartLegend::Series() const
{
    const TCustomChart* C = Chart();
    // A series no longer in the chart's list, or any series when there is no chart, clears the
    // mutable FSeries, so a stale choice reads as nil.
    if (FSeries != nullptr && (C == nullptr || C->SeriesList()->IndexOfSeries(FSeries) < 0))
        FSeries = nullptr;
    return FSeries;
}

// Falls back to the chart's GetASeries when no series was chosen.
TChartSeries* TCustomChartLegend::LegendSeries() const
{
    if (TChartSeries* S = Series())
        return S;
    const TCustomChart* C = Chart();
    return C != nullptr ? C->GetASeries() : nullptr;
}

// lsValues counts the points of the legend series, if that series shows in the legend. The series
// styles count series shown in the legend that are active, or all of them with check boxes. The
// result skips FirstValue items and never goes below zero: 5 items with FirstValue 7 give 0.
int TCustomChartLegend::TotalItems() const
{
    const TCustomChart* C = Chart();
    if (C == nullptr)
        return 0;
    int Count = 0;
    if (EffectiveStyle() == lsValues) {
        const TChartSeries* S = LegendSeries();
        if (S != nullptr && S->ShowInLegend())
            Count = S->GetPointCount();
    } else {
        for (int i = 0; i < C->SeriesCount(); ++i) {
            const TChartSeries* S = C->Series(i);
            if (S->ShowInLegend() && (FCheckBoxes || S->Active()))
                ++Count;
        }
    }
    return std::max(0, Count - FFirstValue);
}

// Pos counts from FirstValue; the second argument leaves out inactive series unless check boxes
// list them.
TChartSeries* TCustomChartLegend::SeriesAtPosition(int Pos) const
{
    const TCustomChart* C = Chart();
    if (C == nullptr || Pos < 0 || EffectiveStyle() == lsValues)
        return nullptr;
    return C->SeriesForLegendLine(FFirstValue + Pos, !FCheckBoxes);
}

// Index is an absolute item index. lsLastValues uses the text of each series' last point, and the
// chart's handler may then rewrite Text in place.
std::string TCustomChartLegend::ItemText(int Index) const
{
    TCustomChart* C = Chart();
    if (C == nullptr)
        return {};
    const TLegendStyle Style = EffectiveStyle();
    std::string Text;
    switch (Style) {
    case lsValues:
        Text = C->GetLegendTextForPoint(LegendSeries(), Index);
        break;
    case lsLastValues:
        if (TChartSeries* S = C->SeriesForLegendLine(Index, !FCheckBoxes))
            Text = C->GetLegendTextForPoint(S, S->Count() - 1);
        break;
    default:
        Text = C->SeriesTitleForLegendLine(Index, !FCheckBoxes);
        break;
    }
    if (C->OnGetLegendText)
        C->OnGetLegendText(C, Style, Index, Text);
    return Text;
}

// Splits at the first and second separator: "a", separator, "b", separator, "c" gives "a" and "b",
// and "c" is dropped. With no separator the whole text goes to column 0 and column 1 stays empty.
TLegendItemText TCustomChartLegend::SplitItemText(const std::string& Text)
{
    TLegendItemText Result;
    const std::string::size_type First = Text.find(LegendColumnSeparator);
    Result[0] = Text.substr(0, First);
    if (First == std::string::npos)
        return Result;
    const std::string::size_type Second = Text.find(LegendColumnSeparator, First + 1);
    // Second - First - 1 is the number of characters between the two separators; npos takes the
    // rest of the string.
    Result[1] = Text.substr(First + 1,
                            Second == std::string::npos ? std::string::npos : Second - First - 1);
    return Result;
}

// Runs only when widths are automatic; widths set through SetColumnWidth are kept. Each column
// becomes as wide as its widest text in the canvas's current font, so the legend font must already
// be assigned, as DrawLegend does.
void TCustomChartLegend::CalcColumnWidths(const std::vector<TLegendItemText>& Texts)
{
    if (!FColumnWidthAuto)
        return;
    TCustomChart* C = Chart();
    FColumnWidths[0] = FColumnWidths[1] = 0;
    for (const TLegendItemText& T : Texts)
        for (int Column = 0; Column < 2; ++Column)
            FColumnWidths[Column] =
                std::max(FColumnWidths[Column], C->ChartCanvas()->TextWidth(T[Column]));
}

// Example with Wide 100, Other 40, Least 30 and Excess 80. First FromWide = min(80, 100 - 40) =
// 60, which leaves Wide 40 and Excess 20. Then Half = min(10, 40 - 30) = 10, giving Wide 30, and
// Other gives min(10, 40 - 30) = 10, giving 30.
void TCustomChartLegend::NarrowColumns(int Excess)
{
    // Cleared on every call, so a legend that fits again draws its texts whole.
    FColumnsNarrowed = false;
    if (Excess <= 0 || !FColumnWidthAuto)
        return;
    FColumnsNarrowed = true;
    const int Least = Chart()->ChartCanvas()->TextWidth("W...");
    // On a tie column 0 counts as the wide one.
    int& Wide = FColumnWidths[1] > FColumnWidths[0] ? FColumnWidths[1] : FColumnWidths[0];
    int& Other = &Wide == &FColumnWidths[0] ? FColumnWidths[1] : FColumnWidths[0];
    // The wide column first comes down to the other column's width, or to Least if that is larger,
    // and never by more than Excess.
    const int FromWide = std::min(Excess, std::max(0, Wide - std::max(Least, Other)));
    Wide -= FromWide;
    Excess -= FromWide;
    // Both as narrow as each other: each gives half the rest, down to a character and an
    // ellipsis.
    const int Half = std::min((Excess + 1) / 2, std::max(0, Wide - Least));
    Wide -= Half;
    Other -= std::min(Excess - Half, std::max(0, Other - Least));
}

// Each span runs from where the item's first non-empty column text starts to where its last one
// ends; an item whose texts are both empty keeps a default span.
std::vector<TLegendTextSpan>
TCustomChartLegend::TextSpans(const std::vector<TLegendItemText>& Texts, TLegendStyle Style) const
{
    // As DrawItem puts them: a right-aligned column's text ends at the column's end, each column
    // followed by a blank; a narrowed column's texts are at most its width.
    TTeeCanvas3D* Canvas = Chart()->ChartCanvas();
    const int Blank = Canvas->TextWidth(" ");
    std::vector<TLegendTextSpan> Spans;
    for (const TLegendItemText& T : Texts) {
        TLegendTextSpan Span;
        bool Any = false;
        int X = 0;
        for (int Column = 0; Column < 2; ++Column) {
            const std::string& Text = T[static_cast<std::size_t>(Column)];
            const int Room = FColumnWidths[Column];
            const int W = std::min(Canvas->TextWidth(Text), Room);
            // A right-aligned text ends at X + Room; a left-aligned one starts at X.
            const int From = ColumnRightAligned(Column, Style) ? X + Room - W : X;
            if (!Text.empty()) {
                if (!Any)
                    Span.From = From;
                Span.To = From + W;
                Any = true;
            }
            // Steps past the column's room and one blank, the same advance DrawItem makes.
            X += Room + Blank;
        }
        Spans.push_back(Span);
    }
    return Spans;
}

int TCustomChartLegend::TotalTextWidth() const
{
    // Both columns plus two blanks, less one pixel: columns of 50 and 30 with a 4-pixel blank give
    // 87.
    return FColumnWidths[0] + FColumnWidths[1] + 2 * Chart()->ChartCanvas()->TextWidth(" ") - 1;
}

int TCustomChartLegend::ItemTextRoom() const
{
    // The extra blank is added only when the second column has any width.
    const int Between = FColumnWidths[1] > 0 ? Chart()->ChartCanvas()->TextWidth(" ") : 0;
    return TotalTextWidth() + Between;
}

// lsSeries keeps both columns left-aligned. Otherwise FTextStyle decides: column 0 is
// right-aligned for the value and percent styles in the first list, and column 1 for those in the
// second. ltsPlain leaves both columns left-aligned.
bool TCustomChartLegend::ColumnRightAligned(int Column, TLegendStyle Style) const
{
    if (Style == lsSeries)
        return false;
    if (Column == 0)
        return OneOf(FTextStyle, {ltsLeftValue, ltsLeftPercent, ltsXValue, ltsValue, ltsPercent,
                                  ltsXAndValue, ltsXAndPercent});
    return OneOf(FTextStyle, {ltsRightValue, ltsRightPercent, ltsXAndValue, ltsXAndPercent});
}

// Tests against the grid and item count of the last drawing; before any drawing FLastValue is -1,
// so with FirstValue 0 there are no items to hit.
int TCustomChartLegend::Clicked(int X, int Y) const
{
    // The rows lie inside the margins above and below them.
    TRect Rows = ShapeBounds();
    Rows.Top += FRowsMargin;
    Rows.Bottom -= FRowsMargin;
    return LegendItemAt(Rows, IsVertical(), FGrid, FInverted, FLastValue - FFirstValue + 1, X, Y);
}

// Positions worked out by DrawLegend and read by DrawItem; the start positions are canvas X
// coordinates, and Back is the colour check boxes are drawn on.
struct TCustomChartLegend::TDrawState {
    TLegendStyle Style = lsSeries;
    int FirstShown = 0;
    int LastShown = 0;
    int TextWidth = 0;
    int ItemGap = 0; // after each item of a legend above or below the chart
    int CheckStart = 0;
    int SymbolStart = 0;
    int TextStart = 0;
    TColor Back = clWhite;
};

void TCustomChartLegend::DrawLegend()
{
    TCustomChart* C = Chart();
    if (C == nullptr)
        return;
    TTeeCanvas3D* Canvas = C->ChartCanvas();
    TDrawState D;
    D.Style = FLastStyle = EffectiveStyle();
    int Items = TotalItems();
    // With pages, FirstValue is taken from the chart's page: page 3 at 10 points per page gives
    // 20. TotalItems is called again because it subtracts FFirstValue.
    if (D.Style == lsValues && FCurrentPage && C->MaxPointsPerPage() > 0) {
        FFirstValue = (C->Page() - 1) * C->MaxPointsPerPage();
        Items = std::min(TotalItems(), C->MaxPointsPerPage());
    }
    // gwGone leaves no items, which ends in ShowNone below.
    if (FGivingWay == gwGone)
        Items = 0;
    // The share of the chart's width beside it, or height above or below, the legend takes at
    // most: longer texts give way, or rows.
    const int Share = FGivingWay == gwNone ? 2 : 4;
    FTotalItems = Items;
    D.Back = Transparent() ? C->ChartBackColor() : Color();
    C->SetLegendColor(D.Back);
    Canvas->AssignFont(Font());
    // The font is assigned before any measuring, so the item height and the column widths use the
    // legend's font.
    FItemHeight =
        LegendItemHeight(Canvas->TextHeight("W"), FCheckBoxes, FVertSpacing, DividesRows());
    const int H = FItemHeight;
    const int PenWidth = Frame()->Visible() ? Frame()->Width() : 0;
    // F is the frame's thickness: the bevel width when there is a bevel, else the visible frame
    // pen's width.
    const int F = Bevel() != bvNone ? BevelWidth() : PenWidth;
    FRowsMargin = LegendRowsMargin(F, LegendClearPixels(C->ShownScale()));
    const int ItemsBox = FCheckBoxes ? LegendCheckBoxRoom : 0;
    const TRect Chart = C->ChartRect();
    const TRect Bounds = C->ChartBounds();
    TRect Box = ShapeBounds();
    std::vector<TLegendItemText> Texts;
    // Reads FLastValue, so each branch sets FLastValue before calling it; it also recomputes the
    // column widths.
    auto BuildTexts = [&] {
        Texts.clear();
        for (int i = FFirstValue; i <= FLastValue; ++i)
            Texts.push_back(SplitItemText(ItemText(i)));
        CalcColumnWidths(Texts);
    };
    const bool Vertical = IsVertical();
    if (Vertical) {
        if (!CustomPosition())
            Box.Top = Bounds.Top + static_cast<int>(std::lround(FTopPos * Bounds.Height() * 0.01));
        FGrid.Columns = 1;
        // A single column, with as many rows as fit between the box top and the chart's bottom.
        FGrid.Rows = LegendVerticalRows(Box.Top, Chart.Bottom, PenWidth, FRowsMargin, H, Items);
        FLastValue = FFirstValue + std::min(Items, FGrid.Rows) - 1;
        BuildTexts();
        // The full width is the text room, 10 pixels of padding, the symbol and the check box
        // room; any width beyond the chart's width divided by Share is narrowed away (a chart 600
        // wide with Share 2 allows 300).
        const int W = ItemTextRoom() + 10 + FSymbol->CalcWidth(TotalTextWidth() + 10) + ItemsBox;
        NarrowColumns(W - Chart.Width() / Share);
    } else {
        // Texts for every item are built first so the columns can be measured before the grid is
        // known; FLastValue is narrowed later.
        FLastValue = FFirstValue + Items - 1;
        BuildTexts();
        // One column at least fits the chart's width: longer texts give way.
        const int Column = TotalTextWidth() + FSymbol->CalcWidth(TotalTextWidth()) + 8 + ItemsBox;
        // Narrows by as much as a single item column is wider than the chart's inner width.
        NarrowColumns(Column - (Chart.Width() - 2 * PenWidth - 8));
        D.TextWidth = TotalTextWidth();
        FSymbolPixels = FSymbol->CalcWidth(D.TextWidth);
        if (!CustomPosition()) {
            if (FAlignment == laBottom)
                Box.Bottom = Chart.Bottom - ShadowSize() - F - 1;
            else
                Box.Top = Chart.Top + F + 1;
        }
        // Rows that fit in the chart's height divided by Share, after the frame pixels and
        // margins. A height of 400, Share 2, margin 3 and H 16 give (200 - 8) / 16 = 12, capped at
        // MaxNumRows 10.
        const int RowsInShare = (Chart.Height() / Share - 2 - 2 * FRowsMargin) / std::max(1, H);
        const int MaxRows = std::min(FMaxNumRows, std::max(1, RowsInShare));
        const auto GridWith = [&](int Gap) {
            return LegendHorizontalGrid(Chart.Width(), PenWidth, FSymbolPixels, D.TextWidth + Gap,
                                        ItemsBox, Items, MaxRows);
        };
        const auto ShownBy = [Items](TLegendGrid G) { return std::min(Items, G.Columns * G.Rows); };
        // Each item's texts read with their own symbol: they keep more room from the symbol on
        // their other side than from their own (after them with the symbol on the left). The
        // symbol on the left stands 4 pixels before the texts, the next item's symbol (or check
        // box) 2 pixels (none) after their room; on the right the symbol ends the room, the
        // previous item's stands 6 pixels and a check box's room before it.
        const bool SymbolAfter = FSymbol->Position() == spRight;
        // The gap lets each item's texts keep more room from the neighbouring item's symbol than
        // from their own.
        D.ItemGap =
            LegendItemGap(TextSpans(Texts, D.Style), D.TextWidth, SymbolAfter, SymbolAfter ? 0 : 4,
                          SymbolAfter ? 6 + ItemsBox : (FCheckBoxes ? 0 : 2));
        // That room never costs an item: it shrinks back as far as the columns need.
        const int Plain = ShownBy(GridWith(0));
        // Shrinks the gap one pixel at a time until the grid shows as many items as it would with
        // no gap, recomputing the grid each time.
        while (D.ItemGap > 0 && ShownBy(GridWith(D.ItemGap)) < Plain)
            --D.ItemGap;
        FGrid = GridWith(D.ItemGap);
        // Only as many items as the grid has cells are shown.
        FLastValue = FFirstValue + std::min(Items, FGrid.Columns * FGrid.Rows) - 1;
    }
    // Empties the grid and sets FLastValue one below FirstValue, so zero items are shown and
    // clicked; the box is emptied only when the legend isn't at a custom position.
    auto ShowNone = [&] {
        FGrid = TLegendGrid{};
        FLastValue = FFirstValue - 1;
        if (!CustomPosition())
            SetShapeBounds(TRect{});
    };
    if (FLastValue < FFirstValue) {
        ShowNone();
        return;
    }
    // The rows, plus two frame pixels and a margin above and below; a bottom-aligned box grows
    // upward from its bottom.
    const int Height = H * FGrid.Rows + 2 + 2 * FRowsMargin;
    if (FAlignment == laBottom && !CustomPosition())
        Box.Top = Box.Bottom - Height;
    else
        Box.Bottom = Box.Top + Height;
    int ItemStart = 0;
    if (Vertical) {
        // Recomputed after narrowing; a right-aligned box ends at the chart's right edge, less the
        // shadow and the frame.
        D.TextWidth = ItemTextRoom();
        FSymbolPixels = FSymbol->CalcWidth(TotalTextWidth() + 10);
        const int W = D.TextWidth + 10 + FSymbolPixels;
        if (FAlignment == laLeft || CustomPosition()) {
            if (!CustomPosition())
                Box.Left = Chart.Left + (Frame()->Visible() ? F + 1 : 0);
        } else {
            Box.Right = Chart.Right - ShadowSize() - (Frame()->Visible() ? F + 1 : 0);
            Box.Left = Box.Right - W - ItemsBox;
        }
        ItemStart = Box.Left + ItemsBox;
        Box.Right = ItemStart + W;
    } else {
        // Each column takes text, gap, symbol and 6 pixels, with no gap after the last column,
        // plus 6. Two columns with text 80, gap 4 and symbol 16 give 2 × 106 - 4 + 6 = 214.
        int Total = FGrid.Columns * (D.TextWidth + D.ItemGap + FSymbolPixels + 6) - D.ItemGap + 6;
        // Each check box takes the room its item is drawn after.
        if (FCheckBoxes)
            Total += FGrid.Columns * ItemsBox + 4;
        // Never wider than the chart.
        Total = std::min(Total, C->ChartWidth());
        const int Half = Total / 2;
        // Centred on the chart's X centre and shifted by TopPos percent of the remaining width.
        if (!CustomPosition())
            Box.Left = static_cast<int>(std::lround(FTopPos * (Bounds.Width() - Half) * 0.01)) +
                       C->ChartXCenter() - Half;
        // The odd pixel that halving loses, and a frame wider than a pixel, are given back on
        // the right: the last column's texts keep a blank inside the frame.
        Box.Right = Box.Left + std::max(2 * Half, Total + F - 1);
        // The shift by TopPos would carry a wide box past the chart's edge.
        if (!CustomPosition())
            Box = LegendBoxBetween(Box, Chart.Left, Chart.Right);
        ItemStart = Box.Left + ItemsBox;
    }
    // With the symbol on the left it starts 6 pixels into the item and the texts follow 10 pixels
    // after it; with the symbol on the right the texts come first and the symbol follows them.
    D.CheckStart = Box.Left + 4;
    if (FSymbol->Position() == spLeft) {
        D.SymbolStart = ItemStart + 6;
        D.TextStart = ItemStart + FSymbolPixels + 10;
    } else {
        D.TextStart = ItemStart + 6;
        D.SymbolStart = ItemStart + D.TextWidth + 6;
    }
    // The handler may move or resize the box; the item start positions above are already fixed.
    if (C->OnGetLegendRect)
        C->OnGetLegendRect(C, Box);
    TLegendShrink S;
    S.Alignment = FAlignment;
    S.ResizeChart = FResizeChart;
    S.CustomPosition = CustomPosition();
    S.ShadowSize = ShadowSize();
    S.HorizMargin = FHorizMargin;
    S.VertMargin = FVertMargin;
    // The shrunk chart rectangle is worked out before painting, so a legend that would leave no
    // plot is never drawn.
    const TRect After = ChartRectAfterLegend(C->ChartRect(), Box, S);
    // A box wider (or taller) than the chart leaves the plot nothing: the legend gives way.
    if (After.Width() <= 0 || After.Height() <= 0) {
        ShowNone();
        return;
    }
    // Must come before Draw and DrawItem, which both read ShapeBounds.
    SetShapeBounds(Box);
    Draw(Canvas);
    D.FirstShown = FFirstValue;
    D.LastShown = FLastValue;
    const int Shown = FLastValue - FFirstValue + 1;
    for (int Pos = 0; Pos < Shown; ++Pos) {
        // Inverted reverses which value lands at each position; Texts[Offset] holds item
        // FFirstValue + Offset.
        const int Offset = FInverted ? Shown - 1 - Pos : Pos;
        DrawItem(D, FFirstValue + Offset, Pos, Texts[static_cast<std::size_t>(Offset)]);
    }
    // The chart rectangle is shrunk only after the items are drawn.
    C->SetChartRect(After);
}

// Paints one item at grid position Pos, with ValueIndex as its absolute index.
void TCustomChartLegend::DrawItem(const TDrawState& D, int ValueIndex, int Pos,
                                  const TLegendItemText& Text)
{
    TCustomChart* C = Chart();
    TTeeCanvas3D* Canvas = C->ChartCanvas();
    const TRect& Box = ShapeBounds();
    const int H = FItemHeight;
    const bool Vertical = IsVertical();
    Canvas->Brush()->SetStyle(bsClear);
    const int Columns = std::max(1, FGrid.Columns);
    // A legend above or below fills rows from left to right: Pos 5 with 3 columns is row 1, column
    // 2.
    const int Row = Vertical ? Pos : Pos / Columns;
    const int ColumnOffset = Vertical ? 0
                                      : (D.TextWidth + D.ItemGap + FSymbolPixels + 6 +
                                         (FCheckBoxes ? LegendCheckBoxRoom : 0)) *
                                            (Pos % Columns);
    int X = D.SymbolStart + ColumnOffset;
    int XColor = D.TextStart + ColumnOffset;
    int Y = Box.Top + 1 + FRowsMargin + Row * H + FVertSpacing / 2;
    // The handler may move the symbol's X and Y and the texts' X.
    if (C->OnGetLegendPos)
        C->OnGetLegendPos(C, ValueIndex, X, Y, XColor);
    TChartSeries* Series = nullptr;
    if (D.Style == lsValues)
        Series = LegendSeries();
    else
        Series = C->SeriesForLegendLine(ValueIndex, !FCheckBoxes);
    Canvas->AssignFont(Font());
    // Values take each point's colour; the series styles take the series colour.
    if (FFontSeriesColor && Series != nullptr)
        Canvas->Font()->SetColor(D.Style == lsValues ? Series->GetLegendItemColor(ValueIndex)
                                                     : Series->SeriesColor());
    Canvas->SetBackgroundMode(TRANSPARENT);
    int TextX = XColor;
    const int TextY = Y + LegendTextTop(FCheckBoxes, DividesRows());
    for (int Column = 0; Column < 2; ++Column) {
        std::string T = Text[static_cast<std::size_t>(Column)];
        // Texts are shortened only after NarrowColumns has set FColumnsNarrowed.
        if (FColumnsNarrowed)
            T = FittedText(T, FColumnWidths[Column],
                           [Canvas](const std::string& S) { return Canvas->TextWidth(S); });
        // Either way TextX ends at the column's end before the blank is added, matching TextSpans.
        if (ColumnRightAligned(Column, D.Style)) {
            TextX += FColumnWidths[Column];
            Canvas->SetTextAlign(TA_RIGHT);
            if (!T.empty())
                Canvas->TextOut(TextX, TextY, T);
        } else {
            Canvas->SetTextAlign(TA_LEFT);
            if (!T.empty())
                Canvas->TextOut(TextX, TextY, T);
            TextX += FColumnWidths[Column];
        }
        TextX += Canvas->TextWidth(" ");
    }
    // Resets the alignment so later output on the canvas is drawn left-aligned.
    Canvas->SetTextAlign(TA_LEFT);
    const int Shown = D.LastShown - D.FirstShown + 1;
    TRect Symbol{X, Y, X + FSymbolPixels, Y + H + 1};
    // Continuous symbols run into their neighbours: only the first item keeps the top inset and
    // only the last keeps the bottom one.
    if (!(FSymbol->Continuous() && Pos > 0))
        Symbol.Top += 2;
    if (!(FSymbol->Continuous() && Pos < Shown - 1))
        Symbol.Bottom -= FVertSpacing + 3;
    if (D.Style == lsValues) {
        if (FSymbolPixels > 0) {
            if (Series != nullptr) {
                Series->DrawLegendSymbol(ValueIndex, Symbol);
            } else {
                // With no series a plain white rectangle stands in for the symbol.
                Canvas->Brush()->SetStyle(bsSolid);
                Canvas->Brush()->SetColor(clWhite);
                Canvas->Rectangle(Symbol.Left, Symbol.Top, Symbol.Right, Symbol.Bottom);
            }
        }
    } else if (Series != nullptr) {
        if (FCheckBoxes) {
            // The box's light edge runs a pixel above its top: a pixel clear of a line above.
            int CheckY = Y - 1 + (H - FVertSpacing - 11) / 2;
            if (DividesRows())
                CheckY = std::max(CheckY, Y - FVertSpacing / 2 + 3);
            DrawLegendCheckBox(Canvas, D.CheckStart + ColumnOffset, CheckY, D.Back,
                               Series->Active());
        }
        if (FSymbolPixels > 0)
            Series->DrawLegendSymbol(-1, Symbol);
    }
    // Lines go between items: a row's first item on top or below has the frame before it.
    const bool FirstOfRow = !Vertical && Pos % Columns == 0;
    // The first item, and the first item of each row above or below the chart, get no line, since
    // the frame already borders them.
    if (Pos > 0 && !FirstOfRow && FDividingLines->Visible()) {
        Canvas->AssignVisiblePen(FDividingLines.get());
        Canvas->SetBackgroundMode(TRANSPARENT);
        if (Vertical) {
            const int LineY = Y - FVertSpacing / 2;
            Canvas->MoveToPoint(Box.Left, LineY);
            Canvas->LineTo(Box.Right, LineY);
        } else {
            const int LineX = Box.Left + ColumnOffset + 2;
            Canvas->MoveToPoint(LineX, Box.Top);
            Canvas->LineTo(LineX, Box.Bottom);
        }
    }
}

// Only a legend at the side divides rows, which changes its item height and text top; above or
// below, DrawItem draws vertical lines between columns instead.
bool TCustomChartLegend::DividesRows() const
{
    return FDividingLines->Visible() && IsVertical();
}

TChartLegend::TChartLegend(TCustomTeePanel* AParent) : TCustomChartLegend(AParent) {}
