/*
 * Keeps one chain of hook procedures per kind (WH_CALLWNDPROC, WH_MOUSE, WH_KEYBOARD), newest
 * first, and runs them from the message loop. CallChain copies a chain into a pass and calls only
 * its first live hook. That hook goes on to the next one by calling CallNextHookEx, which finds
 * its pass among those running and resumes after the current index. InputHookSwallows reports
 * whether a mouse or keyboard chain answered non-zero.
 */
#include "platform/ui/hooks.h"

#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Shared, so that a running pass's snapshot keeps a hook alive and still sees its Removed flag
// after UnhookWindowsHookEx has erased it from the chain.
struct THook {
    HHOOK Handle;
    int Kind;
    THookProc Proc;
    bool Removed = false;
};
using THookList = std::vector<std::shared_ptr<THook>>;

// One running pass over a chain; CallNextHookEx continues it.
struct TPass {
    THookList Snapshot;
    std::size_t Index = 0;
};

struct THookState {
    std::map<int, THookList> Chains; // newest first
    // Passes in progress, innermost last; a hook that sends a message can start a nested pass.
    std::vector<TPass*> Running;
    HHOOK LastHandle = 0;
};

THookState& Hooks()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static THookState& S = *new THookState;
    return S;
}

// Calls the first hook from Start on that is not removed and returns its answer; 0 when none is
// left. Index points at that hook during the call, so that CallNextHookEx knows where to go on,
// and it is restored afterwards for an outer resumption of the same pass.
LRESULT RunFrom(TPass& Pass, std::size_t Start, int Code, WPARAM WParam, LPARAM LParam)
{
    for (std::size_t I = Start; I < Pass.Snapshot.size(); ++I) {
        if (Pass.Snapshot[I]->Removed)
            continue;
        const std::size_t Saved = Pass.Index;
        Pass.Index = I;
        const LRESULT Result = Pass.Snapshot[I]->Proc(Code, WParam, LParam);
        Pass.Index = Saved;
        return Result;
    }
    return 0;
}

LRESULT CallChain(int Kind, int Code, WPARAM WParam, LPARAM LParam)
{
    auto& S = Hooks();
    auto Found = S.Chains.find(Kind);
    if (Found == S.Chains.end() || Found->second.empty())
        return 0;
    TPass Pass;
    Pass.Snapshot = Found->second;
    S.Running.push_back(&Pass);
    // Pops the pass even when a hook throws, so Running never keeps a pointer to a pass that has
    // ended.
    struct TPop {
        ~TPop() { Hooks().Running.pop_back(); }
    } Pop;
    return RunFrom(Pass, 0, Code, WParam, LParam);
}

} // namespace

HHOOK SetWindowsHookEx(int IdHook, THookProc Proc)
{
    uiloop::CheckThread("SetWindowsHookEx");
    if (!Proc || (IdHook != WH_CALLWNDPROC && IdHook != WH_MOUSE && IdHook != WH_KEYBOARD))
        return 0;
    auto& S = Hooks();
    // Handles count up from 1, so 0 stays free as the failure value.
    auto Hook = std::make_shared<THook>(THook{++S.LastHandle, IdHook, std::move(Proc)});
    auto& Chain = S.Chains[IdHook];
    Chain.insert(Chain.begin(), Hook);
    return Hook->Handle;
}

bool UnhookWindowsHookEx(HHOOK Hook)
{
    for (auto& Entry : Hooks().Chains) {
        auto& Chain = Entry.second;
        auto It = std::find_if(Chain.begin(), Chain.end(),
                               [&](const std::shared_ptr<THook>& H) { return H->Handle == Hook; });
        if (It != Chain.end()) {
            (*It)->Removed = true;
            Chain.erase(It);
            return true;
        }
    }
    return false;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam)
{
    auto& Running = Hooks().Running;
    for (auto It = Running.rbegin(); It != Running.rend(); ++It) {
        TPass& Pass = **It;
        // The search goes from the innermost pass outwards by the running hook's handle; a handle
        // of 0 continues the innermost pass. E.g. with hooks A (newest) and B, A runs at index 0;
        // its call here runs B at index 1; B's call runs past the end and gets 0.
        if (Pass.Snapshot[Pass.Index]->Handle == Hook || Hook == 0)
            return RunFrom(Pass, Pass.Index + 1, Code, WParam, LParam);
    }
    return 0;
}

namespace uiloop {

void CallWndProcHooks(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TCWPStruct Info;
    Info.lParam = LParam;
    Info.wParam = WParam;
    Info.message = Msg;
    Info.hwnd = Wnd;
    CallChain(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&Info));
}

bool InputHookSwallows(const TMsg& Msg, bool Remove)
{
    // HC_NOREMOVE tells the hooks that the message is only being looked at and stays in the queue.
    const int Code = Remove ? HC_ACTION : HC_NOREMOVE;
    const bool NonClient = Msg.message >= WM_NCMOUSEMOVE && Msg.message <= WM_NCMBUTTONDBLCLK;
    if ((Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST) || NonClient) {
        TMouseHookStruct Info;
        Info.pt = Msg.pt;
        Info.hwnd = Msg.hwnd;
        // Non-client messages carry the hit-test code in wParam (see PostMouseAt in input.cpp), so
        // it is passed on; client messages report HTCLIENT.
        Info.wHitTestCode = NonClient ? static_cast<UINT>(Msg.wParam) : UINT(HTCLIENT);
        return CallChain(WH_MOUSE, Code, Msg.message, reinterpret_cast<LPARAM>(&Info)) != 0;
    }
    if (Msg.message == WM_KEYDOWN || Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYDOWN ||
        Msg.message == WM_SYSKEYUP)
        return CallChain(WH_KEYBOARD, Code, Msg.wParam, Msg.lParam) != 0;
    return false;
}

} // namespace uiloop
