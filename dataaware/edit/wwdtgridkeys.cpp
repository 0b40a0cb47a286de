// dataaware/edit/wwdtgridkeys.cpp: the keys a picker hands to its grid.
#include "dataaware/edit/wwdtgridkeys.h"

#include "platform/ui/input.h"

bool PickerHandsKeyToGrid(const TwwDTGridKeyIn& In)
{
    const bool Ctrl = In.Shift.Contains(ssCtrl);
    const int SelEnd = In.SelStart + In.SelLength;
    const bool AtStart = In.SelStart == 0;
    const bool AtEnd = SelEnd == In.TextLength;
    const bool WholeSelected = AtStart && AtEnd;
    // Home, End, Left and Right leave only a grid that always shows its editor
    const bool EditorShown = In.AlwaysShowEditor && !In.DroppedDown;
    switch (In.Key) {
    case VK_ESCAPE:
        return !In.Modified;
    case VK_PRIOR:
    case VK_NEXT:
        return !In.DroppedDown && !In.Shift.Contains(ssAlt);
    case VK_UP:
    case VK_DOWN:
        return Ctrl || WholeSelected;
    case VK_INSERT:
        return !In.Shift.Contains(ssShift);
    case VK_DELETE:
        return Ctrl;
    case VK_HOME:
    case VK_LEFT:
        if (!In.Editable)
            return true;
        if (In.Key == VK_LEFT && In.InInspector && AtStart && In.SelLength == 0)
            return true;
        return EditorShown && (Ctrl || AtStart);
    case VK_END:
    case VK_RIGHT:
        if (!In.Editable)
            return true;
        if (In.Key == VK_RIGHT && In.InInspector && AtEnd && In.SelLength == 0)
            return true;
        return EditorShown && (Ctrl || AtEnd);
    default:
        return false;
    }
}

TwwDTWindowKeyOut PickerWindowKey(const TwwDTWindowKeyIn& In)
{
    TwwDTWindowKeyOut Out;
    const bool Enter = In.Key == VK_RETURN;
    const bool Escape = In.Key == VK_ESCAPE;
    // a required field's Delete must reach the picker, which refuses it
    if (In.Key == VK_DELETE && In.RequiredField) {
        Out.Action = TwwDTWindowKeyAction::ToKeyHandler;
        return Out;
    }
    Out.CloseUp = In.Key == VK_TAB && In.DroppedDown;
    // the open calendar takes Enter and Escape, not the form's default or cancel button
    if ((Enter || Escape) && In.DroppedDown) {
        Out.Action = TwwDTWindowKeyAction::ToKeyHandler;
        return Out;
    }
    if (In.InGrid && (Enter || (In.Key == VK_TAB && In.GridTabs))) {
        Out.Action = TwwDTWindowKeyAction::ToGrid;
        return Out;
    }
    // a multi-line edit wants every key: the parent would never see these
    if (In.MultiLine && (Enter || (Escape && !In.Modified)))
        Out.Action = TwwDTWindowKeyAction::OfferToParent;
    return Out;
}
