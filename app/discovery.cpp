// app/discovery.cpp: the account and mail-program searches.
#include "app/discovery.h"

#include "app/general.h"

void CheckWin98(TfrmGeneral* Form)
{
    (void)Form;
}

void CheckEudora(TfrmGeneral* Form)
{
    (void)Form;
}

void CheckNetscape(TfrmGeneral* Form)
{
    (void)Form;
}

std::string GetMailPath()
{
    return {};
}
