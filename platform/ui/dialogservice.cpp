// platform/ui/dialogservice.cpp: the box functions, the built-in service and the scripted one.
#include "platform/ui/dialogservice.h"

#include "platform/ui/messages.h"
#include "platform/ui/shellfolders.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>

namespace {

// A function-local static, so the built-in service is constructed on first use and answers
// whenever no other service is installed.
TDefaultDialogs& BuiltInDialogs()
{
    static TDefaultDialogs Service;
    return Service;
}

// Not owned; null means the built-in service answers. The atomic lets a service be swapped and
// read without a lock.
std::atomic<IDialogService*> InstalledDialogs{nullptr};

// Only the low four bits (MB_TYPEMASK) pick the group, so icon, default-button and modality bits
// are ignored. For example, MB_YESNO | MB_ICONQUESTION (0x24) masks to 0x4 and gives {IDYES,
// IDNO}. Groups 6 to 15 give an empty list, which MessageBox reports as failure with 0.
std::vector<int> MessageBoxButtons(unsigned Flags)
{
    switch (Flags & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {};
    }
}

// mbHelp closes nothing, so it maps to mrNone; DialogButtons never reaches it because its loop
// stops at mbYesToAll.
TModalResult ButtonResult(TMsgDlgBtn Button)
{
    switch (Button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        break;
    }
    return mrNone;
}

// Indexes by value, which works because mrNone through mrYesToAll run 0 to 10 without gaps. For
// example, mrYes is 6 and gives "Yes". Anything outside that range gives "?".
const char* ResultName(int Result)
{
    static const char* const Names[] = {"None", "OK", "Cancel", "Abort",   "Retry",   "Ignore",
                                        "Yes",  "No", "All",    "NoToAll", "YesToAll"};
    if (Result >= 0 && Result < static_cast<int>(std::size(Names)))
        return Names[Result];
    return "?";
}

// Used for the stderr lines of the built-in service and for the texts of script errors.
const char* KindName(TDialogKind Kind)
{
    switch (Kind) {
    case TDialogKind::MessageBox:
        return "MessageBox";
    case TDialogKind::MessageDlg:
        return "MessageDlg";
    case TDialogKind::ShowMessage:
        return "ShowMessage";
    case TDialogKind::InputBox:
        return "InputBox";
    case TDialogKind::InputQuery:
        return "InputQuery";
    case TDialogKind::OpenFile:
        return "OpenFile";
    case TDialogKind::SaveFile:
        return "SaveFile";
    case TDialogKind::Color:
        return "Color";
    case TDialogKind::Font:
        return "Font";
    case TDialogKind::Find:
        return "Find";
    case TDialogKind::Replace:
        return "Replace";
    case TDialogKind::BrowseFolder:
        return "BrowseFolder";
    case TDialogKind::Print:
        return "Print";
    case TDialogKind::PrinterSetup:
        return "PrinterSetup";
    case TDialogKind::PageSetup:
        return "PageSetup";
    case TDialogKind::InsertObject:
        return "InsertObject";
    case TDialogKind::ObjectProperties:
        return "ObjectProperties";
    }
    return "?";
}

// Dialogs that hand back a text (Value) besides the button.
bool IsInput(TDialogKind Kind)
{
    return Kind == TDialogKind::InputBox || Kind == TDialogKind::InputQuery ||
           Kind == TDialogKind::OpenFile || Kind == TDialogKind::SaveFile ||
           Kind == TDialogKind::BrowseFolder;
}

// For these kinds, a scripted answer whose Print.Copies is 0 is given the requested settings back.
bool IsPrinterDialog(TDialogKind Kind)
{
    return Kind == TDialogKind::Print || Kind == TDialogKind::PrinterSetup ||
           Kind == TDialogKind::PageSetup;
}

} // namespace

// Always returns a usable service: the installed one, else the built-in one.
IDialogService& DialogService()
{
    IDialogService* Service = InstalledDialogs.load();
    return Service ? *Service : BuiltInDialogs();
}

// The exchange hands back the replaced service, which TScriptedDialogs keeps so it can restore it
// later.
IDialogService* SetDialogService(IDialogService* Service)
{
    return InstalledDialogs.exchange(Service);
}

