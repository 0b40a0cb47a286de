/*
 * Manages the off-screen bitmap for a chart frame. Begin hands out the bitmap's canvas, End copies
 * the bitmap to the destination and marks it valid, and TryReuse copies it again until MarkDirty
 * is called. Without buffering, Begin passes drawing straight to the destination and End does
 * nothing.
 */
#include "chart/core/chartframebuffer.h"

#include "chart/core/teemath.h"

#include <algorithm>

void TChartFrameBuffer::SetBuffered(bool Value)
{
    FBuffered = Value;
    if (!Value) {
        FBitmap.reset();
        FDirty = true;
    }
}

TCanvas* TChartFrameBuffer::Begin(TCanvas* Destination, const TRect& R, TRect& Area)
{
    if (!FBuffered) {
        Area = R;
        return Destination;
    }
    // Each side is held to 0..8192, so a huge rectangle costs at most an 8192 by 8192 bitmap.
    const int Width = std::clamp(RectWidth(R), 0, 8192);
    const int Height = std::clamp(RectHeight(R), 0, 8192);
    // A bitmap of the same size is kept and drawn over; only a size change makes a new one and
    // counts an allocation.
    if (FBitmap && (FBitmap->Width() != Width || FBitmap->Height() != Height))
        FBitmap.reset();
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->SetSize(Width, Height);
        ++FAllocations;
    }
    // Drawing into the buffer notifies nobody.
    FBitmap->Canvas()->OnChange = nullptr;
    FBitmap->Canvas()->OnChanging = nullptr;
    Area = Rect(0, 0, Width, Height);
    return FBitmap->Canvas();
}

void TChartFrameBuffer::End(TCanvas* Destination, const TRect& R)
{
    if (!FBuffered || !FBitmap)
        return;
    if (Destination != nullptr)
        Destination->BitBlt(R.Left, R.Top, FBitmap->Width(), FBitmap->Height(), FBitmap->Canvas(),
                            0, 0, SRCCOPY);
    FDirty = false;
}

bool TChartFrameBuffer::TryReuse(TCanvas* Target)
{
    if (FDirty || !FBitmap)
        return false;
    if (Target != nullptr)
        Target->BitBlt(0, 0, FBitmap->Width(), FBitmap->Height(), FBitmap->Canvas(), 0, 0, SRCCOPY);
    return true;
}
