// dataaware/dialogs/wwfilterfieldsource.h: the filter dialog's field list, from the dataset's
// fields (local filtering, or a query's fields) or from the tables of a query's SQL, each read
// through a temporary read-only dataset.
#pragma once

class TwwFilterDialog;

namespace wwfilterfieldsource {

void BuildFieldListFromDataSet(TwwFilterDialog& Dialog);
void BuildFieldListFromSQLTables(TwwFilterDialog& Dialog);
void BuildFieldList(TwwFilterDialog& Dialog);

} // namespace wwfilterfieldsource
