/*
 * Publishes the title's Angle and Caption properties once, when the first title is built, and
 * keeps its angle between 0 and 359; Assign copies angle and caption, then the shape's own
 * settings.
 */
#include "chart/core/chartaxistitle.h"

#include "platform/rtl/properties.h"

namespace {

void PublishAxisTitle()
{
    // The static's initializer runs only once, so later titles skip registration.
    static const bool Done = [] {
        using T = TChartAxisTitle;
        TPublished<T>()
            .Property("Angle", &T::Angle, &T::SetAngle)
            .Stored(&T::IsAngleStored)
            .Property("Caption", &T::Caption, &T::SetCaption);
        return true;
    }();
    (void)Done;
}

} // namespace

int NormalizeAngle(int Value)
{
    const int Result = Value % 360;
    // % keeps the sign of Value: -90 stays -90 and becomes 270, while 450 gives 90.
    return Result < 0 ? Result + 360 : Result;
}

TChartAxisTitle::TChartAxisTitle(TCustomTeePanel* AParent) : TTeeCustomShape(AParent)
{
    PublishAxisTitle();
}

void TChartAxisTitle::SetAngle(int Value)
{
    Change(FAngle, NormalizeAngle(Value));
}

void TChartAxisTitle::Assign(const TPersistent* Source)
{
    if (auto Title = dynamic_cast<const TChartAxisTitle*>(Source)) {
        FAngle = Title->FAngle;
        FCaption = Title->FCaption;
    }
    TTeeCustomShape::Assign(Source);
}
