// The painting of TRzLabel: frames, the border band, and the text flat, turned or curved.
#include "controls/decor/rzlabel.h"

#include "platform/rtl/strings.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace rzcommon;

namespace {

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

// The characters of Text, each as its bytes: whole UTF-8 sequences when the text is UTF-8.
std::vector<std::string> Characters(const std::string& Text)
{
    // When the text is not valid UTF-8, each byte counts as one character.
    std::vector<std::string> Result;
    if (!IsValidUtf8(Text)) {
        for (char Ch : Text)
            Result.emplace_back(1, Ch);
        return Result;
    }
    std::size_t I = 0;
    while (I < Text.size()) {
        const std::size_t Start = I;
        char32_t Code = 0;
        // A failed decode still moves on one byte, so the loop always advances.
        if (!DecodeUtf8At(Text, I, Code))
            I = Start + 1;
        Result.push_back(Text.substr(Start, I - Start));
    }
    return Result;
}

} // namespace

TRect TRzLabel::DrawFrame(TCanvas* C, const TRect& R, TFrameStyle Style)
{
    // fsFlat, fsPopup and fsStatus take the label's own colours and BevelWidth; every other style
    // goes to DrawBorder in system colours.
    switch (Style) {
    case fsFlat:
        return DrawSides(C, R, FFlatColor, FBorderSides, FFlatColor);
    case fsPopup:
        return DrawBevel(C, R, FBorderHighlight, FBorderSides, FBevelWidth, FBorderShadow);
    case fsStatus:
        return DrawBevel(C, R, FBorderShadow, FBorderSides, FBevelWidth, FBorderHighlight);
    default:
        return DrawBorder(C, R, Style, FBorderSides);
    }
}

void TRzLabel::Paint()
{
    TCanvas* C = Canvas();
    // Frames nest from the outside in: the black frame lines, the outer frame, the band of
    // BorderWidth rings in BorderColor, then the inner frame. What is left is filled with Color
    // unless the label is transparent.
    TRect R = DrawSides(C, ClientRect(), clBlack, FFrameSides, clBlack);
    R = DrawFrame(C, R, FBorderOuter);
    if (FBorderWidth > 0)
        R = DrawBevel(C, R, FBorderColor, FBorderSides, FBorderWidth, FBorderColor);
    R = DrawFrame(C, R, FBorderInner);
    if (!Transparent()) {
        C->Brush()->SetColor(Color());
        C->Brush()->SetStyle(bsSolid);
        C->FillRect(R);
    }
    // A clear brush, so the text copies do not paint a background over one another.
    C->Brush()->SetStyle(bsClear);
    C->SetFont(Font());
    const std::string Text = DrawnText();
    // Curved text lays itself out from the whole control and the border width, not from the
    // frame-reduced area.
    if (FRotation == roCurve) {
        DrawCurvedText(C, Text);
        return;
    }
    TRect Area = ClientRect();
    // The text area is worked out from the frame widths again, so it must match what was drawn
    // above.
    ShrinkByFrames(Area);
    if (FRotation == roFlat)
        DrawRotatedText(C, Area, Text);
    else
        DrawFlatText(C, Area, Text);
}

void TRzLabel::DrawStyleCopies(const std::function<void(int DX, int DY, TColor Color)>& Copy,
                               int ShadowOffset) const
{
    // Dark and light copies one pixel apart give the raised or recessed look, and LightTextStyle
    // leaves out the shadow-coloured copy. The caller draws the text itself after these.
    switch (FTextStyle) {
    case tsRaised:
        if (!FLightTextStyle)
            Copy(1, 1, FShadowColor);
        Copy(-1, -1, FHighlightColor);
        break;
    case tsRecessed:
        Copy(1, 1, FHighlightColor);
        if (!FLightTextStyle)
            Copy(-1, -1, FShadowColor);
        break;
    case tsShadow:
        Copy(ShadowOffset, ShadowOffset, FShadowColor);
        break;
    case tsNormal:
        break;
    }
}

