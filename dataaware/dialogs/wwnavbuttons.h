// dataaware/dialogs/wwnavbuttons.h: TwwNavButtons, the navigator's buttons in their order: adding,
// showing and hiding them by style, finding them by place, laying them out, and bringing their
// enabled states up to date. Not stored: the buttons are stored as components of their own.
#pragma once

#include "dataaware/dialogs/wwnavdesign.h"
#include "dataaware/dialogs/wwnavtypes.h"
#include "platform/rtl/object.h"

#include <memory>
#include <vector>

class TControl;
class TwwCustomDialog;
class TwwDBNavigator;
class TwwNavButton;

class TwwNavButtons : public TPersistent, public IwwNavButtonList, public IwwNavDialogButtons {
public:
    explicit TwwNavButtons(TwwDBNavigator* ANavigator);
    ~TwwNavButtons() override;
    TwwNavButtons(const TwwNavButtons&) = delete;
    TwwNavButtons& operator=(const TwwNavButtons&) = delete;

    // Told after a button joined or left the list.
    virtual void ButtonInserted(TwwNavButton* Button) { (void)Button; }
    virtual void ButtonRemoved(TwwNavButton* Button) { (void)Button; }
    // While updates are open nothing is arranged.
    void BeginUpdate() override;
    void EndUpdate() override;
    bool Updating() const { return FUpdateCount > 0; }
    // The visible button with the largest bottom (right) edge, the first of equals; nil when
    // none is shown.
    virtual TwwNavButton* LowestButton() const;
    virtual TwwNavButton* RightmostButton() const;
    // Another shown button holding the point (negative coordinates count as 0); else nil past
    // the last button, else Button itself.
    virtual TwwNavButton* ButtonAt(TwwNavButton* Button, int X, int Y) const;
    // Not visible, and not being designed.
    virtual bool IsHidden(const TwwNavButton* Button) const;
    virtual void ShowButton(TwwNavButtonStyle Style);
    virtual void HideButton(TwwNavButtonStyle Style);
    virtual int Count() const;
    // Out of range: EInvalidOperation.
    virtual TwwNavButton* Items(int Index) const;
    virtual TwwDBNavigator* Navigator() const { return FNavigator; }
    // The buttons not hidden (every one while designing).
    virtual TwwNavButton* VisibleItems(int Index) const;
    virtual int VisibleCount() const;
    virtual TwwNavButton* Add(TwwNavButtonStyle Style, TwwCustomDialog* Dialog = nullptr);
    void AddDialogButtons() override;
    void Clear() override;
    virtual void AddDefaultButtons();
    // Sized then placed, or placed then the navigator sized, by its AutosizeStyle.
    virtual void Layout();
    virtual void Arrange();
    virtual void UpdateStates(TwwUpdateCause Cause);

    int IndexOf(const TwwNavButton* Button) const;
    // Button to NewIndex (clamped to the list), those between shifting by one.
    void Move(TwwNavButton* Button, int NewIndex);
    // A button moved at design time: every button takes its height (its width in columns),
    // and it takes the index of the button under its top-left corner (the last one past the
    // end).
    void DesignMoved(TwwNavButton* Button);
    // From the navigator as its controls come and go.
    void Inserted(TwwNavButton* Button);
    void Removed(const TControl* Control);

    // IwwNavButtonList
    int ItemCount() override { return Count(); }
    IwwNavButtonItem* Item(int Index) override;
    IwwNavButtonItem* AddCustomButton() override;
    void SetEditor(TObject* Editor) override;

private:
    std::vector<TwwNavButton*> Shown() const;

    TwwDBNavigator* FNavigator;
    int FUpdateCount = 0;
    std::vector<TwwNavButton*> FItems;
    std::unique_ptr<TObject> FEditor;
};
