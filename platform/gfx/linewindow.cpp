// The window of a long line that shows: its head, cut where nothing after the cut can move what
// comes before it, or its head and the end of a long stretch read right to left, which reads
// from that stretch's left.
#include "platform/gfx/linewindow.h"

#include "platform/gfx/fontengine.h"
#include "platform/gfx/lineplaces.h"
#include "platform/gfx/textbidi.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The characters next to a cut whose shapes may read across it: they must lie past what shows.
constexpr std::size_t TailChars = 16;
// How far past a cut a letter read left to right is looked for, to close a stretch read right
// to left before it.
constexpr std::size_t LookAhead = 4096;
constexpr std::size_t None = static_cast<std::size_t>(-1);

struct TChar {
    std::size_t At;
    char32_t Code;
    TBidiClass Class;
};

// The line's characters, decoded as far as they are asked for.
class TLineChars {
public:
    explicit TLineChars(const std::string& AText) : Text(AText), Chars(Kept()) { Chars.clear(); }
    // Decodes up to N characters; false at a byte that is not well formed.
    bool Read(std::size_t N)
    {
        while (Chars.size() < N && Next < Text.size()) {
            const std::size_t At = Next;
            char32_t Code = 0;
            if (!DecodeUtf8At(Text, Next, Code))
                return false;
            Chars.push_back({At, Code, BidiClassOf(Code)});
        }
        return true;
    }
    bool Whole() const { return Next >= Text.size(); }
    std::size_t Count() const { return Chars.size(); }
    const TChar& operator[](std::size_t I) const { return Chars[I]; }
    // The byte where character I starts (the end of those read for I = Count()).
    std::size_t ByteOf(std::size_t I) const { return I < Chars.size() ? Chars[I].At : Next; }

private:
    // One store per thread, kept from line to line: a line read to its end holds tens of
    // thousands of characters, and taking that memory afresh at every paint costs more than
    // reading them.
    static std::vector<TChar>& Kept()
    {
        thread_local std::vector<TChar> Store;
        return Store;
    }

    const std::string& Text;
    std::size_t Next = 0;
    std::vector<TChar>& Chars;
};

// A character that belongs to the one before it: no cut goes before it.
bool Joins(const TChar& C)
{
    const char32_t Code = C.Code;
    return C.Class == TBidiClass::Mark || Code == 0x200C || Code == 0x200D ||
           (Code >= 0xFE00 && Code <= 0xFE0F) || (Code >= 0x1160 && Code <= 0x11FF) ||
           (Code >= 0xD7B0 && Code <= 0xD7FF) || (Code >= 0x1F3FB && Code <= 0x1F3FF) ||
           (Code >= 0xE0020 && Code <= 0xE007F) || (Code >= 0xE0100 && Code <= 0xE01EF);
}

// Whether every opening bracket of [From, To) is closed before To, as brackets are paired for
// the reading order: one still open may pair with a bracket past To and take its order from
// what lies between.
bool BracketsClosed(const TLineChars& Chars, std::size_t From, std::size_t To)
{
    std::vector<std::uint32_t> Open;
    for (std::size_t I = From; I < To; ++I) {
        bool Opening = false;
        const std::uint32_t Pair = BracketPair(Chars[I].Code, Opening);
        if (Pair == 0)
            continue;
        if (Opening) {
            Open.push_back(Pair);
            continue;
        }
        const auto It = std::find(Open.rbegin(), Open.rend(), Pair);
        if (It != Open.rend())
            Open.erase(std::prev(It.base()), Open.end());
    }
    return Open.empty();
}

// Which characters read left to right where they stand, whatever follows them: letters read
// so, and European digits after such a letter or the line's start with no letter read right to
// left between, which the algorithm reads as such letters. Told the characters in order.
class TLeftReading {
public:
    bool Reads(const TChar& C)
    {
        if (C.Class == TBidiClass::Left || C.Class == TBidiClass::Right)
            LeftBefore = C.Class == TBidiClass::Left;
        return C.Class == TBidiClass::Left || (C.Class == TBidiClass::EuropeanNumber && LeftBefore);
    }

private:
    bool LeftBefore = true;
};

