// controls/entry/ovcpbmask.cpp: the picture-mask engine (see the header).
#include "controls/entry/ovcpbmask.h"

#include "controls/entry/ovcintl.h"
#include "controls/entry/ovcuser.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>

namespace {

unsigned char U(char C)
{
    return static_cast<unsigned char>(C);
}

// The uppercase of C through AnsiUpperCase; when the mapping does not give exactly one char, C
// comes back unchanged.
char ToUpperChar(char C)
{
    const std::string S = AnsiUpperCase(std::string(1, C));
    return S.size() == 1 ? S[0] : C;
}

char ToLowerChar(char C)
{
    const std::string S = AnsiLowerCase(std::string(1, C));
    return S.size() == 1 ? S[0] : C;
}

// Built once at start-up from the platform's case tables.
std::array<bool, 256> MakeAlphaSet()
{
    // Holds space, comma, hyphen, period, both ASCII cases (C + 32 is the lowercase partner),
    // every high byte that the case mapping changes, and the listed bytes below.
    std::array<bool, 256> Set{};
    for (char C : std::string(" ,-."))
        Set[U(C)] = true;
    for (int C = 'A'; C <= 'Z'; ++C)
        Set[static_cast<std::size_t>(C)] = Set[static_cast<std::size_t>(C + 32)] = true;
    for (int B = 128; B < 256; ++B) {
        const char C = static_cast<char>(B);
        if (ToUpperChar(C) != C || ToLowerChar(C) != C)
            Set[static_cast<std::size_t>(B)] = true;
    }
    // Letters without a case partner.
    for (int B : {0xAA, 0xB5, 0xBA, 0xDF})
        Set[static_cast<std::size_t>(B)] = true;
    return Set;
}

// Filled once during static initialization, before any mask is checked.
const std::array<bool, 256> AlphaSet = MakeAlphaSet();

} // namespace

bool IsPictureMaskChar(char C)
{
    static const std::string Set = "!#123456789ABDEHKLMNOSXYabdhilmnstxy";
    // The null char is never a mask char.
    return C != 0 && Set.find(C) != std::string::npos;
}

bool IsSubstLiteral(char C)
{
    return U(C) >= 241 && U(C) <= 248;
}

bool IsAlphaSetChar(char C)
{
    return AlphaSet[U(C)];
}

// Returns whether C may stand at a position with MaskChar and may rewrite C in place for case. A
// null C and an unknown mask char are refused. Prev being a space or hyphen marks the start of a
// word for 'x' and for mixed-case user masks.
bool AcceptPictureChar(char MaskChar, char& C, char Prev, const TOvcIntlSup& Intl,
                       const TOvcUserData& UserData)
{
    if (C == 0)
        return false;
    const bool AfterBreak = Prev == ' ' || Prev == '-';
    switch (MaskChar) {
    case 'X':
    case 't':
        return true;
    case '!':
        C = ToUpperChar(C);
        return true;
    case 'L':
        C = ToLowerChar(C);
        return true;
    case 'x':
        if (AfterBreak)
            C = ToUpperChar(C);
        return true;
    case 'a':
    case 'n':
        return IsAlphaSetChar(C);
    case 'A':
    case 'N':
        C = ToUpperChar(C);
        return IsAlphaSetChar(C);
    case 'l':
        C = ToLowerChar(C);
        return IsAlphaSetChar(C);
    case '9':
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 's':
    case 'D':
    case 'M':
    case 'H':
    case 'S':
        return IsAsciiDigit(C) || C == ' ';
    case 'i':
        return IsAsciiDigit(C) || C == ' ' || C == '-';
    case '#':
        return IsAsciiDigit(C) || C == ' ' || C == '-' || C == '.';
    case 'E':
        C = ToUpperChar(C);
        return IsAsciiDigit(C) || C == ' ' || C == '-' || C == '.' || C == '+' || C == 'E';
    case 'K':
        C = ToUpperChar(C);
        return IsAsciiDigit(C) || C == ' ' || (C >= 'A' && C <= 'F');
    case 'O':
        return (C >= '0' && C <= '7') || C == ' ';
    case 'b':
        return C == '0' || C == '1' || C == ' ';
    case 'B':
        C = ToUpperChar(C);
        // The comparison is made in uppercase on both sides, so either case of the true or false
        // char passes.
        return C == ToUpperChar(Intl.TrueChar()) || C == ToUpperChar(Intl.FalseChar());
    case 'Y':
        C = ToUpperChar(C);
        return C == ToUpperChar(Intl.YesChar()) || C == ToUpperChar(Intl.NoChar());
    default:
        break;
    }
    // The user mask chars '1' to '8' take their case mode and allowed set from UserData.
    if (MaskChar >= '1' && MaskChar <= '8') {
        switch (UserData.UserCaseMode(MaskChar)) {
        case mcUpperCase:
            C = ToUpperChar(C);
            break;
        case mcLowerCase:
            C = ToLowerChar(C);
            break;
        case mcMixedCase:
            if (AfterBreak)
                C = ToUpperChar(C);
            break;
        case mcNoChange:
            break;
        }
        return UserData.UserCharSet(MaskChar).test(U(C));
    }
    return false;
}

