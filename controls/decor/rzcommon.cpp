/*
 * Draws one-pixel frame lines, bevels and named frame styles onto a canvas, builds turned fonts,
 * and keeps the program's single list of blinking controls. Each drawing routine returns the
 * rectangle left inside what it drew, so callers nest frames by passing that result to the next
 * call. The blinking list is created by the first control that joins and freed when the last one
 * leaves. Its timer runs only while some member answers CM_BLINKQUERY with 1. Each tick flips a
 * shared phase and sends it to the blinking members with CM_BLINKSTATE.
 */
#include "controls/decor/rzcommon.h"

#include <algorithm>

namespace rzcommon {

TRect DrawSides(TCanvas* Canvas, const TRect& Bounds, TColor TopLeft, TSides Sides,
                TColor BottomRight)
{
    // Left and top lines lie on the first column and row of Bounds, right and bottom on the last
    // ones inside it (R - 1, B - 1), so the frame stays within Bounds.
    const int L = Bounds.Left, T = Bounds.Top, R = Bounds.Right, B = Bounds.Bottom;
    TPen* Pen = Canvas->Pen();
    Pen->SetWidth(1);
    Pen->SetStyle(psSolid);
    Pen->SetColor(TopLeft);
    if (Sides.Contains(sdLeft)) {
        Canvas->MoveTo(L, T);
        Canvas->LineTo(L, B);
    }
    if (Sides.Contains(sdTop)) {
        Canvas->MoveTo(L, T);
        Canvas->LineTo(R, T);
    }
    Pen->SetColor(BottomRight);
    if (Sides.Contains(sdRight)) {
        Canvas->MoveTo(R - 1, T);
        Canvas->LineTo(R - 1, B);
    }
    if (Sides.Contains(sdBottom)) {
        Canvas->MoveTo(L, B - 1);
        Canvas->LineTo(R, B - 1);
    }
    // Each drawn side moves in by one pixel: Bounds {0,0,10,10} with all sides gives {1,1,9,9},
    // and with only sdLeft gives {1,0,10,10}.
    TRect Inner = Bounds;
    if (Sides.Contains(sdLeft))
        ++Inner.Left;
    if (Sides.Contains(sdTop))
        ++Inner.Top;
    if (Sides.Contains(sdRight))
        --Inner.Right;
    if (Sides.Contains(sdBottom))
        --Inner.Bottom;
    return Inner;
}

TRect DrawBevel(TCanvas* Canvas, const TRect& Bounds, TColor TopLeft, TSides Sides, int Count,
                TColor BottomRight)
{
    Canvas->Pen()->SetWidth(1);
    TRect R = Bounds;
    // Each pass draws inside the rectangle the previous one returned; a Count of 0 or less draws
    // nothing and returns Bounds.
    for (int I = 0; I < Count; ++I)
        R = DrawSides(Canvas, R, TopLeft, Sides, BottomRight);
    return R;
}

namespace {

// The two-line styles drawn as an outer and an inner ring.
struct TRingColors {
    TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
};

// The outer ring's colours come first, then the inner ring's, each as top-left and bottom-right;
// any style not named falls to the fsButtonUp set.
TRingColors RingColors(TFrameStyle Style)
{
    switch (Style) {
    case fsLowered:
        return {clBtnShadow, clBtnHighlight, clBtnText, cl3DLight};
    case fsButtonDown:
        return {clBtnText, clBtnText, clBtnShadow, clBtnShadow};
    case fsRaised:
        return {cl3DLight, clBtnText, clBtnHighlight, clBtnShadow};
    default: // fsButtonUp
        return {clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow};
    }
}

// Groove and bump: two lines, First over Second on every side, their corners joined where a
// side is left out.
TRect DrawEtched(TCanvas* Canvas, const TRect& Bounds, TSides Sides, TColor First, TColor Second)
{
    // The single corner pixels are set first; the lines drawn afterwards overwrite any of these
    // points they cross.
    const int L = Bounds.Left, T = Bounds.Top, R = Bounds.Right, B = Bounds.Bottom;
    if (Sides.Contains(sdRight))
        Canvas->SetPixels(R - 1, T, Second);
    else if (Sides.Contains(sdTop))
        Canvas->SetPixels(R - 1, T, First);
    if (Sides.Contains(sdBottom))
        Canvas->SetPixels(L, B - 1, Second);
    else if (Sides.Contains(sdLeft))
        Canvas->SetPixels(L, B - 1, First);
    if (Sides.Contains(sdTop) && !Sides.Contains(sdLeft))
        Canvas->SetPixels(L, T + 1, Second);
    if (Sides.Contains(sdLeft) && !Sides.Contains(sdTop))
        Canvas->SetPixels(L + 1, T, Second);
    if (Sides.Contains(sdBottom) && !Sides.Contains(sdRight))
        Canvas->SetPixels(R - 1, B - 2, First);
    if (Sides.Contains(sdRight) && !Sides.Contains(sdBottom))
        Canvas->SetPixels(R - 2, B - 1, First);
    // The Second line is drawn one pixel right of and below the First, then the First over it, so
    // each chosen side ends up two pixels wide.
    DrawSides(Canvas, TRect{L + 1, T + 1, R, B}, Second, Sides, Second);
    DrawSides(Canvas, TRect{L, T, R - 1, B - 1}, First, Sides, First);
    // Two pixels come off each chosen side, matching the two lines drawn there.
    TRect Inner = Bounds;
    if (Sides.Contains(sdLeft))
        Inner.Left += 2;
    if (Sides.Contains(sdTop))
        Inner.Top += 2;
    if (Sides.Contains(sdRight))
        Inner.Right -= 2;
    if (Sides.Contains(sdBottom))
        Inner.Bottom -= 2;
    return Inner;
}

} // namespace

TRect DrawBorder(TCanvas* Canvas, const TRect& Bounds, TFrameStyle Style, TSides Sides)
{
    // One-line styles give back a rectangle one pixel smaller per chosen side, the etched and
    // two-ring styles two, and fsNone gives back Bounds itself.
    switch (Style) {
    case fsNone:
        return Bounds;
    case fsFlat:
        return DrawSides(Canvas, Bounds, clWindowFrame, Sides, clWindowFrame);
    case fsStatus:
        return DrawSides(Canvas, Bounds, clBtnShadow, Sides, clBtnHighlight);
    case fsPopup:
        return DrawSides(Canvas, Bounds, clBtnHighlight, Sides, clBtnShadow);
    case fsGroove:
        return DrawEtched(Canvas, Bounds, Sides, clBtnShadow, clBtnHighlight);
    case fsBump:
        return DrawEtched(Canvas, Bounds, Sides, clBtnHighlight, clBtnShadow);
    case fsLowered:
    case fsButtonDown:
    case fsRaised:
    case fsButtonUp: {
        const TRingColors C = RingColors(Style);
        // The inner ring is drawn inside the rectangle the outer ring leaves, so the two never
        // overlap.
        const TRect Inner = DrawSides(Canvas, Bounds, C.OuterTopLeft, Sides, C.OuterBottomRight);
        return DrawSides(Canvas, Inner, C.InnerTopLeft, Sides, C.InnerBottomRight);
    }
    }
    // Reached only by a Style outside the enumerators handled above; nothing is drawn.
    return Bounds;
}

std::unique_ptr<TFont> CreateRotatedFont(const TFont* Font, int Angle)
{
    auto Result = std::make_unique<TFont>();
    Result->SetPixelsPerInch(Font->PixelsPerInch());
    Result->SetName(Font->Name());
    Result->SetHeight(Font->Height());
    // Only bold or normal weight: the other styles are carried as they are.
    Result->SetStyle(Font->Style());
    Result->SetCharset(DEFAULT_CHARSET);
    Result->SetPitch(Font->Pitch());
    // Escapement is given in tenths of a degree: an Angle of 45 becomes 450.
    Result->SetEscapement(Angle * 10);
    Result->SetOrientation(0);
    // Handing the font to a canvas keeps the text colour it draws in.
    Result->SetColor(Font->Color());
    return Result;
}

} // namespace rzcommon

