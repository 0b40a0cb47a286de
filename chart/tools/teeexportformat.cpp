/*
 * Implements the shared path of both picture exports: CopyToClipboard and SaveToFile first run
 * Prepare, which demands a panel, makes the options form and fills a zero Width or Height from the
 * panel, then hand over to the format's own Do method. The registry is a function-local static
 * vector, so formats can register from other units' static initializers.
 */
#include "chart/tools/teeexportformat.h"

#include "chart/core/teepanel.h"
#include "chart/tools/teeexporttexts.h"
#include "platform/forms/form.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

TTeeExportFormat::~TTeeExportFormat() = default;

void TTeeExportFormat::AssignFilterIndex(int& Counter)
{
    ++Counter;
    FFilterIndex = Counter;
}

void TTeeExportFormat::Prepare()
{
    if (Panel == nullptr)
        throw Exception(TeeExportTexts::NoPanel);
    // Called only so the form gets made on first request; the returned form is not used here.
    OptionsForm();
    if (Width == 0)
        Width = Panel->Width();
    if (Height == 0)
        Height = Panel->Height();
}

void TTeeExportFormat::CopyToClipboard()
{
    Prepare();
    DoCopyToClipboard();
}

void TTeeExportFormat::SaveToFile(const std::string& FileName)
{
    Prepare();
    TAtomicFileStream File(FileName);
    DoSaveToStream(&File);
    // Commit is reached only when DoSaveToStream returns without raising.
    File.Commit();
}

namespace {

TTeeExportFormats& Formats()
{
    static TTeeExportFormats List;
    return List;
}

} // namespace

const TTeeExportFormats& TeeExportFormats()
{
    return Formats();
}

void RegisterExportFormat(TTeeExportFormatClass FormatClass)
{
    Formats().push_back(FormatClass);
}

void UnregisterExportFormat(TTeeExportFormatClass FormatClass)
{
    auto& List = Formats();
    const auto It = std::find(List.begin(), List.end(), FormatClass);
    if (It != List.end())
        List.erase(It);
}
