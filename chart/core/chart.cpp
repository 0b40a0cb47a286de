/*
 * Implements the chart control on top of the axis panel. It builds and owns the titles, walls and
 * legend, and decides the drawing order of titles, legend and right wall. Mouse presses go first
 * to the tools and then to the clicked part's event handlers, and otherwise start zooming or
 * scrolling through FMouse. Moves and releases also go to the tools and to FMouse. The published
 * properties and the chart's classes are registered once, on the first construction. Streaming
 * adds the tools as children and still reads the legacy BackColor property into the back wall.
 */
#include "chart/core/chart.h"

#include "chart/core/chartaxis.h"
#include "chart/core/chartwallsdraw.h"
#include "platform/gfx/color.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"

#include <algorithm>

namespace {

void PublishChart()
{
    static const bool Done = [] {
        // The mouse-button names are registered before the properties, so ScrollMouseButton can
        // stream its value by name.
        RegisterEnumeration<TMouseButton>({"mbLeft", "mbRight", "mbMiddle"});
        using C = TCustomChart;
        TPublished<C>()
            .Property("BackWall", &C::BackWall, &C::SetBackWall)
            .Property("BottomWall", &C::BottomWall, &C::SetBottomWall)
            .Property("Foot", &C::Foot, &C::SetFoot)
            // The back wall's pen, which the back wall writes itself.
            .Property("Frame", &C::Frame, &C::SetFrame)
            .Stored(false)
            .Property("LeftWall", &C::LeftWall, &C::SetLeftWall)
            .Property("Legend", &C::Legend, &C::SetLegend)
            .Property("RightWall", &C::RightWall, &C::SetRightWall)
            .Property("ScrollMouseButton", &C::ScrollMouseButton, &C::SetScrollMouseButton)
            .Default(mbRight)
            .Property("SubFoot", &C::SubFoot, &C::SetSubFoot)
            .Property("SubTitle", &C::SubTitle, &C::SetSubTitle)
            .Property("Title", &C::Title, &C::SetTitle)
            .Field("OnAllowScroll", &C::OnAllowScroll)
            .Field("OnClickAxis", &C::OnClickAxis)
            .Field("OnClickBackground", &C::OnClickBackground)
            .Field("OnClickLegend", &C::OnClickLegend)
            .Field("OnClickSeries", &C::OnClickSeries)
            .Field("OnClickTitle", &C::OnClickTitle)
            .Field("OnGetLegendPos", &C::OnGetLegendPos)
            .Field("OnGetLegendRect", &C::OnGetLegendRect)
            .Field("OnGetLegendText", &C::OnGetLegendText);
        return true;
    }();
    (void)Done;
}

} // namespace

void RegisterChartClasses()
{
    // The static runs the registration once, however many charts are constructed.
    static const bool Done = [] {
        PublishChart();
        RegisterClasses<TChart, TChartTitle, TChartFootTitle, TChartWall, TChartBackWall,
                        TChartRightWall, TChartLegend, TLegendSymbol>();
        return true;
    }();
    (void)Done;
}

const TMessageMap& TCustomChart::ClassMessageMap()
{
    // Only the mouse-wheel message is mapped here. Every other message falls through to the axis
    // panel's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomChart::CMMouseWheel>(CM_MOUSEWHEEL),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomAxisPanel::ClassMessageMap};
    return Map;
}

TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner), FMouse(*this)
{
    RegisterChartClasses();
    // Auto-repaint is turned off while the sub-objects are built, so their setup causes no
    // repaint. The caller's setting is then restored.
    const bool OldAutoRepaint = AutoRepaint();
    SetAutoRepaint(false);
    FTitle = std::make_unique<TChartTitle>(this);
    FSubTitle = std::make_unique<TChartTitle>(this);
    FFoot = std::make_unique<TChartFootTitle>(this);
    FSubFoot = std::make_unique<TChartFootTitle>(this);
    FBackWall = std::make_unique<TChartBackWall>(this);
    FLeftWall = std::make_unique<TChartWall>(this);
    // SetColorAndDefault also makes this colour the wall's default, so an unchanged wall colour is
    // not streamed.
    FLeftWall->SetColorAndDefault(0x0080FFFF);
    FLegend = std::make_unique<TChartLegend>(this);
    FBottomWall = std::make_unique<TChartWall>(this);
    FBottomWall->SetColorAndDefault(clWhite);
    FRightWall = std::make_unique<TChartRightWall>(this);
    SetAutoRepaint(OldAutoRepaint);
}