// ---- TRzBlinkingControlsList

TRzBlinkingControlsList::TRzBlinkingControlsList() : FTimer(std::make_unique<TTimer>(nullptr))
{
    // The first wait uses the off interval; after that, each tick sets the interval for the phase
    // it has just entered.
    FTimer->SetInterval(BlinkIntervalOff);
    FTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
    // Runs only while a control blinks: an idle program is not woken for labels that do not.
    FTimer->SetEnabled(false);
}

TRzBlinkingControlsList::~TRzBlinkingControlsList() = default;

void TRzBlinkingControlsList::AddControl(TControl* Control)
{
    // A control already present is not added again, so the list holds each control at most once.
    if (std::find(FControls.begin(), FControls.end(), Control) == FControls.end())
        FControls.push_back(Control);
}

void TRzBlinkingControlsList::RemoveControl(TControl* Control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
    // Checked again after removal, so the timer stops when the control that left was the last one
    // blinking.
    BlinkingChanged();
}

bool TRzBlinkingControlsList::AnyBlinking() const
{
    // Every member is asked in turn; the first that answers 1 ends the search.
    for (TControl* Control : FControls)
        if (Control->Perform(rzcommon::CM_BLINKQUERY, 0, 0) == 1)
            return true;
    return false;
}

void TRzBlinkingControlsList::BlinkingChanged()
{
    // The phase goes on from where it was; a timer already running keeps its tick.
    const bool Wanted = AnyBlinking();
    if (Wanted != FTimer->Enabled())
        FTimer->SetEnabled(Wanted);
}

