/*
 * Keeps the printer list (the PDF-file entry first, then the print queues from lpstat), the
 * selected printer, and one DEVMODE settings block per printer, and drives a TPrintJob that draws
 * pages into a PDF file. Settings held in a block reach the job only through ApplySettings, which
 * every measure, canvas request and BeginDoc calls first. BeginDoc takes the file name from the
 * save dialog or from a new temporary spool file. EndDoc writes the file and, for a queue, passes
 * it to lp; the spool file is removed however that ends. Load runs lazily before FEntries or
 * FIndex is used, and setters refuse to run during a document.
 */
#include "platform/ui/printers.h"

#include "platform/gfx/fontengine.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/lpstat.h"
#include "platform/ui/shellopen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The file name the save dialog suggests: the title, without what a file name cannot hold.
std::string SuggestedFileName(const std::string& Title)
{
    // Each '/' and each control byte below 0x20 becomes '_', so the title "Q1/Q2" becomes
    // "Q1_Q2.pdf". An empty, "." or ".." result is not usable as a file name, so it becomes
    // "Untitled".
    std::string Name;
    for (char C : Title)
        Name += C == '/' || (static_cast<unsigned char>(C) < 0x20) ? '_' : C;
    if (Name.empty() || Name == "." || Name == "..")
        Name = "Untitled";
    return Name + ".pdf";
}

// What lp says, as one message.
std::string LpMessage(std::string Errors, int Status)
{
    // Trailing whitespace such as lp's final newline is trimmed. Any text left wins over the
    // status. Without text, a death by signal reports the signal number; otherwise the exit code
    // is reported, e.g. "lp failed with exit code 1".
    while (!Errors.empty() && std::isspace(static_cast<unsigned char>(Errors.back())))
        Errors.pop_back();
    if (!Errors.empty())
        return Errors;
    if (WIFSIGNALED(Status))
        return "lp was ended by signal " + std::to_string(WTERMSIG(Status));
    return "lp failed with exit code " + std::to_string(WEXITSTATUS(Status));
}

} // namespace

TPrinter::TPrinter() : FJob(std::make_unique<TPrintJob>()) {}

TPrinter::~TPrinter()
{
    // Abort does nothing outside a document. Each entry owns its DEVMODE block, so every non-zero
    // block is freed here.
    Abort();
    for (TPrinterEntry& Entry : FEntries)
        if (Entry.DeviceMode)
            GlobalFree(Entry.DeviceMode);
}

void TPrinter::CheckPrinting(bool Value) const
{
    // CheckPrinting(false) guards the setters and throws during a document. CheckPrinting(true)
    // guards EndDoc and throws outside one.
    if (Printing() != Value)
        throw EPrinter(Value ? "Printer is not currently printing" : "Printing in progress");
}

void TPrinter::Load()
{
    // FPrinters doubles as the loaded flag; Refresh resets it to force a reread.
    if (FPrinters)
        return;
    const TPrintQueues Queues = ReadPrintQueues();
    std::vector<TPrinterEntry> Entries;
    // An entry already known by name is reused, keeping its settings block and paper. Its handle
    // is zeroed in the old entry so the free loop below does not release a block Entries now owns.
    // A new name gets no block (LockMode makes one on demand) and the default paper.
    auto Keep = [&](const std::string& Name, bool Queue) {
        auto Old = std::find_if(FEntries.begin(), FEntries.end(),
                                [&](const TPrinterEntry& E) { return E.Name == Name; });
        if (Old != FEntries.end()) {
            Entries.push_back(*Old);
            Old->DeviceMode = 0; // moved over
        } else {
            TPrinterEntry Entry;
            Entry.Name = Name;
            Entry.Queue = Queue;
            Entry.Paper = DefaultPaper();
            Entries.push_back(Entry);
        }
    };
    // The PDF printer is always index 0. FDefaultIndex therefore stays 0, the PDF printer, when
    // lpstat names no default or names one not listed.
    Keep(PdfFilePrinter, false);
    for (const std::string& Name : Queues.Names)
        Keep(Name, true);
    // The selection is remembered by name, because a queue added or removed ahead of it shifts the
    // indices. If it is no longer listed, FIndex stays -1 and PrinterIndex falls back to the
    // default. On the first Load, FEntries is empty, so Selected is empty too.
    const std::string Selected = FIndex >= 0 && FIndex < static_cast<int>(FEntries.size())
                                     ? FEntries[static_cast<std::size_t>(FIndex)].Name
                                     : std::string();
    // Only blocks not moved over are still non-zero here: those of printers no longer listed.
    for (TPrinterEntry& Old : FEntries)
        if (Old.DeviceMode)
            GlobalFree(Old.DeviceMode);
    FEntries = std::move(Entries);
    FPrinters = std::make_unique<TStringList>();
    FDefaultIndex = 0;
    FIndex = -1;
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
        FPrinters->Add(FEntries[I].Name);
        if (FEntries[I].Name == Queues.Default)
            FDefaultIndex = static_cast<int>(I);
        if (!Selected.empty() && FEntries[I].Name == Selected)
            FIndex = static_cast<int>(I);
    }
}

