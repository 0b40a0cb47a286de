// The date-time picker against the cases nobody thought of, over a date-time field in the formats
// the pickers are shown with: month-, day- and year-first, two-digit years, one-digit parts,
// seconds, AMPM and a/p markers and long day names. Digit strings of every length drawn from a
// fixed seed are typed into each part, whole values (a digit pair a part, four to a year, days
// the month may lack) are typed from the first part, and texts a person might paste (dates,
// dates and times, with parts out of range, a digit or a letter too many) are pasted; each goes
// into a row of its own and is posted, and the sqlite3 shell reads every row back.
//
// A person reading the typed digits into the parts (two to a part, one where no second could
// follow, four to a long year) says what must be stored: a key that makes no date, or one out
// of range, is refused with a beep there and ends that part, whose typing is refused until the
// part is typed again whole; the keys after it go on into the next part. A digit where the part
// takes letters only beeps and changes nothing. What was typed is stored unless a part is
// refused or the date is unfinished (three digits of a year, a year that lacks the day, a year
// or month the picker moved to fit a day and nobody typed): posting refuses it with words and
// the field keeps its value. A pasted text is read whole by the locale (month, day, year, then
// a time) or refused with words, the field as it was.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/tabledesc.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"
#include "tests/interop/dataaware/typostest.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value every row holds first: 12 March 2001, 10:30:00.
constexpr int BaseYear = 2001, BaseMonth = 3, BaseDay = 12, BaseHour = 10, BaseMinute = 30;

