/*
 * Keeps the spacing values for a record view's two layouts and lays the attached control out again
 * after each change. Every setter goes through Store, which writes the value even when it is
 * unchanged and then calls RelayoutDesignedControl. Assign copies all fields of the same type and
 * relayouts once. TwwEditSpacing owns one horizontal and one vertical set that share the same
 * control; its Assign and setters copy into those owned objects rather than replacing them.
 * PublishEditSpacing registers the properties of all three types once, whichever constructor runs
 * first.
 */
#include "dataaware/dialogs/wweditspacing.h"

#include "dataaware/dialogs/wwmargin.h"
#include "platform/rtl/properties.h"

TwwHorzEditSpacing::TwwHorzEditSpacing(TWinControl* AControl) : FControl(AControl)
{
    PublishEditSpacing();
}

void TwwHorzEditSpacing::Assign(const TPersistent* Source)
{
    // Only another horizontal spacing is copied field by field, with one relayout after all four;
    // any other source goes to the base Assign.
    if (const auto* Other = dynamic_cast<const TwwHorzEditSpacing*>(Source)) {
        FBetweenEditsInRow = Other->FBetweenEditsInRow;
        FBetweenLabelEdit = Other->FBetweenLabelEdit;
        FBetweenRow = Other->FBetweenRow;
        FLabelIndent = Other->FLabelIndent;
        RelayoutDesignedControl(FControl);
        return;
    }
    TPersistent::Assign(Source);
}

void TwwHorzEditSpacing::Store(int& Field, int Value)
{
    // There is no equality check, so storing the same value still triggers a relayout.
    Field = Value;
    RelayoutDesignedControl(FControl);
}

void TwwHorzEditSpacing::SetBetweenEditsInRow(int Value)
{
    Store(FBetweenEditsInRow, Value);
}

void TwwHorzEditSpacing::SetBetweenLabelEdit(int Value)
{
    Store(FBetweenLabelEdit, Value);
}

void TwwHorzEditSpacing::SetBetweenRow(int Value)
{
    Store(FBetweenRow, Value);
}

void TwwHorzEditSpacing::SetLabelIndent(int Value)
{
    Store(FLabelIndent, Value);
}

TwwVertEditSpacing::TwwVertEditSpacing(TWinControl* AControl) : FControl(AControl)
{
    PublishEditSpacing();
}

void TwwVertEditSpacing::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwVertEditSpacing*>(Source)) {
        FBetweenLabelEdit = Other->FBetweenLabelEdit;
        FBetweenRow = Other->FBetweenRow;
        RelayoutDesignedControl(FControl);
        return;
    }
    TPersistent::Assign(Source);
}

void TwwVertEditSpacing::Store(int& Field, int Value)
{
    Field = Value;
    RelayoutDesignedControl(FControl);
}

void TwwVertEditSpacing::SetBetweenLabelEdit(int Value)
{
    Store(FBetweenLabelEdit, Value);
}

void TwwVertEditSpacing::SetBetweenRow(int Value)
{
    Store(FBetweenRow, Value);
}

// Both views get the same control, so a change in either one lays it out again.
TwwEditSpacing::TwwEditSpacing(TWinControl* AControl)
    : FHorizontalView(std::make_unique<TwwHorzEditSpacing>(AControl)),
      FVerticalView(std::make_unique<TwwVertEditSpacing>(AControl))
{
    PublishEditSpacing();
}

TwwEditSpacing::~TwwEditSpacing() = default;

void TwwEditSpacing::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwEditSpacing*>(Source)) {
        // The values are copied into the owned views, so pointers returned by HorizontalView and
        // VerticalView stay valid.
        FHorizontalView->Assign(Other->FHorizontalView.get());
        FVerticalView->Assign(Other->FVerticalView.get());
        return;
    }
    TPersistent::Assign(Source);
}

void PublishEditSpacing()
{
    // The lambda runs once per process. The defaults registered here (5, 1, 2, 1 for horizontal;
    // 5, 2 for vertical) match the field initializers in the header.
    static const bool Done = [] {
        using H = TwwHorzEditSpacing;
        TPublished<H>()
            .Property("BetweenEditsInRow", &H::BetweenEditsInRow, &H::SetBetweenEditsInRow)
            .Default(5)
            .Property("BetweenLabelEdit", &H::BetweenLabelEdit, &H::SetBetweenLabelEdit)
            .Default(1)
            .Property("BetweenRow", &H::BetweenRow, &H::SetBetweenRow)
            .Default(2)
            .Property("LabelIndent", &H::LabelIndent, &H::SetLabelIndent)
            .Default(1);
        using V = TwwVertEditSpacing;
        TPublished<V>()
            .Property("BetweenLabelEdit", &V::BetweenLabelEdit, &V::SetBetweenLabelEdit)
            .Default(5)
            .Property("BetweenRow", &V::BetweenRow, &V::SetBetweenRow)
            .Default(2);
        using S = TwwEditSpacing;
        TPublished<S>()
            .Property("HorizontalView", &S::HorizontalView, &S::SetHorizontalView)
            .Property("VerticalView", &S::VerticalView, &S::SetVerticalView);
        return true;
    }();
    (void)Done;
}