TCustomChart::~TCustomChart()
{
    // The series go first: they ask the legend and walls nothing once the list is empty.
    FreeAllSeries();
}

void TCustomChart::Assign(const TPersistent* Source)
{
    // Every sub-object is assigned before the base Assign, and only when the source is also a
    // chart.
    if (const auto* Other = dynamic_cast<const TCustomChart*>(Source)) {
        FBackWall->Assign(Other->FBackWall.get());
        FBottomWall->Assign(Other->FBottomWall.get());
        FLeftWall->Assign(Other->FLeftWall.get());
        FRightWall->Assign(Other->FRightWall.get());
        FTitle->Assign(Other->FTitle.get());
        FSubTitle->Assign(Other->FSubTitle.get());
        FFoot->Assign(Other->FFoot.get());
        FSubFoot->Assign(Other->FSubFoot.get());
        FLegend->Assign(Other->FLegend.get());
        FScrollMouseButton = Other->FScrollMouseButton;
    }
    TCustomAxisPanel::Assign(Source);
}

void TCustomChart::SetFrame(TChartPen* Value)
{
    // Frame has no storage of its own. Assigning it copies the value into the back wall's pen.
    if (FBackWall)
        FBackWall->Pen()->Assign(Value);
}

TColor TCustomChart::ChartBackColor()
{
    // A transparent back wall shows the chart's own colour behind it.
    return FBackWall->Transparent() ? Color() : FBackWall->Color();
}

int TCustomChart::GetAxisWallSize(TChartAxis* Axis)
{
    // Walls take room only in a 3D view with walls shown. Of the walls, only the left and bottom
    // ones add to an axis.
    if (!View3D() || !View3DWalls())
        return 0;
    if (Axis == LeftAxis())
        return FLeftWall->Size();
    if (Axis == BottomAxis())
        return FBottomWall->Size();
    return 0;
}

std::string TCustomChart::GetLegendTextForPoint(TChartSeries* Series, int Index)
{
    // A null series or index -1 gives an empty text.
    if (Series == nullptr || Index == -1)
        return {};
    std::string Text;
    Series->GetLegendItemText(Index, FLegend->TextStyle(), Text);
    // Carriage returns become spaces, which keeps each legend entry on a single line.
    std::replace(Text.begin(), Text.end(), '\r', ' ');
    return Text;
}

bool TCustomChart::IsFreeSeriesColor(TColor Color, bool CheckBackground)
{
    if (SeriesList()->ColorUsed(Color))
        return false;
    // When CheckBackground is set, a colour matching the chart or the back wall is also refused,
    // so that the series stays visible.
    return !(CheckBackground && (Color == this->Color() || Color == FBackWall->Color()));
}

void TCustomChart::UndoZoom()
{
    // FMouse restores the axes it saved before the base undoes the zoom.
    FMouse.RestoreAxes();
    TCustomAxisPanel::UndoZoom();
}

std::string TCustomChart::AxisTitleOrName(TChartAxis* Axis) const
{
    // A non-empty title caption always wins. Any axis that is not one of the four named ones falls
    // back to "Left Axis".
    if (!Axis->Title()->Caption().empty())
        return Axis->Title()->Caption();
    if (Axis == DepthAxis())
        return "Depth Axis";
    if (Axis == TopAxis())
        return "Top Axis";
    if (Axis == BottomAxis())
        return "Bottom Axis";
    if (Axis == RightAxis())
        return "Right Axis";
    return "Left Axis";
}

TChartSeries* TCustomChart::GetASeries() const
{
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series(i)->Active())
            return Series(i);
    return nullptr;
}

bool TCustomChart::SeriesUseWalls() const
{
    bool AnyActive = false;
    for (int i = 0; i < SeriesCount(); ++i) {
        if (!Series(i)->Active())
            continue;
        AnyActive = true;
        if (Series(i)->NeedsAxes())
            return true;
    }
    // A chart with no active series still shows its walls. Walls are dropped only when every
    // active series needs no axes.
    return !AnyActive;
}

