// chart/tools/teeexportformat.h: TTeeExportFormat, a picture format a panel is exported in
// (to the clipboard or a file), and the process-wide list of the registered formats.
#pragma once

#include "platform/rtl/object.h"

#include <memory>
#include <string>
#include <vector>

class TCustomForm;
class TCustomTeePanel;
class TStream;

class TTeeExportFormat : public TObject {
public:
    TTeeExportFormat() = default;
    ~TTeeExportFormat() override;

    int Height = 0;                   // 0: the panel's height
    int Width = 0;                    // 0: the panel's width
    TCustomTeePanel* Panel = nullptr; // not owned

    // 1-based place of the format's first entry in the picture save dialog's filter.
    virtual int FilterIndex() { return FFilterIndex; }
    // Takes the next entry (Counter + 1) of the filter.
    virtual void AssignFilterIndex(int& Counter);
    virtual std::string Description() = 0;
    virtual std::string FileExtension() = 0;
    virtual std::string FileFilter() = 0;
    // The options form, made on the first request; nil for a format without options.
    virtual TCustomForm* OptionsForm() { return nullptr; }

    // Raise Exception "Panel property is not set in Export format" without a panel; a zero
    // Width or Height becomes the panel's.
    void CopyToClipboard();
    // The file is replaced whole: a failing write raises and leaves the old file as it was.
    void SaveToFile(const std::string& FileName);

protected:
    virtual void DoCopyToClipboard() = 0;
    virtual void DoSaveToStream(TStream* Stream) = 0;

private:
    void Prepare();

    int FFilterIndex = 0;
};

using TTeeExportFormatClass = std::unique_ptr<TTeeExportFormat> (*)();

template <class T>
TTeeExportFormatClass ExportFormatClass()
{
    return []() -> std::unique_ptr<TTeeExportFormat> { return std::make_unique<T>(); };
}

// The registry of format classes, in registration order.
using TTeeExportFormats = std::vector<TTeeExportFormatClass>;

// The registered formats (the registry is made on first use).
const TTeeExportFormats& TeeExportFormats();
void RegisterExportFormat(TTeeExportFormatClass FormatClass);
// Nothing when the class is not registered.
void UnregisterExportFormat(TTeeExportFormatClass FormatClass);

// Defines the symbol that makes the linker take a format's unit out of the archive, so that the
// format registers as the program starts (see chart/tools/CMakeLists.txt); one per format, next
// to its registration.
#define TEE_EXPORT_FORMAT_ANCHOR(Name) extern "C" const char tarnwick_export_format_##Name = 0
