// dataaware/dialogs/wwsearchdelay.h: when a search box searches: which keys start a search, and
// how long it waits after the last one.
#pragma once

#include "platform/rtl/types.h"

class TDataSet;

// The automatic wait; a local engine table waits half of it.
constexpr Cardinal AutomaticSearchDelay = 200;

// Backspace, Space, Delete, digits, letters, the numeric pad and the codes above 145; never
// cursor or function keys, Shift and the like.
bool IsSearchKey(Word Key);

// The wait before the search: SearchDelay when set; 100 ms over an open local engine table or
// query (not a client dataset); else Current.
Cardinal SearchInterval(int SearchDelay, TDataSet* DataSet, Cardinal Current);