void TRzLabel::DrawFlatText(TCanvas* C, const TRect& R, const std::string& Text)
{
    const TAlignment Align = Alignment();
    unsigned Flags = DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0u);
    Flags |= Align == taRightJustify ? DT_RIGHT : Align == taCenter ? DT_CENTER : DT_LEFT;
    if (!ShowAccelChar())
        Flags |= DT_NOPREFIX;
    // The layout is measured once, so that every copy keeps its offset from the text.
    TRect Base = R;
    // Spare is the height left below the measured text, less the border width. Bottom layout moves
    // the text down by all of it and centre layout by half. Example: Height 40, BorderWidth 0 and
    // text ending at 16 give Spare 24, so 12 for centre.
    if (Layout() != tlTop) {
        TRect Calc = R;
        C->DrawText(Text, Calc, Flags | DT_CALCRECT);
        const int Spare = Height() - FBorderWidth - Calc.Bottom;
        OffsetRect(Base, 0, Layout() == tlBottom ? Spare : Spare / 2);
    }
    // Room for the copy drawn right of and below the text.
    const int Room = FTextStyle == tsShadow ? FShadowDepth : 1;
    // Right- or bottom-aligned text moves in by Room, so the copy at +Room still fits.
    if (Align == taRightJustify)
        OffsetRect(Base, -Room, 0);
    if (Layout() == tlBottom)
        OffsetRect(Base, 0, -Room);
    auto Copy = [&](int DX, int DY, TColor Color) {
        TRect At = Base;
        OffsetRect(At, DX, DY);
        C->Font()->SetColor(Color);
        C->DrawText(Text, At, Flags);
    };
    // A disabled label draws an embossed grey text instead of its style copies.
    if (!Enabled()) {
        Copy(1, 1, clBtnHighlight);
        Copy(0, 0, clGrayText);
        return;
    }
    DrawStyleCopies(Copy, FShadowDepth);
    Copy(0, 0, FCurrentColor);
}

void TRzLabel::DrawRotatedText(TCanvas* C, const TRect& R, const std::string& Text)
{
    // Step, a quarter of a line height, is how far the anchor moves off the centre along Theta,
    // which is the text's angle plus 90 degrees.
    const int LineHeight = C->TextHeight("Pp");
    const double Step = LineHeight * 0.25;
    const double Theta = Radians(FAngle + 90);
    const int SH = FTextStyle == tsShadow ? FShadowDepth / 2 : 0;
    const int W = C->TextWidth(Text) + SH;
    const int H = LineHeight + SH;
    const TAlignment Align = Alignment();
    const bool Centred = Align == taCenter, Right = Align == taRightJustify;
    int X = Width() / 2, Y = Height() / 2;
    unsigned TextAlign = TA_BASELINE;
    // The right angles anchor to edges of R according to Alignment. Any other angle anchors near
    // the control's centre, with the text centred on its baseline. Example: angle 45 and line
    // height 16 give Step 4 and Theta 135 degrees, so X moves by +3 and Y by +3.
    switch (FAngle) {
    case 0:
        TextAlign = Centred ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP;
        if (Right)
            X = R.Right - W - SH;
        else if (!Centred)
            X = R.Left + SH;
        Y -= H / 2;
        break;
    case 90:
        X -= Rnd(std::cos(Theta) * Step);
        Y = Centred ? R.Bottom - (R.Bottom - W) / 2 : Right ? R.Top + W + SH : R.Bottom - SH;
        break;
    case 180:
        X = Centred ? R.Right - (R.Right - W) / 2 : Right ? R.Left + W : R.Right - SH;
        Y -= H / 4;
        break;
    case 270:
        X -= Rnd(std::cos(Theta) * Step);
        Y = Centred ? (R.Bottom - W) / 2 : Right ? R.Bottom - W - SH : R.Top + SH;
        break;
    default:
        X -= Rnd(std::cos(Theta) * Step);
        Y += Rnd(std::sin(Theta) * Step);
        TextAlign = TA_BASELINE | TA_CENTER;
        break;
    }
    // The turned font is selected for every copy, and the old text alignment is put back at the
    // end.
    const auto Turned = CreateRotatedFont(Font(), FAngle);
    C->SetFont(Turned.get());
    const unsigned OldAlign = C->SetTextAlign(TextAlign);
    auto Copy = [&](int DX, int DY, TColor Color) {
        // Each copy is clipped to R moved by the same offset, so the clip follows the copy.
        TRect Clip = R;
        OffsetRect(Clip, DX, DY);
        C->Font()->SetColor(Color);
        C->TextRect(Clip, X + DX, Y + DY, Text);
    };
    if (!Enabled()) {
        Copy(1, 1, clBtnHighlight);
        Copy(0, 0, clGrayText);
    } else {
        DrawStyleCopies(Copy, SH);
        // A shadowed text moves away from its shadow by as much again.
        const int Back = FTextStyle == tsShadow ? -SH : 0;
        Copy(Back, Back, FCurrentColor);
    }
    C->SetTextAlign(OldAlign);
}

