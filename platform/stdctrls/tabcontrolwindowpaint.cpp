// platform/stdctrls/tabcontrolwindowpaint.cpp: the tab control painted: its frame, its tabs or
// buttons with their images and labels, and the arrows of an overflowing row.
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/tabcontrolwindowimpl.h"

#include <algorithm>

namespace tabcontrol {

void TTabWindow::PaintLabel(TCanvas* DC, int Index, TRect R)
{
    const TTab& Tab = Tabs[Index];
    const bool Enabled = IsWindowEnabled(Wnd);
    const int TextWidth = LabelWidth(DC, Tab.Text);
    int Width = TextWidth;
    const bool Picture = Images != nullptr && Tab.Image >= 0 && Tab.Image < Images->Count();
    if (Picture)
        Width += Images->Width() + 3;
    int X = R.Left + (R.Width() - Width) / 2;
    const int Y = R.Top + (R.Height() - DC->TextHeight("Ag")) / 2;
    if (Picture) {
        Images->Draw(DC, X, R.Top + (R.Height() - Images->Height()) / 2, Tab.Image, Enabled);
        X += Images->Width() + 3;
    }
    const int TextHeight = DC->TextHeight("Ag");
    auto Label = [&](int Left, int Top) {
        TRect Where = Rect(Left, Top, Left + TextWidth, Top + TextHeight);
        DC->DrawText(Tab.Text, Where, DT_SINGLELINE);
    };
    DC->Brush()->SetStyle(bsClear);
    if (!Enabled) {
        DC->Font()->SetColor(clBtnHighlight);
        Label(X + 1, Y + 1);
        DC->Font()->SetColor(clBtnShadow);
    } else {
        DC->Font()->SetColor(Has(TCS_HOTTRACK) && Index == Hot ? clHotLight : clBtnText);
    }
    Label(X, Y);
    DC->Brush()->SetStyle(bsSolid);
    if (Index == Cur && Focused && !Has(TCS_FOCUSNEVER)) {
        // A line of the tab's face between the dotted frame and the letters, even where the
        // letters fill their whole cell, and another between the frame and the tab's edges.
        TRect Focus = Rect(X - 3, std::max(R.Top + 1, Y - 2), X + TextWidth + 3,
                           std::min(R.Bottom - 1, Y + TextHeight + 2));
        DC->DrawFocusRect(Focus);
    }
}

void TTabWindow::PaintButton(TCanvas* DC, int Index)
{
    TRect R = Tabs[Index].Rect;
    InflateRect(R, -1, -1);
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(R);
    TRect Edge = R;
    DC->DrawEdge(Edge, Index == Cur ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (Index == Cur)
        OffsetRect(R, 1, 1);
    PaintLabel(DC, Index, R);
}

bool TTabWindow::SideBehind(int Index, int X, bool Left) const
{
    for (int I = 0; I < Count(); ++I) {
        if (I == Cur || Tabs[I].Row != Tabs[Index].Row + 1 || IsRectEmpty(Tabs[I].Rect))
            continue;
        const TRect Behind = DrawnRect(I);
        if ((Left ? Behind.Left : Behind.Right) == X)
            return true;
    }
    return false;
}

void TTabWindow::PaintTab(TCanvas* DC, int Index)
{
    const TRect R = DrawnRect(Index);
    const bool Selected = Index == Cur;
    // The selected tab runs into the frame, over its edge.
    TRect Fill = R;
    if (Selected) {
        if (Bottom())
            Fill.Top -= 2;
        else
            Fill.Bottom += 2;
    }
    if (!Selected) {
        if (Bottom())
            Fill.Bottom -= 2;
        else
            Fill.Top += 2;
    }
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(Rect(Fill.Left + 1, Fill.Top, Fill.Right - 1, Fill.Bottom));
    const int L = Fill.Left, Rt = Fill.Right - 1;
    // A tab in a row beyond the first runs its sides on past the gap to where the next row's
    // tabs round their corners, so the rows' outlines join; the nearer rows paint over the rest.
    const int Join = !Selected && Tabs[Index].Row > 0 ? 4 : 0;
    // Where the side of a tab behind comes to a corner, the corner is square: cut, it would
    // leave a notch of face between that side and this tab's edge.
    const bool SquareLeft = !Selected && SideBehind(Index, Fill.Left, true);
    const bool SquareRight = !Selected && SideBehind(Index, Fill.Right, false);
    if (!Bottom()) {
        const int T = Fill.Top, B = Fill.Bottom - 1;
        DC->Pen()->SetColor(clBtnHighlight);
        DC->MoveTo(L, B + Join);
        if (SquareLeft) {
            DC->LineTo(L, T);
        } else {
            DC->LineTo(L, T + 2);
            DC->LineTo(L + 2, T);
        }
        DC->LineTo(Rt - 1, T);
        DC->Pen()->SetColor(clBtnShadow);
        DC->MoveTo(Rt - 1, SquareRight ? T : T + 1);
        DC->LineTo(Rt - 1, B + 1 + Join);
        DC->Pen()->SetColor(cl3DDkShadow);
        DC->MoveTo(Rt, SquareRight ? T : T + 2);
        DC->LineTo(Rt, B + 1 + Join);
    } else {
        const int T = Fill.Top, B = Fill.Bottom - 1;
        DC->Pen()->SetColor(clBtnHighlight);
        DC->MoveTo(L, T - Join);
        DC->LineTo(L, SquareLeft ? B : B - 1);
        DC->Pen()->SetColor(clBtnShadow);
        DC->MoveTo(L + 1, B - 1);
        DC->LineTo(Rt - 1, B - 1);
        DC->MoveTo(Rt - 1, T - Join);
        DC->LineTo(Rt - 1, B - 1);
        DC->Pen()->SetColor(cl3DDkShadow);
        DC->MoveTo(SquareLeft ? L + 1 : L + 2, B);
        if (SquareRight) {
            DC->LineTo(Rt + 1, B);
        } else {
            DC->LineTo(Rt - 1, B);
            DC->LineTo(Rt + 1, B - 2);
        }
        DC->MoveTo(Rt, T - Join);
        DC->LineTo(Rt, SquareRight ? B : B - 1);
    }
    // The caption is centred on the face inside the edge lines, which for the chosen tab runs
    // down to the page; in a row beyond the first it leaves out where the chosen tab rises.
    const int Risen = Tabs[Index].Row > 0 ? Margin : 0;
    const TRect Face = Bottom() ? Rect(L + 1, R.Top + Risen, Rt - 1, Fill.Bottom - 2)
                                : Rect(L + 1, Fill.Top + 1, Rt - 1, R.Bottom - Risen);
    PaintLabel(DC, Index, Face);
}

void TTabWindow::Paint(TCanvas* DC)
{
    Layout();
    const TRect C = Client();
    DC->SetFont(Font.get());
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(C);
    if (!Buttons()) {
        TRect Frame = FrameRect();
        DC->DrawEdge(Frame, EDGE_RAISED, BF_RECT);
    }
    // An overflowing row is cut where the arrows begin.
    const int Limit = Overflow ? C.Width() - 2 * ArrowWidth : C.Width();
    // The farthest row first, so each row covers what the row behind it runs into its gap.
    for (int Row = Rows - 1; Row >= 0; --Row)
        for (int I = 0; I < Count(); ++I) {
            if (I == Cur || Tabs[I].Row != Row || IsRectEmpty(Tabs[I].Rect) ||
                Tabs[I].Rect.Left >= Limit)
                continue;
            if (Buttons())
                PaintButton(DC, I);
            else
                PaintTab(DC, I);
            DC->SetFont(Font.get());
        }
    if (Valid(Cur) && !IsRectEmpty(Tabs[Cur].Rect) && Tabs[Cur].Rect.Left < Limit) {
        if (Buttons())
            PaintButton(DC, Cur);
        else
            PaintTab(DC, Cur);
    }
    if (Overflow) {
        // What lies under the arrows, then the arrows themselves.
        TRect Under = Rect(Limit, 0, C.Width(), TabsHeight());
        if (Bottom())
            Under = Rect(Limit, C.Height() - TabsHeight() + 2, C.Width(), C.Height());
        DC->Brush()->SetColor(clBtnFace);
        DC->FillRect(Under);
        const bool AtStart = First == 0;
        const bool AtEnd = Tabs.empty() || Tabs.back().Rect.Right <= Limit;
        DC->DrawFrameControl(ArrowRect(false), DFC_SCROLL,
                             DFCS_SCROLLLEFT | (AtStart ? unsigned(DFCS_INACTIVE) : 0u));
        DC->DrawFrameControl(ArrowRect(true), DFC_SCROLL,
                             DFCS_SCROLLRIGHT | (AtEnd ? unsigned(DFCS_INACTIVE) : 0u));
    }
}

} // namespace tabcontrol
