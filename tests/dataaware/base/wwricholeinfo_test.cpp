// What the object-properties dialog learns of a rich edit's object and may change: names,
// place, view as icon or content, the link's options and source with its name cut at 256
// characters, the refusals shown as boxes; and the sink that marks a control modified when the
// desktop's program saves an object.
#include "dataaware/base/wwrichadvisesink.h"
#include "dataaware/base/wwricholelinkinfo.h"
#include "dataaware/base/wwricholeobjinfo.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/oleauto.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/shellopen.h"
#include "tests/dataaware/base/wwrichbindingtest.h"
#include "tests/dataaware/base/wwrichtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace WwRichOleInfoTest {

using TestSupport::WriteAll;

// Copies a string the caller must free with CoTaskMemFree and then frees it, so each out-string
// the dialog interfaces return can be checked in one expression; a null pointer gives an empty
// string.
std::string Taken(char* Text)
{
    std::string Copy = Text != nullptr ? Text : "";
    CoTaskMemFree(Text);
    return Copy;
}

// An object of File inserted at the end of Rich's text; the record as the window holds it
// (its interfaces not AddRef'd: Object keeps it).
REOBJECT InsertFile(TwwCustomRichEdit* Rich, const std::string& File, bool Linked,
                    TComPtr<IOleObject>& Object)
{
    // The site comes from the window and the storage from the control's own callback, so the new
    // object is tied to this control's storage just as an object inserted by the user would be.
    IRichEditOle* Ole = Rich->RichEditOle();
    TComPtr<IOleClientSite> Site;
    EXPECT_EQ(Ole->GetClientSite(Site.Put()), S_OK);
    TComPtr<IStorage> Storage;
    EXPECT_EQ(Rich->OleCallback()->GetNewStorage(Storage.Put()), S_OK);
    // Linked picks between a link to the file and an embedded copy of it; both get the same site
    // and storage.
    const HRESULT Made = Linked ? OleCreateLinkToFile(File, Site.Get(), Storage.Get(), Object.Put())
                                : OleCreateFromFile(File, Site.Get(), Storage.Get(), Object.Put());
    EXPECT_EQ(Made, S_OK);
    REOBJECT Record;
    Record.cp = REO_CP_SELECTION;
    Object->GetUserClassID(&Record.clsid);
    Record.poleobj = Object.Get();
    Record.pstg = Storage.Get();
    Record.polesite = Site.Get();
    Record.dwFlags = REO_RESIZABLE | (Linked ? DWORD(REO_LINK) : 0u);
    // REO_CP_SELECTION places the object at the caret, so the caret must be at the end of the text
    // before InsertObject runs; otherwise the object would land wherever the selection happened to
    // be.
    Rich->SetSelStart(static_cast<int>(Rich->Text().size()));
    EXPECT_EQ(Ole->InsertObject(&Record), S_OK);
    REOBJECT Held;
    // The record is read back because the window fills in cp and the other fields itself.
    // GetObject adds a reference to each interface, and the three Release calls drop those so the
    // returned record owns nothing; the caller's Object keeps the object alive.
    EXPECT_EQ(Ole->GetObject(Ole->GetObjectCount() - 1, &Held, REO_GETOBJ_ALL_INTERFACES), S_OK);
    Held.poleobj->Release();
    Held.pstg->Release();
    Held.polesite->Release();
    return Held;
}

// The live object the window holds at Index, with its site (both AddRef'd).
REOBJECT LiveObject(TwwCustomRichEdit* Rich, LONG Index)
{
    // Only the object and site are requested, and GetObject adds a reference to each, so the
    // caller must Release both, as the tests do after reading the content.
    REOBJECT Record;
    EXPECT_EQ(
        Rich->RichEditOle()->GetObject(Index, &Record, REO_GETOBJ_POLEOBJ | REO_GETOBJ_POLESITE),
        S_OK);
    return Record;
}