void TRzLabel::DrawCurvedText(TCanvas* C, const std::string& Text)
{
    const int B = FBorderWidth;
    const int W = Width(), H = Height();
    // The centre point places the arc's centre on an edge, a corner or the middle, pulled in by
    // the border width.
    int CX = W / 2, CY = H / 2;
    switch (FCenterPoint) {
    case cpUpperLeft:
        CX = B, CY = B;
        break;
    case cpUpperCenter:
        CY = B;
        break;
    case cpUpperRight:
        CX = W, CY = B;
        break;
    case cpLeftCenter:
        CX = B;
        break;
    case cpCenter:
        break;
    case cpRightCenter:
        CX = W - B;
        break;
    case cpLowerLeft:
        CX = B, CY = H - B;
        break;
    case cpLowerCenter:
        CY = H - B;
        break;
    case cpLowerRight:
        CX = W - B, CY = H - B;
        break;
    }
    const bool HalfWidth =
        FCenterPoint == cpUpperCenter || FCenterPoint == cpLowerCenter || FCenterPoint == cpCenter;
    const bool HalfHeight =
        FCenterPoint == cpLeftCenter || FCenterPoint == cpRightCenter || FCenterPoint == cpCenter;
    // Each radius is half the size along an axis where the centre lies midway and the full size
    // otherwise, less twice the border. Example: 200 by 100 at cpCenter with no border gives
    // centre (100, 50) and radii 100 and 50.
    const int RX = (HalfWidth ? W / 2 : W) - 2 * B;
    const int RY = (HalfHeight ? H / 2 : H) - 2 * B;
    // A label too small for its border has no arc to write on.
    if (RX <= 0 || RY <= 0)
        return;
    const int CharHeight = C->TextHeight("Yy");
    // Each character turns the angle by the width of "w" plus 2 pixels over the horizontal radius,
    // the same step for every character.
    const double Advance = (C->TextWidth("w") + 2) / static_cast<double>(RX);
    const unsigned OldAlign = C->SetTextAlign(TA_BASELINE | TA_CENTER);
    TFont Turned;
    double Alpha = Radians(FAngle);
    for (const std::string& Ch : Characters(Text)) {
        // Characters sit CharHeight inside the ellipse. Alpha 0 is straight above the centre, and
        // as Alpha falls the text runs to the right along the top.
        const int X = CX - Rnd(std::sin(Alpha) * (RX - CharHeight));
        const int Y = CY - Rnd(std::cos(Alpha) * (RY - CharHeight));
        // The font is copied afresh for each character and given that character's own escapement
        // in tenths of a degree, so each character leans with its position on the arc.
        Turned.Assign(Font());
        Turned.SetEscapement(Rnd(Alpha * 1800.0 / std::numbers::pi));
        C->SetFont(&Turned);
        auto Copy = [&](int DX, int DY, TColor Color) {
            C->Font()->SetColor(Color);
            C->TextOut(X + DX, Y + DY, Ch);
        };
        // Unlike flat and turned text, the style copies are drawn here whether or not the label is
        // enabled.
        DrawStyleCopies(Copy, FShadowDepth);
        if (Enabled())
            Copy(0, 0, FCurrentColor);
        else {
            Copy(1, 1, clBtnHighlight);
            Copy(0, 0, clGrayText);
        }
        Alpha -= Advance;
    }
    C->SetTextAlign(OldAlign);
}
