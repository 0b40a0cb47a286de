// app/statslog.cpp: the log's lines turned into check and deletion records at the writer's
// columns.
#include "app/statslog.h"

#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

namespace {

using std::string_view;

// 1-based position of Sub in Line, 0 when absent.
std::size_t LogPos(string_view Sub, string_view Line)
{
    const std::size_t At = Line.find(Sub);
    return At == string_view::npos ? 0 : At + 1;
}

// The characters from position Start (from 1) up to, not including, Stop; the line's last
// character never belongs to a token, as the columns have always been read.
string_view LogToken(string_view Line, std::size_t Start, char Stop)
{
    if (Start < 1 || Start >= Line.size())
        return {};
    std::size_t End = Start;
    while (End < Line.size() && Line[End - 1] != Stop)
        ++End;
    return Line.substr(Start - 1, End - Start);
}

// Everything from position Start (from 1) on.
string_view LogRest(string_view Line, std::size_t Start)
{
    if (Start < 1 || Start > Line.size())
        return {};
    return Line.substr(Start - 1);
}

// A field as the record keeps it: a TAB inside reads as a blank, so that no field shifts, and
// the ends are trimmed.
std::string LogField(string_view Text)
{
    std::string Out(Text);
    for (char& C : Out)
        if (C == '\t')
            C = ' ';
    return Trim(Out);
}

// The count of a check record: a whole number of at most nine digits, as a listing has rows.
bool WholeCheckCount(const std::string& Text, std::int64_t& Count)
{
    if (Text.empty() || Text.size() > 9)
        return false;
    Count = 0;
    for (const char C : Text) {
        if (C < '0' || C > '9')
            return false;
        Count = Count * 10 + (C - '0');
    }
    return true;
}

// The date token at Start and the time after it: the text that follows the date, so that a
// time with or without AM/PM is read whole.
void StampDateAndTime(string_view Line, std::size_t Start, std::string& Date, std::string& Time)
{
    const string_view DateToken = LogToken(Line, Start, ' ');
    Date = LogField(DateToken);
    Time = DateToken.empty() ? std::string() : LogField(LogRest(Line, Start + DateToken.size()));
}

// The text after a marker at a fixed distance from it, empty when the marker is absent.
string_view LogRestAfter(string_view Line, string_view Marker, std::size_t Distance)
{
    const std::size_t At = LogPos(Marker, Line);
    return At == 0 ? string_view() : LogRest(Line, At + Distance);
}

string_view LogTokenAfter(string_view Line, string_view Marker, std::size_t Distance, char Stop)
{
    const std::size_t At = LogPos(Marker, Line);
    return At == 0 ? string_view() : LogToken(Line, At + Distance, Stop);
}

// The domain of a sender: after its first '@' up to the first blank; none without an '@'.
std::string SenderDomain(const std::string& Sender)
{
    const std::size_t At = Sender.find('@');
    if (At == std::string::npos)
        return {};
    const std::size_t Blank = Sender.find(' ', At + 1);
    return Sender.substr(At + 1, Blank == std::string::npos ? std::string::npos : Blank - At - 1);
}

// The log's lines: each ends at LF, a CR right before it dropped; a lone CR is text.
class TLogLines {
public:
    explicit TLogLines(string_view Text) : FText(Text) {}

    bool Next(string_view& Line)
    {
        if (FAt >= FText.size())
            return false;
        const std::size_t End = FText.find('\n', FAt);
        if (End == string_view::npos) {
            Line = FText.substr(FAt);
            FAt = FText.size();
            return true;
        }
        Line = FText.substr(FAt, End - FAt);
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        FAt = End + 1;
        return true;
    }

private:
    string_view FText;
    std::size_t FAt = 0;
};

class TLogRecordReader {
public:
    explicit TLogRecordReader(TStatsLog& Log) : FLog(Log) {}

