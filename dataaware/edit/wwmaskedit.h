// dataaware/edit/wwmaskedit.h: TwwCustomMaskEdit, the masked edit with a picture mask applied
// while typing, the edit frame and OnCheckValue. The typing itself is in wwpicturetyping.h.
#pragma once

#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwdbpicture.h"
#include "platform/rtl/utf8gather.h"
#include "platform/stdctrls/maskedit.h"

#include <functional>
#include <memory>
#include <string>

using TwwValidateEvent = std::function<void(TObject* Sender, bool PassesPictureTest)>;

class TwwCustomMaskEdit : public TCustomMaskEdit {
public:
    explicit TwwCustomMaskEdit(TComponent* AOwner);
    ~TwwCustomMaskEdit() override;

    TwwDBPicture* Picture() const;
    void SetPicture(const TwwDBPicture* Value);
    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool ShowVertScrollBar() const { return FShowVertScrollBar; }
    void SetShowVertScrollBar(bool Value);
    bool MaskStoreLiteralTemplate() const { return FMaskStoreLiteralTemplate; }
    void SetMaskStoreLiteralTemplate(bool Value) { FMaskStoreLiteralTemplate = Value; }
    bool UsePictureMask() const { return FUsePictureMask; }
    void SetUsePictureMask(bool Value) { FUsePictureMask = Value; }

    // UsePictureMask and a non-empty mask.
    bool IsUsingPictureMask() const;
    // Text passes when empty, without a mask, or complete under it; fires DoCheckValue.
    bool IsValidPictureValue(const std::string& Value);
    // The same for the text now.
    bool IsValidPictureText() { return IsValidPictureValue(Text()); }

    TwwValidateEvent OnCheckValue;

    // Slots.
    virtual bool UseCustomTextDraw() const { return false; }
    virtual void UpdateEditRect();
    virtual void DoCheckValue(bool PassesPictureTest);

protected:
    void KeyPress(char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void CreateWnd() override;
    // Begins editing before the mask sets the text (the data-bound edit asks its link).
    virtual bool BeginEditing() { return true; }
    virtual bool IsEditBlockedForTyping() const { return false; }

    // The settings object as it stands, not refreshed from the dataset.
    TwwDBPicture* PictureObject() const { return FPicture.get(); }
    bool ExitRefused() const { return FExitRefused; }
    void SetExitRefused(bool Value) { FExitRefused = Value; }
    bool KeyHandledByMask() const { return FKeyHandledByMask; }
    void SetKeyHandledByMask(bool Value) { FKeyHandledByMask = Value; }
    bool SettingTextByMask() const { return FSettingTextByMask; }
    // Sets the text with the set-by-mask flag raised.
    void SetTextByMask(const std::string& Value);
    // Runs the picture typing on a whole typed character; true when it took the key.
    bool PictureKeyPress(const std::string& Ch);
    void TypePlainly(const std::string& Ch);
    // Whether MaxLength, in characters, leaves room for one more in place of the selection.
    bool RoomForCharacter() const;

private:
    std::unique_ptr<TwwDBPicture> FPicture;
    std::unique_ptr<TwwEditFrame> FFrame;
    bool FWordWrap = false;
    bool FWantReturns = false;
    bool FShowVertScrollBar = false;
    bool FMaskStoreLiteralTemplate = false;
    bool FUsePictureMask = true;
    bool FExitRefused = false;
    bool FKeyHandledByMask = false;
    bool FSettingTextByMask = false;
    TUtf8Gatherer FGatherer;         // the bytes of a typed character
    bool FRefusingCharacter = false; // the rest of a refused character's bytes go too
};
