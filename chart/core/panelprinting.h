// chart/core/panelprinting.h: TPanelPrinting, how a chart panel goes on paper: the print
// margins (percents of the page), the proportional margins that keep the chart's aspect, and
// the scaled drawing into a rectangle of a page.
#pragma once

#include "platform/gfx/canvas.h"

#include <functional>

class TPanelPrinting {
public:
    // Left, top, right, bottom in percent of the page.
    const TRect& PrintMargins() const { return FPrintMargins; }
    // False when they already had Value.
    bool SetPrintMargins(const TRect& Value);
    // Written only when they are not 15 all round.
    bool IsPrintMarginsStored() const;
    bool PrintProportional() const { return FPrintProportional; }
    bool SetPrintProportional(bool Value);
    // The percent of detail the print preview takes off the logical size (0: none).
    int PrintResolution() const { return FPrintResolution; }
    void SetPrintResolution(int Value) { FPrintResolution = Value; }
    // True while drawing inside PrintPartialCanvas, or while a print preview draws the panel.
    bool Printing() const { return FPrinting; }
    void SetPrinting(bool Value) { FPrinting = Value; }

    // The logical size of Client less Detail percent, and Target's edges scaled to it.
    static TRect ScalePrintBounds(const TRect& Target, const TRect& Client, int Detail,
                                  TSize& Logical);
    // The margins that keep Client's aspect on a page of PageWidth x PageHeight pixels with
    // the printer's pixels per inch; 15 all round for an empty Client.
    static TRect ProportionalMargins(const TRect& Client, int PageWidth, int PageHeight, int PPX,
                                     int PPY);
    // The page rectangle inside Margins.
    static TRect MarginsToRect(const TRect& Margins, int PageWidth, int PageHeight);

    // The panel's drawing for the printer, into Target of Canvas: the canvas maps the panel's
    // Client size onto Target (anisotropic) and is clipped to it when ClippingAllowed; Draw
    // paints in the scaled rectangle with the printing flag on. An empty Target or Client
    // draws nothing. The mapping, the clip and the flag come back also when Draw raises.
    // SetPrinting hands the flag to the canvas.
    void PrintPartialCanvas(TCanvas* Canvas, TRect Target, const TRect& Client,
                            bool ClippingAllowed, const std::function<void(bool)>& SetPrinting,
                            const std::function<void(TCanvas*, const TRect&)>& Draw);

private:
    TRect FPrintMargins{15, 15, 15, 15};
    bool FPrintProportional = true;
    int FPrintResolution = 0;
    bool FPrinting = false;
};
