// The insert-object and object-properties calls through the scripted service: a file made into
// an embedded or linked object (as its icon too), the refusals that make no object (cancel, a
// missing file, a path longer than the caller's buffer, bad records), and the properties'
// buttons and choices played through the container's information objects.
#include "platform/dialogs/oledialogs.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/olestorage.h"
#include "tests/support/objectanswer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace OleDialogsTest {

using TestSupport::WriteAll;

// A new storage in memory for an object.
TComPtr<IStorage> NewStorage()
{
    // ASSERT macros need a function returning void, so EXPECT is used here and whatever storage
    // was made is returned. The storage sits on lock bytes over new global memory rather than on a
    // file.
    TComPtr<ILockBytes> Bytes;
    EXPECT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
    TComPtr<IStorage> Storage;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(Bytes.Get(), 0x1012, 0, Storage.Put()), S_OK);
    return Storage;
}

class InsertObjectDialog : public ::testing::Test {
protected:
    // Writes plan.txt with some content. Then it points the record at the 256-char file buffer,
    // the new storage and Object, so a created object lands in Object.
    void SetUp() override
    {
        Source = Folder + "plan.txt";
        WriteAll(Source, "the plan");
        Storage = NewStorage();
        Record.dwFlags = IOF_SELECTCREATENEW | IOF_CREATENEWOBJECT | IOF_CREATEFILEOBJECT |
                         IOF_CREATELINKOBJECT | IOF_VERIFYSERVERSEXIST;
        Record.lpszFile = File.data();
        Record.cchFile = static_cast<UINT>(File.size());
        Record.iid = IID_IOleObject;
        Record.lpIStorage = Storage.Get();
        Record.ppvObj = reinterpret_cast<void**>(Object.Put());
    }
    // Frees the icon picture that a successful call may return in hMetaPict.
    void TearDown() override
    {
        if (Record.hMetaPict != 0)
            GlobalFree(Record.hMetaPict);
    }

    // Queues a scripted answer choosing a path with the link and icon choices; the next dialog
    // call takes it.
    void Choose(const std::string& Path, bool Link, bool AsIcon)
    {
        Dialogs.Answer(TestSupport::ObjectChosen(Path, Link, AsIcon));
    }

    TestSupport::TTempFolder Temp;
    const std::string Folder = Temp.Path();
    std::string Source;
    TScriptedDialogs Dialogs;
    TComPtr<IStorage> Storage;
    // The caller's file buffer, which the dialog fills with the chosen path.
    std::array<char, 256> File{};
    TComPtr<IOleObject> Object;
    OLEUIINSERTOBJECT Record;
};

TEST_F(InsertObjectDialog, AFileBecomesAnEmbeddedOrLinkedObjectShownAsItsIconOnRequest)
{
    struct TCase {
        bool Link;
        bool AsIcon;
        TOleObjectKind Kind;
    };
    // SetUp and TearDown are called by hand for each case to get fresh storage and a fresh object.
    // hMetaPict is zeroed afterwards so the fixture's own TearDown does not free it a second time.
    for (const TCase& Case : {TCase{false, false, TOleObjectKind::EmbeddedFile},
                              TCase{true, false, TOleObjectKind::LinkedFile},
                              TCase{false, true, TOleObjectKind::EmbeddedFile}}) {
        // Traced: link without icon gives 2, icon alone gives 1, and neither gives 0.
        SCOPED_TRACE(Case.Link * 2 + Case.AsIcon);
        SetUp();
        Choose(Source, Case.Link, Case.AsIcon);
        ASSERT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_OK));
        EXPECT_EQ(Record.sc, S_OK);
        ASSERT_TRUE(Object);
        EXPECT_TRUE(Record.clsid == CLSID_TarnwickFile);
        TOleObjectContent Content;
        ASSERT_EQ(OleGetContent(Object.Get(), &Content), S_OK);
        EXPECT_EQ(Content.Kind, Case.Kind);
        EXPECT_EQ(Content.FileName, "plan.txt");
        // The chosen path is written back into the caller's buffer.
        EXPECT_EQ(std::string(File.data()), Source);
        // The flags are rewritten to show the choice: create-new cleared, from-file set, and the
        // link and icon bits as chosen.
        EXPECT_EQ(Record.dwFlags & IOF_SELECTCREATENEW, 0u);
        EXPECT_NE(Record.dwFlags & IOF_SELECTCREATEFROMFILE, 0u);
        EXPECT_EQ((Record.dwFlags & IOF_CHECKLINK) != 0, Case.Link);
        EXPECT_EQ((Record.dwFlags & IOF_CHECKDISPLAYASICON) != 0, Case.AsIcon);
        // An icon picture comes back only when display as icon was chosen.
        EXPECT_EQ(Record.hMetaPict != 0, Case.AsIcon);
        TearDown();
        Record.hMetaPict = 0;
    }
    // The first recorded request shows what the dialog was asked, including the options the call
    // passed on.
    const TDialogRequest& Asked = Dialogs.Calls().at(0);
    EXPECT_EQ(Asked.Kind, TDialogKind::InsertObject);
    EXPECT_EQ(Asked.Caption, "Insert Object");
    EXPECT_EQ(Asked.Options, 738u);
}

