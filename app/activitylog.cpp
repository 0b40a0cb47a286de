// app/activitylog.cpp: opening, writing and closing the activity log.
#include "app/activitylog.h"

#include "app/general.h"
#include "app/textrules.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LogOpen = false;
int LogFile = -1;

namespace {

std::string LogName;                // of the open log
bool AppendFailureReported = false; // until an append succeeds again

// While a record is being appended, a small note beside the log says where the log ended
// before it and how long the record is, so that a record cut short by a kill is cut off again
// before the next append: every record is whole or absent.
std::string AppendNoteName(const std::string& Log)
{
    const std::size_t Slash = Log.rfind('/');
    const std::size_t Start = Slash == std::string::npos ? 0 : Slash + 1;
    return Log.substr(0, Start) + "." + Log.substr(Start) + ".append";
}

// Fixed width, so that a note cut short does not parse.
constexpr std::size_t NoteSize = 42;

bool WriteAppendNote(const std::string& Log, off_t Start, std::size_t Length)
{
    char Note[NoteSize + 1];
    std::snprintf(Note, sizeof Note, "%020lld %020llu\n", static_cast<long long>(Start),
                  static_cast<unsigned long long>(Length));
    const int Fd =
        ::open(AppendNoteName(Log).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Fd < 0)
        return false;
    const bool Whole = ::write(Fd, Note, NoteSize) == static_cast<ssize_t>(NoteSize);
    ::close(Fd);
    return Whole;
}

// Cuts off the part of a record that an interrupted append left at the log's end.
void RepairInterruptedAppend(int Fd, const std::string& Log)
{
    const std::string NoteName = AppendNoteName(Log);
    const int NoteFd = ::open(NoteName.c_str(), O_RDONLY | O_CLOEXEC);
    if (NoteFd < 0)
        return;
    char Note[NoteSize + 1] = {};
    const ssize_t Count = ::read(NoteFd, Note, NoteSize + 1);
    ::close(NoteFd);
    long long Start = -1;
    unsigned long long Length = 0;
    // A note that is not whole was cut while it was written, before its record was started.
    if (Count == static_cast<ssize_t>(NoteSize) && Note[NoteSize - 1] == '\n' &&
        std::sscanf(Note, "%20lld %20llu", &Start, &Length) == 2 && Start >= 0) {
        struct stat Info;
        if (::fstat(Fd, &Info) == 0 && Info.st_size > Start &&
            static_cast<unsigned long long>(Info.st_size - Start) < Length)
            if (::ftruncate(Fd, Start) != 0)
                return; // kept, to be tried again
    }
    ::unlink(NoteName.c_str());
}

void ReportAppendFailure(int Code)
{
    if (AppendFailureReported)
        return;
    AppendFailureReported = true;
    MessageDlg("Unable to write to the log file \"" + LogName + "\": " + std::strerror(Code) +
                   "  Records are not logged until it can be written again.",
               mtError, TMsgDlgButtons{mbOK}, 0);
}

} // namespace

void OpenLogFile()
{
    if (LogOpen)
        return;
    if (frmGeneral == nullptr)
        return;
    OpenLogFileNamed(frmGeneral->LogFileName());
}

void OpenLogFileNamed(const std::string& Name)
{
    if (LogOpen)
        return;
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
    RepairInterruptedAppend(Fd, Name);
    LogFile = Fd;
    LogName = Name;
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
    struct stat Info;
    if (::fstat(LogFile, &Info) != 0) {
        ReportAppendFailure(errno);
        return;
    }
    const off_t Start = Info.st_size;
    if (!WriteAppendNote(LogName, Start, Record.size())) {
        ReportAppendFailure(errno == 0 ? EIO : errno);
        return;
    }
    std::size_t Done = 0;
    int Failure = 0;
    while (Done < Record.size()) {
        const ssize_t Count = ::write(LogFile, Record.data() + Done, Record.size() - Done);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0) {
            Failure = Count < 0 ? errno : ENOSPC;
            break;
        }
        Done += static_cast<std::size_t>(Count);
    }
    // A record that did not go out whole (a full disk, the file size limit) is taken back, so
    // that the next one does not continue it.
    if (Failure != 0 && Done > 0 && ::ftruncate(LogFile, Start) != 0) {
        ReportAppendFailure(Failure);
        return; // the note stays, for the next opening to cut the record back
    }
    ::unlink(AppendNoteName(LogName).c_str());
    if (Failure != 0)
        ReportAppendFailure(Failure);
    else
        AppendFailureReported = false;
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

// A field of a record as logged: no longer than a header line may be (998 bytes), cut before a
// character rather than inside one. A server or a sender may hand over megabytes; the log and
// the statistics that read it back need no more than a line's worth. A NUL byte, which the list
// shows as nothing, is left out: text tools stop at it or take the log for a binary file.
std::string LoggedField(const std::string& Text)
{
    constexpr std::size_t Limit = 998;
    // The field's bytes without NULs, one past the limit at most: that one tells where to cut.
    std::string Field;
    Field.reserve(std::min(Text.size(), Limit + 1));
    for (std::size_t At = 0; At < Text.size() && Field.size() <= Limit; ++At)
        if (Text[At] != '\0')
            Field += Text[At];
    if (Field.size() <= Limit)
        return Field;
    std::size_t Cut = Limit;
    while (Cut > 0 && (static_cast<unsigned char>(Field[Cut]) & 0xC0) == 0x80)
        --Cut;
    Field.resize(Cut);
    return Field;
}

std::string MailCheckLine(int Count, const std::string& UserName, const std::string& Server)
{
    return "MAIL CHECK " + std::to_string(Count) + " msg(s) for \"" + LoggedField(UserName) +
           "\" on server " + LoggedField(Server) + " at " + LogTimeStamp();
}

std::string ErrorLine(const std::string& Text, const std::string& UserName,
                      const std::string& Server)
{
    return "ERROR " + LoggedField(Text) + " FOR " + LoggedField(UserName) + " ON " +
           LoggedField(Server) + " AT " + LogTimeStamp();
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
    return {"DELETE SPAM on " + LogTimeStamp(),
            "   Server:  " + LoggedField(Server) + " Mailbox: " + LoggedField(UserName),
            "   Subject: " + LoggedField(Subject),
            "   Sender:  " + LoggedField(Address) + " " + LoggedField(RealName),
            "   Size:    " + LoggedField(Size) + "  Date: " + LoggedField(Date)};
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
