// dataaware/grid/wwexpandbutton.h: TwwExpandButton, a check-box-like button standing in a grid's
// cell that opens a detail control (usually another TwwDBGrid) in an enlarged row under the
// current record and closes it again; its indents, its error and the message that expands it.
// The placing arithmetic alone is in wwexpandplace.h.
#pragma once

#include "dataaware/grid/wwcheckbox.h"
#include "platform/rtl/exceptions.h"

#include <functional>
#include <memory>
#include <string>

class TDataSet;
class TImageList;
class TWinControl;
class TwwExpandButton;

// The master grid cannot be scrolled to show the detail.
class EwwExpandError : public Exception {
public:
    using Exception::Exception;
};

// The message (registered once) that expands a button it is sent to.
unsigned ExpandButtonDropDownMessage();

class TwwExpandGridIndents : public TPersistent {
public:
    void Assign(const TPersistent* Source) override;
    int X() const { return FX; }
    void SetX(int Value) { FX = Value; }
    int Y() const { return FY; }
    void SetY(int Value) { FY = Value; }

private:
    int FX = 0;
    int FY = 0;
};

using TwwCheckVisibleButtonEvent =
    std::function<void(TwwExpandButton* Sender, TDataSet* DataSet, bool& AShowExpand)>;

class TwwExpandButton : public TwwDBCustomCheckBox {
public:
    explicit TwwExpandButton(TComponent* AOwner);
    ~TwwExpandButton() override;

    // The detail shown under the current record.
    TWinControl* Grid() const { return FGrid; }
    void SetGrid(TWinControl* Value);
    bool AutoShrink() const { return FAutoShrink; }
    void SetAutoShrink(bool Value) { FAutoShrink = Value; }
    TAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TAlignment Value);
    bool AutoHideExpand() const { return FAutoHideExpand; }
    void SetAutoHideExpand(bool Value);
    TwwExpandGridIndents* GridIndents() const { return FGridIndents.get(); }
    void SetGridIndents(const TwwExpandGridIndents* Value) { FGridIndents->Assign(Value); }
    TAlignment ButtonAlignment() const { return FButtonAlignment; }
    void SetButtonAlignment(TAlignment Value);

    bool Expanded() { return State() == cbChecked; }
    void SetExpanded(bool Value);
    // The row expanded in the master (-1 while collapsed).
    int ExpandedRow() const { return FExpandedRow; }
    // The built-in list of the two pictures.
    TImageList* ExpandImages() const { return FExpandImages.get(); }

    TNotifyEvent OnBeforeExpand;
    TNotifyEvent OnBeforeCollapse;
    TNotifyEvent OnAfterExpand;
    TNotifyEvent OnAfterCollapse;
    TwwCheckVisibleButtonEvent OnCheckVisibleButton;

    void Toggle() override;
    void DataChange() override;
    TCheckBoxState GetFieldState() override;
    bool IsButtonHidden() override;
    int ExtraButtonIndent() override { return 2; }
    bool ShouldFillBackground() override { return State() != cbChecked; }
    unsigned ExtraTextFormat() override { return 2048; }
    wwcheckbox::TButtonPlacement ButtonPlacement() override;
    TCustomImageList* GetImages() override;

    virtual void DoBeforeExpand();
    virtual void DoBeforeCollapse();
    virtual void DoAfterExpand();
    virtual void DoAfterCollapse();

protected:
    void Click() override;
    bool MayToggleByMouse() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;

private:
    void Expand();
    void Collapse();
    // The grid the button stands in.
    TwwCustomDBGrid* Master() const { return HostGrid(); }
    TDataSet* FieldDataSet() const;

    TComponentRef<TWinControl> FGrid{this};
    std::unique_ptr<TImageList> FExpandImages;
    std::unique_ptr<TwwExpandGridIndents> FGridIndents;
    bool FAutoShrink = true;
    TAlignment FTextAlignment = taLeftJustify;
    bool FAutoHideExpand = false;
    TAlignment FButtonAlignment = taLeftJustify;
    int FDetailHeight = -1;   // remembered once
    int FMasterHeight = -1;   // nested: the master's height before
    int FOuterRowHeight = -1; // nested: the outer grid's current row height before
    int FMasterRowHeight = 0; // the master's default row height at the click
    int FExpandedRow = -1;
    int FDesiredRow = -1;
    bool FClicking = false;
    bool FToggling = false;
};

// Makes the published class known to the stream; idempotent.
void RegisterWwExpandButton();
