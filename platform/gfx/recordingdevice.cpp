/*
 * Records drawing calls instead of drawing them. Each device method calls Add, which appends a
 * TCall holding the name and a copy of the state, then fills in that call's points and parameters
 * and a one-line text description built by the helpers in the anonymous namespace. Lines() returns
 * those texts in call order. Nothing is rasterised, so GetPixel has no answer. StretchBlt is the
 * one call that reads another device, keeping the source pixels it would use.
 */
#include "platform/gfx/recordingdevice.h"

#include "platform/gfx/rop.h"
#include "platform/rtl/convert.h"

namespace {

// Each table is indexed directly by an enum value (pen style, brush style, shape kind, pen mode),
// so its entries follow that enum's order.
const char* const PenStyleNames[] = {"psSolid",      "psDash",  "psDot",        "psDashDot",
                                     "psDashDotDot", "psClear", "psInsideFrame"};
const char* const BrushStyleNames[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                       "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const char* const ShapeNames[] = {"Rectangle", "RoundRect", "Ellipse", "Arc", "Pie", "Chord"};
const char* const PenModeNames[] = {
    "pmBlack",       "pmWhite",      "pmNop",         "pmNot",        "pmCopy",  "pmNotCopy",
    "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
    "pmMask",        "pmNotMask",    "pmXor",         "pmNotXor"};

// A point prints as "(X,Y)" with no spaces; Rc joins two corners with "-", as in (0,0)-(10,5), and
// Points runs points together with no separator, as in (0,0)(5,5).
std::string Pt(const TPoint& P)
{
    return "(" + IntToStr(P.X) + "," + IntToStr(P.Y) + ")";
}

std::string Rc(const TRect& R)
{
    return Pt(R.TopLeft()) + "-" + Pt(R.BottomRight());
}

std::string Points(const std::vector<TPoint>& Pts)
{
    std::string S;
    for (const TPoint& P : Pts)
        S += Pt(P);
    return S;
}

// An unclipped call adds nothing. A clip is printed as its rectangles joined by "+", such as "
// clip=(0,0)-(10,5)+(0,5)-(4,8)". A clip with no rectangles prints "empty", which keeps an empty
// clip apart from no clip.
std::string ClipText(const TRecordingDevice::TCall& Call)
{
    if (!Call.Clipped)
        return "";
    std::string S = " clip=";
    for (std::size_t I = 0; I < Call.ClipRects.size(); ++I)
        S += (I ? "+" : "") + Rc(Call.ClipRects[I]);
    if (Call.ClipRects.empty())
        S += "empty";
    return S;
}

// Always eight hex digits after a "$", so every raster operation prints at the same width.
std::string Hex(std::uint32_t Value)
{
    return "$" + IntToHex(static_cast<unsigned>(Value), 8);
}

} // namespace

// Built as style name, then flags. A geometric pen shows its end cap only when it is square or
// flat. The mix mode is named only when it is not R2_COPYPEN, mapped through Rop2ToPenMode into
// PenModeNames.
std::string DescribePen(const TPenData& Pen, int Rop2)
{
    std::string S = "pen(" + ColorToString(Pen.Color) + "," + IntToStr(Pen.Width) + "," +
                    PenStyleNames[Pen.Style];
    if (Pen.Alternate)
        S += ",alternate";
    if (Pen.Geometric)
        S += std::string(",geometric") + (Pen.EndCap == pecSquare ? ",square"
                                          : Pen.EndCap == pecFlat ? ",flat"
                                                                  : "");
    if (Rop2 != R2_COPYPEN)
        S += std::string(",") + PenModeNames[Rop2ToPenMode(Rop2)];
    return S + ")";
}

std::string DescribeBrush(const TBrushData& Brush)
{
    // A pattern brush is described by its size and mono flag alone; its colour and style are not
    // printed.
    if (Brush.Pattern)
        return std::string("brush(") + (Brush.Pattern->Monochrome ? "mono " : "") + "pattern " +
               IntToStr(Brush.Pattern->Width) + "x" + IntToStr(Brush.Pattern->Height) + ")";
    return "brush(" + ColorToString(Brush.Color) + "," + BrushStyleNames[Brush.Style] + ")";
}

std::string DescribeFont(const TFontRequest& Font, TColor TextColor)
{
    // Only values that differ from the plain defaults add a flag. Any weight from FW_BOLD upward
    // prints as bold. The text colour comes last.
    std::string S = "font(" + Font.FaceName + "," + IntToStr(Font.Height);
    if (Font.Weight >= FW_BOLD)
        S += ",bold";
    if (Font.Italic)
        S += ",italic";
    if (Font.Underline)
        S += ",underline";
    if (Font.StrikeOut)
        S += ",strikeout";
    if (Font.CharSet != DEFAULT_CHARSET)
        S += ",charset " + IntToStr(Font.CharSet);
    if (Font.Escapement != 0)
        S += ",escapement " + IntToStr(Font.Escapement);
    return S + "," + ColorToString(TextColor) + ")";
}

TRecordingDevice::TRecordingDevice(int Width, int Height, int PixelsPerInch)
    : FWidth(Width), FHeight(Height), FPpi(PixelsPerInch)
{
}

// The returned reference is filled in by the caller before it makes any other Add.
TRecordingDevice::TCall& TRecordingDevice::Add(const std::string& Name, const TDeviceState& State)
{
    TCall Call;
    Call.Name = Name;
    Call.State = State;
    // The record keeps no pointer to the caller's region. Clipped and ClipRects hold a copy of its
    // rectangles instead.
    Call.State.Clip = nullptr;
    if (State.Clip) {
        Call.Clipped = true;
        Call.ClipRects = State.Clip->Rects();
    }
    FCalls.push_back(std::move(Call));
    return FCalls.back();
}

// The text lines are copied out, so later calls do not change an earlier result.
std::vector<std::string> TRecordingDevice::Lines() const
{
    std::vector<std::string> Out;
    Out.reserve(FCalls.size());
    for (const TCall& Call : FCalls)
        Out.push_back(Call.Line);
    return Out;
}

void TRecordingDevice::Polyline(const TDeviceState& State, const std::vector<TPoint>& Pts)
{
    TCall& Call = Add("Polyline", State);
    Call.Points = Pts;
    Call.Line =
        "Polyline " + Points(Pts) + " " + DescribePen(State.Pen, State.Rop2) + ClipText(Call);
}

void TRecordingDevice::PolyPolygon(const TDeviceState& State,
                                   const std::vector<std::vector<TPoint>>& Polygons, bool Winding,
                                   bool Fill, bool Stroke)
{
    TCall& Call = Add("PolyPolygon", State);
    std::string S = "PolyPolygon";
    for (const auto& Poly : Polygons) {
        // All polygons are flattened into one point list. PolyCounts keeps each polygon's size, so
        // {(0,0)(4,0)(0,4)} and {(9,9)(9,12)} give 5 points and counts 3, 2.
        Call.Points.insert(Call.Points.end(), Poly.begin(), Poly.end());
        S += " " + Points(Poly);
    }
    for (const auto& Poly : Polygons)
        Call.PolyCounts.push_back(static_cast<int>(Poly.size()));
    Call.Winding = Winding;
    Call.Fill = Fill;
    Call.Stroke = Stroke;
    // The fill mode is printed even when Fill is false. The pen and brush are printed only for the
    // parts that are drawn.
    S += Winding ? " winding" : " alternate";
    if (Stroke)
        S += " " + DescribePen(State.Pen, State.Rop2);
    if (Fill)
        S += " " + DescribeBrush(State.Brush);
    Call.Line = S + ClipText(Call);
}

void TRecordingDevice::Shape(const TDeviceState& State, const TShapeCall& Shape)
{
    TCall& Call = Add(ShapeNames[Shape.Kind], State);
    // The box corners come first. Arc, Pie and Chord, which follow shArc in the kind order, also
    // append their start and end points.
    Call.Points = {Shape.Box.TopLeft(), Shape.Box.BottomRight()};
    Call.Shape = Shape;
    std::string S = std::string(ShapeNames[Shape.Kind]) + " " + Rc(Shape.Box);
    if (Shape.Kind == shRoundRect)
        S += " corner " + IntToStr(Shape.Corner.cx) + "x" + IntToStr(Shape.Corner.cy);
    if (Shape.Kind >= shArc) {
        S += " from " + Pt(Shape.Start) + " to " + Pt(Shape.End);
        Call.Points.push_back(Shape.Start);
        Call.Points.push_back(Shape.End);
    }
    S += " " + DescribePen(State.Pen, State.Rop2);
    // Of these shapes only Arc takes no brush.
    if (Shape.Kind != shArc)
        S += " " + DescribeBrush(State.Brush);
    Call.Line = S + ClipText(Call);
}

void TRecordingDevice::FillRect(const TDeviceState& State, const TRect& R)
{
    TCall& Call = Add("FillRect", State);
    Call.Points = {R.TopLeft(), R.BottomRight()};
    Call.Line = "FillRect " + Rc(R) + " " + DescribeBrush(State.Brush) + ClipText(Call);
}

void TRecordingDevice::PatBlt(const TDeviceState& State, const TRect& R, std::uint32_t Rop)
{
    TCall& Call = Add("PatBlt", State);
    Call.Points = {R.TopLeft(), R.BottomRight()};
    Call.Rop = Rop;
    Call.Line =
        "PatBlt " + Rc(R) + " rop " + Hex(Rop) + " " + DescribeBrush(State.Brush) + ClipText(Call);
}

void TRecordingDevice::StretchBlt(const TDeviceState& State, const TRect& Dest,
                                  const TCanvasDevice& Source, const TRect& Src, std::uint32_t Rop,
                                  int StretchMode)
{
    TCall& Call = Add("StretchBlt", State);
    Call.Points = {Dest.TopLeft(), Dest.BottomRight(), Src.TopLeft(), Src.BottomRight()};
    Call.Rop = Rop;
    Call.StretchMode = StretchMode;
    Call.Src = Src;
    // Source pixels are read only when the raster operation uses them.
    if (RopUsesSource(Rop)) {
        // A reversed rectangle starts at its first pixel, as the raster device reads it.
        TRect Box = Src;
        // A reversed source starts at its first pixel: Src x from 3 to -1 gives Box.Left 0 and
        // Box.Right 4, the same four columns the raster device reads.
        if (Box.Right < Box.Left) {
            Box.Left = Src.Right + 1;
            Box.Right = Src.Left + 1;
        }
        if (Box.Bottom < Box.Top) {
            Box.Top = Src.Bottom + 1;
            Box.Bottom = Src.Top + 1;
        }
        // When the source cannot supply its pixels, any partly filled list is cleared.
        if (Source.ReadPixels(Box, Call.SourcePixels))
            Call.SourceSize = TSize{Box.Width(), Box.Height()};
        else
            Call.SourcePixels.clear();
    }
    Call.Line = "StretchBlt " + Rc(Dest) + " from " + IntToStr(Source.Width()) + "x" +
                IntToStr(Source.Height()) + " " + Rc(Src) + " rop " + Hex(Rop) + " mode " +
                IntToStr(StretchMode) + ClipText(Call);
}

void TRecordingDevice::SetPixel(const TDeviceState& State, int X, int Y, TColor Color)
{
    TCall& Call = Add("SetPixel", State);
    Call.Points = {TPoint{X, Y}};
    Call.Color = Color;
    Call.Line = "SetPixel " + Pt(TPoint{X, Y}) + " " + ColorToString(Color) + ClipText(Call);
}

// No pixels are stored, so every position reports CLR_INVALID.
TColor TRecordingDevice::GetPixel(int, int) const
{
    return CLR_INVALID;
}

void TRecordingDevice::TextOut(const TDeviceState& State, const TDeviceText& Text)
{
    TCall& Call = Add("TextOut", State);
    Call.Points = {Text.Origin};
    Call.Text = Text.Text;
    Call.DeviceText = Text;
    std::string S = "TextOut " + Pt(Text.Origin) + " \"" + Text.Text + "\" " +
                    DescribeFont(State.Font, State.TextColor);
    // The background colour is printed only in OPAQUE mode; any other mode prints "transparent".
    S += State.BkMode == OPAQUE ? " opaque " + ColorToString(State.BkColor) : " transparent";
    if (Text.CharExtra)
        S += " extra " + IntToStr(Text.CharExtra);
    // The ETO rectangle is printed once for each flag set, so with both flags it appears twice.
    if (Text.Options & ETO_OPAQUE)
        S += " eto_opaque " + Rc(Text.Rect);
    if (Text.Options & ETO_CLIPPED)
        S += " eto_clipped " + Rc(Text.Rect);
    Call.Line = S + ClipText(Call);
}
