/*
 * Implements the rich edit's Lines by forwarding line access and stream and file transfers to the
 * control's inherited lines object. SetText and AddStrings wrap the base TStrings behaviour with
 * window-level switches, and SetUpdateState controls redrawing. SetText turns off change
 * notification and AddStrings detaches the selection handler for the length of the base call. Each
 * switch is undone by a local object's destructor, so an exception still restores it.
 */
#include "dataaware/base/wwrichstrings.h"

#include "dataaware/base/wwriched.h"
#include "platform/richtext/richedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

TStrings* TwwRichEditStrings::Inherited() const
{
    return FRichEdit->GetInheritedLines();
}

std::string TwwRichEditStrings::Get(int Index) const
{
    return Inherited()->Get(Index);
}

int TwwRichEditStrings::Count() const
{
    return Inherited()->Count();
}

void TwwRichEditStrings::Put(int Index, const std::string& S)
{
    Inherited()->Put(Index, S);
}

void TwwRichEditStrings::Insert(int Index, const std::string& S)
{
    Inherited()->Insert(Index, S);
}

void TwwRichEditStrings::Delete(int Index)
{
    Inherited()->Delete(Index);
}

// Clear goes to the control itself rather than to the inherited lines.
void TwwRichEditStrings::Clear()
{
    FRichEdit->Clear();
}

void TwwRichEditStrings::LoadFromStream(TStream* Stream)
{
    Inherited()->LoadFromStream(Stream);
}

void TwwRichEditStrings::LoadFromFile(const std::string& FileName)
{
    Inherited()->LoadFromFile(FileName);
}

void TwwRichEditStrings::SaveToStream(TStream* Stream) const
{
    Inherited()->SaveToStream(Stream);
}

void TwwRichEditStrings::SaveToFile(const std::string& FileName) const
{
    Inherited()->SaveToFile(FileName);
}

void TwwRichEditStrings::SetText(const std::string& Value)
{
    const HWND Wnd = FRichEdit->Handle();
    const auto Mask = static_cast<DWORD>(SendMessage(Wnd, EM_GETEVENTMASK, 0, 0));
    // Only ENM_CHANGE is cleared; the other bits of the event mask stay as they were.
    SendMessage(Wnd, EM_SETEVENTMASK, 0, Mask & ~DWORD(ENM_CHANGE));
    struct TRestore {
        HWND Wnd;
        DWORD Mask;
        // The restore sets ENM_CHANGE whether or not the saved mask had it.
        ~TRestore() { SendMessage(Wnd, EM_SETEVENTMASK, 0, Mask | ENM_CHANGE); }
    } Restore{Wnd, Mask};
    TStrings::SetText(Value);
}

void TwwRichEditStrings::AddStrings(const TStrings* Strings)
{
    TNotifyEvent Saved = std::move(FRichEdit->OnSelectionChange);
    FRichEdit->OnSelectionChange = nullptr;
    struct TRestore {
        TwwCustomRichEdit* Rich;
        // Saved is held by reference, so the destructor moves back the handler that was taken out
        // above.
        TNotifyEvent& Saved;
        ~TRestore() { Rich->OnSelectionChange = std::move(Saved); }
    } Restore{FRichEdit, Saved};
    TStrings::AddStrings(Strings);
}

void TwwRichEditStrings::SetUpdateState(bool Updating)
{
    // Redraw is switched only while the control is showing. When an update ends, Refresh and
    // CM_TEXTCHANGED run either way.
    if (FRichEdit->Showing())
        SendMessage(FRichEdit->Handle(), WM_SETREDRAW, Updating ? 0 : 1, 0);
    if (!Updating) {
        FRichEdit->Refresh();
        FRichEdit->Perform(CM_TEXTCHANGED, 0, 0);
    }
}
