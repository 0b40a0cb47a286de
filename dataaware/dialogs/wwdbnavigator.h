// dataaware/dialogs/wwdbnavigator.h: TwwDBNavigator, a bar of buttons bound to a dataset through a
// data source. The navigator is a transparent panel and a facade: its buttons, their list and
// layout (wwnavbuttons.h, wwnavarrange.h), their enabling (wwnavenabling.h), hints
// (wwnavhints.h), glyphs (wwnavglyphs.h), the saved bookmarks (wwnavbookmark.h) and the link
// (wwnavdatalink.h) are parts of their own.
#pragma once

#include "dataaware/dialogs/wwnavbookmark.h"
#include "dataaware/dialogs/wwnavrepeatinterval.h"
#include "dataaware/dialogs/wwnavtypes.h"
#include "dataaware/dialogs/wwtransparentpanel.h"

#include <memory>

class TDataSet;
class TDataSource;
class TImageList;
class TwwNavButtons;
class TwwNavDataLink;

class TwwDBNavigator : public TwwCustomTransparentPanel {
public:
    explicit TwwDBNavigator(TComponent* AOwner);
    ~TwwDBNavigator() override;

    TDataSource* DataSource() const;
    virtual void SetDataSource(TDataSource* Value);
    TwwNavButtons* Buttons() const { return FButtons.get(); }
    TwwNavAutoSizeStyle AutosizeStyle() const { return FAutosizeStyle; }
    virtual void SetAutosizeStyle(TwwNavAutoSizeStyle Value);
    TwwNavLayout Layout() const { return FLayout; }
    virtual void SetLayout(TwwNavLayout Value);
    bool Flat() const { return FFlat; }
    virtual void SetFlat(bool Value);
    // Images for the buttons given an explicit ImageIndex.
    TImageList* ImageList() const { return FImageList; }
    virtual void SetImageList(TImageList* Value);
    // Records per page step.
    int MoveBy() const { return FMoveBy; }
    virtual void SetMoveBy(int Value);
    TwwNavOptions Options() const { return FOptions; }
    virtual void SetOptions(TwwNavOptions Value);
    // Also set on every button.
    bool ShowHint() const { return TwwCustomTransparentPanel::ShowHint(); }
    virtual void SetShowHint(bool Value);
    TwwNavRepeatInterval* RepeatInterval() const { return FRepeatInterval.get(); }
    void SetRepeatInterval(const TwwNavRepeatInterval* Value);
    bool TransparentClearsBackground() const { return FTransparentClearsBackground; }
    void SetTransparentClearsBackground(bool Value) { FTransparentClearsBackground = Value; }
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }

    // The data styles among the buttons, shown or not.
    TwwNavButtonNavStylesEx GetVisibleButtons() const;
    // Shows the buttons of the styles in Value and hides the others (the default buttons are
    // added first to a navigator without any).
    virtual void SetVisibleButtons(TwwNavButtonNavStylesEx Value);
    // One pixel per bevel that is not bvNone.
    virtual int BorderWidth() const;
    // The widths of the buttons not hidden.
    virtual int TotalButtonWidth() const;
    // The data source's dataset; with Raise, an EInvalidOperation instead of nil.
    virtual TDataSet* GetDataSet(bool Raise) const;
    // The navigator to its buttons, or the buttons to the navigator, by AutosizeStyle.
    virtual void Autosize();
    // Takes the component's published DataSource when it has one, or when forced.
    virtual void LinkToComponent(TComponent* Component, bool Force);
    TwwNavDataLink* DataLink() const { return FDataLink.get(); }

    // The saved bookmark of DataSet: a new one taken (SaveBookmark), gone back to
    // (RestoreBookmark; dropped when that fails), or looked for.
    void SaveBookmark(TDataSet* DataSet);
    void RestoreBookmark(TDataSet* DataSet);
    bool HasSavedBookmark(TDataSet* DataSet);
    const TwwNavBookmarks& Bookmarks() const { return FBookmarks; }

    // From the link.
    virtual void DataSetChanged();
    virtual void EditingChanged();
    virtual void ActiveChanged();
    // A control joins (Inserting) or leaves the navigator; only buttons may join.
    virtual void ControlListChanged(TControl* Control, bool Inserting);

    void SetEnabled(bool Value) override;
    void SetName(const std::string& NewName) override;

protected:
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void CreateWnd() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;

    void CMControlListChange(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    std::unique_ptr<TwwNavButtons> FButtons;
    std::unique_ptr<TwwNavDataLink> FDataLink;
    std::unique_ptr<TwwNavRepeatInterval> FRepeatInterval;
    TwwNavBookmarks FBookmarks;
    TComponentRef<TDataSource> FDataSource{this, [this] { SetDataSource(nullptr); }};
    TComponentRef<TImageList> FImageList{this, [this] { SetImageList(nullptr); }};
    TwwNavAutoSizeStyle FAutosizeStyle = asSizeNavigator;
    TwwNavLayout FLayout = nlHorizontal;
    bool FFlat = true;
    int FMoveBy = 10;
    TwwNavOptions FOptions{noConfirmDelete};
    bool FTransparentClearsBackground = false;
    bool FDisableThemes = false;
    bool FPainted = false;
};

// Publishes TwwDBNavigator and registers it (its constructor calls it).
void PublishWwDBNavigator();
