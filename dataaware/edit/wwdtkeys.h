// dataaware/edit/wwdtkeys.h: TwwDTKeys, the picker's keyboard: moving between parts, stepping a
// part, jumping to its ends, typing digits (with a pending first digit and the automatic
// advance) and letters, Delete and Backspace, Enter and Escape, and the keys a hosting grid
// takes. It keeps the typing state; the arithmetic is in wwdtstep.h.
#pragma once

#include "dataaware/edit/wwdtstep.h"
#include "platform/forms/controltypes.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/utf8gather.h"
#include "platform/ui/wintypes.h"

#include <string>

class TWinControl;
struct TMessage;

class TwwDBCustomDateTimePicker;

class TwwDTKeys {
public:
    explicit TwwDTKeys(TwwDBCustomDateTimePicker& Picker) : FPicker(Picker) {}
    TwwDTKeys(const TwwDTKeys&) = delete;
    TwwDTKeys& operator=(const TwwDTKeys&) = delete;

    // A digit typed into a part waits for its second one.
    bool TypingPending() const { return FTypingPending; }
    void EndTyping() { FTypingPending = false; }
    // Takes the digits typed into the current part. False, with a beep and the digits kept, when
    // they make no date: a year of three digits, or a year that lacks the day typed.
    bool CommitTyping();
    // CommitTyping, and false (with a beep) while a part refused what was typed into it, or one
    // the picker moved to fit a typed day or month (29 February moves the year to a leap one),
    // is still to be typed: a value is taken only as it was typed.
    bool FinishTyping();
    // The date as typed, for the words of a refused write: the text with a refused part as it
    // was typed and the parts still owed as they were before the picker moved them.
    std::string TypedText() const;
    // The words of a refused write: "'31/06/2025' is not a valid date".
    std::string RefusalWords() const;
    // A new value shown (entering, Escape, a paste): nothing typed is owed or refused.
    void ForgetTyping();
    // A date chosen whole (the calendar): the date parts are no longer owed or refused.
    void DateChosen();
    // The value typed so far, when it makes a whole date; 0 when none. Taking it clears it.
    TDateTime TakePendingValue();
    void ClearPendingValue() { FPendingValue = 0; }
    // The value on entering, which Escape puts back.
    void SetEnterValue(TDateTime Value)
    {
        FEnterValue = Value;
        ForgetTyping();
    }

    // The keys after the combination keys, the grid's and the edit's own.
    void KeyDown(Word& Key, TShiftState Shift);
    // Before the edit's own key press: false when the key is dropped.
    bool BeforeKeyPress(char& Key);
    // After it; Before is the key as it came.
    void AfterKeyPress(char& Key, char Before);
    // Inside a grid: the keys the grid takes, F2, and the grid's OnKeyDown; true when consumed.
    bool HandleGridKeys(Word& Key, TShiftState Shift);
    // A key before shortcuts and dialog keys (CN_KEYDOWN): false when it goes on as usual.
    bool WindowKeyDown(TMessage& Message);

    wwdtstep::TwwDTStepContext StepContext() const;

private:
    void StartValueForKey(Word Key);
    void MoveLeft();
    void MoveRight();
    void DeleteKey();
    // The parts of the value changed by a letter; false when the part takes no letters.
    bool TypeLetter(char32_t Letter, wwdtstep::TwwDTWorking& W);
    // A month name part: the next month whose name begins with the letter.
    void TypeMonthLetter(const std::string& Token, char32_t Letter, wwdtstep::TwwDTWorking& W);
    // A weekday part: the next day of the week whose name begins with the letter.
    void TypeWeekdayLetter(char32_t Letter, wwdtstep::TwwDTWorking& W);
    // An AM/PM part: the hour moved into the half of the day the letter names.
    void TypeAmPmLetter(const std::string& Token, char32_t Letter, wwdtstep::TwwDTWorking& W);
    // The part's value, or -1 when the digit makes a value the part cannot take (FRefusedDigits
    // then holds what was typed into the part).
    int TypeDigit(int Digit, wwdtstep::TwwDTWorking& W);
    // A digit that makes no date or one out of range ends the part's typing: the part keeps
    // its value, is refused until typed again, and the keys after go to the next part.
    void RefuseTyped();
    void AfterDigit(const wwdtstep::TwwDTWorking& W);
    // A month typed whole that lacks the day typed before it: the day is what was typed, not
    // the month's last one.
    bool CutsTypedDay(wwdtformat::TwwDTTokenKind Typed, const wwdtstep::TwwDTWorking& Was,
                      const wwdtstep::TwwDTWorking& Now) const;
    // What a typed day or month moved of the other parts to fit, kept owed until typed.
    void NoteMoves(wwdtformat::TwwDTTokenKind Typed, const wwdtstep::TwwDTWorking& Was,
                   const wwdtstep::TwwDTWorking& Now);
    void PutParts(const wwdtstep::TwwDTWorking& W);
    void EscapeKey();
    // The grid takes the focus and the key.
    void HandKeyToGrid(TWinControl* Grid, Word Key);
    // A part refused a key: the field or the part does not take it.
    void Refuse(Word& Key);

    TwwDBCustomDateTimePicker& FPicker;
    bool FTypingPending = false;
    bool FWasPending = false; // the flag as the current key found it
    TDateTime FEnterValue = 0;
    TDateTime FPendingValue = 0;
    TUtf8Gatherer FLetterBytes;
    // The year or month the picker moved, and what it was; 0 when none is owed.
    int FOwedYear = 0;
    int FOwedMonth = 0;
    // A day was typed: a month typed after it must have it.
    bool FDayTyped = false;
    // The part whose typing was refused (0: none) and the digits typed into it.
    int FRefusedPart = 0;
    std::string FRefusedText;
    std::string FRefusedDigits; // set by TypeDigit as it refuses
    // The value before a part's first digit: a time-only picker shows a pending hour at once.
    TDateTime FPartStart = 0;
    int FDoneDigit = 0; // the digit that completed the last part
    // The last part was just completed by one digit: a digit after it would make a number past
    // the part's range.
    bool FLastPartDone = false;
    bool FAfterLastPartDone = false; // the flag as the current key found it
};
