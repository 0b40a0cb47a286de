// dataaware/edit/wwmaskedit.cpp: the masked edit with a picture mask applied while typing.
#include "dataaware/edit/wwmaskedit.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwpicturetyping.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"

#include <algorithm>

TwwCustomMaskEdit::TwwCustomMaskEdit(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), FPicture(std::make_unique<TwwDBPicture>(this)),
      FFrame(std::make_unique<TwwEditFrame>(this))
{
}

TwwCustomMaskEdit::~TwwCustomMaskEdit() = default;

TwwDBPicture* TwwCustomMaskEdit::Picture() const
{
    // While the mask comes from the dataset the object shows the dataset's entry.
    FPicture->RefreshFromDataSet();
    return FPicture.get();
}

void TwwCustomMaskEdit::SetPicture(const TwwDBPicture* Value)
{
    FPicture->Assign(Value);
}

void TwwCustomMaskEdit::SetFrame(const TwwEditFrame* Value)
{
    FFrame->Assign(Value);
}

void TwwCustomMaskEdit::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    // Word wrap is a window style, so a live window is recreated to pick it up; without a handle
    // the value waits for CreateWnd.
    if (HandleAllocated())
        RecreateWnd();
}

void TwwCustomMaskEdit::SetShowVertScrollBar(bool Value)
{
    if (Value == FShowVertScrollBar)
        return;
    FShowVertScrollBar = Value;
    if (HandleAllocated())
        RecreateWnd();
}

bool TwwCustomMaskEdit::IsUsingPictureMask() const
{
    // A picture mask applies only when it is enabled and not empty.
    return FUsePictureMask && !FPicture->PictureMask().empty();
}

bool TwwCustomMaskEdit::IsValidPictureValue(const std::string& Value)
{
    // OnCheckValue hears the result even when no mask applies, in which case the value counts as
    // passing.
    const bool Passes = !IsUsingPictureMask() || PassesPictureMask(FPicture->PictureMask(), Value);
    DoCheckValue(Passes);
    return Passes;
}

void TwwCustomMaskEdit::DoCheckValue(bool PassesPictureTest)
{
    if (OnCheckValue)
        OnCheckValue(this, PassesPictureTest);
}

void TwwCustomMaskEdit::UpdateEditRect()
{
    if (!HandleAllocated())
        return;
    // The edit rectangle is inset by 2,2 in a borderless grid cell, by the frame's margins when a
    // frame applies, by 1,1 when borderless, else by 0,0; its right and bottom stay at client
    // width - 1 and height + 1.
    int Left = 0, Top = 0;
    if (wwcommon::ParentIsGrid(this) && BorderStyle() == bsNone) {
        Left = 2;
        Top = 2;
    } else if (FFrame->IsEditFrameInEffect()) {
        int Right = 0;
        FFrame->GetEditMargins(Left, Top, Right);
    } else if (BorderStyle() == bsNone) {
        Left = 1;
        Top = 1;
    }
    const TRect R{Left, Top, ClientWidth() - 1, ClientHeight() + 1};
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TwwCustomMaskEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // A borderless, auto-sized edit outside a grid takes its height from the frame.
    if (BorderStyle() == bsNone && AutoSize() && !wwcommon::ParentIsGrid(this))
        FFrame->AdjustControlHeight();
    UpdateEditRect();
}

void TwwCustomMaskEdit::SetTextByMask(const std::string& Value)
{
    // FSettingTextByMask marks text changes made by the mask, and it is cleared even when SetText
    // throws.
    FSettingTextByMask = true;
    try {
        SetText(Value);
    } catch (...) {
        FSettingTextByMask = false;
        throw;
    }
    FSettingTextByMask = false;
}

