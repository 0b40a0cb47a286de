// platform/rtl/iniupdate.cpp: INI writes gathered into one atomic rewrite.
#include "platform/rtl/iniupdate.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/files.h"
#include "platform/rtl/registrystore.h"

#include <cstring>
#include <fstream>
#include <iterator>

TIniUpdate::TIniUpdate(const std::string& FileName) : FFileName(FileName)
{
    FPath = FileName.find('/') == std::string::npos ? SettingsFolder() + FileName : FileName;
    std::ifstream In(FPath, std::ios::binary);
    FDocument.Parse(std::string(std::istreambuf_iterator<char>(In), {}));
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

void TIniUpdate::Commit()
{
    try {
        if (FFileName.find('/') == std::string::npos)
            ForceDirectories(ExtractFileDir(FPath));
        AtomicWriteFile(FPath, FDocument.Text());
    } catch (const EAtomicWriteError& E) {
        throw EIniFileException("Unable to write to " + FFileName + ": " +
                                std::strerror(E.ErrorCode));
    }
}
