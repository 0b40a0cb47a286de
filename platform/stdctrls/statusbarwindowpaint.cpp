// platform/stdctrls/statusbarwindowpaint.cpp: the status bar painted: its parts (or the one simple
// part), owner-drawn ones by the parent, and the size grip.
#include "platform/stdctrls/statusbarwindowimpl.h"
#include "platform/ui/ownerdraw.h"

#include <string>

namespace statusbar {

void TStatusBarWindow::Paint(HDC DC)
{
    DC->SetFont(Font.get());
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(clBtnFace);
    DC->FillRect(Client());
    if (Simple)
        PaintPart(DC, SB_SIMPLEID, SimplePart);
    else
        for (UINT I = 0; I < Parts.size(); ++I)
            PaintPart(DC, I, Parts[I]);
    if (HasGrip())
        PaintGrip(DC);
}

void TStatusBarWindow::PaintPart(HDC DC, UINT Index, const TPart& Part)
{
    TRect R = PartRect(Index);
    if (IsRectEmpty(R))
        return;
    if (Part.Flags & SBT_POPOUT)
        DC->DrawEdge(R, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    else if (!(Part.Flags & SBT_NOBORDERS))
        DC->DrawEdge(R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (Part.Flags & SBT_OWNERDRAW) {
        TDrawItemStruct Draw{};
        Draw.CtlID = CtlID();
        Draw.itemID = Index;
        Draw.itemAction = ODA_DRAWENTIRE;
        Draw.hwndItem = Wnd;
        Draw.hDC = DC;
        Draw.rcItem = R;
        Draw.itemData = static_cast<WPARAM>(Part.Data);
        SendMessage(GetParent(Wnd), WM_DRAWITEM, Draw.CtlID, reinterpret_cast<LPARAM>(&Draw));
        DC->SetFont(Font.get());
        return;
    }
    // Text after a tab is centred, after a second one right-aligned.
    std::string Text = Part.Text;
    unsigned Align = DT_LEFT;
    for (unsigned Next : {DT_CENTER, DT_RIGHT}) {
        if (Text.empty() || Text[0] != '\t')
            break;
        Text.erase(0, 1);
        Align = Next;
    }
    InflateRect(R, -TextMargin, 0);
    DC->Brush()->SetStyle(bsClear);
    DC->DrawText(Text, R, Align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    DC->Brush()->SetStyle(bsSolid);
}

void TStatusBarWindow::PaintGrip(HDC DC)
{
    const TRect G = GripRect();
    // Three pairs of diagonal strokes, light over dark, from the corner outwards.
    for (int Step = 0; Step < 3; ++Step) {
        const int Off = 4 * Step + 2;
        DC->Pen()->SetColor(clBtnShadow);
        for (int Line = 0; Line < 2; ++Line) {
            DC->MoveTo(G.Right - Off - Line, G.Bottom);
            DC->LineTo(G.Right, G.Bottom - Off - Line - 1);
        }
        DC->Pen()->SetColor(clBtnHighlight);
        DC->MoveTo(G.Right - Off - 2, G.Bottom);
        DC->LineTo(G.Right, G.Bottom - Off - 3);
    }
}

} // namespace statusbar
