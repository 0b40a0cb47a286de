// platform/rtl/iniupdate.cpp: INI writes gathered into one atomic rewrite.
#include "platform/rtl/iniupdate.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/files.h"
#include "platform/rtl/registrystore.h"

#include <cerrno>
#include <cstring>

TIniUpdate::TIniUpdate(const std::string& FileName) : FFileName(FileName)
{
    FPath = FileName.find('/') == std::string::npos ? SettingsFolder() + FileName : FileName;
    std::string Text;
    FReadError = ReadWholeFile(FPath, Text) ? 0 : errno;
    // A file that cannot be read is never replaced by what would be only the new values.
    if (FReadError == 0)
        FDocument.Parse(Text);
}

void TIniUpdate::WriteString(const std::string& Section, const std::string& Ident,
                             const std::string& Value)
{
    FDocument.SetValue(Section, Ident, Value);
}

void TIniUpdate::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
    WriteString(Section, Ident, std::to_string(Value));
}

void TIniUpdate::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniUpdate::EraseSection(const std::string& Section)
{
    FDocument.EraseSection(Section);
}

void TIniUpdate::Commit()
{
    if (FReadError != 0)
        throw EIniFileException("Unable to write to " + FFileName + ": " +
                                std::strerror(FReadError));
    const std::string Text = FDocument.Text();
    // Settings saved again as they were leave the file alone.
    if (FileHolds(FPath, Text.data(), Text.size()))
        return;
    try {
        if (FFileName.find('/') == std::string::npos)
            ForceDirectories(ExtractFileDir(FPath));
        AtomicWriteFile(FPath, Text);
    } catch (const EAtomicWriteError& E) {
        throw EIniFileException("Unable to write to " + FFileName + ": " +
                                std::strerror(E.ErrorCode));
    }
}
