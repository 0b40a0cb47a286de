// platform/dialogs/oledialogs.cpp: the two object dialogs' calls: from the caller's records to
// the service and back, the new object made from the chosen file, and the object pages' buttons
// and choices played through the container's information objects.
#include "platform/dialogs/oledialogs.h"

#include "platform/rtl/globalmemory.h"
#include "platform/ui/oleobjects.h"

#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// The OLE-allocated text is copied and then freed, so the caller never frees it. A null pointer
// gives an empty string.
std::string TakenOleText(char* Text)
{
    std::string Copy = Text != nullptr ? Text : "";
    CoTaskMemFree(Text);
    return Copy;
}

std::string LeafOfPath(const std::string& Path)
{
    return std::filesystem::path(Path).filename().string();
}

// The object for the chosen file, asked for the caller's interface.
HRESULT CreateChosenObject(OLEUIINSERTOBJECT& Record, const TObjectDialogState& Chosen)
{
    TComPtr<IOleObject> Object;
    // Chosen.Link picks a link or an embedded object. Either way it uses the caller's client site
    // and storage.
    HRESULT Result = Chosen.Link ? OleCreateLinkToFile(Chosen.Path, Record.lpIOleClientSite,
                                                       Record.lpIStorage, Object.Put())
                                 : OleCreateFromFile(Chosen.Path, Record.lpIOleClientSite,
                                                     Record.lpIStorage, Object.Put());
    if (FAILED(Result))
        return Result;
    // The class ID is written to the record even if the interface request below fails.
    Object->GetUserClassID(&Record.clsid);
    *Record.ppvObj = nullptr;
    // On failure the caller's pointer is left null.
    Result = Object->QueryInterface(Record.iid, Record.ppvObj);
    if (FAILED(Result))
        *Record.ppvObj = nullptr;
    return Result;
}

// The object pages' state as the information objects give it.
class TPropertiesSession {
public:
    // The link page's flags are read only when lpLP is given, and are 0 otherwise.
    explicit TPropertiesSession(OLEUIOBJECTPROPS& Record) : FRecord(Record)
    {
        FIsLink = (Record.dwFlags & OPF_OBJECTISLINK) != 0;
        FLinkFlags = Record.lpLP != nullptr ? Record.lpLP->dwFlags : 0;
    }
    ~TPropertiesSession()
    {
        // Only the icon from the latest Read is held, so only that one is freed here.
        if (FIcon != 0)
            GlobalFree(FIcon);
    }
    // Copying is forbidden so the held icon handle has a single owner and is freed once.
    TPropertiesSession(const TPropertiesSession&) = delete;
    TPropertiesSession& operator=(const TPropertiesSession&) = delete;

    TObjectDialogState Read()
    {
        TObjectDialogState State;
        IOleUIObjInfo* Info = FRecord.lpObjInfo;
        // Size starts as the unknown value. If GetObjectInfo fails, State.Size keeps its default,
        // but any strings returned are still taken and freed.
        DWORD Size = 0xFFFFFFFF;
        char *Label = nullptr, *Type = nullptr, *Short = nullptr, *Location = nullptr;
        if (SUCCEEDED(
                Info->GetObjectInfo(FRecord.dwObject, &Size, &Label, &Type, &Short, &Location))) {
            State.Size = ObjectSizeText(Size);
        }
        State.Label = TakenOleText(Label);
        State.Type = TakenOleText(Type);
        // The short type is taken only so that its memory is freed.
        TakenOleText(Short);
        State.Location = TakenOleText(Location);
        HGLOBAL Icon = 0;
        DWORD Aspect = DVASPECT_CONTENT;
        int Scale = 0;
        if (SUCCEEDED(Info->GetViewInfo(FRecord.dwObject, &Icon, &Aspect, &Scale))) {
            State.AsIcon = Aspect == DVASPECT_ICON;
            // A new icon handle replaces the held one, and the old handle is freed first.
            if (Icon != 0) {
                if (FIcon != 0)
                    GlobalFree(FIcon);
                FIcon = Icon;
                State.IconPicture = GlobalBytes(Icon);
            }
        }
        // The aspect and scale are remembered as the object reported them, so Apply sends
        // SetViewInfo only when the choice differs. If GetViewInfo fails, the aspect stays
        // content.
        FAspect = State.AsIcon ? DVASPECT_ICON : DVASPECT_CONTENT;
        FScale = Scale;
        State.Link = FIsLink;
        if (FIsLink) {
            IOleUILinkInfo* Link = FRecord.lpLinkInfo;
            char *Name = nullptr, *Full = nullptr, *ShortType = nullptr;
            ULONG FileLength = 0;
            BOOL Available = 1, Selected = 0;
            Link->GetLinkSource(FRecord.dwLink, &Name, &FileLength, &Full, &ShortType, &Available,
                                &Selected);
            State.Path = TakenOleText(Name);
            State.LinkType = TakenOleText(Full);
            TakenOleText(ShortType);
            DWORD Options = OLEUPDATE_ALWAYS;
            // Only OLEUPDATE_ONCALL counts as Manual; every other value reads as Automatic.
            if (SUCCEEDED(Link->GetLinkUpdateOptions(FRecord.dwLink, &Options)))
                State.Automatic = Options != OLEUPDATE_ONCALL;
            FAutomatic = State.Automatic;
        }
        return State;
    }

