// platform/stdctrls/headerwindowgeometry.cpp: where the header's items and dividers lie, its
// height, and the answers that place it and test a point.
#include "platform/stdctrls/headerwindowimpl.h"

namespace header {

int THeaderWindow::Height() const
{
    return LineHeight(Font.get()) + 6;
}

TRect THeaderWindow::ItemRect(int Index) const
{
    int X = 0;
    for (int I = 0; I < Index; ++I)
        X += Items[I].cxy;
    TRect Client;
    GetClientRect(Wnd, Client);
    return Rect(X, 0, X + Items[Index].cxy, Client.Bottom);
}

// A divider wins over the item under the point, so that a narrow column can still be sized; of
// two dividers at one place (a column of width 0) the right one, so that it can be opened again.
int THeaderWindow::HitTest(const TPoint& P, UINT& Flags) const
{
    Flags = HHT_NOWHERE;
    int X = 0;
    int Over = -1;
    int Divider = -1;
    for (int I = 0; I < Count(); ++I) {
        const int Right = X + Items[I].cxy;
        if (P.X >= X && P.X < Right)
            Over = I;
        if (P.X >= Right - DividerGrip && P.X <= Right + DividerGrip)
            Divider = I;
        X = Right;
    }
    if (Divider >= 0) {
        Flags = HHT_ONDIVIDER;
        return Divider;
    }
    if (Over >= 0) {
        Flags = HHT_ONHEADER;
        return Over;
    }
    if (P.X >= X)
        Flags = HHT_TORIGHT;
    return -1;
}

LRESULT THeaderWindow::HDMLayout(LPARAM Layout) const
{
    auto* Place = reinterpret_cast<HDLAYOUT*>(Layout);
    if (Place == nullptr || Place->prc == nullptr || Place->pwpos == nullptr)
        return 0;
    const int H = (GetWindowLong(Wnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : Height();
    *Place->pwpos = Rect(Place->prc->Left, Place->prc->Top, Place->prc->Right, Place->prc->Top + H);
    Place->prc->Top += H;
    return 1;
}

LRESULT THeaderWindow::HDMHitTest(LPARAM Info) const
{
    auto* Test = reinterpret_cast<HDHITTESTINFO*>(Info);
    if (Test == nullptr)
        return -1;
    Test->iItem = HitTest(Test->pt, Test->flags);
    return Test->iItem;
}

LRESULT THeaderWindow::HDMGetItemRect(int Index, LPARAM Out) const
{
    auto* R = reinterpret_cast<TRect*>(Out);
    if (R == nullptr || !Valid(Index))
        return 0;
    *R = ItemRect(Index);
    return 1;
}

} // namespace header