TEST_F(InsertObjectDialog, NothingIsMadeWhenTheDialogIsCancelledOrTheChoiceCannotBeOne)
{
    // A cancelled dialog returns OLEUI_CANCEL and leaves Object empty.
    Dialogs.Answer(mrCancel);
    EXPECT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_CANCEL));
    EXPECT_FALSE(Object);

    // A file gone between choice and OK: the failure, not an object.
    Choose(Folder + "missing.txt", false, true);
    // The file is checked when OK is taken. The error goes into sc, and no icon picture comes back
    // although one was asked for.
    EXPECT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_IOERR_SCODEHASERROR));
    EXPECT_EQ(Record.sc, STG_E_FILENOTFOUND);
    EXPECT_FALSE(Object);
    EXPECT_EQ(Record.hMetaPict, 0);

    // A path longer than the caller's buffer is refused, never cut or written past its end.
    const std::string Long = Folder + std::string(300, 'a');
    // A 16-char buffer filled with x and left unterminated. The 300-char name cannot fit, so the
    // call refuses with CCHFILEINVALID, and the dialog's starting path is exactly 16 x.
    std::array<char, 16> Small{};
    Small.fill('x');
    Record.lpszFile = Small.data();
    Record.cchFile = static_cast<UINT>(Small.size());
    Choose(Long, false, false);
    EXPECT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_IOERR_CCHFILEINVALID));
    EXPECT_FALSE(Object);
    // The dialog read the unterminated buffer only up to its end.
    EXPECT_EQ(Dialogs.Calls().back().Object.Path, std::string(16, 'x'));

    // Each bad record is refused before any dialog: no answer is consumed and Calls stays at the
    // three made above.
    EXPECT_EQ(OleUIInsertObject(nullptr), static_cast<UINT>(OLEUI_ERR_STRUCTURENULL));
    // cbStruct must equal the record's size, and any other value is refused.
    Record.cbStruct = 112;
    EXPECT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_ERR_CBSTRUCTINCORRECT));
    Record.cbStruct = sizeof Record;
    // With nowhere to put the object, the call refuses with PPVOBJINVALID.
    Record.ppvObj = nullptr;
    EXPECT_EQ(OleUIInsertObject(&Record), static_cast<UINT>(OLEUI_IOERR_PPVOBJINVALID));
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
    EXPECT_EQ(Dialogs.Calls().size(), 3u);
}

// What a container answers about its object, with the calls the dialog made.
class TRecordingInfo : public TInterfacedObject<IOleUIObjInfo, IOleUILinkInfo> {
public:
    // Each method that changes something logs itself here, so tests compare the exact calls and
    // their order.
    std::vector<std::string> Calls;
    // Starts at content, so the dialog first sees the object not shown as an icon.
    DWORD Aspect = DVASPECT_CONTENT;
    // Starts at always updating, so the dialog starts with Automatic true.
    DWORD Update = OLEUPDATE_ALWAYS;
    std::string Source = "/data/plan.txt";

