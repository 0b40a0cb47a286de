// dataaware/dialogs/wweditspacing.h: TwwEditSpacing, the gaps between a record view's labels,
// controls and rows: TwwHorzEditSpacing for the horizontal layout, TwwVertEditSpacing for the
// vertical one. Like the margin, an attached windowed control lays itself out again when one
// changes at design time.
#pragma once

#include "platform/rtl/object.h"

#include <memory>

class TWinControl;

class TwwHorzEditSpacing : public TPersistent {
public:
    // AControl may be nil; it is kept but not owned, and it is the control a changed value lays
    // out again.
    explicit TwwHorzEditSpacing(TWinControl* AControl = nullptr);
    void Assign(const TPersistent* Source) override;

    int BetweenEditsInRow() const { return FBetweenEditsInRow; }
    void SetBetweenEditsInRow(int Value);
    int BetweenLabelEdit() const { return FBetweenLabelEdit; }
    void SetBetweenLabelEdit(int Value);
    int BetweenRow() const { return FBetweenRow; }
    void SetBetweenRow(int Value);
    int LabelIndent() const { return FLabelIndent; }
    void SetLabelIndent(int Value);

private:
    // Shared path of every setter: stores the value, then lays the control out again.
    void Store(int& Field, int Value);

    TWinControl* FControl;
    int FBetweenEditsInRow = 5;
    int FBetweenLabelEdit = 1;
    int FBetweenRow = 2;
    int FLabelIndent = 1;
};

// Holds only the two gaps the vertical layout uses; its BetweenLabelEdit defaults to 5, where the
// horizontal one defaults to 1.
class TwwVertEditSpacing : public TPersistent {
public:
    explicit TwwVertEditSpacing(TWinControl* AControl = nullptr);
    void Assign(const TPersistent* Source) override;

    int BetweenLabelEdit() const { return FBetweenLabelEdit; }
    void SetBetweenLabelEdit(int Value);
    int BetweenRow() const { return FBetweenRow; }
    void SetBetweenRow(int Value);

private:
    void Store(int& Field, int Value);

    TWinControl* FControl;
    int FBetweenLabelEdit = 5;
    int FBetweenRow = 2;
};

// Owns both views for its whole life; they are only assigned into, never replaced, so pointers to
// them stay valid.
class TwwEditSpacing : public TPersistent {
public:
    explicit TwwEditSpacing(TWinControl* AControl = nullptr);
    ~TwwEditSpacing() override;
    void Assign(const TPersistent* Source) override;

    TwwHorzEditSpacing* HorizontalView() const { return FHorizontalView.get(); }
    // Copies Value's fields into the owned view instead of taking Value itself.
    void SetHorizontalView(const TwwHorzEditSpacing* Value) { FHorizontalView->Assign(Value); }
    TwwVertEditSpacing* VerticalView() const { return FVerticalView.get(); }
    void SetVerticalView(const TwwVertEditSpacing* Value) { FVerticalView->Assign(Value); }

private:
    std::unique_ptr<TwwHorzEditSpacing> FHorizontalView;
    std::unique_ptr<TwwVertEditSpacing> FVerticalView;
};

// Registers the properties of all three spacing types; safe to call from every constructor because
// the work runs once.
void PublishEditSpacing();
