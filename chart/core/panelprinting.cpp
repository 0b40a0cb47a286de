/*
 * Holds a panel's print settings and does the arithmetic and canvas setup for printing it. The
 * setters report whether the value changed. The static helpers turn the client size and a page
 * into margins, a page rectangle and a scaled drawing rectangle. PrintPartialCanvas maps the
 * canvas so that the panel's screen layout fills the target, runs the caller's Draw, then puts
 * every canvas setting it changed back, also when Draw throws.
 */
#include "chart/core/panelprinting.h"

#include "platform/gfx/referencescreen.h"
#include "platform/gfx/region.h"
#include "platform/rtl/convert.h"

#include <cmath>
#include <utility>

bool TPanelPrinting::SetPrintMargins(const TRect& Value)
{
    if (FPrintMargins == Value)
        return false;
    FPrintMargins = Value;
    return true;
}

bool TPanelPrinting::IsPrintMarginsStored() const
{
    // 15 on every side is the initial value.
    return !(FPrintMargins == TRect{15, 15, 15, 15});
}

bool TPanelPrinting::SetPrintProportional(bool Value)
{
    if (FPrintProportional == Value)
        return false;
    FPrintProportional = Value;
    return true;
}

TRect TPanelPrinting::ScalePrintBounds(const TRect& Target, const TRect& Client, int Detail,
                                       TSize& Logical)
{
    const int TW = Target.Right - Target.Left;
    const int TH = Target.Bottom - Target.Top;
    const int CW = Client.Right - Client.Left;
    const int CH = Client.Bottom - Client.Top;
    // Detail percent comes off the client size: a 400x300 client with Detail 25 gives a logical
    // size of 300x225.
    Logical.cx = CW - MulDiv(CW, Detail, 100);
    Logical.cy = CH - MulDiv(CH, Detail, 100);
    // Each edge of Target is rescaled from Target's size to the logical size. Example: Target
    // 0,0,600,450 with a logical size of 300x225 becomes 0,0,300,225.
    return TRect{MulDiv(Target.Left, Logical.cx, TW), MulDiv(Target.Top, Logical.cy, TH),
                 MulDiv(Target.Right, Logical.cx, TW), MulDiv(Target.Bottom, Logical.cy, TH)};
}

TRect TPanelPrinting::ProportionalMargins(const TRect& Client, int PageWidth, int PageHeight,
                                          int PPX, int PPY)
{
    const double CW = Client.Right - Client.Left;
    const double CH = Client.Bottom - Client.Top;
    // An empty size or resolution falls back to the default margins, which also keeps the
    // divisions below from dividing by zero.
    if (CW <= 0 || CH <= 0 || PageWidth <= 0 || PageHeight <= 0 || PPX <= 0 || PPY <= 0)
        return TRect{15, 15, 15, 15};
    // Halves to the even neighbour, as every chart rounding.
    auto Margin = [](double Along, double Across, double Ratio, double Pixels) {
        // Along is the page side the margins cut and Across the other side. The chart takes 60
        // percent of Across, scaled by the aspect ratio and the pixel-density ratio; what is left
        // of Along, as a percentage, is split over two margins. Example: a 400x200 client on a
        // page 1000 wide and 800 high with equal densities gives 800 - 300 = 500, then 62.5, which
        // rounds to 62, so each margin is 31.
        const double M = std::nearbyint((Along - 0.6 * Across * Ratio * Pixels) * 100 / Along);
        return static_cast<int>(M) / 2;
    };
    // A wide client keeps 15 at left and right and gets computed top and bottom margins; a tall or
    // square client gets the reverse.
    if (CH < CW) {
        const int M = Margin(PageHeight, PageWidth, CH / CW, double(PPX) / PPY);
        return TRect{15, M, 15, M};
    }
    const int M = Margin(PageWidth, PageHeight, CW / CH, double(PPY) / PPX);
    return TRect{M, 15, M, 15};
}

TRect TPanelPrinting::MarginsToRect(const TRect& Margins, int PageWidth, int PageHeight)
{
    auto Part = [](int Size, int Percent) {
        // Margins are percents of the page side: 15 on a 1000-pixel width gives left 150 and right
        // 850.
        return static_cast<int>(std::nearbyint(double(Size) * Percent / 100));
    };
    return TRect{Part(PageWidth, Margins.Left), Part(PageHeight, Margins.Top),
                 PageWidth - Part(PageWidth, Margins.Right),
                 PageHeight - Part(PageHeight, Margins.Bottom)};
}

