// dataaware/grid/wwbitmapfilters.cpp: the grid bitmap's image filters.
#include "dataaware/grid/wwbitmapfilters.h"

#include "platform/rtl/clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

namespace wwbitmapfilters {

namespace {

using TTable = std::array<std::uint8_t, 256>;

// Limits any 64-bit result to one channel byte, so 300 gives 255 and -5 gives 0.
std::uint8_t Clamp(std::int64_t V)
{
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(V, 0, 255));
}

// Keeps an index within 0..Count-1, so Count must be at least 1; the callers that reach it with a
// pixel loop either check width and height first or never run their loop when a size is 0.
int ClampIndex(std::int64_t V, int Count)
{
    return static_cast<int>(std::clamp<std::int64_t>(V, 0, Count - 1));
}

// Only the first Width x 3 bytes of each row are mapped, so any padding after the pixels is left
// as it is.
void ApplyTable(const TwwBitmapRows& Rows, const TTable& Table)
{
    for (std::uint8_t* Row : Rows.Row)
        for (int I = 0; I < Rows.Width * 3; ++I)
            Row[I] = Table[Row[I]];
}

// Reads the bytes blue, green, red and packs them as red x 65536 + green x 256 + blue, the layout
// the colour arguments use; bytes 10, 20, 30 give 0x1E140A.
std::uint32_t PixelOrder(const std::uint8_t* P)
{
    return std::uint32_t(P[2]) << 16 | std::uint32_t(P[1]) << 8 | P[0];
}

// The inverse of PixelOrder: the low byte goes to blue, the next to green and the third to red,
// and any top byte is dropped.
void SetPixelOrder(std::uint8_t* P, std::uint32_t Color)
{
    P[0] = static_cast<std::uint8_t>(Color);
    P[1] = static_cast<std::uint8_t>(Color >> 8);
    P[2] = static_cast<std::uint8_t>(Color >> 16);
}

// Each channel is divided by 3 before the sum, so the result never passes 255 (white gives 85 x 3)
// but can lose up to 2; the pixel 2, 2, 2 gives 0.
int Grey(const std::uint8_t* P)
{
    return P[0] / 3 + P[1] / 3 + P[2] / 3;
}

// The nearest whole number (ties to even), kept within a range that later sums cannot
// overflow; not-a-number counts as 0.
std::int64_t Nearest(double V)
{
    if (std::isnan(V))
        return 0;
    constexpr double Limit = 1e15;
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(V, -Limit, Limit)));
}

// Pascal's div: truncating toward zero (as C++ does), spelled out where it matters.
std::int64_t Div(std::int64_t A, std::int64_t B)
{
    return A / B;
}

} // namespace

// Builds one 256-entry table and runs every channel byte through it. With Amount 128 and I = 100
// the table gives 100 + 128 x 155 / 256 = 177. With Amount -128 it gives 100 - 12800 / 256 = 50.
// Amount -256 maps every value to 0, and 256 maps every value to 255.
void Lightness(const TwwBitmapRows& Rows, int Amount)
{
    TTable Table;
    const std::int64_t A = Amount;
    for (int I = 0; I < 256; ++I)
        Table[static_cast<std::size_t>(I)] =
            A <= 0 ? Clamp(I - Div(I * std::abs(A), 256)) : Clamp(I + Div(A * (255 - I), 256));
    ApplyTable(Rows, Table);
}

void Contrast(const TwwBitmapRows& Rows, int Amount)
{
    TTable Table;
    for (int I = 0; I < 256; ++I) {
        // Step grows with the distance from 128, and a negative Amount makes it negative, which
        // pulls values toward 128. With Amount 128, I = 200 gives Step 36 and 236, while I = 56
        // gives Step 36 and 20. Value 127 takes the upper branch, and 128 has Step 0.
        const std::int64_t Step = Div(std::int64_t(std::abs(128 - I)) * Amount, 256);
        Table[static_cast<std::size_t>(I)] = I < 127 ? Clamp(I - Step) : Clamp(I + Step);
    }
    ApplyTable(Rows, Table);
}

void Saturation(const TwwBitmapRows& Rows, int Amount)
{
    const std::int64_t A = Amount;
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X) {
            std::uint8_t* P = Rows.Pixel(X, Y);
            // G is taken from the pixel before its channels are overwritten. Each channel becomes
            // G + A x (P - G) / 256, worked as two truncating divisions. A = 256 gives P back, and
            // A = 512 with G = 100 and P = 150 gives 100 + 300 - 200 = 200.
            const std::int64_t G = Grey(P);
            for (int C = 0; C < 3; ++C)
                P[C] = Clamp(G + Div(A * P[C], 256) - Div(A * G, 256));
        }
}

