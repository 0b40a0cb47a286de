// platform/rtl/iniupdate.h: TIniUpdate, many writes to one INI file made as one atomic rewrite,
// so that a crash or a failed write leaves all of the old values or all of the new ones.
#pragma once

#include "platform/rtl/inifile.h"

#include <string>

// Reads the file once, takes the writes in memory and rewrites the file on Commit, through the
// atomic rewrite, as TIniFile would after the same writes one by one. A FileName without a
// folder lives in the per-user settings folder, as for TIniFile. Without Commit nothing is
// written, nor when the file already holds the new text to the byte.
class TIniUpdate {
public:
    explicit TIniUpdate(const std::string& FileName);

    void WriteString(const std::string& Section, const std::string& Ident,
                     const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    // "1" or "0".
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    // Removes every section of that name with its keys, as TIniFile::EraseSection does; a
    // section written afterwards goes to the end of the file.
    void EraseSection(const std::string& Section);

    // Raises EIniFileException "Unable to write to <FileName>: <the system's reason>", the old
    // file staying whole; so does a file that could not be read ("...: Is a directory"), which
    // is left as it is.
    void Commit();

private:
    std::string FFileName;
    std::string FPath;
    TIniDocument FDocument;
    int FReadError = 0; // errno of the failed read, 0 when it was read or missing
};
