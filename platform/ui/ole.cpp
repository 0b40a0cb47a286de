// platform/ui/ole.cpp: interface ids, storage media, the initialisation count and the drop
// targets registered per window, and the standard enumerator of a data object's formats.
#include "platform/ui/ole.h"

#include "platform/ui/window.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumFORMATETC{0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource{0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Compares field by field, with Data4 as raw bytes, so two ids are equal only when all 16 bytes
// match.
bool operator==(const GUID& A, const GUID& B)
{
    return A.Data1 == B.Data1 && A.Data2 == B.Data2 && A.Data3 == B.Data3 &&
           std::memcmp(A.Data4, B.Data4, sizeof A.Data4) == 0;
}

// A null medium is ignored. When pUnkForRelease is set, releasing it takes the place of freeing,
// and the block is left alone. Only HGLOBAL and MFPICT media with a nonzero handle are freed here.
// The medium is then reset to TYMED_NULL, so a second call does nothing.
void ReleaseStgMedium(STGMEDIUM* Medium)
{
    if (Medium == nullptr)
        return;
    if (Medium->pUnkForRelease != nullptr)
        Medium->pUnkForRelease->Release();
    else if ((Medium->tymed == TYMED_HGLOBAL || Medium->tymed == TYMED_MFPICT) &&
             Medium->hGlobal != 0)
        GlobalFree(Medium->hGlobal);
    *Medium = STGMEDIUM();
}

namespace {

// OleInitialize calls not yet matched by OleUninitialize; never goes below 0.
int InitCount = 0;

// Never destroyed: a window that outlives the static objects (a control still alive while the
// process exits) revokes its target from it during their destruction.
std::map<HWND, IDropTarget*>& Targets()
{
    static auto* Map = new std::map<HWND, IDropTarget*>;
    return *Map;
}

// A window that went without revoking its target: the registration goes with it.
void ForgetDeadWindows()
{
    auto& Map = Targets();
    for (auto It = Map.begin(); It != Map.end();) {
        if (IsWindow(It->first)) {
            ++It;
            continue;
        }
        IDropTarget* Target = It->second;
        // erase returns the next position, so the loop stays valid; Release comes after the map no
        // longer holds the pointer.
        It = Map.erase(It);
        Target->Release();
    }
}

} // namespace

HRESULT OleInitialize(void*)
{
    // Post-increment: the first call sees 0 and returns S_OK, every later one S_FALSE.
    return InitCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    // Example: after two initialisations the first uninitialise takes the count from 2 to 1 and
    // returns, and the second from 1 to 0 and releases the targets. An extra call at 0 does
    // nothing.
    if (InitCount == 0 || --InitCount > 0)
        return;
    // The map is moved out and emptied before the releases, so a Release that registers or revokes
    // a target works on the empty map, not on the one being walked.
    auto Map = std::move(Targets());
    Targets().clear();
    for (auto& Entry : Map)
        Entry.second->Release();
}

HRESULT RegisterDragDrop(HWND Wnd, IDropTarget* Target)
{
    if (Target == nullptr)
        return E_INVALIDARG;
    if (!IsWindow(Wnd))
        return DRAGDROP_E_INVALIDHWND;
    // Entries of destroyed windows are dropped on each registration, so the map does not keep
    // growing with them.
    ForgetDeadWindows();
    auto& Map = Targets();
    if (Map.count(Wnd) != 0)
        return DRAGDROP_E_ALREADYREGISTERED;
    // The map holds one reference per entry, given back by RevokeDragDrop, ForgetDeadWindows or
    // the last OleUninitialize.
    Target->AddRef();
    Map[Wnd] = Target;
    return S_OK;
}

HRESULT RevokeDragDrop(HWND Wnd)
{
    auto& Map = Targets();
    const auto It = Map.find(Wnd);
    if (It == Map.end())
        return DRAGDROP_E_NOTREGISTERED;
    IDropTarget* Target = It->second;
    Map.erase(It);
    Target->Release();
    return S_OK;
}

IDropTarget* RegisteredDropTarget(HWND Wnd, HWND* Registered)
{
    ForgetDeadWindows();
    const auto& Map = Targets();
    // Climbs only while IsChild confirms the parent link, and stops at 0 or at a handle that is no
    // longer a window.
    for (; Wnd != 0 && IsWindow(Wnd); Wnd = IsChild(GetParent(Wnd), Wnd) ? GetParent(Wnd) : 0) {
        const auto It = Map.find(Wnd);
        if (It != Map.end()) {
            if (Registered != nullptr)
                *Registered = Wnd;
            return It->second;
        }
    }
    if (Registered != nullptr)
        *Registered = 0;
    return nullptr;
}

namespace {

// Owns a copy of the formats and a position. Next copies from FPos and advances it, and Clone
// copies both the list and the position, so clones move independently.
class TStdFormatEnum : public TInterfacedObject<IEnumFORMATETC> {
public:
    TStdFormatEnum(std::vector<FORMATETC> Formats, ULONG Pos)
        : FFormats(std::move(Formats)), FPos(Pos)
    {
    }
    HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) override
    {
        if (Formats == nullptr && Count > 0)
            return E_POINTER;
        ULONG Got = 0;
        while (Got < Count && FPos < FFormats.size())
            Formats[Got++] = FFormats[FPos++];
        if (Fetched != nullptr)
            *Fetched = Got;
        // Example: with 3 formats and FPos 2, Next(2) copies one, sets Fetched to 1 and returns
        // S_FALSE.
        return Got == Count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG Count) override
    {
        // A skip past the end stops at the end: with 3 formats and FPos 1, Skip(5) leaves FPos at
        // 3 and returns S_FALSE.
        const bool Whole = FPos + Count <= FFormats.size();
        FPos = Whole ? FPos + Count : static_cast<ULONG>(FFormats.size());
        return Whole ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        FPos = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumFORMATETC** Enum) override
    {
        if (Enum == nullptr)
            return E_POINTER;
        *Enum = new TStdFormatEnum(FFormats, FPos);
        (*Enum)->AddRef();
        // The clone starts with a count of 0 and is handed over with the caller's one reference.
        return S_OK;
    }

private:
    std::vector<FORMATETC> FFormats;
    ULONG FPos;
};

} // namespace

// Count 0 with null Formats gives an empty enumerator. The records are copied, so the caller's
// array need not outlive the enumerator. The caller gets one reference to release.
HRESULT SHCreateStdEnumFmtEtc(UINT Count, const FORMATETC* Formats, IEnumFORMATETC** Enum)
{
    if (Enum == nullptr || (Formats == nullptr && Count > 0))
        return E_POINTER;
    *Enum = new TStdFormatEnum(std::vector<FORMATETC>(Formats, Formats + Count), 0);
    (*Enum)->AddRef();
    return S_OK;
}
