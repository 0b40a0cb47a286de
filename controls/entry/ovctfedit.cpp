// controls/entry/ovctfedit.cpp: loading a text file into the editor and saving it back.
#include "controls/entry/ovctfedit.h"

#include "controls/entry/ovcexcpt.h"
#include "controls/entry/ovclinereader.h"
#include "controls/entry/ovcsrmgr.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// A name that is just "." is kept as it is.
std::string WithoutTrailingDot(std::string Name)
{
    if (Name.size() >= 2 && Name.back() == '.')
        Name.pop_back();
    return Name;
}

// The hourglass while a file is read or written.
class THourGlass {
public:
    // Restores the saved cursor on scope exit, including when an exception leaves the load or
    // save. Without a Screen it does nothing.
    THourGlass()
    {
        if (Screen != nullptr) {
            FSaved = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~THourGlass()
    {
        if (Screen != nullptr)
            Screen->SetCursor(FSaved);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TCursor FSaved = crDefault;
};

[[noreturn]] void RaiseLoadError(Word Code)
{
    // Only these three codes keep their own message. Any other code is reported with message
    // 30197, while the exception still carries the real code.
    const Word Message = Code == oeTooManyParas || Code == oeOutOfSpace || Code == oeParaTooLong
                             ? EditorErrorMessageId(Code)
                             : 30197;
    throw EEditorError(LibraryString(Message), Code);
}

} // namespace

TOvcCustomTextFileEditor::TOvcCustomTextFileEditor(TComponent* AOwner) : TOvcCustomEditor(AOwner) {}

void TOvcCustomTextFileEditor::SetFileName(const std::string& Value)
{
    // The comparison ignores case, so a change of case alone is ignored. A new name only marks the
    // editor closed; its text stays.
    if (SameText(Value, FFileName))
        return;
    FIsOpen = false;
    FFileName = WithoutTrailingDot(Value);
}

void TOvcCustomTextFileEditor::SetIsOpen(bool Value)
{
    if (Value == FIsOpen || FFileName.empty())
        return;
    // While the form is loading, the request is only recorded, and Loaded carries it out.
    if (Loading()) {
        FOpenPending = Value;
        return;
    }
    if (Value)
        LoadFromFile(FFileName);
    else {
        Clear();
        FIsOpen = false;
    }
}

void TOvcCustomTextFileEditor::Loaded()
{
    TOvcCustomEditor::Loaded();
    // A failed load is swallowed here, and the editor stays closed.
    if (FOpenPending && !FFileName.empty()) {
        FOpenPending = false;
        try {
            LoadFromFile(FFileName);
        } catch (const Exception&) {
            // A form being loaded shows the editor closed instead.
        }
    }
}

void TOvcCustomTextFileEditor::AddLine(std::string_view Line, bool Utf8, bool Ascii)
{
    // For example, with a Limit of 10, "aaaa bbbbbbbbbb" is cut after its space into "aaaa " and
    // "bbbbbbbbbb". A line with no blank in its first Limit bytes is cut at exactly Limit.
    const auto Limit = static_cast<std::size_t>(ParaLengthLimit());
    if (Line.size() <= Limit) {
        Append(Line, &Utf8, Ascii);
        return;
    }
    // The pieces of a cut line are judged afresh: a cut may fall inside a character.
    while (Line.size() > Limit) {
        std::size_t Cut = Limit;
        for (std::size_t I = Limit; I > 0; --I)
            if (IsSpaceOrTab(Line[I - 1])) {
                Cut = I;
                break;
            }
        Append(Line.substr(0, Cut));
        Line.remove_prefix(Cut);
    }
    Append(Line);
}

void TOvcCustomTextFileEditor::Append(std::string_view Para, const bool* Utf8, bool Ascii)
{
    // Bytes 0 to 8 are saved as spaces, so they trail like blanks.
    if (FTrimWhiteSpace)
        while (!Para.empty() &&
               (IsSpaceOrTab(Para.back()) || static_cast<unsigned char>(Para.back()) <= 8))
            Para.remove_suffix(1);
    // Trimming takes only ASCII bytes off the end, so the text stays as it was judged.
    const Word Error = Utf8 ? FParas->AppendPara(Para, FTrimWhiteSpace, *Utf8, Ascii)
                            : FParas->AppendPara(Para, FTrimWhiteSpace);
    if (Error)
        RaiseLoadError(Error);
}

void TOvcCustomTextFileEditor::LoadFromFile(const std::string& Name)
{
    if (Name.empty())
        return;
    // FFileName is set before reading, so it names the file even when the load fails.
    FFileName = WithoutTrailingDot(Name);
    THourGlass Busy;
    TOvcLineReader File(FFileName);
    Clear();
    FIsOpen = false;
    try {
        TOvcLineReader::TLine Line;
        while (File.Next(Line))
            AddLine(Line.Text, Line.Utf8, Line.Ascii);
    } catch (...) {
        // A load cut short leaves no partial text behind.
        Clear();
        throw;
    }
    // The freshly loaded text counts as unmodified.
    FParas->SetModified(false);
    FIsOpen = true;
    Refresh();
}

void TOvcCustomTextFileEditor::SaveToFile(const std::string& Name)
{
    if (Designing() || Name.empty())
        return;
    THourGlass Busy;
    std::string Text;
    Text.reserve(static_cast<std::size_t>(FParas->TextSize()));
    const int Count = ParaCount();
    for (int P = 1; P <= Count; ++P) {
        const std::string_view Para = FParas->ParaText(P);
        // An empty final paragraph writes nothing, so the file ends with the preceding paragraph's
        // CRLF.
        if (P == Count && Para.empty())
            break;
        const std::size_t Start = Text.size();
        Text.append(Para);
        // Control bytes would end a line elsewhere; tabs stay tabs.
        for (std::size_t I = Start; I < Text.size(); ++I)
            if (static_cast<unsigned char>(Text[I]) <= 8)
                Text[I] = ' ';
        Text += "\r\n";
    }

    // Only the extension is replaced. When Name already has the backup extension, Backup equals
    // Name and no backup is made.
    const std::string Backup = ChangeFileExt(Name, "." + FBackupExt);
    const bool TakeBackup = FMakeBackup && FileExists(Name) && Backup != Name;
    try {
        TAtomicFileStream Stream(Name);
        Stream.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
        if (!TakeBackup) {
            Stream.Commit();
        } else {
            // The old backup steps aside until the new file is in place.
            const std::string Aside = Backup + ".old~";
            const bool HadBackup = FileExists(Backup);
            if (HadBackup && std::rename(Backup.c_str(), Aside.c_str()) != 0)
                throw EInOutError("Cannot write file \"" + Backup + "\"", errno);
            // Backup becomes a second name for the current file, which still holds the old text
            // until Commit.
            if (::link(Name.c_str(), Backup.c_str()) != 0) {
                const int Code = errno;
                if (HadBackup)
                    std::rename(Aside.c_str(), Backup.c_str());
                throw EInOutError("Cannot write file \"" + Backup + "\"", Code);
            }
            try {
                Stream.Commit();
            } catch (...) {
                ::unlink(Backup.c_str());
                if (HadBackup)
                    std::rename(Aside.c_str(), Backup.c_str());
                throw;
            }
            if (HadBackup)
                ::unlink(Aside.c_str());
        }
    } catch (const EAtomicWriteError& E) {
        // Stream failures reach callers as EInOutError, with EIO when no error code is available.
        throw EInOutError(E.Message(), E.ErrorCode);
    } catch (const EStreamError& E) {
        throw EInOutError(E.Message(), EIO);
    }
    FParas->SetModified(false);
    Invalidate();
}

void TOvcCustomTextFileEditor::Attach(TOvcCustomEditor* Other)
{
    auto* File = dynamic_cast<TOvcCustomTextFileEditor*>(Other);
    // Only another text-file editor, and only once this one has a window handle, takes part. The
    // file name is copied after the base Attach.
    if (File == nullptr || !HandleAllocated())
        return;
    TOvcCustomEditor::Attach(Other);
    FFileName = File->FFileName;
}
