/*
 * Renders the chart panel into an off-screen bitmap and hands it to the clipboard or to a stream,
 * and keeps the format in the export registry while the program runs. Bitmap() takes monochrome or
 * a pixel format from the lazily created options, fills the Width x Height area with the panel
 * colour, then lets the panel draw over it. Each copy or save builds a fresh bitmap, so option
 * changes apply to the next output. A count lets registration be requested repeatedly while the
 * registry sees one entry.
 */
#include "chart/tools/bmpexportformat.h"

#include "chart/core/teepanel.h"
#include "chart/tools/teebmpoptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/clipboard.h"

TBMPExportFormat::TBMPExportFormat() = default;
TBMPExportFormat::~TBMPExportFormat() = default;

TCustomForm* TBMPExportFormat::OptionsForm()
{
    return Options();
}

// Created with no owner on first use; the unique_ptr owns it, so OptionsForm and Options return
// the same object for the exporter's lifetime.
TBMPOptions* TBMPExportFormat::Options()
{
    if (!FOptions)
        FOptions = std::make_unique<TBMPOptions>(nullptr);
    return FOptions.get();
}

std::unique_ptr<TBitmap> TBMPExportFormat::Bitmap()
{
    auto Picture = std::make_unique<TBitmap>();
    // Monochrome wins: the colour list is disabled while it is on.
    if (Options()->Monochrome())
        Picture->SetMonochrome(true);
    else
        Picture->SetPixelFormat(static_cast<TPixelFormat>(Options()->PixelFormatIndex()));
    Picture->SetSize(Width, Height);
    const TRect R = Rect(0, 0, Width, Height);
    // Filling first gives any area the panel leaves unpainted the panel colour.
    Picture->Canvas()->Brush()->SetColor(Panel->Color());
    Picture->Canvas()->FillRect(R);
    Panel->DrawToOutsideCanvas(Picture->Canvas(), R);
    return Picture;
}

void TBMPExportFormat::DoCopyToClipboard()
{
    const std::unique_ptr<TBitmap> Picture = Bitmap();
    Clipboard()->Assign(Picture.get());
}

void TBMPExportFormat::DoSaveToStream(TStream* Stream)
{
    Bitmap()->SaveToStream(Stream);
}

namespace {
int BMPRegistrations = 0;
}

void RegisterBMPExportFormat()
{
    // Post-increment: only the call that moves the count from 0 to 1 registers; later calls just
    // count.
    if (BMPRegistrations++ == 0)
        RegisterExportFormat(ExportFormatClass<TBMPExportFormat>());
}

void UnregisterBMPExportFormat()
{
    // The > 0 check keeps an unmatched unregister from driving the count below zero; only the call
    // that brings it back to 0 unregisters.
    if (BMPRegistrations > 0 && --BMPRegistrations == 0)
        UnregisterExportFormat(ExportFormatClass<TBMPExportFormat>());
}

namespace {
// The unit's start and end: the format is offered from the program's start on.
struct TBMPExportFormatUnit {
    // A static instance registers during static initialisation and unregisters when statics are
    // destroyed at exit.
    TBMPExportFormatUnit() { RegisterBMPExportFormat(); }
    ~TBMPExportFormatUnit() { UnregisterBMPExportFormat(); }
} BMPExportFormatUnit;
} // namespace

TEE_EXPORT_FORMAT_ANCHOR(bmp);
