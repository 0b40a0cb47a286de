/*
 * Draws a ruler panel and keeps its three indent markers in step with the paragraph of the host
 * rich edit's selection. Each method that needs the edit reaches it through the parent, which must
 * be a TwwRulerHost, and builds a TwwRulerScale from the edit's units and screen resolution.
 * UpdateFromParagraph moves the markers to the paragraph's indents. MarkerDragEnded goes the other
 * way: it snaps the dropped marker through SettleMarkers and writes the resulting indents back.
 * The line length comes either from the printer page less its margins or from the edit's width,
 * and SetWidthFromPrinter resizes the panel and the markers' right limit to match.
 */
#include "dataaware/dialogs/wwrulerpanel.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichprint.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/dialogs/wwrulerhost.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/printers.h"

#include <algorithm>
#include <cmath>

namespace {

int HalfWidth(const TwwTrackIcon* Marker)
{
    // Integer halving; a marker 9 pixels wide gives 4.
    return Marker->Width() / 2;
}

// The printed line in inches: the page less the side margins.
double PrintedLineInches(TwwCustomRichEdit* Edit)
{
    // The printer page width in printer pixels becomes inches by way of twips, at 1440 per inch.
    const TwwPrintPage Page = PrinterPage(Printer()->Handle());
    const double PageInches = PrinterPixelsToTwips(Page.Width, Page.DpiX) / 1440.0;
    const TwwPrintMargins& Margins = *Edit->PrintMargins();
    // Margins are in the edit's units; centimetres are converted to inches, and any other unit is
    // taken as inches. For example, a page of 8.5 inches with margins of 1 and 1 leaves 6.5.
    double MarginInches = Margins.Left() + Margins.Right();
    if (Edit->MeasurementUnits() == muCentimeters)
        MarginInches /= RichCentimetresPerInch;
    return PageInches - MarginInches;
}

} // namespace

TwwRulerPanel::TwwRulerPanel(TComponent* AOwner) : TPanel(AOwner)
{
    // The drawing rectangle starts from the panel's size at construction.
    ResetDrawingRect();
}

void TwwRulerPanel::SetDrawingRect(const TRect& Value)
{
    FDrawingRect = Value;
    Invalidate();
}

void TwwRulerPanel::ResetDrawingRect()
{
    SetDrawingRect(TRect{6, 4, Width() - 6, Height() - 4});
}

void TwwRulerPanel::SetMarkers(TwwTrackIcon* LeftIndent, TwwTrackIcon* RightIndent,
                               TwwTrackIcon* FirstLine)
{
    FLeftMarker = LeftIndent;
    FRightMarker = RightIndent;
    FFirstMarker = FirstLine;
}

void TwwRulerPanel::CreateMarkers(TComponent* Owner)
{
    // The rectangle is copied once, so the markers' limits fit the drawing area as it is at
    // creation.
    const TRect R = FDrawingRect;
    auto Make = [&](const char* Bitmap) {
        auto* Marker = new TwwTrackIcon(Owner);
        Marker->SetParent(this);
        Marker->SetBitmapName(Bitmap);
        const int W = HalfWidth(Marker);
        // The limits apply to the marker's left edge, so its centre runs from R.Left to R.Right.
        Marker->SetMinValue(R.Left - W);
        Marker->SetMaxValue(R.Right - W);
        Marker->OnEndDrag = [this](TObject* Sender) { MarkerDragEnded(Sender); };
        return Marker;
    };
    TwwTrackIcon* Left = Make(RulerUpBitmap);
    // The left marker starts at its minimum and the right marker at its maximum, both hanging near
    // the bottom. The first-line marker starts 10 pixels right of its minimum, just above the top.
    Left->SetBounds(Left->MinValue(), R.Bottom - Left->Height() + 4, Left->Width(), Left->Height());
    TwwTrackIcon* Right = Make(RulerUpBitmap);
    Right->SetBounds(Right->MaxValue(), R.Bottom - Right->Height() + 4, Right->Width(),
                     Right->Height());
    TwwTrackIcon* First = Make(RulerDownBitmap);
    First->SetBounds(First->MinValue() + 10, R.Top - 2, First->Width(), First->Height());
    SetMarkers(Left, Right, First);
}

