// app/activitylog.cpp: opening, writing and closing the activity log.
#include "app/activitylog.h"

#include "app/general.h"
#include "app/textrules.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"
#include "platform/ui/dialogservice.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool LogOpen = false;
int LogFile = -1;

void OpenLogFile()
{
    if (LogOpen)
        return;
    if (frmGeneral == nullptr)
        return;
    const std::string Name = frmGeneral->LogFileName();
    if (IsBlankText(Name))
        return;
    if (!FileExists(Name)) {
        // A name without a folder lies in the current folder, which exists.
        const std::string Folder = ExtractFileDir(Name);
        if (!Folder.empty() && !DirectoryExists(Folder)) {
            ForceDirectories(Folder);
            if (!DirectoryExists(Folder)) {
                MessageDlg("Unable to create directory = \"" + Folder +
                               "\"  Logging will not take place.",
                           mtError, TMsgDlgButtons{mbOK}, 0);
                return;
            }
        }
    }
    const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (Fd < 0)
        return;
    LogFile = Fd;
    LogOpen = true;
}

void CloseLogFile()
{
    if (!LogOpen)
        return;
    ::close(LogFile);
    LogFile = -1;
    LogOpen = false;
}

void WriteLogRecord(const std::vector<std::string>& Lines)
{
    if (!LogOpen)
        return;
    std::string Record;
    for (const std::string& Line : Lines) {
        for (std::size_t I = 0; I < Line.size(); ++I) {
            const char C = Line[I];
            if (C == '\r' || C == '\n') {
                // CR LF is one break, so one blank.
                if (C == '\r' && I + 1 < Line.size() && Line[I + 1] == '\n')
                    ++I;
                Record += ' ';
            } else {
                Record += C;
            }
        }
        Record += "\r\n";
    }
    // With O_APPEND a regular file takes the whole record in one write; a short write (a full
    // disk) leaves a partial line that is not tried again, so a reader never sees it doubled.
    std::size_t Done = 0;
    while (Done < Record.size()) {
        const ssize_t Count = ::write(LogFile, Record.data() + Done, Record.size() - Done);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return;
        Done += static_cast<std::size_t>(Count);
    }
}

void LogRecord(const std::vector<std::string>& Lines)
{
    // A deletion keeps the log open for its blocks; an error record inside it leaves it so.
    const bool WasOpen = LogOpen;
    OpenLogFile();
    WriteLogRecord(Lines);
    if (!WasOpen)
        CloseLogFile();
}

std::string LogTimeStamp()
{
    return FormatDateTime("ddd ddddd t", Now());
}

std::string MailCheckLine(int Count, const std::string& UserName, const std::string& Server)
{
    return "MAIL CHECK " + std::to_string(Count) + " msg(s) for \"" + UserName + "\" on server " +
           Server + " at " + LogTimeStamp();
}

std::string ErrorLine(const std::string& Text, const std::string& UserName,
                      const std::string& Server)
{
    return "ERROR " + Text + " FOR " + UserName + " ON " + Server + " AT " + LogTimeStamp();
}

std::string AutomaticModeLine(bool Enabled)
{
    return std::string("Automatic mode ") + (Enabled ? "enabled" : "disabled") + " at " +
           LogTimeStamp();
}

std::vector<std::string> DeleteSpamLines(const std::string& Server, const std::string& UserName,
                                         const std::string& Subject, const std::string& Address,
                                         const std::string& RealName, const std::string& Size,
                                         const std::string& Date)
{
    return {"DELETE SPAM on " + LogTimeStamp(), "   Server:  " + Server + " Mailbox: " + UserName,
            "   Subject: " + Subject, "   Sender:  " + Address + " " + RealName,
            "   Size:    " + Size + "  Date: " + Date};
}

std::string WithoutPassword(const std::string& Text, const std::string& Password)
{
    if (Password.empty())
        return Text;
    std::string Result = Text;
    for (std::size_t At = Result.find(Password); At != std::string::npos;
         At = Result.find(Password, At + 5))
        Result.replace(At, Password.size(), "*****");
    return Result;
}
