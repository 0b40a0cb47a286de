// dataaware/grid/wwgridcelldraw.cpp: the grid's special cells.
#include "dataaware/grid/wwgridcelldraw.h"

#include "dataaware/grid/wwbitmapblob.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/rop.h"
#include "platform/rtl/strings.h"

#include <algorithm>

// Splits on every ';' and keeps empty pieces, so the result always has at least one element: ""
// gives {""}, "Fit Width;Source And" gives {"Fit Width", "Source And"}, and "a;" gives {"a", ""}.
std::vector<std::string> SplitCellParams(const std::string& Params)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    while (true) {
        const std::size_t End = Params.find(';', Start);
        Parts.push_back(Params.substr(Start, End == std::string::npos ? End : End - Start));
        if (End == std::string::npos)
            break;
        Start = End + 1;
    }
    return Parts;
}

// A 10 by 10 box centred in the cell, with odd space rounded toward the left and top: a cell
// spanning 0 to 31 gives X = 10 and a box from 10 to 20.
TRect CheckBoxRect(const TRect& Cell)
{
    const int X = Cell.Left + (Cell.Width() - 10) / 2;
    const int Y = Cell.Top + (Cell.Height() - 10) / 2;
    return TRect{X, Y, X + 10, Y + 10};
}

void DrawGridCheckBox(TCanvas* C, const TRect& Box, bool IsOn, bool ReadOnly,
                      TwwCheckBoxInGridStyle Style)
{
    if (Style != cbStyleXmark) {
        unsigned State = DFCS_BUTTONCHECK;
        if (Style == cbStyleCheckmarkFlat)
            State |= DFCS_FLAT;
        if (ReadOnly)
            State |= DFCS_INACTIVE;
        if (IsOn)
            State |= DFCS_CHECKED;
        // The themed check is drawn over a rectangle one pixel larger at the top-left and two
        // pixels larger at the bottom-right than the box.
        const TRect Grown{Box.Left - 1, Box.Top - 1, Box.Right + 2, Box.Bottom + 2};
        C->DrawFrameControl(Grown, DFC_BUTTON, State);
        return;
    }
    // In the X-mark style the box is a push-button frame, and the X is drawn only when the cell is
    // on.
    C->DrawFrameControl(Box, DFC_BUTTON, DFCS_BUTTONPUSH);
    if (!IsOn)
        return;
    // An X of three-pixel-wide diagonals.
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    // Each pass shifts both diagonals one pixel sideways, so the three passes lay one-pixel lines
    // side by side.
    for (int Off = -1; Off <= 1; ++Off) {
        C->MoveTo(Box.Left + 2 + Off, Box.Top + 2);
        C->LineTo(Box.Right - 2 + Off, Box.Bottom - 2);
        C->MoveTo(Box.Right - 3 + Off, Box.Top + 2);
        C->LineTo(Box.Left + 1 + Off, Box.Bottom - 2);
    }
}

// Names are matched case-insensitively, and an unknown or empty name falls back to SRCCOPY.
std::uint32_t CellCopyMode(const std::string& Name)
{
    struct TMode {
        const char* Name;
        std::uint32_t Rop;
    };
    static const TMode Modes[] = {
        {"Source Copy", SRCCOPY},
        {"Source Paint", SRCPAINT},
        {"Source And", SRCAND},
        {"Source Invert", SRCINVERT},
        {"Source Erase", SRCERASE},
        {"Not Source Copy", NOTSRCCOPY},
        {"Not Source Erase", NOTSRCERASE},
        {"Merge Paint", MERGEPAINT},
    };
    for (const TMode& M : Modes)
        if (SameText(Name, M.Name))
            return M.Rop;
    return SRCCOPY;
}

// The first parameter is the sizing and the second, if present, the copy mode; false only when the
// blob does not load or the picture is empty.
bool DrawBitmapCell(TCanvas* C, const TRect& Cell, std::string_view Blob, const std::string& Params)
{
    TBitmap Picture;
    if (!wwLoadBitmapBlob(Blob, Picture) || Picture.Width() <= 0 || Picture.Height() <= 0)
        return false;
    const std::vector<std::string> Parts = SplitCellParams(Params);
    const std::string Sizing = Parts[0];
    const std::uint32_t Rop = CellCopyMode(Parts.size() > 1 ? Parts[1] : std::string());
    const int CellW = Cell.Width() - 1;
    const int CellH = Cell.Height() - 1;
    int W = Picture.Width();
    int H = Picture.Height();
    if (SameText(Sizing, "Stretch To Fit")) {
        W = CellW;
        H = CellH;
    } else if (SameText(Sizing, "Fit Height")) {
        // Aspect ratio is kept: a 100 by 50 picture in a cell 26 pixels high has CellH = 25, so W
        // = 100 * 25 / 50 = 50.
        W = W * CellH / H;
        H = CellH;
    } else if (SameText(Sizing, "Fit Width")) {
        H = H * CellW / W;
        W = CellW;
    }
    // A result of two pixels or fewer draws nothing, yet the cell still counts as handled.
    if (W <= 2 || H <= 2)
        return true;
    // A larger picture is clipped to the cell less one pixel and anchored at its top-left.
    const int ShownW = std::min(W, CellW);
    const int ShownH = std::min(H, CellH);
    if (W == Picture.Width() && H == Picture.Height()) {
        C->BitBlt(Cell.Left, Cell.Top, ShownW, ShownH, Picture.Canvas(), 0, 0, Rop);
        return true;
    }
    TBitmap Scaled;
    Scaled.SetSize(W, H);
    Scaled.Canvas()->StretchDraw(TRect{0, 0, W, H}, &Picture);
    C->BitBlt(Cell.Left, Cell.Top, ShownW, ShownH, Scaled.Canvas(), 0, 0, Rop);
    return true;
}

// An invalid index or an empty cell draws nothing; otherwise the image is composed on a cell-sized
// bitmap filled with Back, so the whole cell is covered, and it is centred at the list's size when
// not shrunk.
void DrawImageIndexCell(TCanvas* C, const TRect& Cell, TCustomImageList& Images, int Index,
                        TColor Back, bool ShrinkToFit)
{
    if (Index < 0 || Index >= Images.Count() || Cell.Width() <= 0 || Cell.Height() <= 0)
        return;
    TBitmap Image;
    Images.GetBitmap(Index, &Image);
    TBitmap Cellwise;
    Cellwise.SetSize(Cell.Width(), Cell.Height());
    Cellwise.Canvas()->Brush()->SetColor(Back);
    Cellwise.Canvas()->FillRect(TRect{0, 0, Cell.Width(), Cell.Height()});
    if (ShrinkToFit)
        Cellwise.Canvas()->StretchDraw(TRect{0, 0, Cell.Width(), Cell.Height()}, &Image);
    else
        Images.Draw(Cellwise.Canvas(), (Cell.Width() - Images.Width()) / 2,
                    (Cell.Height() - Images.Height()) / 2, Index);
    C->Draw(Cell.Left, Cell.Top, &Cellwise);
}