long long SumOf(const std::vector<int>& Steps, std::size_t From, std::size_t To)
{
    long long Sum = 0;
    for (std::size_t I = From; I < To && I < Steps.size(); ++I)
        Sum += Steps[I];
    return Sum;
}

// Steps of Window, as many as it has characters and none going back; false otherwise.
bool StepsOf(const TFontInstance& Font, const std::string& Window, int CharExtra, std::size_t Count,
             std::vector<int>& Steps)
{
    Steps = Font.CharSteps(Window, CharExtra, tcUtf8);
    return Steps.size() == Count &&
           std::none_of(Steps.begin(), Steps.end(), [](int S) { return S < 0; });
}

// The line's head up to Stretch, where a stretch read right to left begins that no letter read
// left to right closes within reach, and the end of that stretch, which shows at its left.
// Reading has been told the characters read so far, none of them after Stretch closing it.
bool HeadAndStretchEnd(const TFontInstance& Font, const std::string& Text, int CharExtra,
                       long long Reach, TLineChars& Chars, std::size_t Stretch, std::size_t From,
                       TLeftReading Reading, std::string& Window, std::vector<int>& Steps)
{
    // The letter that closes the stretch, or the line's end.
    std::size_t Close = Chars.Count();
    for (;;) {
        while (Close < Chars.Count() && !Reading.Reads(Chars[Close])) {
            if (Chars[Close].Class == TBidiClass::Explicit)
                return false;
            ++Close;
        }
        if (Close < Chars.Count() || Chars.Whole())
            break;
        if (!Chars.Read(Chars.Count() * 2))
            return false;
    }
    // A separator within the stretch breaks it into pieces each read right to left on its own
    // (it and the blanks before it stand at the paragraph's level): its end is not what reads
    // from the stretch's left.
    for (std::size_t I = Stretch; I < Close; ++I)
        if (Chars[I].Class == TBidiClass::Separator)
            return false;
    // Brackets open before the stretch or within it could pair across what is left out.
    if (!BracketsClosed(Chars, 0, Stretch))
        return false;
    const std::size_t Last = std::min(Close + 1, Chars.Count());
    for (std::size_t I = Stretch; I < Last; ++I) {
        bool Opening = false;
        if (BracketPair(Chars[I].Code, Opening) != 0)
            return false;
    }
    // Where the stretch ends: its last letter read right to left and what the algorithm joins
    // to it before the closing letter, resolved from that letter on.
    std::size_t Strong = Stretch;
    for (std::size_t I = Stretch; I < Close; ++I)
        if (Chars[I].Class == TBidiClass::Right)
            Strong = I;
    std::u32string Codes;
    for (std::size_t I = Strong; I < Last; ++I)
        Codes += Chars[I].Code;
    const std::vector<std::uint8_t> Levels = BidiLevels(Codes);
    std::size_t End = Strong + 1;
    for (std::size_t I = 0; I < Levels.size(); ++I)
        if (Levels[I] != 0)
            End = Strong + I + 1;
    // The stretch's end, from a letter read right to left after a blank where there is one
    // near, as wide as what shows past the head.
    const std::size_t Head = Chars.ByteOf(Stretch);
    for (std::size_t Take = std::max<std::size_t>(From, 64);; Take *= 2) {
        std::size_t Begin = End > Stretch + Take ? End - Take : Stretch;
        std::size_t Fresh = None;
        for (std::size_t I = Begin; I > Stretch && I + 64 > Begin && Fresh == None; --I)
            if (Chars[I].Class == TBidiClass::Right && Chars[I - 1].Code == U' ')
                Fresh = I;
        if (Fresh != None) {
            Begin = Fresh;
        } else {
            while (Begin > Stretch && Chars[Begin].Class != TBidiClass::Right)
                --Begin;
        }
        const std::size_t Count = Stretch + (End - Begin);
        Window.assign(Text, 0, Head);
        Window.append(Text, Chars.ByteOf(Begin), Chars.ByteOf(End) - Chars.ByteOf(Begin));
        if (!StepsOf(Font, Window, CharExtra, Count, Steps))
            return false;
        // The characters at the cut show at the right of the stretch's end.
        const std::size_t Cut = Begin == Stretch ? 0 : std::min(TailChars, End - Begin);
        const long long Shown = SumOf(Steps, 0, Stretch) + SumOf(Steps, Stretch + Cut, Count);
        if (Shown >= Reach)
            return true;
        if (Begin == Stretch)
            return false; // the whole stretch shows, and what follows it
    }
}

} // namespace

