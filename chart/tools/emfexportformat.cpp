/*
 * Exports a panel as a metafile, either to the clipboard or to a stream, in the enhanced or the
 * older form that the options form's check box chooses; the format is registered once, however
 * many times registration is asked for.
 */
#include "chart/tools/emfexportformat.h"

#include "chart/core/teepanel.h"
#include "chart/tools/bmpexportformat.h"
#include "chart/tools/teeemfoptions.h"
#include "platform/gfx/metafile.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/ui/clipboard.h"

TEMFExportFormat::TEMFExportFormat() = default;
TEMFExportFormat::~TEMFExportFormat() = default;

int TEMFExportFormat::FilterIndex()
{
    // The format owns two filter entries: the enhanced one sits at the base index and the older
    // form at the entry after it.
    return Enhanced() ? TTeeExportFormat::FilterIndex() : TTeeExportFormat::FilterIndex() + 1;
}

void TEMFExportFormat::AssignFilterIndex(int& Counter)
{
    TTeeExportFormat::AssignFilterIndex(Counter);
    // Counts a second slot so that the next format's entries start after both of this format's
    // entries.
    ++Counter;
}

TCustomForm* TEMFExportFormat::OptionsForm()
{
    return Options();
}

TEMFOptions* TEMFExportFormat::Options()
{
    if (!FOptions)
        FOptions = std::make_unique<TEMFOptions>(nullptr);
    return FOptions.get();
}

bool TEMFExportFormat::Enhanced() const
{
    return !FOptions || FOptions->CBEnhanced->Checked();
}

std::unique_ptr<TMetafile> TEMFExportFormat::Metafile()
{
    return Panel->RenderToMetafile(Enhanced(), Rect(0, 0, Width, Height));
}

void TEMFExportFormat::DoCopyToClipboard()
{
    const std::unique_ptr<TMetafile> Picture = Metafile();
    // Picture stays alive until Assign has returned and is freed afterwards.
    Clipboard()->Assign(Picture.get());
}

void TEMFExportFormat::DoSaveToStream(TStream* Stream)
{
    Metafile()->SaveToStream(Stream);
}

namespace {
int EMFRegistrations = 0;
}

void RegisterEMFExportFormat()
{
    // Only the first of nested registrations registers the format; unregistering takes effect only
    // when the count returns to zero, and the count never goes below zero.
    if (EMFRegistrations++ == 0)
        RegisterExportFormat(ExportFormatClass<TEMFExportFormat>());
}

void UnregisterEMFExportFormat()
{
    if (EMFRegistrations > 0 && --EMFRegistrations == 0)
        UnregisterExportFormat(ExportFormatClass<TEMFExportFormat>());
}

namespace {
// The unit's start and end. The bitmap format stays the first one offered, whichever of the two
// units starts first.
struct TEMFExportFormatUnit {
    TEMFExportFormatUnit()
    {
        RegisterBMPExportFormat();
        RegisterEMFExportFormat();
    }
    ~TEMFExportFormatUnit()
    {
        UnregisterEMFExportFormat();
        UnregisterBMPExportFormat();
    }
} EMFExportFormatUnit;
} // namespace

TEE_EXPORT_FORMAT_ANCHOR(emf);