TwwCustomRichEdit* TwwRulerPanel::RichEdit() const
{
    // The parent is cast on every call; a parent that isn't a host raises EInvalidCast.
    const auto* Host = dynamic_cast<const TwwRulerHost*>(Parent());
    if (Host == nullptr)
        throw EInvalidCast("Invalid class typecast");
    return Host->RulerRichEdit();
}

TwwRulerScale TwwRulerPanel::Scale() const
{
    TwwCustomRichEdit* Edit = RichEdit();
    return TwwRulerScale(Edit->MeasurementUnits(), Edit->ScreenPixelsPerInch());
}

double TwwRulerPanel::LineLength() const
{
    TwwCustomRichEdit* Edit = RichEdit();
    const TwwRulerScale S = Scale();
    if (Edit->UsesPrinterWidth()) {
        const double Inches = PrintedLineInches(Edit);
        // The printed line in inches is given in centimetres when the edit uses them.
        return S.Units() == muCentimeters ? Inches * RichCentimetresPerInch : Inches;
    }
    // In screen mode the line is the edit's width less 12 pixels. For example, 636 pixels at 96
    // ppi in inches gives 624 / 96 = 6.5.
    return (Edit->Width() - 12) / S.PixelsPerUnit();
}

void TwwRulerPanel::Paint()
{
    TPanel::Paint();
    const TwwRulerScale S = Scale();
    const double Length = LineLength();
    TCanvas* C = Canvas();
    const TRect R = FDrawingRect;
    // The frame below draws shadow and black lines on the left and top, and face and highlight
    // colours on the bottom and right.
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWhite);
    C->FillRect(R);

    auto Line = [C](TColor Color, std::initializer_list<TPoint> Points) {
        C->Pen()->SetColor(Color);
        const TPoint* P = Points.begin();
        C->MoveTo(P->X, P->Y);
        for (++P; P != Points.end(); ++P)
            C->LineTo(P->X, P->Y);
    };
    Line(clBtnShadow, {{L - 1, B}, {L - 1, T}, {Rt + 1, T}});
    Line(clBlack, {{L, B}, {L, T + 1}, {Rt + 1, T + 1}});
    Line(clBtnFace, {{L - 1, B}, {Rt + 1, B}, {Rt + 1, T}});
    Line(clBtnHighlight, {{L - 1, B + 1}, {Rt + 2, B + 1}, {Rt + 2, T}});

    const TwwRulerMarks Marks = RulerMarks(S, Length, L, T, B);
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Font());
    for (const TwwRulerNumber& N : Marks.Numbers) {
        const std::string Text = std::to_string(N.Value);
        // Each number is centred on Middle, using integer half the text width and truncating the
        // result.
        C->TextOut(static_cast<int>(std::trunc(N.Middle - C->TextWidth(Text) / 2)), T + 3, Text);
    }
    C->Pen()->SetColor(clBlack);
    for (const TwwRulerTick& Tick : Marks.Ticks) {
        C->MoveTo(Tick.X, Tick.Top);
        C->LineTo(Tick.X, Tick.Bottom);
    }
}

void TwwRulerPanel::SetWidthFromPrinter(TwwCustomRichEdit* Edit)
{
    const double Inches = PrintedLineInches(Edit);
    // The width is the printed line at screen resolution plus 12, so the 6-pixel insets on each
    // side leave the drawing rectangle exactly one line long. For example, 6.5 inches at 96 ppi
    // gives 624 + 12 = 636, and the drawing runs from 6 to 630.
    SetWidth(static_cast<int>(std::trunc(Edit->ScreenPixelsPerInch() * Inches)) + 12);
    ResetDrawingRect();
    // Only the maximum changes; the left edge of the drawing, and so each minimum, stays where it
    // was.
    for (TwwTrackIcon* Marker : {FLeftMarker.Get(), FRightMarker.Get(), FFirstMarker.Get()})
        if (Marker != nullptr)
            Marker->SetMaxValue(FDrawingRect.Right - HalfWidth(Marker));
}