// The picture is cut to 255 chars and MaxLength clamped to 0..255. 'p' and 'g' are dropped from
// FPositions, so they take no field position. Build must follow, as it reads FPositions and
// FMaxLength.
TOvcPictureMask::TOvcPictureMask(const std::string& Mask, int MaxLength, bool Numeric,
                                 bool FloatType, int DecimalPlaces)
    : FPicture(Mask.substr(0, 255)), FMaxLength(std::clamp(MaxLength, 0, 255)), FNumeric(Numeric),
      FFloatType(FloatType), FDecimalPlaces(DecimalPlaces)
{
    for (char C : FPicture)
        if (C != 'p' && C != 'g')
            FPositions += C;
    Build();
}

char TOvcPictureMask::MaskCharAt(int Pos) const
{
    // Positions past the end of the picture repeat its last char; with picture "99" and MaxLength
    // 4, positions 2 and 3 read '9'. An empty picture acts as all 'X'.
    if (FPositions.empty())
        return 'X';
    return FPositions[static_cast<std::size_t>(
        std::clamp(Pos, 0, static_cast<int>(FPositions.size()) - 1))];
}

Byte TOvcPictureMask::MapAt(int Pos) const
{
    // Positions outside the field count as literals.
    if (Pos < 0 || Pos >= FMaxLength)
        return lmLiteral;
    return FMap[static_cast<std::size_t>(Pos)];
}

// Marks each position as mask, semi-literal ('$' or ',') or literal. A '.' is not a mask char, so
// a mask with a point is never all-mask. FSemiLiterals is counted here and then cleared for
// numeric fields.
void TOvcPictureMask::Build()
{
    FMap.assign(static_cast<std::size_t>(FMaxLength), lmLiteral);
    bool AnyLiteral = false;
    for (int I = 0; I < FMaxLength; ++I) {
        const char M = MaskCharAt(I);
        Byte& Slot = FMap[static_cast<std::size_t>(I)];
        if (IsPictureMaskChar(M)) {
            Slot = lmMask;
        } else if (M == '$' || M == ',') {
            Slot = lmSemiLiteral;
            ++FSemiLiterals;
        } else {
            AnyLiteral = true;
        }
        if (M == '.' && FDotPos < 0)
            FDotPos = I;
    }
    FAllMask = !AnyLiteral && FSemiLiterals == 0;
    // Numeric fields keep the caret at the end: no semi-literal is an edit position there.
    if (FNumeric)
        FSemiLiterals = 0;

    // Digit counts of number masks.
    FDecimals = FDecimalPlaces;
    // With a '.' in the mask, the decimals are the run of mask positions right after it and
    // DecimalPlaces is not used.
    if (FDotPos >= 0) {
        FDecimals = 0;
        for (int I = FDotPos + 1; I < FMaxLength && FMap[static_cast<std::size_t>(I)] == lmMask;
             ++I)
            ++FDecimals;
    }
    // Counts mask positions from the first one, going past ',' but stopping at any other non-mask.
    // Example "999,999.99": six integer positions, the '.' at 7 stops the count, two decimals, so
    // FMaxDigits is 6 + 2 + 1 = 9 and FMaxIntDigits is 6.
    int I = 0;
    while (I < FMaxLength && FMap[static_cast<std::size_t>(I)] != lmMask)
        ++I;
    FMaxDigits = 0;
    for (; I < FMaxLength; ++I) {
        if (FMap[static_cast<std::size_t>(I)] == lmMask)
            ++FMaxDigits;
        else if (MaskCharAt(I) != ',')
            break;
    }
    if (FDotPos >= 0 && FDecimals != 0)
        FMaxDigits += FDecimals + 1;
    FMaxIntDigits = FDecimals != 0 ? FMaxDigits - FDecimals - 1 : FMaxDigits;
}