// Each test gets a temp folder with an "open" subfolder passed to SetOleOpenFolder, a source file
// holding "the plan", and a control whose handle is forced so that its RichEditOle interface
// exists.
class RichOleInfo : public WwRichTest::RichEditTest {
protected:
    void SetUp() override
    {
        RichEditTest::SetUp();
        std::filesystem::create_directory(Folder + "open");
        SetOleOpenFolder(Folder + "open");
        Source = Folder + "plan.txt";
        WriteAll(Source, "the plan");
        Rich = MakeRich("before ");
        Rich->HandleNeeded();
        ASSERT_NE(Rich->RichEditOle(), nullptr);
    }
    void TearDown() override
    {
        // The held object references are dropped before the base tear-down runs, and the open
        // folder is reset so later tests do not use this one.
        Objects.clear();
        SetOleOpenFolder("");
        RichEditTest::TearDown();
    }

    // The object's reference lands in Objects so that the raw pointers in the returned record stay
    // valid for the rest of the test.
    REOBJECT Insert(bool Linked)
    {
        TComPtr<IOleObject> Object;
        const REOBJECT Held = InsertFile(Rich, Source, Linked, Object);
        Objects.push_back(Object);
        return Held;
    }

    // Members initialise in declaration order, so Temp is built before Folder reads its path.
    TestSupport::TTempFolder Temp;
    const std::string Folder = Temp.Path();
    std::string Source;
    TwwDBRichEdit* Rich = nullptr;
    std::vector<TComPtr<IOleObject>> Objects;
};

