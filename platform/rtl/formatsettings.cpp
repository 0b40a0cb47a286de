/*
 * Builds TFormatSettings from POSIX locales. It starts from the EnglishUS defaults, then opens a
 * locale for the time, numeric and monetary categories in turn, and each reader overwrites only
 * the fields its locale supplies. TLocale wraps newlocale and nl_langinfo_l and converts texts to
 * UTF-8 through iconv. SplitFormat breaks the locale's strftime formats into fields and literals;
 * the separators are then taken from the literals between fields, and ToClassicFormat re-spells
 * the fields as tokens such as "dd", "MMM" and "nn". The global FormatSettings is read from the
 * environment during static initialization.
 */
#include "platform/rtl/formatsettings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace {

// C, POSIX and their UTF-8 variants carry no conventions of their own.
bool IsNoLocale(const std::string& Name)
{
    // The empty name is counted as no locale, so newlocale is never asked for "", which would read
    // the environment.
    if (Name.empty() || Name == "C" || Name == "POSIX")
        return true;
    // rfind(x, 0) tests for a prefix: "C.UTF-8" matches, but "Ca_ES" does not.
    return Name.rfind("C.", 0) == 0 || Name.rfind("C@", 0) == 0 || Name.rfind("POSIX.", 0) == 0;
}

// One POSIX locale opened for some categories, its texts converted to UTF-8.
class TLocale {
public:
    TLocale(int CategoryMask, const std::string& Name)
    {
        if (IsNoLocale(Name))
            return;
        // LC_CTYPE tells the character set the texts are in.
        Handle = newlocale(CategoryMask | LC_CTYPE_MASK, Name.c_str(), static_cast<locale_t>(0));
        // When the locale cannot be opened (for example, it is not installed), Handle stays null
        // and Valid is false, so the callers keep their defaults.
        if (Handle == static_cast<locale_t>(0))
            return;
        // CODESET names the locale's character set. The UTF-8 spellings need no conversion; any
        // other set gets an iconv descriptor.
        const std::string Codeset = nl_langinfo_l(CODESET, Handle);
        if (Codeset != "UTF-8" && Codeset != "utf8") {
            Converter = iconv_open("UTF-8", Codeset.c_str());
            // When iconv cannot convert from that set, Converter stays null and Text returns the
            // locale's raw bytes.
            if (Converter == reinterpret_cast<iconv_t>(-1))
                Converter = nullptr;
        }
    }
    ~TLocale()
    {
        if (Converter)
            iconv_close(Converter);
        if (Handle != static_cast<locale_t>(0))
            freelocale(Handle);
    }
    // Copying is deleted because two copies would free the same handle and converter.
    TLocale(const TLocale&) = delete;
    TLocale& operator=(const TLocale&) = delete;

    bool Valid() const { return Handle != static_cast<locale_t>(0); }

    std::string Text(nl_item Item) const
    {
        const char* Raw = nl_langinfo_l(Item, Handle);
        const std::string Value = Raw ? Raw : "";
        // Without a Converter the bytes are returned as they are, whether they are already UTF-8
        // or could not be converted.
        return Converter ? ToUtf8(Value) : Value;
    }

    // A one-byte numeric item; CHAR_MAX means the locale leaves it unspecified.
    int Number(nl_item Item) const
    {
        const char* Raw = nl_langinfo_l(Item, Handle);
        // A null result reads as CHAR_MAX, the same as an unspecified item.
        return Raw ? static_cast<signed char>(Raw[0]) : CHAR_MAX;
    }

