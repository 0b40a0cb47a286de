// app/statslog.h: the activity log read back for the statistics, with no window: its check
// records and deletion blocks taken from the columns the writer (activitylog) puts them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A "MAIL CHECK" record. Texts are trimmed, as the grids show them.
struct TStatsCheck {
    std::int64_t Count = 0; // messages found, a whole number
    std::string CountText;
    std::string Mailbox;
    std::string Server;
    std::string Date; // the date token, read with the locale's short date format when counted
    std::string Time; // what follows the date token: the short time
};

// A "DELETE SPAM" block of five lines; a block cut off by the end of the log keeps what it has.
struct TStatsDeletion {
    std::string Mailbox;
    std::string Server;
    std::string Date;
    std::string Time;
    std::string Size;
    std::string Sender; // address and display name, lower-cased
    std::string Domain; // after the sender's first '@', up to the first blank
};

struct TStatsLog {
    std::vector<TStatsCheck> Checks;       // in log order
    std::vector<TStatsDeletion> Deletions; // in log order
    // Every distinct mailbox of the check records in the order met, case ignored: the choices
    // after "All mailboxes".
    std::vector<std::string> Mailboxes;
};

// Called before line Line (from 1) is parsed; Size is the log's size in bytes. The four lines
// after a "DELETE SPAM" line belong to its block and are not announced.
using TStatsLineEvent = std::function<void(std::size_t Line, std::uint64_t Size)>;

// The records of the log's text. Lines end at CR LF or LF (a lone CR is text); a TAB inside a
// field reads as a blank; lines that are no record are skipped.
TStatsLog ReadStatsLog(std::string_view Text, const TStatsLineEvent& OnLine = {});

enum class TStatsReadResult { Read, Missing, Unopenable };

inline constexpr const char* StatsMissingLogText =
    "The activity log file does not exist!  Either you have cleared/deleted the activity log or "
    "you have not yet begun to use Tarnwick.";
inline constexpr const char* StatsUnopenableLogText =
    "Could not open Activity log file for reading!";

// Reads the log named Path into Log (emptied first). Missing: no such file; Unopenable: it
// exists but cannot be read (a folder, no permission, a read error).
TStatsReadResult ReadStatsLogFile(const std::string& Path, TStatsLog& Log,
                                  const TStatsLineEvent& OnLine = {});