bool IsLeap(int Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysIn(int Year, int Month)
{
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeap(Year) ? 29 : Days[Month - 1];
}

// 31 December 1899 to 31 December 9999, the days a picker takes.
bool InRange(int Year, int Month, int Day)
{
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysIn(Year, Month) &&
           (Year > 1899 || (Year == 1899 && Month == 12 && Day == 31));
}

// Two-digit years by the century pivot 1950.
int Century(int Year)
{
    return Year + (Year < 50 ? 2000 : 1900);
}

int NextLeap(int Year)
{
    int Next = Year + (4 - Year % 4);
    return IsLeap(Next) ? Next : Next + 4;
}

// The parts of a format as a person sees them.
enum TPart { pDay, pMonth, pYear4, pYear2, pHour, pMinute, pSecond, pMarker, pWeekday };

struct TFormat {
    std::string Text;
    std::vector<TPart> Parts;
    bool Marker() const { return std::find(Parts.begin(), Parts.end(), pMarker) != Parts.end(); }
    bool HasTime() const { return std::find(Parts.begin(), Parts.end(), pHour) != Parts.end(); }
    int At(TPart Kind) const
    {
        for (std::size_t I = 0; I < Parts.size(); ++I)
            if (Parts[I] == Kind || (Kind == pYear4 && Parts[I] == pYear2))
                return static_cast<int>(I);
        return 99;
    }
};

const std::vector<TFormat>& Formats()
{
    static const std::vector<TFormat> List = {
        {"mm/dd/yyyy hh:nn AMPM", {pMonth, pDay, pYear4, pHour, pMinute, pMarker}},
        {"dd/mm/yyyy hh:nn", {pDay, pMonth, pYear4, pHour, pMinute}},
        {"yyyy/mm/dd hh:nn:ss", {pYear4, pMonth, pDay, pHour, pMinute, pSecond}},
        {"dd/mm/yy", {pDay, pMonth, pYear2}},
        {"mm/dd/yy h:nn a/p", {pMonth, pDay, pYear2, pHour, pMinute, pMarker}},
        {"dddd dd/mm/yyyy", {pWeekday, pDay, pMonth, pYear4}},
        {"d/m/yyyy h:nn:ss", {pDay, pMonth, pYear4, pHour, pMinute, pSecond}},
        {"dd/mm/yyyy", {pDay, pMonth, pYear4}},
        {"mm/dd/yyyy", {pMonth, pDay, pYear4}},
        {"m/d/yy hh:nn", {pMonth, pDay, pYear2, pHour, pMinute}},
        {"ddd d/m/yy h:nn AMPM", {pWeekday, pDay, pMonth, pYear2, pHour, pMinute, pMarker}},
    };
    return List;
}

struct TMoment {
    int Year = BaseYear, Month = BaseMonth, Day = BaseDay, Hour = BaseHour, Minute = BaseMinute,
        Second = 0;
    std::string Quoted() const
    {
        char Text[80];
        std::snprintf(Text, sizeof Text, "'%04d-%02d-%02d %02d:%02d:%02d'", Year, Month, Day, Hour,
                      Minute, Second);
        return Text;
    }
};

// A person reading digits into the parts of a format from part Part (0-based) on.
struct TReading {
    explicit TReading(const TFormat& Format) : F(Format) {}

    const TFormat& F;
    TMoment M;
    std::size_t Part = 0;
    int Pending = -1;       // a first digit of a two-digit part, waiting for its second
    std::string YearDigits; // the digits of a long year typed so far
    bool YearOwed = false;  // a typed day or month made the year move, and no year was typed
    bool MonthOwed = false; // a typed day made the month move, and no month was typed
    bool DayTyped = false;
    bool LastDoneByOne = false; // the last part was completed by one digit
    std::size_t Refused = 99;   // the part whose typing was refused; 99: none

    TPart Kind() const { return F.Parts[Part]; }
    bool LastPart() const { return Part + 1 == F.Parts.size(); }
    int ClockHour(int Typed) const
    {
        if (!F.Marker())
            return Typed;
        if (Typed == 12 && M.Hour < 12)
            return 0;
        if (M.Hour > 11 && Typed < 12)
            return Typed + 12;
        return Typed;
    }
    void Done()
    {
        Pending = -1;
        if (!LastPart())
            ++Part;
    }
    // The part typed whole.
    void Whole()
    {
        if (Refused == Part)
            Refused = 99;
        Done();
    }
    // The part refuses what was typed: it ends there.
    bool Refuse()
    {
        Refused = Part;
        YearDigits.clear();
        Done();
        return false;
    }

    // False: the key is refused.
    bool Take(int Digit)
    {
        if (LastDoneByOne) {
            LastDoneByOne = false;
            return Refuse();
        }
        switch (Kind()) {
        case pYear4: {
            if (YearDigits.size() < 3) {
                YearDigits += static_cast<char>('0' + Digit);
                return true;
            }
            const int Typed = std::stoi(YearDigits + static_cast<char>('0' + Digit));
            if (Typed == 0 || !InRange(Typed, M.Month, M.Day))
                return Refuse();
            M.Year = Typed;
            YearDigits.clear();
            YearOwed = false;
            Whole();
            return true;
        }
        case pMarker:
        case pWeekday:
            return false; // letters only
        default:
            break;
        }
        const int First = Kind() == pDay     ? 3
                          : Kind() == pMonth ? 1
                          : Kind() == pHour  ? (F.Marker() ? 1 : 2)
                          : Kind() == pYear2 ? 9
                                             : 5;
        if (Pending < 0 && Digit <= First) {
            Pending = Digit;
            return true;
        }
        const bool ByOne = Pending < 0;
        const int Value = ByOne ? Digit : Pending * 10 + Digit;
        if (!Fits(Value))
            return Refuse();
        LastDoneByOne = ByOne && LastPart();
        Whole();
        return true;
    }

    // Whether a whole part value fits; the parts are set when it does.
    bool Fits(int Value)
    {
        switch (Kind()) {
        case pDay: {
            if (Value < 1 || Value > 31)
                return false;
            TMoment T = M;
            if (F.At(pDay) < F.At(pMonth) && DaysIn(T.Year, T.Month) < Value)
                for (int Month = 1; Month <= 12; ++Month)
                    if (DaysIn(T.Year, Month) >= Value) {
                        T.Month = Month;
                        break;
                    }
            if (Value == 29 && T.Month == 2 && !IsLeap(T.Year) && F.At(pDay) < F.At(pYear4))
                T.Year = NextLeap(T.Year);
            if (!InRange(T.Year, T.Month, Value))
                return false;
            YearOwed = YearOwed || T.Year != M.Year;
            MonthOwed = MonthOwed || T.Month != M.Month;
            T.Day = Value;
            M = T;
            DayTyped = true;
            return true;
        }
        case pMonth: {
            if (Value < 1 || Value > 12)
                return false;
            TMoment T = M;
            if (Value == 2 && T.Day == 29 && !IsLeap(T.Year) && F.At(pMonth) < F.At(pYear4))
                T.Year = NextLeap(T.Year);
            const int Day = std::min(T.Day, DaysIn(T.Year, Value));
            // a typed day is never cut to the month
            if ((DayTyped && Day != T.Day) || !InRange(T.Year, Value, Day))
                return false;
            YearOwed = YearOwed || T.Year != M.Year;
            MonthOwed = false;
            T.Month = Value;
            T.Day = Day;
            M = T;
            return true;
        }
        case pYear2:
            if (!InRange(Century(Value), M.Month, M.Day))
                return false;
            M.Year = Century(Value);
            YearOwed = false;
            return true;
        case pHour:
            if (Value > (F.Marker() ? 12 : 23))
                return false;
            M.Hour = ClockHour(Value);
            return true;
        default:
            if (Value > 59)
                return false;
            (Kind() == pMinute ? M.Minute : M.Second) = Value;
            return true;
        }
    }

    // Leaving: a waiting digit stands for its part; a year of one or two digits is read by the
    // century window; false when the date is unfinished.
    bool Finish()
    {
        if (Kind() == pYear4 && !YearDigits.empty()) {
            if (YearDigits.size() == 3)
                return false;
            const int Typed = Century(std::stoi(YearDigits));
            if (!InRange(Typed, M.Month, M.Day))
                return false;
            M.Year = Typed;
            YearOwed = false;
            if (Refused == Part)
                Refused = 99;
        } else if (Pending >= 0) {
            // a waiting digit types the part, but a lone 0 is no day or month
            if (Refused == Part && (Pending != 0 || (Kind() != pDay && Kind() != pMonth)))
                Refused = 99;
            switch (Kind()) {
            case pDay:
                if (Pending != 0)
                    M.Day = Pending;
                break;
            case pMonth:
                if (Pending != 0) {
                    M.Month = Pending;
                    MonthOwed = false;
                }
                break;
            case pYear2:
                if (!InRange(Century(Pending), M.Month, M.Day))
                    return false;
                M.Year = Century(Pending);
                YearOwed = false;
                break;
            case pHour:
                M.Hour = ClockHour(Pending);
                break;
            case pMinute:
                M.Minute = Pending;
                break;
            default:
                M.Second = Pending;
                break;
            }
        }
        return Refused == 99 && !YearOwed && !MonthOwed;
    }
};

// A person reading a pasted text by the locale (M/d/yyyy, h:mm AM): the value, or none.
bool ReadPasted(const std::string& Text, TMoment& M)
{
    static const std::regex Whole(
        R"(^ *(\d{1,4})/(\d{1,4})/(\d{1,4})(?: +(\d{1,4}):(\d{1,4})(?::(\d{1,4}))?(?: *(AM|PM|am|pm))?)? *$)");
    std::smatch Got;
    if (!std::regex_match(Text, Got, Whole))
        return false;
    int Year = std::stoi(Got[3]);
    if (Year <= 99)
        Year = Century(Year);
    const int Month = std::stoi(Got[1]), Day = std::stoi(Got[2]);
    if (!InRange(Year, Month, Day))
        return false;
    M = TMoment{Year, Month, Day, 0, 0, 0};
    if (!Got[4].matched)
        return true;
    int Hour = std::stoi(Got[4]);
    const int Minute = std::stoi(Got[5]);
    const int Second = Got[6].matched ? std::stoi(Got[6]) : 0;
    if (Got[7].matched) {
        if (Hour < 1 || Hour > 12)
            return false;
        Hour =
            Hour % 12 + (std::toupper(static_cast<unsigned char>(Got[7].str()[0])) == 'P' ? 12 : 0);
    }
    if (Hour > 23 || Minute > 59 || Second > 59)
        return false;
    M.Hour = Hour;
    M.Minute = Minute;
    M.Second = Second;
    return true;
}

enum TWay { wDigits, wWhole, wPaste };

struct TCase {
    std::size_t Format = 0;
    TWay Way = wDigits;
    std::size_t Part = 0;
    std::string Text;
    std::vector<int> Refused; // the keys the picker beeped at, from 0
    std::string Message;
};

TCase Case(std::size_t Format, TWay Way, std::size_t Part)
{
    TCase C;
    C.Format = Format;
    C.Way = Way;
    C.Part = Part;
    return C;
}

std::string Two(int Value)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "%02d", Value % 100);
    return Text;
}

