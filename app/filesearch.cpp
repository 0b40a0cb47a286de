// app/filesearch.cpp: the file-search window. The iterator's events run on its worker thread and
// only queue their work for this thread, in order; the walk's end is taken from the worker's
// own end, when the iterator is idle again and everything it queued has run.
#include "app/filesearch.h"

#include "app/ruledialog.h"
#include "controls/decor/rzlabel.h"
#include "desktop/browsedr.h"
#include "desktop/fileiterator.h"
#include "platform/gfx/color.h"
#include "platform/loop/wait.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/thread.h"
#include "platform/stdctrls/animate.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"

using namespace ruledialog;

// Lays out the window at fixed pixel positions and routes every control and iterator event to a
// member through a lambda holding this, so the window must outlive any walk. FSearching starts
// false, so the closing SetButtonStates call leaves Start, Close and Source enabled and Cancel
// disabled.
TfrmFileSearch::TfrmFileSearch(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmFileSearch");
    SetCaption("File Search");
    SetPosition(poScreenCenter);
    SetClientWidth(520);
    SetClientHeight(340);
    ruledialog::KeepLaidOutSize(this);

    pnlTop = Place<TPanel>(this, "pnlTop", 0, 0, 520, 100);
    pnlTop->SetAlign(alTop);
    pnlTop->SetCaption("");
    lblSearch = Place<TLabel>(this, pnlTop, "lblSearch", 12, 12, 70, 18);
    lblSearch->SetCaption("File Search:");
    lblFileName = Place<TRzLabel>(this, pnlTop, "lblFileName", 86, 12, 200, 18);
    lblFileName->SetCursor(crHandPoint);
    lblFileName->SetFlyByColor(clLime);
    lblFileName->SetFlyByEnabled(true);
    lblFileName->OnClick = [this](TObject* Sender) { lblFileNameClick(Sender); };
    Animate1 = Place<TAnimate>(this, pnlTop, "Animate1", 12, 36, 80, 50);
    Animate1->SetCommonAVI(aviFindFile);
    btStart = Place<TButton>(this, pnlTop, "btStart", 300, 8, 100, 26);
    btStart->SetCaption("&Start search");
    btStart->SetDefault(true);
    btStart->OnClick = [this](TObject* Sender) { btStartClick(Sender); };
    btCancel = Place<TButton>(this, pnlTop, "btCancel", 408, 8, 100, 26);
    btCancel->SetCaption("Cancel");
    btCancel->OnClick = [this](TObject* Sender) { btCancelClick(Sender); };
    btClose = Place<TButton>(this, pnlTop, "btClose", 408, 40, 100, 26);
    btClose->SetCaption("&Close");
    // Close ends a modal show with mrOk and also answers the Escape key. Its click first copies
    // the list's selection into SelectedFile, so with nothing chosen the caller gets OK and an
    // empty SelectedFile.
    btClose->SetModalResult(mrOk);
    btClose->SetCancel(true);
    btClose->OnClick = [this](TObject* Sender) { btCloseClick(Sender); };
    btSource = Place<TButton>(this, pnlTop, "btSource", 100, 70, 408, 24);
    btSource->OnClick = [this](TObject* Sender) { btSourceClick(Sender); };

    StatusBar1 = Place<TStatusBar>(this, "StatusBar1", 0, 320, 520, 20);
    StatusBar1->SetSimplePanel(true);
    ListBox = Place<TListBox>(this, "ListBox", 0, 100, 520, 220);
    ListBox->SetAlign(alClient);
    ListBox->OnDblClick = [this](TObject* Sender) { ListBoxDblClick(Sender); };

    Iterator = new TFileIterator(this);
    Iterator->SetName("Iterator");
    Iterator->SetOptions({fiPath, fiDetails, fiRecurseFolders});
    Iterator->OnActivate = [this](TObject* Sender) { IteratorActivate(Sender); };
    Iterator->OnAddFileQuery = [this](TObject* Sender, const std::string& FileName,
                                      const TFileInfo& FileInfo, bool& CanAdd) {
        IteratorAddFileQuery(Sender, FileName, FileInfo, CanAdd);
    };
    Iterator->OnAddFile = [this](TObject* Sender, const std::string& FileName,
                                 const TFileInfo& FileInfo) {
        IteratorAddFile(Sender, FileName, FileInfo);
    };

    dlgFolder = new TBrowseDirectoryDlg(this);
    dlgFolder->SetName("dlgFolder");
    dlgFolder->SetTitle("Select starting drive/folder");
    dlgFolder->SetCaption("Select starting drive/folder");

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    SetButtonStates();
}

TfrmFileSearch::~TfrmFileSearch()
{
    // The worker's queued calls and its end refer to this window.
    EndWalk();
}

// Enablement follows from FSearching alone, and while a walk runs only Cancel is usable. Once the
// list holds a hit, Close reads "Select". Nothing in this file renames it back, even when a later
// walk clears the list.
void TfrmFileSearch::SetButtonStates()
{
    const bool Idle = !FSearching;
    btStart->SetEnabled(Idle);
    btClose->SetEnabled(Idle);
    btSource->SetEnabled(Idle);
    btCancel->SetEnabled(!Idle);
    if (ListBox->Items()->Count() > 0)
        btClose->SetCaption("Select");
}

// Showing the window starts a walk at once with the caller's StartFolder and TargetName. With an
// empty StartFolder the error box appears instead.
void TfrmFileSearch::FormShow(TObject* Sender)
{
    lblFileName->SetCaption(TargetName);
    btStartClick(Sender);
}

