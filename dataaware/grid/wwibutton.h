// dataaware/grid/wwibutton.h: TwwIButton, the button in the grid's top-left corner over the
// indicator column; streamed as the grid's child and found again when loaded.
#pragma once

#include "platform/stdctrls/speedbutton.h"

class TwwIButton : public TSpeedButton {
public:
    explicit TwwIButton(TComponent* AOwner);

    // Left and top at most 0 (in a right-to-left grid, at the right edge); once loaded, a size
    // change gives the grid its indicator width.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // Becomes the indicator button of the grid it sits on.
    void Loaded() override;
};

void PublishIButton();
