/*
 * Lets the user drag an aligned bar to resize the neighbouring control that shares its alignment.
 * MouseDown finds that control and works out the largest size allowed, MouseMove turns the
 * pointer's offset into a new size, and MouseUp applies the final size and fires OnMoved. During
 * the drag, rsUpdate applies each size at once, rsNone shows nothing, and other styles draw an
 * inverted bar on the parent's device context. FControl non-null marks a drag in progress. FBarDC,
 * FBarShown and FBarSize keep the drawn bar across calls until HideBar undoes it and releases the
 * context.
 */
#include "platform/stdctrls/splitter.h"

#include "platform/forms/wincontrol.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
    SetParentColor(true);
}

TSplitter::~TSplitter()
{
    // Undoes a bar left from an unfinished drag and releases its context.
    HideBar();
}

TControl* TSplitter::FindResizeControl() const
{
    TWinControl* Up = Parent();
    if (Up == nullptr)
        return nullptr;
    TPoint P;
    switch (Align()) {
    case alLeft:
        // The probe point sits one pixel outside the splitter on the side it sizes: an alLeft
        // splitter at Left 100 probes x 99.
        P = TPoint{Left() - 1, Top()};
        break;
    case alRight:
        P = TPoint{Left() + Width(), Top()};
        break;
    case alTop:
        P = TPoint{Left(), Top() - 1};
        break;
    case alBottom:
        P = TPoint{Left(), Top() + Height()};
        break;
    default:
        return nullptr;
    }
    for (int I = 0; I < Up->ControlCount(); ++I) {
        TControl* C = Up->Controls(I);
        // The first visible sibling with the same alignment that covers the probe point wins.
        if (C != this && C->Visible() && C->Align() == Align() && PtInRect(C->BoundsRect(), P))
            return C;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // FControl is assigned even when no control is found, which clears any earlier target.
    if (Button != mbLeft || (FControl = FindResizeControl()) == nullptr)
        return;
    TWinControl* Up = Parent();
    const TRect Client = Up->ClientRect();
    // Everything aligned along the same axis keeps its size; the rest keeps MinSize.
    FMaxSize = (Horizontal() ? Client.Width() : Client.Height()) - FMinSize;
    for (int I = 0; I < Up->ControlCount(); ++I) {
        const TControl* C = Up->Controls(I);
        if (!C->Visible())
            continue;
        if (Horizontal() && (C->Align() == alLeft || C->Align() == alRight))
            FMaxSize -= C->Width();
        if (!Horizontal() && (C->Align() == alTop || C->Align() == alBottom))
            FMaxSize -= C->Height();
    }
    FOldSize = Horizontal() ? FControl->Width() : FControl->Height();
    FMaxSize += FOldSize;
    // Kept in parent coordinates, since X and Y are relative to the splitter.
    FDownPos = Horizontal() ? Left() + X : Top() + Y;
    FNewSize = FOldSize;
    if (FResizeStyle == rsLine || FResizeStyle == rsPattern)
        ShowBar(FNewSize);
}

int TSplitter::NewSizeAt(int X, int Y) const
{
    const int Pos = Horizontal() ? Left() + X : Top() + Y;
    const int Split = Pos - FDownPos;
    // Dragging 20 pixels away from the near edge adds 20 to an alLeft or alTop control and takes
    // 20 from an alRight or alBottom one. Max is applied first, so MinSize wins when the two
    // cross.
    int Size = (Align() == alLeft || Align() == alTop) ? FOldSize + Split : FOldSize - Split;
    Size = std::min(Size, FMaxSize);
    return std::max(Size, FMinSize);
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FControl == nullptr)
        return;
    const int Size = NewSizeAt(X, Y);
    // An unchanged size skips both resizing and redrawing the bar.
    if (Size == FNewSize)
        return;
    FNewSize = Size;
    if (FResizeStyle == rsUpdate)
        ApplySize(Size);
    else if (FResizeStyle != rsNone)
        ShowBar(Size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (FControl == nullptr)
        return;
    // The final size comes from the release point, not the last move.
    FNewSize = NewSizeAt(X, Y);
    // The inverted bar is undone on the old pixels before the layout moves them. The HideBar
    // inside StopSizing then finds no context and does nothing.
    HideBar();
    ApplySize(FNewSize);
    StopSizing();
    if (OnMoved)
        OnMoved(this);
}

void TSplitter::StopSizing()
{
    HideBar();
    FControl = nullptr;
}

void TSplitter::ApplySize(int Size)
{
    if (FControl == nullptr)
        return;
    switch (Align()) {
    case alLeft:
        FControl->SetWidth(Size);
        break;
    case alTop:
        FControl->SetHeight(Size);
        break;
    case alRight:
        // The far edge stays put: a control at Left 300 and 100 wide goes to Left 280 at size 120.
        FControl->SetBounds(FControl->Left() + FControl->Width() - Size, FControl->Top(), Size,
                            FControl->Height());
        break;
    case alBottom:
        FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - Size,
                            FControl->Width(), Size);
        break;
    default:
        break;
    }
}

// Where the splitter would stand with the control at Size, in the parent's coordinates.
TRect TSplitter::BarRect(int Size) const
{
    // An alRight or alBottom bar moves back as the control grows.
    const int Delta = Size - FOldSize;
    TRect R = BoundsRect();
    if (Align() == alLeft || Align() == alRight)
        OffsetRect(R, Align() == alLeft ? Delta : -Delta, 0);
    else
        OffsetRect(R, 0, Align() == alTop ? Delta : -Delta);
    return R;
}

// The bar is drawn inverted, so drawing it twice takes it away again.
void TSplitter::ShowBar(int Size)
{
    if (Parent() == nullptr || !Parent()->HandleAllocated())
        return;
    // The context is kept across moves and released only by HideBar.
    if (FBarDC == nullptr)
        FBarDC = GetDC(Parent()->Handle());
    if (FBarDC == nullptr)
        return;
    auto Invert = [&](int S) {
        const TRect R = BarRect(S);
        FBarDC->PatBlt(R.Left, R.Top, R.Width(), R.Height(), DSTINVERT);
    };
    // Inverting the old bar again erases it before the new one is drawn.
    if (FBarShown)
        Invert(FBarSize);
    Invert(Size);
    FBarShown = true;
    FBarSize = Size;
}

void TSplitter::HideBar()
{
    if (FBarDC == nullptr)
        return;
    if (FBarShown) {
        const TRect R = BarRect(FBarSize);
        FBarDC->PatBlt(R.Left, R.Top, R.Width(), R.Height(), DSTINVERT);
    }
    FBarShown = false;
    // The context goes back to the parent's window if it still has one, otherwise with 0.
    HWND Wnd = Parent() != nullptr && Parent()->HandleAllocated() ? Parent()->Handle() : 0;
    ReleaseDC(Wnd, FBarDC);
    FBarDC = nullptr;
}

void TSplitter::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(ClientRect());
}

void TSplitter::Resize()
{
    // Only a split cursor is switched to match the shape; any other cursor set on the splitter is
    // kept.
    if (Cursor() == crHSplit || Cursor() == crVSplit)
        SetCursor(Horizontal() ? crHSplit : crVSplit);
    TGraphicControl::Resize();
}
