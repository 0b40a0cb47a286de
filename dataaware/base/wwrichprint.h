// dataaware/base/wwrichprint.h: printing a rich edit page by page inside its margins, with a
// header and a footer line on each page. The geometry is worked out apart from the printer, so
// that each axis is converted with its own resolution.
#pragma once

#include "dataaware/base/wwrichedtypes.h"
#include "platform/rtl/geometry.h"

#include <string>

class TCanvas;
class TwwCustomRichEdit;
class TwwPrintMargins;
class TwwRTFHeaderFooter;
using HDC = TCanvas*;

// The sheet and its printable offset in printer pixels, and the pixels per inch along each axis.
struct TwwPrintPage {
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int DpiX = 1;
    int DpiY = 1;

    int TwipsX(int Pixels) const;
    int TwipsY(int Pixels) const;
    int PixelsX(int Twips) const;
    int PixelsY(int Twips) const;
};

// What the printer's device context answers (GETPHYSPAGESIZE, GETPRINTINGOFFSET, LOGPIXELSX/Y).
TwwPrintPage PrinterPage(HDC DC);

// A margin in the control's units as whole twips (2.537 centimetres to the inch).
int MarginTwips(double Value, TwwMeasurementUnits Units);

// The body in twips, relative to the printable area: each margin less the printable offset,
// clamped inside the page.
TRect RichPrintArea(const TwwPrintPage& Page, const TwwPrintMargins& Margins,
                    TwwMeasurementUnits Units);

// In printer pixels: the header from its distance below the page's top to the body's top; the
// footer from half an inch above its bottom to its distance above the page's bottom.
TRect RichHeaderRect(const TwwPrintPage& Page, const TRect& BodyPixels, double VertMargin);
TRect RichFooterRect(const TwwPrintPage& Page, const TRect& BodyPixels, double VertMargin);

// The three texts at the top of Rect (left, centred, right) and the separator below them.
void DrawRichHeader(TCanvas* Canvas, const TwwPrintPage& Page, const TRect& Rect,
                    const std::string& LeftText, const std::string& CenterText,
                    const std::string& RightText, bool LineSeparator);
// The three texts on the bottom of Rect and the separator above them.
void DrawRichFooter(TCanvas* Canvas, const TwwPrintPage& Page, const TRect& Rect,
                    const std::string& LeftText, const std::string& CenterText,
                    const std::string& RightText, bool LineSeparator);

// The whole text of Rich on the printer as a document titled Caption.
void PrintRichEdit(TwwCustomRichEdit* Rich, const std::string& Caption);