void TCustomChart::GetValueSourceNames(TChartValueList* ValueList,
                                       const std::function<void(const std::string&)>& Proc) const
{
    auto Holds = [ValueList](TChartSeries* S) {
        TChartValueLists* Lists = S->ValueLists();
        for (int i = 0; i < Lists->Count(); ++i)
            if (Lists->GetValueList(i) == ValueList)
                return true;
        return false;
    };
    // Only the first series that holds ValueList is consulted. If its data source is not a series,
    // no names are reported.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (!Holds(S))
            continue;
        auto* Source = dynamic_cast<TChartSeries*>(S->DataSource());
        if (Source == nullptr)
            return;
        TChartValueLists* Lists = Source->ValueLists();
        for (int j = 0; j < Lists->Count(); ++j)
            Proc(Lists->GetValueList(j)->Name());
        return;
    }
}

// Drawing steps.

void TCustomChart::CalcWallsRect()
{
    // The 3D size is calculated first, because the wall sizes below use Width3D and Height3D.
    CalcSize3D();
    TWallsSizes S;
    S.Is3D = View3D();
    S.Orthogonal = View3DOptions()->Orthogonal();
    S.UseWalls = SeriesUseWalls();
    S.Width3D = Width3D();
    S.Height3D = Height3D();
    S.BackWallSize = FBackWall->Size();
    S.RightWallVisible = FRightWall->Visible();
    S.RightWallSize = FRightWall->Size();
    SetChartRect(ChartRectForWalls(ChartRect(), S));
}

bool TCustomChart::LegendNeeded() const
{
    // A legend with checkboxes is needed even when no series is active, so that the series can be
    // switched back on.
    return FLegend->Visible() && (FLegend->CheckBoxes() || CountActiveSeries() > 0);
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries)
{
    TTeeCanvas3D* Canvas = ChartCanvas();
    // Projection is suspended, so the titles and legend are drawn flat on the screen.
    Canvas->SuspendProjection();
    const bool Needed = LegendNeeded();
    if (BeforeSeries) {
        // A vertical legend is drawn before the titles and a horizontal one after them. A legend
        // with a custom position waits until after the series.
        const bool Side = FLegend->IsVertical();
        const bool Legend = Needed && !FLegend->CustomPosition();
        if (Legend && Side)
            FLegend->DrawLegend();
        for (TChartTitle* T : {FTitle.get(), FSubTitle.get(), FFoot.get(), FSubFoot.get()})
            T->DrawTitle();
        if (Legend && !Side)
            FLegend->DrawLegend();
    } else if (Needed && FLegend->CustomPosition()) {
        FLegend->DrawLegend();
    }
    Canvas->ResumeProjection();
    // The right wall in front is a box in depth: drawn projected, not flat like the titles.
    if (!BeforeSeries && View3D() && SeriesUseWalls() && RightWallInFront(*this))
        DrawRightWall(*this);
}

bool TCustomChart::GiveWayToPlot(bool GiveWay, TPlotShort Short)
{
    if (!GiveWay) {
        // Turning give-way off returns the legend to gwNone and reports that nothing changed.
        FLegend->SetGivingWay(TChartLegend::gwNone);
        return false;
    }
    // Only a legend that took room beside the plot can give it back, the way the plot lacks it:
    // first to a quarter of the chart, then all of it; a plot left no room at all takes it all.
    if (FLegend->GivingWay() == TChartLegend::gwGone || FLegend->CustomPosition() ||
        !LegendNeeded() || FLegend->ShapeBounds().Width() <= 0)
        return false;
    if (!Short.Room && !(FLegend->IsVertical() ? Short.Width : Short.Height))
        return false;
    // The legend steps from gwNone to gwQuarter and then to gwGone, or goes straight to gwGone
    // when Short.Room is set. For a vertical legend with the plot short in width, the first call
    // gives a quarter, the second gives everything, and the third returns false.
    FLegend->SetGivingWay(Short.Room || FLegend->GivingWay() == TChartLegend::gwQuarter
                              ? TChartLegend::gwGone
                              : TChartLegend::gwQuarter);
    return true;
}