    // A press of a link button; a button the caller disabled, or one of a link page that is
    // not there, does nothing.
    TObjectDialogState Press(const TObjectDialogStep& Step)
    {
        // Each button is checked again against the link record's own flags, beyond the form's
        // disabled buttons. Change Source also needs a non-empty path.
        if (FIsLink) {
            IOleUILinkInfo* Link = FRecord.lpLinkInfo;
            const DWORD Id = FRecord.dwLink;
            switch (Step.Button) {
            case TObjectDialogButton::UpdateNow:
                if ((FLinkFlags & ELF_DISABLEUPDATENOW) == 0)
                    Link->UpdateLink(Id, 1, 0);
                break;
            case TObjectDialogButton::OpenSource:
                if ((FLinkFlags & ELF_DISABLEOPENSOURCE) == 0)
                    Link->OpenLinkSource(Id);
                break;
            case TObjectDialogButton::ChangeSource:
                if ((FLinkFlags & ELF_DISABLECHANGESOURCE) == 0 && !Step.Value.empty()) {
                    ULONG Eaten = 0;
                    Link->SetLinkSource(Id, Step.Value.c_str(),
                                        static_cast<ULONG>(Step.Value.size()), &Eaten, 1);
                }
                break;
            case TObjectDialogButton::BreakLink:
                if ((FLinkFlags & ELF_DISABLECANCELLINK) == 0)
                    Link->CancelLink(Id);
                break;
            }
        }
        // The state is always read again, even for a non-link, so the form shows whatever the call
        // changed.
        return Read();
    }

    // The choices of OK through the interfaces; false when the object refused them.
    bool Apply(const TObjectDialogState& Chosen)
    {
        bool Done = true;
        const DWORD Aspect = Chosen.AsIcon ? DVASPECT_ICON : DVASPECT_CONTENT;
        // Only settings that differ from the last Read are sent.
        if (Aspect != FAspect)
            Done = SUCCEEDED(
                FRecord.lpObjInfo->SetViewInfo(FRecord.dwObject, FIcon, Aspect, FScale, 0));
        if (FIsLink && Chosen.Automatic != FAutomatic)
            Done = SUCCEEDED(FRecord.lpLinkInfo->SetLinkUpdateOptions(
                       FRecord.dwLink, Chosen.Automatic ? OLEUPDATE_ALWAYS : OLEUPDATE_ONCALL)) &&
                   Done;
        return Done;
    }

private:
    OLEUIOBJECTPROPS& FRecord;
    bool FIsLink = false;
    DWORD FLinkFlags = 0;
    HGLOBAL FIcon = 0; // the icon the view page shows, kept for SetViewInfo
    DWORD FAspect = DVASPECT_CONTENT;
    int FScale = 0;
    bool FAutomatic = true;
};

} // namespace

std::string ObjectSizeText(DWORD Size)
{
    // 1000 gives "1000 bytes". 1025 rounds up to "2 KB (1025 bytes)".
    if (Size == 0xFFFFFFFF)
        return "Unknown";
    if (Size < 1024)
        return std::to_string(Size) + " bytes";
    return std::to_string((Size + 1023) / 1024) + " KB (" + std::to_string(Size) + " bytes)";
}

