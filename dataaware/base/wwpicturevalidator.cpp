#include "dataaware/base/wwpicturevalidator.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

using TUnits = std::vector<std::string>;

// Groups and repetitions open at once.
constexpr int MaxNesting = 256;

// The characters of S: code points when Utf8, else bytes.
TUnits SplitUnits(const std::string& S, bool Utf8)
{
    TUnits Units;
    Units.reserve(S.size());
    for (std::size_t I = 0; I < S.size();) {
        const std::size_t Start = I;
        char32_t Code = 0;
        if (!Utf8 || !DecodeUtf8At(S, I, Code))
            I = Start + 1;
        Units.push_back(S.substr(Start, I - Start));
    }
    return Units;
}

std::string JoinUnits(const TUnits& Units)
{
    std::string S;
    for (const std::string& U : Units)
        S += U;
    return S;
}

// The first character of Converted (a code point when Utf8).
std::string FirstUnit(const std::string& Converted, bool Utf8)
{
    if (Converted.empty())
        return Converted;
    std::size_t I = 0;
    char32_t Code = 0;
    if (!Utf8 || !DecodeUtf8At(Converted, I, Code))
        I = 1;
    return Converted.substr(0, I);
}

// Non-ASCII code points that are letters: everything outside the blocks of punctuation,
// symbols, spaces and controls.
bool IsNonAsciiLetterCode(char32_t C)
{
    if (C < 0xC0)
        return C == 0xAA || C == 0xB5 || C == 0xBA;
    if (C == 0xD7 || C == 0xF7)
        return false;
    if (C >= 0x2000 && C <= 0x2BFF)
        return false; // punctuation, symbols, arrows, shapes
    if (C >= 0x3000 && C <= 0x303F)
        return false; // CJK punctuation
    if (C >= 0xD800 && C <= 0xF8FF)
        return false; // surrogates and private use
    if (C >= 0xFE00 && C <= 0xFE6F)
        return false; // variation selectors, forms
    if (C >= 0xFF00 && C <= 0xFF20)
        return false; // fullwidth punctuation and digits
    if (C >= 0xFFF0 && C <= 0xFFFF)
        return false;
    if (C >= 0x1F000)
        return false; // emoji and pictographs
    return true;
}

class TPictureMatch {
public:
    TPictureMatch(const TUnits& Mask, TUnits& Text, bool Utf8)
        : M(Mask), T(Text), FUtf8(Utf8), Ends(Mask.size() + 2)
    {
    }

    TwwPictureResult Run(bool AutoFill)
    {
        const TUnits Kept = T;
        if (!SyntaxOk())
            return pmSyntax;
        if (T.empty())
            return pmEmpty;
        I = 1;
        J = 1;
        TwwPictureResult R = Alternatives(End());
        if (R != pmError && R != pmSyntax && J <= TextLength())
            R = pmError;
        if (R == pmIncomplete && AutoFill && Fill()) {
            I = 1;
            J = 1;
            R = Alternatives(End());
            if (R == pmError) {
                T = Kept;
                ++FTextVersion;
                R = pmIncomplete;
            }
        }
        if (R == pmAmbiguous)
            return pmComplete;
        if (R == pmIncompleteNoFill)
            return pmIncomplete;
        return R;
    }

private:
    static bool IsComplete(TwwPictureResult R) { return R == pmComplete || R == pmAmbiguous; }
    static bool IsIncomplete(TwwPictureResult R)
    {
        return R == pmIncomplete || R == pmIncompleteNoFill;
    }

    int MaskLength() const { return static_cast<int>(M.size()); }
    int TextLength() const { return static_cast<int>(T.size()); }
    int End() const { return MaskLength() + 1; }
    // The mask character at P when it is a single byte; NUL for a character of several bytes
    // or a position past the mask.
    char Mc(int P) const
    {
        if (P < 1 || P > MaskLength())
            return '\0';
        const std::string& U = M[static_cast<std::size_t>(P - 1)];
        return U.size() == 1 ? U[0] : '\0';
    }
    const std::string& Mu(int P) const { return M[static_cast<std::size_t>(P - 1)]; }
    std::string& Tu(int P) { return T[static_cast<std::size_t>(P - 1)]; }

