// app/discovery.h: finding the user's POP3 account and mail program among the settings of mail
// programs already installed, so that the general settings window can offer them. Nothing is
// written anywhere; missing or unreadable files simply find nothing.
#pragma once

#include <string>

class TfrmGeneral;

// Each may fill edServe[1] and edName[1] of Form from one mail program's accounts; the window
// calls them in this order while edServe[1] is empty.
void CheckWin98(TfrmGeneral* Form);    // Thunderbird's default profile
void CheckEudora(TfrmGeneral* Form);   // Claws Mail's accountrc
void CheckNetscape(TfrmGeneral* Form); // Evolution's mail sources

// The full path of the user's mail program; "" when none is found.
std::string GetMailPath();
