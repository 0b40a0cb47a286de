// platform/dbctrls/navigatebuttons.h: the buttons of the class library's dataset navigator, and
// the set of them a form shows (TButtonSet).
#pragma once

#include "platform/rtl/sets.h"

enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
using TButtonSet = TSet<TNavigateBtn>;
