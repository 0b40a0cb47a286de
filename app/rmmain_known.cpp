// app/rmmain_known.cpp: the known-spammer list, read from the program folder at start-up.
#include "app/rmmain.h"

#include "platform/rtl/files.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/listbox.h"

void TfrmMain::LoadUpKnownList()
{
    lbKnown->Items()->Clear();
    const std::string Name = PathJoin(ProgramFolder(), "known.lst");
    if (!FileExists(Name))
        return;
    // In the sorted list's own order first (equal lines as they came): each line then goes at
    // its end, where a line out of order would move every line after it.
    TStringList Lines;
    Lines.LoadFromFile(Name);
    Lines.Sort();
    lbKnown->Items()->AddStrings(&Lines);
}

TStrings* TfrmMain::KnownSpammers()
{
    return lbKnown->Items();
}