bool TwwCustomMaskEdit::PictureKeyPress(const std::string& Ch)
{
    TwwPictureKey In;
    In.Text = Text();
    In.SelStart = SelStart();
    In.SelLength = SelLength();
    In.Key = Ch;
    In.Mask = FPicture->PictureMask();
    In.AutoFill = FPicture->AutoFill();
    In.MaxLength = MaxLength();
    const TwwPictureKeyOutcome Out = TypePictureKey(In);
    // A refused key beeps and counts as handled, so KeyPress does not type it plainly.
    if (Out.Action == TwwPictureKeyOutcome::kaRefuse) {
        MessageBeep(0);
        return true;
    }
    if (Out.Action == TwwPictureKeyOutcome::kaTake) {
        if (!IsEditBlockedForTyping())
            BeginEditing();
        // When read-only the text is left alone, but the key still counts as taken by the mask.
        if (!ReadOnly()) {
            SetTextByMask(Out.Text);
            SetSelStart(Out.Caret);
            SetSelLength(0);
            SendToEdit(EM_SCROLLCARET, 0, 0);
        }
        FKeyHandledByMask = true;
    }
    if (Out.FireCheck && !ReadOnly())
        DoCheckValue(Out.Passed);
    // Outcomes other than kaTake and kaRefuse return false, so KeyPress types the character
    // plainly.
    return Out.Action == TwwPictureKeyOutcome::kaTake;
}

void TwwCustomMaskEdit::KeyPress(char& Key)
{
    FKeyHandledByMask = false;
    TCustomMaskEdit::KeyPress(Key);
    if (Key == 0)
        return;
    const unsigned char Code = static_cast<unsigned char>(Key);
    if (Code == VK_BACK) {
        FGatherer.Clear();
        if (!IsEditBlockedForTyping())
            BeginEditing();
        if (OnCheckValue && !ReadOnly()) {
            std::string After = Text();
            int Start = SelStart(), Length = SelLength();
            // With no selection, backspace removes the character before the caret, stepping back
            // over UTF-8 continuation bytes; e.g. caret 5 after a two-byte character at bytes 3–4
            // gives Start 3 and Length 2.
            if (Length == 0 && Start > 0) {
                int From = Start - 1;
                while (From > 0 && IsUtf8Continuation(After[static_cast<std::size_t>(From)]))
                    --From;
                Length = Start - From;
                Start = From;
            }
            After.erase(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length));
            // The text is checked as it will be after the deletion; the key itself is left for the
            // edit to perform.
            IsValidPictureValue(After);
        }
        return;
    }
    // Other control characters pass through and discard any partly gathered character; Return is
    // dropped unless returns are wanted.
    if (Code < 0x20) {
        FGatherer.Clear();
        if (Code == VK_RETURN && !FWantReturns)
            Key = 0;
        return;
    }
    if (!IsUsingPictureMask()) {
        // The length limit counts characters: a character is refused at its first byte, and the
        // rest of its bytes with it.
        if (!IsUtf8Continuation(Key))
            FRefusingCharacter = !RoomForCharacter();
        if (FRefusingCharacter) {
            if (!IsUtf8Continuation(Key))
                MessageBeep(0);
            Key = 0;
        }
        return;
    }
    // The mask works on whole characters: the bytes before the last are held back.
    const TUtf8Gatherer::TResult Got = FGatherer.Add(Code);
    // Every byte is swallowed here; once a character is complete, the mask or TypePlainly types
    // it.
    Key = 0;
    if (Got.Char.empty())
        return;
    if (!PictureKeyPress(Got.Char))
        TypePlainly(Got.Char);
}

bool TwwCustomMaskEdit::RoomForCharacter() const
{
    // Room is counted in characters, not bytes, and the selection the new character replaces is
    // discounted; e.g. MaxLength 5 with text "abcde" and "e" selected gives 5 - 1 = 4 < 5, so
    // there is room.
    return MaxLength() <= 0 ||
           Utf8Length(Text()) - Utf8Length(SelText()) < static_cast<std::size_t>(MaxLength());
}

// What the edit itself does with a typed character the mask left to it: its length limit and
// its read-only state decide.
void TwwCustomMaskEdit::TypePlainly(const std::string& Ch)
{
    if (!IsEditBlockedForTyping())
        BeginEditing();
    // A read-only or full edit beeps instead of typing.
    if (ReadOnly() || !RoomForCharacter()) {
        MessageBeep(0);
        return;
    }
    SetSelText(Ch);
}

void TwwCustomMaskEdit::KeyUp(Word& Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyUp(Key, Shift);
    // Delete is checked on key release, after the edit has removed the text.
    if (Key == VK_DELETE && OnCheckValue)
        IsValidPictureText();
}
