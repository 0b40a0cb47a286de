// app/discovery_mailpath.cpp: the user's mail program: a known one on PATH, else the program of
// the desktop entry that handles mailto links.
#include "app/discovery.h"
#include "app/discovery_files.h"
#include "app/discovery_readers.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/process.h"

namespace Discovery {

namespace {

// Drops the field codes of Word ("%%" stands for '%').
std::string WithoutFieldCodes(const std::string& Word)
{
    std::string Result;
    for (std::size_t I = 0; I < Word.size(); ++I) {
        if (Word[I] != '%') {
            Result += Word[I];
        } else if (I + 1 < Word.size()) {
            if (Word[++I] == '%')
                Result += '%';
        }
    }
    return Result;
}

// The desktop entry name xdg-mime answered; "" when it is not a plain *.desktop file name, so
// that the answer can never lead outside the applications folders.
std::string DesktopFileName(const std::string& Output)
{
    std::string Name = Output.substr(0, Output.find('\n'));
    while (!Name.empty() && (Name.back() == '\r' || Name.back() == ' ' || Name.back() == '\t'))
        Name.pop_back();
    static const std::string Suffix = ".desktop";
    if (Name.size() <= Suffix.size() || Name[0] == '.' || Name.find('/') != std::string::npos ||
        Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
        return {};
    return Name;
}

} // namespace

std::string DesktopExec(const std::string& DesktopEntry)
{
    for (const TKeySection& Section : ParseKeyFile(DesktopEntry, true))
        if (Section.Name == "Desktop Entry")
            return Section.Value("Exec");
    return {};
}

std::vector<std::string> ExecWords(const std::string& Exec)
{
    std::vector<std::string> Words;
    std::string Word;
    bool InWord = false;
    char Quote = 0;
    auto EndWord = [&]() {
        if (InWord) {
            const std::string Kept = WithoutFieldCodes(Word);
            if (!Kept.empty() && Kept[0] != '-')
                Words.push_back(Kept);
        }
        Word.clear();
        InWord = false;
    };
    for (std::size_t I = 0; I < Exec.size(); ++I) {
        const char C = Exec[I];
        if (Quote != 0) {
            if (C == Quote)
                Quote = 0;
            else if (C == '\\' && Quote == '"' && I + 1 < Exec.size())
                Word += Exec[++I];
            else
                Word += C;
        } else if (IsSpaceTabOrLineBreak(C)) {
            EndWord();
        } else {
            InWord = true;
            if (C == '"' || C == '\'')
                Quote = C;
            else
                Word += C;
        }
    }
    EndWord();
    return Words;
}

} // namespace Discovery

std::string GetMailPath()
{
    using namespace Discovery;
    for (const char* Program : {"claws-mail", "thunderbird", "evolution"}) {
        const std::string Found = FindOnPath(Program);
        if (!Found.empty())
            return Found;
    }
    std::string Output;
    if (!RunProcessOutput({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, Output))
        return {};
    const std::string Name = DesktopFileName(Output);
    if (Name.empty())
        return {};
    std::vector<std::string> Folders;
    const std::string Data = DataHome();
    if (!Data.empty())
        Folders.push_back(Data);
    for (const std::string& Dir : DataDirs())
        Folders.push_back(Dir);
    for (const std::string& Folder : Folders) {
        const std::string FileName = Folder + "/applications/" + Name;
        if (!IsRegularFile(FileName))
            continue;
        // The program alone: the entry's other words are for the desktop's own launcher.
        const std::vector<std::string> Words = ExecWords(DesktopExec(ReadSettingsFile(FileName)));
        return Words.empty() ? std::string() : FindOnPath(Words[0]);
    }
    return {};
}