    // A size of 2048 shows as "2 KB (2048 bytes)".
    HRESULT GetObjectInfo(DWORD, DWORD* Size, char** Label, char** Type, char** ShortType,
                          char** Location) override
    {
        *Size = 2048;
        *Label = CoTaskMemStrDup("File");
        *Type = CoTaskMemStrDup("File");
        *ShortType = CoTaskMemStrDup("File");
        *Location = CoTaskMemStrDup("Release note - Tarnwick");
        return S_OK;
    }
    HRESULT GetConvertInfo(DWORD, CLSID*, WORD*, CLSID*, CLSID**, UINT*) override { return S_OK; }
    HRESULT ConvertObject(DWORD, const CLSID&) override { return E_NOTIMPL; }
    // Reports the current aspect, so a change made through SetViewInfo shows on the next call.
    HRESULT GetViewInfo(DWORD, HGLOBAL* Icon, DWORD* Asp, int* Scale) override
    {
        *Icon = OleGetIconOfClass(CLSID_TarnwickFile, "plan.txt", 0);
        *Asp = Aspect;
        *Scale = 0;
        return S_OK;
    }
    // Logs the aspect number, plus "icon" when a picture came with it. DVASPECT_ICON is 4 and
    // DVASPECT_CONTENT is 1.
    HRESULT SetViewInfo(DWORD, HGLOBAL Icon, DWORD Asp, int, BOOL) override
    {
        Calls.push_back("SetViewInfo " + std::to_string(Asp) + (Icon != 0 ? " icon" : ""));
        Aspect = Asp;
        return S_OK;
    }
    // There is one link only: 0 starts the walk at link 1, and 1 ends it with 0, matching dwLink
    // in the fixture.
    DWORD GetNextLink(DWORD Link) override { return Link == 0 ? 1 : 0; }
    HRESULT SetLinkUpdateOptions(DWORD, DWORD Options) override
    {
        Calls.push_back("SetLinkUpdateOptions " + std::to_string(Options));
        Update = Options;
        return S_OK;
    }
    HRESULT GetLinkUpdateOptions(DWORD, DWORD* Options) override
    {
        *Options = Update;
        return S_OK;
    }
    // Logs the name with the validate flag and reports the whole name as eaten.
    HRESULT SetLinkSource(DWORD, const char* Name, ULONG, ULONG* Eaten, BOOL Validate) override
    {
        Calls.push_back("SetLinkSource " + std::string(Name) + " " + std::to_string(Validate));
        Source = Name;
        *Eaten = static_cast<ULONG>(Source.size());
        return S_OK;
    }
    HRESULT GetLinkSource(DWORD, char** Name, ULONG*, char** Full, char** Short, BOOL*,
                          BOOL*) override
    {
        *Name = CoTaskMemStrDup(Source);
        *Full = CoTaskMemStrDup("File");
        *Short = CoTaskMemStrDup("File");
        return S_OK;
    }
    HRESULT OpenLinkSource(DWORD) override
    {
        Calls.push_back("OpenLinkSource");
        return S_OK;
    }
    HRESULT UpdateLink(DWORD, BOOL, BOOL) override
    {
        Calls.push_back("UpdateLink");
        return S_OK;
    }
    // Logged even though it fails with E_NOTIMPL; the tests check only that Break Link got this
    // far.
    HRESULT CancelLink(DWORD) override
    {
        Calls.push_back("CancelLink");
        return E_NOTIMPL;
    }
    HRESULT GetLastUpdate(DWORD, std::int64_t*) override { return S_OK; }
};

class ObjectPropertiesDialog : public ::testing::Test {
protected:
    // Sets up a link object whose object and link information are one recorder. Conversion and
    // scaling are disabled, and ELF_DISABLECANCELLINK stops Break Link from acting.
    void SetUp() override
    {
        Props.dwFlags = OPF_DISABLECONVERT | OPF_OBJECTISLINK;
        Props.lpPS = &Sheet;
        Sheet.pszCaption = "File Properties";
        Props.lpObjInfo = Info.Get();
        Props.dwLink = 1;
        Props.lpLinkInfo = Info.Get();
        Props.lpGP = &General;
        Props.lpVP = &View;
        Props.lpLP = &Link;
        View.dwFlags = VPF_DISABLESCALE;
        Link.dwFlags = ELF_DISABLECANCELLINK;
    }

    TScriptedDialogs Dialogs;
    TComPtr<TRecordingInfo> Info{new TRecordingInfo};
    OLEUIOBJECTPROPS Props;
    PROPSHEETHEADER Sheet;
    OLEUIGNRLPROPS General;
    OLEUIVIEWPROPS View;
    OLEUILINKPROPS Link;
};

TEST_F(ObjectPropertiesDialog, ThePagesShowTheObjectAndOkAppliesTheViewAndUpdating)
{
    // OK with icon and manual updating. The dialog applies each choice that differs from what the
    // container reported: SetViewInfo with aspect 4 and SetLinkUpdateOptions with 3,
    // OLEUPDATE_ONCALL.
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Object.AsIcon = true;
    Answer.Object.Automatic = false;
    Dialogs.Answer(Answer);
    ASSERT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OK));
    const TDialogRequest& Asked = Dialogs.Calls().at(0);
    EXPECT_EQ(Asked.Kind, TDialogKind::ObjectProperties);
    EXPECT_EQ(Asked.Caption, "File Properties");
    EXPECT_EQ(Asked.Object.Type, "File");
    // 2048 bytes reads as 2 KB.
    EXPECT_EQ(Asked.Object.Size, "2 KB (2048 bytes)");
    EXPECT_EQ(Asked.Object.Location, "Release note - Tarnwick");
    EXPECT_TRUE(Asked.Object.Link);
    EXPECT_EQ(Asked.Object.Path, "/data/plan.txt");
    // Automatic and AsIcon come from the container's starting state: always updating, with the
    // content aspect.
    EXPECT_TRUE(Asked.Object.Automatic);
    EXPECT_FALSE(Asked.Object.AsIcon);
    EXPECT_FALSE(Asked.Object.IconPicture.empty());
    EXPECT_EQ(Asked.Options, static_cast<unsigned>(ELF_DISABLECANCELLINK));
    EXPECT_EQ(Info->Calls,
              (std::vector<std::string>{"SetViewInfo 4 icon", "SetLinkUpdateOptions 3"}));

    // And back to the content.
    Info->Calls.clear();
    // Updating is already manual after the first call, so only the view changes back: aspect 1,
    // with an icon still passed.
    Answer.Object.AsIcon = false;
    Dialogs.Answer(Answer);
    ASSERT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OK));
    EXPECT_EQ(Info->Calls, std::vector<std::string>{"SetViewInfo 1 icon"});
    EXPECT_EQ(Info->Aspect, static_cast<DWORD>(DVASPECT_CONTENT));
}

