#include "chart/core/teecolordialog.h"

#include "platform/dialogs/colordialog.h"

#include <memory>

namespace {

std::unique_ptr<TStringList>& CustomColors()
{
    static std::unique_ptr<TStringList> List;
    return List;
}

} // namespace

TColor EditColor(TComponent* Owner, TColor Initial)
{
    TColorDialog Dialog(Owner);
    Dialog.SetColor(Initial);
    if (!CustomColors())
        CustomColors() = std::make_unique<TStringList>();
    else
        Dialog.SetCustomColors(CustomColors().get());
    if (!Dialog.Execute())
        return Initial;
    CustomColors()->Assign(Dialog.CustomColors());
    return Dialog.Color();
}

TStrings* ChartCustomColors()
{
    return CustomColors().get();
}

void FreeChartCustomColors()
{
    CustomColors().reset();
}
