/*
 * Tests for the object interface of a rich-edit window, with a recording callback in the owner's
 * place. RichEditOleTest installs a TRecordingCallback and gets the window's IRichEditOle in
 * SetUp, then releases both around the base TearDown; the tests change the callback's answers and
 * read back the calls it logged. The helpers insert a PNG picture through the interface, drop a
 * data object through the drop target the window registered, and stream RTF in and out. The tests
 * cover inserting and describing objects, owner vetoes and delete with undo, pictures read from
 * RTF, drops of text, rich text and files, and pastes.
 */
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/pngformat.h"
#include "platform/richtext/richdataobject.h"
#include "platform/richtext/richeditole.h"
#include "platform/richtext/richoleobjects.h"
#include "platform/rtl/clipformats.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/olestorage.h"
#include "platform/ui/shelldata.h"
#include "tests/platform/richtext/richeditwindowtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An owner's callback that notes what the window asks; its answers are the test's to set.
class TRecordingCallback final : public TInterfacedObject<IRichEditOleCallback> {
public:
    HRESULT GetNewStorage(IStorage** Storage) override
    {
        // Storages counts each request, which lets a test see when the window made storage for an
        // object.
        ++Storages;
        return CreateMemoryStorage(Storage);
    }
    HRESULT GetInPlaceContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**,
                              OLEINPLACEFRAMEINFO*) override
    {
        return E_NOTIMPL;
    }
    HRESULT ShowContainerUI(BOOL) override { return E_NOTIMPL; }
    HRESULT QueryInsertObject(GUID*, IStorage* Storage, LONG) override
    {
        ++InsertsAsked;
        LastStorage = Storage;
        // The answer is whatever the test put in InsertAnswer; S_FALSE makes InsertObject fail.
        return InsertAnswer;
    }
    HRESULT DeleteObject(IOleObject* Object) override
    {
        Deleted.push_back(Object);
        return S_OK;
    }
    HRESULT QueryAcceptData(IDataObject*, CLIPFORMAT* Format, DWORD Reco, BOOL Really,
                            HANDLE) override
    {
        // Each call is logged with its reason code and whether it is the real import (Really) or
        // only a query.
        Accepts.push_back({Reco, Really != 0});
        // A nonzero OnlyFormat is written back as the format the window must use.
        if (Format != nullptr && OnlyFormat != 0)
            *Format = OnlyFormat;
        return AcceptAnswer;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(CHARRANGE*, DWORD, IDataObject**) override { return E_NOTIMPL; }
    // The owner's table: Ctrl and Shift link, Ctrl copies, else a move, when allowed.
    HRESULT GetDragDropEffect(BOOL Drag, DWORD KeyState, DWORD* Effect) override
    {
        ++EffectsAsked;
        // For a drag started from this window the effect is left as it came.
        if (Drag)
            return S_OK;
        DWORD Wanted = DROPEFFECT_MOVE;
        if ((KeyState & MK_CONTROL) && (KeyState & MK_SHIFT))
            Wanted = DROPEFFECT_LINK;
        else if (KeyState & MK_CONTROL)
            Wanted = DROPEFFECT_COPY;
        // The wanted effect replaces Effect only if it is among those allowed; otherwise Effect is
        // left as it was, e.g. Ctrl with COPY|MOVE allowed gives COPY.
        if (*Effect & Wanted)
            *Effect = Wanted;
        return S_OK;
    }
    HRESULT GetContextMenu(WORD SelType, IOleObject* Object, CHARRANGE*, HMENU* Menu) override
    {
        // The selection type and object are kept; the null menu below means nothing is shown.
        MenuType = SelType;
        MenuObject = Object;
        *Menu = 0;
        return S_OK;
    }

    int Storages = 0;
    int InsertsAsked = 0;
    IStorage* LastStorage = nullptr;
    HRESULT InsertAnswer = S_OK;
    std::vector<IOleObject*> Deleted;
    struct TAccept {
        DWORD Reco;
        bool Really;
    };
    std::vector<TAccept> Accepts;
    CLIPFORMAT OnlyFormat = 0;
    HRESULT AcceptAnswer = S_OK;
    int EffectsAsked = 0;
    WORD MenuType = 0xFFFF;
    IOleObject* MenuObject = nullptr;
};

