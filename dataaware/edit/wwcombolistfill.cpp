/*
 * Builds the lines of a combo's drop-down list. The items are first mapped to what the list shows,
 * then history entries are merged in. With MRU on, the newest history entries are put on top.
 */
#include "dataaware/edit/wwcombolistfill.h"

#include "dataaware/edit/wwcombomap.h"
#include "dataaware/edit/wwhistorylist.h"
#include "platform/rtl/stringlist.h"

TwwComboListLines ComboListLines(const TStrings& Items, bool MapList, bool Sorted,
                                 TwwHistoryList* History)
{
    // As a sorted list box does: every line kept, each where it sorts.
    TStringList List;
    // dupAccept keeps equal lines, even when the list is sorted.
    List.SetDuplicates(dupAccept);
    List.SetSorted(Sorted);
    for (int I = 0; I < Items.Count(); ++I)
        List.Add(wwcombomap::ListEntry(Items.Get(I), MapList));
    const bool WithHistory = History != nullptr && History->Enabled();
    if (WithHistory)
        History->LoadAndMerge(&List);

    TwwComboListLines Result;
    Result.Sorted = Sorted;
    // MRU lines are read from the end of the history list, last first. A list with lines on top no
    // longer counts as sorted.
    if (WithHistory && History->MRUEnabled()) {
        Result.Sorted = false;
        Result.MRUCount = History->MRUCount();
        const TStringList* Entries = History->History();
        for (int I = 0; I < Result.MRUCount; ++I)
            Result.Lines.push_back(Entries->LineRef(Entries->Count() - 1 - I));
    }
    for (int I = 0; I < List.Count(); ++I)
        Result.Lines.push_back(List.LineRef(I));
    return Result;
}
