/*
 * Turns an x position in a list box row into one of four sections laid out left to right with
 * fixed widths, skipping hidden ones, and maps a section plus the editor's switches to what a
 * press, a double-click, the pointer or a chart series event does.
 */
#include "chart/tools/listboxsections.h"

int TListBoxSections::Left(TListBoxSection Section) const
{
    int Result = 0;
    // Hidden sections add nothing: with the icon hidden, Left(lsTitle) is 16 + 26 = 42.
    for (int I = 0; I < Section; ++I)
        if (Visible[static_cast<std::size_t>(I)])
            Result += Widths[static_cast<std::size_t>(I)];
    return Result;
}

TListBoxSection TListBoxSections::At(int X) const
{
    for (int I = 0; I < 4; ++I) {
        const auto Section = static_cast<TListBoxSection>(I);
        const int L = Left(Section);
        // Both bounds are exclusive, so a pixel on a boundary is in no section: with all sections
        // visible, X 26 gives lsNone and X 27 gives lsCheck.
        if (Visible[static_cast<std::size_t>(I)] && X > L &&
            X < L + Widths[static_cast<std::size_t>(I)])
            return Section;
    }
    return lsNone;
}

TListBoxPress ListBoxPressAction(TListBoxSection Section, bool EnableDrag, bool AfterDoubleClick,
                                 bool LeftOnly)
{
    // The check box toggles whatever the other switches say; a drag starts only from the title,
    // only when LeftOnly is true, and never on the press that follows a double-click.
    if (Section == lsCheck)
        return TListBoxPress::ToggleActive;
    if (EnableDrag && Section == lsTitle && !AfterDoubleClick && LeftOnly)
        return TListBoxPress::StartDrag;
    return TListBoxPress::None;
}

TListBoxDoubleClick ListBoxDoubleClickAction(TListBoxSection Section, bool EnableChangeType,
                                             bool EnableChangeColor, bool HasSeriesColor)
{
    if (Section == lsIcon && EnableChangeType)
        return TListBoxDoubleClick::ChangeType;
    // A colour double-click on a series without its own colour ends as None instead of reaching
    // the title case.
    if (Section == lsColor && EnableChangeColor)
        return HasSeriesColor ? TListBoxDoubleClick::ChangeColor : TListBoxDoubleClick::None;
    if (Section == lsTitle)
        return TListBoxDoubleClick::TitleEvent;
    return TListBoxDoubleClick::None;
}

bool ListBoxHandCursor(TListBoxSection Section, bool EnableChangeType, bool EnableChangeColor)
{
    return (Section == lsIcon && EnableChangeType) || (Section == lsColor && EnableChangeColor);
}

TListBoxChartEvent ListBoxChartEventAction(int Code)
{
    // Any code outside 0 to 5 is ignored.
    switch (Code) {
    case 0:
    case 4:
        return TListBoxChartEvent::Refill;
    case 1:
        return TListBoxChartEvent::DeleteRow;
    case 2:
        return TListBoxChartEvent::Retitle;
    case 3:
    case 5:
        return TListBoxChartEvent::Repaint;
    default:
        return TListBoxChartEvent::None;
    }
}
