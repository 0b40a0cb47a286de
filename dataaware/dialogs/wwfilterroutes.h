// dataaware/dialogs/wwfilterroutes.h: the criteria applied as text: the dataset's Filter text,
// or a query's SQL with the WHERE lines put in (the base SQL restored first, so criteria never
// pile up). A criterion that cannot be written stops the run with a warning box and changes
// nothing.
#pragma once

#include <string>
#include <vector>

class TDataSet;
class TStrings;
class TwwFilterDialog;

namespace wwfilterroutes {

bool ApplyFilterPropertyText(TwwFilterDialog& Dialog);
bool ApplySQLWhereLines(TwwFilterDialog& Dialog, TStrings* Lines, bool Apply);
void PutWhereLines(TwwFilterDialog& Dialog, const std::vector<std::string>& CriteriaLines);
// The lines of a string list.
std::vector<std::string> LinesOf(const TStrings* Strings);

// The hourglass while it lives, the previous cursor after.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    int FSaved;
};

} // namespace wwfilterroutes
