// mail/msutils.cpp: string helpers of the mail units.
#include "mail/msutils.h"

#include "platform/loop/wait.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <cerrno>
#include <mutex>
#include <string_view>

namespace {

// Media types for the common extensions, beneath whatever the user's store says, so that a
// file name gives the same type on every machine.
void RegisterBuiltInMimeTypes()
{
    // The keys keep their leading dot because GetMimeType looks up "\\" plus the file's extension
    // under this same root.
    static const char* const Types[][2] = {
        {".txt", "text/plain"},
        {".htm", "text/html"},
        {".html", "text/html"},
        {".rtf", "text/rtf"},
        {".css", "text/css"},
        {".csv", "text/csv"},
        {".xml", "text/xml"},
        {".vcf", "text/x-vcard"},
        {".ics", "text/calendar"},
        {".eml", "message/rfc822"},
        {".gif", "image/gif"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".jpe", "image/jpeg"},
        {".png", "image/png"},
        {".bmp", "image/bmp"},
        {".tif", "image/tiff"},
        {".tiff", "image/tiff"},
        {".ico", "image/x-icon"},
        {".svg", "image/svg+xml"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".mid", "audio/mid"},
        {".midi", "audio/mid"},
        {".avi", "video/x-msvideo"},
        {".mpg", "video/mpeg"},
        {".mpeg", "video/mpeg"},
        {".mov", "video/quicktime"},
        {".mp4", "video/mp4"},
        {".pdf", "application/pdf"},
        {".ps", "application/postscript"},
        {".zip", "application/zip"},
        {".gz", "application/x-gzip"},
        {".tgz", "application/x-compressed"},
        {".tar", "application/x-tar"},
        {".doc", "application/msword"},
        {".dot", "application/msword"},
        {".xls", "application/vnd.ms-excel"},
        {".ppt", "application/vnd.ms-powerpoint"},
        {".docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {".odt", "application/vnd.oasis.opendocument.text"},
        {".ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {".js", "application/javascript"},
        {".json", "application/json"},
    };
    for (const auto& Entry : Types)
        RegisterBuiltInValue(HKEY_CLASSES_ROOT, Entry[0], {"Content Type", rdString, Entry[1]});
}

} // namespace

std::string Unquote(const std::string& Text)
{
    // Found in place and copied once: names and dates are unquoted row by row.
    std::string_view S(Text);
    // Any character at or below a space, control characters included, is trimmed from both ends
    // before the quotes are looked at.
    while (!S.empty() && IsSpaceOrBelow(S.back()))
        S.remove_suffix(1);
    while (!S.empty() && IsSpaceOrBelow(S.front()))
        S.remove_prefix(1);
    // Only the outer runs of quotes go and inner ones stay: `""a"b""` gives `a"b`, and text made
    // only of quotes, such as `""`, gives "".
    const std::size_t First = S.find_first_not_of('"');
    if (First == std::string_view::npos)
        return "";
    const std::size_t Last = S.find_last_not_of('"');
    return std::string(S.substr(First, Last - First + 1));
}

std::string GetToken(const std::string& Text, int Skip, bool FirstOnly)
{
    std::string S = Text;
    // Each skip cuts up to the first space and trims the rest, so several blanks between words
    // count as one separator: "+OK  3 120" with Skip 1 leaves "3 120".
    for (int I = 0; I < Skip; ++I) {
        const std::size_t Space = S.find(' ');
        if (Space == std::string::npos)
            return "";
        S = Trim(S.substr(Space + 1));
    }
    if (FirstOnly) {
        const std::size_t Space = S.find(' ');
        if (Space != std::string::npos)
            S.resize(Space);
    }
    return Trim(S);
}

int GetTokenInt(const std::string& Text, int Skip)
{
    // For example, "+OK 2 320" with Skip 1 takes the word "2" and returns 2.
    return StrToIntDef(GetToken(Text, Skip, true), -1);
}

std::string GetParamValue(const std::string& Name, const std::string& Text)
{
    if (Name.empty())
        return "";
    // Positions are found in the upper-cased copy but read from Text, which relies on UpperCase
    // keeping every character in its place.
    const std::string UpperText = UpperCase(Text);
    const std::string UpperName = UpperCase(Name);
    // The name must be a whole parameter name: after the start, a ";" or a blank, and
    // followed by "=" (blanks allowed), so that "name" does not match inside "filename".
    std::size_t At = 0;
    std::size_t ValueStart = std::string::npos;
    // A rejected hit retries one character later: in "filename=a; name=b" the hit inside
    // "FILENAME" fails the start test, and the next one, after "; ", is followed by "=" and
    // matches.
    while ((At = UpperText.find(UpperName, At)) != std::string::npos) {
        const bool StartsWord =
            At == 0 || UpperText[At - 1] == ';' || IsSpaceOrTab(UpperText[At - 1]);
        std::size_t After = At + UpperName.size();
        while (After < Text.size() && IsSpaceOrTab(Text[After]))
            ++After;
        if (StartsWord && After < Text.size() && Text[After] == '=') {
            ValueStart = After + 1;
            break;
        }
        ++At;
    }
    if (ValueStart == std::string::npos)
        return "";
    std::size_t I = Text.find_first_not_of(" \t", ValueStart);
    if (I == std::string::npos)
        return "";
    // A quoted value runs to the next quote, so a ";" inside it is kept; without a closing quote
    // it takes the rest of the text.
    if (Text[I] == '"') {
        const std::size_t Close = Text.find('"', I + 1);
        return Trim(
            Text.substr(I + 1, Close == std::string::npos ? std::string::npos : Close - I - 1));
    }
    // An unquoted value ends at the first blank, tab or ";", or at the end of the text.
    const std::size_t End = Text.find_first_of(" \t;", I);
    return Trim(Text.substr(I, End == std::string::npos ? std::string::npos : End - I));
}

std::string FirstWord(const std::string& Text)
{
    const std::string S = TrimLeft(Text);
    // With neither separator present, npos makes substr take the whole rest: "text/plain;
    // charset=x" gives "text/plain", and "text/html" stays whole.
    return Trim(S.substr(0, S.find_first_of(" ;")));
}

std::string GetMimeType(const std::string& FileName)
{
    // call_once registers the built-in table exactly once per process, even when the first calls
    // run at the same time, and always before the first lookup.
    static std::once_flag Registered;
    std::call_once(Registered, RegisterBuiltInMimeTypes);
    const std::string Extension = ExtractFileExt(FileName);
    std::string Result;
    if (!Extension.empty()) {
        TRegistry Registry(KEY_READ);
        Registry.SetRootKey(HKEY_CLASSES_ROOT);
        try {
            // The key is, for example, "\\.pdf"; a missing key makes OpenKeyReadOnly return false
            // and leaves Result empty.
            if (Registry.OpenKeyReadOnly("\\" + Extension))
                Result = Registry.ReadString("Content Type");
        } catch (const ERegistryException&) {
            // A value of another type counts as none.
        }
    }
    // A name without an extension, a missing key and an empty value all give the default.
    return Result.empty() ? "application/octet-stream" : Result;
}

void SaveStringsToFile(const TStrings* List, const std::string& FileName)
{
    const std::string Folder = ExtractFilePath(FileName);
    if (!Folder.empty() && !ForceDirectories(Folder)) {
        // errno is read at once, before any other call can overwrite the code of the failed folder
        // creation.
        const int Code = errno;
        throw EInOutError("Cannot create folder \"" + Folder + "\"", Code);
    }
    // The whole text is built first, with every line ended by CR LF, the last one included; an
    // empty list writes an empty file.
    std::string Text;
    for (int I = 0; I < List->Count(); ++I)
        Text += List->Get(I) + "\r\n";
    try {
        AtomicWriteFile(FileName, Text);
    } catch (const EAtomicWriteError& E) {
        // Failures of the atomic write come out as EInOutError with the same message and code, the
        // same type the folder failure raises.
        throw EInOutError(E.Message(), E.ErrorCode);
    }
}

void PumpMessages()
{
    ProcessMessages();
}