void AddColor(const TwwBitmapRows& Rows, int Red, int Green, int Blue)
{
    // The arguments are put in blue, green, red order so that table C matches byte C of each
    // pixel.
    const std::array<std::int64_t, 3> Add{Blue, Green, Red};
    std::array<TTable, 3> Tables;
    for (std::size_t C = 0; C < 3; ++C)
        for (int I = 0; I < 256; ++I)
            Tables[C][static_cast<std::size_t>(I)] = Clamp(I + Add[C]);
    for (std::uint8_t* Row : Rows.Row)
        for (int X = 0; X < Rows.Width; ++X)
            for (std::size_t C = 0; C < 3; ++C)
                Row[3 * X + static_cast<int>(C)] = Tables[C][Row[3 * X + static_cast<int>(C)]];
}

void Tint(const TwwBitmapRows& Rows, int Red, int Green, int Blue, TColor Transparent)
{
    const std::array<int, 3> Arg{Blue, Green, Red};
    std::array<TTable, 3> Tables;
    for (std::size_t C = 0; C < 3; ++C) {
        // Half is limited to 0..255 before use, so the net shift runs from -128 (argument 0 or
        // below) to +127. An argument of 256 gives Half 128 and leaves the channel as it is.
        const std::int64_t Half = Clamp(Arg[C] / 2);
        for (int I = 0; I < 256; ++I)
            Tables[C][static_cast<std::size_t>(I)] = Clamp(I + Half - 128);
    }
    const bool Keep = Transparent != clNone;
    // The key is built red-high, like PixelOrder, so a pixel can be compared with Transparent
    // directly; with clNone no pixel is skipped.
    const std::uint32_t Key = Keep ? std::uint32_t(GetRValue(Transparent)) << 16 |
                                         std::uint32_t(GetGValue(Transparent)) << 8 |
                                         GetBValue(Transparent)
                                   : 0;
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X) {
            std::uint8_t* P = Rows.Pixel(X, Y);
            if (Keep && PixelOrder(P) == Key)
                continue;
            for (std::size_t C = 0; C < 3; ++C)
                P[C] = Tables[C][P[C]];
        }
}

void Grayscale(const TwwBitmapRows& Rows)
{
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X) {
            std::uint8_t* P = Rows.Pixel(X, Y);
            P[0] = P[1] = P[2] = static_cast<std::uint8_t>(Grey(P));
        }
}

void Invert(const TwwBitmapRows& Rows)
{
    for (std::uint8_t* Row : Rows.Row)
        for (int I = 0; I < Rows.Width * 3; ++I)
            Row[I] = static_cast<std::uint8_t>(255 - Row[I]);
}

void MaskColor(const TwwBitmapRows& Rows, std::uint32_t Color)
{
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X) {
            std::uint8_t* P = Rows.Pixel(X, Y);
            // Color's top byte is masked off before the compare, because PixelOrder never sets it.
            SetPixelOrder(P, PixelOrder(P) == (Color & 0xFFFFFF) ? 0x000000 : 0xFFFFFF);
        }
}

void ReplaceColor(const TwwBitmapRows& Rows, std::uint32_t NewColor, std::uint32_t OldColor)
{
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X) {
            std::uint8_t* P = Rows.Pixel(X, Y);
            // OldColor's top byte is masked off in the same way, and SetPixelOrder drops
            // NewColor's top byte.
            if (PixelOrder(P) == (OldColor & 0xFFFFFF))
                SetPixelOrder(P, NewColor);
        }
}

void Flip(const TwwBitmapRows& Rows, bool Horizontal)
{
    const int W = Rows.Width, H = Rows.Height();
    if (Rows.Empty())
        return;
    if (Horizontal) {
        // K runs up to the middle column and swaps the 3 bytes at K with those of its mirror
        // column; for W = 4 that is columns 0 with 3, then 1 with 2.
        for (std::uint8_t* Row : Rows.Row)
            for (int K = 0; K <= (W - 1) / 2; ++K)
                std::swap_ranges(Row + 3 * K, Row + 3 * K + 3, Row + 3 * (W - 1 - K));
        return;
    }
    // Holds the pixel bytes of one row, padding excluded, while the top and bottom rows are
    // exchanged through it; for H = 4 that is rows 0 with 3, then 1 with 2.
    std::vector<std::uint8_t> Buffer(static_cast<std::size_t>(W) * 3);
    for (int Y = 0; Y <= (H - 1) / 2; ++Y) {
        std::uint8_t* Top = Rows.Row[static_cast<std::size_t>(Y)];
        std::uint8_t* Bottom = Rows.Row[static_cast<std::size_t>(H - 1 - Y)];
        std::memcpy(Buffer.data(), Top, Buffer.size());
        std::memcpy(Top, Bottom, Buffer.size());
        std::memcpy(Bottom, Buffer.data(), Buffer.size());
    }
}