    void CheckLine(string_view Line)
    {
        TStatsCheck Check;
        Check.CountText = LogField(LogToken(Line, 12, ' '));
        if (!WholeCheckCount(Check.CountText, Check.Count))
            return; // like any line that is no record
        Check.Mailbox = LogField(LogTokenAfter(Line, "for \"", 5, '"'));
        Check.Server = LogField(LogTokenAfter(Line, "on server ", 10, ' '));
        const std::size_t At = LogPos(" at ", Line);
        if (At != 0)
            StampDateAndTime(Line, At + 8, Check.Date, Check.Time);
        AddMailbox(Check.Mailbox);
        FLog.Checks.push_back(std::move(Check));
    }

    // The block's four lines after the "DELETE SPAM" line; those missing at the log's end are
    // empty.
    void DeletionBlock(string_view Line, TLogLines& Lines)
    {
        TStatsDeletion Deletion;
        StampDateAndTime(Line, 20, Deletion.Date, Deletion.Time);
        string_view ServerLine, SubjectLine, SenderLine, SizeLine;
        if (Lines.Next(ServerLine) && Lines.Next(SubjectLine) && Lines.Next(SenderLine))
            Lines.Next(SizeLine);
        if (LogPos("Server:", ServerLine) != 0)
            Deletion.Server = LogField(LogToken(ServerLine, 13, ' '));
        Deletion.Mailbox = LogField(LogRestAfter(ServerLine, "Mailbox:", 9));
        Deletion.Size = LogField(LogTokenAfter(SizeLine, "Size:", 9, ' '));
        Deletion.Sender = LowerCase(LogField(LogRestAfter(SenderLine, "Sender:", 9)));
        Deletion.Domain = SenderDomain(Deletion.Sender);
        FLog.Deletions.push_back(std::move(Deletion));
    }

private:
    void AddMailbox(const std::string& Mailbox)
    {
        if (!FLog.Mailboxes.empty() && FLog.Mailboxes.back() == Mailbox)
            return;
        if (FSeen.insert(AnsiSameTextKey(Mailbox)).second)
            FLog.Mailboxes.push_back(Mailbox);
    }

    TStatsLog& FLog;
    std::unordered_set<std::string> FSeen;
};

} // namespace

TStatsLog ReadStatsLog(string_view Text, const TStatsLineEvent& OnLine)
{
    TStatsLog Log;
    // Room for every record the text holds, counted by its marker: the vectors never move their
    // records while they grow, and a text of blank lines or noise reserves nothing.
    const auto Occurrences = [&](string_view Marker) {
        std::size_t Count = 0;
        for (std::size_t At = Text.find(Marker); At != string_view::npos;
             At = Text.find(Marker, At + Marker.size()))
            ++Count;
        return Count;
    };
    Log.Checks.reserve(Occurrences("MAIL CHECK "));
    Log.Deletions.reserve(Occurrences("DELETE SPAM"));
    TLogRecordReader Reader(Log);
    TLogLines Lines(Text);
    std::size_t Number = 1;
    string_view Line;
    while (Lines.Next(Line)) {
        if (OnLine)
            OnLine(Number, Text.size());
        ++Number;
        if (Line.find("MAIL CHECK ") != string_view::npos) {
            Reader.CheckLine(Line);
        } else if (Line.find("DELETE SPAM") != string_view::npos) {
            Reader.DeletionBlock(Line, Lines);
            Number += 4;
        }
    }
    return Log;
}

TStatsReadResult ReadStatsLogFile(const std::string& Path, TStatsLog& Log,
                                  const TStatsLineEvent& OnLine)
{
    Log = TStatsLog();
    if (!FileExists(Path))
        return TStatsReadResult::Missing;
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0)
        return TStatsReadResult::Unopenable;
    std::string Text;
    struct stat Info;
    if (::fstat(Fd, &Info) == 0 && Info.st_size > 0)
        Text.reserve(static_cast<std::size_t>(Info.st_size));
    char Buffer[65536];
    while (true) {
        const ssize_t Count = ::read(Fd, Buffer, sizeof Buffer);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0) {
            ::close(Fd);
            return TStatsReadResult::Unopenable;
        }
        if (Count == 0)
            break;
        Text.append(Buffer, static_cast<std::size_t>(Count));
    }
    ::close(Fd);
    Log = ReadStatsLog(Text, OnLine);
    return TStatsReadResult::Read;
}