std::vector<int> DialogButtons(const TDialogRequest& Request)
{
    switch (Request.Kind) {
    case TDialogKind::MessageBox:
        return MessageBoxButtons(Request.Flags);
    case TDialogKind::MessageDlg: {
        std::vector<int> Result;
        // Walks the enum order, not the set's order, so mbYesNoCancel gives {mrYes, mrNo,
        // mrCancel} whatever order the set was built in.
        for (int Ordinal = mbYes; Ordinal <= mbYesToAll; ++Ordinal)
            if (Request.Buttons.Contains(static_cast<TMsgDlgBtn>(Ordinal)))
                Result.push_back(ButtonResult(static_cast<TMsgDlgBtn>(Ordinal)));
        return Result;
    }
    case TDialogKind::ShowMessage:
        return {mrOk};
    case TDialogKind::InputBox:
    case TDialogKind::InputQuery:
    case TDialogKind::OpenFile:
    case TDialogKind::SaveFile:
    case TDialogKind::Color:
    case TDialogKind::Font:
    case TDialogKind::BrowseFolder:
    case TDialogKind::Print:
    case TDialogKind::PrinterSetup:
    case TDialogKind::PageSetup:
    case TDialogKind::InsertObject:
    case TDialogKind::ObjectProperties:
        return {mrOk, mrCancel};
    case TDialogKind::Find:
    case TDialogKind::Replace:
        // Modeless dialogs have no Cancel here; their closing is reported through OnNotify
        // instead.
        return {mrOk}; // shown
    }
    return {};
}

int DefaultDialogResult(const TDialogRequest& Request)
{
    std::vector<int> Buttons = DialogButtons(Request);
    if (Buttons.empty())
        return mrNone;
    if (Request.Kind == TDialogKind::MessageBox) {
        // MB_DEFBUTTONn sits in bits 8 to 11, so MB_DEFBUTTON2 (0x100) gives index 1.
        // MB_YESNOCANCEL | MB_DEFBUTTON2 yields IDNO. An index past the group falls back to the
        // first button, so MB_OK | MB_DEFBUTTON3 yields IDOK.
        std::size_t Index = (Request.Flags & MB_DEFMASK) >> 8;
        return Index < Buttons.size() ? Buttons[Index] : Buttons.front();
    }
    if (Request.Kind == TDialogKind::MessageDlg) {
        // With mbYesNoCancel there is no OK, so mrYes is returned. With {mbNo, mbCancel} none of
        // these match, and the first button, mrNo, is returned.
        for (TMsgDlgBtn Preferred : {mbOK, mbYes, mbRetry})
            if (Request.Buttons.Contains(Preferred))
                return ButtonResult(Preferred);
    }
    return Buttons.front();
}

TDialogAnswer TDefaultDialogs::Show(const TDialogRequest& Request)
{
    // A common dialog with nobody to ask is cancelled (a modeless one is not shown) rather
    // than answering with a made-up file, colour or font.
    if (Request.Kind >= TDialogKind::OpenFile) {
        // Enum class order makes this cover every kind from OpenFile on, including Find and
        // Replace. Their answer has no Close or Activate, so the caller treats them as not shown.
        std::fprintf(stderr, "[%s] %s -> Cancel\n", KindName(Request.Kind),
                     Request.Caption.c_str());
        TDialogAnswer Cancelled;
        Cancelled.Result = mrCancel;
        return Cancelled;
    }
    TDialogAnswer Answer;
    // Input boxes therefore answer OK with their starting text unchanged.
    Answer.Result = DefaultDialogResult(Request);
    Answer.Value = Request.Value;
    // Prints, for example, "[MessageDlg] Confirm: Save? -> Yes"; the ": " is left out when there
    // is no caption.
    std::fprintf(stderr, "[%s] %s%s%s -> %s\n", KindName(Request.Kind), Request.Caption.c_str(),
                 Request.Caption.empty() ? "" : ": ", Request.Text.c_str(),
                 ResultName(Answer.Result));
    return Answer;
}

// Installs itself during construction. The destructor puts back exactly the service replaced here,
// so nested scripted services must be destroyed in reverse order of creation.
TScriptedDialogs::TScriptedDialogs() : FPrevious(SetDialogService(this)) {}

TScriptedDialogs::~TScriptedDialogs()
{
    SetDialogService(FPrevious);
}

bool IsModelessDialog(TDialogKind Kind)
{
    return Kind == TDialogKind::Find || Kind == TDialogKind::Replace;
}

void TScriptedDialogs::Answer(int Result, std::string Value)
{
    TDialogAnswer Full;
    Full.Result = Result;
    Full.Value = std::move(Value);
    // Copies 0 marks the answer. Show swaps in the request's Print for printer dialogs, while
    // other dialogs never read it.
    Full.Print.Copies = 0; // a printer dialog ends on the settings it was asked with
    FAnswers.push_back(std::move(Full));
}

// Queued unchanged. Its Print.Copies defaults to 1, so a printer dialog ends on the Print given
// here.
void TScriptedDialogs::Answer(TDialogAnswer Full)
{
    FAnswers.push_back(std::move(Full));
}