    bool SyntaxOk() const
    {
        if (M.empty())
            return false;
        const char Last = Mc(MaskLength());
        if (Last == ';')
            return false;
        if (Last == '*' && Mc(MaskLength() - 1) != ';')
            return false;
        int Brackets = 0, Braces = 0;
        // The matcher recurses once per open group and per directly repeated repetition: a
        // mask nested deeper than any picture needs is refused rather than run out of stack.
        int Open = 0, Stars = 0;
        for (int P = 1; P <= MaskLength(); ++P) {
            const char C = Mc(P);
            if (C == '*')
                ++Stars;
            else if (!IsAsciiDigit(C))
                Stars = 0;
            switch (C) {
            case ';':
                ++P;
                break;
            case '[':
                ++Brackets;
                ++Open;
                break;
            case ']':
                --Brackets;
                --Open;
                break;
            case '{':
                ++Braces;
                ++Open;
                break;
            case '}':
                --Braces;
                --Open;
                break;
            default:
                break;
            }
            if (Open + Stars > MaxNesting)
                return false;
        }
        return Brackets == 0 && Braces == 0;
    }

    bool IsLetter(const std::string& U) const
    {
        if (U.size() == 1) {
            const auto B = static_cast<unsigned char>(U[0]);
            return IsAsciiLetter(U[0]) || (!FUtf8 && B >= 129);
        }
        std::size_t At = 0;
        char32_t Code = 0;
        return DecodeUtf8At(U, At, Code) && IsNonAsciiLetterCode(Code);
    }
    std::string Upper(const std::string& U) const { return FirstUnit(AnsiUpperCase(U), FUtf8); }
    std::string Lower(const std::string& U) const { return FirstUnit(AnsiLowerCase(U), FUtf8); }
    static bool SameLiteral(const std::string& A, const std::string& B)
    {
        if (A == B)
            return true;
        return A.size() == 1 && B.size() == 1 && IsAsciiLetter(A[0]) &&
               AsciiUpper(A[0]) == AsciiUpper(B[0]);
    }

    void Consume(const std::string& X)
    {
        if (Tu(J) != X) {
            Tu(J) = X;
            ++FTextVersion;
        }
        ++J;
        ++I;
    }

    // The index after the element at P (not past E); Closed tells whether a group found its
    // closing bracket before E. An element ends where it ends in the whole mask, or at E when
    // that comes first: each element's end in the whole mask is worked out once, so that a
    // repetition of a repetition ("***#") is not walked again for every level and every
    // alternative tried.
    int SkipElement(int P, int E, bool* Closed = nullptr) const
    {
        if (Closed != nullptr)
            *Closed = false;
        if (P >= E)
            return E;
        const TElementEnd& Whole = WholeElementEnd(P);
        if (Closed != nullptr)
            *Closed = Whole.Closed && Whole.End <= E;
        return std::min(Whole.End, E);
    }

    struct TElementEnd {
        int End = 0; // 0: not yet known
        bool Closed = false;
    };

    // The element at P (within the mask) skipped to the mask's end: bracket and brace depths
    // from 0, the character after ";" stepped over, a repetition's count and element skipped,
    // until neither depth is above 0.
    const TElementEnd& WholeElementEnd(int P) const
    {
        TElementEnd& Known = Ends[static_cast<std::size_t>(P)];
        if (Known.End != 0)
            return Known;
        const int E = End();
        int Brackets = 0, Braces = 0;
        int At = P;
        bool Closed = true;
        do {
            if (At >= E) {
                At = E;
                Closed = false;
                break;
            }
            const char C = Mc(At);
            if (C == '[')
                ++Brackets;
            else if (C == ']')
                --Brackets;
            else if (C == '{')
                ++Braces;
            else if (C == '}')
                --Braces;
            else if (C == ';' && At + 1 < E)
                ++At;
            if (C == '*') {
                ++At;
                while (At < E && IsAsciiDigit(Mc(At)))
                    ++At;
                if (At < E)
                    At = WholeElementEnd(At).End;
            } else {
                ++At;
            }
        } while (Brackets > 0 || Braces > 0);
        // A repetition's own element was known before: the recursion above is one level deep
        // per repetition, which the syntax rules bound.
        TElementEnd& Result = Ends[static_cast<std::size_t>(P)];
        Result.End = At;
        Result.Closed = Closed;
        return Result;
    }

    // Skips elements from P to E or the next ','.
    int SkipToAlternativeEnd(int P, int E) const
    {
        while (P < E && Mc(P) != ',')
            P = SkipElement(P, E);
        return P;
    }

    bool Fill()
    {
        bool Appended = false;
        for (int P = I; P <= MaskLength(); ++P) {
            const std::string& U = Mu(P);
            if (U.size() == 1) {
                const char C = U[0];
                if (C == ';') {
                    ++P;
                    if (P > MaskLength())
                        break;
                    T.push_back(Mu(P));
                    ++FTextVersion;
                    Appended = true;
                    continue;
                }
                static const std::string Special("!#&*,?@[]{}~", 12);
                if (C == '\0' || Special.find(C) != std::string::npos)
                    break;
            }
            T.push_back(U);
            ++FTextVersion;
            Appended = true;
        }
        return Appended;
    }