// The size is expected to be 0xFFFFFFFF for every title. Label, type and short type all come from
// the object's type. The location is the application's title alone when the control's title is
// empty or only blanks, and otherwise "title - application title".
TEST_F(RichOleInfo, TheObjectsNamesAndPlaceComeFromItsTypeAndTheTitles)
{
    App.SetTitle("Tarnwick");
    TComPtr<IOleUIObjInfo> Info(new TwwOleUIObjInfo(Rich, Insert(false)));
    struct TCase {
        std::string Title;
        std::string Location;
    };
    for (const TCase& Case : std::vector<TCase>{
             {"", "Tarnwick"}, {"   ", "Tarnwick"}, {"Release note", "Release note - Tarnwick"}}) {
        Rich->SetTitle(Case.Title);
        DWORD Size = 0;
        char* Label = nullptr;
        char* Type = nullptr;
        char* Short = nullptr;
        char* Location = nullptr;
        ASSERT_EQ(Info->GetObjectInfo(0, &Size, &Label, &Type, &Short, &Location), S_OK);
        EXPECT_EQ(Size, 0xFFFFFFFFu);
        EXPECT_EQ(Taken(Label), "File");
        EXPECT_EQ(Taken(Type), "File");
        EXPECT_EQ(Taken(Short), "File");
        EXPECT_EQ(Taken(Location), Case.Location) << Case.Title;
    }
    // Only the class is requested, so the other outputs are null. Conversion is refused even to
    // the object's own class.
    CLSID Class;
    ASSERT_EQ(Info->GetConvertInfo(0, &Class, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(Class == CLSID_TarnwickFile);
    EXPECT_EQ(Info->ConvertObject(0, Class), E_NOTIMPL);
}

TEST_F(RichOleInfo, TheViewSwitchesBetweenIconAndContentInTheWindowToo)
{
    const REOBJECT Record = Insert(false);
    TComPtr<TwwOleUIObjInfo> Info(new TwwOleUIObjInfo(Rich, Record));
    HGLOBAL Icon = 0;
    DWORD Aspect = 0;
    int Scale = -1;
    // Before any change the object shows its content, the icon handed back is the class's icon,
    // and the scale is 0.
    ASSERT_EQ(Info->GetViewInfo(0, &Icon, &Aspect, &Scale), S_OK);
    EXPECT_NE(Icon, 0u); // the class's icon
    EXPECT_EQ(Aspect, static_cast<DWORD>(DVASPECT_CONTENT));
    EXPECT_EQ(Scale, 0);

    // The window's selection is the object the dialog shows.
    Rich->SetSelStart(static_cast<int>(Record.cp));
    Rich->SetSelLength(1);
    // SetViewInfo acts on the window's current selection, which is why the object's cp was
    // selected with length 1 just above. The icon global belongs to the caller and is freed once
    // it has been passed on.
    ASSERT_EQ(Info->SetViewInfo(0, Icon, DVASPECT_ICON, 0, 0), S_OK);
    GlobalFree(Icon);
    EXPECT_EQ(Info->Aspect(), static_cast<DWORD>(DVASPECT_ICON));
    REOBJECT Now;
    // REO_GETOBJ_NO_INTERFACES fills in only the record's plain fields, so there is nothing to
    // release afterwards.
    ASSERT_EQ(Rich->RichEditOle()->GetObject(REO_IOB_SELECTION, &Now, REO_GETOBJ_NO_INTERFACES),
              S_OK);
    EXPECT_EQ(Now.dvaspect, static_cast<DWORD>(DVASPECT_ICON));
    // The icon now comes from the object's cache.
    ASSERT_EQ(Info->GetViewInfo(0, &Icon, &Aspect, &Scale), S_OK);
    EXPECT_EQ(Aspect, static_cast<DWORD>(DVASPECT_ICON));
    EXPECT_NE(Icon, 0u);
    GlobalFree(Icon);
    TComPtr<IOleCache> Cache;
    // The object's cache is checked directly so the test sees the switch in the object itself, not
    // only in the dialog's Aspect().
    Record.poleobj->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(Cache.Put()));
    TComPtr<IEnumSTATDATA> Entries;
    Cache->EnumCache(Entries.Put());
    STATDATA Entry;
    ASSERT_EQ(Entries->Next(1, &Entry, nullptr), S_OK);
    EXPECT_EQ(Entry.formatetc.dwAspect, static_cast<DWORD>(DVASPECT_ICON));

    // Anything but the content keeps the icon; the content brings the content back.
    ASSERT_EQ(Info->SetViewInfo(0, 0, DVASPECT_THUMBNAIL, 0, 0), S_OK);
    EXPECT_EQ(Info->Aspect(), static_cast<DWORD>(DVASPECT_ICON));
    ASSERT_EQ(Info->SetViewInfo(0, 0, DVASPECT_CONTENT, 0, 0), S_OK);
    EXPECT_EQ(Info->Aspect(), static_cast<DWORD>(DVASPECT_CONTENT));
    Rich->RichEditOle()->GetObject(REO_IOB_SELECTION, &Now, REO_GETOBJ_NO_INTERFACES);
    EXPECT_EQ(Now.dvaspect, static_cast<DWORD>(DVASPECT_CONTENT));
    TComPtr<IEnumSTATDATA> After;
    Cache->EnumCache(After.Put());
    ASSERT_EQ(After->Next(1, &Entry, nullptr), S_OK);
    EXPECT_EQ(Entry.formatetc.dwAspect, static_cast<DWORD>(DVASPECT_CONTENT));
    // S_FALSE from Next means the enumeration is used up: after going back to content, the cache
    // holds exactly one entry.
    EXPECT_EQ(After->Next(1, &Entry, nullptr), S_FALSE); // the icon's entries went
}

// The cut counts characters, not bytes. 300 'a's become 256. "a" followed by 300 two-byte é's
// keeps the "a" plus 255 é's, which is 256 characters in 511 bytes. 300 single 0xE9 bytes come
// back as 256 two-byte é's, 512 bytes in all. Empty and short names pass through unchanged.
TEST(WwRichOleLinkName, IsCutTo256CharactersBetweenCharacters)
{
    struct TCase {
        std::string Name;
        std::string Cut;
    };
    std::string Accents;
    for (int I = 0; I < 300; ++I)
        Accents += "\xC3\xA9"; // é, two bytes each
    const std::vector<TCase> Cases = {
        {"/tmp/short", "/tmp/short"},
        {std::string(300, 'a'), std::string(256, 'a')},
        {"a" + Accents, "a" + Accents.substr(0, 255 * 2)},
        {std::string(300, '\xE9'), Accents.substr(0, 256 * 2)}, // Windows-1252 é
        {"", ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(CutLinkDisplayName(Case.Name), Case.Cut) << Case.Name.size();
}

TEST_F(RichOleInfo, AnObjectWithoutALinkHasNoLinkInformation)
{
    const REOBJECT Record = Insert(false);
    // Constructing link information for an embedded object throws EOleSysError instead of giving
    // an object that answers nothing.
    EXPECT_THROW(TComPtr<IOleUILinkInfo>(new TwwOleUILinkInfo(Rich, Record)), EOleSysError);
}

TEST_F(RichOleInfo, TheLinksOptionsAndSourceGoToTheObject)
{
    // Two OK answers are scripted, one for each box the test brings up: the refused source and the
    // refused break.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(IDOK);
    Dialogs.Answer(IDOK);
    std::vector<std::string> Reported;
    // Exceptions sent to the application are collected so that the failed update further down can
    // be checked; the handler is cleared at the end.
    App.OnException = [&](TObject*, const Exception& E) { Reported.push_back(E.Message()); };
    TComPtr<IOleUILinkInfo> Info(new TwwOleUILinkInfo(Rich, Insert(true)));
    // GetNextLink(0) starts the walk; the control holds only one link, so the step after it
    // returns 0.
    const DWORD Link = Info->GetNextLink(0);
    EXPECT_NE(Link, 0u);
    EXPECT_EQ(Info->GetNextLink(Link), 0u);

    // Modified is cleared first so the test shows that changing the update option marks the
    // control modified.
    Rich->SetModified(false);
    ASSERT_EQ(Info->SetLinkUpdateOptions(Link, OLEUPDATE_ONCALL), S_OK);
    EXPECT_TRUE(Rich->Modified());
    DWORD Options = 0;
    Info->GetLinkUpdateOptions(Link, &Options);
    EXPECT_EQ(Options, static_cast<DWORD>(OLEUPDATE_ONCALL));

    char* Name = nullptr;
    // FileLength and Available are preset to odd values so the test can see which outputs are
    // written: the length is set to the path's size, and Available is left untouched.
    ULONG FileLength = 99;
    char* Full = nullptr;
    char* Short = nullptr;
    BOOL Available = 7;
    ASSERT_EQ(Info->GetLinkSource(Link, &Name, &FileLength, &Full, &Short, &Available, nullptr),
              S_OK);
    const std::string Path = Taken(Name);
    EXPECT_EQ(std::filesystem::path(Path), std::filesystem::path(Source).lexically_normal());
    EXPECT_EQ(FileLength, Path.size());
    EXPECT_EQ(Taken(Full), "File");
    EXPECT_EQ(Taken(Short), "File");
    EXPECT_EQ(Available, 7); // left alone

    // Unvalidated: refused with the box.
    ULONG Eaten = 0;
    // A last argument of 0 means the source was not validated. The call fails with E_FAIL and
    // shows an error box captioned "Link Properties".
    EXPECT_EQ(Info->SetLinkSource(Link, Source.c_str(), 0, &Eaten, 0), E_FAIL);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Cannot link to an invalid source.");
    EXPECT_EQ(Dialogs.Calls()[0].Caption, "Link Properties");
    EXPECT_EQ(Dialogs.Calls()[0].Flags & MB_ICONERROR, static_cast<unsigned>(MB_ICONERROR));

    const std::string Other = Folder + "other.txt";
    WriteAll(Other, "other");
    // Validated, an existing file is accepted and the whole name counts as parsed. A validated
    // name of a file that does not exist still fails, but quietly: no box and no reported
    // exception.
    ASSERT_EQ(Info->SetLinkSource(Link, Other.c_str(), 0, &Eaten, 1), S_OK);
    EXPECT_EQ(Eaten, Other.size());
    ASSERT_EQ(Info->GetLinkSource(Link, &Name, nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Taken(Name), Other);
    EXPECT_EQ(Info->SetLinkSource(Link, (Folder + "missing").c_str(), 0, &Eaten, 1), E_FAIL);
    EXPECT_TRUE(Reported.empty());

    // Opening shows the source through the desktop's program.
    TLaunchRecorder Recorder;
    // The recorder captures the launch, and its last argument is the current source.
    EXPECT_EQ(Info->OpenLinkSource(Link), S_OK);
    ASSERT_EQ(Recorder.Launches().size(), 1u);
    EXPECT_EQ(Recorder.Launches()[0].Argv.back(), Other);

    // A source gone: the update's failure goes to the application, the dialog hears success.
    std::filesystem::remove(Other);
    // The source file was deleted, so the update cannot bind. UpdateLink still returns S_OK, and
    // the failure goes only to App.OnException with the message checked below.
    EXPECT_EQ(Info->UpdateLink(Link, 1, 0), S_OK);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], "Not able to bind to the source");

    // Breaking the link shows a second box and returns E_NOTIMPL; GetLastUpdate accepts a null
    // output and returns S_OK.
    EXPECT_EQ(Info->CancelLink(Link), E_NOTIMPL);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[1].Text, "Break link operation is not supported.");
    EXPECT_EQ(Dialogs.Calls()[1].Caption, "Link Properties");
    EXPECT_EQ(Info->GetLastUpdate(Link, nullptr), S_OK);
    App.OnException = nullptr;
}

TEST_F(RichOleInfo, ASaveByTheDesktopsProgramMarksTheControlModified)
{
    const REOBJECT Record = Insert(false);
    TComPtr<IAdviseSink> Sink(new TwwRichEditAdviseSink(Rich));
    DWORD Connection = 0;
    // The sink only hears the object's notices after Advise, and it is unadvised at the end of the
    // test.
    ASSERT_EQ(Record.poleobj->Advise(Sink.Get(), &Connection), S_OK);
    TLaunchRecorder Recorder;
    // Verb 0 opens the object through the desktop's program. The recorder keeps the launch, and
    // its last argument is the copy that gets edited.
    ASSERT_EQ(Record.poleobj->DoVerb(0, nullptr, Record.polesite, 0, Rich->Handle(), nullptr),
              S_OK);
    // Modified is cleared after the verb, so only the later save can set it again.
    Rich->SetModified(false);

    // Other notices do nothing.
    Sink->OnViewChange(DVASPECT_CONTENT, -1);
    Sink->OnClose();
    EXPECT_FALSE(Rich->Modified());

    // Writing new bytes to the launched copy and then polling the open copies is what brings the
    // save notice here; it marks both the control and its data link modified.
    WriteAll(Recorder.Launches().at(0).Argv.back(), "the plan, revised");
    OlePollOpenCopies();
    EXPECT_TRUE(Rich->Modified());
    EXPECT_TRUE(Rich->DataLink()->IsModified());
    // The text holds the new bytes, and they survive writing and reading its rich text.
    {
        // Round-tripping through RTF into a second control shows that the revised bytes are held
        // by the object in the text, not just in the file.
        TwwDBRichEdit* Copy = MakeRich();
        Copy->HandleNeeded();
        LoadRtf(Copy, SaveRtf(Rich));
        ASSERT_EQ(Copy->RichEditOle()->GetObjectCount(), 1);
        REOBJECT Read = LiveObject(Copy, 0);
        TOleObjectContent Content;
        ASSERT_EQ(OleGetContent(Read.poleobj, &Content), S_OK);
        EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
        EXPECT_EQ(Content.FileName, "plan.txt");
        EXPECT_EQ(Content.Data, "the plan, revised");
        Read.poleobj->Release();
        Read.polesite->Release();
    }

    // A sink kept past its control does nothing.
    delete Rich;
    // The pointer is cleared because the control is gone; the sink must ignore OnSave after its
    // control has been deleted.
    Rich = nullptr;
    Sink->OnSave();
    Record.poleobj->Unadvise(Connection);
}

// This sets up the same open folder as RichOleInfo, on top of the binding fixture's folder.
class RichOleBound : public WwRichTest::RichBindingTest {
protected:
    void SetUp() override
    {
        RichBindingTest::SetUp();
        std::filesystem::create_directory(Folder.Path() + "open");
        SetOleOpenFolder(Folder.Path() + "open");
    }
    void TearDown() override
    {
        SetOleOpenFolder("");
        RichBindingTest::TearDown();
    }
};

TEST_F(RichOleBound, AFileObjectGoesThroughTheFieldAndItsSaveReachesTheFieldOnPost)
{
    const std::string File = Folder.Path() + "plan.txt";
    WriteAll(File, "the plan");
    TwwDBRichEdit* Rich = MakeBound();
    Rich->HandleNeeded();
    Pump();
    // The file goes into the field as an object and comes back from it.
    Rich->BeginFieldEdit();
    {
        // The caller's reference is dropped when the block ends, and from then on the window holds
        // the object.
        TComPtr<IOleObject> Inserted;
        InsertFile(Rich, File, false, Inserted);
    }
    Notes->Post();
    Pump();
    ASSERT_EQ(Notes->State(), dsBrowse);
    ASSERT_EQ(Rich->RichEditOle()->GetObjectCount(), 1);
    // The object is read back from the control after Post, so it is the one the field reloaded,
    // and its content must still be the original file.
    REOBJECT Record = LiveObject(Rich, 0);
    TComPtr<IOleObject> Object(Record.poleobj);
    TComPtr<IOleClientSite> Site(Record.polesite);
    Record.poleobj->Release();
    Record.polesite->Release();
    TOleObjectContent Content;
    ASSERT_EQ(OleGetContent(Object.Get(), &Content), S_OK);
    EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Content.FileName, "plan.txt");
    EXPECT_EQ(Content.Data, "the plan");

    TComPtr<IAdviseSink> Sink(new TwwRichEditAdviseSink(Rich));
    DWORD Connection = 0;
    ASSERT_EQ(Object->Advise(Sink.Get(), &Connection), S_OK);
    TLaunchRecorder Recorder;
    ASSERT_EQ(Object->DoVerb(0, nullptr, Site.Get(), 0, Rich->Handle(), nullptr), S_OK);
    // Modified is cleared after the verb, so only the save can set it. The save must also put the
    // dataset back into edit.
    Rich->SetModified(false);
    WriteAll(Recorder.Launches().at(0).Argv.back(), "the plan, revised");
    OlePollOpenCopies();
    EXPECT_EQ(Notes->State(), dsEdit);
    EXPECT_TRUE(Rich->Modified());
    EXPECT_TRUE(Rich->DataLink()->IsModified());
    Object->Unadvise(Connection);

    // Entering edit left the object with the new bytes in the window, and Post writes them.
    Notes->Post();
    Pump();
    ASSERT_EQ(Notes->State(), dsBrowse);
    TwwDBRichEdit* Copy = MakeRich();
    Copy->HandleNeeded();
    LoadRtf(Copy, Body()->AsString());
    ASSERT_EQ(Copy->RichEditOle()->GetObjectCount(), 1);
    REOBJECT Read = LiveObject(Copy, 0);
    TOleObjectContent Saved;
    EXPECT_EQ(OleGetContent(Read.poleobj, &Saved), S_OK);
    Read.poleobj->Release();
    Read.polesite->Release();
    EXPECT_EQ(Saved.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Saved.FileName, "plan.txt");
    EXPECT_EQ(Saved.Data, "the plan, revised");
}

} // namespace WwRichOleInfoTest