// The cases of each format: digit strings of 1 to 14 digits into each part, whole values as
// digits from the first numeric part, and pasted texts.
std::vector<TCase> MakeCases()
{
    std::mt19937 Random(97);
    std::uniform_int_distribution<int> Pick(0, 99);
    std::uniform_int_distribution<int> Digit(0, 9);
    std::vector<TCase> Cases;
    for (std::size_t F = 0; F < Formats().size(); ++F) {
        const TFormat& Format = Formats()[F];
        for (std::size_t Part = 0; Part < Format.Parts.size(); ++Part)
            for (int N = 0; N < 40; ++N) {
                TCase C = Case(F, wDigits, Part);
                for (int I = 1 + Pick(Random) % 14; I > 0; --I)
                    C.Text += static_cast<char>('0' + Digit(Random));
                Cases.push_back(C);
            }
        const std::size_t First = Format.Parts[0] == pWeekday ? 1 : 0;
        for (int N = 0; N < 300; ++N) {
            // a day up to 31 in any month, February's 29th in any year, and now and then a month
            // 13 or 0, a day 32 or 0
            TCase C = Case(F, wWhole, First);
            const int Year = 1890 + Pick(Random) * 2 + Pick(Random) % 2;
            const int Month = Pick(Random) < 8 ? 13 * (Pick(Random) % 2) : 1 + Pick(Random) % 12;
            const int Day = Pick(Random) < 5    ? 32 * (Pick(Random) % 2)
                            : Pick(Random) < 30 ? 28 + Pick(Random) % 4
                                                : 1 + Pick(Random) % 31;
            for (TPart P : Format.Parts)
                switch (P) {
                case pDay:
                    C.Text += Two(Day);
                    break;
                case pMonth:
                    C.Text += Two(Month);
                    break;
                case pYear4:
                    C.Text += std::to_string(Year);
                    break;
                case pYear2:
                    C.Text += Two(Year);
                    break;
                case pHour:
                    C.Text += Two(Pick(Random) % 25);
                    break;
                case pMinute:
                case pSecond:
                    C.Text += Two(Pick(Random) % 61);
                    break;
                default:
                    break;
                }
            Cases.push_back(C);
        }
        for (int N = 0; N < 120; ++N) {
            TCase C = Case(F, wPaste, 0);
            const int Year = Pick(Random) < 20   ? Pick(Random)
                             : Pick(Random) < 10 ? 10000 + Pick(Random)
                                                 : 1898 + Pick(Random) * 2;
            C.Text = std::to_string(1 + Pick(Random) % 13) + "/" +
                     std::to_string(1 + Pick(Random) % 32) + "/" + std::to_string(Year);
            if (Pick(Random) < 60) {
                const bool Marker = Pick(Random) < 40;
                C.Text += " " + std::to_string(Marker ? Pick(Random) % 14 : Pick(Random) % 26) +
                          ":" + Two(Pick(Random) % 62);
                if (Pick(Random) < 30)
                    C.Text += ":" + Two(Pick(Random) % 62);
                if (Marker)
                    C.Text += Pick(Random) < 50 ? " AM" : " PM";
            }
            const int Tail = Pick(Random);
            if (Tail < 8)
                C.Text += std::to_string(Digit(Random));
            else if (Tail < 14)
                C.Text += "x";
            else if (Tail < 18)
                C.Text += ":";
            Cases.push_back(C);
        }
    }
    return Cases;
}

