// dataaware/grid/wwdropdowngridoptions.h: TwwDropDownGridOptions, the look a lookup combo gives
// its drop-down grid each time it opens: title lines, colour and the titles' alignment.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TwwDropDownGridOptions : public TPersistent {
public:
    TwwDropDownGridOptions() = default;

    void Assign(const TPersistent* Source) override;

    int TitleLines() const { return FTitleLines; }
    void SetTitleLines(int Value) { FTitleLines = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TAlignment Value) { FTitleAlignment = Value; }

private:
    int FTitleLines = 1;
    TColor FColor = clWindow;
    TAlignment FTitleAlignment = taLeftJustify;
};