UINT OleUIInsertObject(OLEUIINSERTOBJECT* Record)
{
    // The record is checked in this order, and the first failure is returned before any dialog is
    // shown.
    if (Record == nullptr)
        return OLEUI_ERR_STRUCTURENULL;
    if (Record->cbStruct != sizeof(OLEUIINSERTOBJECT))
        return OLEUI_ERR_CBSTRUCTINCORRECT;
    if (Record->lpszFile == nullptr || Record->cchFile == 0)
        return OLEUI_IOERR_LPSZFILEINVALID;
    // Either create flag means the caller wants an object back, which needs both an output pointer
    // and a storage.
    const bool Create = (Record->dwFlags & (IOF_CREATEFILEOBJECT | IOF_CREATELINKOBJECT)) != 0;
    if (Create) {
        if (Record->ppvObj == nullptr)
            return OLEUI_IOERR_PPVOBJINVALID;
        if (Record->lpIStorage == nullptr)
            return OLEUI_IOERR_LPISTORAGEINVALID;
    }
    TDialogRequest Request;
    Request.Kind = TDialogKind::InsertObject;
    Request.Caption = Record->lpszCaption != nullptr ? Record->lpszCaption : "Insert Object";
    Request.Options = Record->dwFlags;
    // The caller's buffer is read only up to its end, terminated or not.
    Request.Object.Path.assign(Record->lpszFile, strnlen(Record->lpszFile, Record->cchFile));
    Request.Object.Link = (Record->dwFlags & IOF_CHECKLINK) != 0;
    Request.Object.AsIcon = (Record->dwFlags & IOF_CHECKDISPLAYASICON) != 0;
    // hMetaPict is cleared before the dialog, so a cancel or an error returns it as 0.
    Record->hMetaPict = 0;
    const TDialogAnswer Answer = DialogService().Show(Request);
    if (Answer.Result != mrOk)
        return OLEUI_CANCEL;

    TObjectDialogState Chosen = Answer.Object;
    // The caller's disable flags are applied again to the answer, whatever the form returned.
    if ((Record->dwFlags & IOF_DISABLELINK) != 0)
        Chosen.Link = false;
    if ((Record->dwFlags & IOF_DISABLEDISPLAYASICON) != 0)
        Chosen.AsIcon = false;
    // A path that does not fit the caller's buffer is refused rather than cut.
    if (Chosen.Path.empty() || Chosen.Path.size() >= Record->cchFile) {
        // With cchFile 10, a 9-character path fits with its terminator, and a 10-character path is
        // refused with OLEUI_IOERR_CCHFILEINVALID.
        Record->sc = E_INVALIDARG;
        return Chosen.Path.empty() ? OLEUI_IOERR_LPSZFILEINVALID : OLEUI_IOERR_CCHFILEINVALID;
    }
    // The copy includes the terminating null.
    std::memcpy(Record->lpszFile, Chosen.Path.c_str(), Chosen.Path.size() + 1);
    // Create New and both ticks are cleared. Create from File is then set, along with each tick
    // that was chosen.
    Record->dwFlags &= ~DWORD(IOF_SELECTCREATENEW | IOF_CHECKLINK | IOF_CHECKDISPLAYASICON);
    Record->dwFlags |= IOF_SELECTCREATEFROMFILE | (Chosen.Link ? DWORD(IOF_CHECKLINK) : 0u) |
                       (Chosen.AsIcon ? DWORD(IOF_CHECKDISPLAYASICON) : 0u);
    Record->sc = S_OK;
    // With a create flag the object is made from the file. Without one, the path must still name a
    // regular file.
    if (Create) {
        Record->sc = CreateChosenObject(*Record, Chosen);
        if (FAILED(Record->sc))
            return OLEUI_IOERR_SCODEHASERROR;
    } else if (!std::filesystem::is_regular_file(Chosen.Path)) {
        Record->sc = STG_E_FILENOTFOUND;
        return OLEUI_IOERR_SCODEHASERROR;
    }
    // An icon metafile is returned only for display as an icon, labelled with the file's name.
    if (Chosen.AsIcon)
        Record->hMetaPict =
            OleGetIconOfClass(CLSID_TarnwickFile, LeafOfPath(Chosen.Path).c_str(), 0);
    return OLEUI_OK;
}

UINT OleUIObjectProperties(OLEUIOBJECTPROPS* Record)
{
    if (Record == nullptr)
        return OLEUI_ERR_STRUCTURENULL;
    if (Record->cbStruct != sizeof(OLEUIOBJECTPROPS))
        return OLEUI_ERR_CBSTRUCTINCORRECT;
    if (Record->lpPS == nullptr)
        return OLEUI_OPERR_PROPSHEETNULL;
    const bool IsLink = (Record->dwFlags & OPF_OBJECTISLINK) != 0;
    // The general and view records are always required, and the link record only for a link.
    if (Record->lpGP == nullptr || Record->lpVP == nullptr || (IsLink && Record->lpLP == nullptr))
        return OLEUI_OPERR_SUBPROPNULL;
    if (Record->lpObjInfo == nullptr)
        return OLEUI_OPERR_OBJINFOINVALID;
    if (IsLink && Record->lpLinkInfo == nullptr)
        return OLEUI_OPERR_LINKINFOINVALID;

    // The session lives for this whole call. Because the step handler captures it by reference,
    // the handler is valid only while Show runs.
    TPropertiesSession Session(*Record);
    TDialogRequest Request;
    Request.Kind = TDialogKind::ObjectProperties;
    Request.Object = Session.Read();
    // With no caption given, the caption is the object's type followed by " Properties".
    Request.Caption = Record->lpPS->pszCaption != nullptr ? Record->lpPS->pszCaption
                                                          : Request.Object.Type + " Properties";
    Request.Flags = Record->dwFlags;
    // The link page's flags travel in Options, so the form can disable the same buttons that Press
    // skips.
    Request.Options = IsLink ? Record->lpLP->dwFlags : 0;
    Request.OnObjectStep = [&Session](const TObjectDialogStep& Step) {
        return Session.Press(Step);
    };
    const TDialogAnswer Answer = DialogService().Show(Request);
    if (Answer.Result != mrOk)
        return OLEUI_CANCEL;
    // If the object refuses any change, the result is OLEUI_VPERR_DVASPECTINVALID.
    return Session.Apply(Answer.Object) ? UINT(OLEUI_OK) : UINT(OLEUI_VPERR_DVASPECTINVALID);
}