using PickerTypos = TypoTest;

TEST_F(PickerTypos, EachFormatTakesWhatAPersonReadsAndPastesOrRefusesIt)
{
    std::vector<TCase> Cases = MakeCases();
    const std::string File = Temp.Path() + "moments.sqlite";
    {
        TDBFile Db;
        Db.Open(File);
        TTableDesc Desc;
        Desc.Name = "moments";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"DT", {ftDateTime, 0, 0}, false}};
        Db.CreateTable(Desc);
        Db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   std::to_string(Cases.size()) +
                   ") INSERT INTO moments SELECT i, '2001-03-12 10:30:00' FROM n");
    }
    TTable* Table = OpenTable(File, "moments");
    BeginPosting(Table);
    std::string Words;
    App.OnException = [&](TObject*, const Exception& E) { Words = E.Message(); };

    TSoundRecorder Sounds;
    Table->First();
    std::size_t Shown = Formats().size();
    TwwDBDateTimePicker* Picker = nullptr;
    for (TCase& C : Cases) {
        if (C.Format != Shown) {
            delete Picker;
            Picker = Make<TwwDBDateTimePicker>(10, 10, 260, 21);
            Picker->SetDisplayFormat(Formats()[C.Format].Text);
            Picker->SetDataSource(Source);
            Picker->SetDataField("DT");
            Focus(Picker);
            Shown = C.Format;
        }
        Picker->SetCurrentPart(static_cast<int>(C.Part) + 1);
        Picker->SelectCurrentPart();
        Sounds.Clear();
        Words.clear();
        if (C.Way == wPaste) {
            Clipboard()->SetAsText(C.Text);
            SendMessage(Picker->Handle(), WM_PASTE, 0, 0);
            if (!Sounds.Entries().empty())
                C.Refused = {0};
            C.Message = Words;
            if (const std::string Posted = PostTyped(Table); !Posted.empty())
                C.Message += " / posting: " + Posted;
        } else {
            for (std::size_t I = 0; I < C.Text.size(); ++I) {
                const char Key = C.Text[I];
                const std::size_t Beeps = Sounds.Entries().size();
                PressKey(Key, {}, std::string(1, Key));
                if (Sounds.Entries().size() != Beeps)
                    C.Refused.push_back(static_cast<int>(I));
            }
            C.Message = PostTyped(Table);
        }
        Table->Next();
    }
    delete Picker;
    App.OnException = nullptr;
    EndPosting(Table);

    std::vector<std::string> Stored;
    std::stringstream Lines(DBInterop::Shell(File, "SELECT quote(DT) FROM moments ORDER BY Id"));
    for (std::string Line; std::getline(Lines, Line);)
        Stored.push_back(Line);
    ASSERT_EQ(Stored.size(), Cases.size());
    int Faults = 0;
    const TMoment Base;
    for (std::size_t N = 0; N < Cases.size() && Faults < 20; ++N) {
        const TCase& C = Cases[N];
        const TFormat& F = Formats()[C.Format];
        std::string Must;
        std::vector<int> Refused;
        bool Said = false;
        if (C.Way == wPaste) {
            TMoment M;
            const bool Read = ReadPasted(C.Text, M);
            if (Read && !F.HasTime()) {
                M.Hour = Base.Hour;
                M.Minute = Base.Minute;
                M.Second = Base.Second;
            }
            Must = Read ? M.Quoted() : Base.Quoted();
            if (!Read)
                Refused = {0};
            Said = !Read;
        } else {
            TReading R(F);
            R.Part = C.Part;
            for (std::size_t I = 0; I < C.Text.size(); ++I)
                if (!R.Take(C.Text[I] - '0'))
                    Refused.push_back(static_cast<int>(I));
            const bool Finished = R.Finish();
            Must = Finished ? R.M.Quoted() : Base.Quoted();
            Said = !Finished;
        }
        if (C.Refused != Refused || Stored[N] != Must || C.Message.empty() == Said) {
            ++Faults;
            ADD_FAILURE() << F.Text << (C.Way == wPaste ? " pasted \"" : " typed \"") << C.Text
                          << "\" from part " << C.Part + 1 << ": refused at keys "
                          << ::testing::PrintToString(C.Refused) << ", stored " << Stored[N]
                          << ", said \"" << C.Message << "\"; a person reads it as refused at keys "
                          << ::testing::PrintToString(Refused) << ", " << Must
                          << (Said ? " with words" : "");
        }
    }
}

} // namespace
