// dataaware/grid/wwinplaceedit.h: TwwInplaceEdit, the grid's in-place editor: the base grid's
// masked edit with the current field's picture mask applied key by key, and the outcome of
// each key reported through the grid's OnCheckValue.
#pragma once

#include "dataaware/edit/wwdbpicture.h"
#include "platform/stdctrls/inplaceedit.h"

#include <memory>
#include <string>

class TwwCustomDBGrid;

// What a printable key typed into a masked text does.
enum class TwwMaskKeyAction {
    Untouched, // left to the editor, nothing reported (the text would pass its length limit)
    Pass,      // left to the editor, reported
    Take,      // the editor's text becomes Text, the caret goes to Caret, the key is consumed
    Drop,      // discarded with a beep, nothing reported
};

struct TwwMaskKeyOutcome {
    TwwMaskKeyAction Action = TwwMaskKeyAction::Pass;
    std::string Text;
    int Caret = 0;
    // Reported as failing the picture test.
    bool Incomplete = false;
};

// The key typed over the selection of Text under the mask. Only typing at the end of the text
// is policed: a key the mask rejects inside the text is let through. With BlankRetry (the
// published grid's editor) and AutoFill, a key the mask rejects is tried after a blank that
// stands for the literal the mask expects.
TwwMaskKeyOutcome ApplyPictureKey(const std::string& Text, int SelStart, int SelLength, char Key,
                                  const std::string& Mask, bool AutoFill, int MaxLength,
                                  bool BlankRetry = false);

class TwwInplaceEdit : public TInplaceEdit {
public:
    TwwInplaceEdit(TComponent* AOwner, TwwCustomDBGrid* AGrid);
    ~TwwInplaceEdit() override;

    TwwDBPicture* Picture() const { return FPicture.get(); }
    TwwCustomDBGrid* DBGrid() const { return FDBGrid; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool UsePictureMask() const { return FUsePictureMask; }
    void SetUsePictureMask(bool Value) { FUsePictureMask = Value; }
    // The mask is applied: UsePictureMask and a mask.
    bool HasPictureMask() const;
    // Reads the current column's mask (run whenever the editor gets the focus) and reports
    // whether the field's text passes it.
    void SetupPictureMask();

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void WndProc(TMessage& Message) override;
    void PasteIntoCell();

private:
    TwwCustomDBGrid* FDBGrid;
    std::unique_ptr<TwwDBPicture> FPicture;
    bool FWordWrap = false;
    bool FRefusingCharacter = false; // the rest of a refused character's bytes go too
    bool FUsePictureMask = true;
};
