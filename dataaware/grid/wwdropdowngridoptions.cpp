/*
 * Copies the title lines, colour and title alignment from another drop-down grid options object,
 * and passes any other source to the base Assign.
 */
#include "dataaware/grid/wwdropdowngridoptions.h"

void TwwDropDownGridOptions::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwDropDownGridOptions*>(Source)) {
        FTitleLines = Other->FTitleLines;
        FColor = Other->FColor;
        FTitleAlignment = Other->FTitleAlignment;
        return;
    }
    TPersistent::Assign(Source);
}
