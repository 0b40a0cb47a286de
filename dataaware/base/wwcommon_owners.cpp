/*
 * Decides whether a control's picture masks and control types come from its dataset or from the
 * control itself, and walks a component's Owner chain to its form or frame. When no dataset is
 * given, both owner resolvers take it from the component's DataSource.
 */
#include "dataaware/base/wwcommon_owners.h"

#include "dataaware/base/wwcommon_props.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"

namespace wwcommon {

namespace {

TDataSet* DataSetOrLinked(TComponent* Component, TDataSet* DataSet)
{
    if (DataSet != nullptr)
        return DataSet;
    TDataSource* Source = ReadDataSourceProperty(Component);
    return Source != nullptr ? Source->DataSet() : nullptr;
}

} // namespace

TComponent* ResolvePictureMaskOwner(TComponent* Component, TDataSet* DataSet)
{
    DataSet = DataSetOrLinked(Component, DataSet);
    // All three conditions must hold: there is a dataset, the component's flag is set (true when
    // absent), and the dataset has a PictureMasks list. For example, a flag of false keeps the
    // component even when the dataset has masks.
    if (DataSet != nullptr && ReadPictureMaskFromDataSetProperty(Component) &&
        ReadPictureMasksProperty(DataSet) != nullptr)
        return DataSet;
    return Component;
}

TComponent* ResolveControlTypeOwner(TComponent* Component, TDataSet* DataSet)
{
    DataSet = DataSetOrLinked(Component, DataSet);
    if (DataSet != nullptr && ReadControlInfoInDataSetProperty(Component) &&
        ReadControlTypeProperty(DataSet) != nullptr)
        return DataSet;
    return Component;
}

TCustomForm* FindOwnerForm(const TComponent* Component)
{
    // The walk starts at the component itself, so a form that is passed in is its own owner form.
    for (const TComponent* C = Component; C != nullptr; C = C->Owner())
        if (auto* Form = dynamic_cast<const TCustomForm*>(C))
            return const_cast<TCustomForm*>(Form);
    return nullptr;
}

TWinControl* FindOwnerFormOrFrame(const TComponent* Component)
{
    for (const TComponent* C = Component; C != nullptr; C = C->Owner()) {
        // At each step the form test comes before the frame test, and the nearest match wins.
        if (auto* Form = dynamic_cast<const TCustomForm*>(C))
            return const_cast<TCustomForm*>(Form);
        if (auto* Frame = dynamic_cast<const TCustomFrame*>(C))
            return const_cast<TCustomFrame*>(Frame);
    }
    return nullptr;
}

void MarkFormDesignerModified(const TComponent* Component)
{
    TCustomForm* Form = FindOwnerForm(Component);
    // Nothing happens without an owner form or without a designer on it.
    if (Form != nullptr && Form->Designer() != nullptr)
        Form->Designer()->Modified();
}

} // namespace wwcommon