    // A word-sized numeric item (glibc hands it back in place of a pointer).
    long Word(nl_item Item) const
    {
        union {
            const char* Text;
            unsigned int Value;
        } Raw{};
        Raw.Text = nl_langinfo_l(Item, Handle);
        return static_cast<long>(Raw.Value);
    }

private:
    std::string ToUtf8(const std::string& Value) const
    {
        // A call with null buffers resets the converter's shift state, so one conversion carries
        // nothing into the next.
        iconv(Converter, nullptr, nullptr, nullptr, nullptr);
        // iconv takes a non-const input pointer, so the text is first copied into a vector.
        std::vector<char> In(Value.begin(), Value.end());
        // Each character takes at least one input byte and at most four UTF-8 bytes, so Size * 4
        // bytes are enough; the extra 4 are slack.
        std::string Out(Value.size() * 4 + 4, '\0');
        char* InPtr = In.data();
        std::size_t InLeft = In.size();
        char* OutPtr = Out.data();
        std::size_t OutLeft = Out.size();
        // Any failure, such as invalid or incomplete input, returns the unconverted text rather
        // than a partial result.
        if (iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1))
            return Value;
        // OutLeft is the unused tail of the buffer; trimming it removes the zero fill.
        Out.resize(Out.size() - OutLeft);
        return Out;
    }

    locale_t Handle = static_cast<locale_t>(0);
    iconv_t Converter = nullptr;
};

// The first code point of a UTF-8 text, or -1.
long FirstCodePoint(const std::string& Text)
{
    if (Text.empty())
        return -1;
    const auto Lead = static_cast<unsigned char>(Text[0]);
    // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four. A continuation byte or an invalid lead gives 0 and then -1.
    int Length = Lead < 0x80         ? 1
                 : (Lead >> 5) == 6  ? 2
                 : (Lead >> 4) == 14 ? 3
                 : (Lead >> 3) == 30 ? 4
                                     : 0;
    if (Length == 0 || static_cast<int>(Text.size()) < Length)
        return -1;
    // 0x7F >> Length keeps the lead's payload bits. For "é" (C3 A9): C3 & 0x1F is 3, then (3 << 6)
    // | 0x29 is 233, which is U+00E9.
    long Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
    for (int I = 1; I < Length; ++I)
        Code = (Code << 6) | (static_cast<unsigned char>(Text[I]) & 0x3F);
    return Code;
}

// A separator as one byte: ASCII as given, the Unicode spaces as a blank, the typographic
// apostrophes as "'", anything else as Fallback.
char SeparatorChar(const std::string& Text, char Fallback)
{
    const long Code = FirstCodePoint(Text);
    // Printable ASCII is returned as is; the space 0x20 goes to the switch with the other spaces.
    if (Code > 0x20 && Code < 0x7F)
        return static_cast<char>(Code);
    switch (Code) {
    case 0x20:
    case 0xA0:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
        return ' ';
    case 0x2019:
    case 0x02BC:
        return '\'';
    // The -1 from an empty or invalid text also ends here.
    default:
        return Fallback;
    }
}

// A strftime format split into fields ("%d", with flags) and literal text.
struct TFormatPart {
    // True for a strftime field; false for literal text held in Literal.
    bool Field = false;
    char Conversion = '\0';
    // Set by the '-' or '_' flag.
    bool NoPad = false;
    std::string Literal;
};

