// dataaware/grid/wwexportoptions.cpp: the export settings, the export's run (the file rewritten
// whole, the grid's place kept) and the clipboard.
#include "dataaware/grid/wwexportoptions.h"

#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexporthtml.h"
#include "dataaware/grid/wwexportsylk.h"
#include "dataaware/grid/wwexporttext.h"
#include "dataaware/grid/wwexportwalk.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/files.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"

#include <cstring>
#include <memory>

namespace {

// Each text goes straight into the stream as its bytes, with no terminator; this sink is used when
// the export goes to a file.
class TStreamSink : public TwwExportSink {
public:
    explicit TStreamSink(TStream& Stream) : FStream(Stream) {}
    void Write(const std::string& Text) override
    {
        FStream.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    }

private:
    TStream& FStream;
};

// Every text is appended to Whole in order, so the clipboard can be given the whole export at
// once.
class TTextSink : public TwwExportSink {
public:
    void Write(const std::string& Text) override { Whole += Text; }
    std::string Whole;
};

// The grid's current record and its row, taken before the walk and given back after it.
class TGridPlace {
public:
    // Controls are disabled before the bookmark is taken; if GetBookmark raises, they are enabled
    // again before the error passes on, because no Restore follows a constructor that throws. FRow
    // is the record's row within the link's buffered window.
    explicit TGridPlace(TwwDBGrid& Grid) : FGrid(Grid), FSet(Grid.DataLink()->DataSet())
    {
        FSet->DisableControls();
        FRow = Grid.DataLink()->ActiveRecord();
        try {
            FMark = FSet->GetBookmark();
        } catch (...) {
            FSet->EnableControls();
            throw;
        }
    }
    TGridPlace(const TGridPlace&) = delete;
    TGridPlace& operator=(const TGridPlace&) = delete;

    void Restore()
    {
        // Release runs on both paths, so the bookmark is freed and controls are enabled even when
        // GotoBookmark raises.
        try {
            FSet->GotoBookmark(FMark);
        } catch (...) {
            Release();
            throw;
        }
        Release();
        // The record goes back to its row: moving away by as many rows as lie between the row
        // and the window's edge, and back, lays the window out around it again.
        const int Now = FGrid.DataLink()->ActiveRecord();
        // With FRow 3 and 10 buffered rows, a record now shown above its row (Now 1) gives Away
        // -3, and one shown below it (Now 7) gives 10 - 3 - 1 = 6.
        const int Away = Now < FRow ? -FRow : FGrid.DataLink()->BufferCount() - FRow - 1;
        if (Now != FRow && Away != 0) {
            const int Moved = FSet->MoveBy(Away);
            // Moving back by Moved rather than by -Away returns to the same record even when the
            // data set's first or last record stopped the move short.
            FSet->MoveBy(-Moved);
        }
    }

private:
    void Release()
    {
        FSet->FreeBookmark(FMark);
        FSet->EnableControls();
    }

    TwwDBGrid& FGrid;
    TDataSet* FSet;
    TBookmark FMark = nullptr;
    int FRow = 0;
};

// A global block holding Data and a NUL; 0 when it cannot be had.
HGLOBAL BlockOf(const std::string& Data)
{
    // Data.size() + 1 bytes leave room for the NUL that c_str supplies and the memcpy copies.
    const HGLOBAL Block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, Data.size() + 1);
    if (Block == 0)
        return 0;
    std::memcpy(GlobalLock(Block), Data.c_str(), Data.size() + 1);
    GlobalUnlock(Block);
    return Block;
}

// Plain text and, under Format, the block; an allocation failure leaves the clipboard cleared.
void PutOnClipboard(const std::string& Text, UINT Format, const std::string& Data)
{
    // The clipboard is closed on every path: after a failed allocation, where it stays cleared and
    // an error dialog is shown, after an exception, and after success. Plain text goes in next to
    // the format block.
    TClipboard* Board = Clipboard();
    Board->Open();
    try {
        Board->Clear();
        const HGLOBAL Block = BlockOf(Data);
        if (Block == 0) {
            Board->Close();
            MessageDlg("Global Alloc failed!", mtError, TMsgDlgButtons{mbOK}, 0);
            return;
        }
        Board->SetAsText(Text);
        Board->SetAsHandle(Format, Block);
    } catch (...) {
        Board->Close();
        throw;
    }
    Board->Close();
}

} // namespace

TwwExportOptions::TwwExportOptions(TComponent* Grid) : FGrid(Grid) {}

TwwExportOptions::~TwwExportOptions() = default;