// An 8 by 4 pixel, 24-bit image with every pixel set to one colour, encoded as PNG.
std::string SmallPng()
{
    TDibImage Image;
    Image.Allocate(8, 4, 24);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 8; ++X)
            Image.SetPixel(X, Y, 0x00FF00);
    return WritePng(Image);
}

class RichEditOleTest : public RichEditWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; the callback and interface requests below go to its window.
        RichEditWindowTest::SetUp();
        Callback = new TRecordingCallback;
        // The test holds its own reference, so the callback outlives the window's reference to it.
        Callback->AddRef();
        ASSERT_EQ(Send(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(Callback)), 1);
        ASSERT_EQ(Send(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole)), 1);
    }
    void TearDown() override
    {
        // The interface is released before the base TearDown; the callback only after it, so the
        // window drops its reference first.
        Ole->Release();
        RichEditWindowTest::TearDown();
        Callback->Release();
    }

    // A picture object inserted at the selection, as the owner inserts one.
    TComPtr<IOleObject> InsertPicture(LONG Cp = REO_CP_SELECTION)
    {
        TComPtr<IOleClientSite> Site;
        // The object is built against the window's own client site, as an owner would build it.
        EXPECT_EQ(Ole->GetClientSite(Site.Put()), S_OK);
        TComPtr<IStorage> Storage;
        CreateMemoryStorage(Storage.Put());
        TOlePicture Picture;
        Picture.Kind = TOlePictureKind::Png;
        Picture.Bytes = SmallPng();
        TComPtr<IOleObject> Object;
        EXPECT_EQ(OleCreatePicture(Picture, Site.Get(), Storage.Get(), Object.Put()), S_OK);
        REOBJECT R;
        // cbStruct must be the system size, since GetObject refuses other sizes.
        R.cbStruct = REOBJECT_SYSTEM_SIZE;
        R.cp = Cp;
        R.poleobj = Object.Get();
        R.pstg = Storage.Get();
        R.polesite = Site.Get();
        R.dwFlags = REO_RESIZABLE;
        EXPECT_EQ(Ole->InsertObject(&R), S_OK);
        // The returned pointer holds a reference of the caller's, apart from the window's.
        return Object;
    }

    // Data dropped at a client point through the window's registered target.
    DWORD DropData(IDataObject* Data, DWORD Keys, DWORD Allowed, TPoint At = TPoint{0, 5})
    {
        IDropTarget* Target = RegisteredDropTarget(Edit);
        EXPECT_NE(Target, nullptr);
        if (Target == nullptr)
            return DROPEFFECT_NONE;
        // The target takes screen coordinates, so the client point is converted first.
        ClientToScreen(Edit, At);
        DWORD Effect = Allowed;
        EXPECT_EQ(Target->DragEnter(Data, Keys, At, &Effect), S_OK);
        // DragEnter may narrow Effect, so it is reset to Allowed before Drop.
        Effect = Allowed;
        EXPECT_EQ(Target->Drop(Data, Keys, At, &Effect), S_OK);
        return Effect;
    }

    std::string StreamOut()
    {
        TCallbackStream Out;
        EDITSTREAM O = Out.For(false);
        Send(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&O));
        // Rich-text output ends with a NUL byte, which is dropped so the result can be read back
        // in as RTF.
        if (!Out.Data.empty() && Out.Data.back() == '\0')
            Out.Data.pop_back();
        return Out.Data;
    }
    void StreamIn(const std::string& Rtf)
    {
        TCallbackStream In;
        In.Data = Rtf;
        EDITSTREAM E = In.For(true);
        Send(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&E));
    }

    TRecordingCallback* Callback = nullptr;
    IRichEditOle* Ole = nullptr;
};