void TPanelPrinting::PrintPartialCanvas(TCanvas* Canvas, TRect Target, const TRect& Client,
                                        bool ClippingAllowed,
                                        const std::function<void(bool)>& SetPrinting,
                                        const std::function<void(TCanvas*, const TRect&)>& Draw)
{
    // Target may arrive with its corners reversed; the swaps make width and height non-negative
    // before the emptiness check.
    if (Target.Left > Target.Right)
        std::swap(Target.Left, Target.Right);
    if (Target.Top > Target.Bottom)
        std::swap(Target.Top, Target.Bottom);
    TSize Logical{};
    if (Canvas == nullptr || Target.Width() == 0 || Target.Height() == 0 || Client.Width() <= 0 ||
        Client.Height() <= 0)
        return;
    const TRect Scaled = ScalePrintBounds(Target, Client, FPrintResolution, Logical);
    // A Detail of 100 or more leaves no logical size to map to.
    if (Logical.cx <= 0 || Logical.cy <= 0)
        return;

    // Every canvas setting that the mapping and printing change is saved here so that Restore can
    // put it back.
    const int OldMode = Canvas->MapMode();
    const TPoint OldWindowOrg = Canvas->WindowOrg();
    const TPoint OldViewportOrg = Canvas->ViewportOrg();
    const TSize OldWindowExt = Canvas->WindowExt();
    const TSize OldViewportExt = Canvas->ViewportExt();
    const int OldPixelsPerInch = Canvas->Font()->PixelsPerInch();
    const bool OldLogicalText = Canvas->LogicalTextMetrics();
    TRegion OldClip;
    // A result of 1 means a clip region existed; without one, Restore selects no region.
    const bool HadClip = Canvas->GetClipRgn(OldClip) == 1;
    auto Restore = [&] {
        // The clip is restored only when clipping was allowed, which matches the intersection made
        // below.
        if (ClippingAllowed)
            Canvas->SelectClipRgn(HadClip ? &OldClip : nullptr);
        FPrinting = false;
        if (SetPrinting)
            SetPrinting(false);
        Canvas->SetMapMode(OldMode);
        Canvas->SetWindowExtEx(OldWindowExt.cx, OldWindowExt.cy);
        Canvas->SetViewportExtEx(OldViewportExt.cx, OldViewportExt.cy);
        Canvas->SetWindowOrgEx(OldWindowOrg.X, OldWindowOrg.Y);
        Canvas->SetViewportOrgEx(OldViewportOrg.X, OldViewportOrg.Y);
        Canvas->Font()->SetPixelsPerInch(OldPixelsPerInch);
        Canvas->SetLogicalTextMetrics(OldLogicalText);
    };

    // Anisotropic mode scales X and Y separately: Logical.cx units span Target's width and
    // Logical.cy units span its height.
    Canvas->SetMapMode(MM_ANISOTROPIC);
    Canvas->SetWindowOrgEx(0, 0);
    Canvas->SetWindowExtEx(Logical.cx, Logical.cy);
    Canvas->SetViewportExtEx(Target.Width(), Target.Height());
    Canvas->SetViewportOrgEx(0, 0);
    // The logical units are the screen's pixels, the ones the panel lays itself out in: its
    // fonts take the screen's resolution and its texts the screen's measures, so that the
    // mapping scales them with the rest and the page shows the screen's layout.
    Canvas->Font()->SetPixelsPerInch(ReferenceScreen().PixelsPerInch);
    Canvas->SetLogicalTextMetrics(true);
    FPrinting = true;
    if (SetPrinting)
        SetPrinting(true);
    // Restore runs on both paths, so a throwing Draw still leaves the mapping, clip, font
    // resolution, text metrics and printing flag as they were before the exception is rethrown.
    try {
        if (ClippingAllowed)
            Canvas->IntersectClipRect(Scaled.Left, Scaled.Top, Scaled.Right, Scaled.Bottom);
        Draw(Canvas, Scaled);
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
}