bool TOvcPictureMask::IsNumberMask() const
{
    // Any of these makes FormatIntoMask treat the field as a number: right-aligned digits,
    // grouping, a decimal point and currency.
    return FNumeric || FSemiLiterals > 0 || IsHex() || IsOctal() || IsBinary() || FDotPos >= 0 ||
           FPositions.find_first_of("cC") != std::string::npos;
}

int TOvcPictureMask::FirstEditPosition() const
{
    // Skips leading literals, but never past the last position, then adds the semi-literal count;
    // "$$999" in a non-numeric field gives 2.
    int Leading = 0;
    if (!FAllMask)
        while (Leading < FMaxLength - 1 && FMap[static_cast<std::size_t>(Leading)] == lmLiteral)
            ++Leading;
    return Leading + FSemiLiterals;
}

int TOvcPictureMask::LastEditPosition() const
{
    // An all-mask field ends at its last position, 0 when MaxLength is 0; otherwise the last
    // lmMask position, or 0 when there is none.
    if (FAllMask)
        return std::max(FMaxLength - 1, 0);
    for (int I = FMaxLength - 1; I >= 0; --I)
        if (FMap[static_cast<std::size_t>(I)] == lmMask)
            return I;
    return 0;
}

std::string TOvcPictureMask::FormatIntoMask(const std::string& Text, bool RightJustify,
                                            const TOvcIntlSup& Intl,
                                            const TOvcUserData& UserData) const
{
    const std::size_t Len = static_cast<std::size_t>(FMaxLength);
    std::string Out(Len, ' ');
    for (int I = 0; I < FMaxLength; ++I)
        Out[static_cast<std::size_t>(I)] = MaskCharAt(I);

    // Fixed currency runs.
    for (std::size_t I = 0; I < Len;) {
        const char M = Out[I];
        if (M != 'c' && M != 'C') {
            ++I;
            continue;
        }
        std::size_t End = I;
        while (End < Len && Out[End] == M)
            ++End;
        const std::size_t Run = End - I;
        std::string Cur = M == 'c' ? Intl.CurrencyLeft() : Intl.CurrencyRight();
        if (Cur.size() > Run)
            Cur = M == 'c' ? Cur.substr(Cur.size() - Run) : Cur.substr(0, Run);
        std::string Fill(Run, ' ');
        if (M == 'c')
            Fill.replace(Run - Cur.size(), Cur.size(), Cur);
        else
            Fill.replace(0, Cur.size(), Cur);
        Out.replace(I, Run, Fill);
        I = End;
    }

    // Substitution literals show their character.
    auto ShowLiterals = [&]() {
        for (std::size_t I = 0; I < Len; ++I)
            if (MapAt(static_cast<int>(I)) == lmLiteral && IsSubstLiteral(Out[I]))
                Out[I] = UserData.SubstChar(Out[I]);
    };

    // Text goes into the mask positions in order: left-justified from the first position, or
    // right-justified, where the last N chars fill the last N positions. With "99-99" and "123"
    // right-justified the field is " 1-23". AcceptPictureChar is called only to change C's case,
    // with the char already placed to its left as Prev.
    if (!IsNumberMask()) {
        std::string S = Text;
        // A float text too long for the field loses its trailing zeros first.
        if (FFloatType && S.size() > Len && S.find('.') != std::string::npos) {
            while (!S.empty() && S.back() == '0')
                S.pop_back();
        }
        std::vector<int> Positions;
        for (int I = 0; I < FMaxLength; ++I)
            if (IsMaskPosition(I))
                Positions.push_back(I);
        for (int P : Positions)
            Out[static_cast<std::size_t>(P)] = ' ';
        const std::size_t N = std::min(S.size(), Positions.size());
        for (std::size_t K = 0; K < N; ++K) {
            const std::size_t P = static_cast<std::size_t>(
                RightJustify ? Positions[Positions.size() - N + K] : Positions[K]);
            char C = S[RightJustify ? S.size() - N + K : K];
            AcceptPictureChar(MaskCharAt(static_cast<int>(P)), C, P > 0 ? Out[P - 1] : ' ', Intl,
                              UserData);
            Out[P] = C;
        }
        ShowLiterals();
        if (FFloatType)
            for (int P : Positions)
                if (Out[static_cast<std::size_t>(P)] == '.')
                    Out[static_cast<std::size_t>(P)] = Intl.DecimalChar();
        return Out;
    }

    // A leading '-' is taken off and shown later by Filler.
    std::string S = Trim(Text);
    bool Negative = false;
    if (!S.empty() && S[0] == '-') {
        Negative = true;
        S.erase(0, 1);
    }
    // Without a '.' in the mask a decimal point takes a position like a digit.
    const std::size_t Point = FDotPos >= 0 ? S.find('.') : std::string::npos;
    const std::string IntDigits = Point == std::string::npos ? S : S.substr(0, Point);
    const std::string DecDigits = Point == std::string::npos ? std::string() : S.substr(Point + 1);

    // Decimals left to right after the mask's point.
    if (FDotPos >= 0) {
        std::size_t D = 0;
        for (int I = FDotPos + 1; I < FMaxLength; ++I)
            if (IsMaskPosition(I))
                Out[static_cast<std::size_t>(I)] = D < DecDigits.size() ? DecDigits[D++] : '0';
        Out[static_cast<std::size_t>(FDotPos)] = Intl.DecimalChar();
    }

    // The first '$' run and the floating currency text it shows.
    int DollarStart = -1;
    int DollarEnd = -1;
    for (int I = 0; I < FMaxLength; ++I)
        if (MaskCharAt(I) == '$') {
            DollarStart = I;
            DollarEnd = I;
            while (DollarEnd + 1 < FMaxLength && MaskCharAt(DollarEnd + 1) == '$')
                ++DollarEnd;
            break;
        }
    // The currency text is CurrencyLeft cut to the length of the first '$' run.
    std::string Currency;
    if (DollarStart >= 0) {
        const std::size_t Run = static_cast<std::size_t>(DollarEnd - DollarStart + 1);
        Currency = Intl.CurrencyLeft().substr(0, Run);
    }
    const bool ZeroFill = IsHex() || IsOctal() || IsBinary();
    bool MinusPlaced = !Negative;
    // Filler serves the positions left of the digits: first the currency chars from the last one
    // (the scan runs right to left, so they read in order), then '-' once when negative, then '0'
    // for hex, octal and binary masks or ' ' otherwise.
    auto Filler = [&]() {
        if (!Currency.empty()) {
            const char C = Currency.back();
            Currency.pop_back();
            return C;
        }
        if (!MinusPlaced) {
            MinusPlaced = true;
            return '-';
        }
        return ZeroFill ? '0' : ' ';
    };

    std::vector<bool> Removed(Len, false);
    int Next = static_cast<int>(IntDigits.size()) - 1;
    // Integer digits fill right to left from just before the point. A ',' between digits shows
    // CommaChar, or is dropped when CommaChar is 0; once the digits run out it takes Filler.
    // Positions up to the end of the '$' run never take digits. "-1234.5" in "999,999.99" gives "
    // -1,234.50".
    for (int I = (FDotPos >= 0 ? FDotPos : FMaxLength) - 1; I >= 0; --I) {
        const std::size_t P = static_cast<std::size_t>(I);
        const char M = MaskCharAt(I);
        const bool DigitPlace = DollarEnd < 0 || I > DollarEnd;
        if (M == ',') {
            if (Next >= 0 && DigitPlace) {
                if (Intl.CommaChar() == 0)
                    Removed[P] = true;
                else
                    Out[P] = Intl.CommaChar();
            } else {
                Out[P] = Filler();
            }
        } else if (IsMaskPosition(I) || M == '$') {
            if (M != '$' && DigitPlace && Next >= 0) {
                const char D = IntDigits[static_cast<std::size_t>(Next--)];
                // A '.' among the integer digits, which happens only when the mask has no point,
                // shows as DecimalChar.
                Out[P] = D == '.' ? Intl.DecimalChar() : D;
            } else
                Out[P] = Filler();
        }
    }
    ShowLiterals();
    // A blank just before the point becomes '0', so ".50" shows as "0.50".
    if (FDotPos > 0 && Out[static_cast<std::size_t>(FDotPos - 1)] == ' ')
        Out[static_cast<std::size_t>(FDotPos - 1)] = '0';
    // Dropped comma positions are erased from the end and as many spaces go at the front, keeping
    // the length and the right alignment.
    std::size_t Gone = 0;
    for (std::size_t I = Len; I-- > 0;)
        if (Removed[I]) {
            Out.erase(I, 1);
            ++Gone;
        }
    Out.insert(0, Gone, ' ');
    return Out;
}