// Depth counts nested expansions. %r, %x and %X pull in another locale format, and the Depth < 2
// cap stops a format that refers to itself from recursing forever.
void SplitFormat(const TLocale& Locale, const std::string& Format, std::vector<TFormatPart>& Parts,
                 int Depth = 0)
{
    auto AddLiteral = [&](const std::string& Text) {
        // Adjacent literal characters are merged into one part, so two literal parts never follow
        // each other.
        if (Parts.empty() || Parts.back().Field)
            Parts.emplace_back();
        Parts.back().Literal += Text;
    };
    for (std::size_t I = 0; I < Format.size(); ++I) {
        if (Format[I] != '%') {
            AddLiteral(std::string(1, Format[I]));
            continue;
        }
        bool NoPad = false;
        ++I;
        // Of the flags, only '-' and '_' change anything: they drop the padding. '0', '^' and '#'
        // are skipped.
        while (I < Format.size() && std::strchr("-_0^#", Format[I])) {
            NoPad = NoPad || Format[I] == '-' || Format[I] == '_';
            ++I;
        }
        // A field width and the E and O modifiers are skipped, so "%Ey" is read as %y.
        while (I < Format.size() &&
               ((Format[I] >= '0' && Format[I] <= '9') || Format[I] == 'E' || Format[I] == 'O'))
            ++I;
        // A lone '%' at the end stops the split.
        if (I >= Format.size())
            break;
        const char C = Format[I];
        const char* Composite = nullptr;
        switch (C) {
        case 'D':
            Composite = "%m/%d/%y";
            break;
        case 'F':
            Composite = "%Y-%m-%d";
            break;
        case 'T':
            Composite = "%H:%M:%S";
            break;
        case 'R':
            Composite = "%H:%M";
            break;
        default:
            break;
        }
        if (Composite) {
            // A composite expands in place; for example, %T gives the fields H, M and S with ":"
            // literals between them.
            SplitFormat(Locale, Composite, Parts, Depth + 1);
        } else if ((C == 'r' || C == 'x' || C == 'X') && Depth < 2) {
            const std::string Inner = Locale.Text(C == 'r' ? T_FMT_AMPM : C == 'x' ? D_FMT : T_FMT);
            SplitFormat(Locale, Inner, Parts, Depth + 1);
        } else if (C == '%')
            AddLiteral("%");
        else if (C == 'n' || C == 't')
            AddLiteral(" ");
        else if (std::strchr("dembhBaAyYGgCHkIlMSpP", C)) {
            TFormatPart Part;
            Part.Field = true;
            Part.Conversion = C;
            Part.NoPad = NoPad;
            Parts.push_back(Part);
        }
        // other fields (week numbers, time zones...) have no classic token and are dropped
    }
}

