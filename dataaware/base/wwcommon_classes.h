// dataaware/base/wwcommon_classes.h: classes recognised by the names of their ancestors (many of
// them not linked here), and the tests of where and how a control is being painted.
#pragma once

#include "platform/forms/controltypes.h"

#include <string>

class TControl;
class TMetaClass;

namespace wwcommon {

// AClass or one of its ancestors is named Name (ignoring case); false for nil.
bool InheritsFromClassName(const TMetaClass* AClass, const std::string& Name);
bool InheritsFromClassName(const TObject* Instance, const std::string& Name);

bool ParentIsGrid(const TControl* Control);
bool ParentIsInspector(const TControl* Control);
// The parent is of that kind and the control is being painted as an image inside it.
bool IsPaintCopyInGrid(const TControl* Control);
bool IsPaintCopyInInspector(const TControl* Control);
bool IsPaintCopyInWwGrid(const TControl* Control);
bool IsPaintCopyState(TControlState State);
// Always false: the controls paint themselves.
bool IsPaintedElsewhere(const TControl* Control);
// csDesigning of the control's form (of the control itself without one).
bool IsInDesigner(const TControl* Control);
bool IsDataSetAssigned(const TObject* DataSet);

} // namespace wwcommon
