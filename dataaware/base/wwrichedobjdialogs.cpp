// dataaware/base/wwrichedobjdialogs.cpp: the control's two object dialogs: a file inserted as
// an object at the selection, and the properties of the one object selected.
#include "dataaware/base/wwrichaspect.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwricholelinkinfo.h"
#include "dataaware/base/wwricholeobjinfo.h"
#include "platform/dialogs/oledialogs.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/messages.h"
#include "platform/ui/olecheck.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <array>

namespace {

// The class library's caption of an object's property sheet.
constexpr const char* ObjectSheetCaptionFormat = "%s Properties";

// Replaces the two characters of "%s" with TypeName; "Chart" gives "Chart Properties".
std::string ObjectSheetCaption(const std::string& TypeName)
{
    std::string Caption = ObjectSheetCaptionFormat;
    Caption.replace(Caption.find("%s"), 2, TypeName);
    return Caption;
}

// Frees the dialog's icon picture however the insertion ends.
struct TInsertIconHold {
    // Refers to the dialog's hMetaPict field itself, so it frees whatever handle the field holds
    // when the guard ends.
    HGLOBAL& Picture;
    ~TInsertIconHold()
    {
        if (Picture != 0)
            GlobalFree(Picture);
    }
};

} // namespace

bool TwwCustomRichEdit::InsertObject()
{
    IRichEditOle* Ole = RichEditOle();
    // Without the control's rich-edit OLE interface, no dialog is shown and False is returned.
    if (Ole == nullptr)
        return false;
    TComPtr<IOleClientSite> Site;
    // OleCheck turns a failed result into an exception. The site and the new storage are made
    // before the dialog, which creates the object in that storage.
    OleCheck(Ole->GetClientSite(Site.Put()));
    TComPtr<IStorage> Storage;
    OleCheck(OleCallback()->GetNewStorage(Storage.Put()));

    // The dialog writes the chosen file's path into this 256-character buffer.
    std::array<char, 256> File{};
    TComPtr<IOleObject> Object;
    OLEUIINSERTOBJECT Dialog;
    Dialog.dwFlags = IOF_SELECTCREATENEW | IOF_CREATENEWOBJECT | IOF_CREATEFILEOBJECT |
                     IOF_CREATELINKOBJECT | IOF_VERIFYSERVERSEXIST;
    Dialog.hWndOwner = Handle();
    Dialog.lpszFile = File.data();
    Dialog.cchFile = static_cast<UINT>(File.size());
    Dialog.iid = IID_IOleObject;
    Dialog.oleRender = OLERENDER_DRAW;
    Dialog.lpIOleClientSite = Site.Get();
    Dialog.lpIStorage = Storage.Get();
    Dialog.ppvObj = reinterpret_cast<void**>(Object.Put());
    const UINT Result = OleUIInsertObject(&Dialog);
    // Made right after the dialog returns, so the picture is freed on every later return,
    // including exceptions from OleCheck.
    TInsertIconHold Icon{Dialog.hMetaPict};
    // Cancel, or a dialog that produced no object, returns False.
    if (Result != OLEUI_OK || !Object)
        return false;

    if (Text().empty())
        BeginFieldEdit();
    // Read after the dialog has written the user's choice back into dwFlags; set means a new
    // object rather than one from a file.
    const bool CreatedNew = (Dialog.dwFlags & IOF_SELECTCREATENEW) != 0;
    REOBJECT Record;
    Record.cbStruct = REOBJECT_SYSTEM_SIZE;
    Record.cp = REO_CP_SELECTION;
    Record.clsid = Dialog.clsid;
    Record.poleobj = Object.Get();
    Record.pstg = Storage.Get();
    Record.polesite = Site.Get();
    Record.dvaspect = DVASPECT_CONTENT;
    // A newly created object goes in blank.
    Record.dwFlags = REO_RESIZABLE | (CreatedNew ? DWORD(REO_BLANK) : 0u);
    // Asks for the icon aspect when the user chose to display the object as an icon, with the
    // dialog's picture.
    OleCheck(SwitchDisplayAspect(Object.Get(), (Dialog.dwFlags & IOF_CHECKDISPLAYASICON) != 0,
                                 Dialog.hMetaPict, Record.dvaspect));

    CHARRANGE Selection;
    SendMessage(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Selection));
    OleCheck(Ole->InsertObject(&Record));
    // The object lands at the selection start taken before insertion. Selecting the one character
    // there selects the object, and it is scrolled into view.
    CHARRANGE Inserted{Selection.cpMin, Selection.cpMin + 1};
    SendMessage(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Inserted));
    SendMessage(Handle(), EM_SCROLLCARET, 0, 0);
    Ole->SetDvaspect(REO_IOB_SELECTION, Record.dvaspect);
    // Only a newly created object is opened at once, in the control's client rectangle.
    if (CreatedNew) {
        const TRect Rect = ClientRect();
        Object->DoVerb(OLEIVERB_SHOW, nullptr, Site.Get(), 0, Handle(), &Rect);
    }
    return true;
}