void TScriptedDialogs::Notify(const TDialogAnswer& Answer)
{
    // Calling this with nothing up is a script error, not a no-op.
    if (!FModelessUp || !FModeless)
        throw EDialogScriptError("No modeless dialog is up to notify");
    // A copy: the handler may show the dialog anew, replacing FModeless.
    TDialogNotifyEvent Handler = FModeless;
    // Cleared before the handler runs, so a handler that shows the dialog again leaves FModelessUp
    // true for the new showing.
    if (Answer.Result != mrOk)
        FModelessUp = false;
    Handler(Answer);
}

TDialogAnswer TScriptedDialogs::Show(const TDialogRequest& Request)
{
    // Every request is recorded first, including modeless and browse ones and those that then
    // throw.
    FCalls.push_back(Request);
    if (IsModelessDialog(Request.Kind)) {
        FModeless = Request.OnNotify;
        FModelessUp = true;
        // Each modeless showing gets a new generation. Close and Activate from an earlier showing
        // then do nothing. Both capture this, so they must not be called once the service is
        // destroyed.
        const int Generation = ++FGeneration;
        TDialogAnswer Shown;
        Shown.Result = mrOk;
        Shown.Value = Request.Value;
        Shown.ReplaceText = Request.ReplaceText;
        Shown.Options = Request.Options;
        // Only while this showing is the one up.
        Shown.Close = [this, Request, Generation] {
            if (!FModelessUp || Generation != FGeneration)
                return;
            TDialogAnswer Closed;
            Closed.Result = mrCancel;
            Closed.Value = Request.Value;
            Closed.ReplaceText = Request.ReplaceText;
            Closed.Options = Request.Options;
            // Closed.Result is mrCancel, so Notify marks the dialog as down before calling the
            // handler.
            Notify(Closed);
        };
        Shown.Activate = [this, Generation] {
            if (FModelessUp && Generation == FGeneration)
                ++FActivations;
        };
        return Shown;
    }
    // The folder browser runs its own callback protocol and button check.
    if (Request.Kind == TDialogKind::BrowseFolder)
        return ShowBrowse(Request);
    // For example, InputBox "Name?". It is used in every error below.
    std::string What = std::string(KindName(Request.Kind)) + " \"" + Request.Text + "\"";
    if (FAnswers.empty())
        throw EDialogScriptError("No scripted answer for " + What);
    // Answers are used first-in, first-out. The answer is consumed even when the checks below then
    // throw.
    TDialogAnswer Answer = std::move(FAnswers.front());
    FAnswers.erase(FAnswers.begin());
    std::vector<int> Buttons = DialogButtons(Request);
    // The answer must be one of the dialog's buttons. For example, IDOK for an MB_YESNO box
    // throws.
    if (std::find(Buttons.begin(), Buttons.end(), Answer.Result) == Buttons.end())
        throw EDialogScriptError("Scripted answer " + std::string(ResultName(Answer.Result)) +
                                 " is not a button of " + What);
    // Only these kinds return text; colour, font and other dialogs answer in their own fields.
    if (!IsInput(Request.Kind))
        Answer.Value.clear();
    if (IsPrinterDialog(Request.Kind) && Answer.Print.Copies == 0)
        Answer.Print = Request.Print;
    // Steps are played in order through the request's OnObjectStep. The states it returns are not
    // kept.
    if (!Answer.ObjectSteps.empty()) {
        if (Request.Kind != TDialogKind::ObjectProperties || !Request.OnObjectStep)
            throw EDialogScriptError("Scripted button presses for " + What +
                                     ", which has no buttons acting at once");
        for (const TObjectDialogStep& Step : Answer.ObjectSteps)
            Request.OnObjectStep(Step);
    }
    return Answer;
}

