// dataaware/dialogs/wwpagesetup.cpp
#include "dataaware/dialogs/wwpagesetup.h"

#include "dataaware/base/wwriched.h"
#include "platform/dialogs/pagesetup.h"
#include "platform/gfx/devmode.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <cstring>

namespace {

// Centred across the screen, a third of the way down the height left over.
UINT_PTR CentreOnInit(HWND Dialog, UINT Msg, WPARAM, LPARAM)
{
    // Acts only on WM_INITDIALOG, and returning 0 leaves the rest to the dialog's own handling. A
    // 400 by 300 dialog on a 1024 by 768 screen lands at 312, 156.
    if (Msg != WM_INITDIALOG)
        return 0;
    TRect R;
    if (!GetWindowRect(Dialog, R))
        return 0;
    const int W = R.Right - R.Left;
    const int H = R.Bottom - R.Top;
    SetWindowPos(Dialog, 0, (GetSystemMetrics(SM_CXSCREEN) - W) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - H) / 3, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

HGLOBAL CopyBlock(HGLOBAL Block)
{
    // A zero-sized block or a failed allocation gives 0, so the dialog then gets no device mode to
    // start from.
    const std::size_t Size = GlobalSize(Block);
    if (Size == 0)
        return 0;
    HGLOBAL Copy = GlobalAlloc(GHND, Size);
    if (Copy == 0)
        return 0;
    // Both blocks stay locked for the copy and are unlocked afterwards.
    std::memcpy(GlobalLock(Copy), GlobalLock(Block), Size);
    GlobalUnlock(Block);
    GlobalUnlock(Copy);
    return Copy;
}

} // namespace

TwwPageSetupDialog::TwwPageSetupDialog(TComponent* AOwner, TwwCustomRichEdit* RichEdit)
    : TCommonDialog(AOwner), FRichEdit(RichEdit)
{
}

bool TwwPageSetupDialog::Execute()
{
    TPrinter* Prn = Printer();
    std::string Device, Driver, Port;
    HGLOBAL Mode = 0;
    Prn->GetPrinter(Device, Driver, Port, Mode);

    PAGESETUPDLG Psd{};
    Psd.lStructSize = sizeof(PAGESETUPDLG);
    Psd.hwndOwner = Application != nullptr ? Application->Handle() : 0;
    Psd.hDevNames = MakeDevNames(Driver, Device, Port);
    // The dialog edits a copy, so the printer's own block is left alone until SetPrinter.
    Psd.hDevMode = CopyBlock(Mode);
    const bool PrinterWidth = FRichEdit->UsesPrinterWidth();
    const bool Metric = FRichEdit->MeasurementUnits() == muCentimeters;
    Psd.Flags = PSD_MARGINS | PSD_ENABLEPAGESETUPHOOK |
                (Metric ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES);
    if (!PrinterWidth)
        Psd.Flags |= PSD_DISABLEPAPER;
    Psd.lpfnPageSetupHook = CentreOnInit;
    const TwwPrintMargins* Margins = FRichEdit->PrintMargins();
    // Margins are held in inches or centimetres, and times 1000 is the dialog's unit for either:
    // 1.5 in gives 1500 thousandths of an inch, 2.5 cm gives 2500 hundredths of a millimetre.
    Psd.rtMargin = TRect{
        static_cast<int>(Margins->Left() * 1000), static_cast<int>(Margins->Top() * 1000),
        static_cast<int>(Margins->Right() * 1000), static_cast<int>(Margins->Bottom() * 1000)};
    if (PrinterWidth && Psd.hDevMode != 0) {
        auto* DevMode = static_cast<DEVMODE*>(GlobalLock(Psd.hDevMode));
        // DM_PAPERSIZE marks the field as set, so the dialog takes the rich edit's paper size.
        DevMode->dmPaperSize = static_cast<short>(FRichEdit->PrintPageSize());
        DevMode->dmFields |= DM_PAPERSIZE;
        GlobalUnlock(Psd.hDevMode);
    }

    // On cancel or failure both blocks are freed and nothing is changed.
    if (!PageSetupDlg(&Psd)) {
        if (Psd.hDevNames != 0)
            GlobalFree(Psd.hDevNames);
        if (Psd.hDevMode != 0)
            GlobalFree(Psd.hDevMode);
        return false;
    }
    TwwPrintMargins* Out = FRichEdit->PrintMargins();
    // Dividing by 1000 turns the dialog's units back into inches or centimetres.
    Out->SetLeft(Psd.rtMargin.Left / 1000.0);
    Out->SetTop(Psd.rtMargin.Top / 1000.0);
    Out->SetRight(Psd.rtMargin.Right / 1000.0);
    Out->SetBottom(Psd.rtMargin.Bottom / 1000.0);
    // Without a device mode the paper stays as it was and the orientation becomes portrait.
    int Paper = FRichEdit->PrintPageSize();
    bool Landscape = false;
    if (Psd.hDevMode != 0) {
        const auto* DevMode = static_cast<const DEVMODE*>(GlobalLock(Psd.hDevMode));
        Paper = DevMode->dmPaperSize;
        Landscape = DevMode->dmOrientation == DMORIENT_LANDSCAPE;
        GlobalUnlock(Psd.hDevMode);
    }
    // Names the dialog does not return stay those of the current printer.
    std::string NewDriver = Driver, NewDevice = Device, NewPort = Port;
    if (Psd.hDevNames != 0) {
        ReadDevNames(Psd.hDevNames, NewDriver, NewDevice, NewPort);
        GlobalFree(Psd.hDevNames);
    }
    // The printer takes the settings block over.
    Prn->SetPrinter(NewDevice, NewDriver, NewPort, Psd.hDevMode);
    Prn->SetOrientation(Landscape ? poLandscape : poPortrait);
    FRichEdit->SetPrintPageSize(Paper);
    // The new paper size is stored and then applied.
    FRichEdit->ApplyPrintPageSize();
    return true;
}
