// tests/interop/dataaware/base/richfieldpeers.h: a rich-text memo field as the peers read it:
// the sqlite3 shell gives the stored text, and pandoc reads it as Markdown.
#pragma once

#include "platform/rtl/process.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace DBInterop {

// The field SQL selects from FileName, checked to be rich text and read by pandoc as Markdown;
// the text goes to body.rtf in Folder (a path ending in a slash). Call it under
// ASSERT_NO_FATAL_FAILURE.
inline void ReadRichFieldAsMarkdown(const std::string& FileName, const std::string& SQL,
                                    const std::string& Folder, std::string& Markdown)
{
    const std::string Rtf = Shell(FileName, SQL);
    ASSERT_EQ(Rtf.rfind("{\\rtf", 0), 0u) << Rtf;
    const std::string Path = Folder + "body.rtf";
    std::ofstream(Path, std::ios::binary) << Rtf;
    ASSERT_TRUE(RunProcessOutput({"pandoc", "-f", "rtf", "-t", "markdown", Path}, Markdown, 60000));
}

} // namespace DBInterop
