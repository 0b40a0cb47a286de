// chart/core/charttext.h: chart texts on a canvas: the selected chart font's shadow and
// outline, rotation, and the size that follows the 3-D zoom.
#pragma once

#include "chart/core/teefont.h"
#include "platform/gfx/canvas.h"

#include <string>

struct TChartTextStyle {
    const TTeeFont* Font = nullptr; // the chart font selected, nil: a plain text
    bool Monochrome = false;
    double Zoom = 1;       // the 3-D zoom factor
    bool ZoomText = false; // the size follows it
};

// With the font's shadow: the shadow first, offset by the positive sizes; a negative size moves
// the text itself instead. With a visible outline the text is a stroked and filled path.
void ChartTextOut(TCanvas* Canvas, int X, int Y, const std::string& Text,
                  const TChartTextStyle& Style);
// The size plus the shadow's.
int ChartTextWidth(TCanvas* Canvas, const std::string& Text, const TTeeFont* Font);
int ChartTextHeight(TCanvas* Canvas, const std::string& Text, const TTeeFont* Font);
// The point size of a zoomed text: 1 to 256 (no chart needs a larger text).
int ZoomedFontSize(int Size, double Zoom);
// At the size the zoom gives (when ZoomText), then back to the canvas' own font.
void ChartZoomedTextOut(TCanvas* Canvas, int X, int Y, const std::string& Text,
                        const TChartTextStyle& Style);
// Along Angle degrees counter-clockwise, with a clear brush.
void ChartRotatedText(TCanvas* Canvas, int X, int Y, int Angle, const std::string& Text,
                      const TChartTextStyle& Style);
