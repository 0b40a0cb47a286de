// app/rmmain_check.cpp: the mailbox check: choosing the mailbox, listing it through the POP3
// component, and the component's events during a listing.
#include "app/rmmain.h"

void TfrmMain::BindCheckHandlers()
{
}
