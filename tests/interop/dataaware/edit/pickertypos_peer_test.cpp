// The date-time picker against the cases nobody thought of: digit strings of every length,
// drawn from a fixed seed, typed into each part of "mm/dd/yyyy hh:nn AMPM" over a date-time
// field, each into a row of its own and posted; the sqlite3 shell reads every row back. A
// person reading the typed digits into the parts (two to a part, one where no second could
// follow, four to the year) says what must be stored: the first key that makes no date is
// refused with a beep there, and the picker stops being typed into, as a person would; what
// was taken before it is stored, unless it leaves the date unfinished (three digits of a year,
// a year that lacks the day, 29 February with no year typed), which posting refuses with words.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/tabledesc.h"
#include "platform/ui/sound.h"
#include "tests/interop/dataaware/typostest.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value every row holds first: 03/12/2001 10:30 AM.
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
           Day <= DaysIn(Year, Month) && (Year > 1899 || (Month == 12 && Day == 31));
}

// A person reading digits into the parts, from Part (1 month, 2 day, 3 year, 4 hour, 5 minute,
// 6 AM/PM) on.
struct TReading {
    int Year = BaseYear, Month = BaseMonth, Day = BaseDay, Hour = BaseHour, Minute = BaseMinute;
    int Part = 1;
    int Pending = -1;       // a first digit of a two-digit part, waiting for its second
    std::string YearDigits; // the digits of a year typed so far
    bool YearOwed = false;  // the day made the year move, and no year was typed

    // The clock hour a typed hour gives on a twelve-hour clock, AM or PM kept.
    int ClockHour(int Typed) const
    {
        if (Typed == 12 && Hour < 12)
            return 0;
        if (Hour > 11 && Typed < 12)
            return Typed + 12;
        return Typed;
    }
    void Next() { Part = std::min(Part + 1, 6); }

    // False: the key is refused.
    bool Take(int Digit)
    {
        switch (Part) {
        case 1:
        case 2:
        case 4:
        case 5: {
            const int First = Part == 1 ? 1 : Part == 2 ? 3 : Part == 4 ? 1 : 5;
            int Value = Digit;
            if (Pending < 0 && Digit <= First) {
                Pending = Digit;
                return true;
            }
            if (Pending >= 0)
                Value = Pending * 10 + Digit;
            if (!Fits(Value))
                return false;
            Pending = -1;
            Next();
            return true;
        }
        case 3: {
            if (YearDigits.size() < 3) {
                YearDigits += static_cast<char>('0' + Digit);
                return true;
            }
            const int Typed = std::stoi(YearDigits + static_cast<char>('0' + Digit));
            if (Typed == 0 || !InRange(Typed, Month, Day))
                return false;
            Year = Typed;
            YearDigits.clear();
            YearOwed = false;
            Next();
            return true;
        }
        default:
            return false; // AM/PM takes letters only
        }
    }

    // Whether a part's value fits; it is set when it does.
    bool Fits(int Value)
    {
        switch (Part) {
        case 1:
            if (Value < 1 || Value > 12 ||
                !InRange(Year, Value, std::min(Day, DaysIn(Year, Value))))
                return false;
            Month = Value;
            return true;
        case 2: {
            int AtYear = Year;
            // 29 February before the year is typed: the year waits for it.
            if (Value == 29 && Month == 2 && !IsLeap(Year)) {
                AtYear = Year + (4 - Year % 4);
                if (!IsLeap(AtYear))
                    AtYear += 4;
            }
            if (Value < 1 || Value > 31 || !InRange(AtYear, Month, Value))
                return false;
            YearOwed = YearOwed || AtYear != Year;
            Day = Value;
            return true;
        }
        case 4:
            if (Value > 12)
                return false;
            Hour = ClockHour(Value);
            return true;
        default:
            if (Value > 59)
                return false;
            Minute = Value;
            return true;
        }
    }

