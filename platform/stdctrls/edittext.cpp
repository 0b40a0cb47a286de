// platform/stdctrls/edittext.cpp: character steps, word steps and the line layout of an edit.
#include "platform/stdctrls/edittext.h"

#include "platform/gfx/linebreaks.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <optional>

namespace EditText {

namespace {

// Only the single bytes CR and LF count as breaks, so a lone LF or CR ends a word just as CR LF
// does.
bool IsBreak(char C)
{
    return C == '\r' || C == '\n';
}

// Word steps and WordAt treat a maximal run of positions with the same class as one unit: a word,
// a run of blanks, or a break.
enum TCharClass { ccBlank, ccBreak, ccWord };

TCharClass ClassAt(const std::string& S, std::size_t I)
{
    if (IsSpaceOrTab(S[I]))
        return ccBlank;
    if (IsBreak(S[I]))
        return ccBreak;
    return ccWord;
}

} // namespace

// Past the end gives 0. Otherwise DecodeUtf8At advances J past a well-formed character; on failure
// the byte stands alone, so a lone 0xC3 gives 1.
std::size_t CharLength(const std::string& S, std::size_t I)
{
    if (I >= S.size())
        return 0;
    if (static_cast<unsigned char>(S[I]) < 0x80)
        return 1;
    std::size_t J = I;
    char32_t Code = 0;
    return DecodeUtf8At(S, J, Code) ? J - I : 1;
}

std::size_t NextChar(const std::string& S, std::size_t I, bool CrLfOne)
{
    if (I >= S.size())
        return S.size();
    if (CrLfOne && S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n')
        return I + 2;
    return I + CharLength(S, I);
}

std::size_t CharStart(const std::string& S, std::size_t I, bool CrLfOne)
{
    // Position 0 and positions at or past the end are already boundaries, clamped to S.size().
    if (I == 0 || I >= S.size())
        return std::min(I, S.size());
    if (CrLfOne && S[I] == '\n' && S[I - 1] == '\r')
        return I - 1;
    if (!IsUtf8Continuation(static_cast<unsigned char>(S[I])))
        return I;
    // Inside a well-formed character when one starting up to three bytes back covers I.
    for (std::size_t Back = 1; Back <= 3 && Back <= I; ++Back) {
        const std::size_t Start = I - Back;
        if (!IsUtf8Continuation(static_cast<unsigned char>(S[Start])))
            return CharLength(S, Start) > Back ? Start : I;
    }
    return I;
}

std::size_t PrevChar(const std::string& S, std::size_t I, bool CrLfOne)
{
    if (I == 0)
        return 0;
    I = std::min(I, S.size());
    return CharStart(S, I - 1, CrLfOne);
}

std::size_t FitBytes(const std::string& S, std::size_t Max)
{
    if (Max >= S.size())
        return S.size();
    // A Max that falls inside a character is cut back to that character's start. For "a\xC3\xA9"
    // and Max 2, the result is 1. CR LF is not joined here, since only the encoding matters for a
    // byte count.
    return CharStart(S, Max, false);
}

std::size_t PrevWord(const std::string& S, std::size_t I, bool CrLfOne)
{
    if (I == 0)
        return 0;
    std::size_t P = PrevChar(S, I, CrLfOne);
    // Stepping back onto a break stops there, so a line break is a step of its own.
    if (ClassAt(S, P) == ccBreak)
        return P;
    while (P > 0 && ClassAt(S, P) == ccBlank)
        P = PrevChar(S, P, CrLfOne);
    // If the blanks lead back to a break, the result is just past that break: the start of the
    // line, past both bytes of CR LF with CrLfOne. Blanks reaching position 0 give 0.
    if (ClassAt(S, P) != ccWord)
        return ClassAt(S, P) == ccBreak ? NextChar(S, P, CrLfOne) : P;
    while (P > 0) {
        const std::size_t Before = PrevChar(S, P, CrLfOne);
        if (ClassAt(S, Before) != ccWord)
            break;
        P = Before;
    }
    return P;
}

std::size_t NextWord(const std::string& S, std::size_t I, bool CrLfOne)
{
    if (I >= S.size())
        return S.size();
    std::size_t P = I;
    // On a break the step only passes the break itself.
    if (ClassAt(S, P) == ccBreak)
        return NextChar(S, P, CrLfOne);
    // The rest of the word is skipped first, then the blanks after it. Starting on blanks skips
    // only the blanks, and the step stops before a break.
    while (P < S.size() && ClassAt(S, P) == ccWord)
        P = NextChar(S, P, CrLfOne);
    while (P < S.size() && ClassAt(S, P) == ccBlank)
        P = NextChar(S, P, CrLfOne);
    return P;
}

void WordAt(const std::string& S, std::size_t I, bool CrLfOne, std::size_t& Start, std::size_t& End)
{
    I = CharStart(S, std::min(I, S.size()), CrLfOne);
    // At the end of the text, or on a break, the character before is used, so a double click past
    // a line's last word selects that word.
    if (I == S.size() || ClassAt(S, I) == ccBreak) {
        // At the end of a line: the word before it.
        if (I == 0 || ClassAt(S, PrevChar(S, I, CrLfOne)) == ccBreak) {
            Start = End = I;
            return;
        }
        I = PrevChar(S, I, CrLfOne);
    }
    // Because of the step above, Class is never ccBreak: the range is a word or a run of blanks,
    // extended both ways over the same class.
    const TCharClass Class = ClassAt(S, I);
    Start = I;
    while (Start > 0) {
        const std::size_t Before = PrevChar(S, Start, CrLfOne);
        if (ClassAt(S, Before) != Class)
            break;
        Start = Before;
    }
    End = I;
    while (End < S.size() && ClassAt(S, End) == Class)
        End = NextChar(S, End, CrLfOne);
}

std::vector<TLine> Layout(const std::string& S, bool MultiLine, int WrapWidth,
                          const TCharWidth& Width)
{
    std::vector<TLine> Lines;
    if (!MultiLine) {
        // A single-line edit is one line holding all the bytes, CR LF included; End and Next are
        // both the text size.
        Lines.push_back(TLine{0, S.size(), S.size()});
        return Lines;
    }
    std::size_t LineStart = 0;
    while (true) {
        // The paragraph up to the next CR LF.
        std::size_t ParaEnd = S.find("\r\n", LineStart);
        const bool LastPara = ParaEnd == std::string::npos;
        if (LastPara)
            ParaEnd = S.size();
        if (WrapWidth > 0) {
            // Where the Unicode rules let a line break: after blanks, and between the words of
            // scripts written without them.
            const std::size_t Base = LineStart;
            // The break positions are relative to Base, the paragraph's start. That is why
            // LineStart and P are passed minus Base and the result is added back.
            std::optional<TLineBreaks> Breaks; // found once the paragraph does not fit a line
            int X = 0;
            std::size_t P = LineStart;
            while (P < ParaEnd) {
                const std::size_t Len = CharLength(S, P);
                // Blanks widen X but never wrap, so a run of blanks may pass WrapWidth at a line's
                // end.
                if (IsSpaceOrTab(S[P])) {
                    X += Width(S, P, Len, X);
                    P += Len;
                    continue;
                }
                // X is passed so that the width of a tab can depend on where it is drawn.
                const int W = Width(S, P, Len, X);
                // The check P > LineStart keeps at least one character per line, so a character
                // wider than WrapWidth still takes a line and the loop moves on.
                if (X + W > WrapWidth && P > LineStart) {
                    // The last break of the line, its blanks hanging; else within the word.
                    if (!Breaks)
                        Breaks.emplace(S.substr(Base, ParaEnd - Base));
                    const std::size_t Break = Breaks->LastFitting(LineStart - Base, P - Base);
                    // When LastFitting gives npos, the line is cut at P, inside the word.
                    const std::size_t Cut = Break != std::string::npos ? Base + Break : P;
                    // Wrapped lines have End == Next == Cut: no bytes are skipped, and hanging
                    // blanks stay on the earlier line.
                    Lines.push_back(TLine{LineStart, Cut, Cut});
                    LineStart = Cut;
                    X = 0;
                    // Scanning restarts at Cut with X = 0, so the characters between the cut and P
                    // are measured again at their new X.
                    P = Cut;
                    continue;
                }
                X += W;
                P += Len;
            }
        }
        if (LastPara) {
            // The last paragraph's Next is its End. Text ending in CR LF gets an empty last line,
            // and empty text gets one line {0, 0, 0}.
            Lines.push_back(TLine{LineStart, ParaEnd, ParaEnd});
            break;
        }
        // End stops before CR LF and Next skips its two bytes; "ab\r\ncd" gives {0, 2, 4} and {4,
        // 6, 6}.
        Lines.push_back(TLine{LineStart, ParaEnd, ParaEnd + 2});
        LineStart = ParaEnd + 2;
    }
    return Lines;
}

int LineOfPos(const std::vector<TLine>& Lines, std::size_t Pos)
{
    // The last line whose start is at or before Pos.
    auto It = std::upper_bound(Lines.begin(), Lines.end(), Pos,
                               [](std::size_t P, const TLine& L) { return P < L.Start; });
    if (It == Lines.begin())
        return 0;
    // At a wrap point the earlier line ends where the next starts, so upper_bound puts Pos on the
    // later line.
    return static_cast<int>(It - Lines.begin()) - 1;
}

} // namespace EditText
