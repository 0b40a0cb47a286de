// The effect drawing of TEsCustomLabel: shadow and highlight layers, then the text, plain or
// filled with 16 colour bands, composed off screen and copied onto the label's canvas at once.
#include "controls/decor/eslabel.h"
#include "controls/decor/esutil.h"

#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <cmath>

using namespace eslabel;

namespace {

// The colour graduated text is drawn in on the mask, where the bands then replace it.
constexpr TColor MaskColor = 0x00FE08F1;

// Halves to the even neighbour.
int Rnd(double X)
{
    return static_cast<int>(std::nearbyint(X));
}

struct TChannels {
    double Red;
    double Green;
    double Blue;
};

TChannels Split(TColor Color)
{
    Byte R = 0;
    Byte G = 0;
    Byte B = 0;
    esutil::SplitRGB(ColorToRGB(Color), R, G, B);
    return TChannels{double(R), double(G), double(B)};
}

// Start plus rnd(K x Step) per channel; the steps lead from one colour to another, so every
// channel stays a byte.
TColor Blend(const TChannels& Start, const TChannels& Step, double K)
{
    auto Channel = [K](double S, double D) { return static_cast<int>(S) + Rnd(K * D); };
    return RGB(Channel(Start.Red, Step.Red), Channel(Start.Green, Step.Green),
               Channel(Start.Blue, Step.Blue));
}

struct TLayer {
    TColor Color;
    TEsShadeStyle Style;
    int Depth;
    TEsShadeDirection Direction;
};

// How far the layers reach beyond the text: N the least of their offsets and 0, P the greatest
// of them and 0. All is drawn shifted by -N, so that no layer leaves on the left or top.
struct TSpread {
    int N;
    int P;
};

TSpread LayerSpread(const TLayer& Shadow, const TLayer& Highlight)
{
    const int Offsets[] = {Shadow.Depth * DirectionDX(Shadow.Direction),
                           Shadow.Depth * DirectionDY(Shadow.Direction),
                           Highlight.Depth * DirectionDX(Highlight.Direction),
                           Highlight.Depth * DirectionDY(Highlight.Direction)};
    return TSpread{std::min(0, *std::min_element(std::begin(Offsets), std::end(Offsets))),
                   std::max(0, *std::max_element(std::begin(Offsets), std::end(Offsets)))};
}

TLayer ShadowLayer(const TEsCustomSettings& S)
{
    return TLayer{S.ShadowColor(), S.ShadowStyle(), S.ShadowDepth(), S.ShadowDirection()};
}

TLayer HighlightLayer(const TEsCustomSettings& S)
{
    return TLayer{S.HighlightColor(), S.HighlightStyle(), S.HighlightDepth(),
                  S.HighlightDirection()};
}

// What an effect picture is drawn from besides the pixels under a transparent label.
struct TEffectKey {
    TRect R;
    unsigned Flags;
    std::string Text;
    std::string FontName;
    int FontHeight, FontPpi;
    TFontStyles FontStyle;
    TColor FontColor;
    TFontCharset FontCharset;
    TFontPitch FontPitch;
    int FontEscapement, FontOrientation;
    TAlignment Alignment;
    bool Transparent;
    TColor Color;
    TLayer Shadow, Highlight;
    TEsGraduateStyle Graduate;
    TColor GraduateFrom;
};

bool operator==(const TLayer& A, const TLayer& B)
{
    return A.Color == B.Color && A.Style == B.Style && A.Depth == B.Depth &&
           A.Direction == B.Direction;
}

bool operator==(const TEffectKey& A, const TEffectKey& B)
{
    return A.R == B.R && A.Flags == B.Flags && A.Text == B.Text && A.FontName == B.FontName &&
           A.FontHeight == B.FontHeight && A.FontPpi == B.FontPpi && A.FontStyle == B.FontStyle &&
           A.FontColor == B.FontColor && A.FontCharset == B.FontCharset &&
           A.FontPitch == B.FontPitch && A.FontEscapement == B.FontEscapement &&
           A.FontOrientation == B.FontOrientation && A.Alignment == B.Alignment &&
           A.Transparent == B.Transparent && A.Color == B.Color && A.Shadow == B.Shadow &&
           A.Highlight == B.Highlight && A.Graduate == B.Graduate &&
           A.GraduateFrom == B.GraduateFrom;
}

bool SamePixels(TBitmap& A, TBitmap& B)
{
    const TDibImage* X = A.Image();
    const TDibImage* Y = B.Image();
    if (X == nullptr || Y == nullptr)
        return X == Y;
    return X->Width == Y->Width && X->Height == Y->Height && X->BitCount == Y->BitCount &&
           X->Is565 == Y->Is565 && X->Colors == Y->Colors && X->Bits == Y->Bits;
}

} // namespace

