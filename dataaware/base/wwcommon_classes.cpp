/*
 * Recognises classes by the names of their ancestors, compared without case, so callers can test
 * for grids and inspectors that are not linked here. The parent tests and the paint-copy tests
 * build on the same name walk, and a paint copy also needs csPaintCopy in the control's state.
 */
#include "dataaware/base/wwcommon_classes.h"

#include "dataaware/base/wwstr.h"
#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"

namespace wwcommon {

namespace {

bool ParentInheritsFrom(const TControl* Control, const char* Name)
{
    // False when the control or its parent is nil.
    return Control != nullptr && Control->Parent() != nullptr &&
           InheritsFromClassName(Control->Parent(), Name);
}

bool IsPaintCopyIn(const TControl* Control, const char* Name)
{
    return ParentInheritsFrom(Control, Name) && IsPaintCopyState(Control->ControlState());
}

} // namespace

bool InheritsFromClassName(const TMetaClass* AClass, const std::string& Name)
{
    // Walks from the class itself up through ClassParent until nil, so the class's own name counts
    // as a match.
    for (const TMetaClass* C = AClass; C != nullptr; C = C->ClassParent())
        if (wwstr::EqualIgnoringCase(C->ClassName(), Name))
            return true;
    return false;
}

bool InheritsFromClassName(const TObject* Instance, const std::string& Name)
{
    return Instance != nullptr && InheritsFromClassName(Instance->ClassType(), Name);
}

bool ParentIsGrid(const TControl* Control)
{
    return ParentInheritsFrom(Control, "TCustomGrid");
}

bool ParentIsInspector(const TControl* Control)
{
    return ParentInheritsFrom(Control, "TwwDataInspector");
}

bool IsPaintCopyInGrid(const TControl* Control)
{
    return IsPaintCopyIn(Control, "TCustomGrid");
}

bool IsPaintCopyInInspector(const TControl* Control)
{
    return IsPaintCopyIn(Control, "TwwDataInspector");
}

bool IsPaintCopyInWwGrid(const TControl* Control)
{
    return IsPaintCopyIn(Control, "TwwCustomDBGrid");
}

bool IsPaintCopyState(TControlState State)
{
    return State.Contains(csPaintCopy);
}

bool IsPaintedElsewhere(const TControl*)
{
    return false;
}

bool IsInDesigner(const TControl* Control)
{
    if (Control == nullptr)
        return false;
    const TCustomForm* Form = GetParentForm(Control);
    // Without a parent form, the control's own component state decides.
    const TComponent* Judge = Form != nullptr ? static_cast<const TComponent*>(Form) : Control;
    return Judge->ComponentState().Contains(csDesigning);
}

bool IsDataSetAssigned(const TObject* DataSet)
{
    return DataSet != nullptr;
}

} // namespace wwcommon