TStrings* TPrinter::Printers()
{
    Load();
    return FPrinters.get();
}

void TPrinter::Refresh()
{
    CheckPrinting(false);
    FPrinters.reset();
    Load();
}

int TPrinter::PrinterIndex()
{
    Load();
    // Adopting the default here makes it an explicit choice, so a later Refresh keeps it by name.
    if (FIndex < 0)
        FIndex = FDefaultIndex;
    return FIndex;
}

void TPrinter::SetPrinterIndex(int Value)
{
    CheckPrinting(false);
    Load();
    // With queues "A" and "B" and default "B", -1 becomes 2, since "PDF file" is index 0.
    if (Value == -1)
        Value = FDefaultIndex;
    if (Value < 0 || Value >= static_cast<int>(FEntries.size()))
        throw EPrinter("Printer index out of range");
    // Choosing the same printer again keeps its print-to-file choice.
    if (Value != PrinterIndex())
        FPrintToFile = false;
    FIndex = Value;
}

TPrinter::TPrinterEntry& TPrinter::Current()
{
    // Going through PrinterIndex ensures Load has run and -1 has become a real index.
    return FEntries[static_cast<std::size_t>(PrinterIndex())];
}

DEVMODE* TPrinter::LockMode(TPrinterEntry& Entry)
{
    // A new block starts with these defaults: portrait, the entry's paper, one copy, 300-dpi
    // quality and colour. GHND zero-fills the block, so copying at most CCHDEVICENAME-1 bytes
    // leaves dmDeviceName terminated.
    if (!Entry.DeviceMode) {
        Entry.DeviceMode = GlobalAlloc(GHND, sizeof(DEVMODE));
        if (!Entry.DeviceMode)
            throw EOutOfMemory("Out of memory");
        auto* Mode = static_cast<DEVMODE*>(GlobalLock(Entry.DeviceMode));
        std::strncpy(Mode->dmDeviceName, Entry.Name.c_str(), CCHDEVICENAME - 1);
        Mode->dmSpecVersion = DM_SPECVERSION;
        Mode->dmSize = sizeof(DEVMODE);
        Mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR;
        Mode->dmOrientation = DMORIENT_PORTRAIT;
        Mode->dmPaperSize = Entry.Paper == ppLetter ? DMPAPER_LETTER : DMPAPER_A4;
        Mode->dmScale = 100;
        Mode->dmCopies = 1;
        Mode->dmPrintQuality = PrinterPixelsPerInch;
        Mode->dmColor = DMCOLOR_COLOR;
        GlobalUnlock(Entry.DeviceMode);
    }
    // The block is returned locked; every caller must GlobalUnlock(Entry.DeviceMode) afterwards.
    return static_cast<DEVMODE*>(GlobalLock(Entry.DeviceMode));
}

void TPrinter::ApplySettings()
{
    // During a document the job's page is fixed, so edits made to the block in place wait until
    // the document ends.
    if (Printing())
        return;
    TPrinterEntry& Entry = Current();
    const DEVMODE* Mode = LockMode(Entry);
    // Only A4 and Letter are mapped; any other size leaves Entry.Paper unchanged. Landscape needs
    // both the DM_ORIENTATION flag and the landscape value; anything else gives portrait.
    if (Mode->dmFields & DM_PAPERSIZE) {
        if (Mode->dmPaperSize == DMPAPER_A4)
            Entry.Paper = ppA4;
        else if (Mode->dmPaperSize == DMPAPER_LETTER)
            Entry.Paper = ppLetter;
    }
    const bool Landscape =
        (Mode->dmFields & DM_ORIENTATION) && Mode->dmOrientation == DMORIENT_LANDSCAPE;
    GlobalUnlock(Entry.DeviceMode);
    FJob->SetPaper(Entry.Paper);
    FJob->SetOrientation(Landscape ? poLandscape : poPortrait);
}

