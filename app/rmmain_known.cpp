// app/rmmain_known.cpp: the known-spammer list, read from the program folder at start-up.
#include "app/rmmain.h"

#include "platform/rtl/files.h"
#include "platform/stdctrls/listbox.h"

void TfrmMain::LoadUpKnownList()
{
    lbKnown->Items()->Clear();
    const std::string Name = PathJoin(ProgramFolder(), "known.lst");
    if (FileExists(Name))
        lbKnown->Items()->LoadFromFile(Name);
}

TStrings* TfrmMain::KnownSpammers()
{
    return lbKnown->Items();
}