TEST_F(RichEditOleTest, AnInsertedObjectIsOnePositionTheInterfaceDescribes)
{
    SetText("ab");
    Select(1, 1);
    const TComPtr<IOleObject> Object = InsertPicture();
    EXPECT_EQ(Callback->InsertsAsked, 1);
    EXPECT_EQ(Ole->GetObjectCount(), 1);
    EXPECT_EQ(Ole->GetLinkCount(), 0);
    // An object takes one position in the text, so "ab" with one object gives a length of 3.
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 3);

    REOBJECT R;
    R.cbStruct = REOBJECT_SYSTEM_SIZE;
    // REO_GETOBJ_ALL_INTERFACES fills in the object, storage and site with a reference each,
    // released below.
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_ALL_INTERFACES), S_OK);
    EXPECT_EQ(R.cp, 1);
    EXPECT_EQ(R.poleobj, Object.Get());
    EXPECT_NE(R.pstg, nullptr);
    EXPECT_NE(R.polesite, nullptr);
    EXPECT_EQ(R.dvaspect, DWORD(DVASPECT_CONTENT));
    EXPECT_EQ(R.dwFlags & REO_RESIZABLE, DWORD(REO_RESIZABLE));
    EXPECT_EQ(R.dwFlags & REO_INPLACEACTIVE, 0u);
    // 8 x 4 pixels at 96 per inch.
    EXPECT_EQ(R.sizel.cx, TwipsToHimetric(8 * 15));
    EXPECT_EQ(R.sizel.cy, TwipsToHimetric(4 * 15));
    R.poleobj->Release();
    R.pstg->Release();
    R.polesite->Release();

    // Sizes other than the record's are refused, as are indexes past the objects.
    REOBJECT Bad;
    Bad.cbStruct = 12;
    EXPECT_EQ(Ole->GetObject(0, &Bad, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);
    REOBJECT None;
    EXPECT_EQ(Ole->GetObject(1, &None, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);
    // With no object selected, REO_IOB_SELECTION names nothing and is refused as well.
    EXPECT_EQ(Ole->GetObject(REO_IOB_SELECTION, &None, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);

    // Selected, it is the selection's object and the selection type says so.
    Select(1, 2);
    // Offsets 1 to 2 hold only the object; 0 to 3 add text on both sides, hence the extra bits.
    EXPECT_EQ(Send(EM_SELECTIONTYPE), LRESULT(SEL_OBJECT));
    Select(0, 3);
    EXPECT_EQ(Send(EM_SELECTIONTYPE), LRESULT(SEL_OBJECT | SEL_TEXT | SEL_MULTICHAR));
    Select(1, 2);
    REOBJECT Sel;
    ASSERT_EQ(Ole->GetObject(REO_IOB_SELECTION, &Sel, REO_GETOBJ_POLEOBJ), S_OK);
    EXPECT_EQ(Sel.poleobj, Object.Get());
    EXPECT_NE(Sel.dwFlags & REO_SELECTED, 0u);
    Sel.poleobj->Release();

    EXPECT_EQ(Ole->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(Ole->SetDvaspect(REO_IOB_SELECTION, DVASPECT_ICON), S_OK);
    REOBJECT Icon;
    ASSERT_EQ(Ole->GetObject(0, &Icon, REO_GETOBJ_NO_INTERFACES), S_OK);
    EXPECT_EQ(Icon.dvaspect, DWORD(DVASPECT_ICON));
    // There is only the object at index 0, so index 5 is refused.
    EXPECT_EQ(Ole->SetDvaspect(5, DVASPECT_CONTENT), E_INVALIDARG);
}

TEST_F(RichEditOleTest, TheOwnerIsAskedBeforeInsertingAndToldOfDeletions)
{
    SetText("ab");
    Callback->InsertAnswer = S_FALSE;
    Select(0, 0);
    TComPtr<IOleClientSite> Site;
    Ole->GetClientSite(Site.Put());
    TOlePicture Picture;
    Picture.Kind = TOlePictureKind::Png;
    Picture.Bytes = SmallPng();
    TComPtr<IOleObject> Object;
    // No storage is passed here; the owner's refusal comes before it would matter.
    ASSERT_EQ(OleCreatePicture(Picture, Site.Get(), nullptr, Object.Put()), S_OK);
    REOBJECT R;
    R.poleobj = Object.Get();
    // The owner's S_FALSE turns the insert into E_FAIL, and no object is added.
    EXPECT_EQ(Ole->InsertObject(&R), E_FAIL);
    EXPECT_EQ(Ole->GetObjectCount(), 0);

    Callback->InsertAnswer = S_OK;
    const TComPtr<IOleObject> Kept = InsertPicture(1);
    EXPECT_EQ(Ole->GetObjectCount(), 1);
    Select(1, 2);
    // The Delete key on the selected object removes it, and the owner is told which object went.
    Send(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Ole->GetObjectCount(), 0);
    ASSERT_EQ(Callback->Deleted.size(), 1u);
    EXPECT_EQ(Callback->Deleted[0], Kept.Get());
    Send(EM_UNDO);
    // Undo puts the deleted object back.
    EXPECT_EQ(Ole->GetObjectCount(), 1);
}

TEST_F(RichEditOleTest, ObjectsOfTheTextGetStorageAndTheClickAndMenuFindThem)
{
    const std::string Png = SmallPng();
    std::string Hex;
    // The PNG bytes are written as lowercase hex, two digits per byte, the form a \pict group
    // holds.
    for (unsigned char B : Png) {
        static const char D[] = "0123456789abcdef";
        Hex += D[B >> 4];
        Hex += D[B & 15];
    }
    // The picture sits between "x" and "y", so it is at position 1; its goal size of 1440 by 720
    // twips is an inch by half an inch.
    StreamIn("{\\rtf1\\ansi x{\\pict\\pngblip\\picw8\\pich4\\picwgoal1440\\pichgoal720 " + Hex +
             "}y}");
    EXPECT_EQ(Ole->GetObjectCount(), 1);
    // Reading RTF makes the object without asking the owner for storage.
    EXPECT_EQ(Callback->Storages, 0); // made when first asked for
    REOBJECT R;
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_POLEOBJ), S_OK);
    // The first GetObject that wants the object asks for storage once.
    EXPECT_EQ(Callback->Storages, 1);
    ASSERT_NE(R.poleobj, nullptr);
    TOleObjectContent Content;
    ASSERT_EQ(OleGetContent(R.poleobj, &Content), S_OK);
    EXPECT_EQ(Content.Picture.Bytes, Png);
    R.poleobj->Release();

    // A click on it selects it; the right button hands it to the owner's menu.
    TPoint At;
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&At), 1);
    // At 96 pixels per inch the picture is about 96 by 48 pixels, so 20 and 10 pixels from its
    // corner lie inside it.
    const LPARAM Inside = MakeLParam(At.X + 20, At.Y + 10);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Inside);
    Send(WM_LBUTTONUP, 0, Inside);
    EXPECT_EQ(Selection().cpMin, 1);
    EXPECT_EQ(Selection().cpMax, 2);
    Send(WM_RBUTTONUP, 0, Inside);
    EXPECT_EQ(Callback->MenuType, WORD(SEL_OBJECT));
    EXPECT_NE(Callback->MenuObject, nullptr);

    // Written back with its bytes.
    EXPECT_NE(StreamOut().find(Hex.substr(0, 128)), std::string::npos);
}