bool IsPunctuation(char C)
{
    return C > ' ' && C < 0x7F &&
           !((C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'));
}

// The first punctuation character between two fields, or Fallback.
char FieldSeparator(const std::vector<TFormatPart>& Parts, char Fallback)
{
    // Starting at 1 and stopping before the last part skips literals at the ends: "[%H:%M]" gives
    // ':' and not '['.
    for (std::size_t I = 1; I + 1 < Parts.size(); ++I)
        if (!Parts[I].Field)
            for (const char C : Parts[I].Literal)
                if (IsPunctuation(C))
                    return C;
    return Fallback;
}

// Whether every literal is punctuation or blanks, so that the date reads back by its separator.
bool PlainLiterals(const std::vector<TFormatPart>& Parts)
{
    // Bytes outside printable ASCII, UTF-8 letters included, fail IsPunctuation and so make the
    // result false.
    for (const TFormatPart& Part : Parts)
        for (const char C : Part.Literal)
            if (C != ' ' && !IsPunctuation(C))
                return false;
    return true;
}

std::string ToClassicFormat(const std::vector<TFormatPart>& Parts, const TFormatSettings& Settings,
                            bool LongFields = false)
{
    std::string Result;
    bool AfterHour = false;
    for (const TFormatPart& Part : Parts) {
        if (!Part.Field) {
            std::string Letters;
            auto FlushLetters = [&] {
                if (!Letters.empty())
                    Result += '"' + Letters + '"';
                Letters.clear();
            };
            for (const char C : Part.Literal) {
                // Letters inside literals are gathered and written in double quotes, so they print
                // as text instead of being read as tokens.
                if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z')) {
                    Letters += C;
                    continue;
                }
                FlushLetters();
                // A quote character is wrapped in the other kind of quote.
                if (C == '"')
                    Result += "'\"'";
                else if (C == '\'')
                    Result += "\"'\"";
                else if ((C == '/' && Settings.DateSeparator != '/') ||
                         (C == ':' && Settings.TimeSeparator != ':'))
                    Result += std::string("'") + C + "'";
                else
                    Result += C;
            }
            FlushLetters();
            continue;
        }
        // LongFields asks for one-digit day and month even when the locale pads them.
        const bool Short = Part.NoPad || LongFields;
        switch (Part.Conversion) {
        case 'd':
            Result += Short ? "d" : "dd";
            break;
        case 'e':
            Result += "d";
            break;
        case 'm':
            Result += Short ? "M" : "MM";
            break;
        case 'b':
        case 'h':
            Result += "MMM";
            break;
        case 'B':
            Result += "MMMM";
            break;
        case 'a':
            Result += "ddd";
            break;
        case 'A':
            Result += "dddd";
            break;
        case 'y':
        case 'g':
            Result += "yy";
            break;
        case 'Y':
        case 'G':
            Result += "yyyy";
            break;
        case 'H':
        case 'I':
            Result += Part.NoPad ? "h" : "hh";
            break;
        case 'k':
        case 'l':
            Result += "h";
            break;
        case 'M':
            // A minute right after an hour becomes "mm", and anywhere else "nn", so a lone minute
            // is not read as the month. %H:%M gives "hh:mm".
            Result += AfterHour ? "mm" : "nn";
            break;
        case 'S':
            Result += "ss";
            break;
        case 'p':
        case 'P':
            Result += "AMPM";
            break;
        default: // %C, the century, has no token of its own
            break;
        }
        // This is set after fields only, because literals continue above, so the ':' between %H
        // and %M keeps AfterHour.
        AfterHour = std::strchr("HIkl", Part.Conversion) != nullptr;
    }
    return Result;
}

// The time format without its seconds and the separator before them.
std::vector<TFormatPart> WithoutSeconds(std::vector<TFormatPart> Parts)
{
    // Only the first %S is removed, together with one punctuation character before it. For
    // "%H:%M:%S": the parts H ":" M ":" S become H ":" M, because the emptied literal is erased
    // too.
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        if (!Parts[I].Field || Parts[I].Conversion != 'S')
            continue;
        Parts.erase(Parts.begin() + static_cast<std::ptrdiff_t>(I));
        // After the erase, I - 1 is still the part just before the seconds.
        if (I > 0 && !Parts[I - 1].Field) {
            std::string& Before = Parts[I - 1].Literal;
            if (!Before.empty() && IsPunctuation(Before.back()))
                Before.pop_back();
            if (Before.empty())
                Parts.erase(Parts.begin() + static_cast<std::ptrdiff_t>(I - 1));
        }
        break;
    }
    return Parts;
}

// The locale's first day of the week (0 Monday ... 6 Sunday): its weeks are counted from a
// reference day (a yyyymmdd number, Sunday 30 November 1997 in most locales), and the first
// weekday is the 1-based place of the first day from that one.
int FirstDayOfWeekOf(const TLocale& Locale)
{
#ifdef __GLIBC__
    const int First = Locale.Number(_NL_TIME_FIRST_WEEKDAY);
    const long Reference = Locale.Word(_NL_TIME_WEEK_1STDAY);
    // An item that is out of range or missing falls back to 6, Sunday.
    if (First < 1 || First > 7 || Reference <= 0)
        return 6;
    // 19971130 gives Year 1997, Month 11 and Day 30.
    int Year = static_cast<int>(Reference / 10000);
    int Month = static_cast<int>(Reference / 100 % 100);
    const int Day = static_cast<int>(Reference % 100);
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31)
        return 6;
    // Zeller's congruence, Saturday 0.
    if (Month < 3) {
        // January and February count as months 13 and 14 of the year before.
        Month += 12;
        --Year;
    }
    // Adding 700 keeps the sum positive before the modulo. For 19971130: 30 + 31 + 97 + 24 + 4 -
    // 38 + 700 = 848, and 848 % 7 = 1, Sunday.
    const int Saturday0 = (Day + 13 * (Month + 1) / 5 + Year % 100 + Year % 100 / 4 + Year / 400 -
                           2 * (Year / 100) + 700) %
                          7;
    // Shifts to Monday 0: Sunday's 1 becomes 6.
    const int Monday0 = (Saturday0 + 5) % 7;
    // First is 1-based, so First 1 returns the reference day itself. With a Sunday reference (6)
    // and First 2, (6 + 1) % 7 = 0, Monday.
    return (Monday0 + First - 1) % 7;
