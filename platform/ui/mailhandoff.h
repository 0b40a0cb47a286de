// platform/ui/mailhandoff.h: handing a message with one attachment to the user's mail program
// (xdg-email), which opens its own compose window; the stand-in for the mail API the units
// call.
#pragma once

#include <string>

// Whether a mail program can be reached now: xdg-email is an executable file on PATH.
bool MailHandOffAvailable();

// Runs "xdg-email --subject Subject --attach FileName" through the process launcher and waits
// for it: 0 on success, else its exit code, 1 when it cannot start. xdg-email returns before
// the mail program has read the attachment, so the file has to stay a while.
int SendMailWithAttachment(const std::string& Subject, const std::string& FileName);