    // What Alternatives answered from a mask index and text position, and where it left them,
    // while the text stays as it was: a repetition of a repetition tries its element once more
    // after the last occurrence, which would walk every level below it again.
    struct TAnswer {
        std::uint64_t TextVersion = 0;
        TwwPictureResult Result = pmEmpty;
        int I = 0;
        int J = 0;
    };

    TwwPictureResult Alternatives(int E)
    {
        // Mask and text positions below 2^21 each make a key; beyond, nothing is kept.
        const bool Keyed = I < (1 << 21) && E < (1 << 21) && J < (1 << 21);
        const std::uint64_t Key = static_cast<std::uint64_t>(I) << 42 |
                                  static_cast<std::uint64_t>(E) << 21 |
                                  static_cast<std::uint64_t>(J);
        if (Keyed) {
            const auto Known = FAnswers.find(Key);
            if (Known != FAnswers.end() && Known->second.TextVersion == FTextVersion) {
                I = Known->second.I;
                J = Known->second.J;
                return Known->second.Result;
            }
        }
        const std::uint64_t Version = FTextVersion;
        const TwwPictureResult R = TryAlternatives(E);
        // Only an answer that changed nothing in the text answers the same question again.
        if (Keyed && FTextVersion == Version)
            FAnswers[Key] = TAnswer{Version, R, I, J};
        return R;
    }

    TwwPictureResult TryAlternatives(int E)
    {
        int I0 = I;
        const int J0 = J;
        bool SeenIncomplete = false;
        int IncI = 0, IncJ = 0;
        bool BlankAtEnd = false;
        for (;;) {
            TwwPictureResult R = Sequence(E, BlankAtEnd);
            if (IsComplete(R) && SeenIncomplete && J < IncJ) {
                R = pmIncomplete;
                J = IncJ;
            }
            if (R != pmError && !IsIncomplete(R)) {
                if (R == pmComplete && SeenIncomplete)
                    return pmAmbiguous;
                return R;
            }
            if (IsIncomplete(R) && !SeenIncomplete) {
                SeenIncomplete = true;
                IncI = I;
                IncJ = J;
            }
            I = SkipToAlternativeEnd(I0, E);
            J = J0;
            if (I < E && I <= MaskLength())
                ++I;
            if (I < E) {
                I0 = I;
                continue;
            }
            if (SeenIncomplete) {
                I = IncI;
                J = IncJ;
                return pmIncomplete;
            }
            return R;
        }
    }

    TwwPictureResult Sequence(int E, bool& BlankAtEnd)
    {
        TwwPictureResult R = pmEmpty;
        while (I != E && Mc(I) != ',') {
            if (I > MaskLength())
                return pmError;
            if (J > TextLength())
                return Exhausted(R, I, E);
            const std::string Ch = Tu(J);
            const char Mask = Mc(I);
            switch (Mask) {
            case '#':
                if (Ch.size() != 1 || !IsAsciiDigit(Ch[0]))
                    return pmError;
                Consume(Ch);
                break;
            case '?':
            case '&':
            case '~':
                if (!IsLetter(Ch))
                    return pmError;
                Consume(Mask == '?' ? Ch : Mask == '&' ? Upper(Ch) : Lower(Ch));
                break;
            case '!':
                Consume(Upper(Ch));
                break;
            case '@':
                Consume(Ch);
                break;
            case '*':
                R = Repeat(E);
                if (!IsComplete(R))
                    return R;
                break;
            case '{':
                R = Group(E);
                if (!IsComplete(R))
                    return R;
                break;
            case '[':
                R = Group(E);
                if (IsIncomplete(R))
                    return R;
                if (R == pmError)
                    R = pmAmbiguous;
                break;
            default: {
                if (Mask == ';') {
                    ++I;
                    if (I >= E || I > MaskLength())
                        return pmError;
                }
                const std::string& Literal = Mu(I);
                const bool Last = J == TextLength();
                if (SameLiteral(Literal, Ch)) {
                    if (Ch == " " && Last)
                        BlankAtEnd = true;
                    Consume(Literal);
                } else if (Ch == " " && Last && !BlankAtEnd) {
                    Consume(Literal);
                } else {
                    return pmError;
                }
                break;
            }
            }
            R = R == pmAmbiguous ? pmIncompleteNoFill : pmIncomplete;
        }
        return R == pmIncompleteNoFill ? pmAmbiguous : pmComplete;
    }

