/*
 * Two layout calculations over the visible buttons' slots, with no state and no windows.
 * ArrangeNavButtons flows the buttons along rows or columns from a running cursor and wraps when
 * the next button would pass Extent or asks for a break. SizeNavButtons ignores the extent, splits
 * the buttons into lines only at LineBreak, and divides the client space evenly.
 */
#include "dataaware/dialogs/wwnavarrange.h"

std::vector<TPoint> ArrangeNavButtons(const std::vector<TwwNavSlot>& Slots, TwwNavLayout Layout,
                                      int Extent, int Border)
{
    std::vector<TPoint> Result;
    const bool Rows = Layout == nlHorizontal;
    int X = Border;
    int Y = Border;
    const TwwNavSlot* Previous = nullptr;
    for (const TwwNavSlot& Slot : Slots) {
        const int Along = Rows ? X : Y;
        const int Size = Rows ? Slot.Width : Slot.Height;
        // A button whose cursor is still at Border starts a line, so it never wraps, even when it
        // is wider than Extent.
        const bool FirstOfLine = Along == Border;
        if (!FirstOfLine && (Extent < Along + Size || Slot.LineBreak)) {
            if (Rows) {
                // The new row starts below the previous button, at that button's height. Example:
                // with Border 2, Extent 50 and widths 20, 20, 20, X runs 2, 22, then 42 + 20 = 62
                // passes 50, so the third button goes to (2, 2 + height).
                Y += Previous->Height;
                X = Border;
            } else {
                X += Previous->Width;
                Y = Border;
            }
        }
        Result.push_back(TPoint{X, Y});
        if (Rows)
            X += Slot.Width;
        else
            Y += Slot.Height;
        Previous = &Slot;
    }
    return Result;
}

std::vector<TSize> SizeNavButtons(const std::vector<TwwNavSlot>& Slots, TwwNavLayout Layout,
                                  int Width, int Height, int Border)
{
    // No slots give an empty result.
    std::vector<TSize> Result(Slots.size());
    if (Slots.empty())
        return Result;
    const bool Rows = Layout == nlHorizontal;
    // The space inside the border on both sides.
    const int W = Width - 2 * Border;
    const int H = Height - 2 * Border;
    // The lines: the index of each one's first button.
    std::vector<std::size_t> Starts{0};
    // Starting at index 1 means a LineBreak on the first button makes no empty line.
    for (std::size_t I = 1; I < Slots.size(); ++I)
        if (Slots[I].LineBreak)
            Starts.push_back(I);
    const int Lines = static_cast<int>(Starts.size());
    const int Cross = Rows ? H : W;
    const int Along = Rows ? W : H;
    for (int Line = 0; Line < Lines; ++Line) {
        // The first lines get the remainder. Example: 23 pixels over 3 lines gives 8, 8 and 7.
        const int LineSize = Cross / Lines + (Line < Cross % Lines ? 1 : 0);
        const std::size_t First = Starts[static_cast<std::size_t>(Line)];
        const std::size_t End =
            Line + 1 < Lines ? Starts[static_cast<std::size_t>(Line) + 1] : Slots.size();
        const int N = static_cast<int>(End - First);
        for (int K = 0; K < N; ++K) {
            const int Size = Along / N + (K < Along % N ? 1 : 0);
            Result[First + static_cast<std::size_t>(K)] =
                Rows ? TSize{Size, LineSize} : TSize{LineSize, Size};
        }
    }
    return Result;
}
