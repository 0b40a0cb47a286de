// platform/stdctrls/headerwindowpaint.cpp: the header painted: each item a raised button (sunk
// while pressed) with its text, and the rest of the row.
#include "platform/stdctrls/headerwindowimpl.h"

#include <algorithm>

namespace header {

void THeaderWindow::Paint(HDC DC)
{
    TRect Client;
    GetClientRect(Wnd, Client);
    DC->SetFont(Font.get());
    DC->Font()->SetColor(clBtnText);
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(Client);
    int X = 0;
    for (int I = 0; I <= Count(); ++I) {
        const bool Rest = I == Count();
        TRect R = Rest ? Rect(X, 0, std::max(X, Client.Right) + 2, Client.Bottom) : ItemRect(I);
        if (!Rest)
            X = R.Right;
        if (R.Width() <= 0)
            continue;
        const bool Down = !Rest && I == Pressed && PressedIn;
        TRect Face = R;
        if (Down) {
            DC->Pen()->SetColor(clBtnShadow);
            DC->Brush()->SetStyle(bsClear);
            DC->Rectangle(Face);
            DC->Brush()->SetStyle(bsSolid);
        } else
            DC->DrawEdge(Face, EDGE_RAISED, BF_RECT | BF_SOFT);
        if (Rest)
            continue;
        const HDITEM& Item = Items[I];
        TRect Text = Rect(R.Left + 6, R.Top + 1, R.Right - 6, R.Bottom - 1);
        if (Down)
            Text = Rect(Text.Left + 1, Text.Top + 1, Text.Right + 1, Text.Bottom + 1);
        unsigned Format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if ((Item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            Format |= DT_RIGHT;
        else if ((Item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            Format |= DT_CENTER;
        if (Text.Width() > 0) {
            DC->Brush()->SetStyle(bsClear);
            DC->DrawText(Item.pszText, Text, Format);
            DC->Brush()->SetStyle(bsSolid);
        }
    }
}

} // namespace header
