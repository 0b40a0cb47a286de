// dataaware/dialogs/wwnavtypes.h: what the navigator and its buttons share: the button styles and
// their groups, the causes of a state update, the layout and sizing choices, the options, and the
// style names the hints, glyphs, dialogs and button names are built from.
#pragma once

#include "platform/rtl/sets.h"

#include <string>

enum TwwNavButtonStyle {
    nbsFirst,
    nbsPrior,
    nbsNext,
    nbsLast,
    nbsInsert,
    nbsDelete,
    nbsEdit,
    nbsPost,
    nbsCancel,
    nbsRefresh,
    nbsPriorPage,
    nbsNextPage,
    nbsSaveBookmark,
    nbsRestoreBookmark,
    nbsFilterDialog,
    nbsRecordViewDialog,
    nbsLocateDialog,
    nbsSearchDialog,
    nbsCustom
};
// The dialog styles, nbsFilterDialog to nbsSearchDialog.
using TwwNavButtonDlgStyle = TwwNavButtonStyle;
using TwwNavButtonNavStylesEx = TSet<TwwNavButtonStyle>;

// Why the buttons' enabled states are brought up to date.
enum TwwUpdateCause {
    ucDataSetChanged, // the dataset's data changed
    ucEditingChanged, // its editing state changed
    ucActiveChanged,  // its active state changed
    ucOther           // source, enabled, bookmark, style or dialog changed, button created
};

enum TwwNavAutoSizeStyle { asSizeNavigator, asSizeNavButtons, asNone };
enum TwwNavLayout { nlHorizontal, nlVertical };
enum TwwNavOption { noConfirmDelete, noUseInternationalText };
using TwwNavOptions = TSet<TwwNavOption>;

namespace wwnav {

inline constexpr int StyleCount = nbsCustom + 1;

// The style's name without "nbs": "First", "PriorPage", "SearchDialog", "Custom".
std::string StyleName(TwwNavButtonStyle Style);
// The style whose name ("nbs" + Name) matches, ignoring case; false when none does.
bool StyleFromName(const std::string& Name, TwwNavButtonStyle& Style);

// First, Prior, Next, Last, PriorPage, NextPage: repeated while held.
bool IsMovingStyle(TwwNavButtonStyle Style);
// First to RestoreBookmark.
bool IsDataStyle(TwwNavButtonStyle Style);
// FilterDialog to SearchDialog.
bool IsDialogStyle(TwwNavButtonStyle Style);

// The buttons a navigator gets when it has none, in their order.
inline constexpr TwwNavButtonStyle DefaultButtons[] = {
    nbsFirst,  nbsPriorPage, nbsPrior, nbsNext,   nbsNextPage, nbsLast,         nbsInsert,
    nbsDelete, nbsEdit,      nbsPost,  nbsCancel, nbsRefresh,  nbsSaveBookmark, nbsRestoreBookmark};
inline constexpr TwwNavButtonStyle DialogButtons[] = {nbsFilterDialog, nbsRecordViewDialog,
                                                      nbsLocateDialog, nbsSearchDialog};

} // namespace wwnav