// The last picture drawn, with what it was drawn from.
struct TEsCustomLabel::TEffectPicture {
    TEffectKey Key;
    std::unique_ptr<TBitmap> Under; // the pixels under a transparent label
    std::unique_ptr<TBitmap> Picture;
    std::unique_ptr<TBitmap> Reading; // kept to read the pixels under the label into
};

TSize TEsCustomLabel::EffectExtent() const
{
    const TSpread Spread =
        LayerSpread(ShadowLayer(*FCustomSettings), HighlightLayer(*FCustomSettings));
    TBitmap Measure;
    TCanvas* C = Measure.Canvas();
    C->SetFont(Font());
    TRect R = Rect(0, 0, 0, 0);
    C->DrawText(GetLabelText(), R,
                DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | (ShowAccelChar() ? 0 : DT_NOPREFIX));
    return TSize{R.Width() + Spread.P - Spread.N, R.Height() + Spread.P - Spread.N};
}

void TEsCustomLabel::PaintEffects(const TRect& R, unsigned Flags)
{
    const int W = R.Width();
    const int H = R.Height();
    if (W <= 0 || H <= 0)
        return;
    const TEsCustomSettings& S = *FCustomSettings;
    const TLayer Shadow = ShadowLayer(S);
    const TLayer Highlight = HighlightLayer(S);

    // Every layer stays inside on the left and top: all is shifted by -N, and the alignment
    // takes up the spread of the layers.
    const TSpread Spread = LayerSpread(Shadow, Highlight);
    const int N = Spread.N;
    const int P = Spread.P;
    const int A = Alignment() == taCenter ? (P - N) / 2 : Alignment() == taRightJustify ? P - N : 0;

    const TFont* F = Font();
    TEffectKey Key{R,
                   Flags,
                   GetLabelText(),
                   F->Name(),
                   F->Height(),
                   F->PixelsPerInch(),
                   F->Style(),
                   ColorToRGB(F->Color()),
                   F->Charset(),
                   F->Pitch(),
                   F->Escapement(),
                   F->Orientation(),
                   Alignment(),
                   Transparent(),
                   Transparent() ? TColor(0) : ColorToRGB(Color()),
                   Shadow,
                   Highlight,
                   S.GraduateStyle(),
                   S.GraduateFromColor()};
    // A transparent label's picture starts from what lies under it, read into the bitmap kept
    // for it.
    if (!FEffectPicture)
        FEffectPicture = std::make_shared<TEffectPicture>();
    TEffectPicture& Kept = *FEffectPicture;
    std::unique_ptr<TBitmap> Under;
    if (Key.Transparent) {
        Under = Kept.Reading ? std::move(Kept.Reading) : std::make_unique<TBitmap>();
        Under->SetSize(W, H);
        Under->Canvas()->CopyRect(Rect(0, 0, W, H), Canvas(), R);
    }
    // Drawing the layers and the text again gives the same picture as long as all it is drawn
    // from is the same.
    if (Kept.Picture && Kept.Key == Key && (!Under || SamePixels(*Under, *Kept.Under))) {
        Kept.Reading = std::move(Under);
        Canvas()->CopyRect(R, Kept.Picture->Canvas(), Rect(0, 0, W, H));
        return;
    }

    const std::string& Text = Key.Text;
    auto Drawn = std::make_unique<TBitmap>();
    TBitmap& Work = *Drawn;
    Work.SetSize(W, H);
    TCanvas* WC = Work.Canvas();
    WC->CopyRect(Rect(0, 0, W, H), Canvas(), R);
    if (!Transparent()) {
        WC->Brush()->SetColor(Color());
        WC->Brush()->SetStyle(bsSolid);
        WC->FillRect(Rect(0, 0, W, H));
    }
    WC->SetFont(Font());
    WC->Brush()->SetStyle(bsClear);

    const TChannels TextColor = Split(Font()->Color());
    auto DrawLayer = [&](const TLayer& L) {
        const TChannels Start = Split(L.Color);
        TChannels Step{0, 0, 0};
        const bool Copies = L.Style != ssPlain && L.Depth > 1;
        if (Copies && L.Style == ssGraduated)
            Step = TChannels{(TextColor.Red - Start.Red) / (L.Depth - 1),
                             (TextColor.Green - Start.Green) / (L.Depth - 1),
                             (TextColor.Blue - Start.Blue) / (L.Depth - 1)};
        const int DX = DirectionDX(L.Direction);
        const int DY = DirectionDY(L.Direction);
        for (int M = L.Depth; M >= (Copies ? 1 : L.Depth); --M) {
            WC->Font()->SetColor(Blend(Start, Step, L.Depth - M));
            TRect LR = Rect(R.Left + M * DX - N - A, R.Top + M * DY - N, R.Right + M * DX - N - A,
                            R.Bottom + M * DY - N);
            WC->DrawText(Text, LR, Flags);
        }
    };
    DrawLayer(Shadow);
    DrawLayer(Highlight);

    TRect TextRect = Rect(R.Left - N - A, R.Top - N, R.Right - N - A, R.Bottom - N);
    if (S.GraduateStyle() == gsNone) {
        WC->Font()->SetColor(Font()->Color());
        WC->DrawText(Text, TextRect, Flags);
    } else {
        TBitmap Mask;
        Mask.SetSize(W, H);
        TCanvas* MC = Mask.Canvas();
        MC->CopyRect(Rect(0, 0, W, H), WC, Rect(0, 0, W, H));
        MC->SetFont(Font());
        MC->Font()->SetColor(MaskColor);
        MC->Brush()->SetStyle(bsClear);
        MC->DrawText(Text, TextRect, Flags);

        const int TextW = WC->TextWidth(Text);
        const int X0 = Alignment() == taCenter         ? (W - TextW) / 2 - N - A
                       : Alignment() == taRightJustify ? W - P - TextW
                                                       : -N;
        const bool Vertical = S.GraduateStyle() == gsVertical;
        const double Extent = Vertical ? H - 1 : TextW - 1;
        const TChannels From = Split(S.GraduateFromColor());
        const TChannels Step{(TextColor.Red - From.Red) / 15, (TextColor.Green - From.Green) / 15,
                             (TextColor.Blue - From.Blue) / 15};
        const double BandStep = Extent / 15;
        for (int I = 0; I <= 15; ++I) {
            WC->Brush()->SetColor(Blend(From, Step, I));
            WC->Brush()->SetStyle(bsSolid);
            const TRect Band =
                Vertical ? Rect(0, Rnd(I * BandStep) - N, W, Rnd((I + 1) * BandStep) - N)
                         : Rect(X0 + Rnd(I * BandStep), 0, X0 + Rnd((I + 1) * BandStep), H);
            BrushCopy(WC, Band, &Mask, Band, MaskColor);
        }
    }
    Canvas()->CopyRect(R, WC, Rect(0, 0, W, H));
    Kept.Reading = std::move(Kept.Under);
    Kept.Key = std::move(Key);
    Kept.Under = std::move(Under);
    Kept.Picture = std::move(Drawn);
}