// Undoes FormatIntoMask for a text of the field's length; any other length comes back unchanged.
// Keeps mask, semi-literal and point positions (every position when all-mask), removes the first
// copy of the '$' currency text and every CommaChar, and turns DecimalChar into '.'.
std::string TOvcPictureMask::StripLiterals(const std::string& Text, const TOvcIntlSup& Intl) const
{
    if (static_cast<int>(Text.size()) != FMaxLength)
        return Text;
    std::string Out;
    for (int I = 0; I < FMaxLength; ++I)
        if (FAllMask || MapAt(I) != lmLiteral || I == FDotPos)
            Out += Text[static_cast<std::size_t>(I)];
    const std::size_t Dollar = FPositions.find('$');
    if (Dollar != std::string::npos) {
        std::size_t Run = 0;
        while (Dollar + Run < FPositions.size() && FPositions[Dollar + Run] == '$')
            ++Run;
        const std::string Cur = Intl.CurrencyLeft().substr(0, Run);
        const std::size_t At = Cur.empty() ? std::string::npos : Out.find(Cur);
        if (At != std::string::npos)
            Out.erase(At, Cur.size());
    }
    if (Intl.CommaChar() != 0)
        Out.erase(std::remove(Out.begin(), Out.end(), Intl.CommaChar()), Out.end());
    std::replace(Out.begin(), Out.end(), Intl.DecimalChar(), '.');
    return Out;
}

std::string TOvcPictureMask::PadAndMask(const std::string& Text, char PadChar, bool Password,
                                        char PasswordChar) const
{
    // Only mask positions change: a blank gets PadChar, and any other char gets PasswordChar when
    // Password is set.
    std::string Out = Text;
    for (std::size_t I = 0; I < Out.size(); ++I) {
        if (!IsMaskPosition(static_cast<int>(I)))
            continue;
        if (Out[I] == ' ')
            Out[I] = PadChar;
        else if (Password)
            Out[I] = PasswordChar;
    }
    return Out;
}

bool TOvcPictureMask::IsBlank(const std::string& Text) const
{
    // Literals are ignored, and empty text is blank.
    for (std::size_t I = 0; I < Text.size(); ++I)
        if (IsMaskPosition(static_cast<int>(I)) && Text[I] != ' ')
            return false;
    return true;
}
