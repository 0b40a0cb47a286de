/*
 * Decides a button's enabled state from a snapshot of its dataset's state, never touching the
 * dataset. Custom buttons and styles without a rule keep Current.
 */
#include "dataaware/dialogs/wwnavenabling.h"

bool NavButtonEnabled(TwwNavButtonStyle Style, TwwUpdateCause Cause, const TwwNavDataState& S,
                      bool Current)
{
    if (Style == nbsCustom)
        return Current;
    if (Style == nbsRestoreBookmark && Cause == ucEditingChanged)
        return Current;
    // Without a dataset, every style except custom and the restore button on editing changes is
    // disabled.
    if (!S.HasDataSet)
        return false;
    const bool A = S.Active;
    if (wwnav::IsDialogStyle(Style))
        return A && S.DialogUsable;
    switch (Style) {
    case nbsFirst:
    case nbsPrior:
    case nbsPriorPage:
        return A && !S.Bof;
    case nbsNext:
    case nbsLast:
    case nbsNextPage:
        return A && !S.Eof;
    case nbsInsert:
    case nbsRefresh:
        return A && S.CanModify;
    case nbsDelete:
        // Bof and Eof both set means an empty dataset, with no record to delete.
        return A && S.CanModify && !(S.Bof && S.Eof);
    case nbsEdit:
        return A && S.CanModify && !S.Editing;
    case nbsPost:
    case nbsCancel:
        return A && S.CanModify && S.Editing;
    case nbsSaveBookmark:
        return A;
    case nbsRestoreBookmark:
        return A && S.BookmarkSaved;
    default:
        return Current;
    }
}
