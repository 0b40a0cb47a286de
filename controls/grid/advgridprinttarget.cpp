// The shared printer object as the target of a grid's print.
#include "controls/grid/advgridprinttarget.h"

#include "platform/ui/printers.h"

// A null printer means the shared printer object.
TGridPrinterTarget::TGridPrinterTarget(TPrinter* APrinter)
    : FPrinter(APrinter ? APrinter : Printer())
{
}

void TGridPrinterTarget::SetOrientation(TPrinterOrientation Value)
{
    FPrinter->SetOrientation(Value);
}

void TGridPrinterTarget::SetTitle(const std::string& Value)
{
    FPrinter->SetTitle(Value);
}

int TGridPrinterTarget::PageWidth()
{
    return FPrinter->PageWidth();
}

int TGridPrinterTarget::PageHeight()
{
    return FPrinter->PageHeight();
}

// The resolution comes from the printer's device context. PrintRange uses it to turn the page size
// in pixels into 0.1 mm.
int TGridPrinterTarget::PixelsPerInchX()
{
    return GetDeviceCaps(FPrinter->Handle(), LOGPIXELSX);
}

int TGridPrinterTarget::PixelsPerInchY()
{
    return GetDeviceCaps(FPrinter->Handle(), LOGPIXELSY);
}

TCanvas* TGridPrinterTarget::Canvas()
{
    return FPrinter->Canvas();
}

void TGridPrinterTarget::BeginDoc()
{
    FPrinter->BeginDoc();
}

void TGridPrinterTarget::NewPage()
{
    FPrinter->NewPage();
}

void TGridPrinterTarget::EndDoc()
{
    FPrinter->EndDoc();
}

void TGridPrinterTarget::Abort()
{
    FPrinter->Abort();
}
