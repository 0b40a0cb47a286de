// tests/platform/richtext/richeditwindowtest.h: a rich-edit window on a parent that keeps the
// notifications it receives (copied while they are alive), for the window class's tests.
#pragma once

#include "platform/gfx/fontengine.h"
#include "platform/richtext/richedit.h"
#include "platform/richtext/richeditwindow.h"
#include "platform/rtl/modules.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/uitest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Code is set for every notification; Range, Msg and Rect are filled only for the codes Notify
// copies them from, and keep what they were given otherwise.
struct TNotified {
    UINT Code = 0;
    CHARRANGE Range;
    UINT Msg = 0; // EN_LINK and EN_PROTECTED: the message behind them
    TRect Rect;   // EN_REQUESTRESIZE
};

class RichEditWindowTest : public ::testing::Test {
protected:
    // The parent's handler is installed before Make creates the edit, so notifications and
    // EN_CHANGE commands sent while the window is being created are already recorded in Notes and
    // Changes.
    void SetUp() override
    {
        SetDeterministicFontMetrics(true);
        EnsureRichEditLibraries();
        Library = LoadLibrary(RichEdit20LibraryName);
        // The library is loaded before Make, because Make creates a window of the class that Edit
        // is made from.
        ASSERT_GE(Library, HINSTANCE_ERROR);
        Parent.OnMessage = [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            // EN_CHANGE arrives as a WM_COMMAND with the code in the high word of WParam, not as
            // WM_NOTIFY, so it is counted here rather than in Notes.
            if (Msg == WM_COMMAND && HiWord(WParam) == EN_CHANGE)
                Changes++;
            if (Msg == WM_NOTIFY)
                return Notify(reinterpret_cast<const NMHDR*>(LParam));
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        };
        Edit = Make(RichEditClassName);
    }
    // A test may destroy Edit itself, so it is destroyed here only if it still exists. The window
    // goes before the library is freed, and the metrics are restored last.
    void TearDown() override
    {
        if (IsWindow(Edit))
            DestroyWindow(Edit);
        FreeLibrary(Library);
        SetDeterministicFontMetrics(false);
    }

    // Windows made here are 400 by 200 children of the 500 by 300 parent, so they fit inside it.
    // Tests can pass another class name or style to compare against Edit.
    HWND Make(const char* ClassName, DWORD Style = ES_MULTILINE)
    {
        return CreateWindowEx(0, ClassName, "", WS_CHILD | WS_VISIBLE | Style, 0, 0, 400, 200,
                              Parent.Handle);
    }

    // The notification structure is copied field by field into a TNotified, because Header points
    // at data owned by the sender for the length of the message only.
    LRESULT Notify(const NMHDR* Header)
    {
        TNotified N;
        N.Code = Header->code;
        switch (Header->code) {
        case EN_SELCHANGE:
            N.Range = reinterpret_cast<const SELCHANGE*>(Header)->chrg;
            break;
        case EN_LINK:
            N.Range = reinterpret_cast<const ENLINK*>(Header)->chrg;
            N.Msg = reinterpret_cast<const ENLINK*>(Header)->msg;
            break;
        case EN_PROTECTED:
            N.Range = reinterpret_cast<const ENPROTECTED*>(Header)->chrg;
            N.Msg = reinterpret_cast<const ENPROTECTED*>(Header)->msg;
            break;
        case EN_REQUESTRESIZE:
            N.Rect = reinterpret_cast<const REQRESIZE*>(Header)->rc;
            break;
        default:
            break;
        }
        Notes.push_back(N);
        // Only EN_PROTECTED takes an answer: RefuseProtected's value goes back to the edit, and 0
        // lets the protected change happen.
        return Header->code == EN_PROTECTED ? RefuseProtected : 0;
    }
    // Returns the notifications that have the given code, in the order they arrived.
    std::vector<TNotified> Only(UINT Code) const
    {
        std::vector<TNotified> Out;
        for (const TNotified& N : Notes)
            if (N.Code == Code)
                Out.push_back(N);
        return Out;
    }

    LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0)
    {
        return SendMessage(Edit, Msg, WParam, LParam);
    }
    void SetText(const std::string& Text)
    {
        Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    }
    std::string Text() { return GetWindowText(Edit); }
    void Select(LONG Start, LONG End)
    {
        CHARRANGE R{Start, End};
        Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&R));
    }
    CHARRANGE Selection()
    {
        CHARRANGE R;
        Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&R));
        return R;
    }
    // The buffer holds End - Start characters plus room for the terminator, and is prefilled with
    // '#'. Only the N characters that EM_GETTEXTRANGE reports are returned, so the filler never
    // reaches the result. For Range(2, 5) the buffer is 4 bytes long and at most 3 of them are
    // returned.
    std::string Range(LONG Start, LONG End)
    {
        std::vector<char> Buffer(static_cast<std::size_t>(End - Start) + 1, '#');
        TEXTRANGE R;
        R.chrg = {Start, End};
        R.lpstrText = Buffer.data();
        const auto N = Send(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&R));
        return std::string(Buffer.data(), static_cast<std::size_t>(N));
    }

    HMODULE Library = 0;
    TRecordingWindow Parent{WS_POPUP, 0, "TRichEditParent", "", 0, 0, TRect{0, 0, 500, 300}};
    HWND Edit = 0;
    int Changes = 0;
    std::vector<TNotified> Notes;
    LRESULT RefuseProtected = 0;
};

// A stream callback over a string: streaming in hands it out in pieces of at most Piece bytes,
// streaming out appends to it; FailAfter calls it answers Error.
struct TCallbackStream {
    std::string Data;
    std::size_t Read = 0;
    std::size_t Piece = 1 << 20;
    int Calls = 0;
    int FailAfter = -1;
    DWORD Error = 7;
    std::vector<LONG> Requests;

    // Size is recorded before the failure check, so refused calls show up in Requests as well.
    // Calls only advances once FailAfter is 0 or more. With FailAfter 2, the first two calls
    // succeed and the third returns Error. N is capped by Piece, by Size and by what is left to
    // read. With 5 bytes and a Piece of 2 the calls give 2, 2, 1 and then 0, which ends the data.
    static DWORD In(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done)
    {
        auto* S = reinterpret_cast<TCallbackStream*>(Cookie);
        S->Requests.push_back(Size);
        if (S->FailAfter >= 0 && S->Calls++ >= S->FailAfter)
            return S->Error;
        const std::size_t N =
            std::min({S->Piece, static_cast<std::size_t>(Size), S->Data.size() - S->Read});
        std::memcpy(Buffer, S->Data.data() + S->Read, N);
        S->Read += N;
        *Done = static_cast<LONG>(N);
        return 0;
    }
    // Every byte offered is taken, so Done always equals Size unless the call is refused.
    static DWORD Out(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done)
    {
        auto* S = reinterpret_cast<TCallbackStream*>(Cookie);
        S->Requests.push_back(Size);
        if (S->FailAfter >= 0 && S->Calls++ >= S->FailAfter)
            return S->Error;
        S->Data.append(reinterpret_cast<const char*>(Buffer), static_cast<std::size_t>(Size));
        *Done = Size;
        return 0;
    }
    // Only the cookie and the callback are set. The cookie is this object's address, so it must
    // outlive any streaming that uses the EDITSTREAM returned.
    EDITSTREAM For(bool In_)
    {
        EDITSTREAM E;
        E.dwCookie = reinterpret_cast<std::uintptr_t>(this);
        E.pfnCallback = In_ ? &In : &Out;
        return E;
    }
};