TEST_F(RichEditOleTest, DropsOfTextRichTextAndFilesWithTheOwnersEffect)
{
    TestSupport::TTempFolder Folder;
    const std::string File = Folder.Path() + "/report.txt";
    TestSupport::WriteAll(File, "file bytes");

    TComPtr<TRichDataObject> Plain(TRichDataObject::Make());
    // The 8 bytes include the terminating NUL, as CF_TEXT data carries one.
    Plain->Add(CF_TEXT, std::string("dropped", 8));
    // With no keys the owner's table wants a move, and move is allowed.
    EXPECT_EQ(DropData(Plain.Get(), 0, DROPEFFECT_COPY | DROPEFFECT_MOVE), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Text(), "dropped");
    EXPECT_GE(Callback->EffectsAsked, 1);
    // The owner is asked at least twice: first as a query when the drag enters, last for the real
    // import.
    ASSERT_GE(Callback->Accepts.size(), 2u);
    EXPECT_EQ(Callback->Accepts.front().Reco, DWORD(RECO_DROP));
    EXPECT_TRUE(Callback->Accepts.back().Really);

    // The effect table: Ctrl copies, Ctrl and Shift link when allowed.
    TComPtr<TRichDataObject> Rich(TRichDataObject::Make());
    Rich->Add(static_cast<CLIPFORMAT>(RichTextClipFormat()),
              std::string("{\\rtf1\\ansi {\\b bold}}"));
    Select(0, 0);
    // Ctrl makes the owner choose a copy; the rich text goes in at 0, before "dropped".
    EXPECT_EQ(DropData(Rich.Get(), MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE),
              DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Text(), "bolddropped");
    CHARFORMAT2 F;
    Select(0, 4);
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&F));
    EXPECT_NE(F.dwEffects & CFE_BOLD, 0u);

    // A file becomes an object holding the file.
    TComPtr<TRichDataObject> Files(TRichDataObject::Make());
    Files->Add(CF_HDROP, BuildDropFiles({File}));
    // Ctrl and Shift make the owner choose a link, which is allowed here.
    EXPECT_EQ(DropData(Files.Get(), MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_LINK),
              DWORD(DROPEFFECT_LINK));
    ASSERT_EQ(Ole->GetObjectCount(), 1);
    REOBJECT R;
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_POLEOBJ), S_OK);
    TOleObjectContent Content;
    ASSERT_EQ(OleGetContent(R.poleobj, &Content), S_OK);
    R.poleobj->Release();
    EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Content.FileName, "report.txt");
    EXPECT_EQ(Content.Data, "file bytes");

    // It survives writing and reading: a new window reads the same file object back.
    const std::string Rtf = StreamOut();
    // Clearing the text removes the file object too, so the count below must come from the RTF
    // read back.
    SetText("");
    EXPECT_EQ(Ole->GetObjectCount(), 0);
    StreamIn(Rtf);
    ASSERT_EQ(Ole->GetObjectCount(), 1);
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_POLEOBJ), S_OK);
    TOleObjectContent Back;
    ASSERT_EQ(OleGetContent(R.poleobj, &Back), S_OK);
    R.poleobj->Release();
    EXPECT_EQ(Back.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Back.FileName, "report.txt");
    EXPECT_EQ(Back.Data, "file bytes");

    // An owner that refuses the data: nothing dropped.
    Callback->AcceptAnswer = E_FAIL;
    const std::string Before = Text();
    EXPECT_EQ(DropData(Plain.Get(), 0, DROPEFFECT_COPY), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Text(), Before);
}

