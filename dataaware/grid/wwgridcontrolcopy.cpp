// dataaware/grid/wwgridcontrolcopy.cpp: painted copies of embedded controls.
#include "dataaware/grid/wwgridcontrolcopy.h"

#include "dataaware/base/wwcommon_classes.h"
#include "platform/forms/wincontrol.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/messages.h"

bool IsPaintedInEveryCell(const TWinControl* Control, bool AlwaysPaint)
{
    if (Control == nullptr)
        return false;
    if (AlwaysPaint)
        return true;
    // With no AlwaysPaint, the control is painted everywhere when it inherits from one of these
    // four class names.
    for (const char* Name : {"TwwExpandButton", "TwwRadioGroup", "TwwCheckbox", "TwwMonthCalendar"})
        if (wwcommon::InheritsFromClassName(Control, Name))
            return true;
    return false;
}

void PaintControlCopy(TCanvas* C, TWinControl* Control, const TRect& Cell)
{
    // The control is resized to the cell only when its size differs, and it keeps its position.
    if (Control->Width() != Cell.Width() || Control->Height() != Cell.Height())
        Control->SetBounds(Control->Left(), Control->Top(), Cell.Width(), Cell.Height());
    if (!wwcommon::InheritsFromClassName(Control, "TwwDataInspector")) {
        Control->PaintTo(C, Cell.Left, Cell.Top);
        return;
    }
    // A data inspector paints without its children.
    Control->SetControlState(Control->ControlState() + TControlState{csPaintCopy});
    struct TDone {
        TWinControl* Control;
        ~TDone() { Control->SetControlState(Control->ControlState() - TControlState{csPaintCopy}); }
    } Done{Control};
    // SaveDC and RestoreDC(-1) undo the shifted origin and the clip once the paint is done.
    C->SaveDC();
    C->OffsetViewportOrgEx(Cell.Left, Cell.Top);
    C->IntersectClipRect(0, 0, Cell.Width(), Cell.Height());
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(C), 0);
    C->RestoreDC(-1);
}
