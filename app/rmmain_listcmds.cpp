// app/rmmain_listcmds.cpp: the commands that change verdicts by hand and the ones that turn
// selected messages into rules.
#include "app/rmmain.h"

void TfrmMain::BindListHandlers()
{
}