TPrinterOrientation TPrinter::Orientation()
{
    ApplySettings();
    return FJob->Orientation();
}

void TPrinter::SetOrientation(TPrinterOrientation Value)
{
    CheckPrinting(false);
    TPrinterEntry& Entry = Current();
    DEVMODE* Mode = LockMode(Entry);
    // The flag is set as well, because ApplySettings ignores dmOrientation without it, and a block
    // copied in by SetPrinter may lack it.
    Mode->dmFields |= DM_ORIENTATION;
    Mode->dmOrientation = Value == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    GlobalUnlock(Entry.DeviceMode);
    ApplySettings();
}

int TPrinter::Copies()
{
    TPrinterEntry& Entry = Current();
    DEVMODE* Mode = LockMode(Entry);
    // A block without DM_COPIES, or with a count of 1 or less, counts as one copy.
    const int Value = (Mode->dmFields & DM_COPIES) && Mode->dmCopies > 1 ? Mode->dmCopies : 1;
    GlobalUnlock(Entry.DeviceMode);
    return Value;
}

void TPrinter::SetCopies(int Value)
{
    CheckPrinting(false);
    TPrinterEntry& Entry = Current();
    DEVMODE* Mode = LockMode(Entry);
    Mode->dmFields |= DM_COPIES;
    // The clamp keeps the value within dmCopies' short: 0 becomes 1 and 20000 becomes 9999.
    Mode->dmCopies = static_cast<short>(std::clamp(Value, 1, 9999));
    GlobalUnlock(Entry.DeviceMode);
}

int TPrinter::PageWidth()
{
    ApplySettings();
    return FJob->PageWidth();
}

int TPrinter::PageHeight()
{
    ApplySettings();
    return FJob->PageHeight();
}

TStrings* TPrinter::Fonts()
{
    // The list is built once and kept; it does not depend on the selected printer.
    if (!FFonts)
        FFonts = InstalledFontList();
    return FFonts.get();
}

void TPrinter::BeginDoc()
{
    CheckPrinting(false);
    ApplySettings();
    const TPrinterEntry& Entry = Current();
    std::string FileName;
    // For the PDF printer, or a queue set to print to a file, the name comes from the save dialog.
    // Cancelling or an empty answer calls the global ::Abort, not this class's, before the job is
    // touched.
    if (!Entry.Queue || FPrintToFile) {
        TDialogRequest Request;
        Request.Kind = TDialogKind::SaveFile;
        Request.Caption = "Print to File";
        Request.Filter = "PDF files (*.pdf)|*.pdf|All files (*)|*";
        Request.DefaultExt = "pdf";
        Request.Value = SuggestedFileName(FTitle);
        const TDialogAnswer Answer = DialogService().Show(Request);
        if (Answer.Result != mrOk || Answer.Value.empty())
            ::Abort();
        FileName = Answer.Value;
        FJob->SetFileMode(07777);
    } else {
        // mkstemp creates the spool file and returns an open descriptor, which is closed at once
        // because the job writes by name. FQueue and FCopies are captured for EndDoc.
        const char* Tmp = std::getenv("TMPDIR");
        const std::string Folder = Tmp && *Tmp ? Tmp : "/tmp";
        std::string Pattern = Folder + "/tarnwick-print-XXXXXX";
        const int Handle = ::mkstemp(Pattern.data()); // mode 0600
        if (Handle < 0)
            throw EPrinter("Cannot create a print file in " + Folder + ": " + std::strerror(errno));
        ::close(Handle);
        FileName = FSpoolFile = Pattern;
        FQueue = Entry.Name;
        FCopies = Copies();
        FJob->SetFileMode(0600);
    }
    FJob->SetFileName(FileName);
    FJob->SetTitle(FTitle);
    // If the job fails to start, the spool file is removed. On the dialog path FSpoolFile is
    // empty, so nothing is unlinked.
    try {
        FJob->BeginDoc();
    } catch (...) {
        RemoveSpoolFile();
        throw;
    }
}

void TPrinter::NewPage()
{
    FJob->NewPage();
}

void TPrinter::RemoveSpoolFile()
{
    if (!FSpoolFile.empty())
        ::unlink(FSpoolFile.c_str());
    // Clearing the name means a second call unlinks nothing.
    FSpoolFile.clear();
}

void TPrinter::EndDoc()
{
    CheckPrinting(true);
    // The spool file is this call's from here on: it goes however the call ends.
    struct TSpool {
        std::string Name;
        ~TSpool()
        {
            if (!Name.empty())
                ::unlink(Name.c_str());
        }
    } Spool{FSpoolFile};
    FSpoolFile.clear();
    FJob->EndDoc();
    if (!Spool.Name.empty())
        RunLp(FQueue, Spool.Name);
}

