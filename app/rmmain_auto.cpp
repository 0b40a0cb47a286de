// app/rmmain_auto.cpp: the automatic cycle on the minute trigger, and the tray menu's commands.
#include "app/rmmain.h"

void TfrmMain::BindTrayHandlers()
{
}
