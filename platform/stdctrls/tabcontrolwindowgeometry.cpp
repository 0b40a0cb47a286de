// platform/stdctrls/tabcontrolwindowgeometry.cpp: where the tab control's tabs, arrows and
// display area lie, in one row that scrolls or in several.
#include "platform/gfx/imagelist.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/tabcontrolwindowimpl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tabcontrol {

int LabelWidth(TCanvas* DC, const std::string& Text)
{
    // DT_CALCRECT measures without drawing, growing R from an empty rectangle to fit the text.
    TRect R = Rect(0, 0, 0, 0);
    DC->DrawText(Text, R, DT_CALCRECT | DT_SINGLELINE);
    return R.Width();
}

int TTabWindow::TabHeight() const
{
    const int Picture = Images != nullptr ? Images->Height() : 0;
    // A tab is as tall as the taller of a text line and an image, plus 6 pixels.
    return std::max(LineHeight(Font.get()), Picture) + 6;
}

int TTabWindow::TabWidth(const TTab& Tab) const
{
    // The 1x1 device exists only to give a canvas carrying the font for measuring.
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font.get());
    // For example, text 40 wide gives 40 + 12 + 3 = 55, and a 16-wide image makes it 74.
    int Width = LabelWidth(&Canvas, Tab.Text) + 2 * TabPadding + TabEdges;
    if (Images != nullptr && Tab.Image >= 0)
        Width += Images->Width() + 3;
    return Width;
}

void TTabWindow::Layout()
{
    const TRect C = Client();
    const int Height = TabHeight();
    // The room is at least 1 pixel, so a tiny window still lays out.
    const int Room = std::max(1, C.Width() - 2 * Margin);
    std::vector<int> Widths;
    int Total = 0;
    for (const TTab& Tab : Tabs) {
        Widths.push_back(TabWidth(Tab));
        Total += Widths.back();
    }
    Rows = 1;
    Overflow = false;
    if (!Has(TCS_MULTILINE)) {
        // A row a little too wide gives up as much of the room its tabs' edge lines take from
        // the captions' margins as it must to fit, rather than hide tabs behind the arrows.
        const int N = static_cast<int>(Widths.size());
        if (Total > Room && Total - TabEdges * N <= Room) {
            // Example: with Room 200 and 4 tabs totalling 210, the total without edges is 198,
            // which fits. Cut = min(3, 13/4) = 3, so the total becomes 198. A total of 203 instead
            // gives Cut 1 and a total of 199.
            const int Cut = std::min(TabEdges, (Total - Room + N - 1) / N);
            for (int& Width : Widths)
                Width -= Cut;
            Total -= Cut * N;
        }
        Overflow = Total > Room;
        // When everything fits, scrolling resets and the row starts at the first tab.
        if (!Overflow)
            First = 0;
        // The clamp keeps First inside the tabs after deletions.
        First = std::clamp(First, 0, std::max(0, Count() - 1));
        int X = Margin;
        for (int I = 0; I < Count(); ++I) {
            Tabs[I].Row = 0;
            // Tabs scrolled away get an empty rectangle, which painting and hit testing skip. Tabs
            // after First may run past the room, and Paint cuts them off where the arrows start.
            if (I < First) {
                Tabs[I].Rect = TRect{};
                continue;
            }
            Tabs[I].Rect = Rect(X, 0, X + Widths[I], Height);
            X += Widths[I];
        }
    } else {
        // Rows filled in order, then each stretched to the full width when there are several.
        std::vector<std::vector<int>> Lines(1);
        int X = 0;
        for (int I = 0; I < Count(); ++I) {
            // The X > 0 test lets a tab wider than the room sit alone on its line instead of
            // leaving an empty line.
            if (X > 0 && X + Widths[I] > Room) {
                Lines.emplace_back();
                X = 0;
            }
            Lines.back().push_back(I);
            X += Widths[I];
        }
        Rows = static_cast<int>(Lines.size());
        int SelLine = 0;
        for (int L = 0; L < Rows; ++L)
            for (int I : Lines[L])
                if (I == Cur)
                    SelLine = L;
        for (int L = 0; L < Rows; ++L) {
            int Used = 0;
            for (int I : Lines[L])
                Used += Widths[I];
            const int Extra = Rows > 1 ? Room - Used : 0;
            const int N = static_cast<int>(Lines[L].size());
            int Left = Margin;
            for (int K = 0; K < N; ++K) {
                const int I = Lines[L][K];
                // The extra width is shared out, with the first Extra % N tabs getting one more
                // pixel: Extra 7 over 3 tabs gives 3, 2 and 2.
                const int W = Widths[I] + Extra / N + (K < Extra % N ? 1 : 0);
                Tabs[I].Row = (L - SelLine + Rows) % Rows;
                Tabs[I].Rect = Rect(Left, 0, Left + W, Height);
                Left += W;
            }
        }
    }
    // Rows stack away from the frame: row 0 touches it.
    const int FrameTop = TabsHeight();
    for (TTab& Tab : Tabs) {
        if (IsRectEmpty(Tab.Rect))
            continue;
        // Example with the tabs on top, Height 20 and 2 rows: FrameTop is 2 + 40 + 2 = 44. Row 0
        // spans 24 to 44, and row 1, being 22 tall, spans 2 to 24.
        const int Away = Tab.Row * Height + std::max(0, Tab.Row - 1) * Margin;
        const int Top =
            Bottom() ? C.Height() - FrameTop + Away : FrameTop - Away - RowHeight(Tab.Row);
        Tab.Rect.Top = Top;
        Tab.Rect.Bottom = Top + RowHeight(Tab.Row);
    }
}