#else
    (void)Locale;
    return 6;
#endif
}

// Nothing is written unless the LC_TIME locale opens. The date formats are replaced only when the
// locale's date holds a day, a month and a year.
void ReadTimeConventions(TFormatSettings& Settings, const std::string& Name)
{
    const TLocale Locale(LC_TIME_MASK, Name);
    if (!Locale.Valid())
        return;
    // Some locales pad names to a width (" 3月"); the names are wanted bare.
    auto BareName = [&](int Item) {
        const std::string Text = Locale.Text(static_cast<nl_item>(Item));
        const std::size_t First = Text.find_first_not_of(' ');
        // A text of blanks only gives an empty name.
        return First == std::string::npos
                   ? std::string()
                   : Text.substr(First, Text.find_last_not_of(' ') - First + 1);
    };
    for (int I = 0; I < 12; ++I) {
        Settings.LongMonthNames[I] = BareName(MON_1 + I);
        Settings.ShortMonthNames[I] = BareName(ABMON_1 + I);
    }
    for (int I = 0; I < 7; ++I) {
        Settings.LongDayNames[I] = BareName(DAY_1 + I);
        Settings.ShortDayNames[I] = BareName(ABDAY_1 + I);
    }
    Settings.FirstDayOfWeek = FirstDayOfWeekOf(Locale);
    Settings.TimeAMString = Locale.Text(AM_STR);
    Settings.TimePMString = Locale.Text(PM_STR);

    std::vector<TFormatPart> DateParts;
    SplitFormat(Locale, Locale.Text(D_FMT), DateParts);
    std::string TimeFormat = Locale.Text(T_FMT);
    // This way a locale that has only a 12-hour format still gives the time settings.
    if (TimeFormat.empty())
        TimeFormat = Locale.Text(T_FMT_AMPM);
    std::vector<TFormatPart> TimeParts;
    SplitFormat(Locale, TimeFormat, TimeParts);

    Settings.DateSeparator = FieldSeparator(DateParts, '/');
    Settings.TimeSeparator = FieldSeparator(TimeParts, ':');

    // The order of day, month and year decides the derived formats.
    std::string Order;
    // Order keeps the first appearance of day, month and year: "%d.%m.%Y" gives "DMY". A weekday
    // field does not count.
    for (const TFormatPart& Part : DateParts) {
        const char Which = std::strchr("de", Part.Conversion)     ? 'D'
                           : std::strchr("mbhB", Part.Conversion) ? 'M'
                           : std::strchr("yYgG", Part.Conversion) ? 'Y'
                                                                  : '\0';
        if (Part.Field && Which != '\0' && Order.find(Which) == std::string::npos)
            Order += Which;
    }
    if (Order.size() == 3) {
        // A ':' or a quote here would read as a time separator or as quoting in the classic
        // format, so "/" is used instead.
        const std::string Sep = std::strchr(":'\"", Settings.DateSeparator)
                                    ? "/"
                                    : std::string(1, Settings.DateSeparator);
        if (PlainLiterals(DateParts))
            Settings.ShortDateFormat = ToClassicFormat(DateParts, Settings);
        else // text between the fields ("2024年3月1日") cannot be read back: use the separator
            Settings.ShortDateFormat = Order == "YMD"   ? "yyyy" + Sep + "MM" + Sep + "dd"
                                       : Order == "DMY" ? "dd" + Sep + "MM" + Sep + "yyyy"
                                                        : "MM" + Sep + "dd" + Sep + "yyyy";
        // With a '.' separator the long forms keep the dot: DMY gives "dddd, d. MMMM yyyy".
        const std::string Dot = Settings.DateSeparator == '.' ? "." : "";
        // The test is reversed here: a format with text between its fields keeps its own layout
        // with one-digit fields, while a plain one gets a pattern spelled out from Order.
        if (!PlainLiterals(DateParts))
            Settings.LongDateFormat = ToClassicFormat(DateParts, Settings, true);
        else if (Order == "YMD")
            Settings.LongDateFormat = "dddd, yyyy" + Dot + " MMMM d" + Dot;
        else if (Order == "DMY")
            Settings.LongDateFormat = "dddd, d" + Dot + " MMMM yyyy";
        else
            Settings.LongDateFormat = "dddd, MMMM d, yyyy";
    }
    // Without a time format the time settings keep their defaults.
    if (TimeParts.empty())
        return;
    if (PlainLiterals(TimeParts)) {
        Settings.LongTimeFormat = ToClassicFormat(TimeParts, Settings);
        Settings.ShortTimeFormat = ToClassicFormat(WithoutSeconds(TimeParts), Settings);
    } else { // "14時07分09秒" cannot be read back: use the separator
        bool Twelve = false;
        for (const TFormatPart& Part : TimeParts)
            Twelve = Twelve || (Part.Field && std::strchr("IlpP", Part.Conversion));
        const std::string Sep = std::strchr("/'\"", Settings.TimeSeparator)
                                    ? ":"
                                    : std::string(1, Settings.TimeSeparator);
        const std::string Marker = Twelve ? " AMPM" : "";
        Settings.LongTimeFormat = "hh" + Sep + "mm" + Sep + "ss" + Marker;
        Settings.ShortTimeFormat = "hh" + Sep + "mm" + Marker;
    }
}

