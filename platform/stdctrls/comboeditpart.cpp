/*
 * Implements the combo's edit field as a byte string with a caret and an anchor; the selection is
 * the range between them, whichever comes first. Movement steps by UTF-8 characters through
 * NextChar and PrevChar, which treat bytes that are not well-formed as single characters. Every
 * text change goes through ReplaceSel, which enforces MaxLength. Typed bytes wait in FPending
 * until a character is complete, and SetText drops any partial one.
 */
#include "platform/stdctrls/comboeditpart.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"

#include <algorithm>

void TComboEditPart::SetText(const std::string& Value)
{
    FText = Value;
    FCaret = FAnchor = static_cast<int>(FText.size());
    FPending.Clear();
}

// One character: a well-formed UTF-8 sequence, else a single byte (kept as it is).
int TComboEditPart::NextChar(int Pos) const
{
    if (Pos >= static_cast<int>(FText.size()))
        return static_cast<int>(FText.size());
    std::size_t I = static_cast<std::size_t>(Pos);
    char32_t Code = 0;
    if (DecodeUtf8At(FText, I, Code))
        return static_cast<int>(I);
    return Pos + 1;
}

int TComboEditPart::PrevChar(int Pos) const
{
    if (Pos <= 0)
        return 0;
    // Tries 4-, 3- and then 2-byte sequences that decode and end exactly at Pos, falling back to
    // one byte. For "a" followed by a 2-byte "é", from 3 the 2-byte try at 1 ends at 3, so the
    // answer is 1.
    for (int Back = 4; Back >= 2; --Back) {
        if (Pos - Back < 0)
            continue;
        std::size_t I = static_cast<std::size_t>(Pos - Back);
        char32_t Code = 0;
        if (DecodeUtf8At(FText, I, Code) && static_cast<int>(I) == Pos)
            return Pos - Back;
    }
    return Pos - 1;
}

int TComboEditPart::WordLeft(int Pos) const
{
    // Skips spaces and tabs before Pos, then the word before them: from the end of "one two " it
    // lands at 4.
    while (Pos > 0 && IsSpaceOrTab(FText[static_cast<std::size_t>(Pos - 1)]))
        Pos = PrevChar(Pos);
    while (Pos > 0 && !IsSpaceOrTab(FText[static_cast<std::size_t>(Pos - 1)]))
        Pos = PrevChar(Pos);
    return Pos;
}

int TComboEditPart::WordRight(int Pos) const
{
    const int End = static_cast<int>(FText.size());
    // Skips the rest of the current word, then the spaces after it: from 0 in "one two" it lands
    // at 4.
    while (Pos < End && !IsSpaceOrTab(FText[static_cast<std::size_t>(Pos)]))
        Pos = NextChar(Pos);
    while (Pos < End && IsSpaceOrTab(FText[static_cast<std::size_t>(Pos)]))
        Pos = NextChar(Pos);
    return Pos;
}

void TComboEditPart::SetSel(int Start, int End)
{
    const int Size = static_cast<int>(FText.size());
    auto Snap = [this, Size](int Pos) {
        Pos = std::clamp(Pos, 0, Size);
        // A position is a boundary when stepping back and forward again returns to it; positions
        // inside a multibyte character are moved back one byte at a time until they reach its
        // start.
        while (Pos > 0 && Pos < Size && NextChar(PrevChar(Pos)) != Pos)
            --Pos;
        return Pos;
    };
    // A Start of -1 collapses the selection onto the caret, and End is ignored.
    if (Start < 0) {
        FAnchor = FCaret;
        return;
    }
    FAnchor = Snap(Start);
    FCaret = Snap(End < 0 ? Size : End);
}

void TComboEditPart::MoveCaret(int Pos, bool Extend)
{
    FCaret = Pos;
    if (!Extend)
        FAnchor = Pos;
}

bool TComboEditPart::ReplaceSel(const std::string& Value)
{
    std::string Insert = Value;
    if (MaxLength > 0) {
        // Room is what the limit leaves once the selection is removed: a limit of 10, 8 bytes of
        // text and 3 selected give 5.
        const int Room = MaxLength - (static_cast<int>(FText.size()) - SelLength());
        if (Room < static_cast<int>(Insert.size())) {
            // Cut at a character boundary that fits.
            std::size_t Keep = 0;
            // Whole characters are kept while their end fits within Room, and a malformed byte
            // counts as one; a Room of zero or less keeps nothing.
            while (Keep < Insert.size()) {
                std::size_t I = Keep;
                char32_t Code = 0;
                if (!DecodeUtf8At(Insert, I, Code))
                    I = Keep + 1;
                if (static_cast<int>(I) > Room)
                    break;
                Keep = I;
            }
            Insert.resize(Keep);
        }
    }
    // With nothing to insert and nothing selected the text is unchanged, so the answer is false.
    if (Insert.empty() && SelLength() == 0)
        return false;
    const int Start = SelStart();
    FText.replace(static_cast<std::size_t>(Start), static_cast<std::size_t>(SelLength()), Insert);
    FCaret = FAnchor = Start + static_cast<int>(Insert.size());
    return true;
}

bool TComboEditPart::KeyDown(WPARAM Key, bool Shift, bool Ctrl)
{
    switch (Key) {
    case VK_LEFT:
        // Plain Left with a selection collapses it to its start instead of moving the caret.
        if (!Shift && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(Ctrl ? WordLeft(FCaret) : PrevChar(FCaret), Shift);
        return false;
    case VK_RIGHT:
        if (!Shift && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(Ctrl ? WordRight(FCaret) : NextChar(FCaret), Shift);
        return false;
    case VK_HOME:
        MoveCaret(0, Shift);
        return false;
    case VK_END:
        MoveCaret(static_cast<int>(FText.size()), Shift);
        return false;
    case VK_DELETE:
        // With no selection, Delete selects the next character (or word with Ctrl) so that
        // ReplaceSel removes it; at the end of the text nothing is selected and the answer is
        // false.
        if (SelLength() == 0)
            FAnchor = Ctrl ? WordRight(FCaret) : NextChar(FCaret);
        return ReplaceSel("");
    default:
        return false;
    }
}

bool TComboEditPart::Char(unsigned char Value)
{
    if (Value == 8) { // Backspace
        FPending.Clear();
        if (SelLength() == 0)
            FAnchor = PrevChar(FCaret);
        return ReplaceSel("");
    }
    if (Value < 0x20 || Value == 0x7F)
        return false;
    // A stray byte comes alone and is kept as it is; a character never completed is dropped.
    std::string Typed = FPending.Add(Value).Char;
    if (Typed.empty())
        return false;
    if (CharCase == ecUpperCase)
        Typed = AnsiUpperCase(Typed);
    else if (CharCase == ecLowerCase)
        Typed = AnsiLowerCase(Typed);
    return ReplaceSel(Typed);
}
