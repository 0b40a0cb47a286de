/*
 * Serves the links dialog for one linked object in a rich edit. The constructor queries the
 * object's link interface and fails without one. There is exactly one link, named by a nonzero id.
 * Update options pass through to the link, and a successful write marks the control modified. A
 * new source name is cut to 256 characters and set, and the object is then updated. Failures of
 * updating and showing go to the application's exception handler instead of being returned. The
 * code treats the held control as possibly null.
 */
#include "dataaware/base/wwricholelinkinfo.h"

#include "dataaware/base/wwriched.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/olecheck.h"

namespace {

const char* const LinkCaption = "Link Properties";

// The length of the first element's name when it names a file, else 0.
ULONG LinkFileNameLength(IMoniker* Moniker)
{
    if (Moniker == nullptr)
        return 0;
    // First starts as the moniker itself; for a generic composite it becomes the composite's first
    // element.
    TComPtr<IMoniker> First(Moniker);
    DWORD Kind = MKSYS_NONE;
    // The result is not checked; a failed query leaves Kind at MKSYS_NONE, which yields 0.
    Moniker->IsSystemMoniker(&Kind);
    if (Kind == MKSYS_GENERICCOMPOSITE) {
        TComPtr<IEnumMoniker> Elements;
        IMoniker* Element = nullptr;
        if (FAILED(Moniker->Enum(1, Elements.Put())) || !Elements ||
            Elements->Next(1, &Element, nullptr) != S_OK)
            return 0;
        // First takes its own reference to the element, so the one Next returned is released.
        First = TComPtr<IMoniker>(Element);
        Element->Release();
        First->IsSystemMoniker(&Kind);
    }
    if (Kind != MKSYS_FILEMONIKER)
        return 0;
    char* Name = nullptr;
    ULONG Length = 0;
    if (SUCCEEDED(First->GetDisplayName(&Name)) && Name != nullptr)
        Length = static_cast<ULONG>(std::string(Name).size());
    CoTaskMemFree(Name);
    return Length;
}

} // namespace

std::string CutLinkDisplayName(const std::string& Name, std::size_t Limit)
{
    const std::string Text = TextAsUtf8(Name);
    std::size_t At = 0;
    std::size_t Count = 0;
    // Counts code points, not bytes: Limit 3 on "aéb c" stops after 'b' at byte 4, since 'é' takes
    // two bytes.
    while (At < Text.size() && Count < Limit) {
        char32_t Code = 0;
        if (!DecodeUtf8At(Text, At, Code))
            ++At; // cannot happen after TextAsUtf8; steps on all the same
        ++Count;
    }
    return Text.substr(0, At);
}

TwwOleUILinkInfo::TwwOleUILinkInfo(TwwCustomRichEdit* Control, const REOBJECT& Object)
    : FControl(Control), FObject(Object)
{
    HRESULT Result = E_NOINTERFACE;
    if (FObject.Object() != nullptr)
        Result =
            FObject.Object()->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(FLink.Put()));
    // A null object leaves E_NOINTERFACE, so OleCheck raises.
    OleCheck(Result);
}

template <class F>
void TwwOleUILinkInfo::Reported(F Call)
{
    try {
        Call();
    } catch (const Exception&) {
        if (Application != nullptr)
            Application->HandleException(FControl.Get());
    }
}

DWORD TwwOleUILinkInfo::GetNextLink(DWORD Link)
{
    // Link 0 starts the walk; the id returned here ends it with 0 next time.
    if (Link != 0)
        return 0;
    // Any value but 0 names the one link; the control's address serves.
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(FControl.Get()) | 1u);
}

HRESULT TwwOleUILinkInfo::SetLinkUpdateOptions(DWORD, DWORD UpdateOpt)
{
    const HRESULT Result = FLink->SetUpdateOptions(UpdateOpt);
    // Only a successful change marks the control modified.
    if (SUCCEEDED(Result) && FControl.Get() != nullptr)
        FControl.Get()->SetModified(true);
    return Result;
}

HRESULT TwwOleUILinkInfo::GetLinkUpdateOptions(DWORD, DWORD* UpdateOpt)
{
    return FLink->GetUpdateOptions(UpdateOpt);
}

HRESULT TwwOleUILinkInfo::SetLinkSource(DWORD, const char* DisplayName, ULONG, ULONG* Eaten,
                                        BOOL ValidateSource)
{
    if (!ValidateSource) {
        MessageBox("Cannot link to an invalid source.", LinkCaption, MB_OK | MB_ICONERROR);
        return E_FAIL;
    }
    // A null name is treated as empty.
    const std::string Name = CutLinkDisplayName(DisplayName != nullptr ? DisplayName : "");
    if (FAILED(FLink->SetSourceDisplayName(Name.c_str())))
        return E_FAIL;
    // Eaten counts characters of the cut name, not bytes: a 300-character name reports 256.
    if (Eaten != nullptr) {
        std::size_t At = 0;
        ULONG Count = 0;
        for (char32_t Code = 0; At < Name.size() && DecodeUtf8At(Name, At, Code);)
            ++Count;
        *Eaten = Count;
    }
    // A failed update is reported, but S_OK is still returned because the source was already set.
    Reported([this] { OleCheck(FObject.Object()->Update()); });
    return S_OK;
}

HRESULT TwwOleUILinkInfo::GetLinkSource(DWORD, char** DisplayName, ULONG* LenFileName,
                                        char** FullLinkType, char** ShortLinkType, BOOL*, BOOL*)
{
    if (DisplayName != nullptr) {
        *DisplayName = nullptr;
        FLink->GetSourceDisplayName(DisplayName);
    }
    // Zero unless the source moniker is a file moniker or a composite starting with one.
    if (LenFileName != nullptr) {
        TComPtr<IMoniker> Moniker;
        *LenFileName = SUCCEEDED(FLink->GetSourceMoniker(Moniker.Put())) && Moniker
                           ? LinkFileNameLength(Moniker.Get())
                           : 0;
    }
    if (FullLinkType != nullptr)
        *FullLinkType = CoTaskMemStrDup(OleUserType(FObject.Object(), USERCLASSTYPE_FULL));
    if (ShortLinkType != nullptr)
        *ShortLinkType = CoTaskMemStrDup(OleUserType(FObject.Object(), USERCLASSTYPE_SHORT));
    return S_OK;
}

HRESULT TwwOleUILinkInfo::OpenLinkSource(DWORD)
{
    Reported([this] {
        TwwCustomRichEdit* Control = FControl.Get();
        // Without a control, the verb gets no window and an empty rectangle.
        HWND Window = Control != nullptr ? Control->Handle() : 0;
        const TRect Place = Control != nullptr ? Control->ClientRect() : TRect();
        // The object is shown through its own client site taken from the record.
        OleCheck(FObject.Object()->DoVerb(OLEIVERB_SHOW, nullptr, FObject.Get().polesite, 0, Window,
                                          &Place));
    });
    return S_OK;
}

HRESULT TwwOleUILinkInfo::UpdateLink(DWORD, BOOL, BOOL)
{
    Reported([this] { OleCheck(FObject.Object()->Update()); });
    return S_OK;
}

HRESULT TwwOleUILinkInfo::CancelLink(DWORD)
{
    MessageBox("Break link operation is not supported.", LinkCaption, MB_OK | MB_ICONERROR);
    return E_NOTIMPL;
}

HRESULT TwwOleUILinkInfo::GetLastUpdate(DWORD, std::int64_t*)
{
    // LastUpdate is left untouched.
    return S_OK;
}