void TwwExportOptions::Assign(const TPersistent* Source)
{
    // A source that is not a TwwExportOptions goes to the base Assign. FGrid is not copied, so the
    // target keeps its own owner.
    const auto* From = dynamic_cast<const TwwExportOptions*>(Source);
    if (From == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FExportType = From->FExportType;
    FDelimiter = From->FDelimiter;
    FFileName = From->FFileName;
    FOptions = From->FOptions;
    FTitleName = From->FTitleName;
    FOutputWidthinTwips = From->FOutputWidthinTwips;
    FHTMLBorderWidth = From->FHTMLBorderWidth;
}

std::string TwwExportOptions::EffectiveFileName() const
{
    // An empty name is returned as it is at design time or when there is no Application. Otherwise
    // ExtractFileName drops the directory and the extension is replaced, so a program named
    // Report.exe gives the relative name Report.txt.
    if (!FFileName.empty() || (FGrid != nullptr && FGrid->ComponentState().Contains(csDesigning)) ||
        Application == nullptr)
        return FFileName;
    return ChangeFileExt(ExtractFileName(Application->ExeName()), "") + ".txt";
}

std::string TwwExportOptions::QuoteField(const std::string& Value)
{
    // This is virtual, and the text writer reaches it through the lambda in Save, so a derived
    // class can change the quoting of text exports.
    return wwexport::QuoteText(Value, FOptions, FDelimiter, FExportType);
}

void TwwExportOptions::Save()
{
    const bool ToClipboard = FOptions.Contains(esoClipboard);
    // The new file replaces the old one only when the export is complete.
    std::unique_ptr<TAtomicFileStream> File;
    // The file is created before the grid is looked at, so a creation error is raised before
    // anything is exported.
    if (!ToClipboard)
        File = std::make_unique<TAtomicFileStream>(EffectiveFileName());
    auto* Grid = dynamic_cast<TwwDBGrid*>(FGrid);
    const bool Linked = Grid != nullptr && Grid->DataSource() != nullptr &&
                        Grid->DataSource()->DataSet() != nullptr && Grid->DataLink()->Active();
    // Without an active data link a file export still commits, leaving a file with nothing
    // written, and a clipboard export leaves the clipboard untouched.
    if (!Linked) {
        if (File)
            File->Commit();
        return;
    }
    const TwwExportSettings Settings = ExportSettingsOf(*Grid, *this);
    std::unique_ptr<TwwExportWriter> Writer;
    // wwgetXML gets no writer, so nothing is walked and the file or clipboard receives no data.
    switch (FExportType) {
    case wwgetTxt:
        Writer = std::make_unique<TwwTextExportWriter>(
            Settings, [this](const std::string& Value) { return QuoteField(Value); });
        break;
    case wwgetHTML:
        Writer = std::make_unique<TwwHtmlExportWriter>(Settings);
        break;
    case wwgetSYLK:
        Writer = std::make_unique<TwwSylkExportWriter>(Settings);
        break;
    case wwgetXML:
        break;
    }
    TTextSink Memory;
    std::unique_ptr<TStreamSink> ToFile;
    if (File)
        ToFile = std::make_unique<TStreamSink>(*File);
    TwwExportSink& Out = ToFile ? static_cast<TwwExportSink&>(*ToFile) : Memory;
    if (Writer) {
        TGridPlace Place(*Grid);
        try {
            // If the walk fails, the grid's place is put back before the error is rethrown, and
            // File is not committed on this path.
            RunExportWalk(*Grid, Settings, *Writer, Out);
        } catch (...) {
            try {
                Place.Restore();
            } catch (...) {
                // The walk's failure is the one reported.
            }
            throw;
        }
        Place.Restore();
    }
    if (File) {
        File->Commit();
        return;
    }
    // Only clipboard exports reach this point: text as plain text, HTML as plain text plus the
    // registered HTML Format data, SYLK as the same text under CF_SYLK, and XML only clears the
    // clipboard.
    switch (FExportType) {
    case wwgetTxt:
        Clipboard()->Open();
        Clipboard()->Clear();
        Clipboard()->SetAsText(Memory.Whole);
        Clipboard()->Close();
        break;
    case wwgetHTML:
        PutOnClipboard(Memory.Whole, RegisterClipboardFormat("HTML Format"),
                       wwexport::HtmlClipboardData(Memory.Whole));
        break;
    case wwgetSYLK:
        PutOnClipboard(Memory.Whole, CF_SYLK, Memory.Whole);
        break;
    case wwgetXML:
        Clipboard()->Open();
        Clipboard()->Clear();
        Clipboard()->Close();
        break;
    }
}