void TCustomChart::DrawWalls()
{
    DrawChartWalls(*this);
}

void TCustomChart::DrawWallFrames()
{
    DrawChartWallFrames(*this);
}

// The mouse.

bool TCustomChart::Handled(const std::function<void()>& Handler)
{
    // CancelMouse is set before the handler runs, so the event counts as handled unless the
    // handler clears it.
    SetCancelMouse(true);
    Handler();
    return CancelMouse();
}

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
    ClickChart(Button, Shift, X, Y);
}

void TCustomChart::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomAxisPanel::MouseMove(Shift, X, Y);
    DragChart(Shift, X, Y);
}

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
    ReleaseChart(Button, Shift, X, Y);
}

void TCustomChart::ClickChart(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press during an active zoom or pan, or one already cancelled, is ignored.
    if (CancelMouse() || Zoom()->Active || Panning()->Active)
        return;
    SetCancelMouse(false);
    // Active tools get the press in list order. Any tool that sets CancelMouse stops the later
    // tools and the chart's own handling.
    for (int i = 0; i < Tools()->Count() && !CancelMouse(); ++i)
        if (Tools()->Tool(i)->Active())
            Tools()->Tool(i)->ChartMouseEvent(meDown, Button, Shift, X, Y);
    if (CancelMouse())
        return;
    const TChartClickedPart Part = Clicked(X, Y, true);
    bool IsHandled = false;
    switch (Part.Part) {
    case cpLegend:
        // With checkboxes, a click on a legend item toggles that series. OnClickLegend, if
        // assigned, then decides whether the click is handled.
        if (FLegend->CheckBoxes())
            if (TChartSeries* S = FLegend->SeriesAtPosition(Part.PointIndex)) {
                S->SetActive(!S->Active());
                IsHandled = true;
            }
        if (OnClickLegend)
            IsHandled = Handled([&] { OnClickLegend(this, Button, Shift, X, Y); });
        break;
    case cpAxis:
        if (OnClickAxis)
            IsHandled = Handled([&] { OnClickAxis(this, Part.AAxis, Button, Shift, X, Y); });
        if (!IsHandled)
            FMouse.StartZoomOrScroll(Button, Shift, X, Y);
        break;
    case cpSeries: {
        TChartSeries* S = Part.ASeries;
        // Here CancelMouse is cleared rather than set, so a series' click handler must set it to
        // claim the click. This is the reverse of Handled's default.
        SetCancelMouse(false);
        if (Shift.Contains(ssDouble)) {
            if (S->OnDblClick)
                S->OnDblClick(S, Part.PointIndex, Button, Shift, X, Y);
        } else if (S->OnClick) {
            S->OnClick(S, Part.PointIndex, Button, Shift, X, Y);
        }
        IsHandled = CancelMouse();
        // When assigned, OnClickSeries decides the outcome and replaces whatever the series' own
        // handler chose.
        if (OnClickSeries)
            IsHandled =
                Handled([&] { OnClickSeries(this, S, Part.PointIndex, Button, Shift, X, Y); });
        if (!IsHandled)
            FMouse.StartZoomOrScroll(Button, Shift, X, Y);
        break;
    }
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot: {
        TChartTitle* T = Part.Part == cpTitle      ? FTitle.get()
                         : Part.Part == cpSubTitle ? FSubTitle.get()
                         : Part.Part == cpFoot     ? FFoot.get()
                                                   : FSubFoot.get();
        if (OnClickTitle)
            IsHandled = Handled([&] { OnClickTitle(this, T, Button, Shift, X, Y); });
        if (!IsHandled)
            FMouse.StartZoomOrScroll(Button, Shift, X, Y);
        break;
    }
    case cpChartRect:
        if (OnClickBackground)
            IsHandled = Handled([&] { OnClickBackground(this, Button, Shift, X, Y); });
        if (!IsHandled)
            FMouse.StartZoomOrScroll(Button, Shift, X, Y);
        break;
    default:
        break;
    }
    // An unhandled click on any other part, including empty space, also reaches OnClickBackground.
    if (Part.Part != cpChartRect && !IsHandled && OnClickBackground)
        Handled([&] { OnClickBackground(this, Button, Shift, X, Y); });
    // The cancel flag is cleared, so the next press starts afresh.
    SetCancelMouse(false);
}