void Blur(const TwwBitmapRows& Rows, int Amount)
{
    const int W = Rows.Width, H = Rows.Height();
    if (W <= 0 || H <= 0)
        return;
    const std::int64_t A = Amount;
    for (int Y = 0; Y < H; ++Y) {
        // Near an edge the clamped edge row or column is used. With Amount 0 all four neighbours
        // are the pixel itself, so nothing changes.
        const int Up = ClampIndex(Y - A, H), Down = ClampIndex(Y + A, H);
        for (int X = 0; X < W; ++X) {
            const int Left = ClampIndex(X - A, W), Right = ClampIndex(X + A, W);
            const std::uint8_t* Q[4] = {Rows.Pixel(Left, Up), Rows.Pixel(Right, Up),
                                        Rows.Pixel(Left, Down), Rows.Pixel(Right, Down)};
            std::uint8_t* P = Rows.Pixel(X, Y);
            // The shift by 2 truncates the mean, so 10, 11, 11, 11 gives 10.
            for (int C = 0; C < 3; ++C)
                P[C] = static_cast<std::uint8_t>((Q[0][C] + Q[1][C] + Q[2][C] + Q[3][C]) >> 2);
        }
    }
}

void SplitBlur(const TwwBitmapRows& Rows, int Amount)
{
    // Each pass blurs the previous pass's result at a smaller distance; Amount 0 or below does
    // nothing.
    for (int A = Amount; A >= 1; --A)
        Blur(Rows, A);
}

void Sharpen(const TwwBitmapRows& Rows, int Amount)
{
    const int W = Rows.Width, H = Rows.Height();
    if (W <= 0 || H <= 0)
        return;
    // Every pixel is computed from the picture as it was, not from pixels already sharpened.
    TwwPixelBuffer Source = TwwPixelBuffer::CopyOf(Rows);
    const std::int64_t A = Amount;
    for (int Y = 0; Y < H; ++Y) {
        const int Ys[3] = {ClampIndex(Y - A, H), Y, ClampIndex(Y + A, H)};
        for (int X = 0; X < W; ++X) {
            const int Xs[3] = {ClampIndex(X - A, W), X, ClampIndex(X + A, W)};
            std::uint8_t* P = Rows.Pixel(X, Y);
            for (int C = 0; C < 3; ++C) {
                int Sum = 0;
                for (int I = 0; I < 3; ++I)
                    for (int J = 0; J < 3; ++J)
                        if (I != 1 || J != 1)
                            Sum += Source.Row(Ys[I])[3 * Xs[J] + C];
                const int V = Source.Row(Y)[3 * X + C];
                // With V = 100 and eight neighbours of 80, the result is (25600 - 10240) / 128 =
                // 120. In a flat area of value v it is 2v - v = v.
                P[C] = Clamp((256 * V - 16 * Sum) / 128);
            }
        }
    }
}

void Emboss(const TwwBitmapRows& Rows)
{
    const int W = Rows.Width, H = Rows.Height();
    if (W <= 0 || H <= 0)
        return;
    TwwPixelBuffer Source = TwwPixelBuffer::CopyOf(Rows);
    for (int Y = 0; Y < H; ++Y) {
        const std::uint8_t* Below = Source.Row(std::min(Y + 1, H - 1));
        for (int X = 0; X < W; ++X) {
            // Q is read from the copy. On the last row or column the index stays put, so the
            // bottom-right pixel is compared with itself and a flat area becomes (v + 255 - v) / 2
            // = 127.
            const std::uint8_t* Q = Below + 3 * std::min(X + 1, W - 1);
            std::uint8_t* P = Rows.Pixel(X, Y);
            for (int C = 0; C < 3; ++C)
                P[C] = static_cast<std::uint8_t>((P[C] + (255 - Q[C])) / 2);
        }
    }
}

void Spray(const TwwBitmapRows& Rows, int Amount)
{
    const int W = Rows.Width, H = Rows.Height();
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // R is a random reach. The source offset is R minus a random draw bounded by 2R, so it
            // lands roughly within R of the pixel, and then it is clamped to the image.
            const std::int64_t R = ::Random(Amount);
            const int Twice =
                static_cast<int>(std::min<std::int64_t>(2 * R, std::numeric_limits<int>::max()));
            const int NewX = ClampIndex(R + X - ::Random(Twice), W);
            const int NewY = ClampIndex(R + Y - ::Random(Twice), H);
            // The copy is in place, so the source may be a pixel already sprayed earlier in the
            // pass.
            std::memcpy(Rows.Pixel(X, Y), Rows.Pixel(NewX, NewY), 3);
        }
}

