// platform/dialogs/oledialogs.h: the insert-object dialog (a file embedded or linked, shown as
// its content or its icon) and the object-properties dialog (the object's names and place, its
// view, and for a link its source and updating), with the records their callers fill. Both ask
// the dialog service (kinds InsertObject and ObjectProperties). No program here serves objects
// of other types, so "Create New" is never offered: only "Create from File".
#pragma once

#include "platform/ui/dialogservice.h"
#include "platform/ui/oleuiinfo.h"

// Insert object: the choices asked for and given back.
enum : DWORD {
    IOF_SHOWHELP = 0x1,
    IOF_SELECTCREATENEW = 0x2,
    IOF_SELECTCREATEFROMFILE = 0x4,
    IOF_CHECKLINK = 0x8,
    IOF_CHECKDISPLAYASICON = 0x10,
    IOF_CREATENEWOBJECT = 0x20,
    IOF_CREATEFILEOBJECT = 0x40,
    IOF_CREATELINKOBJECT = 0x80,
    IOF_DISABLELINK = 0x100,
    IOF_VERIFYSERVERSEXIST = 0x200,
    IOF_DISABLEDISPLAYASICON = 0x400,
    IOF_HIDECHANGEICON = 0x800,
};

// Object properties: the record's, the view page's and the link page's flags.
enum : DWORD {
    OPF_OBJECTISLINK = 0x1,
    OPF_NOFILLDEFAULT = 0x2,
    OPF_SHOWHELP = 0x4,
    OPF_DISABLECONVERT = 0x8,
};
enum : DWORD { VPF_SELECTRELATIVE = 0x1, VPF_DISABLERELATIVE = 0x2, VPF_DISABLESCALE = 0x4 };
enum : DWORD {
    ELF_SHOWHELP = 0x1,
    ELF_DISABLEUPDATENOW = 0x2,
    ELF_DISABLEOPENSOURCE = 0x4,
    ELF_DISABLECHANGESOURCE = 0x8,
    ELF_DISABLECANCELLINK = 0x10,
};

// What the two calls return besides OLEUI_OK and OLEUI_CANCEL.
enum : UINT {
    OLEUI_ERR_STRUCTURENULL = 101,
    OLEUI_ERR_STRUCTUREINVALID = 102,
    OLEUI_ERR_CBSTRUCTINCORRECT = 103,
    OLEUI_IOERR_LPSZFILEINVALID = 116,
    OLEUI_IOERR_PPVOBJINVALID = 120,
    OLEUI_IOERR_LPIOLECLIENTSITEINVALID = 121,
    OLEUI_IOERR_LPISTORAGEINVALID = 122,
    OLEUI_IOERR_SCODEHASERROR = 123,
    OLEUI_IOERR_CCHFILEINVALID = 125,
    OLEUI_OPERR_SUBPROPNULL = 116,
    OLEUI_OPERR_PROPSHEETNULL = 118,
    OLEUI_VPERR_DVASPECTINVALID = 132,
    OLEUI_OPERR_OBJINFOINVALID = 136,
    OLEUI_OPERR_LINKINFOINVALID = 137,
};

// Kinds of rendering asked of a new object.
enum : DWORD { OLERENDER_NONE = 0, OLERENDER_DRAW = 1, OLERENDER_FORMAT = 2 };

struct OLEUIINSERTOBJECT {
    DWORD cbStruct = sizeof(OLEUIINSERTOBJECT);
    DWORD dwFlags = 0; // in: IOF_ choices and creation asked; out: the choices made
    HWND hWndOwner = 0;
    const char* lpszCaption = nullptr; // null: "Insert Object"
    CLSID clsid{};                     // out: the new object's class
    char* lpszFile = nullptr;          // in and out: the file (UTF-8, NUL-terminated)
    UINT cchFile = 0;                  // bytes of lpszFile
    IID iid{};                         // the interface asked of the new object
    DWORD oleRender = OLERENDER_DRAW;
    FORMATETC* lpFormatEtc = nullptr;
    IOleClientSite* lpIOleClientSite = nullptr;
    IStorage* lpIStorage = nullptr;
    void** ppvObj = nullptr; // out: the new object (AddRef'd), with IOF_CREATE...OBJECT
    HRESULT sc = S_OK;       // out: the result of the creation
    HGLOBAL hMetaPict = 0;   // out, with IOF_CHECKDISPLAYASICON: the icon; the caller frees it
};

struct OLEUIOBJECTPROPS;

struct OLEUIGNRLPROPS {
    DWORD cbStruct = sizeof(OLEUIGNRLPROPS);
    DWORD dwFlags = 0;
    OLEUIOBJECTPROPS* lpOP = nullptr;
};

struct OLEUIVIEWPROPS {
    DWORD cbStruct = sizeof(OLEUIVIEWPROPS);
    DWORD dwFlags = 0; // VPF_
    int nScaleMin = 0;
    int nScaleMax = 0;
    OLEUIOBJECTPROPS* lpOP = nullptr;
};

struct OLEUILINKPROPS {
    DWORD cbStruct = sizeof(OLEUILINKPROPS);
    DWORD dwFlags = 0; // ELF_
    OLEUIOBJECTPROPS* lpOP = nullptr;
};

// The sheet the pages are shown in: its owner and caption.
struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = 0;
    HWND hwndParent = 0;
    void* hInstance = nullptr;
    const char* pszCaption = nullptr;
};

struct OLEUIOBJECTPROPS {
    DWORD cbStruct = sizeof(OLEUIOBJECTPROPS);
    DWORD dwFlags = 0; // OPF_
    PROPSHEETHEADER* lpPS = nullptr;
    DWORD dwObject = 0;
    IOleUIObjInfo* lpObjInfo = nullptr;
    DWORD dwLink = 0;
    IOleUILinkInfo* lpLinkInfo = nullptr; // with OPF_OBJECTISLINK
    OLEUIGNRLPROPS* lpGP = nullptr;
    OLEUIVIEWPROPS* lpVP = nullptr;
    OLEUILINKPROPS* lpLP = nullptr;
};

// Asks for a file to insert. On OK with IOF_CREATEFILEOBJECT (or IOF_CREATELINKOBJECT for a
// link) the object is made on the record's site and storage; a file that cannot be made into
// one gives OLEUI_IOERR_SCODEHASERROR with sc telling why, and no object.
UINT OleUIInsertObject(OLEUIINSERTOBJECT* Record);
// Shows the object's pages. The buttons of the link page act at once through lpLinkInfo; the
// view and the update option are set through the interfaces on OK only.
UINT OleUIObjectProperties(OLEUIOBJECTPROPS* Record);

// The size of an object as the general page shows it ("Unknown" for 0xFFFFFFFF).
std::string ObjectSizeText(DWORD Size);
