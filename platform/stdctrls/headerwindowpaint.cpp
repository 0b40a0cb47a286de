// platform/stdctrls/headerwindowpaint.cpp: the header painted: each item a raised button (sunk
// while pressed) with its text, and the rest of the row.
#include "platform/stdctrls/headerface.h"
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
    for (int I = 0; I < Count(); ++I) {
        const TRect R = ItemRect(I);
        X = R.Right;
        const HDITEM& Item = Items[I];
        unsigned Align = DT_LEFT;
        if ((Item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            Align = DT_RIGHT;
        else if ((Item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            Align = DT_CENTER;
        DrawHeaderFace(DC, R, Item.pszText, Align, I == Pressed && PressedIn);
    }
    DrawHeaderFace(DC, Rect(X, 0, std::max(X, Client.Right) + 2, Client.Bottom), std::string(),
                   DT_LEFT, false);
}

} // namespace header
