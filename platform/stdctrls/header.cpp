/*
 * A header control that owns a THeaderSections list and paints each section as a header face at
 * its stored width, left to right. The row past the last section is filled with an empty face. The
 * sections' OnChange invalidates the control, so changes to lines or widths repaint it.
 */
#include "platform/stdctrls/header.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/headerface.h"

#include <algorithm>

THeader::THeader(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>())
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
    SetColor(clBtnFace);
    SetBounds(0, 0, 250, 25);
    FSections->OnChange = [this] { Invalidate(); };
}

void THeader::SetSections(const TStrings* Value)
{
    FSections->Assign(Value);
}

void THeader::Paint()
{
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
    int X = 0;
    for (int I = 0; I < FSections->Count(); ++I) {
        const int Right = X + FSections->Width(I);
        DrawHeaderFace(C, Rect(X, 0, Right, Client.Bottom), FSections->Get(I), DT_LEFT, false);
        X = Right;
    }
    // std::max stops the rectangle from inverting when the sections overflow the client; the extra
    // 2 pixels push the trailing face's right border out of view.
    DrawHeaderFace(C, Rect(X, 0, std::max(X, Client.Right) + 2, Client.Bottom), std::string(),
                   DT_LEFT, false);
}