void Rotate(const TwwBitmapRows& Rows, TPoint Center, double Angle)
{
    const int W = Rows.Width, H = Rows.Height();
    if (W <= 0 || H <= 0)
        return;
    // A negative coordinate picks the middle, so W = 10 gives 5.
    const std::int64_t CX = Center.X < 0 ? W / 2 : Center.X;
    const std::int64_t CY = Center.Y < 0 ? H / 2 : Center.Y;
    TwwPixelBuffer Source = TwwPixelBuffer::CopyOf(Rows);
    TwwPixelBuffer Result(W, H);
    // The top-left pixel of the unturned picture fills every destination pixel whose source falls
    // outside the image.
    const std::uint8_t* Fill = Source.Row(0);
    // The angle is negated because each destination pixel is mapped back to its source, which
    // takes the inverse turn.
    const double T = -Angle * std::numbers::pi / 180;
    const double Cos = std::cos(T), Sin = std::sin(T);
    for (int R = 0; R < H; ++R) {
        // Doubled coordinates put pixel centres on odd numbers around the centre, so the turn
        // works on whole values; with CY = 5, row 5 gives DY = 1.
        const double DY = 2.0 * R - 2.0 * static_cast<double>(CY) + 1;
        for (int K = 0; K < W; ++K) {
            const double DX = 2.0 * K - 2.0 * static_cast<double>(CX) + 1;
            // Undoes the doubling. At Angle 0, with K = 7 and CX = 5, DX is 5 and (5 - 1) / 2 is
            // 2, so SX = 7 and each pixel maps to itself.
            const std::int64_t SX = CX + Div(Nearest(DX * Cos - DY * Sin) - 1, 2);
            const std::int64_t SY = CY + Div(Nearest(DX * Sin + DY * Cos) - 1, 2);
            const bool Inside = SX >= 0 && SX < W && SY >= 0 && SY < H;
            std::memcpy(Result.Row(R) + 3 * K,
                        Inside ? Source.Row(static_cast<int>(SY)) + 3 * SX : Fill, 3);
        }
    }
    // The loop writes every pixel of Result before it is copied back over the image.
    Result.CopyTo(Rows);
}

void Wave(const TwwBitmapRows& Rows, bool Wrap, double Amplitude, double XPeriod, double YPeriod)
{
    const int W = Rows.Width, H = Rows.Height();
    if (XPeriod == 0 || YPeriod == 0 || W <= 0 || H <= 0)
        return;
    TwwPixelBuffer Source = TwwPixelBuffer::CopyOf(Rows);
    TwwPixelBuffer Result(W, H);
    // A negative place counts back from the far edge; one past it starts again at the near one.
    const auto WrapColumn = [W](std::int64_t C) -> std::int64_t {
        if (C < 0)
            return W - std::abs(C) % W - 1;
        return C >= W ? C % W : C;
    };
    // The result always lies in 0..H-1, so Start + J stays non-negative for the later % H; with H
    // = 10, F = 12 gives 12 % 9 = 3.
    const auto WrapStartRow = [H](std::int64_t F) -> std::int64_t {
        if (F < 0)
            return H - std::abs(F) % H - 1;
        if (F >= H)
            return H > 1 ? F % (H - 1) : 0; // a one-row image has no other row to start on
        return F;
    };
    std::vector<std::int64_t> Shift(static_cast<std::size_t>(H));
    // The column shift depends only on the row, so it is computed once per row rather than once
    // per pixel.
    for (int R = 0; R < H; ++R)
        Shift[static_cast<std::size_t>(R)] = Nearest(Amplitude * std::sin(R / XPeriod));
    for (int K = 0; K < W; ++K) {
        // Start is the row offset for column K.
        std::int64_t Start = Nearest(Amplitude * std::sin(K / YPeriod));
        if (Wrap)
            Start = WrapStartRow(Start);
        for (int J = 0; J < H; ++J) {
            std::int64_t SourceRow = Start + J;
            std::int64_t SourceCol = Shift[static_cast<std::size_t>(J)] + K;
            if (Wrap) {
                SourceRow %= H;
                SourceCol = WrapColumn(SourceCol);
            } else {
                // SourceRow only grows with J, so once it passes the bottom the rest of the column
                // is outside too; those pixels stay white, as Result was made.
                if (SourceRow >= H)
                    break;
                // Sources outside the image are skipped, which leaves those destination pixels
                // white.
                if (SourceRow < 0 || SourceCol < 0 || SourceCol >= W)
                    continue;
            }
            std::memcpy(Result.Row(J) + 3 * K,
                        Source.Row(static_cast<int>(SourceRow)) + 3 * SourceCol, 3);
        }
    }
    Result.CopyTo(Rows);
}

} // namespace wwbitmapfilters
