// dataaware/edit/wwbuttonindents.h: TwwWinButtonIndents, where the library's radio buttons and
// check boxes put their mark and their text: offsets from the usual place, repainting the
// control they belong to when one changes.
#pragma once

#include "platform/rtl/object.h"

class TWinControl;
class TComponent;

class TwwWinButtonIndents : public TPersistent {
public:
    // Only a windowed control is kept.
    explicit TwwWinButtonIndents(TComponent* AControl);

    void Assign(const TPersistent* Source) override;

    int ButtonX() const { return FButtonX; }
    void SetButtonX(int Value);
    int ButtonY() const { return FButtonY; }
    void SetButtonY(int Value);
    int TextX() const { return FTextX; }
    void SetTextX(int Value);
    int TextY() const { return FTextY; }
    void SetTextY(int Value);

    TWinControl* Control() const { return FControl; }

protected:
    // Repaints the control; a group's indents re-apply its items instead.
    virtual void Changed(TWinControl* AControl);

private:
    void Store(int& Field, int Value);

    int FButtonX = 0;
    int FButtonY = 0;
    int FTextX = 0;
    int FTextY = 0;
    TWinControl* FControl = nullptr;
};

// Makes the class and its properties known to the stream; idempotent.
void PublishWinButtonIndents();
