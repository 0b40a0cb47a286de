/*
 * Writes an export into a newly made temporary folder and hands the file to the mail program;
 * folders that were handed over are kept in a process-wide list, which is emptied when the program
 * ends.
 */
#include "chart/tools/exportmail.h"

#include "chart/tools/teeexporttexts.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/mailhandoff.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

// Removes its folders when the program ends.
class TMailFolders {
public:
    // The list is a function-local static, so this destructor runs at program exit.
    ~TMailFolders() { RemoveAll(); }
    void Add(const std::string& Folder)
    {
        // The mutex guards the list against Add and RemoveAll running at the same time.
        const std::lock_guard<std::mutex> Lock(FMutex);
        FFolders.push_back(Folder);
    }
    void RemoveAll()
    {
        const std::lock_guard<std::mutex> Lock(FMutex);
        for (const std::string& Folder : FFolders) {
            std::error_code Ignored;
            // Errors are ignored so that one folder that cannot be removed does not stop the rest
            // from being removed.
            std::filesystem::remove_all(Folder, Ignored);
        }
        FFolders.clear();
    }

private:
    std::mutex FMutex;
    std::vector<std::string> FFolders;
};

TMailFolders& MailFolders()
{
    static TMailFolders Folders;
    return Folders;
}

std::string TempRoot()
{
    const char* Dir = std::getenv("TMPDIR");
    return Dir != nullptr && *Dir != '\0' ? Dir : "/tmp";
}

void RemoveFolder(const std::string& Folder)
{
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
}

} // namespace

void RemoveMailFolders()
{
    MailFolders().RemoveAll();
}

void MailExport(const std::string& Extension,
                const std::function<void(const std::string& FileName)>& Write)
{
    std::string Pattern = TempRoot();
    // TempRoot never returns an empty string, so calling back() is valid here.
    if (Pattern.back() != '/')
        Pattern += '/';
    Pattern += "tarnwick-mail-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards Pattern names the folder it created.
    if (::mkdtemp(Pattern.data()) == nullptr)
        throw Exception(TeeExportTexts::NoTempFolder);
    const std::string Folder = Pattern;
    const std::string FileName =
        Folder + "/" + TeeExportTexts::MailName + (Extension.empty() ? "" : "." + Extension);
    int Code = 0;
    try {
        Write(FileName);
        Code = SendMailWithAttachment(TeeExportTexts::MailName, FileName);
    } catch (...) {
        RemoveFolder(Folder);
        throw;
    }
    if (Code != 0) {
        RemoveFolder(Folder);
        char Text[80];
        std::snprintf(Text, sizeof Text, TeeExportTexts::MailFailed, Code);
        throw Exception(Text);
    }
    // The folder is kept only after a successful hand-off, because the mail program may still read
    // the file.
    MailFolders().Add(Folder);
}