void TPrinter::RunLp(const std::string& Queue, const std::string& FileName)
{
    TLaunch Lp;
    Lp.Argv = {"lp", "-d", Queue, "-t", FTitle, "-n", std::to_string(FCopies), FileName};
    const TRunResult Run = ProcessLauncher().RunAndWait(Lp);
    // If lp could not start, the launch's error number is reported. A started lp that exits
    // non-zero or is killed is reported through LpMessage, which prefers lp's error output.
    if (!Run.Started)
        throw EPrinter(std::string("Cannot start lp: ") + std::strerror(Run.Error));
    if (!WIFEXITED(Run.Status) || WEXITSTATUS(Run.Status) != 0)
        throw EPrinter(LpMessage(Run.Errors, Run.Status));
}

void TPrinter::Abort()
{
    if (!Printing())
        return;
    // The job discards its pages, then the spool file goes; the destructor relies on this
    // sequence.
    FJob->Abort();
    RemoveSpoolFile();
}

bool TPrinter::Printing() const
{
    return FJob->Printing();
}

bool TPrinter::Aborted() const
{
    return FJob->Aborted();
}

int TPrinter::PageNumber() const
{
    return FJob->PageNumber();
}

TCanvas* TPrinter::Canvas()
{
    ApplySettings();
    return FJob->Canvas();
}

HDC TPrinter::Handle()
{
    // The canvas serves as the device context, and going through Canvas applies the current
    // settings first.
    return Canvas();
}

void TPrinter::GetPrinter(std::string& ADevice, std::string& ADriver, std::string& APort,
                          HGLOBAL& ADeviceMode)
{
    TPrinterEntry& Entry = Current();
    ADevice = Entry.Name;
    // The port is "FILE:" for the PDF printer or for print-to-file, otherwise the queue's name.
    // LockMode makes sure the block exists, and the lock is dropped at once because the caller
    // locks it itself. The entry keeps ownership of the handle.
    ADriver = Entry.Queue ? "CUPS" : "PDF";
    APort = !Entry.Queue || FPrintToFile ? FilePort : Entry.Name;
    LockMode(Entry);
    GlobalUnlock(Entry.DeviceMode);
    ADeviceMode = Entry.DeviceMode;
}

void TPrinter::SetPrinter(const std::string& ADevice, const std::string& ADriver,
                          const std::string& APort, HGLOBAL ADeviceMode)
{
    (void)ADriver;
    CheckPrinting(false);
    Load();
    auto Found = std::find_if(FEntries.begin(), FEntries.end(),
                              [&](const TPrinterEntry& E) { return E.Name == ADevice; });
    if (Found == FEntries.end())
        throw EPrinter("Printer selected is not valid");
    const int Index = static_cast<int>(Found - FEntries.begin());
    FIndex = Index;
    // Any other port clears print-to-file.
    FPrintToFile = APort == FilePort;
    TPrinterEntry& Entry = *Found;
    // A different block is copied into the entry's own block, up to sizeof(DEVMODE) bytes, and
    // then freed. A smaller block leaves the remaining fields as they were, and dmSize is reset
    // after the copy. Passing the entry's own handle, as GetPrinter returns it, skips both the
    // copy and the free. A block that cannot be locked is still freed, and the old settings stay.
    if (ADeviceMode && ADeviceMode != Entry.DeviceMode) {
        const void* Given = GlobalLock(ADeviceMode);
        if (Given) {
            DEVMODE* Mode = LockMode(Entry);
            std::memcpy(Mode, Given, std::min(GlobalSize(ADeviceMode), sizeof(DEVMODE)));
            Mode->dmSize = sizeof(DEVMODE);
            GlobalUnlock(Entry.DeviceMode);
            GlobalUnlock(ADeviceMode);
        }
        GlobalFree(ADeviceMode);
    }
    ApplySettings();
}

void TPrinter::SetPageHook(TPrintedPageHook Value)
{
    // The hook sits on the job's drawing device, so it stays for later documents until it is
    // replaced.
    FJob->Device()->SetPageHook(std::move(Value));
}

TPrinter* Printer()
{
    // Made on the first call and destroyed at exit, when its destructor aborts any open document.
    static const std::unique_ptr<TPrinter> Shared = std::make_unique<TPrinter>();
    return Shared.get();
}
