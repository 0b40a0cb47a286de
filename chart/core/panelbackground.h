// chart/core/panelbackground.h: TPanelBackground, what a chart panel paints behind its chart:
// its colour or gradient, a back image stretched, tiled or centred, and its bevels and border.
// Beside it the process-wide switch that lets a printed panel keep its colour and border.
#pragma once

#include "chart/core/teegradient.h"
#include "platform/gfx/graphic.h"
#include "platform/rtl/events.h"

#include <memory>

class TTeeCanvas3D;

enum TTeeBackImageMode { pbmStretch, pbmTile, pbmCenter };

// Off unless the print preview turns it on for a print: off, a panel drawn for the printer
// leaves out its colour and its border.
bool PrintTeePanel();
void SetPrintTeePanel(bool Value);

// What the background needs to know of its panel for one drawing.
struct TPanelLook {
    TColor Color = clBtnFace;
    int BevelInner = 0; // TBevelCut
    int BevelOuter = 2;
    int BevelWidth = 1;
    int BorderWidth = 0;
    bool Printing = false;
    bool ClippingAllowed = true;
    bool Is3D = false;
    bool Orthogonal = true;
};

class TPanelBackground {
public:
    // Changed: the panel's repaint, called when the gradient or the picture changes.
    explicit TPanelBackground(TNotifyEvent Changed);
    ~TPanelBackground();
    TPanelBackground(const TPanelBackground&) = delete;
    TPanelBackground& operator=(const TPanelBackground&) = delete;

    TChartGradient* Gradient() const { return FGradient.get(); }
    TPicture* BackImage() const { return FBackImage.get(); }
    bool BackImageInside() const { return FBackImageInside; }
    // False when it already had Value.
    bool SetBackImageInside(bool Value);
    TTeeBackImageMode BackImageMode() const { return FBackImageMode; }
    bool SetBackImageMode(TTeeBackImageMode Value);
    bool HasBackImage() const;

    // The gradient when it is visible, else the colour (not clNone, and not while printing
    // with the switch off).
    void Fill(TTeeCanvas3D* Canvas, const TRect& R, const TPanelLook& Look) const;
    // Fill, the back image over the whole rectangle (unless it goes inside the walls), then
    // the outer bevel, the border and the inner bevel.
    void Draw(TTeeCanvas3D* Canvas, const TRect& R, const TPanelLook& Look) const;
    // The back image in R at depth Z (the walls draw it there when it goes inside).
    void DrawBackImage(TTeeCanvas3D* Canvas, const TRect& R, int Z, const TPanelLook& Look) const;

private:
    std::unique_ptr<TChartGradient> FGradient;
    std::unique_ptr<TPicture> FBackImage;
    bool FBackImageInside = false;
    TTeeBackImageMode FBackImageMode = pbmStretch;
};