bool TRzBlinkingControlsList::TimerRunning() const
{
    return FTimer->Enabled();
}

void TRzBlinkingControlsList::TimerExpired(TObject*)
{
    // The phase is flipped first and the interval chosen after, so each phase lasts its own
    // interval: on entering the on phase, the next tick comes after BlinkIntervalOn.
    FBlinkState = !FBlinkState;
    FTimer->SetInterval(FBlinkState ? BlinkIntervalOn : BlinkIntervalOff);
    // A control may leave the list while it repaints; walk a copy and skip those gone.
    const std::vector<TControl*> Controls = FControls;
    for (TControl* Control : Controls) {
        if (std::find(FControls.begin(), FControls.end(), Control) == FControls.end())
            continue;
        // Only members still blinking get the new phase; the others keep their colour.
        if (Control->Perform(rzcommon::CM_BLINKQUERY, 0, 0) == 1)
            Control->Perform(rzcommon::CM_BLINKSTATE, FBlinkState ? 1 : 0, 0);
    }
    // Stops the timer if, by now, no member blinks any more.
    BlinkingChanged();
}

namespace rzcommon {

namespace {

TRzBlinkingControlsList*& TheList()
{
    // A function-local pointer, null until the first JoinBlinkingControls; every caller reaches
    // the same list through the returned reference.
    static TRzBlinkingControlsList* List = nullptr;
    return List;
}

} // namespace

TRzBlinkingControlsList* BlinkingControls()
{
    return TheList();
}

void JoinBlinkingControls(TControl* Control)
{
    // Created on first need and owned here, not by any control.
    if (TheList() == nullptr)
        TheList() = new TRzBlinkingControlsList;
    TheList()->AddControl(Control);
}

void LeaveBlinkingControls(TControl* Control)
{
    TRzBlinkingControlsList* List = TheList();
    if (List == nullptr)
        return;
    List->RemoveControl(Control);
    // The list and its timer go away with the last member; the pointer is cleared before the
    // delete, so TheList never hands out the freed list.
    if (List->Count() == 0) {
        TheList() = nullptr;
        delete List;
    }
}

} // namespace rzcommon