void ReadNumericConventions(TFormatSettings& Settings, const std::string& Name)
{
    const TLocale Locale(LC_NUMERIC_MASK, Name);
    if (!Locale.Valid())
        return;
    // A narrow no-break space or any other Unicode space becomes ' '; an unknown radix stays '.'.
    Settings.DecimalSeparator = SeparatorChar(Locale.Text(RADIXCHAR), '.');
    // Without a grouping character the one that cannot be mistaken for the decimal point.
    const char Unmistaken = Settings.DecimalSeparator == ',' ? '.' : ',';
    Settings.ThousandSeparator = SeparatorChar(Locale.Text(THOUSEP), ' ');
    // An empty THOUSEP would otherwise get SeparatorChar's ' ' fallback. With decimal ',' and no
    // grouping character, the result is '.'.
    if (Locale.Text(THOUSEP).empty() || Settings.ThousandSeparator == Settings.DecimalSeparator)
        Settings.ThousandSeparator = Unmistaken;
    // A decimal comma gives the list separator ';', so list items are not split inside numbers.
    Settings.ListSeparator = Settings.DecimalSeparator == ',' ? ';' : ',';
}

// The classic negative currency format for the POSIX sign position, symbol place and spacing.
unsigned char NegativeCurrencyFormat(bool SymbolFirst, bool Spaced, int SignPosition)
{
    // SignPosition follows n_sign_posn: 0 parentheses, 1 before all, 2 after all, 3 before the
    // symbol, 4 after it. With the symbol first, 3 reads the same as 1 and goes to the default.
    if (SymbolFirst) {
        switch (SignPosition) {
        case 0:
            return Spaced ? 14 : 0; // ($ 1) ($1)
        case 2:
            return Spaced ? 11 : 3; // $ 1- $1-
        case 4:
            return Spaced ? 12 : 2; // $ -1 $-1
        default:
            return Spaced ? 9 : 1; // -$ 1 -$1
        }
    }
    // With the symbol after the amount, 2 and 4 both put the sign last, as "1$-".
    switch (SignPosition) {
    case 0:
        return Spaced ? 15 : 4; // (1 $) (1$)
    case 2:
    case 4:
        return Spaced ? 10 : 7; // 1 $- 1$-
    case 3:
        return Spaced ? 13 : 6; // 1- $ 1-$
    default:
        return Spaced ? 8 : 5; // -1 $ -1$
    }
}

