// platform/stdctrls/controlclass.h: what the standard controls' window classes share: their
// registration, the state each of their windows keeps, looked up by handle, and small answers
// several of their procedures give alike.
#pragma once

#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <memory>
#include <string>
#include <unordered_map>

class TFont;

// Registers the class once; later calls do nothing. Cursor: the pointer over the client area.
void RegisterControlClass(const char* ClassName, UINT Style, const TWndProc& WndProc,
                          TCursor Cursor = crArrow);

// WM_GETTEXT's answer: Text copied into the Size bytes at Buffer, cut to fit with its NUL; the
// bytes copied.
LRESULT CopyWindowText(const std::string& Text, WPARAM Size, LPARAM Buffer);

// The height of a line of text in Font (at least 1).
int LineHeight(const TFont* Font);
// The height of a row of text in Font among others, so that the letters of neighbouring rows
// never touch: the line's height, and for a font whose cell keeps no room above its letters (no
// internal leading: its letters may fill the cell) a sixth of that more, at least 2 pixels.
int RowHeight(const TFont* Font);

// The keys that move within a control: the arrows, Page Up and Down, Home and End.
constexpr bool IsMoveKey(WPARAM Key)
{
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR ||
           Key == VK_NEXT || Key == VK_HOME || Key == VK_END;
}

// WM_SETCURSOR of a child that shows Cursor over a part of itself: Over(P) says whether the
// client point P under the pointer is such a part. The parent may choose first, as it may for
// any child; elsewhere DefWindowProc answers.
template <class TOver>
LRESULT AnswerPartCursor(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, TCursor Cursor,
                         TOver&& Over)
{
    TPoint P = GetCursorPos();
    ScreenToClient(Wnd, P);
    if (static_cast<HWND>(WParam) != Wnd ||
        LoWord(static_cast<std::uintptr_t>(LParam)) != HTCLIENT || !Over(P))
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    if (SendMessage(GetParent(Wnd), WM_SETCURSOR, WParam, LParam) == 0)
        SetCursor(Cursor);
    return 1;
}

// Replaces the low word of the window's style, the bits its class gives meaning to, with Bits.
void SetControlStyleBits(HWND Wnd, DWORD Bits);

// The state of each window of a class: made on first use, dropped at WM_NCDESTROY.
template <class TState>
class TWindowStates {
public:
    TState& Of(HWND Wnd)
    {
        auto& Slot = FStates[Wnd];
        if (!Slot)
            Slot = std::make_unique<TState>(Wnd);
        return *Slot;
    }
    TState* Find(HWND Wnd) const
    {
        auto Found = FStates.find(Wnd);
        return Found != FStates.end() ? Found->second.get() : nullptr;
    }
    void Erase(HWND Wnd) { FStates.erase(Wnd); }
    // The class's window procedure: WM_NCCREATE goes to DefWindowProc before any state is made,
    // WM_NCDESTROY drops the state, and every other message goes to the window's state.
    LRESULT Handle(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        if (Msg == WM_NCDESTROY) {
            Erase(Wnd);
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        }
        if (Msg == WM_NCCREATE)
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        return Of(Wnd).Handle(Msg, WParam, LParam);
    }

private:
    std::unordered_map<HWND, std::unique_ptr<TState>> FStates;
};
