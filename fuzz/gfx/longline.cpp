// Draws a long line of any text by DrawText, at the left, centred or at the right, in a box placed
// so that what shows lies anywhere along the line, twice (as a cell painted again), and checks
// that what shows is what the line laid out whole draws there (a reading context, even an empty
// one, lays a line out whole).
//
// Input: 1 byte of alignment, 2 bytes of where along the line the surface's left edge lies (in
// 65536ths of the line's width, little-endian), 1 byte of font height; the rest is the text,
// repeated to 2,048 bytes or more.
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int Width = 64;
constexpr int Height = 24;

std::vector<TColor> PixelsOf(const TRasterDevice& Raster)
{
    std::vector<TColor> Pixels;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels.push_back(Raster.Pixel(X, Y));
    return Pixels;
}

void UseFont(TCanvas& C, int FontHeight)
{
    C.Font()->SetName("Arial");
    C.Font()->SetHeight(FontHeight);
    C.Brush()->SetStyle(bsClear);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 5)
        return 0;
    const unsigned Align = Data[0] % 3 == 0 ? DT_LEFT : Data[0] % 3 == 1 ? DT_CENTER : DT_RIGHT;
    const double Along = (Data[1] | (Data[2] << 8)) / 65536.0;
    const int FontHeight = -(4 + Data[3] % 24);
    const std::string Piece = InputText(Data + 4, Size - 4);
    std::string Text;
    while (Text.size() < 2048)
        Text += Piece;

    SetDeterministicFontMetrics(true);
    TFontRequest Request;
    Request.FaceName = "Arial";
    Request.Height = FontHeight;
    const auto Font = TFontInstance::Get(Request);
    const TTextContext Nothing;
    const std::vector<int> Steps = Font->CharSteps(Text, 0, tcAuto, &Nothing);
    long long Length = 0;
    for (const int Step : Steps)
        Length += Step;
    if (Length <= 0 || Length > (1 << 28))
        return 0;
    const int LineWidth = static_cast<int>(Length);
    const int At = static_cast<int>(Along * LineWidth);
    // The box, and where the line starts in it as DrawText places a single line.
    TRect R{-At, 2, Width - 4, Height - 2};
    int X = R.Left;
    if (Align == DT_CENTER) {
        R.Right = LineWidth - At;
        X = R.Left + (R.Width() - LineWidth) / 2;
    } else if (Align == DT_RIGHT) {
        R = TRect{-(1 << 29), 2, LineWidth - At, Height - 2};
        X = R.Right - LineWidth;
    }

    TRasterDevice Whole(Width, Height);
    TCanvas WholeCanvas(&Whole);
    UseFont(WholeCanvas, FontHeight);
    std::vector<std::size_t> Offsets;
    Font->Decode(Text, &Offsets);
    std::vector<int> Dx(Text.size(), 0);
    for (std::size_t I = 0; I < Offsets.size() && I < Steps.size(); ++I)
        Dx[Offsets[I]] = Steps[I];
    WholeCanvas.ExtTextOut(X, R.Top, ETO_CLIPPED, &R, Text, Dx.data(), &Nothing);

    for (int Time = 0; Time < 2; ++Time) {
        TRasterDevice Drawn(Width, Height);
        TCanvas C(&Drawn);
        UseFont(C, FontHeight);
        TRect Box = R;
        C.DrawText(Text, Box, DT_SINGLELINE | DT_NOPREFIX | Align);
        Check(PixelsOf(Drawn) == PixelsOf(Whole));
    }
    return 0;
}