void TwwRulerPanel::UpdateFromParagraph()
{
    // Does nothing until all three markers are set.
    if (!FLeftMarker || !FRightMarker || !FFirstMarker)
        return;
    TwwCustomRichEdit* Edit = RichEdit();
    const TwwRulerScale S = Scale();
    const PARAFORMAT2 Format = ReadRichParagraph(Edit);
    const int L = FDrawingRect.Left;
    // The left marker sits at start indent plus offset and the first-line marker at start indent,
    // each centred by subtracting half its width. For example, a start indent of 720 twips at 96
    // ppi is 48 pixels, a centre at 54.
    FLeftMarker->SetLeft(L + S.TwipsToPixels(Format.dxStartIndent + Format.dxOffset) -
                         HalfWidth(FLeftMarker));
    // The right marker is measured in from the panel's full right edge, not the drawing
    // rectangle's.
    FRightMarker->SetLeft(Width() - S.TwipsToPixels(Format.dxRightIndent) - FRightMarker->Width());
    FFirstMarker->SetLeft(L + S.TwipsToPixels(Format.dxStartIndent) - HalfWidth(FFirstMarker));
}

void TwwRulerPanel::MarkerDragEnded(TObject* Sender)
{
    if (!FLeftMarker || !FRightMarker || !FFirstMarker)
        return;
    TwwRulerMarker Dropped;
    // Any sender other than the three markers is ignored.
    if (Sender == FLeftMarker.Get())
        Dropped = TwwRulerMarker::LeftIndent;
    else if (Sender == FRightMarker.Get())
        Dropped = TwwRulerMarker::RightIndent;
    else if (Sender == FFirstMarker.Get())
        Dropped = TwwRulerMarker::FirstLine;
    else
        return;
    TwwCustomRichEdit* Edit = RichEdit();
    const TwwRulerScale S = Scale();
    TwwTrackIcon* Moved = static_cast<TwwTrackIcon*>(Sender);
    // All three markers are snapped using the moved marker's limits.
    const TwwMarkerLefts Settled =
        SettleMarkers(S, {FLeftMarker->Left(), FRightMarker->Left(), FFirstMarker->Left()}, Dropped,
                      Moved->MinValue(), Moved->MaxValue());
    FLeftMarker->SetLeft(Settled.LeftIndent);
    FRightMarker->SetLeft(Settled.RightIndent);
    FFirstMarker->SetLeft(Settled.FirstLine);

    TwwParagraphChange Change;
    if (Dropped == TwwRulerMarker::RightIndent) {
        const int HalfW = HalfWidth(FRightMarker);
        // The right indent is the pixel gap from the marker to the end of the line, less the
        // gutter and 4. Printer mode measures from the right limit plus a whole marker width;
        // screen mode measures from the edit's width plus half a marker. For example, width 636,
        // half width 4, gutter 0 and left edge 560 give 76 pixels, which is 1140 twips at 96 ppi.
        const int Pixels =
            Edit->UsesPrinterWidth()
                ? FRightMarker->MaxValue() + 2 * HalfW - Edit->GutterWidth() -
                      FRightMarker->Left() - 4
                : Edit->Width() + HalfW - Edit->GutterWidth() - FRightMarker->Left() - 4;
        Change.Parts = {ppRightIndent};
        Change.RightIndent = S.PixelsToTwips(Pixels);
    } else {
        // Each marker is measured from its own minimum. The start indent is the first-line
        // position, and the offset is left minus first, so a left marker further right gives a
        // positive offset (a hanging indent). For example, 48 and 0 pixels at 96 ppi give a start
        // of 0 and an offset of 720.
        const int Left = S.PixelsToTwips(FLeftMarker->Left() - FLeftMarker->MinValue());
        const int First = S.PixelsToTwips(FFirstMarker->Left() - FFirstMarker->MinValue());
        Change.Parts = {ppOffset, ppStartIndent};
        Change.StartIndent = First;
        Change.Offset = Left - First;
    }
    WriteRichParagraph(Edit, Change);
}
