/*
 * Tells the object-properties dialog about one selected object of a rich edit. Names come from the
 * object's user types. The location comes from the control and application titles, and the class
 * from the object. The view comes from the record's aspect. SetViewInfo switches between icon and
 * content and passes the resulting aspect to the window's selection.
 */
#include "dataaware/base/wwricholeobjinfo.h"

#include "dataaware/base/wwrichaspect.h"
#include "dataaware/base/wwriched.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"

TwwOleUIObjInfo::TwwOleUIObjInfo(TwwCustomRichEdit* Control, const REOBJECT& Object)
    : FControl(Control), FObject(Object)
{
}

HRESULT TwwOleUIObjInfo::GetObjectInfo(DWORD, DWORD* Size, char** Label, char** Type,
                                       char** ShortType, char** Location)
{
    IOleObject* Object = FObject.Object();
    const std::string Full = OleUserType(Object, USERCLASSTYPE_FULL);
    if (Size != nullptr)
        *Size = 0xFFFFFFFF;
    if (Label != nullptr)
        *Label = CoTaskMemStrDup(Full);
    if (Type != nullptr)
        *Type = CoTaskMemStrDup(Full);
    if (ShortType != nullptr)
        *ShortType = CoTaskMemStrDup(OleUserType(Object, USERCLASSTYPE_SHORT));
    if (Location != nullptr) {
        const std::string AppTitle = Application != nullptr ? Application->Title() : std::string();
        TwwCustomRichEdit* Control = FControl.Get();
        // The trimmed title only decides whether a title exists; the untrimmed one goes into the
        // text. Title "Notes" with application "Editor" gives "Notes - Editor"; a blank title
        // gives "Editor".
        const std::string Title = Control != nullptr ? Trim(Control->Title()) : std::string();
        *Location = CoTaskMemStrDup(Title.empty() ? AppTitle : Control->Title() + " - " + AppTitle);
    }
    return S_OK;
}

HRESULT TwwOleUIObjInfo::GetConvertInfo(DWORD, CLSID* Clsid, WORD*, CLSID*, CLSID**, UINT*)
{
    // Only the class is filled; the other convert outputs are untouched, and S_OK comes back even
    // without an object.
    if (Clsid != nullptr && FObject.Object() != nullptr)
        FObject.Object()->GetUserClassID(Clsid);
    return S_OK;
}

HRESULT TwwOleUIObjInfo::ConvertObject(DWORD, const CLSID&)
{
    return E_NOTIMPL;
}

HRESULT TwwOleUIObjInfo::GetViewInfo(DWORD, HGLOBAL* Icon, DWORD* Aspect, int* CurrentScale)
{
    IOleObject* Object = FObject.Object();
    if (Icon != nullptr) {
        *Icon = 0;
        // The cached icon picture is asked for only while the record shows the icon aspect.
        if (FObject.Get().dvaspect == DVASPECT_ICON && Object != nullptr) {
            TComPtr<IDataObject> Data;
            if (SUCCEEDED(Object->QueryInterface(IID_IDataObject,
                                                 reinterpret_cast<void**>(Data.Put())))) {
                FORMATETC Format;
                Format.cfFormat = CF_METAFILEPICT_OLE;
                Format.dwAspect = DVASPECT_ICON;
                Format.lindex = -1;
                Format.tymed = TYMED_MFPICT;
                STGMEDIUM Medium;
                if (SUCCEEDED(Data->GetData(&Format, &Medium)))
                    *Icon = Medium.hGlobal;
            }
        }
        // A missing or failed cached icon falls back to the class's icon, labelled with its type
        // name.
        if (*Icon == 0 && Object != nullptr) {
            CLSID Class;
            Object->GetUserClassID(&Class);
            *Icon = OleGetIconOfClass(Class, nullptr, 1);
        }
    }
    if (Aspect != nullptr)
        *Aspect = FObject.Get().dvaspect;
    if (CurrentScale != nullptr)
        *CurrentScale = 0;
    return S_OK;
}

HRESULT TwwOleUIObjInfo::SetViewInfo(DWORD, HGLOBAL Icon, DWORD Aspect, int, BOOL)
{
    TwwCustomRichEdit* Control = FControl.Get();
    IRichEditOle* Ole = Control != nullptr ? Control->RichEditOle() : nullptr;
    if (Ole == nullptr)
        return E_NOTIMPL;
    DWORD& Held = FObject.Get().dvaspect;
    // Content always means not iconic and icon always means iconic; any other aspect keeps the
    // current state. For example, a thumbnail request while Held is the icon stays iconic.
    const bool AsIcon =
        Aspect != DVASPECT_CONTENT && (Aspect == DVASPECT_ICON || Held == DVASPECT_ICON);
    // In-place activation ends before the aspect is switched.
    Ole->InPlaceDeactivate();
    // Held refers to the held record's aspect, so the value SwitchDisplayAspect leaves there is
    // what the selection receives.
    const HRESULT Result = SwitchDisplayAspect(FObject.Object(), AsIcon, Icon, Held);
    if (SUCCEEDED(Result))
        Ole->SetDvaspect(REO_IOB_SELECTION, Held);
    return Result;
}