TEST_F(RichEditOleTest, APasteAsksTheOwnerFirst)
{
    OpenClipboard(0);
    EmptyClipboard();
    // Six bytes hold "paste" and its terminating NUL.
    const HGLOBAL Mem = GlobalAlloc(GHND, 6);
    std::memcpy(GlobalLock(Mem), "paste", 6);
    GlobalUnlock(Mem);
    SetClipboardData(CF_TEXT, Mem);
    CloseClipboard();

    Callback->AcceptAnswer = E_FAIL;
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "");
    // The owner is asked exactly once, with the paste reason code, and its refusal leaves the text
    // empty.
    ASSERT_EQ(Callback->Accepts.size(), 1u);
    EXPECT_EQ(Callback->Accepts[0].Reco, DWORD(RECO_PASTE));
    Callback->AcceptAnswer = S_OK;
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "paste");

    // A bitmap on the clipboard can be pasted, and comes as a picture object.
    TDibImage Image;
    Image.Allocate(3, 2, 24);
    // A 3 by 2 bitmap written as a packed DIB, the form CF_DIB holds.
    const std::string Dib = WritePackedDib(Image);
    OpenClipboard(0);
    EmptyClipboard();
    const HGLOBAL Block = GlobalAlloc(GHND, Dib.size());
    std::memcpy(GlobalLock(Block), Dib.data(), Dib.size());
    GlobalUnlock(Block);
    SetClipboardData(CF_DIB, Block);
    CloseClipboard();
    // An argument of 0 asks whether any format on the clipboard can be pasted; CF_TEXT is gone
    // after EmptyClipboard.
    EXPECT_EQ(Send(EM_CANPASTE, 0), 1);
    EXPECT_EQ(Send(EM_CANPASTE, CF_DIB), 1);
    EXPECT_EQ(Send(EM_CANPASTE, CF_TEXT), 0);
    const int Storages = Callback->Storages;
    Send(WM_PASTE);
    ASSERT_EQ(Ole->GetObjectCount(), 1);
    // The pasted picture becomes an object, and making it asks the owner for one more storage.
    EXPECT_EQ(Callback->Storages, Storages + 1);
    REOBJECT R;
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_POLEOBJ), S_OK);
    TOleObjectContent Content;
    ASSERT_EQ(OleGetContent(R.poleobj, &Content), S_OK);
    R.poleobj->Release();
    EXPECT_EQ(Content.Kind, TOleObjectKind::Picture);
    EXPECT_EQ(Content.Picture.Kind, TOlePictureKind::Dib);
}

} // namespace
