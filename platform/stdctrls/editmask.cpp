// platform/stdctrls/editmask.cpp: the edit mask language, without windows.
#include "platform/stdctrls/editmask.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/edittext.h"

#include <algorithm>

namespace EditMask {

namespace {

// True for exactly the nine input kinds; ParseMask turns only these into non-literal positions,
// and every other mask character becomes literal text.
bool IsMaskKind(char Ch)
{
    switch (Ch) {
    case mMskAlpha:
    case mMskAlphaOpt:
    case mMskAlphaNum:
    case mMskAlphaNumOpt:
    case mMskAscii:
    case mMskAsciiOpt:
    case mMskNumeric:
    case mMskNumericOpt:
    case mMskNumSymOpt:
        return true;
    default:
        return false;
    }
}

// The byte offset of the first unescaped field separator at or after From, npos when none.
std::size_t FieldSeparator(const std::string& Mask, std::size_t From)
{
    // The loop steps whole characters, so a separator byte inside a multi-byte character is never
    // matched. After a literal directive, the character that follows is skipped, so an escaped
    // separator stays in the mask body. A directive in the last place ends the search with npos.
    for (std::size_t I = From; I < Mask.size(); I = EditText::NextChar(Mask, I, false)) {
        if (Mask[I] == mDirLiteral) {
            I = EditText::NextChar(Mask, I, false);
            if (I >= Mask.size())
                break;
            continue;
        }
        if (Mask[I] == mMskFieldSeparator)
            return I;
    }
    return std::string::npos;
}

// A letter outside ASCII: any well-formed multi-byte character.
bool IsWideLetter(const std::string& Ch)
{
    // Only the length is checked: any character of two or more bytes passes, whatever it is.
    return Ch.size() > 1;
}

// A mask byte that starts no character shows as the replacement character, so that it cannot
// join its neighbour in the edit text.
std::string LiteralOf(const std::string& Ch)
{
    // Only a lone byte of 0x80 or more is replaced; ASCII and whole multi-byte characters pass
    // unchanged.
    if (Ch.size() == 1 && static_cast<unsigned char>(Ch[0]) >= 0x80)
        return "\xEF\xBF\xBD";
    return Ch;
}

std::string Blanked(char Blank)
{
    // Cells are compared with this one-character string, so a blank is recognised only as a whole
    // single-byte cell.
    return std::string(1, Blank);
}

} // namespace

std::vector<std::string> SplitChars(const std::string& S)
{
    std::vector<std::string> Chars;
    for (std::size_t I = 0; I < S.size();) {
        const std::size_t Next = EditText::NextChar(S, I, false);
        Chars.push_back(S.substr(I, Next - I));
        I = Next;
    }
    return Chars;
}

TParsedMask ParseMask(const std::string& Mask, char DateSeparator, char TimeSeparator)
{
    // With no separator, First is npos and substr(0, npos) takes the whole mask as the body.
    TParsedMask Result;
    const std::size_t First = FieldSeparator(Mask, 0);
    const std::string Body = Mask.substr(0, First);
    if (First != std::string::npos) {
        // The fields after the mask: save-literals, then the blank character.
        const std::size_t Second = FieldSeparator(Mask, First + 1);
        // The save field runs from just after the first separator up to the second, or to the end.
        // For example, separators at 4 and 6 give substr(5, 1).
        const std::string Save = Mask.substr(
            First + 1, Second == std::string::npos ? std::string::npos : Second - First - 1);
        if (!Save.empty() && Save[0] == mMskNoSaveLiterals)
            Result.SaveLiterals = false;
        // The blank is taken only if it is a printable ASCII byte (0x20 to 0x7F). Otherwise
        // Result.Blank keeps its initial value.
        if (Second != std::string::npos && Second + 1 < Mask.size() &&
            static_cast<unsigned char>(Mask[Second + 1]) >= 0x20 &&
            static_cast<unsigned char>(Mask[Second + 1]) < 0x80)
            Result.Blank = Mask[Second + 1];
    }
    // Case persists from its directive to the end of the body and is stored only on input
    // positions.
    TMaskCase Case = TMaskCase::Normal;
    for (std::size_t I = 0; I < Body.size();) {
        const std::size_t Next = EditText::NextChar(Body, I, false);
        const char Ch = Body[I];
        TMaskPosition Position;
        // Directives and kinds are recognised only as single bytes, so a multi-byte character
        // always falls through to the literal branch.
        if (Next - I == 1 && Ch == mDirReverse) {
            Result.Reverse = true;
        } else if (Next - I == 1 && Ch == mDirUpperCase) {
            Case = TMaskCase::Upper;
        } else if (Next - I == 1 && Ch == mDirLowerCase) {
            // "<>" turns the forcing off.
            if (Next < Body.size() && Body[Next] == mDirUpperCase) {
                // Both bytes of the pair are consumed here, so the second one is not read again as
                // an upper-case directive.
                Case = TMaskCase::Normal;
                I = Next + 1;
                continue;
            }
            Case = TMaskCase::Lower;
        } else if (Next - I == 1 && Ch == mDirLiteral) {
            // The escaped character becomes literal text even if it is a directive or a kind. A
            // literal directive at the very end of the body falls through and adds no position.
            if (Next < Body.size()) {
                const std::size_t After = EditText::NextChar(Body, Next, false);
                Position.Text = LiteralOf(Body.substr(Next, After - Next));
                Result.Positions.push_back(Position);
                I = After;
                continue;
            }
        } else if (Next - I == 1 && IsMaskKind(Ch)) {
            Position.Literal = false;
            Position.Kind = Ch;
            Position.Case = Case;
            Result.Positions.push_back(Position);
        } else if (Next - I == 1 && Ch == mMskDateSeparator) {
            // The separators are copied in at parse time, so a parsed mask keeps them even if the
            // settings change later.
            Position.Text = Blanked(DateSeparator);
            Result.Positions.push_back(Position);
        } else if (Next - I == 1 && Ch == mMskTimeSeparator) {
            Position.Text = Blanked(TimeSeparator);
            Result.Positions.push_back(Position);
        } else if (Next - I == 1 && Ch == mMskBlank) {
            Position.Text = " ";
            Result.Positions.push_back(Position);
        } else {
            Position.Text = LiteralOf(Body.substr(I, Next - I));
            Result.Positions.push_back(Position);
        }
        I = Next;
    }
    return Result;
}

TParsedMask ParseMask(const std::string& Mask)
{
    // This overload uses the separators from the global FormatSettings.
    return ParseMask(Mask, FormatSettings.DateSeparator, FormatSettings.TimeSeparator);
}

bool IsRequired(const TMaskPosition& Position)
{
    // Optional kinds and literals give false, so FirstIncomplete never stops at them.
    switch (Position.Kind) {
    case mMskAlpha:
    case mMskAlphaNum:
    case mMskAscii:
    case mMskNumeric:
        return true;
    default:
        return false;
    }
}

bool Accepts(const TMaskPosition& Position, const std::string& Ch, std::string& Out)
{
    if (Position.Literal || Ch.empty())
        return false;
    const auto First = static_cast<unsigned char>(Ch[0]);
    const bool Single = Ch.size() == 1;
    // A byte that starts no character would join a neighbour into one when the text is read
    // back, moving every position after it.
    if (Single && First >= 0x80)
        return false;
    // Only single bytes can count as control characters, so the ASCII kinds accept any multi-byte
    // character.
    const bool Control = Single && (First < 0x20 || First == 0x7F);
    bool Ok = false;
    switch (Position.Kind) {
    case mMskAlpha:
    case mMskAlphaOpt:
        Ok = (Single && IsAsciiLetter(First)) || IsWideLetter(Ch);
        break;
    case mMskAlphaNum:
    case mMskAlphaNumOpt:
        Ok = (Single && (IsAsciiLetter(First) || IsAsciiDigit(First))) || IsWideLetter(Ch);
        break;
    case mMskAscii:
    case mMskAsciiOpt:
        Ok = !Control;
        break;
    case mMskNumeric:
    case mMskNumericOpt:
        Ok = Single && IsAsciiDigit(First);
        break;
    case mMskNumSymOpt:
        Ok = Single && (IsAsciiDigit(First) || First == '+' || First == '-');
        break;
    default:
        break;
    }
    if (!Ok)
        return false;
    Out = Ch;
    // Case forcing changes ASCII letters only; multi-byte letters are kept as typed.
    if (Single && Position.Case == TMaskCase::Upper && First >= 'a' && First <= 'z')
        Out[0] = static_cast<char>(First - 'a' + 'A');
    else if (Single && Position.Case == TMaskCase::Lower && First >= 'A' && First <= 'Z')
        Out[0] = static_cast<char>(First - 'A' + 'a');
    return true;
}

std::string EmptyEditText(const TParsedMask& Mask)
{
    // Gives one character per position. For example, a literal position followed by two inputs,
    // with blank '_', gives that literal followed by "__".
    std::string Result;
    for (const TMaskPosition& Position : Mask.Positions)
        Result += Position.Literal ? Position.Text : Blanked(Mask.Blank);
    return Result;
}

namespace {

// The characters for each position: literals from the mask, input positions from Fill in
// order (or aligned to the end with Reverse), blank where a character is refused or missing.
std::string Lay(const TParsedMask& Mask, const std::vector<std::string>& Fill, bool AllPositions,
                char Blank)
{
    // With AllPositions, literal positions also take a Fill character, so Fill holds one character
    // per position; that character is then ignored in favour of the mask's own text.
    const std::size_t Count = Mask.Positions.size();
    std::vector<std::size_t> Places;
    for (std::size_t I = 0; I < Count; ++I)
        if (AllPositions || !Mask.Positions[I].Literal)
            Places.push_back(I);
    std::vector<std::string> Cells(Count);
    const std::size_t Used = std::min(Places.size(), Fill.size());
    // With Reverse, the last Used Fill characters go into the last Used places. For example, 5
    // places and 3 characters give Skip 2, so Fill[0..2] lands in places 2..4. With 7 characters,
    // Used is 5 and FillIndex starts at 2, so the first two are dropped.
    const std::size_t Skip = Mask.Reverse ? Places.size() - Used : 0;
    for (std::size_t K = 0; K < Used; ++K) {
        const std::size_t FillIndex = Mask.Reverse ? Fill.size() - Used + K : K;
        Cells[Places[Skip + K]] = Fill[FillIndex];
    }
    std::string Result;
    for (std::size_t I = 0; I < Count; ++I) {
        const TMaskPosition& Position = Mask.Positions[I];
        std::string Taken;
        if (Position.Literal)
            Result += Position.Text;
        else if (Cells[I] != Blanked(Blank) && Accepts(Position, Cells[I], Taken))
            Result += Taken;
        else
            Result += Blanked(Blank);
    }
    return Result;
}

} // namespace

std::string FormatValue(const TParsedMask& Mask, const std::string& Value, char Blank)
{
    // When literals are saved, Value is laid out with one character per position, literal or not;
    // otherwise its characters go into the input positions only.
    return Lay(Mask, SplitChars(Value), Mask.SaveLiterals, Blank);
}

std::string ConformEditText(const TParsedMask& Mask, const std::string& EditText)
{
    std::vector<std::string> Chars = SplitChars(EditText);
    // The edit text is already one character per position, so it is cut to the position count and
    // laid out forward whatever Reverse says.
    Chars.resize(std::min(Chars.size(), Mask.Positions.size()));
    TParsedMask Forward = Mask;
    Forward.Reverse = false;
    return Lay(Forward, Chars, true, Mask.Blank);
}

std::string ValueOf(const TParsedMask& Mask, const std::string& EditText)
{
    const std::vector<std::string> Chars = SplitChars(EditText);
    std::string Result;
    for (std::size_t I = 0; I < Mask.Positions.size() && I < Chars.size(); ++I) {
        const TMaskPosition& Position = Mask.Positions[I];
        if (Position.Literal) {
            if (Mask.SaveLiterals)
                Result += Chars[I];
        } else {
            // A blank is stored as a space, so a blank cell and a typed space read back the same.
            Result += Chars[I] == Blanked(Mask.Blank) ? std::string(" ") : Chars[I];
        }
    }
    if (!Mask.SaveLiterals) {
        // Trimming happens only when literals are not saved. For an all-space result,
        // find_first_not_of gives npos, which the min clamps to the size, and find_last_not_of
        // gives npos + 1 = 0; either way the whole string is erased.
        if (Mask.Reverse)
            Result.erase(0, std::min(Result.size(), Result.find_first_not_of(' ')));
        else
            Result.erase(Result.find_last_not_of(' ') + 1);
    }
    return Result;
}

std::string InputsOf(const TParsedMask& Mask, const std::string& EditText)
{
    // Works like ValueOf without the literals and without trimming.
    const std::vector<std::string> Chars = SplitChars(EditText);
    std::string Result;
    for (std::size_t I = 0; I < Mask.Positions.size() && I < Chars.size(); ++I)
        if (!Mask.Positions[I].Literal)
            Result += Chars[I] == Blanked(Mask.Blank) ? std::string(" ") : Chars[I];
    return Result;
}

int FirstIncomplete(const TParsedMask& Mask, const std::string& EditText)
{
    const std::vector<std::string> Chars = SplitChars(EditText);
    for (std::size_t I = 0; I < Mask.Positions.size(); ++I) {
        const TMaskPosition& Position = Mask.Positions[I];
        if (!IsRequired(Position))
            continue;
        std::string Taken;
        // A space counts as missing even where the ASCII kind would accept it, because ValueOf
        // cannot tell it from a blank.
        if (I >= Chars.size() || Chars[I] == Blanked(Mask.Blank) || Chars[I] == " " ||
            !Accepts(Position, Chars[I], Taken))
            return static_cast<int>(I);
    }
    // -1 means every required position holds an accepted character.
    return -1;
}

namespace {

// The characters of EditText, one per position (missing ones blank).
std::vector<std::string> Cells(const TParsedMask& Mask, const std::string& EditText)
{
    std::vector<std::string> Chars = SplitChars(EditText);
    // resize pads a short text with blanks and cuts a long one, so indexing by position is always
    // in range.
    Chars.resize(Mask.Positions.size(), Blanked(Mask.Blank));
    return Chars;
}

std::string Join(const std::vector<std::string>& Chars)
{
    std::string Result;
    for (const std::string& Ch : Chars)
        Result += Ch;
    return Result;
}

int InputAtOrAfter(const TParsedMask& Mask, int Pos)
{
    // A negative Pos is clamped to 0; the result is Count when no input position follows.
    const int Count = static_cast<int>(Mask.Positions.size());
    Pos = std::max(Pos, 0);
    while (Pos < Count && Mask.Positions[Pos].Literal)
        ++Pos;
    return std::min(Pos, Count);
}

} // namespace

std::string BlankRange(const TParsedMask& Mask, const std::string& EditText, int Start, int Stop)
{
    std::vector<std::string> Chars = Cells(Mask, EditText);
    const int Count = static_cast<int>(Mask.Positions.size());
    // Stop is exclusive. Literal cells are restored from the mask and input cells are blanked.
    for (int I = std::max(Start, 0); I < Stop && I < Count; ++I)
        Chars[I] = Mask.Positions[I].Literal ? Mask.Positions[I].Text : Blanked(Mask.Blank);
    return Join(Chars);
}

bool TypeInto(const TParsedMask& Mask, std::string& EditText, int Start, int Stop,
              const std::string& Ch, int& Caret)
{
    // Typing at a literal moves forward to the next input position. For example, Start 2 on a
    // literal with an input at 3 writes at 3 and leaves Caret at 4.
    const int Pos = InputAtOrAfter(Mask, Start);
    std::string Taken;
    // Acceptance is checked before anything changes, so on false both EditText and Caret are
    // untouched.
    if (Pos >= static_cast<int>(Mask.Positions.size()) || !Accepts(Mask.Positions[Pos], Ch, Taken))
        return false;
    std::vector<std::string> Chars =
        Cells(Mask, Stop - Start > 1 ? BlankRange(Mask, EditText, Start, Stop) : EditText);
    Chars[Pos] = Taken;
    EditText = Join(Chars);
    Caret = Pos + 1;
    return true;
}

std::string PasteInto(const TParsedMask& Mask, const std::string& EditText, int Start, int Stop,
                      const std::string& Value, int& Caret, bool& Refused)
{
    const int Count = static_cast<int>(Mask.Positions.size());
    std::vector<std::string> Chars = Cells(Mask, BlankRange(Mask, EditText, Start, Stop));
    int Pos = std::max(Start, 0);
    Refused = false;
    for (const std::string& Ch : SplitChars(Value)) {
        // A pasted character equal to the literal at Pos is taken as that literal, so already
        // formatted text lines up. For example, with two inputs, a literal "-" and one input,
        // pasting "12-3" fills positions 0, 1 and 3 and leaves Caret at 4.
        if (Pos < Count && Mask.Positions[Pos].Literal && Mask.Positions[Pos].Text == Ch) {
            ++Pos;
            continue;
        }
        const int At = InputAtOrAfter(Mask, Pos);
        // Characters left over once no input position remains are dropped.
        if (At >= Count)
            break;
        std::string Taken;
        // A refused character is skipped, and the next one tries the same position.
        if (!Accepts(Mask.Positions[At], Ch, Taken)) {
            Refused = true;
            continue;
        }
        Chars[At] = Taken;
        Pos = At + 1;
    }
    Caret = std::min(Pos, Count);
    return Join(Chars);
}

std::string FormatMaskText(const std::string& EditMask, const std::string& Value)
{
    // The blank here is always a space, not the mask's blank field, and the separators are the
    // current FormatSettings.
    return FormatValue(ParseMask(EditMask), Value, ' ');
}

} // namespace EditMask
