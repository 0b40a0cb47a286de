/*
 * Copies all four year-menu settings from another TwwPopupYearOptions and passes any other source
 * to TPersistent::Assign.
 */
#include "dataaware/edit/wwpopupyearoptions.h"

void TwwPopupYearOptions::Assign(const TPersistent* Source)
{
    const auto* From = dynamic_cast<const TwwPopupYearOptions*>(Source);
    if (From == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FYearsPerColumn = From->FYearsPerColumn;
    FNumberColumns = From->FNumberColumns;
    FStartYear = From->FStartYear;
    FShowEditYear = From->FShowEditYear;
}