// The folder-browse dialog on a hidden window of its own that answers the BFFM_ messages as
// the dialog's would: the callback sees BFFM_INITIALIZED, a BFFM_SELCHANGED for the root, for
// each selection it sets and for the scripted answer's folder. OK with an empty Value takes the
// folder highlighted; OK while the callback has it disabled is not an answer this dialog gives.
TDialogAnswer TScriptedDialogs::ShowBrowse(const TDialogRequest& Request)
{
    // Reset so Browsed() reports only this showing.
    FBrowsed = TBrowseRecord();
    // Stays 0 until AllocateHWnd returns. Highlight and the handler capture it by reference, so
    // later calls see the real handle.
    HWND Wnd = 0;
    auto Highlight = [&](const std::string& Path) {
        FBrowsed.Selection = Path;
        if (Request.OnBrowse)
            Request.OnBrowse(Wnd, BFFM_SELCHANGED, Path);
    };
    Wnd = AllocateHWnd([&](TMessage& Message) {
        switch (Message.Msg) {
        case BFFM_SETSTATUSTEXT:
            FBrowsed.StatusText =
                Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "";
            return;
        case BFFM_ENABLEOK:
            FBrowsed.OkEnabled = Message.LParam != 0;
            return;
        case BFFM_SETSELECTION: {
            // A nonzero WParam means LParam is a path string; zero means it is an item ID list,
            // which is converted to a path.
            const std::string Path =
                Message.WParam != 0
                    ? std::string(
                          Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "")
                    : PathFromIDList(reinterpret_cast<LPCITEMIDLIST>(Message.LParam));
            // An empty path leaves the highlight unchanged.
            if (!Path.empty())
                Highlight(Path);
            return;
        }
        default:
            Message.Result = DefWindowProc(Wnd, Message.Msg, Message.WParam, Message.LParam);
        }
    });
    // Releases the window on every exit, including the script errors thrown below.
    struct TRelease {
        HWND Wnd;
        ~TRelease() { DeallocateHWnd(Wnd); }
    } Release{Wnd};
    SetWindowText(Wnd, Request.Caption.empty() ? "Browse for Folder" : Request.Caption);
    // The callback may already send BFFM_SETSELECTION here. If it does, that selection replaces
    // the root highlight below.
    if (Request.OnBrowse)
        Request.OnBrowse(Wnd, BFFM_INITIALIZED, std::string());
    // With nothing selected by the callback, the root is highlighted: Value, or "/" when Value is
    // empty.
    if (FBrowsed.Selection.empty())
        Highlight(Request.Value.empty() ? std::string("/") : Request.Value);

    const std::string What = "BrowseFolder \"" + Request.Text + "\"";
    if (FAnswers.empty())
        throw EDialogScriptError("No scripted answer for " + What);
    TDialogAnswer Answer = std::move(FAnswers.front());
    FAnswers.erase(FAnswers.begin());
    // The browser has only OK and Cancel.
    if (Answer.Result != mrOk && Answer.Result != mrCancel)
        throw EDialogScriptError("Scripted answer " + std::string(ResultName(Answer.Result)) +
                                 " is not a button of " + What);
    if (Answer.Result == mrOk) {
        // For example, with root "/" and answer Value "/home", the callback sees BFFM_SELCHANGED
        // for "/home" and may disable OK in response.
        if (!Answer.Value.empty() && Answer.Value != FBrowsed.Selection)
            Highlight(Answer.Value);
        // Checked after the callback has seen the answer's folder, since it decides whether OK is
        // enabled.
        if (!FBrowsed.OkEnabled)
            throw EDialogScriptError("OK is disabled in " + What);
        // The result is whatever ended up highlighted, which differs from Answer.Value if the
        // callback moved the selection.
        Answer.Value = FBrowsed.Selection;
    } else {
        Answer.Value.clear();
    }
    // Read back from the window, so a SetWindowText from the callback shows up in the record.
    FBrowsed.Caption = GetWindowText(Wnd);
    GetWindowRect(Wnd, FBrowsed.Bounds);
    return Answer;
}

int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::MessageBox;
    Request.Caption = Caption;
    Request.Text = Text;
    Request.Flags = Flags;
    // An unknown button group shows nothing, as the classic call fails with 0.
    if (MessageBoxButtons(Flags).empty())
        return 0;
    // Result is an ID* value here, as MessageBox answers in those.
    return DialogService().Show(Request).Result;
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int HelpCtx)
{
    // Indexed by TMsgDlgType. mtCustom's empty caption stands for the application title.
    static const char* const Captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    TDialogRequest Request;
    Request.Kind = TDialogKind::MessageDlg;
    Request.Caption = DlgType >= mtWarning && DlgType <= mtCustom ? Captions[DlgType] : "";
    Request.Text = Msg;
    Request.DlgType = DlgType;
    Request.Buttons = Buttons;
    Request.HelpCtx = HelpCtx;
    return DialogService().Show(Request).Result;
}

void ShowMessage(const std::string& Msg)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::ShowMessage;
    Request.Text = Msg;
    // Only OK can close it, so the answer is ignored.
    DialogService().Show(Request);
}

std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::InputBox;
    Request.Caption = Caption;
    Request.Text = Prompt;
    Request.Value = Default;
    TDialogAnswer Answer = DialogService().Show(Request);
    // Any result other than mrOk returns Default, even if the answer carried text.
    return Answer.Result == mrOk ? Answer.Value : Default;
}

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::InputQuery;
    Request.Caption = Caption;
    Request.Text = Prompt;
    Request.Value = Value;
    TDialogAnswer Answer = DialogService().Show(Request);
    // Value is written only on OK, so the caller's text survives a cancel.
    if (Answer.Result != mrOk)
        return false;
    Value = Answer.Value;
    return true;
}
