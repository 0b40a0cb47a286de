// dataaware/base/wwcommon_owners.h: where a control's per-field settings live (its own lists or
// its dataset's), and the walks up a component's owners to its form or frame.
#pragma once

class TComponent;
class TCustomForm;
class TDataSet;
class TWinControl;

namespace wwcommon {

// The dataset (the component's data source's when DataSet is nil) when the component takes its
// masks from the dataset ("PictureMaskFromDataSet", true when absent) and the dataset has
// "PictureMasks"; otherwise the component.
TComponent* ResolvePictureMaskOwner(TComponent* Component, TDataSet* DataSet);
// The same with "ControlInfoInDataSet" and "ControlType".
TComponent* ResolveControlTypeOwner(TComponent* Component, TDataSet* DataSet);

// The first form up the owner chain; nil without one.
TCustomForm* FindOwnerForm(const TComponent* Component);
// The first form or frame up the owner chain; nil without one.
TWinControl* FindOwnerFormOrFrame(const TComponent* Component);
// Tells the designer of the component's form, when it has one, that the form changed.
void MarkFormDesignerModified(const TComponent* Component);

} // namespace wwcommon
