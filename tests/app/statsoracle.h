// tests/app/statsoracle.h: the statistics' Python oracle and log generator run from a test, and
// our tables put in the oracle's "path=value" form, so that the two compare value by value.
#pragma once

#include "app/statslog.h"
#include "app/statsrange.h"
#include "app/statstables.h"

#include "platform/rtl/formatsettings.h"
#include "tests/interop/grid/pythonpeer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace StatsOracle {

inline std::string Script(const char* Name)
{
    return std::string(TARNWICK_FIXTURES) + "/../app/" + Name;
}

// Writes the generated log of the days First to Last (YYYY-MM-DD) to Out; true when it ran.
inline bool MakeLog(const std::string& Out, const std::string& First, const std::string& Last)
{
    return RunPython({"/usr/bin/python3", Script("statslog_make.py"), Out, First, Last}) == 0;
}

// One value per line as "path=value"; the map of them.
using TFlat = std::map<std::string, std::string>;

// The oracle's tables of Log counted at Now ("YYYY-MM-DDTHH:MM") with the extra arguments
// (--mailbox, --between, --months, --days); empty when it failed.
inline TFlat Count(const std::string& Log, const std::string& Out, const std::string& Now,
                   const std::vector<std::string>& Extra = {})
{
    std::vector<std::string> Argv{
        "/usr/bin/python3", Script("statsoracle.py"), Log, Out, "--now", Now, "--flat"};
    Argv.insert(Argv.end(), Extra.begin(), Extra.end());
    TFlat Flat;
    if (RunPython(Argv) != 0)
        return Flat;
    std::ifstream In(Out, std::ios::binary);
    std::string Line;
    while (std::getline(In, Line)) {
        const std::size_t Equal = Line.find('=');
        if (Equal != std::string::npos)
            Flat[Line.substr(0, Equal)] = Line.substr(Equal + 1);
    }
    return Flat;
}

// A text as Python's json.dumps writes it with its bytes read as Latin-1.
inline std::string Json(const std::string& Text)
{
    std::string Out = "\"";
    for (const char C : Text) {
        const auto B = static_cast<unsigned char>(C);
        switch (C) {
        case '"':
            Out += "\\\"";
            break;
        case '\\':
            Out += "\\\\";
            break;
        case '\n':
            Out += "\\n";
            break;
        case '\r':
            Out += "\\r";
            break;
        case '\t':
            Out += "\\t";
            break;
        case '\b':
            Out += "\\b";
            break;
        case '\f':
            Out += "\\f";
            break;
        default:
            if (B < 0x20 || B > 0x7E) {
                char Code[8];
                std::snprintf(Code, sizeof Code, "\\u%04x", B);
                Out += Code;
            } else {
                Out += C;
            }
        }
    }
    return Out + "\"";
}

// A number as Python writes a float: "45658.0", "45748.5".
inline std::string Json(double Value)
{
    if (Value == std::floor(Value) && std::fabs(Value) < 1e15) {
        char Text[32];
        std::snprintf(Text, sizeof Text, "%.1f", Value);
        return Text;
    }
    char Text[32];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return std::string(Text, End);
}

inline std::string Json(std::int64_t Value)
{
    return std::to_string(Value);
}

template <typename TItems, typename TOne>
std::string JsonList(const TItems& Items, TOne One)
{
    std::string Out = "[";
    for (const auto& Item : Items)
        Out += (Out.size() > 1 ? "," : "") + One(Item);
    return Out + "]";
}

// A list of lists: one line per item, or "[]" for none.
template <typename TItems, typename TOne>
void JsonRows(TFlat& Flat, const std::string& Path, const TItems& Items, TOne One)
{
    if (Items.empty()) {
        Flat[Path] = "[]";
        return;
    }
    std::size_t I = 0;
    for (const auto& Item : Items)
        Flat[Path + "." + std::to_string(I++)] = One(Item);
}

// Our tables in the oracle's form (all but the colours, which the windows check).
inline TFlat Ours(const TStatsLog& Log, const TStatsTables& T, const std::string& MailboxText,
                  const TStatsRange& Range, const TFormatSettings& Settings)
{
    TFlat F;
    const auto Str = [](const std::string& S) { return Json(S); };
    const auto Int = [](std::int64_t V) { return Json(V); };
    F["mailboxes"] = JsonList(Log.Mailboxes, Str);
    const auto Counts = [&](const std::string& Path, const auto& C) {
        F[Path + ".checks"] = JsonList(C.Checks, Int);
        F[Path + ".found"] = JsonList(C.Found, Int);
        F[Path + ".deleted"] = JsonList(C.Deleted, Int);
    };
    Counts("weekday", T.Weekdays);
    Counts("slots", T.Slots);
    F["weekday.labels"] = JsonList(Settings.LongDayNames, Str);
    std::vector<std::string> Labels;
    for (int J = 0; J < StatsSlots; ++J)
        Labels.push_back(StatsSlotLabel(J, Settings));
    F["slots.labels"] = JsonList(Labels, Str);
    const auto Point = [](const TStatsDayPoint& P) {
        return "[" + Json(P.Day) + "," + Json(P.Value) + "]";
    };
    JsonRows(F, "days.checks", T.DayChecks, Point);
    JsonRows(F, "days.found", T.DayFound, Point);
    JsonRows(F, "days.deleted", T.DayDeleted, Point);
    const auto Top = [](const TStatsTopEntry& E) {
        return "[" + Json(E.Text) + "," + Json(E.Count) + "]";
    };
    JsonRows(F, "top_senders", T.TopSenders, Top);
    JsonRows(F, "top_domains", T.TopDomains, Top);
    F["pie.normal"] = Json(T.PieNormal);
    F["pie.deleted"] = Json(T.PieDeleted);
    JsonRows(F, "hits_rows", T.CheckRows,
             [&](std::size_t I) { return JsonList(StatsHitsRow(Log.Checks[I]), Str); });
    JsonRows(F, "deleted_rows", T.DeletionRows,
             [&](std::size_t I) { return JsonList(StatsDeletionRow(Log.Deletions[I]), Str); });
    F["title"] = Json(StatsTitle(MailboxText, Range, Settings));
    F["unread_dates"] = Json(T.UnreadDates);
    return F;
}

// The oracle's values without the colours.
inline TFlat WithoutColours(TFlat Flat)
{
    for (auto It = Flat.begin(); It != Flat.end();)
        It = It->first.rfind("colours.", 0) == 0 ? Flat.erase(It) : std::next(It);
    return Flat;
}

} // namespace StatsOracle
