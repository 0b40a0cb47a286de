// controls/grid/advgridprinttarget.h: where a grid's print goes. TGridPrintTarget is the printer
// as the grid's printing uses it (orientation, page, job title, document and pages);
// TGridPrinterTarget is the shared printer object, the target of every print unless another one
// is set on the grid.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/printerdevice.h"

#include <string>

class TPrinter;

class TGridPrintTarget {
public:
    virtual ~TGridPrintTarget() = default;

    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    virtual void SetTitle(const std::string& Value) = 0;
    // The page in device pixels and the device's pixels per inch.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    virtual int PixelsPerInchX() = 0;
    virtual int PixelsPerInchY() = 0;
    // The canvas the pages are drawn on, the same across the pages of a document.
    virtual TCanvas* Canvas() = 0;
    // A document starts with its first page.
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Ends a document without finishing it; nothing outside one.
    virtual void Abort() = 0;
};

// The printer object; nil: Printer(), the one the program shares.
class TGridPrinterTarget : public TGridPrintTarget {
public:
    explicit TGridPrinterTarget(TPrinter* APrinter = nullptr);

    void SetOrientation(TPrinterOrientation Value) override;
    void SetTitle(const std::string& Value) override;
    int PageWidth() override;
    int PageHeight() override;
    int PixelsPerInchX() override;
    int PixelsPerInchY() override;
    TCanvas* Canvas() override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;

private:
    TPrinter* FPrinter;
};
