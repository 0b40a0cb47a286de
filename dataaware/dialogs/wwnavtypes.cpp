/*
 * Maps button styles to names by their position in one table, and groups styles by ranges of the
 * enum. The table and the range bounds must follow the enum's order: inserting a style shifts
 * every name and range after it.
 */
#include "dataaware/dialogs/wwnavtypes.h"

#include "platform/rtl/strings.h"

namespace wwnav {

namespace {

constexpr const char* Names[StyleCount] = {
    "First",        "Prior",           "Next",         "Last",
    "Insert",       "Delete",          "Edit",         "Post",
    "Cancel",       "Refresh",         "PriorPage",    "NextPage",
    "SaveBookmark", "RestoreBookmark", "FilterDialog", "RecordViewDialog",
    "LocateDialog", "SearchDialog",    "Custom"};

} // namespace

std::string StyleName(TwwNavButtonStyle Style)
{
    const int Index = static_cast<int>(Style);
    // Values outside the enum give an empty name.
    return Index >= 0 && Index < StyleCount ? Names[Index] : "";
}

bool StyleFromName(const std::string& Name, TwwNavButtonStyle& Style)
{
    // Case is ignored and the first match wins; on false, Style is left untouched.
    for (int I = 0; I < StyleCount; ++I)
        if (SameText(Name, Names[I])) {
            Style = static_cast<TwwNavButtonStyle>(I);
            return true;
        }
    return false;
}

bool IsMovingStyle(TwwNavButtonStyle Style)
{
    switch (Style) {
    case nbsFirst:
    case nbsPrior:
    case nbsNext:
    case nbsLast:
    case nbsPriorPage:
    case nbsNextPage:
        return true;
    default:
        return false;
    }
}

bool IsDataStyle(TwwNavButtonStyle Style)
{
    // Relies on the enum's order: nbsFirst through nbsRestoreBookmark are the first fourteen
    // styles.
    return Style >= nbsFirst && Style <= nbsRestoreBookmark;
}

bool IsDialogStyle(TwwNavButtonStyle Style)
{
    return Style >= nbsFilterDialog && Style <= nbsSearchDialog;
}

} // namespace wwnav
