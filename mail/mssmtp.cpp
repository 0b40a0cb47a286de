// mail/mssmtp.cpp: the SMTP session.
#include "mail/mssmtp.h"

#include "mail/msmsg.h"
#include "mail/msutils.h"

// Names the service "smtp" with 25 as its default port.
ZevSMTP::ZevSMTP(TComponent* AOwner) : ZevMailBase(AOwner), FList(std::make_unique<TStringList>())
{
    SetServiceName("smtp");
    SetDefaultPort(25);
}

ZevSMTP::~ZevSMTP()
{
    SetMailMessage(nullptr);
}

void ZevSMTP::SetMailMessage(ZevMessage* Value)
{
    if (Value == FMailMessage)
        return;
    FMailMessage = Value;
}

void ZevSMTP::Connect()
{
    if (Server().empty())
        RaiseSocketError(sidServerRequired);
    Reset();
    ZevMailBase::Connect();
}

bool ZevSMTP::Command(const std::string& Line)
{
    SendLine(Line);
    // Integer division sorts replies by their first digit: 250 / 100 = 2 passes, while 354 or 550
    // give 3 or 5 and return false.
    return ReadMultiLine() / 100 == 2;
}

void ZevSMTP::Login()
{
    // Whatever fails, no half-open session is left for a later OpenSession to take as logged in.
    try {
        ConnectSocket();
        if (ReadMultiLine() / 100 != 2)
            throw EServerError(LastReply);
        // The bare "HELO" is sent only after the first one is refused, so when both fail,
        // LastReply is the reply to the bare one.
        if (!Command("HELO " + LocalHost()) && !Command("HELO"))
            throw EServerError(LastReply);
    } catch (...) {
        Close();
        throw;
    }
}

void ZevSMTP::Logout()
{
    // Lets the application handle its pending messages before the last exchange.
    PumpMessages();
    if (!Command("QUIT"))
        throw EServerError(LastReply);
}