    TwwPictureResult Group(int E)
    {
        // The syntax rules count brackets only in total, so a group may stay open to the end of
        // its range ("#}{"): no text matches it, and nothing is read past the range.
        bool Closed = false;
        const int G = SkipElement(I, E, &Closed);
        if (!Closed) {
            I = G;
            return pmError;
        }
        ++I;
        const TwwPictureResult R = Alternatives(G - 1);
        if (!IsIncomplete(R))
            I = G;
        return R;
    }

    TwwPictureResult Repeat(int E)
    {
        ++I;
        unsigned Count = 0;
        while (I < E && IsAsciiDigit(Mc(I))) {
            Count = (Count * 10 + static_cast<unsigned>(Mc(I) - '0')) & 0xFFFF;
            ++I;
        }
        const int K = I;
        if (I > E)
            return pmSyntax;
        const int G = SkipElement(K, E);
        TwwPictureResult R = pmEmpty;
        if (Count > 0) {
            for (unsigned N = 0; N < Count; ++N) {
                I = K;
                const int Before = J;
                R = Alternatives(G);
                if (!IsComplete(R)) {
                    if (R == pmEmpty)
                        R = Mc(I) == '[' ? pmComplete : pmIncomplete;
                    return R;
                }
                // An occurrence that took no text repeats the same way every time.
                if (J == Before)
                    break;
            }
            I = G;
            return R;
        }
        int Before = 0;
        do {
            I = K;
            Before = J;
            R = Alternatives(G);
        } while (IsComplete(R) && J > Before);
        if (R == pmEmpty || R == pmError)
            R = pmAmbiguous;
        I = G;
        return R;
    }

    // Whether the mask from P to E may stay empty.
    bool Skippable(int P, int E) const
    {
        if (P >= E)
            return true;
        do {
            const char C = Mc(P);
            if (C == '[') {
                P = SkipElement(P, E);
            } else if (C == '*' && !IsAsciiDigit(Mc(P + 1))) {
                P = SkipElement(P + 1, E);
            } else if (C == '*') {
                if (E <= P + 2 || Mc(P + 2) != '[')
                    break;
                P = SkipElement(P + 2, E);
            } else if (C == ',') {
                while (P < E && Mc(P) != '}')
                    P = Mc(P) == ',' ? P + 1 : SkipElement(P, E);
                if (P < E)
                    ++P;
            } else if (C == '{') {
                const int G = SkipElement(P, E);
                const int Close = G - 1;
                bool Any = false;
                for (int A = P + 1; A <= Close && !Any;) {
                    int AltEnd = A;
                    while (AltEnd < Close && Mc(AltEnd) != ',')
                        AltEnd = SkipElement(AltEnd, Close);
                    Any = Skippable(A, AltEnd);
                    A = AltEnd + 1;
                }
                if (!Any)
                    break;
                P = G;
            } else {
                return false;
            }
        } while (P < E);
        return P >= E;
    }

    TwwPictureResult Exhausted(TwwPictureResult R, int P, int E) const
    {
        if (!IsIncomplete(R))
            return R;
        return Skippable(P, E) ? pmAmbiguous : R;
    }

    const TUnits& M;
    TUnits& T;
    bool FUtf8;
    // The end of the element at each mask index, as far as worked out.
    mutable std::vector<TElementEnd> Ends;
    // Changes with every change to the text, so that answers kept before it are not used.
    std::uint64_t FTextVersion = 0;
    std::unordered_map<std::uint64_t, TAnswer> FAnswers;
    int I = 1;
    int J = 1;
};

} // namespace

TwwPictureValidator::TwwPictureValidator(const std::string& Picture, bool AutoFill)
    : FPictureText(Picture)
{
    if (AutoFill)
        FOptions |= poAutoFill;
    std::string Empty;
    if (ApplyPicture(Empty, false) != pmEmpty)
        FStatus = 1;
}

bool TwwPictureValidator::CheckInput(std::string& Text, bool SuppressFill)
{
    return ApplyPicture(Text, (FOptions & poAutoFill) != 0 && !SuppressFill) != pmError;
}

bool TwwPictureValidator::IsCompleteInput(const std::string& Text)
{
    std::string Copy = Text;
    const TwwPictureResult R = ApplyPicture(Copy, false);
    return R == pmComplete || R == pmEmpty;
}

TwwPictureResult TwwPictureValidator::ApplyPicture(std::string& Text, bool AutoFill)
{
    const bool Utf8 = IsValidUtf8(FPictureText) && IsValidUtf8(Text);
    const TUnits Mask = SplitUnits(FPictureText, Utf8);
    TUnits Units = SplitUnits(Text, Utf8);
    const TwwPictureResult R = TPictureMatch(Mask, Units, Utf8).Run(AutoFill);
    Text = JoinUnits(Units);
    return R;
}
