// tests/support/printersettings.h: the shared printer's choice, paper and orientation kept while
// a test changes them (a print dialog's answer sets its own), and given back when it ends, so
// that the tests after it see the printer as they would alone.
#pragma once

#include "platform/gfx/devmode.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/printers.h"

#include <string>

namespace TestSupport {

class TKeepPrinterSettings {
public:
    TKeepPrinterSettings()
        : FIndex(Printer()->PrinterIndex()), FOrientation(Printer()->Orientation())
    {
        std::string Device, Driver, Port;
        HGLOBAL Block = 0;
        Printer()->GetPrinter(Device, Driver, Port, Block);
        FPort = Port;
        if (const auto* Mode = static_cast<const DEVMODE*>(GlobalLock(Block))) {
            FFields = Mode->dmFields;
            FPaper = Mode->dmPaperSize;
            GlobalUnlock(Block);
        }
    }
    ~TKeepPrinterSettings()
    {
        TPrinter* P = Printer();
        if (P->Printing())
            P->Abort();
        P->SetPrinterIndex(FIndex);
        std::string Device, Driver, Port;
        HGLOBAL Block = 0;
        P->GetPrinter(Device, Driver, Port, Block);
        if (auto* Mode = static_cast<DEVMODE*>(GlobalLock(Block))) {
            Mode->dmFields = FFields;
            Mode->dmPaperSize = FPaper;
            GlobalUnlock(Block);
        }
        P->SetPrinter(Device, Driver, FPort, 0);
        P->SetOrientation(FOrientation);
    }
    TKeepPrinterSettings(const TKeepPrinterSettings&) = delete;
    TKeepPrinterSettings& operator=(const TKeepPrinterSettings&) = delete;

private:
    int FIndex;
    TPrinterOrientation FOrientation;
    std::string FPort;
    DWORD FFields = 0;
    short FPaper = 0;
};

} // namespace TestSupport
