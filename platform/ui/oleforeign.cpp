// platform/ui/oleforeign.cpp: another program's drag over this program's windows reaches their
// registered drop targets through a data object that fetches the dragged data when asked; and a
// drag of this program offers the data object's text, files and rich text to other programs.
#include "platform/ui/oleforeign.h"

#include "platform/rtl/clipformats.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>

namespace {

// The format is registered by name, so every call gets the same id for rich text.
UINT RichTextFormat()
{
    return RegisterClipboardFormat("Rich Text Format");
}

// Another program's dragged data by clipboard format, each target read once.
class TForeignDataObject : public TInterfacedObject<IDataObject> {
public:
    TForeignDataObject(std::vector<std::string> Targets, TForeignDragReader Read)
        : FTargets(std::move(Targets)), FRead(std::move(Read))
    {
        // The formats come from the offered targets, so QueryGetData and EnumFormatEtc never offer
        // CF_BITMAP.
        for (UINT Format : FormatsOfTargets(FTargets))
            if (Format != CF_BITMAP) // a handle, not a block of memory
                FFormats.push_back(Format);
    }
    // The drag is over: the other program's data can no longer be read.
    void Close() { FRead = nullptr; }

    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override
    {
        if (Format == nullptr || Medium == nullptr)
            return E_INVALIDARG;
        // GetData answers only what QueryGetData accepts, so a wrong aspect or medium gives the
        // same error from both.
        const HRESULT Known = QueryGetData(Format);
        if (Known != S_OK)
            return Known;
        // Each target that can supply this format is tried in turn, and one that cannot be read or
        // converted is passed over. DV_E_FORMATETC comes only when every one fails.
        for (const std::string& Target : TargetsForFormat(Format->cfFormat, &FTargets)) {
            const std::string* Bytes = Fetch(Target);
            if (Bytes == nullptr)
                continue;
            const HANDLE Data = ImportTarget(Format->cfFormat, Target, *Bytes);
            if (Data == 0)
                continue;
            // The memory goes to the caller. With pUnkForRelease null, ReleaseStgMedium frees it.
            Medium->tymed = TYMED_HGLOBAL;
            Medium->hGlobal = Data;
            Medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC* Format) override
    {
        if (Format == nullptr)
            return E_INVALIDARG;
        if (Format->dwAspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if ((Format->tymed & TYMED_HGLOBAL) == 0)
            return DV_E_TYMED;
        return std::find(FFormats.begin(), FFormats.end(), Format->cfFormat) != FFormats.end()
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    // Out->ptd is cleared before E_NOTIMPL, so a caller never reads a stale device pointer from
    // it.
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Out) override
    {
        if (Out != nullptr)
            Out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
    HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    // Advise is not offered, and the out pointer is nulled so the caller has nothing to release.
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override
    {
        if (Enum != nullptr)
            *Enum = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    // Each target is read at most once, because success and failure are both kept in FFetched, and
    // a target that failed is not asked again. After Close, no new target can be read, but cached
    // ones still answer.
    const std::string* Fetch(const std::string& Target)
    {
        const auto Known = FFetched.find(Target);
        if (Known != FFetched.end())
            return Known->second.first ? &Known->second.second : nullptr;
        if (!FRead)
            return nullptr;
        std::string Data;
        const bool Read = FRead(Target, Data);
        // The pair is stored even when Read is false, with whatever Data holds. Only the flag
        // decides what is handed out.
        auto& Entry = FFetched[Target] = std::make_pair(Read, std::move(Data));
        return Entry.first ? &Entry.second : nullptr;
    }

    std::vector<std::string> FTargets;
    TForeignDragReader FRead;
    std::vector<UINT> FFormats;
    std::map<std::string, std::pair<bool, std::string>> FFetched; // what each target gave
};

HRESULT TForeignDataObject::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = nullptr;
    // Only the get direction is listed, since SetData is not supported.
    if (Direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> Formats;
    for (UINT Format : FFormats)
        Formats.push_back(FORMATETC{static_cast<CLIPFORMAT>(Format), nullptr, DVASPECT_CONTENT, -1,
                                    TYMED_HGLOBAL});
    // An empty FFormats gives an enumerator with nothing to list.
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(Formats.size()), Formats.data(), Enum);
}

// The drag another program has going over this program's windows.
struct TForeignDrag {
    // The data object made on Enter; it is empty between drags.
    TComPtr<TForeignDataObject> Data;
    // The registered drop target the drag is over, held from DragEnter until DragLeave or Drop.
    TComPtr<IDropTarget> Target;
    // The window of Target; a change of window is what moves the drag to another target.
    HWND TargetWnd = 0;
    DWORD Current = DROPEFFECT_NONE; // what the target's last answer accepts
    std::exception_ptr Failure;      // for the application's handler once the peer is told
};

TForeignDrag& Drag()
{
    // There is one drag state for the whole program, so only one foreign drag is tracked at a
    // time.
    static TForeignDrag State;
    return State;
}

// The target's answer narrowed to what the other program may do: the effect it asks for when
// the target takes that, else a copy, which every drag allows.
DWORD Narrow(DWORD Answer, DWORD Asked)
{
    // For example, a target answer of COPY|MOVE to an asked MOVE gives MOVE, and COPY to an asked
    // LINK gives COPY. An answer of only LINK to an asked MOVE gives NONE.
    if (Answer & Asked)
        return Asked;
    if (Answer & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

DWORD Allowed(DWORD Asked)
{
    // The other program's copy, move and link bits, with copy always added. For example, an asked
    // MOVE gives COPY|MOVE for the target to choose from.
    return (Asked & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)) | DROPEFFECT_COPY;
}

void LeaveTarget(TForeignDrag& D)
{
    D.Current = DROPEFFECT_NONE;
    if (!D.Target)
        return;
    // The state is cleared before DragLeave is called, so it already reads as having no target
    // even if DragLeave throws. The local copy keeps the target alive through the call.
    TComPtr<IDropTarget> Target = D.Target;
    D.Target = TComPtr<IDropTarget>();
    D.TargetWnd = 0;
    Target->DragLeave();
}

void EndDrag(TForeignDrag& D)
{
    // Close comes first, so a target that still holds the data object can no longer read the other
    // program's data.
    if (D.Data)
        D.Data->Close();
    D.Data = TComPtr<TForeignDataObject>();
}

DWORD Over(TForeignDrag& D, const TForeignDragEvent& Event)
{
    if (!D.Data)
        return DROPEFFECT_NONE;
    HWND Wnd = 0;
    IDropTarget* Under = RegisteredDropTarget(WindowFromPoint(Event.Point), &Wnd);
    // The target always sees the left button held and no modifier keys.
    const DWORD KeyState = MK_LBUTTON;
    DWORD Effect = Allowed(Event.Effect);
    // A new window means DragLeave to the old target and DragEnter to the new one. Moving onto a
    // window without a target leaves Current at none.
    if (Wnd != D.TargetWnd) {
        LeaveTarget(D);
        if (Under == nullptr)
            return DROPEFFECT_NONE;
        D.Target = TComPtr<IDropTarget>(Under);
        D.TargetWnd = Wnd;
        // A failing DragEnter refuses the drag, but the target stays, so the next Over on the same
        // window goes to DragOver.
        if (FAILED(D.Target->DragEnter(D.Data.Get(), KeyState, Event.Point, &Effect)))
            Effect = DROPEFFECT_NONE;
    } else if (D.Target) {
        if (FAILED(D.Target->DragOver(KeyState, Event.Point, &Effect)))
            Effect = DROPEFFECT_NONE;
    } else {
        // The pointer is on the same window but there is no target, as while it stays over windows
        // that have none, so the drag is refused.
        return DROPEFFECT_NONE;
    }
    // Current is what Dropped checks, so a drop is refused when the last Over was.
    D.Current = Narrow(Effect, Event.Effect);
    return D.Current;
}

DWORD Dropped(TForeignDrag& D, const TForeignDragEvent& Event)
{
    // The drop is where the last position was, and its answer stands.
    if (!D.Target || D.Current == DROPEFFECT_NONE) {
        LeaveTarget(D);
        return DROPEFFECT_NONE;
    }
    // After Drop the target hears no DragLeave; the state is simply cleared.
    TComPtr<IDropTarget> Target = D.Target;
    DWORD Effect = Allowed(Event.Effect);
    const HRESULT Result = Target->Drop(D.Data.Get(), MK_LBUTTON, Event.Point, &Effect);
    D.Target = TComPtr<IDropTarget>();
    D.TargetWnd = 0;
    D.Current = DROPEFFECT_NONE;
    // A failed Drop is a refusal; otherwise the answer is narrowed the same way as Over's.
    return FAILED(Result) ? DROPEFFECT_NONE : Narrow(Effect, Event.Effect);
}

} // namespace

// Runs one step of the other program's drag and returns the effect to report to it; Enter and
// Leave always return none. An exception from a target is kept in Failure, for EndForeignDragStep
// to raise once the other program has had its answer.
DWORD InjectForeignDrag(const TForeignDragEvent& Event)
{
    TForeignDrag& D = Drag();
    DWORD Answer = DROPEFFECT_NONE;
    try {
        switch (Event.Step) {
        case TForeignDragStep::Enter:
            // A fresh Enter ends any drag left over: the old target hears DragLeave and the old
            // data object is closed.
            LeaveTarget(D);
            EndDrag(D);
            D.Data = TComPtr<TForeignDataObject>(new TForeignDataObject(Event.Targets, Event.Read));
            break;
        case TForeignDragStep::Over:
            Answer = Over(D, Event);
            break;
        case TForeignDragStep::Leave:
            LeaveTarget(D);
            EndDrag(D);
            break;
        case TForeignDragStep::Drop:
            // A Drop with no Enter before it is refused, and EndDrag runs in both cases.
            Answer = D.Data ? Dropped(D, Event) : DROPEFFECT_NONE;
            EndDrag(D);
            break;
        }
    } catch (...) {
        // The drag ends here for this program: the target hears DragLeave (unless it was the
        // one dropped on), and the other program a refusal.
        D.Failure = std::current_exception();
        try {
            LeaveTarget(D);
        } catch (...) {
            // The first failure is the one reported.
        }
        D.Target = TComPtr<IDropTarget>();
        D.TargetWnd = 0;
        EndDrag(D);
        Answer = DROPEFFECT_NONE;
    }
    return Answer;
}

// Raises a failure kept by InjectForeignDrag at most once. Failure is cleared first, so a second
// call does nothing.
void EndForeignDragStep()
{
    TForeignDrag& D = Drag();
    if (!D.Failure)
        return;
    const std::exception_ptr Failure = D.Failure;
    D.Failure = nullptr;
    // Without an application the failure goes to the caller. Otherwise the rethrow only makes the
    // exception current inside a catch for HandleException.
    if (Application == nullptr)
        std::rethrow_exception(Failure);
    try {
        std::rethrow_exception(Failure);
    } catch (...) {
        Application->HandleException(nullptr);
    }
}

// Reads up to four formats from this program's data object into Snapshot and names the targets
// other programs may ask for. They come in the fixed order uri list, UTF-8 text, UTF8_STRING, rich
// text, and any other target the snapshot offers is left out.
std::vector<std::string> ForeignDragTargets(IDataObject* DataObj, TClipboardSnapshot& Snapshot)
{
    // The snapshot is emptied first, so nothing from an earlier drag is offered.
    Snapshot = TClipboardSnapshot();
    for (UINT Format : {UINT(CF_UNICODETEXT), UINT(CF_TEXT), UINT(CF_HDROP), RichTextFormat()}) {
        FORMATETC Wanted{static_cast<CLIPFORMAT>(Format), nullptr, DVASPECT_CONTENT, -1,
                         TYMED_HGLOBAL};
        // A format the object lacks, or one it refuses to hand over, is passed over.
        if (DataObj->QueryGetData(&Wanted) != S_OK)
            continue;
        STGMEDIUM Medium;
        if (DataObj->GetData(&Wanted, &Medium) != S_OK)
            continue;
        // Only a non-null memory block is added. The medium is released afterwards whatever its
        // type.
        if (Medium.tymed == TYMED_HGLOBAL && Medium.hGlobal != 0)
            AddToSnapshot(Snapshot, Format, Medium.hGlobal, 0);
        ReleaseStgMedium(&Medium);
    }
    const std::vector<std::string> Offered = SnapshotTargets(Snapshot);
    std::vector<std::string> Targets;
    for (const char* Target :
         {"text/uri-list", "text/plain;charset=utf-8", "UTF8_STRING", "text/rtf"})
        if (std::find(Offered.begin(), Offered.end(), Target) != Offered.end())
            Targets.emplace_back(Target);
    return Targets;
}
