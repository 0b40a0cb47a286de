/*
 * Switches an embedded object between showing its icon and its content by reworking its cache
 * through IOleCache. A cache entry is added for the new aspect, the icon picture is stored when
 * the icon is shown, and the old aspect's entries are then removed. Each later step runs only
 * while Result is a success, so the first failure ends the chain and is returned. Aspect is
 * written before any call, so on failure it already holds the new aspect.
 */
#include "dataaware/base/wwrichaspect.h"

#include <vector>

HRESULT SwitchDisplayAspect(IOleObject* Object, bool AsIcon, HGLOBAL IconPicture, DWORD& Aspect)
{
    if (Object == nullptr)
        return E_INVALIDARG;
    const DWORD Old = Aspect;
    Aspect = AsIcon ? DWORD(DVASPECT_ICON) : DWORD(DVASPECT_CONTENT);
    // ADVF_NODATA suits the icon, whose picture is set explicitly below; ADVF_PRIMEFIRST fills the
    // content cache at once.
    const DWORD CacheFlag = AsIcon ? DWORD(ADVF_NODATA) : DWORD(ADVF_PRIMEFIRST);
    const bool Changed = Aspect != Old;
    HRESULT Result = S_OK;
    // Asking for the icon again, with the aspect unchanged, still stores the picture anew.
    if (Changed || AsIcon) {
        TComPtr<IOleCache> Cache;
        Result = Object->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(Cache.Put()));
        if (SUCCEEDED(Result)) {
            if (Changed) {
                FORMATETC Any;
                Any.cfFormat = 0;
                Any.dwAspect = Aspect;
                Any.lindex = -1;
                Any.tymed = TYMED_NULL;
                DWORD Connection = 0;
                Result = Cache->Cache(&Any, CacheFlag, &Connection);
            }
            if (SUCCEEDED(Result) && AsIcon) {
                HGLOBAL Picture = IconPicture;
                if (Picture == 0) {
                    CLSID Class;
                    Object->GetUserClassID(&Class);
                    Picture = OleGetIconOfClass(Class, nullptr, 1);
                }
                FORMATETC IconFormat;
                IconFormat.cfFormat = CF_METAFILEPICT_OLE;
                IconFormat.dwAspect = DVASPECT_ICON;
                IconFormat.lindex = -1;
                IconFormat.tymed = TYMED_MFPICT;
                STGMEDIUM Medium;
                Medium.tymed = TYMED_MFPICT;
                Medium.hGlobal = Picture;
                Result = Cache->SetData(&IconFormat, &Medium, 0);
                // Only a picture made here from the class icon is freed; the caller's IconPicture
                // stays the caller's.
                if (Picture != IconPicture)
                    GlobalFree(Picture);
            }
            if (SUCCEEDED(Result) && Changed) {
                // The entries of the old aspect go.
                std::vector<DWORD> Stale;
                TComPtr<IEnumSTATDATA> Entries;
                if (SUCCEEDED(Cache->EnumCache(Entries.Put())) && Entries) {
                    STATDATA Entry;
                    // Each STATDATA comes with a referenced sink that must be released.
                    // Connections are gathered first and uncached only once the enumeration has
                    // ended.
                    while (Entries->Next(1, &Entry, nullptr) == S_OK) {
                        if (Entry.formatetc.dwAspect == Old)
                            Stale.push_back(Entry.dwConnection);
                        if (Entry.pAdvSink != nullptr)
                            Entry.pAdvSink->Release();
                    }
                }
                for (DWORD Connection : Stale)
                    Result = Cache->Uncache(Connection);
            }
        }
    }
    // Update runs only for the content aspect.
    if (SUCCEEDED(Result) && Aspect != DVASPECT_ICON)
        Result = Object->Update();
    return Result;
}
