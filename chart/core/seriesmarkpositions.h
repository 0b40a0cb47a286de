// chart/core/seriesmarkpositions.h: where each mark of a series was last drawn, or where the
// user put it (Custom), one optional entry per point index.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/object.h"

#include <memory>
#include <vector>

class TSeriesMarkPosition : public TObject {
public:
    TPoint ArrowFrom{};
    // The arrow keeps starting at the point even when the box was moved.
    bool ArrowFix = false;
    TPoint ArrowTo{};
    // Moved by the user: drawing takes this place instead of the computed one.
    bool Custom = false;
    int Height = 0;
    TPoint LeftTop{};
    int Width = 0;

    TRect Bounds() const
    {
        return TRect{LeftTop.X, LeftTop.Y, LeftTop.X + Width, LeftTop.Y + Height};
    }
    // Every field but ArrowFix.
    void Assign(const TSeriesMarkPosition* Source);
};

class TSeriesMarksPositions : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Nil beyond the list or for an empty slot.
    TSeriesMarkPosition* Get(int Index) const;
    // Stores a copy of Position at Index, the list grown with empty slots.
    void Put(int Index, const TSeriesMarkPosition* Position);
    // The entry at Index, made (not Custom) when the slot is empty; the list grows.
    TSeriesMarkPosition* Ensure(int Index);
    // Empties the slot at Index (a mark not drawn this time); nothing beyond the list.
    void Forget(int Index);
    // Removes the slot of a deleted point; nothing beyond the list.
    void Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Clear() { FItems.clear(); }
    bool HasCustomPositions() const;

private:
    std::vector<std::unique_ptr<TSeriesMarkPosition>> FItems;
};
