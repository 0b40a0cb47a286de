#include "chart/core/chartaxis.h"

#include "chart/core/axislabels.h"
#include "chart/core/axispainter.h"
#include "chart/core/axisspace.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teedatetimestep.h"
#include "chart/core/teepanel.h"
#include "chart/core/textfit.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The streamed default of AxisValuesFormat: IsAxisValuesFormatStored writes the format only when
// it differs from this.
constexpr const char* DefaultAxisValuesFormat = "#,##0.###";
// The last day a date-time label can show (31 December 9999).
constexpr double LastLabelDate = 2958465.0;

// The chart owning the axes collection, when it answers axis questions.
TChartAxisHost* HostOf(TCollection* Collection)
{
    // Plain collections and owners that are not axis hosts both give no host, and every host-based
    // query below then answers with its fallback.
    auto Owned = dynamic_cast<TOwnedCollection*>(Collection);
    return Owned == nullptr ? nullptr : dynamic_cast<TChartAxisHost*>(Owned->Owner());
}

// The five standard axes of a chart stand outside its custom axes.
TCollection* CollectionToJoin(TCollection* Collection)
{
    // The count is taken before the new axis adds itself in its constructor, so the first five
    // axes a host builds (counts 0 to 4) join no collection; the sixth, at count 5, joins it and
    // counts as a custom axis.
    TChartAxisHost* Host = HostOf(Collection);
    if (Host != nullptr && Host->AxesList() != nullptr && Host->AxesList()->Count() < 5)
        return nullptr;
    return Collection;
}