TRect TTabWindow::FrameRect() const
{
    TRect R = Client();
    if (Bottom())
        R.Bottom -= TabsHeight();
    else
        R.Top += TabsHeight();
    return R;
}

TRect TTabWindow::DisplayRect(const TRect& Window) const
{
    TRect R = Window;
    if (Bottom())
        R.Bottom -= TabsHeight();
    else
        R.Top += TabsHeight();
    // This is the same cut as FrameRect, applied to the given rectangle and then moved PageInset
    // inward.
    InflateRect(R, -PageInset, -PageInset);
    return R;
}

TRect TTabWindow::ArrowRect(bool Right) const
{
    const TRect C = Client();
    const int Height = TabHeight() - 2;
    // The arrows are TabHeight - 2 tall and sit at the right end of the strip, 2 pixels in from
    // its outer edge.
    const int Top = Bottom() ? C.Height() - TabsHeight() + 2 : TabsHeight() - Height - 2;
    const int Left = C.Width() - (Right ? ArrowWidth : 2 * ArrowWidth);
    return Rect(Left, Top, Left + ArrowWidth, Top + Height);
}

TRect TTabWindow::DrawnRect(int Index) const
{
    TRect R = Tabs[Index].Rect;
    // The selected tab is drawn 2 pixels wider on each side and 2 pixels farther from the frame;
    // buttons do not grow.
    if (Index == Cur && !Buttons()) {
        InflateRect(R, 2, 0);
        if (Bottom())
            R.Bottom += 2;
        else
            R.Top -= 2;
    }
    return R;
}

int TTabWindow::HitTest(TPoint P) const
{
    // The arrows take priority over any tab beneath them.
    if (Overflow && (PtInRect(ArrowRect(false), P) || PtInRect(ArrowRect(true), P)))
        return -1;
    // The selected tab is tested first with its larger drawn rectangle, because it overlaps its
    // neighbours.
    if (Valid(Cur) && !IsRectEmpty(Tabs[Cur].Rect) && PtInRect(DrawnRect(Cur), P))
        return Cur;
    for (int I = 0; I < Count(); ++I)
        if (!IsRectEmpty(Tabs[I].Rect) && PtInRect(Tabs[I].Rect, P))
            return I;
    return -1;
}

void TTabWindow::EnsureVisible(int Index)
{
    if (!Valid(Index) || Has(TCS_MULTILINE))
        return;
    Layout();
    if (!Overflow)
        return;
    // Scrolling left jumps straight to Index. Scrolling right advances one tab at a time, laying
    // out again each step, until the tab's right edge clears the arrows or it becomes the first
    // tab shown.
    if (Index < First) {
        First = Index;
    } else {
        const int Limit = Client().Width() - 2 * ArrowWidth;
        while (First < Index && Tabs[Index].Rect.Right > Limit) {
            ++First;
            Layout();
        }
    }
    Layout();
}

} // namespace tabcontrol
