// chart/tools/teeexporttexts.h: the texts of the chart store, the data exports and the export
// dialog, kept in one place as the resource texts they stand for.
#pragma once

namespace TeeExportTexts {

inline constexpr const char* TeeExtension = "tee";
inline constexpr const char* MailName = "Plotvane";
inline constexpr const char* IndexHeader = "Index";
inline constexpr const char* TextHeader = "Text";
inline constexpr const char* AllSeries = "(all)";
inline constexpr const char* FileSizeFormat = "%d bytes";
inline constexpr const char* NoPanel = "Panel property is not set in Export format";
inline constexpr const char* NoTempFolder = "Can not find Temp folder";
inline constexpr const char* MailFailed = "Can not email Plotvane. Mapi Error: %d";

} // namespace TeeExportTexts