TEST_F(ObjectPropertiesDialog, TheLinkButtonsActAtOnceAndCancelAppliesNoChoice)
{
    TDialogAnswer Answer;
    Answer.Result = mrCancel;
    Answer.Object.AsIcon = true;
    // The steps are pressed in order while the dialog is up, before it is cancelled.
    Answer.ObjectSteps = {{TObjectDialogButton::UpdateNow, ""},
                          {TObjectDialogButton::ChangeSource, "/data/other.txt"},
                          {TObjectDialogButton::OpenSource, ""},
                          {TObjectDialogButton::BreakLink, ""}}; // disabled: nothing
    Dialogs.Answer(Answer);
    // The presses reached the container at once although the dialog was cancelled. AsIcon was not
    // applied, and the disabled Break Link made no call.
    EXPECT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_CANCEL));
    EXPECT_EQ(Info->Calls, (std::vector<std::string>{
                               "UpdateLink", "SetLinkSource /data/other.txt 1", "OpenLinkSource"}));

    // Without the caller's refusal Break Link reaches the container.
    Info->Calls.clear();
    // Clearing ELF_DISABLECANCELLINK lets Break Link through to CancelLink.
    Link.dwFlags = 0;
    Answer.ObjectSteps = {{TObjectDialogButton::BreakLink, ""}};
    Dialogs.Answer(Answer);
    OleUIObjectProperties(&Props);
    EXPECT_EQ(Info->Calls, std::vector<std::string>{"CancelLink"});

    // An object that is no link has no link page: its buttons do nothing.
    Info->Calls.clear();
    // Without OPF_OBJECTISLINK there is no link page, so Update Now calls nothing and the request
    // reports no link.
    Props.dwFlags = OPF_DISABLECONVERT;
    Answer.ObjectSteps = {{TObjectDialogButton::UpdateNow, ""}};
    Dialogs.Answer(Answer);
    OleUIObjectProperties(&Props);
    EXPECT_TRUE(Info->Calls.empty());
    EXPECT_FALSE(Dialogs.Calls().back().Object.Link);
}

TEST_F(ObjectPropertiesDialog, IncompleteRecordsAreRefusedWithoutADialog)
{
    // Parts are nulled one at a time while the earlier ones stay null, so the codes show the order
    // of the checks: sheet, then page records, then object info, then link info.
    EXPECT_EQ(OleUIObjectProperties(nullptr), static_cast<UINT>(OLEUI_ERR_STRUCTURENULL));
    Props.lpLinkInfo = nullptr;
    EXPECT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OPERR_LINKINFOINVALID));
    Props.lpObjInfo = nullptr;
    EXPECT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OPERR_OBJINFOINVALID));
    Props.lpLP = nullptr;
    EXPECT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OPERR_SUBPROPNULL));
    Props.lpPS = nullptr;
    EXPECT_EQ(OleUIObjectProperties(&Props), static_cast<UINT>(OLEUI_OPERR_PROPSHEETNULL));
    // None of the refusals reaches the dialog service.
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST(ScriptedObjectDialogs, PressesForADialogWithoutSuchButtonsAreAScriptError)
{
    TScriptedDialogs Dialogs;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    // Object steps belong only to dialogs with those buttons, so an insert-object request carrying
    // them throws.
    Answer.ObjectSteps = {{TObjectDialogButton::UpdateNow, ""}};
    Dialogs.Answer(Answer);
    TDialogRequest Request;
    Request.Kind = TDialogKind::InsertObject;
    EXPECT_THROW(DialogService().Show(Request), EDialogScriptError);
}

TEST(ObjectSizeTexts, SizesReadAsTheGeneralPageShowsThem)
{
    // 0xFFFFFFFF reads as unknown, and sizes under 1024 stay in bytes. Kilobytes round up, so 1025
    // gives 2 KB.
    EXPECT_EQ(ObjectSizeText(0xFFFFFFFF), "Unknown");
    EXPECT_EQ(ObjectSizeText(0), "0 bytes");
    EXPECT_EQ(ObjectSizeText(1023), "1023 bytes");
    EXPECT_EQ(ObjectSizeText(1025), "2 KB (1025 bytes)");
}

} // namespace OleDialogsTest