bool TwwCustomRichEdit::ShowObjectProperties()
{
    IRichEditOle* Ole = RichEditOle();
    // Only a selection whose type set is rstObject alone, a single object, opens the sheet.
    if (Ole == nullptr || SelectionTypeOf() != TwwRichSelectionTypes{rstObject})
        return false;
    REOBJECT Record;
    Record.cbStruct = REOBJECT_SYSTEM_SIZE;
    // Asks for the object's and the site's interfaces; a failure returns False before the control
    // owns either.
    if (FAILED(
            Ole->GetObject(REO_IOB_SELECTION, &Record, REO_GETOBJ_POLEOBJ | REO_GETOBJ_POLESITE)))
        return false;
    // The record's references are ours from here.
    TComPtr<IOleObject> Object;
    *Object.Put() = Record.poleobj;
    TComPtr<IOleClientSite> Site;
    *Site.Put() = Record.polesite;
    // An object active in place gets no sheet.
    if (!Object || (Record.dwFlags & REO_INPLACEACTIVE) != 0)
        return false;

    const bool IsLink = (Record.dwFlags & REO_LINK) != 0;
    OLEUIOBJECTPROPS Props;
    // Conversion is always disabled; the link flag is added only for a linked object, which alone
    // also gets link info.
    Props.dwFlags = OPF_DISABLECONVERT | (IsLink ? DWORD(OPF_OBJECTISLINK) : 0u);
    TComPtr<IOleUIObjInfo> ObjInfo(new TwwOleUIObjInfo(this, Record));
    TComPtr<IOleUILinkInfo> LinkInfo;
    if (IsLink)
        LinkInfo = TComPtr<IOleUILinkInfo>(new TwwOleUILinkInfo(this, Record));
    Props.lpObjInfo = ObjInfo.Get();
    Props.lpLinkInfo = LinkInfo.Get();
    OLEUIGNRLPROPS General;
    General.lpOP = &Props;
    OLEUIVIEWPROPS View;
    // Scaling on the view page and cancelling the link on the link page are disabled.
    View.dwFlags = VPF_DISABLESCALE;
    View.lpOP = &Props;
    OLEUILINKPROPS Link;
    Link.dwFlags = ELF_DISABLECANCELLINK;
    Link.lpOP = &Props;
    // The sheet's caption is built from the object's full user type name.
    const std::string Caption = ObjectSheetCaption(OleUserType(Object.Get(), USERCLASSTYPE_FULL));
    PROPSHEETHEADER Sheet;
    Sheet.hwndParent = Handle();
    Sheet.pszCaption = Caption.c_str();
    Props.lpPS = &Sheet;
    Props.lpGP = &General;
    Props.lpVP = &View;
    Props.lpLP = &Link;
    // True only when the sheet closes with OK.
    return OleUIObjectProperties(&Props) == OLEUI_OK;
}