    // Leaving: a waiting digit stands for its part; a year of one or two digits is read by the
    // century window; false when the date is unfinished.
    bool Finish()
    {
        if (Part == 3 && !YearDigits.empty()) {
            if (YearDigits.size() == 3)
                return false;
            int Typed = std::stoi(YearDigits);
            Typed += Typed < 50 ? 2000 : 1900;
            if (!InRange(Typed, Month, Day))
                return false;
            Year = Typed;
            YearOwed = false;
        } else if (Pending >= 0) {
            if (Part == 1 && Pending != 0)
                Month = Pending;
            else if (Part == 2 && Pending != 0)
                Day = Pending;
            else if (Part == 4)
                Hour = ClockHour(Pending);
            else if (Part == 5)
                Minute = Pending;
        }
        return !YearOwed;
    }

    std::string Stored() const
    {
        char Text[32];
        std::snprintf(Text, sizeof Text, "'%04d-%02d-%02d %02d:%02d:00'", Year, Month, Day, Hour,
                      Minute);
        return Text;
    }
};

using PickerTypos = TypoTest;

struct TCase {
    int Part = 1;
    std::string Digits;
    int Refused = -1; // the key the picker beeped at, from 0; -1 none
    std::string Message;
};

TEST_F(PickerTypos, EachPartTakesDigitsAsAPersonReadsThem)
{
    // Every part, every length from 1 to 8, thirty digit strings of each.
    std::mt19937 Random(97);
    std::uniform_int_distribution<int> Digit(0, 9);
    std::vector<TCase> Cases;
    for (int Part = 1; Part <= 6; ++Part)
        for (int Length = 1; Length <= 8; ++Length)
            for (int N = 0; N < 30; ++N) {
                TCase C;
                C.Part = Part;
                for (int I = 0; I < Length; ++I)
                    C.Digits += static_cast<char>('0' + Digit(Random));
                Cases.push_back(C);
            }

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
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 220, 21);
    Picker->SetDisplayFormat("mm/dd/yyyy hh:nn AMPM");
    Picker->SetDataSource(Source);
    Picker->SetDataField("DT");
    Focus(Picker);

    TSoundRecorder Sounds;
    Table->First();
    for (TCase& C : Cases) {
        Picker->SetCurrentPart(C.Part);
        Picker->SelectCurrentPart();
        Sounds.Clear();
        for (std::size_t I = 0; I < C.Digits.size() && C.Refused < 0; ++I) {
            const char Key = C.Digits[I];
            PressKey(Key, {}, std::string(1, Key));
            if (!Sounds.Entries().empty())
                C.Refused = static_cast<int>(I);
        }
        C.Message = PostTyped(Table);
        Table->Next();
    }

    std::vector<std::string> Stored;
    std::stringstream Lines(DBInterop::Shell(File, "SELECT quote(DT) FROM moments ORDER BY Id"));
    for (std::string Line; std::getline(Lines, Line);)
        Stored.push_back(Line);
    ASSERT_EQ(Stored.size(), Cases.size());
    int Faults = 0;
    for (std::size_t N = 0; N < Cases.size() && Faults < 20; ++N) {
        const TCase& C = Cases[N];
        TReading R;
        R.Part = C.Part;
        int Refused = -1;
        for (std::size_t I = 0; I < C.Digits.size() && Refused < 0; ++I)
            if (!R.Take(C.Digits[I] - '0'))
                Refused = static_cast<int>(I);
        const bool Finished = R.Finish();
        const std::string Must = Finished ? R.Stored() : "'2001-03-12 10:30:00'";
        if (C.Refused != Refused || Stored[N] != Must || C.Message.empty() != Finished) {
            ++Faults;
            ADD_FAILURE() << "part " << C.Part << " typed " << C.Digits << ": refused at key "
                          << C.Refused << ", stored " << Stored[N] << ", said \"" << C.Message
                          << "\"; a person reads it as refused at key " << Refused << ", "
                          << (Finished ? Must : "unfinished, refused on posting");
        }
    }
}

} // namespace