bool WindowOfLine(const TFontInstance& Font, const std::string& Text, int CharExtra,
                  long long Reach, std::string& Window, std::vector<int>& Steps)
{
    TLineChars Chars(Text);
    const long long Average = std::max(1, Font.Metrics().tmAveCharWidth);
    std::size_t Take = 64 + static_cast<std::size_t>(std::max(0LL, Reach) * 2 / Average);
    for (;;) {
        if (!Chars.Read(Take + LookAhead))
            return false;
        if (Chars.Whole() && Chars.Count() <= Take)
            return false;
        // What reads right to left in the head, and the stretch of it still open at its end.
        bool Right = false;
        std::size_t Stretch = None;
        TLeftReading Reading;
        for (std::size_t I = 0; I < Take; ++I) {
            if (Reading.Reads(Chars[I])) {
                Stretch = None;
                continue;
            }
            switch (Chars[I].Class) {
            case TBidiClass::Explicit:
                return false;
            case TBidiClass::Right:
            case TBidiClass::ArabicNumber:
                Right = true;
                if (Stretch == None)
                    Stretch = I;
                break;
            default:
                break;
            }
        }
        std::size_t Cut = Take;
        if (Stretch != None) {
            // Cut after the letter read left to right that closes it.
            while (Cut < Chars.Count() && !Reading.Reads(Chars[Cut])) {
                if (Chars[Cut].Class == TBidiClass::Explicit)
                    return false;
                Right = Right || Chars[Cut].Class == TBidiClass::Right;
                ++Cut;
            }
            if (Cut == Chars.Count())
                return HeadAndStretchEnd(Font, Text, CharExtra, Reach, Chars, Stretch, Take,
                                         Reading, Window, Steps);
            ++Cut;
        }
        while (Cut < Chars.Count() && Joins(Chars[Cut]))
            ++Cut;
        if (Cut == Chars.Count() && Chars.Whole())
            return false;
        if (Right && !BracketsClosed(Chars, 0, Cut)) {
            Take = 2 * Cut;
            continue;
        }
        Window.assign(Text, 0, Chars.ByteOf(Cut));
        if (!StepsOf(Font, Window, CharExtra, Cut, Steps))
            return false;
        if (SumOf(Steps, 0, Cut > TailChars ? Cut - TailChars : 0) >= Reach)
            return true;
        Take = 2 * Cut;
    }
}

namespace {

// Characters that reach into what shows, with fewer than this many between them, are one
// stretch of the window.
constexpr std::size_t Apart = 256;
// How much farther than TailChars a stretch is taken to end at a blank.
constexpr std::size_t ToBlank = 64;

struct TStretch {
    std::size_t From = 0;
    std::size_t To = 0;
};

// Stretch widened by TailChars characters each way and on to a blank where one is near, not
// cutting before a character that belongs to the one before it.
TStretch Widened(const std::u32string& Codes, TStretch Stretch)
{
    const std::size_t N = Codes.size();
    const auto Belongs = [&Codes](std::size_t K) {
        return Joins(TChar{0, Codes[K], BidiClassOf(Codes[K])});
    };
    const std::size_t From = Stretch.From > TailChars ? Stretch.From - TailChars : 0;
    Stretch.From = From;
    while (Stretch.From > 0 && From - Stretch.From < ToBlank && Codes[Stretch.From - 1] != U' ')
        --Stretch.From;
    if (Stretch.From > 0 && Codes[Stretch.From - 1] != U' ')
        Stretch.From = From;
    while (Stretch.From > 0 && Belongs(Stretch.From))
        --Stretch.From;
    const std::size_t To = std::min(N, Stretch.To + TailChars);
    Stretch.To = To;
    while (Stretch.To < N && Stretch.To - To < ToBlank && Codes[Stretch.To - 1] != U' ')
        ++Stretch.To;
    if (Stretch.To < N && Codes[Stretch.To - 1] != U' ')
        Stretch.To = To;
    while (Stretch.To < N && Belongs(Stretch.To))
        ++Stretch.To;
    return Stretch;
}

} // namespace

