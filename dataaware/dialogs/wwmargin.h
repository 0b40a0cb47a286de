// dataaware/dialogs/wwmargin.h: TwwMargin, the four offsets of a record view's content from the
// edges of its scroll box. A margin attached to a windowed control lays that control out again
// when changed at design time.
#pragma once

#include "platform/rtl/object.h"

class TWinControl;

class TwwMargin : public TPersistent {
public:
    explicit TwwMargin(TWinControl* AControl = nullptr);

    void Assign(const TPersistent* Source) override;

    int BottomOffset() const { return FBottomOffset; }
    void SetBottomOffset(int Value);
    int TopOffset() const { return FTopOffset; }
    void SetTopOffset(int Value);
    int LeftOffset() const { return FLeftOffset; }
    void SetLeftOffset(int Value);
    int RightOffset() const { return FRightOffset; }
    void SetRightOffset(int Value);

private:
    void Store(int& Field, int Value);

    TWinControl* FControl;
    int FBottomOffset = 5;
    int FTopOffset = 5;
    int FLeftOffset = 5;
    int FRightOffset = 5;
};

// A windowed control being designed sizes itself again (WM_SIZE with its size); nothing for nil,
// at run time or without a window.
void RelayoutDesignedControl(TWinControl* Control);

void PublishMargin();
