/*
 * Keeps one process-wide queue of posted messages and a pending quit request under a mutex, so any
 * thread may post. Reading, sending and dispatching are checked to run on the user-interface
 * thread. Peek looks at posted messages first (where the input hook may swallow input), then lets
 * sockets and threads poll once, then checks the quit request, and finally hands out paint and
 * due-timer messages, which are made on demand rather than queued. GetMessage repeats Peek and
 * blocks between tries. Posting or quitting from another thread wakes the loop.
 */
#include "platform/ui/queue.h"

#include "platform/loop/pump.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/thread.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Lock guards Posted, QuitPosted, QuitCode, Registered and NextRegistered. LastTime is written
// only in Peek on the user-interface thread, without the lock.
struct TQueueState {
    std::mutex Lock;
    std::deque<TMsg> Posted;
    bool QuitPosted = false;
    int QuitCode = 0;
    DWORD LastTime = 0;
    std::map<std::string, UINT> Registered;
    UINT NextRegistered = 0xC000;
    // Whether a message or the quit request waits, for a look without the lock; set with the
    // lock held by whatever changes them.
    std::atomic<bool> Waiting{false};

    // Called after each change to Posted or QuitPosted; the release store pairs with the acquire
    // load in AnythingQueued.
    void NoteWaiting() { Waiting.store(!Posted.empty() || QuitPosted, std::memory_order_release); }
};

TQueueState& Queue()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static TQueueState& S = *new TQueueState;
    return S;
}

bool InRange(UINT Msg, UINT Min, UINT Max)
{
    // Min and Max both 0 mean no filter.
    return (Min == 0 && Max == 0) || (Msg >= Min && Msg <= Max);
}

bool IsInputMessage(UINT Msg)
{
    // Covers keys, client-area mouse messages, and non-client mouse messages up to the
    // middle-button double click. Only these reach the input hook.
    return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) ||
           (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) ||
           (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

// Takes the first posted message that passes the filter.
bool TakePosted(TMsg& Msg, HWND Wnd, UINT Min, UINT Max, bool Remove)
{
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    for (auto It = Q.Posted.begin(); It != Q.Posted.end(); ++It) {
        // Wnd 0 matches every message, including those posted with hwnd 0. Without Remove, the
        // message stays in place and a copy is returned.
        if ((Wnd == 0 || It->hwnd == Wnd) && InRange(It->message, Min, Max)) {
            Msg = *It;
            if (Remove) {
                Q.Posted.erase(It);
                Q.NoteWaiting();
            }
            return true;
        }
    }
    return false;
}

void Discard(const TMsg& Msg)
{
    // The peeked message is found again by all its fields, since the lock was released in between
    // and its position may have moved. Only the first match is erased; if none remains, nothing
    // happens.
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    for (auto It = Q.Posted.begin(); It != Q.Posted.end(); ++It) {
        if (It->hwnd == Msg.hwnd && It->message == Msg.message && It->wParam == Msg.wParam &&
            It->lParam == Msg.lParam && It->ExtraInfo == Msg.ExtraInfo && It->time == Msg.time) {
            Q.Posted.erase(It);
            Q.NoteWaiting();
            return;
        }
    }
}

// Any program that handles window messages links this file: from then on the loop's waits
// handle them too.
struct TInstallPumpHooks {
    TInstallPumpHooks() { uiloop::InstallPumpHooks(); }
} InstallPumpHooks;

} // namespace

namespace uiloop {

std::function<void()> LoopExceptionHandler;

bool OnUiThread()
{
    return std::this_thread::get_id() == MainThreadID();
}

void CheckThread(const char* What)
{
    if (!OnUiThread())
        throw EWindowError(std::string(What) + " called outside the user-interface thread");
}

void PostFront(const std::vector<TMsg>& Messages)
{
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    // The given messages go ahead of everything queued, keeping their own order.
    Q.Posted.insert(Q.Posted.begin(), Messages.begin(), Messages.end());
    Q.NoteWaiting();
}

bool QuitPending()
{
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    return Q.QuitPosted;
}

bool AnythingQueued()
{
    return Queue().Waiting.load(std::memory_order_acquire);
}

void PostInput(const TMsg& Message)
{
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    Q.Posted.push_back(Message);
    Q.NoteWaiting();
}

} // namespace uiloop

bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // On the user-interface thread, a window that no longer exists or is foreign makes the post
    // fail; other threads skip that check. The time stays 0 until Peek stamps it.
    const bool OnUi = uiloop::OnUiThread();
    if (OnUi && Wnd != 0 && (!IsWindow(Wnd) || IsForeignWindow(Wnd)))
        return false;
    {
        auto& Q = Queue();
        TMsg Message;
        Message.hwnd = Wnd;
        Message.message = Msg;
        Message.wParam = WParam;
        Message.lParam = LParam;
        std::lock_guard<std::mutex> Guard(Q.Lock);
        Q.Posted.push_back(Message);
        Q.NoteWaiting();
    }
    if (!OnUi)
        WakeUp();
    return true;
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    uiloop::CheckThread("SendMessage");
    // An unknown window returns 0 without running the hooks. Otherwise the hooks see the message
    // before the window procedure does.
    const std::shared_ptr<const TWndProc> Proc = uiloop::WindowProcOf(Wnd);
    if (!Proc)
        return 0;
    uiloop::CallWndProcHooks(Wnd, Msg, WParam, LParam);
    return (*Proc)(Wnd, Msg, WParam, LParam);
}

