// dataaware/dialogs/wwfilterlocal.h: local filtering: the dummy form's record test installed as
// the dataset's record filter (the library datasets' OnFilter, else OnFilterRecord), and on a
// library table an index range that narrows the records first.
#pragma once

class TDataSet;
class TwwDummyForm;
class TwwFilterDialog;

namespace wwfilterlocal {

void LocalFilter(TwwFilterDialog& Dialog);
// The range a criterion allows on the table's index, when one fits (see the dialog's
// FilterOptimization); an earlier range is reset first.
void ApplyIndexRange(TwwFilterDialog& Dialog);
// OnFilter of a library dataset, else OnFilterRecord: cleared, or set to the form's test.
void ClearFilterEvent(TDataSet* DataSet);
void InstallFilterEvent(TDataSet* DataSet, TwwDummyForm* Form);
// Whether the dataset is a library dataset with OnFilter.
bool HasOnFilter(TDataSet* DataSet);

} // namespace wwfilterlocal