void TCustomChart::DragChart(TShiftState Shift, int X, int Y)
{
    // At design time the tools get no moves. At run time every move is reported to them as if the
    // left button were held.
    if (!ComponentState().Contains(csDesigning))
        for (int i = 0; i < Tools()->Count(); ++i)
            if (Tools()->Tool(i)->Active())
                Tools()->Tool(i)->ChartMouseEvent(meMove, mbLeft, Shift, X, Y);
    if (CancelMouse())
        return;
    // The series cursor is tracked only while FMouse is not using the move for a zoom or scroll.
    if (!FMouse.Move(X, Y))
        TrackSeriesCursor(X, Y);
}

void TCustomChart::TrackSeriesCursor(int X, int Y)
{
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (S->Active() && S->Cursor() != crDefault && S->HitTestPoint(X, Y) != -1) {
            // The cursor in place before any series cursor is saved once, so that moving from one
            // series to another still restores the original.
            if (!FSeriesCursorShown) {
                FCursorBeforeSeries = Cursor();
                FSeriesCursorShown = true;
            }
            SetCursor(S->Cursor());
            return;
        }
    }
    if (FSeriesCursorShown) {
        SetCursor(FCursorBeforeSeries);
        FSeriesCursorShown = false;
    }
}

void TCustomChart::ReleaseChart(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // FMouse finishes any zoom or scroll before the tools see the release.
    FMouse.Release(Button, X, Y);
    for (int i = 0; i < Tools()->Count(); ++i)
        if (Tools()->Tool(i)->Active())
            Tools()->Tool(i)->ChartMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomChart::WheelChart(TMessage& Message)
{
    Inherited(Message);
    // The wheel delta is the signed high word of WParam. Only its sign is passed on to FMouse.
    const int Delta = static_cast<std::int16_t>(HiWord(Message.WParam));
    if (Delta == 0)
        return;
    FMouse.Wheel(Delta < 0);
    Invalidate();
}

// Streaming.

void TCustomChart::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TCustomAxisPanel::GetChildren(Proc, Root);
    // Tools are reported after the base's children, so they are streamed as children of the chart.
    for (int i = 0; i < Tools()->Count(); ++i)
        Proc(Tools()->Tool(i));
}

void TCustomChart::ReadBackColor(TReader* Reader)
{
    TColor Value = clSilver;
    // BackColor may be stored either as a colour identifier or as a plain integer.
    if (Reader->NextValue() == vaIdent) {
        const std::string Ident = Reader->ReadIdent();
        int Color = 0;
        Value = IdentToColor(Ident, Color) ? static_cast<TColor>(Color) : StringToColor(Ident);
    } else {
        Value = static_cast<TColor>(Reader->ReadInteger());
    }
    FBackWall->SetColor(Value);
    // When the chart is parented and not loading, a back colour set through this path also makes
    // the back wall's brush solid.
    if (Parent() != nullptr && !ComponentState().Contains(csLoading))
        FBackWall->Brush()->SetStyle(bsSolid);
}

void TCustomChart::DefineProperties(TFiler* Filer)
{
    TCustomAxisPanel::DefineProperties(Filer);
    // The writer is nullptr, so BackColor is read from older streams but never written. The back
    // wall's own properties store it instead.
    Filer->DefineProperty(
        "BackColor", [this](TReader* Reader) { ReadBackColor(Reader); }, nullptr, false);
}

void TCustomChart::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomAxisPanel::Notification(AComponent, Operation);
    // The legend drops its reference to a series that is being removed, so it never points at a
    // freed component.
    if (Operation == opRemove && FLegend && FLegend->Series() == AComponent)
        FLegend->SetSeries(nullptr);
}

TChart::TChart(TComponent* AOwner) : TCustomChart(AOwner)
{
    // At design time a new chart shows its class name as its title.
    if (ComponentState().Contains(csDesigning))
        Title()->Text()->Add(ClassName());
}