void PostQuitMessage(int ExitCode)
{
    auto& Q = Queue();
    {
        std::lock_guard<std::mutex> Guard(Q.Lock);
        // The quit is a flag, not a queued message, so a second call only replaces the code. Peek
        // reports it only when no posted message passes the filter.
        Q.QuitPosted = true;
        Q.QuitCode = ExitCode;
        Q.NoteWaiting();
    }
    if (!uiloop::OnUiThread())
        WakeUp();
}

bool PeekMessage(TMsg& Msg, HWND Wnd, UINT Min, UINT Max, UINT RemoveFlags)
{
    return uiloop::Peek(Msg, Wnd, Min, Max, RemoveFlags, true);
}

bool uiloop::Peek(TMsg& Msg, HWND Wnd, UINT Min, UINT Max, UINT RemoveFlags, bool Poll,
                  bool HoldPaint)
{
    uiloop::CheckThread("PeekMessage");
    const bool Remove = (RemoveFlags & PM_REMOVE) != 0;
    // With Poll false, Polled starts true and no poll happens. With Poll true, an empty take leads
    // to one PollOnce and, if that returns true, one more look.
    bool Polled = !Poll;
    for (;;) {
        if (TakePosted(Msg, Wnd, Min, Max, Remove)) {
            // A swallowed message leaves the queue even on a peek without PM_REMOVE, and the loop
            // moves on to the next one.
            if (IsInputMessage(Msg.message) && uiloop::InputHookSwallows(Msg, Remove)) {
                if (!Remove)
                    Discard(Msg);
                continue;
            }
            // A message posted without a time gets the time it was taken; only removal updates
            // what GetMessageTime returns.
            if (Msg.time == 0)
                Msg.time = GetTickCount();
            if (Remove) {
                uiloop::NoteMessageTaken(Msg);
                Queue().LastTime = Msg.time;
            }
            return true;
        }
        // Sockets and other threads get their turn before the queue counts as empty.
        if (Polled || !PollOnce())
            break;
        Polled = true;
    }
    auto& Q = Queue();
    {
        std::lock_guard<std::mutex> Guard(Q.Lock);
        if (Q.QuitPosted && InRange(WM_QUIT, Min, Max)) {
            Msg = TMsg();
            Msg.message = WM_QUIT;
            Msg.wParam = static_cast<WPARAM>(Q.QuitCode);
            Msg.time = GetTickCount();
            if (Remove) {
                Q.QuitPosted = false;
                Q.NoteWaiting();
            }
            return true;
        }
    }
    uiloop::BlinkCaretIfDue();
    // WM_PAINT stays until BeginPaint or ValidateRect empties the window's update area.
    if (InRange(WM_PAINT, Min, Max) && uiloop::TakePaint(Wnd, Msg, HoldPaint)) {
        Msg.time = GetTickCount();
        return true;
    }
    if (InRange(WM_TIMER, Min, Max) && uiloop::TakeDueTimer(Wnd, Msg, Remove)) {
        Msg.time = GetTickCount();
        return true;
    }
    return false;
}

bool GetMessage(TMsg& Msg, HWND Wnd, UINT Min, UINT Max)
{
    const bool Filtered = Wnd != 0 || Min != 0 || Max != 0;
    while (!PeekMessage(Msg, Wnd, Min, Max, PM_REMOVE)) {
        // Messages outside the filter must not keep the wait from blocking.
        if (Filtered)
            loopstate::BlockOnce(-1);
        else
            WaitMessage();
    }
    // False only for WM_QUIT, which has been removed by then.
    return Msg.message != WM_QUIT;
}

LRESULT DispatchMessage(const TMsg& Msg)
{
    uiloop::CheckThread("DispatchMessage");
    const std::shared_ptr<const TWndProc> Proc = uiloop::WindowProcOf(Msg.hwnd);
    if (!Proc)
        return 0;
    try {
        return (*Proc)(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
    } catch (const Exception&) {
        if (!uiloop::LoopExceptionHandler)
            throw;
        uiloop::LoopExceptionHandler();
        return 0;
    }
}

UINT RegisterWindowMessage(const std::string& Name)
{
    if (Name.empty())
        return 0;
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    // Names match case-insensitively, so "MyMsg" and "MYMSG" share one id. Ids run from 0xC000 to
    // 0xFFFF; once they are used up, new names get 0, as the empty name does.
    auto Found = Q.Registered.find(LowerCase(Name));
    if (Found != Q.Registered.end())
        return Found->second;
    if (Q.NextRegistered > 0xFFFF)
        return 0;
    const UINT Id = Q.NextRegistered++;
    Q.Registered.emplace(LowerCase(Name), Id);
    return Id;
}

DWORD GetMessageTime()
{
    return Queue().LastTime;
}

int PendingMessageCount()
{
    auto& Q = Queue();
    std::lock_guard<std::mutex> Guard(Q.Lock);
    // Counts posted messages only; a pending quit, paints and timers are not included.
    return static_cast<int>(Q.Posted.size());
}