bool WindowOfPlacedLine(const TFontInstance& Font, const std::string& Text, int CharExtra,
                        const TLinePlaces& Places, double Lo, double Hi, std::string& Window,
                        std::vector<int>& Steps, int& Shift)
{
    const std::vector<int>& Line = Places.Steps;
    const std::size_t N = Line.size();
    if (Places.StepsBack)
        return false;
    std::vector<std::size_t> Offsets;
    const std::u32string Codes = Font.Decode(Text, &Offsets, tcUtf8);
    if (Codes.size() != N)
        return false;
    Offsets.push_back(Text.size());
    const std::vector<long long> Left = LeftEdges(Places);
    const auto Reaches = [Lo, Hi](long long X, int Step) { return X <= Hi && X + Step >= Lo; };
    // The stretches of the characters that reach into what shows, in reading order.
    std::vector<TStretch> Shown;
    std::size_t Count = 0;
    for (std::size_t K = 0; K < N; ++K) {
        if (!Reaches(Left[K], Line[K]))
            continue;
        ++Count;
        if (!Shown.empty() && K - Shown.back().To < Apart) {
            Shown.back().To = K + 1;
            continue;
        }
        if (Shown.size() == 2)
            return false;
        Shown.push_back({K, K + 1});
    }
    Window.clear();
    Steps.clear();
    Shift = 0;
    if (Shown.empty())
        return true; // nothing of the line reaches there
    std::size_t Span = 0;
    for (const TStretch& S : Shown)
        Span += S.To - S.From;
    if (Span > 4 * Count + 1024)
        return false;
    // The window's characters, and each one's place in the line.
    for (TStretch& S : Shown)
        S = Widened(Codes, S);
    if (Shown.size() == 2 && Shown[0].To >= Shown[1].From) {
        Shown[0].To = Shown[1].To;
        Shown.pop_back();
    }
    std::vector<std::size_t> Of;
    for (const TStretch& S : Shown) {
        Window.append(Text, Offsets[S.From], Offsets[S.To] - Offsets[S.From]);
        for (std::size_t K = S.From; K < S.To; ++K)
            Of.push_back(K);
    }
    if (!StepsOf(Font, Window, CharExtra, Of.size(), Steps))
        return false;
    // The window drawn alone, placed by its first character that shows; every character of
    // it lies as in the line, or away from what shows in both.
    std::vector<long long> Own(Of.size(), 0);
    for (const TCharPlace& P : Font.DrawnChars(Font.Decode(Window, nullptr, tcUtf8), Steps))
        if (P.Char < Own.size())
            Own[P.Char] = P.X;
    std::size_t Anchor = 0;
    while (!Reaches(Left[Of[Anchor]], Line[Of[Anchor]]))
        ++Anchor;
    const long long Moved = Left[Of[Anchor]] - Own[Anchor];
    if (Moved < INT_MIN || Moved > INT_MAX)
        return false;
    Shift = static_cast<int>(Moved);
    for (std::size_t M = 0; M < Of.size(); ++M) {
        const std::size_t K = Of[M];
        const long long X = Own[M] + Shift;
        if (X == Left[K] && Steps[M] == Line[K])
            continue;
        if (Reaches(Left[K], Line[K]) || Reaches(X, Steps[M]))
            return false;
    }
    return true;
}
