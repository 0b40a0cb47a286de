/*
 * Shows the platform colour dialog and keeps the user's custom colours in one process-wide list.
 * The first dialog creates that list empty, each later dialog starts from it, and a confirmed
 * dialog overwrites it.
 */
#include "chart/core/teecolordialog.h"

#include "platform/dialogs/colordialog.h"

#include <memory>

namespace {

std::unique_ptr<TStringList>& KeptCustomColors()
{
    static std::unique_ptr<TStringList> List;
    return List;
}

} // namespace

TColor PickColorInDialog(TComponent* Owner, TColor Initial)
{
    TColorDialog Dialog(Owner);
    Dialog.SetColor(Initial);
    if (!KeptCustomColors())
        KeptCustomColors() = std::make_unique<TStringList>();
    else
        Dialog.SetCustomColors(KeptCustomColors().get());
    // Cancelling keeps the list as it was.
    if (!Dialog.Execute())
        return Initial;
    KeptCustomColors()->Assign(Dialog.CustomColors());
    return Dialog.Color();
}

TStrings* ChartCustomColors()
{
    return KeptCustomColors().get();
}

void FreeChartCustomColors()
{
    KeptCustomColors().reset();
}