void ReadMonetaryConventions(TFormatSettings& Settings, const std::string& Name)
{
    const TLocale Locale(LC_MONETARY_MASK, Name);
    if (!Locale.Valid())
        return;
    std::string Symbol = Locale.Text(CURRENCY_SYMBOL);
    if (Symbol.empty()) {
        // "-DM" before the amount, "+DM" after it, ".x" in place of the decimal point.
        const std::string Currency = Locale.Text(CRNCYSTR);
        // The first character is the position marker, so "-DM" gives "DM"; a marker alone gives
        // nothing.
        if (Currency.size() > 1)
            Symbol = Currency.substr(1);
    }
    // Without a symbol, every currency setting keeps its default, the format codes included.
    if (Symbol.empty())
        return;
    Settings.CurrencyString = Symbol;
    auto Flag = [&](nl_item Item, int Default) {
        const int Value = Locale.Number(Item);
        // CHAR_MAX (unspecified) and negative values take Default.
        return Value == CHAR_MAX || Value < 0 ? Default : Value;
    };
    const bool First = Flag(P_CS_PRECEDES, 1) != 0;
    const bool Spaced = Flag(P_SEP_BY_SPACE, 0) != 0;
    Settings.CurrencyFormat =
        static_cast<unsigned char>(First ? (Spaced ? 2 : 0) : (Spaced ? 3 : 1));
    // The negative flags default to the positive ones, so a locale that sets only the positive
    // flags uses them for both.
    Settings.NegCurrFormat = NegativeCurrencyFormat(
        Flag(N_CS_PRECEDES, First) != 0, Flag(N_SEP_BY_SPACE, Spaced) != 0, Flag(N_SIGN_POSN, 1));
    const int Digits = Flag(FRAC_DIGITS, 2);
    // More than 18 digits falls back to 2.
    Settings.CurrencyDecimals = static_cast<unsigned char>(Digits > 18 ? 2 : Digits);
}

// The first non-empty of LC_ALL, the category's variable and LANG.
std::string LocaleNameFor(const char* Category)
{
    // LC_ALL wins over the category's variable, which wins over LANG; empty values are skipped.
    for (const char* Variable : {"LC_ALL", Category, "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value && *Value)
            return Value;
    }
    // No value gives "", which IsNoLocale treats as the C locale, so the defaults stay.
    return "";
}

} // namespace

TFormatSettings TFormatSettings::EnglishUS()
{
    return TFormatSettings{};
}

TFormatSettings TFormatSettings::FromLocale(const std::string& LocaleName)
{
    // Each reader overwrites only what its category provides, so a category whose locale fails
    // keeps the EnglishUS values.
    TFormatSettings Result = EnglishUS();
    ReadTimeConventions(Result, LocaleName);
    ReadNumericConventions(Result, LocaleName);
    ReadMonetaryConventions(Result, LocaleName);
    return Result;
}

TFormatSettings TFormatSettings::FromEnvironment()
{
    TFormatSettings Result = EnglishUS();
    // Each category may name a different locale.
    ReadTimeConventions(Result, LocaleNameFor("LC_TIME"));
    ReadNumericConventions(Result, LocaleNameFor("LC_NUMERIC"));
    ReadMonetaryConventions(Result, LocaleNameFor("LC_MONETARY"));
    return Result;
}

// Read once at static initialization; later changes to the environment are not seen unless this is
// reassigned.
TFormatSettings FormatSettings = TFormatSettings::FromEnvironment();
