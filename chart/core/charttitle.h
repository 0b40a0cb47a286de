// chart/core/charttitle.h: the chart's titles on top and feet at the bottom: lines of text in
// a framed box that shrink the chart rectangle by the room they take.
#pragma once

#include "chart/core/teeshape.h"
#include "chart/core/titlelayout.h"
#include "platform/rtl/stringlist.h"

#include <memory>

class TChartTitle : public TTeeCustomShapePosition {
public:
    explicit TChartTitle(TCustomTeePanel* AParent = nullptr);
    ~TChartTitle() override;
    // AdjustFrame, Alignment, Text, then the shape's and position's.
    void Assign(const TPersistent* Source) override;

    bool AdjustFrame() const { return FAdjustFrame; }
    void SetAdjustFrame(bool Value) { Change(FAdjustFrame, Value); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { Change(FAlignment, Value); }
    TStrings* Text() const { return FText.get(); }
    void SetText(TStrings* Value) { FText->Assign(Value); }
    // A title above the chart; a foot's is false.
    bool OnTop() const { return FOnTop; }

    // The frame's width (a bevel's instead), 0 for an invisible or unset frame.
    int FrameSize() const;
    // Lays the title out against the chart rectangle, draws it and takes its room.
    void DrawTitle();
    // Visible and (X, Y) inside the rectangle of the last drawing.
    bool Clicked(int X, int Y) const;

protected:
    void SetOnTop(bool Value) { FOnTop = Value; }

private:
    bool FAdjustFrame = true;
    TAlignment FAlignment = taCenter;
    std::unique_ptr<TStringList> FText;
    bool FOnTop = true;
};

// A foot: at the bottom, red italics.
class TChartFootTitle : public TChartTitle {
public:
    explicit TChartFootTitle(TCustomTeePanel* AParent = nullptr);
};
