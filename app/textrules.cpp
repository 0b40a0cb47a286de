// app/textrules.cpp: small text tests shared by the rule engine, the settings and the dialogs.
#include "app/textrules.h"

int CountDigitChars(const std::string& Text)
{
    int Count = 0;
    for (char C : Text)
        if ((C >= '0' && C <= '9') || C == '_')
            ++Count;
    return Count;
}

bool IsBlankText(const std::string& Text)
{
    for (char C : Text)
        if (C != 8 && C != 10 && C != 13 && C != 32)
            return false;
    return true;
}
