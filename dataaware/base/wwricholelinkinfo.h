// dataaware/base/wwricholelinkinfo.h: TwwOleUILinkInfo, the link page's view of a rich edit's
// selected linked object: its one link, update options, source (named, opened, updated), and
// the refusals of what cannot be done here.
#pragma once

#include "dataaware/base/wwrichreobject.h"
#include "platform/ui/oleuiinfo.h"

#include <cstddef>
#include <string>

// At most Limit characters of Name, cut between characters (a text that is no UTF-8 is read as
// Windows-1252 and comes back as UTF-8).
std::string CutLinkDisplayName(const std::string& Name, std::size_t Limit = 256);

class TwwOleUILinkInfo : public TInterfacedObject<IOleUILinkInfo> {
public:
    // EOleSysError when the object has no link.
    TwwOleUILinkInfo(TwwCustomRichEdit* Control, const REOBJECT& Object);

    // The one link: the control for link 0, then none.
    DWORD GetNextLink(DWORD Link) override;
    // A change marks the control modified.
    HRESULT SetLinkUpdateOptions(DWORD Link, DWORD UpdateOpt) override;
    HRESULT GetLinkUpdateOptions(DWORD Link, DWORD* UpdateOpt) override;
    // Without validation: the box "Cannot link to an invalid source." and E_FAIL. Otherwise the
    // name (cut to 256 characters) becomes the source and the object is updated; a failed
    // update goes to the application's handler.
    HRESULT SetLinkSource(DWORD Link, const char* DisplayName, ULONG LenFileName, ULONG* Eaten,
                          BOOL ValidateSource) override;
    HRESULT GetLinkSource(DWORD Link, char** DisplayName, ULONG* LenFileName, char** FullLinkType,
                          char** ShortLinkType, BOOL* SourceAvailable, BOOL* IsSelected) override;
    // Shows the object from its source; failures go to the application's handler.
    HRESULT OpenLinkSource(DWORD Link) override;
    HRESULT UpdateLink(DWORD Link, BOOL ErrorMessage, BOOL ErrorAction) override;
    // The box "Break link operation is not supported." and E_NOTIMPL.
    HRESULT CancelLink(DWORD Link) override;
    HRESULT GetLastUpdate(DWORD Link, std::int64_t* LastUpdate) override;

private:
    // Runs Call; an exception goes to the application's handler.
    template <class F>
    void Reported(F Call);

    TwwRichControlHold FControl;
    TwwHeldReObject FObject;
    TComPtr<IOleLink> FLink;
};
