// app/filesearch.h: the file-search window: walks a folder tree for one file name on a worker
// thread and lets the user choose one of the hits.
#pragma once

#include "platform/forms/form.h"

#include <mutex>
#include <string>

class TAnimate;
class TBrowseDirectoryDlg;
class TButton;
class TFileIterator;
class TLabel;
class TListBox;
class TPanel;
class TRzLabel;
class TStatusBar;
struct TFileInfo;

// The caller sets StartFolder and TargetName, shows the window modally and on OK takes
// SelectedFile. The window cannot close, nor be freed, before its walk has ended.
class TfrmFileSearch : public TForm {
public:
    explicit TfrmFileSearch(TComponent* AOwner);
    ~TfrmFileSearch() override;

    TPanel* pnlTop = nullptr;
    TLabel* lblSearch = nullptr;
    TRzLabel* lblFileName = nullptr;
    TAnimate* Animate1 = nullptr;
    TButton* btStart = nullptr;
    TButton* btCancel = nullptr;
    TButton* btClose = nullptr;
    TButton* btSource = nullptr;
    TListBox* ListBox = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TFileIterator* Iterator = nullptr;
    TBrowseDirectoryDlg* dlgFolder = nullptr;

    std::string StartFolder = "/";
    std::string TargetName = "foo.exe";
    std::string SelectedFile;
    int FoundCount = 0;

    // From Start until the walk's end has reached this window.
    bool Searching() const { return FSearching; }

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void btStartClick(TObject* Sender);
    void btCancelClick(TObject* Sender);
    void btCloseClick(TObject* Sender);
    void btSourceClick(TObject* Sender);
    void lblFileNameClick(TObject* Sender);
    void ListBoxDblClick(TObject* Sender);
    void SetButtonStates();

private:
    // The iterator's events, on the worker thread: they only queue work for this thread.
    void IteratorActivate(TObject* Sender);
    void IteratorAddFileQuery(TObject* Sender, const std::string& FileName,
                              const TFileInfo& FileInfo, bool& CanAdd);
    void IteratorAddFile(TObject* Sender, const std::string& FileName, const TFileInfo& FileInfo);
    // On this thread, once the worker has ended and every call it queued has run.
    void WalkEnded();
    // Cancels a walk and pumps messages until its end has come.
    void EndWalk();

    bool FSearching = false;
    bool FListSuspended = false;
    std::string FSearchName; // TargetName as the running walk compares it
    // The folder the status bar is to show, and whether a call to show it is queued.
    std::mutex FStatusLock;
    std::string FStatusFolder;
    bool FStatusQueued = false;
};