// Publishes the axis properties once, on first call, through a function-local static initialized
// by a lambda.
void PublishAxes()
{
    static const bool Done = [] {
        RegisterEnumeration<TAxisLabelStyle>(
            {"talAuto", "talNone", "talValue", "talMark", "talText"});
        RegisterEnumeration<TAxisLabelAlign>({"alDefault", "alOpposite"});
        using A = TChartAxis;
        // Default gives each property's default value and Stored names the member that decides
        // whether it is written; those members are the stored-when rules at the end of TChartAxis.
        TPublished<A>()
            .Property("Automatic", &A::Automatic, &A::SetAutomatic)
            .Default(true)
            .Property("AutomaticMaximum", &A::AutomaticMaximum, &A::SetAutomaticMaximum)
            .Default(true)
            .Property("AutomaticMinimum", &A::AutomaticMinimum, &A::SetAutomaticMinimum)
            .Default(true)
            .Property("Axis", &A::Axis, [](A& Axis, TChartAxisPen* Value) { Axis.SetAxis(Value); })
            .Property("AxisValuesFormat", &A::AxisValuesFormat, &A::SetAxisValuesFormat)
            .Default(DefaultAxisValuesFormat)
            .Stored(&A::IsAxisValuesFormatStored)
            .Property("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat)
            .Property("ExactDateTime", &A::ExactDateTime, &A::SetExactDateTime)
            .Default(true)
            .Property("Grid", &A::Grid, [](A& Axis, TDottedGrayPen* Value) { Axis.SetGrid(Value); })
            .Property("GridCentered", &A::GridCentered, &A::SetGridCentered)
            .Default(false)
            .Property("Increment", &A::Increment, &A::SetIncrement)
            .Property("Inverted", &A::Inverted, &A::SetInverted)
            .Default(false)
            .Property("Horizontal", &A::Horizontal, &A::SetHorizontal)
            .Stored(&A::IsCustomAxis)
            .Property("OtherSide", &A::OtherSide, &A::SetOtherSide)
            .Stored(&A::IsCustomAxis)
            .Property("Labels", &A::Labels, &A::SetLabels)
            .Default(true)
            .Property("LabelsAlign", &A::LabelsAlign, &A::SetLabelsAlign)
            .Default(alDefault)
            .Property("LabelsAngle", &A::LabelsAngle, &A::SetLabelsAngle)
            .Default(0)
            .Property("LabelsExponent", &A::LabelsExponent, &A::SetLabelsExponent)
            .Default(false)
            .Property("LabelsFont", &A::LabelsFont, &A::SetLabelsFont)
            .Property("LabelsMultiLine", &A::LabelsMultiLine, &A::SetLabelsMultiLine)
            .Default(false)
            .Property("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis)
            .Default(true)
            .Property("LabelsSeparation", &A::LabelsSeparation, &A::SetLabelsSeparation)
            .Default(10)
            .Property("LabelsSize", &A::LabelsSize, &A::SetLabelsSize)
            .Default(0)
            .Property("LabelStyle", &A::LabelStyle, &A::SetLabelStyle)
            .Default(talAuto)
            .Property("Logarithmic", &A::Logarithmic, &A::SetLogarithmic)
            .Default(false)
            .Property("LogarithmicBase", &A::LogarithmicBase, &A::SetLogarithmicBase)
            .Default(10)
            .Property("Maximum", &A::Maximum, &A::SetMaximum)
            .Stored(&A::IsMaximumStored)
            .Property("Minimum", &A::Minimum, &A::SetMinimum)
            .Stored(&A::IsMinimumStored)
            .Property("MinorGrid", &A::MinorGrid,
                      [](A& Axis, TChartHiddenPen* Value) { Axis.SetMinorGrid(Value); })
            .Property("MinorTickCount", &A::MinorTickCount, &A::SetMinorTickCount)
            .Default(3)
            .Property("MinorTickLength", &A::MinorTickLength, &A::SetMinorTickLength)
            .Default(2)
            .Property("MinorTicks", &A::MinorTicks,
                      [](A& Axis, TDarkGrayPen* Value) { Axis.SetMinorTicks(Value); })
            .Property("StartPosition", &A::StartPosition, &A::SetStartPosition)
            .Stored(&A::IsStartPositionStored)
            .Property("EndPosition", &A::EndPosition, &A::SetEndPosition)
            .Default(100.0)
            .Stored(&A::IsEndPositionStored)
            .Property("PositionPercent", &A::PositionPercent, &A::SetPositionPercent)
            .Stored(&A::IsPositionStored)
            .Property("RoundFirstLabel", &A::RoundFirstLabel, &A::SetRoundFirstLabel)
            .Default(true)
            .Property("TickInnerLength", &A::TickInnerLength, &A::SetTickInnerLength)
            .Default(0)
            .Property("TickLength", &A::TickLength, &A::SetTickLength)
            .Default(4)
            .Property("Ticks", &A::Ticks,
                      [](A& Axis, TDarkGrayPen* Value) { Axis.SetTicks(Value); })
            .Property("TicksInner", &A::TicksInner,
                      [](A& Axis, TDarkGrayPen* Value) { Axis.SetTicksInner(Value); })
            .Property("TickOnLabelsOnly", &A::TickOnLabelsOnly, &A::SetTickOnLabelsOnly)
            .Default(true)
            .Property("Title", &A::Title, &A::SetTitle)
            .Property("TitleSize", &A::TitleSize, &A::SetTitleSize)
            .Default(0)
            .Property("Visible", &A::Visible, &A::SetVisible)
            .Default(true);
        // The depth axis publishes Visible again with a false default, matching the
        // SetVisible(false) in its constructor.
        TPublished<TChartDepthAxis>()
            .Property("Visible", &A::Visible, &A::SetVisible)
            .Default(false);
        return true;
    }();
    (void)Done;
}

// The streams name these classes from start-up on.
const bool AxisClassesRegistered = [] {
    // Runs the registration during static initialization, so streams can name these classes before
    // any axis exists.
    RegisterChartAxisClasses();
    return true;
}();

// The angles are compared exactly: 45 gives false in both directions. With !Horizontal the test
// asks instead whether the width runs along the axis, as on a horizontal axis at angle 0, where
// the room needed across is the font height.
bool Crosses(bool Horizontal, int Angle)
{
    // Labels whose height runs along the axis.
    return Horizontal ? (Angle == 90 || Angle == 270) : (Angle == 0 || Angle == 180);
}

} // namespace

void RegisterChartAxisClasses()
{
    // Once only, whether reached from the static initializer or from an axis constructor.
    static const bool Done = [] {
        PublishAxes();
        RegisterClasses<TChartAxisTitle, TChartAxis, TChartDepthAxis>();
        return true;
    }();
    (void)Done;
    (void)AxisClassesRegistered;
}

// TChartAxisHost

void TChartAxisHost::DoGetAxisLabel(TChartAxis*, TChartSeries*, int, std::string&) {}

void TChartAxisHost::DoGetNextAxisLabel(TChartAxis*, int, double&, bool& Stop)
{
    // Without an override, no extra labels are asked for.
    Stop = true;
}

void TChartAxisHost::AxisFreed(TChartAxis*) {}

// TChartAxis

TChartAxis::TChartAxis(TCollection* Collection)
    : TCollectionItem(CollectionToJoin(Collection)), FHost(HostOf(Collection))
{
    // The constructor registers as well, so an axis built before this file's static initializer
    // ran still finds its classes published.
    RegisterChartAxisClasses();
    // Every pen and the labels font repaint the panel on change through this one handler.
    TNotifyEvent Changed = [this](TObject*) { Repaint(); };
    FAxisPen = std::make_unique<TChartAxisPen>(Changed);
    FGrid = std::make_unique<TDottedGrayPen>(Changed);
    FMinorGrid = std::make_unique<TChartHiddenPen>(Changed);
    FTicks = std::make_unique<TDarkGrayPen>(Changed);
    FMinorTicks = std::make_unique<TDarkGrayPen>(Changed);
    FTicksInner = std::make_unique<TDarkGrayPen>(Changed);
    FLabelsFont = std::make_unique<TTeeFont>(Changed);
    // A host without a panel, or no host, leaves the title without a panel.
    FTitle = std::make_unique<TChartAxisTitle>(FHost != nullptr ? FHost->AxisPanel() : nullptr);
    FAxisValuesFormat = DefaultAxisValuesFormat;
    // This list, not the collection, is what CollectionToJoin counts, so every axis built under a
    // host, standard or custom, counts toward the five.
    if (FHost != nullptr && FHost->AxesList() != nullptr)
        FHost->AxesList()->Add(this);
}

TChartAxis::~TChartAxis()
{
    // The host hears of the axis first, while it is still in AxesList, then the axis leaves the
    // list; TChartAxes::Clear depends on that removal.
    if (FHost != nullptr) {
        FHost->AxisFreed(this);
        if (FHost->AxesList() != nullptr)
            FHost->AxesList()->Remove(this);
    }
}

void TChartAxis::Assign(const TPersistent* Source)
{
    // A source that is not an axis goes to the collection item's Assign.
    auto Other = dynamic_cast<const TChartAxis*>(Source);
    if (Other == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Pens, font and title are assigned in place, so the objects this axis owns stay the same;
    // host, collection membership and the pixel positions and rooms of the last layout are not
    // copied.
    FAxisPen->Assign(Other->FAxisPen.get());
    FLabels = Other->FLabels;
    FLabelsAlign = Other->FLabelsAlign;
    FLabelsAngle = Other->FLabelsAngle;
    FLabelsFont->Assign(Other->FLabelsFont.get());
    FLabelsExponent = Other->FLabelsExponent;
    FLabelsMultiLine = Other->FLabelsMultiLine;
    FLabelsSeparation = Other->FLabelsSeparation;
    FLabelsSize = Other->FLabelsSize;
    FLabelStyle = Other->FLabelStyle;
    FLabelsOnAxis = Other->FLabelsOnAxis;
    FTicks->Assign(Other->FTicks.get());
    FTicksInner->Assign(Other->FTicksInner.get());
    FTitleSize = Other->FTitleSize;
    FGrid->Assign(Other->FGrid.get());
    FMinorTicks->Assign(Other->FMinorTicks.get());
    FMinorGrid->Assign(Other->FMinorGrid.get());
    FTickLength = Other->FTickLength;
    FMinorTickLength = Other->FMinorTickLength;
    FMinorTickCount = Other->FMinorTickCount;
    FTickInnerLength = Other->FTickInnerLength;
    FAxisValuesFormat = Other->FAxisValuesFormat;
    FTitle->Assign(Other->FTitle.get());
    FDateTimeFormat = Other->FDateTimeFormat;
    FGridCentered = Other->FGridCentered;
    FExactDateTime = Other->FExactDateTime;
    FRoundFirstLabel = Other->FRoundFirstLabel;
    FTickOnLabelsOnly = Other->FTickOnLabelsOnly;
    FPositionPercent = Other->FPositionPercent;
    FVisible = Other->FVisible;
    FOtherSide = Other->FOtherSide;
    // Increment, limits, automatic flags, logarithm, inversion, depth, positions, direction.
    FScale.AssignSettings(Other->FScale);
    // A single repaint after every setting has been copied.
    Repaint();
}

TAxisLabelStyle TChartAxis::EffectiveLabelStyle()
{
    // With no host an axis draws no labels by its automatic style; the depth axis overrides this
    // with talText.
    return FHost != nullptr ? FHost->AxisAutoLabelStyle(this) : talNone;
}

// Without a host or panel a change is only stored, and nothing is repainted.
void TChartAxis::Repaint()
{
    if (FHost != nullptr && FHost->AxisPanel() != nullptr)
        FHost->AxisPanel()->Invalidate();
}

bool TChartAxis::Loading() const
{
    // Not loading when there is no panel, so the scale setters then act as at run time.
    if (FHost == nullptr || FHost->AxisPanel() == nullptr)
        return false;
    return FHost->AxisPanel()->ComponentState().Contains(csLoading);
}

TCanvas3D* TChartAxis::Canvas() const
{
    if (FHost == nullptr || FHost->AxisPanel() == nullptr)
        return nullptr;
    return FHost->AxisPanel()->ChartCanvas();
}

TRect TChartAxis::ChartRect() const
{
    if (FHost == nullptr || FHost->AxisPanel() == nullptr)
        return TRect{};
    return FHost->AxisPanel()->ChartRect();
}

// Setters

void TChartAxis::SetAutomatic(bool Value)
{
    // Each scale setter reports whether the value changed, and the panel repaints only then; the
    // loading flag is handed to the scale for the setters that take it.
    if (FScale.SetAutomatic(Value, Loading()))
        Repaint();
}

void TChartAxis::SetAutomaticMaximum(bool Value)
{
    if (FScale.SetAutomaticMaximum(Value))
        Repaint();
}

void TChartAxis::SetAutomaticMinimum(bool Value)
{
    if (FScale.SetAutomaticMinimum(Value))
        Repaint();
}

void TChartAxis::SetIncrement(double Value)
{
    if (FScale.SetIncrement(Value))
        Repaint();
}

void TChartAxis::SetMaximum(double Value)
{
    if (FScale.SetMaximum(Value, Loading()))
        Repaint();
}

void TChartAxis::SetMinimum(double Value)
{
    if (FScale.SetMinimum(Value, Loading()))
        Repaint();
}

void TChartAxis::SetLogarithmic(bool Value)
{
    // Only when turning the logarithm on: a date-time axis is flagged to the scale, any other axis
    // first takes its limits again from the series, so the scale sees current data.
    bool DateTime = false;
    if (Value) {
        DateTime = IsDateTimeAxis();
        if (!DateTime)
            RecalcMinMax();
    }
    if (FScale.SetLogarithmic(Value, DateTime))
        Repaint();
}

void TChartAxis::SetLogarithmicBase(int Value)
{
    if (FScale.SetLogarithmicBase(Value))
        Repaint();
}

void TChartAxis::SetInverted(bool Value)
{
    if (FScale.SetInverted(Value))
        Repaint();
}

void TChartAxis::SetHorizontal(bool Value)
{
    if (FScale.SetHorizontal(Value))
        Repaint();
}

void TChartAxis::SetOtherSide(bool Value)
{
    Change(FOtherSide, Value);
}

void TChartAxis::SetIsDepthAxis(bool Value)
{
    if (FScale.SetIsDepth(Value))
        Repaint();
}

void TChartAxis::SetStartPosition(double Value)
{
    if (FScale.SetStartPosition(Value))
        Repaint();
}

void TChartAxis::SetEndPosition(double Value)
{
    if (FScale.SetEndPosition(Value))
        Repaint();
}

void TChartAxis::SetPositionPercent(double Value)
{
    Change(FPositionPercent, Value);
}

void TChartAxis::SetVisible(bool Value)
{
    Change(FVisible, Value);
}

void TChartAxis::SetLabels(bool Value)
{
    Change(FLabels, Value);
}

void TChartAxis::SetLabelsAlign(TAxisLabelAlign Value)
{
    Change(FLabelsAlign, Value);
}

void TChartAxis::SetLabelsAngle(int Value)
{
    // The angle is kept as NormalizeAngle returns it, and Crosses tests that value against 0, 90,
    // 180 and 270 only.
    Change(FLabelsAngle, NormalizeAngle(Value));
}

void TChartAxis::SetLabelsExponent(bool Value)
{
    Change(FLabelsExponent, Value);
}

void TChartAxis::SetLabelsMultiLine(bool Value)
{
    Change(FLabelsMultiLine, Value);
}

void TChartAxis::SetLabelsOnAxis(bool Value)
{
    Change(FLabelsOnAxis, Value);
}

void TChartAxis::SetLabelsSeparation(int Value)
{
    // Zero is accepted and means no separation: ComputeLabelStep adds no gap and DistinctLabelStep
    // then only compares texts.
    if (Value < 0)
        throw AxisException("Labels Separation % must be greater than 0");
    Change(FLabelsSeparation, Value);
}

void TChartAxis::SetLabelsSize(int Value)
{
    Change(FLabelsSize, Value);
}

void TChartAxis::SetLabelStyle(TAxisLabelStyle Value)
{
    Change(FLabelStyle, Value);
}

void TChartAxis::SetAxisValuesFormat(const std::string& Value)
{
    Change(FAxisValuesFormat, Value);
}

void TChartAxis::SetDateTimeFormat(const std::string& Value)
{
    Change(FDateTimeFormat, Value);
}

void TChartAxis::SetExactDateTime(bool Value)
{
    Change(FExactDateTime, Value);
}

void TChartAxis::SetRoundFirstLabel(bool Value)
{
    Change(FRoundFirstLabel, Value);
}

void TChartAxis::SetGridCentered(bool Value)
{
    Change(FGridCentered, Value);
}

void TChartAxis::SetMinorTickCount(int Value)
{
    Change(FMinorTickCount, Value);
}

void TChartAxis::SetMinorTickLength(int Value)
{
    Change(FMinorTickLength, Value);
}

void TChartAxis::SetTickInnerLength(int Value)
{
    Change(FTickInnerLength, Value);
}

void TChartAxis::SetTickLength(int Value)
{
    Change(FTickLength, Value);
}

void TChartAxis::SetTickOnLabelsOnly(bool Value)
{
    Change(FTickOnLabelsOnly, Value);
}

void TChartAxis::SetTitleSize(int Value)
{
    Change(FTitleSize, Value);
}

// Scale

bool TChartAxis::IsDateTimeAxis()
{
    return FHost != nullptr && FHost->AxisSeriesDateTime(this);
}

void TChartAxis::FetchAutomaticLimits(double& Min, double& Max)
{
    // Without a host the limits passed in stay as they are.
    if (FHost == nullptr)
        return;
    // Automatic covers both ends; otherwise each end follows its own automatic flag, and a manual
    // end keeps its value.
    if (FScale.Automatic() || FScale.AutomaticMaximum())
        Max = FHost->SeriesLimitForAxis(this, false, Horizontal());
    if (FScale.Automatic() || FScale.AutomaticMinimum())
        Min = FHost->SeriesLimitForAxis(this, true, Horizontal());
}

void TChartAxis::RecalcMinMax()
{
    // Starts from the current manual limits, so a manual end survives FetchAutomaticLimits
    // unchanged.
    double Min = FScale.Minimum();
    double Max = FScale.Maximum();
    FetchAutomaticLimits(Min, Max);
    FScale.RecalcMinMax(Min, Max);
}

void TChartAxis::SetScaleLimits(double Min, double Max)
{
    // Repaints even when the limits are the same.
    FScale.SetScaleLimits(Min, Max);
    Repaint();
}

void TChartAxis::ShiftScale(double Offset, bool CheckLimits)
{
    // Without CheckLimits both bounds stay 0 and are handed over with the flag off.
    double DataMin = 0;
    double DataMax = 0;
    // With a host the bounds are the series' data limits for this axis; without one, the scale's
    // current limits.
    if (CheckLimits && FHost != nullptr) {
        DataMin = FHost->SeriesLimitForAxis(this, true, Horizontal());
        DataMax = FHost->SeriesLimitForAxis(this, false, Horizontal());
    } else if (CheckLimits) {
        DataMin = FScale.Minimum();
        DataMax = FScale.Maximum();
    }
    if (FScale.ShiftScale(Offset, CheckLimits, DataMin, DataMax))
        Repaint();
}

void TChartAxis::WidenScaleForMargins(int LowMargin, int HighMargin)
{
    // Without a host the depth given is 0.
    FScale.WidenScaleForMargins(LowMargin, HighMargin, ChartRect(),
                                FHost != nullptr ? FHost->AxisTotalDepth() : 0);
}

void TChartAxis::ComputePixelExtent()
{
    FScale.ComputePixelExtent(ChartRect(), FHost != nullptr ? FHost->AxisTotalDepth() : 0);
}

double TChartAxis::PixelToValue(int Pixel) const
{
    return FScale.PixelToValue(Pixel);
}

int TChartAxis::SpanToPixels(double Value) const
{
    return FScale.SpanToPixels(Value);
}

bool TChartAxis::HitTestAxis(int X, int Y)
{
    // Hidden axes, and axes without a host, are never hit.
    if (FHost == nullptr || !FHost->AxisIsShown(this))
        return false;
    // The pixels saturate at the ends of 32 bits for axes placed far off: three more is beyond.
    std::int64_t Low;
    std::int64_t High;
    // The band runs from the labels to the axis line and three pixels past the line: axis 100 with
    // labels at 80 gives 80 to 102 across; labels at 120 gives 97 to 119.
    if (FLabelsPixel < FAxisPixel) {
        Low = FLabelsPixel;
        High = std::int64_t{FAxisPixel} + 3;
    } else {
        Low = std::int64_t{FAxisPixel} - 3;
        High = FLabelsPixel;
    }
    // Along the axis the hit must fall between StartPixel (included) and EndPixel (excluded).
    const int Along = Horizontal() ? X : Y;
    const int Across = Horizontal() ? Y : X;
    return Along >= StartPixel() && Along < EndPixel() && Across >= Low && Across < High;
}

std::string TChartAxis::FormatLabelValue(double Value)
{
    // Infinite or NaN numbers, and dates before 0 or after LastLabelDate, give an empty label.
    std::string Text;
    if (!FDateTimeAxis) {
        if (std::isfinite(Value))
            Text = FormatFloat(FAxisValuesFormat, Value);
    } else if (Value >= 0 && Value <= LastLabelDate) {
        // With no format set, the format is chosen from the scale's range.
        const std::string Format = FDateTimeFormat.empty()
                                       ? PickDateTimeFormatForStep(FScale.ScaleRange())
                                       : FDateTimeFormat;
        Text = FormatDateTime(Format, Value);
    }
    // The chart's label event is asked only while FInsideOnGetAxisLabel is set; measuring code
    // clears it first.
    if (FInsideOnGetAxisLabel && FHost != nullptr)
        FHost->DoGetAxisLabel(this, nullptr, -1, Text);
    // Multi-line labels break at every space: "Jan 2024" becomes two lines, which TextExtent
    // measures as two.
    if (FLabelsMultiLine)
        std::replace(Text.begin(), Text.end(), ' ', '\r');
    return Text;
}

namespace {

// The extent of a (multi-line) text: its widest line and the height of its lines.
TSize TextExtent(TCanvas3D& Canvas, const std::string& Text)
{
    // Lines end at '\r': "12\r34\r" gives the lines "12" and "34" and a height of two font
    // heights, the empty text after the last separator adding none.
    TSize Size{0, 0};
    int Lines = 0;
    std::size_t Start = 0;
    while (Start <= Text.size()) {
        const std::size_t End = Text.find('\r', Start);
        const std::string Line =
            Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        // An empty text still counts as one line of width 0, because Lines is 0 on the first pass.
        if (End == std::string::npos && Line.empty() && Lines > 0)
            break; // a trailing separator adds no line
        Size.cx = std::max(Size.cx, Canvas.TextWidth(Line));
        ++Lines;
        if (End == std::string::npos)
            break;
        Start = End + 1;
    }
    // Never less than one font height, even when no line was counted.
    Size.cy = Canvas.FontHeight() * std::max(Lines, 1);
    return Size;
}

} // namespace

double TChartAxis::ComputeLabelStep()
{
    // Without a canvas the size stays 0, so the step is chosen with no label size.
    int Size = 0;
    if (TCanvas3D* C = Canvas()) {
        C->AssignFont(FLabelsFont.get());
        const TSize Max = TextExtent(*C, FormatLabelValue(FScale.ScaleMaximum()));
        const TSize Min = TextExtent(*C, FormatLabelValue(FScale.ScaleMinimum()));
        // The dimension that runs along the axis decides how many labels fit: heights for upright
        // labels on a horizontal axis, widths otherwise.
        const bool UseHeight = Crosses(Horizontal(), FLabelsAngle);
        Size = UseHeight ? std::max(Max.cy, Min.cy) : std::max(Max.cx, Min.cx);
    }
    // Date labels never touch: a few pixels clear beyond their size, unless no separation is
    // asked for. Numbers are measured one by one below (the scale's ends are often wider than
    // the labels drawn).
    const int Room = Size == 0 || FLabelsSeparation == 0 || !FDateTimeAxis
                         ? Size
                         : Size + TAxisScale::MinimumLabelGap;
    // Only the widths of the two ends' labels enter here; numeric axes correct the step from the
    // labels themselves in DistinctLabelStep.
    const double Step =
        FScale.LabelStep(FScale.LabelsThatFit(Size, FLabelsSeparation), FDateTimeAxis, Room);
    // Date-time steps are taken as LabelStep gives them.
    return FDateTimeAxis ? Step : DistinctLabelStep(Step);
}

bool TChartAxis::NearPanel(double Value) const
{
    // Labels are kept whenever off-panel distance cannot be judged: no panel, the depth axis, a
    // non-orthogonal 3-D view or empty bounds.
    TCustomTeePanel* Panel = FHost != nullptr ? FHost->AxisPanel() : nullptr;
    if (Panel == nullptr || IsDepthAxis() ||
        (Panel->View3D() && !Panel->View3DOptions()->Orthogonal()))
        return true;
    // Bounds 100 to 300 accept pixels from -100 to 500: one panel length beyond each end. The
    // 64-bit arithmetic keeps far-off pixels from overflowing.
    const TRect& Bounds = Panel->ChartBounds();
    const std::int64_t Low = Horizontal() ? Bounds.Left : Bounds.Top;
    const std::int64_t High = Horizontal() ? Bounds.Right : Bounds.Bottom;
    if (High <= Low)
        return true;
    const std::int64_t P = FScale.ValueToPixel(Value);
    return P >= Low - (High - Low) && P <= High + (High - Low);
}

double TChartAxis::DistinctLabelStep(double Step)
{
    // An empty, inverted or infinite range keeps the step as given.
    const double Min = FScale.ScaleMinimum();
    const double Max = FScale.ScaleMaximum();
    if (!(Max > Min) || !std::isfinite(Max - Min))
        return Step;
    // The format alone decides; the chart's label event may blank labels on purpose.
    const bool Events = FInsideOnGetAxisLabel;
    // Cleared for the whole search and restored before returning.
    FInsideOnGetAxisLabel = false;
    // Neighbours a few pixels clear of each other, measured in the labels' font.
    TCanvas3D* C = Canvas();
    // Without a canvas, on logarithmic axes, with zero separation or no pixel size, labels are
    // only compared as texts.
    const bool Spaced = C != nullptr && !Logarithmic() && FLabelsSeparation != 0 &&
                        FScale.SizePixels() > 0 && std::isfinite(Max - Min);
    const bool Heights = Crosses(Horizontal(), FLabelsAngle);
    const auto Extent = [&](const std::string& Text) {
        const TSize Size = TextExtent(*C, Text);
        return Heights ? Size.cy : Size.cx;
    };
    // The step grows through NextLabelStep at most 64 times, and stops at once on a step that is
    // zero, negative or not finite.
    for (int Grown = 0; Grown < 64 && std::isfinite(Step) && Step > 0; ++Grown) {
        // 10000 or more labels across the range: none are drawn, so no search is made.
        if ((Max - Min) / Step >= 10000)
            break; // no label is drawn at all
        // Labels closer than a pixel apart are never told apart: such a step is passed over
        // unmeasured (with no separation asked for, thousands of them would be drawn).
        if (FScale.SizePixels() > 0 && (Max - Min) / Step > FScale.SizePixels()) {
            // More labels than the axis has pixels: 1000 labels over 200 pixels grow the step
            // without formatting any.
            Step = TAxisScale::NextLabelStep(Step);
            continue;
        }
        // The pixel distance between neighbours: step 0.1 over a range of 1 and 200 pixels is 20
        // pixels.
        const double Spacing = Step * FScale.SizePixels() / (Max - Min);
        std::string Previous;
        int PreviousExtent = 0;
        bool HasPrevious = false;
        bool Distinct = true;
        // Stops a little below Min, so the label at Min itself is still reached despite rounding
        // in the repeated subtraction.
        const double Last = (Min - 1e-12) / (1 + 1e-12);
        // Walks down from Max, or from the step multiple at or below Max when the first label is
        // rounded, as the labels are drawn.
        for (double Value = FRoundFirstLabel ? std::trunc(Max / Step) * Step : Max;
             Value >= Last && Distinct; Value -= Step) {
            // Labels far off the panel are never drawn: neither compared nor measured.
            if (!NearPanel(Value)) {
                // Labels on either side of an off-panel gap are not compared with each other.
                HasPrevious = false;
                continue;
            }
            std::string Text = FormatLabelValue(Value);
            // Labels 30 pixels wide need (30 + 30) / 2 plus MinimumLabelGap between centres, more
            // than 20, so step 0.1 in the example above grows.
            const int Size = Spaced ? Extent(Text) : 0;
            // Equal neighbours fail too: with "#,##0.###", steps of 0.0001 give "0" twice, so the
            // step grows until the format tells them apart.
            if (HasPrevious) {
                Distinct = Text != Previous;
                if (Spaced && Distinct)
                    Distinct =
                        Spacing >= (Size + PreviousExtent) / 2.0 + TAxisScale::MinimumLabelGap;
            }
            Previous = std::move(Text);
            PreviousExtent = Size;
            HasPrevious = true;
        }
        // The first step whose labels all differ, and clear each other where measured, is kept.
        if (Distinct)
            break;
        Step = TAxisScale::NextLabelStep(Step);
    }
    FInsideOnGetAxisLabel = Events;
    return Step;
}

int TChartAxis::AxisLineSize() const
{
    // Pen width 1 with ticks of 4 and minor ticks of 2 gives 1 + 1 + 4 = 6; minor ticks only count
    // when they outreach the rest.
    std::int64_t Result = FAxisPen->Visible() ? std::int64_t{FAxisPen->Width()} + 1 : 0;
    if (FTicks->Visible())
        Result += FTickLength;
    if (FMinorTicks->Visible())
        Result = std::max<std::int64_t>(Result, FMinorTickLength);
    // Computed in 64 bits and clamped, so large tick lengths cannot overflow.
    return static_cast<int>(std::clamp<std::int64_t>(Result, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int TChartAxis::WidestValueLabel()
{
    // Without a canvas no width is reserved.
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return 0;
    // The label event is off while measuring and restored before returning.
    const bool Events = FInsideOnGetAxisLabel;
    FInsideOnGetAxisLabel = false;
    double Low = FScale.ScaleMinimum();
    double High = FScale.ScaleMaximum();
    // The ends are cut down to step multiples as the drawn labels are: 3.7 with step 1 measures
    // "3".
    if ((FDateTimeAxis && FExactDateTime) || FRoundFirstLabel) {
        const double Step = ComputeLabelStep();
        Low = std::trunc(Low / Step) * Step;
        High = std::trunc(High / Step) * Step;
    }
    C->AssignFont(FLabelsFont.get());
    // A logarithmic axis labels the powers of its base between its ends, which may be wider
    // than the ends' texts.
    const int Widest = std::max({TextExtent(*C, FormatLabelValue(Low)).cx,
                                 TextExtent(*C, FormatLabelValue(High)).cx, WidestPowerLabel()});
    // A space width is added past the widest label.
    const int Result = Widest + C->TextWidth(" ");
    FInsideOnGetAxisLabel = Events;
    return Result;
}

int TChartAxis::WidestPowerLabel()
{
    TCanvas3D* C = Canvas();
    // Only logarithmic axes with an automatic increment label the powers of their base.
    if (C == nullptr || !Logarithmic() || Increment() != 0)
        return 0;
    C->AssignFont(FLabelsFont.get());
    int Widest = 0;
    for (const double Power :
         LogLabelValues(FScale.ScaleMinimum(), FScale.ScaleMaximum(), LogarithmicBase()))
        Widest = std::max(Widest, TextExtent(*C, FormatLabelValue(Power)).cx);
    return Widest;
}

bool TChartAxis::LabelsOutgrewRoom()
{
    // The check applies only to automatic, value-labelled logarithmic axes with no fixed size, no
    // clipped room, labels whose width runs across the axis and no next-label event on the host.
    if (!FLabels || !Logarithmic() || Increment() != 0 || FLabelsSize != 0 || IsDepthAxis() ||
        FLabelsRoom > 0 || FLabelStyle != talAuto || EffectiveLabelStyle() != talValue ||
        Crosses(!Horizontal(), FLabelsAngle) || (FHost != nullptr && FHost->HasGetNextAxisLabel()))
        return false;
    // The powers drawn, not the widened ends, which no label shows.
    const bool Events = FInsideOnGetAxisLabel;
    FInsideOnGetAxisLabel = false;
    // The powers drawn, plus a space width as in WidestValueLabel.
    int Needed = WidestPowerLabel();
    if (TCanvas3D* C = Canvas())
        Needed += C->TextWidth(" "); // in the labels' font, which that selected
    FInsideOnGetAxisLabel = Events;
    // FLabelsReserved is what the last ReserveAxisSpace reserved.
    if (Needed <= FLabelsReserved)
        return false;
    // Kept for the next ReserveAxisSpace, which reserves at least this much.
    FLabelsAtLeast = Needed;
    return true;
}

int TChartAxis::MeasureLabelsSize()
{
    // A fixed LabelsSize wins over any measuring, even without a canvas.
    if (FLabelsSize != 0)
        return FLabelsSize;
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return 0;
    C->AssignFont(FLabelsFont.get());
    // An automatic style follows the host's choice for this axis.
    const TAxisLabelStyle Style = FLabelStyle == talAuto ? EffectiveLabelStyle() : FLabelStyle;
    // When the labels' width runs along the axis, the room across is the font height times the
    // most lines any label has.
    if (Crosses(!Horizontal(), FLabelsAngle))
        return C->FontHeight() * std::max(1, MostLabelLines(Style));
    switch (Style) {
    case talValue:
        return WidestValueLabel();
    case talMark:
        return FHost != nullptr ? FHost->MaxMarkTextWidth() : 0;
    case talText: {
        if (FHost == nullptr)
            return 0;
        // Off the depth axis the host measures its point labels' texts.
        if (!IsDepthAxis())
            return FHost->MaxLabelTextWidth();
        // Along the depth the labels are the series' titles.
        int Widest = 0;
        for (const std::string& Title : FHost->AxisDepthTitles())
            Widest = std::max(Widest, C->TextWidth(Title));
        return Widest;
    }
    default:
        return 0;
    }
}

int TChartAxis::LabelsRoom()
{
    // A clipped room, once set by ReserveAxisSpace, stands for the measured size.
    return FLabelsRoom > 0 ? FLabelsRoom : MeasureLabelsSize();
}

std::string TChartAxis::LabelWithinRoom(const std::string& Text)
{
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return Text;
    // FLabelsRoom is set only when ReserveAxisSpace clipped the labels to a third of the
    // rectangle.
    int Room = FLabelsRoom;
    // A label whose width runs along the axis is at most as long as the panel: a longer one
    // would be cut at both its ends.
    const TCustomTeePanel* Panel = FHost != nullptr ? FHost->AxisPanel() : nullptr;
    // Otherwise, when the width runs along the axis, the panel's length along the axis bounds the
    // label.
    if (Room <= 0 && Panel != nullptr && !IsDepthAxis() && !Crosses(Horizontal(), FLabelsAngle))
        Room = Horizontal() ? Panel->ChartBounds().Width() : Panel->ChartBounds().Height();
    if (Room <= 0)
        return Text;
    C->AssignFont(FLabelsFont.get());
    // The label's width is measured on its widest line in the labels' font.
    return FittedText(Text, Room, [C](const std::string& T) { return TextExtent(*C, T).cx; });
}

int TChartAxis::MostLabelLines(TAxisLabelStyle Style)
{
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return 1;
    const auto Lines = [&](const std::string& Text) {
        // A label's lines are its height over the font height, guarded against a zero font height.
        return static_cast<int>(TextExtent(*C, Text).cy / std::max(1, C->FontHeight()));
    };
    int Most = 1;
    switch (Style) {
    case talValue: {
        // Values are measured at both ends, with the label event off.
        const bool Events = FInsideOnGetAxisLabel;
        FInsideOnGetAxisLabel = false;
        Most = std::max(Lines(FormatLabelValue(FScale.ScaleMinimum())),
                        Lines(FormatLabelValue(FScale.ScaleMaximum())));
        FInsideOnGetAxisLabel = Events;
        break;
    }
    case talMark:
    case talText:
        // The depth axis, or no host, counts one line.
        if (FHost != nullptr && !IsDepthAxis())
            for (const TAxisPointLabel& Label : FHost->AxisPointLabels(this, Style == talMark))
                Most = std::max(Most, Lines(Label.Text));
        break;
    default:
        break;
    }
    return Most;
}

int TChartAxis::MeasureTitleSize()
{
    // A fixed TitleSize wins over measuring.
    if (FTitleSize != 0)
        return FTitleSize;
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return 0;
    C->AssignFont(FTitle->Font());
    // A title whose width runs along the axis needs only its font height across it.
    if (Crosses(!Horizontal(), FTitle->Angle()))
        return C->FontHeight();
    return TextExtent(*C, FTitle->Caption()).cx;
}

void TChartAxis::ReserveAxisSpace(TRect& Rect, bool Standard)
{
    // Read here once per layout, and again in DrawAxis and LabelsOverhang, because
    // FormatLabelValue depends on it.
    FDateTimeAxis = IsDateTimeAxis();
    const TAxisPlace Place{Horizontal(), FOtherSide, IsDepthAxis(), FPositionPercent};
    TAxisSpaceNeeds Needs;
    Needs.Standard = Standard;
    Needs.TitleShown = FTitle->Visible() && !FTitle->Caption().empty();
    // Standard axes reserve their title's room unless they run through the depth.
    if (Standard && Needs.TitleShown && !IsDepthAxis())
        Needs.TitleSize = MeasureTitleSize();
    Needs.Labels = FLabels;
    // Reset each layout, so a clip from the last pass does not stay when room has grown.
    FLabelsRoom = 0;
    if (FLabels || !Standard) {
        // At least FLabelsAtLeast, which LabelsOutgrewRoom raised when the labels did not fit.
        Needs.LabelsSize = std::max(MeasureLabelsSize(), FLabelsAtLeast);
        // Labels whose width runs across the axis keep to a third of the rectangle the axes
        // share, so that the plot keeps a share of the chart: longer ones end in an ellipsis.
        if (Standard && FLabelsSize == 0 && !IsDepthAxis() &&
            !Crosses(!Horizontal(), FLabelsAngle)) {
            // For a vertical axis in a rectangle 600 wide the room is 200, so labels needing 250
            // get 200, and LabelWithinRoom fits each to it.
            const int Room = std::max(0, (Horizontal() ? Rect.Height() : Rect.Width()) / 3);
            if (Needs.LabelsSize > Room)
                Needs.LabelsSize = FLabelsRoom = Room;
        }
    }
    // Remembered for LabelsOutgrewRoom's comparison after this pass.
    FLabelsReserved = Needs.LabelsSize;
    Needs.AxisLineSize = AxisLineSize();
    // Only standard axes with a host leave room for a wall.
    Needs.WallSize = (Standard && FHost != nullptr) ? FHost->GetAxisWallSize(this) : 0;
    const TAxisSpace Space = ReserveSpace(Place, Needs, Rect);
    // The axis pixel comes from here only for custom axes; DrawAxis with RecalcPosition places it
    // from the chart rectangle's edge.
    if (!Standard)
        FAxisPixel = Space.AxisPixel;
    FLabelsPixel = Space.LabelsPixel;
    FTitlePixel = Space.TitlePixel;
}

void TChartAxis::DrawAxis(bool RecalcPosition, bool WithLine)
{
    TCanvas3D* C = Canvas();
    if (C == nullptr)
        return;
    FDateTimeAxis = IsDateTimeAxis();
    C->AssignFont(FLabelsFont.get());
    const double Step = ComputeLabelStep();
    // With RecalcPosition the axis moves to the chart rectangle's edge for its place, shifted by
    // PositionPercent.
    if (RecalcPosition) {
        const TAxisPlace Place{Horizontal(), FOtherSide, IsDepthAxis(), FPositionPercent};
        const TRect R = ChartRect();
        FAxisPixel = ShiftByPercent(Place, R, AxisEdge(Place, R));
    }
    TAxisPainter Painter(*this, *C);
    Painter.Draw(Step, WithLine);
    // The ticks drawn are kept from the painter.
    FTicksList = Painter.Ticks();
}

std::pair<int, int> TChartAxis::LabelsOverhang()
{
    TCanvas3D* C = Canvas();
    // Custom axes, or no canvas, report no overhang.
    if (C == nullptr || IsCustomAxis())
        return {0, 0};
    FDateTimeAxis = IsDateTimeAxis();
    C->AssignFont(FLabelsFont.get());
    const double Step = ComputeLabelStep();
    // Measured as the scale writes them, without the chart's events.
    const bool Events = FInsideOnGetAxisLabel;
    FInsideOnGetAxisLabel = false;
    // Computed with the same step DrawAxis would use, from the labels the format writes.
    const std::pair<int, int> Overhang = TAxisPainter(*this, *C).ValueLabelsOverhang(Step);
    FInsideOnGetAxisLabel = Events;
    return Overhang;
}

void TChartAxis::DrawAxisLine()
{
    if (TCanvas3D* C = Canvas())
        TAxisPainter(*this, *C).DrawLine();
}

// Stored-when rules

bool TChartAxis::IsMaximumStored() const
{
    // A limit is written only when that end is set by hand.
    return !FScale.Automatic() && !FScale.AutomaticMaximum();
}

bool TChartAxis::IsMinimumStored() const
{
    return !FScale.Automatic() && !FScale.AutomaticMinimum();
}

bool TChartAxis::IsAxisValuesFormatStored() const
{
    return FAxisValuesFormat != DefaultAxisValuesFormat;
}

bool TChartAxis::IsPositionStored() const
{
    // Positions and offsets are written only away from their defaults of 0, 0 and 100.
    return FPositionPercent != 0;
}

bool TChartAxis::IsStartPositionStored() const
{
    return FScale.StartPosition() != 0;
}

bool TChartAxis::IsEndPositionStored() const
{
    return FScale.EndPosition() != 100;
}

bool TChartAxis::IsCustomAxis() const
{
    // Only axes that joined a collection, the sixth and later built under a host, are custom.
    return Collection() != nullptr;
}

// TChartDepthAxis

TChartDepthAxis::TChartDepthAxis(TCollection* Collection) : TChartAxis(Collection)
{
    // The depth axis starts hidden and flagged for the scale as running through the depth.
    SetVisible(false);
    SetIsDepthAxis(true);
}

TAxisLabelStyle TChartDepthAxis::EffectiveLabelStyle()
{
    // Without a parent chart its labels default to texts.
    return ParentChart() != nullptr ? ParentChart()->AxisAutoLabelStyle(this) : talText;
}

// TChartAxes

TChartAxes::~TChartAxes()
{
    // Deleting the axes makes each remove itself through its destructor.
    Clear();
}

TChartAxis* TChartAxes::Items(int Index) const
{
    // Any index outside 0 to Count() - 1 raises EListError naming it.
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

void TChartAxes::Remove(TChartAxis* Axis)
{
    // From the back: the axes that go are most often the last ones (Clear, a stream's reading).
    const auto Found = std::find(FItems.rbegin(), FItems.rend(), Axis);
    // The reverse iterator's base points one past the match, so std::next(Found).base() is the
    // matching element; an axis not in the list is ignored.
    if (Found != FItems.rend())
        FItems.erase(std::next(Found).base());
}

int TChartAxes::IndexOf(const TChartAxis* Axis) const
{
    auto Found = std::find(FItems.begin(), FItems.end(), Axis);
    return Found == FItems.end() ? -1 : static_cast<int>(Found - FItems.begin());
}

void TChartAxes::Clear()
{
    // From the back, where an axis that goes finds itself at once (Remove).
    while (!FItems.empty()) {
        // The destructor usually removes the axis from this list through its host.
        TChartAxis* Axis = FItems.back();
        delete Axis;
        // An axis whose destructor left it here is popped by hand, so the loop always ends.
        if (!FItems.empty() && FItems.back() == Axis)
            FItems.pop_back();
    }
}

// TChartCustomAxes

TChartCustomAxes::TChartCustomAxes(TPersistent* Chart)
    : TOwnedCollection(Chart, CollectionItemClass<TChartAxis>())
{
}

void TChartCustomAxes::Update(TCollectionItem*)
{
    // Any change to a custom axis repaints the owner's panel, when the owner is an axis host with
    // a panel.
    if (auto Host = dynamic_cast<TChartAxisHost*>(Owner()); Host != nullptr && Host->AxisPanel())
        Host->AxisPanel()->Invalidate();
}
