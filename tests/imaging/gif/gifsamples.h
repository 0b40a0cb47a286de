// tests/imaging/gif/gifsamples.h: pictures and pixel patterns shared by the codec's tests.
#pragma once

#include "imaging/gif/gifextensions.h"
#include "imaging/gif/gifimage.h"
#include "platform/rtl/stream.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pixels below Colors with runs, repeats and noise, so that strings of every length occur.
inline std::vector<std::uint8_t> SamplePixels(int Width, int Height, int Colors, std::uint32_t Seed)
{
    // The size is computed in std::size_t, so Width * Height is never formed as an int product.
    std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(Width) * Height);
    // Seed 0 still gives a nonzero start: 0 * 2654435761 + 1 = 1. The pixels depend only on Seed
    // and the position.
    std::uint32_t State = Seed * 2654435761u + 1;
    auto Next = [&] {
        // This is a linear congruential step. Only the bits above 16 are returned, because the low
        // bits of such a generator repeat with short periods.
        State = State * 1103515245u + 12345u;
        return State >> 16;
    };
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            // Next() runs once for every pixel, even in ramp tiles, so every tile's random values
            // depend only on the pixel's position.
            const std::uint32_t R = Next();
            std::uint8_t V;
            // Tiles of 7 rows by 13 columns take the three kinds in turn. For example, X = 0..12
            // with Y = 0..6 gives 0 (ramp), X = 13 gives 1 (noise) and X = 26 gives 2 (runs).
            switch ((Y / 7 + X / 13) % 3) {
            case 0:
                // The value rises every 3 columns and is shifted by the row. For example, X = 7, Y
                // = 2 and Colors = 4 give (2 + 2) % 4 = 0.
                V = static_cast<std::uint8_t>((X / 3 + Y) % Colors); // ramps
                break;
            case 1:
                V = static_cast<std::uint8_t>(R % Colors); // noise
                break;
            default:
                // One draw in four breaks in with a random value. Otherwise Y / 5 holds for whole
                // bands of rows, which makes long runs.
                V = static_cast<std::uint8_t>((R % 4 == 0 ? R : Y / 5) % Colors); // runs
                break;
            }
            Pixels[static_cast<std::size_t>(Y) * Width + X] = V;
        }
    return Pixels;
}

// Each entry is 3 bytes built from its byte index and Seed, masked to 0..255. For example, Colors
// 2 and Seed 1 give 11, 48, 85, 122, 159, 196.
inline std::vector<std::uint8_t> SampleColorMap(int Colors, std::uint32_t Seed)
{
    std::vector<std::uint8_t> Map;
    for (int I = 0; I < Colors * 3; ++I)
        Map.push_back(static_cast<std::uint8_t>((I * 37 + Seed * 11) & 0xFF));
    return Map;
}

inline void FillColorMap(TGIFColorMap* Map, const std::vector<std::uint8_t>& Bytes)
{
    // The table is emptied first, so it ends with exactly the colours in Bytes.
    Map->ResetTable();
    // Only complete triples are added, so 1 or 2 trailing bytes are ignored. The first byte of a
    // triple goes into the lowest byte of the colour, so {255, 0, 0} becomes 0x0000FF.
    for (std::size_t I = 0; I + 2 < Bytes.size(); I += 3)
        Map->AppendColor(Bytes[I] | (Bytes[I + 1] << 8) | (Bytes[I + 2] << 16));
}

// A frame of the given pixels appended to Image (the picture grows to hold it).
inline TGIFSubImage* AddSampleFrame(TGIFImage& Image, int Left, int Top, int Width, int Height,
                                    const std::vector<std::uint8_t>& Pixels,
                                    bool Interlaced = false)
{
    auto* Frame = new TGIFSubImage(&Image);
    Image.Images()->Add(Frame);
    // The copy below comes after SetFrameBounds, the call that gives the frame its size.
    Frame->SetFrameBounds(Left, Top, Width, Height);
    Frame->SetInterlaced(Interlaced);
    // Pixels.size() bytes are written with no bound check, so the caller must pass no more than
    // the frame's data holds.
    std::copy(Pixels.begin(), Pixels.end(), Frame->Data());
    return Frame;
}

inline std::string SaveToString(TGIFImage& Image)
{
    TStringStream Stream;
    Image.SaveToStream(&Stream);
    return Stream.DataString();
}

inline void LoadFromString(TGIFImage& Image, const std::string& Bytes)
{
    TStringStream Stream(Bytes);
    Image.LoadFromStream(&Stream);
}

inline std::vector<std::uint8_t> FramePixels(const TGIFSubImage* Frame)
{
    return std::vector<std::uint8_t>(Frame->Data(), Frame->Data() + Frame->DataSize());
}

inline std::vector<std::uint8_t> MapBytes(const TGIFColorMap* Map)
{
    // Each entry is 3 bytes, so a table with Count() 0 gives an empty vector.
    return std::vector<std::uint8_t>(Map->Data(), Map->Data() + 3 * Map->Count());
}

// The same file with every image's data cut into sub-blocks of ChunkSize bytes.
std::string Rechunk(const std::string& Gif, int ChunkSize);
