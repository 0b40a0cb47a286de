/*
 * Draws the lookup form's status line as a row of raised cells, each with its text vertically
 * centred. Every setter resizes or changes the sections and then repaints.
 */
#include "dataaware/dialogs/wwlookupdlgstatus.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/device.h"

#include <algorithm>

TwwLookupStatusHeader::TwwLookupStatusHeader(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetColor(clBtnFace);
}

void TwwLookupStatusHeader::SetSectionCount(int Value)
{
    // A negative count gives zero sections. New sections start with empty text and width 0.
    FSections.resize(static_cast<std::size_t>(std::max(0, Value)));
    Invalidate();
}

void TwwLookupStatusHeader::SetSections(int Index, const std::string& Value)
{
    // at() throws std::out_of_range for an index outside the sections.
    FSections.at(Index).Text = Value;
    Invalidate();
}

void TwwLookupStatusHeader::SetSectionWidth(int Index, int Value)
{
    FSections.at(Index).Width = Value;
    Invalidate();
}

void TwwLookupStatusHeader::Paint()
{
    TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    const TRect Whole = ClientRect();
    C->FillRect(Whole);
    C->Font()->Assign(Font());
    C->SetBkMode(TRANSPARENT);
    int Left = 0;
    for (std::size_t I = 0; I < FSections.size(); ++I) {
        // The last section takes what is left.
        const int Right = I + 1 == FSections.size() ? Whole.Right : Left + FSections[I].Width;
        TRect Cell{Left, Whole.Top, Right, Whole.Bottom};
        const TRect Text{Cell.Left + 3, Cell.Top + 2, Cell.Right - 3, Cell.Bottom - 2};
        C->DrawEdge(Cell, BDR_RAISEDINNER, BF_RECT);
        // The text is inset 3 horizontally and 2 vertically, and the height of "Wg" is used to
        // centre it vertically.
        C->TextRect(Text, Text.Left, Text.Top + (Text.Height() - C->TextHeight("Wg")) / 2,
                    FSections[I].Text);
        Left = Right;
    }
}