// A second Start during a walk is ignored. FSearchName is copied before the worker starts, so
// renaming the target during a walk leaves the running comparison unchanged.
void TfrmFileSearch::btStartClick(TObject*)
{
    if (FSearching)
        return;
    if (StartFolder.empty()) {
        MessageDlg("Invalid Source", mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    Iterator->SetRootFolder(StartFolder);
    btSource->SetCaption("Source: " + StartFolder);
    FSearchName = TargetName;
    FSearching = true;
    // The walk counts as running from here, so a Cancel before the worker starts holds.
    auto* Walker = new TFileIteratorThread(Iterator, true);
    // OnTerminate is set before Start, so the worker's end cannot be missed.
    Walker->OnTerminate = [this](TObject*) { WalkEnded(); };
    Walker->Start();
    SetButtonStates();
}

// Cancel only asks the iterator to stop. FSearching stays true until WalkEnded, so the buttons
// keep their running state until the worker's end arrives.
void TfrmFileSearch::btCancelClick(TObject*)
{
    Iterator->Cancel();
    SetButtonStates();
}

void TfrmFileSearch::btCloseClick(TObject* Sender)
{
    ListBoxDblClick(Sender);
    SetModalResult(mrOk);
}

void TfrmFileSearch::btSourceClick(TObject*)
{
    dlgFolder->SetSelection(StartFolder);
    if (dlgFolder->Execute())
        StartFolder = dlgFolder->Selection();
    btSource->SetCaption("Source: " + StartFolder);
}

// An empty answer keeps the current name. A new name takes effect at the next Start.
void TfrmFileSearch::lblFileNameClick(TObject*)
{
    const std::string Name =
        InputBox("Filename search", "Filename to search (no wildcards allowed):", "");
    if (Name.empty())
        return;
    TargetName = Name;
    lblFileName->SetCaption(Name);
}

// SelectedFile is cleared first, so with no row selected it stays empty and the window stays open.
void TfrmFileSearch::ListBoxDblClick(TObject*)
{
    SelectedFile.clear();
    const int Index = ListBox->ItemIndex();
    if (Index < 0)
        return;
    SelectedFile = ListBox->Items()->Strings(Index);
    SetModalResult(mrOk);
}

// Closing is always allowed, but only after any walk has ended, so no queued call or OnTerminate
// reaches a closed window.
void TfrmFileSearch::FormCloseQuery(TObject*, bool& CanClose)
{
    EndWalk();
    CanClose = true;
}

// Called from close and from the destructor, and it returns at once when no walk runs. After
// cancelling, CheckSynchronize runs queued calls directly, waiting up to a second each round,
// until WalkEnded clears FSearching.
void TfrmFileSearch::EndWalk()
{
    if (!FSearching)
        return;
    Iterator->Cancel();
    WaitUntil([this] { return !FSearching; });
    // A quit request ends the pumping; the walk's end still arrives through the call queue.
    while (FSearching)
        CheckSynchronize(1000);
}

// Queued calls run in order, so this reset runs before any hit queued after it. FListSuspended
// records the BeginUpdate so that WalkEnded pairs it with exactly one EndUpdate. FoundCount is
// reset here, once per walk.
void TfrmFileSearch::IteratorActivate(TObject*)
{
    TThread::Queue(nullptr, [this] {
        ListBox->Items()->Clear();
        ListBox->Items()->BeginUpdate();
        FListSuspended = true;
        FoundCount = 0;
        SetButtonStates();
        Animate1->SetActive(true);
    });
}

// Runs for each file the walk meets. At most one status call is queued at a time: if 500 files
// pass before this thread runs it, the bar shows only the last one's folder. The call clears
// FStatusQueued under the lock it reads with, so the next file queues a fresh call.
void TfrmFileSearch::IteratorAddFileQuery(TObject*, const std::string& FileName, const TFileInfo&,
                                          bool& CanAdd)
{
    bool Queue = false;
    {
        std::lock_guard<std::mutex> L(FStatusLock);
        FStatusFolder = ExtractFileDir(FileName);
        Queue = !FStatusQueued;
        FStatusQueued = true;
    }
    // One call at a time shows the latest folder, however many files pass meanwhile.
    if (Queue)
        TThread::Queue(nullptr, [this] {
            std::string Folder;
            {
                std::lock_guard<std::mutex> L(FStatusLock);
                Folder = FStatusFolder;
                FStatusQueued = false;
            }
            StatusBar1->SetSimpleText(Folder);
        });
    // The match ignores case and folder. "/usr/bin/Foo.EXE" passes for FSearchName "foo.exe",
    // while "foo.exe.bak" does not.
    CanAdd = AnsiSameText(ExtractFileName(FileName), FSearchName);
}

void TfrmFileSearch::IteratorAddFile(TObject*, const std::string& FileName, const TFileInfo&)
{
    // FileName is copied into the call, since the reference given to the event need not outlive
    // it. Each hit raises FoundCount and lets SetButtonStates rename Close to Select.
    TThread::Queue(nullptr, [this, FileName] {
        ListBox->Items()->Add(FileName);
        ++FoundCount;
        SetButtonStates();
    });
}

// Clearing FSearching first ends EndWalk's loops and lets SetButtonStates restore the idle
// buttons. If Activate was never raised, FListSuspended is false and the list is left alone. With
// three hits the status reads "Files found: 3", and the first hit is selected so Select returns it
// without a click.
void TfrmFileSearch::WalkEnded()
{
    FSearching = false;
    if (FListSuspended) {
        FListSuspended = false;
        ListBox->Items()->EndUpdate();
    }
    SetButtonStates();
    Animate1->SetActive(false);
    Application->ProcessMessages();
    StatusBar1->SetSimpleText("Files found: " + std::to_string(FoundCount));
    if (ListBox->Items()->Count() > 0)
        ListBox->SetItemIndex(0);
}
