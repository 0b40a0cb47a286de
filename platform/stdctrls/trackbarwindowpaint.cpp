// platform/stdctrls/trackbarwindowpaint.cpp: the track bar painted: channel, selection, ticks and
// thumb.
#include "platform/stdctrls/trackbarwindowimpl.h"

#include <vector>

namespace trackbar {

// Painting goes in this order: background, sunken channel, selection, ticks, thumb, focus frame.
// SaveDC and RestoreDC(-1) leave the canvas as it was given.
void TTrackBarWindow::Paint(TCanvas* C)
{
    TRect Client;
    GetClientRect(Wnd, Client);
    const TLayout L = Layout();
    C->SaveDC();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Client);
    TRect Channel = ChannelRect();
    // BF_ADJUST shrinks Channel to the inside of the edge, so the fill below keeps the edge.
    C->DrawEdge(Channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    C->Brush()->SetColor(IsWindowEnabled(Wnd) ? clWindow : clBtnFace);
    C->FillRect(Channel);
    if (Has(TBS_ENABLESELRANGE) && SelEnd > SelStart) {
        // The selection runs between the thumb centres at SelStart and SelEnd, with one more pixel
        // to include the last. With ThumbWidth 11 and a thumb start of 20, From is 25.
        const int From = ThumbStart(L, SelStart) + L.ThumbWidth / 2;
        const int To = ThumbStart(L, SelEnd) + L.ThumbWidth / 2 + 1;
        const TRect Sel = L.Vert ? Rect(Channel.Left, From, Channel.Right, To)
                                 : Rect(From, Channel.Top, To, Channel.Bottom);
        C->Brush()->SetColor(clHighlight);
        C->FillRect(Sel);
    }
    PaintTicks(C, L);
    if (!Has(TBS_NOTHUMB))
        PaintThumb(C, L);
    if (Focused) {
        C->Brush()->SetColor(clBtnFace);
        C->DrawFocusRect(Client);
    }
    C->RestoreDC(-1);
}

void TTrackBarWindow::PaintTicks(TCanvas* C, const TLayout& L)
{
    if (Has(TBS_NOTICKS))
        return;
    // Ticks are drawn at Min, at each value in Tics, and at Upper, all at thumb centres.
    std::vector<int> Values{Min};
    Values.insert(Values.end(), Tics.begin(), Tics.end());
    Values.push_back(Upper());
    C->Pen()->SetColor(clBtnText);
    C->Pen()->SetStyle(psSolid);
    // After begins TickGap past the thumb's far side. Before ends TickGap short of its near side.
    // With ThumbAcross 8, ThumbLength 20, TickGap 2 and TickLength 3, After is 30 and Before is 3.
    const int After = L.ThumbAcross + L.ThumbLength + TickGap;
    const int Before = L.ThumbAcross - TickGap - TickLength;
    for (const int V : Values) {
        const int At = ThumbStart(L, V) + L.ThumbWidth / 2;
        const int Extra = V == Min || V == Upper() ? 1 : 0; // the ends stand out a little
        if (TicksAfter()) {
            // The extra pixel of an end tick always grows away from the thumb: after the tick on
            // the far side, before it on the near side.
            const TRect R = L.Make(At, After, At + 1, After + TickLength + Extra);
            C->Brush()->SetColor(clBtnText);
            C->FillRect(R);
        }
        if (TicksBefore()) {
            const TRect R = L.Make(At, Before - Extra, At + 1, Before + TickLength);
            C->Brush()->SetColor(clBtnText);
            C->FillRect(R);
        }
    }
    // The ends of a selection range are marked by a short tick beside the others.
    if (Has(TBS_ENABLESELRANGE) && SelEnd > SelStart)
        for (const int V : {SelStart, SelEnd}) {
            const int At = ThumbStart(L, V) + L.ThumbWidth / 2;
            // Each selection end is a 3×2 mark beyond the ticks, two pixels clear of them. It goes
            // on the far side when ticks are drawn there, otherwise on the near side.
            const int Across = TicksAfter() ? After + TickLength + 2 : Before - 4;
            C->Brush()->SetColor(clBtnText);
            C->FillRect(L.Make(At - 1, Across, At + 2, Across + 2));
        }
}

void TTrackBarWindow::PaintThumb(TCanvas* C, const TLayout& L)
{
    const int A0 = ThumbStart(L, Pos);
    // A0..A1 run along the bar and C0..C1 across it, both inclusive.
    const int A1 = A0 + L.ThumbWidth - 1; // inclusive ends
    int C0 = L.ThumbAcross;
    int C1 = L.ThumbAcross + L.ThumbLength - 1;
    // The thumb is pointed only when ticks are on exactly one side, and it points towards them.
    const bool Pointed = TicksAfter() != TicksBefore();
    const bool PointBefore = Pointed && TicksBefore();
    // Pixels are worked out as if the point were after (below or right) and mirrored otherwise.
    auto Map = [&](int Along, int Across) {
        if (PointBefore)
            Across = C0 + C1 - Across;
        return L.Vert ? TPoint{Across, Along} : TPoint{Along, Across};
    };
    auto Line = [&](int Along0, int Across0, int Along1, int Across1, TColor Color) {
        C->Pen()->SetColor(Color);
        const TPoint From = Map(Along0, Across0), To = Map(Along1, Across1);
        C->MoveTo(From.X, From.Y);
        C->LineTo(To.X, To.Y);
        // LineTo leaves out its end pixel, so that pixel is set here.
        C->SetPixels(To.X, To.Y, Color);
    };
    const int Half = L.ThumbWidth / 2;
    // Shoulder is where the straight sides end and the point begins. With ThumbWidth 11 and C1 27,
    // Half is 5, Shoulder is 22 and the tip is at A0 + 5, 27.
    const int Shoulder = Pointed ? C1 - Half : C1;
    std::vector<TPoint> Outline{Map(A0, C0), Map(A1, C0), Map(A1, Shoulder)};
    if (Pointed)
        Outline.push_back(Map(A0 + Half, C1));
    Outline.push_back(Map(A0, Shoulder));
    const bool Down = Tracking == Thumb;
    C->Pen()->SetStyle(psSolid);
    // The outline is drawn in the face colour so it blends in. The body turns lighter while it is
    // being dragged.
    C->Pen()->SetColor(clBtnFace);
    C->Brush()->SetColor(Down ? clBtnHighlight : clBtnFace);
    C->Polygon(Outline);
    // The near edges are lit and the far edges are shadowed twice over, giving a raised look.
    Line(A0, C0, A1, C0, clBtnHighlight);
    Line(A0, C0, A0, Shoulder, clBtnHighlight);
    Line(A1, C0, A1, Shoulder, cl3DDkShadow);
    Line(A1 - 1, C0 + 1, A1 - 1, Shoulder, clBtnShadow);
    if (Pointed) {
        Line(A0, Shoulder, A0 + Half, C1, clBtnHighlight);
        Line(A1, Shoulder, A0 + Half, C1, cl3DDkShadow);
        Line(A1 - 1, Shoulder, A0 + Half, C1 - 1, clBtnShadow);
    } else {
        Line(A0, C1, A1, C1, cl3DDkShadow);
        Line(A0 + 1, C1 - 1, A1 - 1, C1 - 1, clBtnShadow);
    }
}

} // namespace trackbar
