// dataaware/dialogs/wwnavbutton.h: TwwNavButton, one button of the navigator: its Style says what
// a click does (move, edit, bookmark, open a dialog or nothing); it keeps its enabled state in
// step with the dataset, repeats while held when it moves, and takes its glyph and hint from
// the shared list and TwwIntl.
#pragma once

#include "dataaware/dialogs/wwcustomdialog.h"
#include "dataaware/dialogs/wwnavdesign.h"
#include "dataaware/dialogs/wwnavtypes.h"
#include "dataaware/dialogs/wwspeedbutton.h"

#include <functional>
#include <memory>
#include <string>

class TDataSet;
class TTimer;
class TwwDBNavigator;
class TwwNavButtons;
class TwwNavButton;

using TwwCustomDialogEvent = std::function<void(TwwCustomDialog* Dialog)>;
using TwwUpdateStateEvent =
    std::function<void(TwwDBNavigator* Navigator, TwwNavButton* Button, TwwUpdateCause Cause)>;

class TwwNavButton : public TwwSpeedButton, public IwwNavButtonItem {
public:
    explicit TwwNavButton(TComponent* AOwner);
    ~TwwNavButton() override;

    TwwNavButtonStyle Style() const { return FStyle; }
    virtual void SetStyle(TwwNavButtonStyle Value);
    // The dialog a dialog button runs; nil: found or made on first use.
    TwwCustomDialog* Dialog() const { return FDialog; }
    virtual void SetDialog(TwwCustomDialog* Value);
    // The position among the navigator's buttons; -1 without a navigator.
    virtual int GetIndex() const;
    virtual void SetIndex(int Value);
    bool LineBreak() const { return FLineBreak; }
    virtual void SetLineBreak(bool Value);
    // -1 while the shared glyphs are used; another index takes the navigator's ImageList.
    int ImageIndex() const override;
    void SetImageIndex(int Value) override;
    bool UsesSharedGlyphs() const { return FSharedGlyphs; }

    // The list the button was made by, else its navigator's.
    virtual TwwNavButtons* GetButtons() const;
    // The parent navigator; without one the error is reported and the call aborts.
    virtual TwwDBNavigator* GetNavigator() const;
    // The parent navigator, or nil.
    TwwDBNavigator* Navigator() const;
    virtual std::string GetHint() const;
    virtual void StopRepeat();
    virtual void StartRepeat();
    virtual void RepeatTick();
    // At design time: a name from the navigator's and the style's.
    virtual void AutoName();
    virtual void UseDefaultGlyph();
    virtual void UpdateState(TwwUpdateCause Cause);
    virtual bool IsInsideNavigator() const;
    virtual void RepaintTransparent();
    bool Repeating() const;
    // The dialog of a dialog button for DataSet: Dialog, one of its kind for DataSet already
    // there, or a new one; nil when there is none to be had.
    TwwCustomDialog* DialogFor(TDataSet* DataSet);

    void Click() override;
    void SetParent(TWinControl* AParent) override;
    void SetEnabled(bool Value) override;
    void SetName(const std::string& NewName) override;
    // Moved at design time, the button takes the place of the one it was dropped on.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // IwwNavButtonItem
    IwwNavButtonList* List() override;
    std::string ItemName() override { return Name(); }
    int GetItemIndex() override { return GetIndex(); }
    TwwNavButton* Button() override { return this; }
    void SetItemIndex(int Value) override { SetIndex(Value); }
    void SetNameChangeEvent(TwwNavNameChangeEvent Event) override;
    void SetEditorEvents(std::function<void()> First, std::function<void()> Second) override;

    TwwCustomDialogEvent OnAfterCreateDialog;
    TNotifyEvent OnRowChanged;
    TwwUpdateStateEvent OnUpdateState;

protected:
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HeldMouseCrossed(bool Inside) override;

    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    friend class TwwNavButtons;
    // What a click does for the style.
    void Act();
    void SetStyleOnly(TwwNavButtonStyle Value) { FStyle = Value; }
    // No image: a custom button's face.
    void ClearGlyph();

    TwwNavButtonStyle FStyle = nbsFirst;
    TComponentRef<TwwCustomDialog> FDialog{this};
    bool FLineBreak = false;
    bool FSharedGlyphs = false;
    TwwNavButtons* FMadeBy = nullptr;
    std::unique_ptr<TTimer> FRepeatTimer;
    TwwNavNameChangeEvent FNameChanged;
    std::function<void()> FEditorFirst;
    std::function<void()> FEditorSecond;
};

// Publishes TwwNavButton and registers it (its constructor calls it).
void PublishWwNavButton();
