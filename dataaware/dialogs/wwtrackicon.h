// dataaware/dialogs/wwtrackicon.h: TwwTrackIcon, a marker of the ruler: a picture from the
// program's resources, dragged sideways by the mouse in a loop of its own and kept within its
// limits.
#pragma once

#include "platform/forms/controls.h"

#include <memory>
#include <string>

class TBitmap;

class TwwTrackIcon : public TGraphicControl {
public:
    explicit TwwTrackIcon(TComponent* AOwner);
    ~TwwTrackIcon() override;

    const std::string& BitmapName() const { return FBitmapName; }
    // Loads the picture of that name (none: an empty picture) and takes its size.
    void SetBitmapName(const std::string& Value);
    // Limits of Left; 0 is no limit.
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    TBitmap* Bitmap() const { return FBitmap.get(); }

    // Left := NewLeft within the limits.
    void DragTo(int NewLeft);

    // After a drag that moved the marker.
    TNotifyEvent OnEndDrag;

protected:
    void Paint() override;
    // The left button starts the drag loop.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    std::unique_ptr<TBitmap> FBitmap;
    std::string FBitmapName;
    int FMinValue = 0;
    int FMaxValue = 0;
};
