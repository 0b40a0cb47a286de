// The objects a document holds here: pictures drawn at their size, other picture kinds kept
// as bytes in an empty frame, files embedded or linked opened through the shell service (a
// private copy whose saves come back, polled from the loop), links and their monikers, the icon
// aspect and its cache, and every kind saved into a storage and loaded back.
#include "platform/ui/oleobjects.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/pngformat.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/rtl/stream.h"
#include "platform/ui/shellopen.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// A 4 x 2 PNG, all red.
std::string RedPng()
{
    // A 24-bit bitmap filled red and encoded to PNG. Tests compare the bytes an object hands back
    // with a fresh call, which relies on the encoding being the same each time.
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(4, 2);
    Bitmap.Canvas()->Brush()->SetColor(clRed);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 4, 2});
    return WritePng(*Bitmap.Image());
}

// The size is not set here. The first picture test reads back a Width of 4, so the object takes
// its size from the PNG bytes.
TOlePicture PngPicture()
{
    TOlePicture Picture;
    Picture.Kind = TOlePictureKind::Png;
    Picture.Bytes = RedPng();
    return Picture;
}

// Records what the object tells its sinks.
class TSink : public TInterfacedObject<IAdviseSink> {
public:
    // Counts only view changes, saves and closes; data changes and renames are accepted and
    // ignored.
    void OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void OnViewChange(DWORD, LONG) override { ++Views; }
    void OnRename(IMoniker*) override {}
    void OnSave() override { ++Saves; }
    void OnClose() override { ++Closes; }
    int Views = 0;
    int Saves = 0;
    int Closes = 0;
};

class TSite : public TInterfacedObject<IOleClientSite> {
public:
    // Counts the object's requests to be saved; the open-file test expects one for each save seen
    // in the private copy.
    HRESULT SaveObject() override
    {
        ++Saves;
        return S_OK;
    }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** Moniker) override
    {
        *Moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetContainer(IOleContainer** Container) override
    {
        *Container = nullptr;
        return E_NOTIMPL;
    }
    HRESULT ShowObject() override { return S_OK; }
    // Records every show and hide in order, so a test can check the sequence across opens and the
    // close.
    HRESULT OnShowWindow(BOOL Show) override
    {
        Shown.push_back(Show != 0);
        return S_OK;
    }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
    int Saves = 0;
    std::vector<bool> Shown;
};

// Returns "" when the object gives no name. The name is copied and then freed with CoTaskMemFree,
// so the caller never owns it.
std::string UserType(IOleObject* Object, DWORD Form)
{
    char* Name = nullptr;
    Object->GetUserType(Form, &Name);
    std::string Result = Name != nullptr ? Name : "";
    CoTaskMemFree(Name);
    return Result;
}

// Names must not be null. Each verb's name is copied into Names before its string is freed, so
// Names holds the text. An object whose EnumVerbs fails yields an empty list and adds no names.
std::vector<OLEVERB> VerbsOf(IOleObject* Object, std::vector<std::string>* Names)
{
    std::vector<OLEVERB> Verbs;
    TComPtr<IEnumOLEVERB> Enum;
    if (FAILED(Object->EnumVerbs(Enum.Put())))
        return Verbs;
    OLEVERB Verb;
    // A null fetched count is enough here because one verb is asked for at a time, and S_OK means
    // it came.
    while (Enum->Next(1, &Verb, nullptr) == S_OK) {
        Names->push_back(Verb.lpszVerbName);
        CoTaskMemFree(Verb.lpszVerbName);
        Verbs.push_back(Verb);
    }
    return Verbs;
}

// A failed OleGetContent is recorded as a test failure, but the default content is still returned,
// so the caller's own checks fail on their values.
TOleObjectContent ContentOf(IUnknown* Object)
{
    TOleObjectContent Content;
    EXPECT_EQ(OleGetContent(Object, &Content), S_OK);
    return Content;
}

// Extents are in hundredths of a millimetre at 96 pixels per inch. With integer division, 4 pixels
// give 4 * 2540 / 96 = 105 and 2 pixels give 52.
TEST(OlePictureObject, APngIsDrawnAtItsSizeAndHasNoVerbs)
{
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreatePicture(PngPicture(), nullptr, nullptr, Object.Put()), S_OK);
    EXPECT_EQ(UserType(Object.Get(), USERCLASSTYPE_FULL), "Picture");
    TComPtr<IEnumOLEVERB> Verbs;
    EXPECT_EQ(Object->EnumVerbs(Verbs.Put()), OLEOBJ_E_NOVERBS);
    SIZEL Size;
    ASSERT_EQ(Object->GetExtent(DVASPECT_CONTENT, &Size), S_OK);
    EXPECT_EQ(Size.cx, 4 * 2540 / 96);
    EXPECT_EQ(Size.cy, 2 * 2540 / 96);

    TComPtr<IViewObject> View;
    ASSERT_EQ(Object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(View.Put())), S_OK);
    TBitmap Target;
    Target.SetSize(8, 8);
    Target.Canvas()->Brush()->SetColor(clWhite);
    Target.Canvas()->FillRect(TRect{0, 0, 8, 8});
    // The rectangle is 4 x 2, the picture's own size. Pixel (3, 3) lies inside the red area, and
    // (1, 1) keeps the white background.
    ASSERT_EQ(View->Draw(DVASPECT_CONTENT, Target.Canvas(), TRect{2, 2, 6, 4}), S_OK);
    EXPECT_EQ(Target.Canvas()->Pixels(3, 3), clRed);
    EXPECT_EQ(Target.Canvas()->Pixels(1, 1), clWhite);

    const TOleObjectContent Content = ContentOf(Object.Get());
    EXPECT_EQ(Content.Kind, TOleObjectKind::Picture);
    EXPECT_EQ(Content.Picture.Bytes, RedPng());
    EXPECT_EQ(Content.Picture.Width, 4);
}

// A picture of many pixels in a few kilobytes, made an object, sized and drawn small, holds no
// more than the size it is shown at, while it is read and after.
TEST(OlePictureObject, AHugePngIsReadAtTheSizeItIsShown)
{
    // With one bit per pixel a row is 4096 / 8 = 512 bytes. Filling bytes 256 to 511 with 0xFF
    // sets pixels 2048 to 4095 to colour index 1, blue, and leaves the left half at index 0, red.
    TDibImage Halves; // red on the left, blue on the right
    Halves.Allocate(4096, 4096, 1);
    Halves.Colors = {clRed, clBlue};
    for (int Y = 0; Y < Halves.Height; ++Y)
        std::fill(Halves.Row(Y) + 256, Halves.Row(Y) + 512, 0xFF);
    TOlePicture Huge;
    Huge.Kind = TOlePictureKind::Png;
    Huge.Bytes = WritePng(Halves);
    // Freed before measuring, so the source image's memory counts neither in Before nor in the
    // peak.
    Halves = TDibImage{};

    TComPtr<IOleObject> Object;
    TBitmap Target;
    Target.SetSize(64, 64);
    // Heap in use before the object exists. The later check holds what the object still keeps
    // after drawing to under 1 MB.
    const auto Before = TestSupport::HeapBytesInUse();
    const std::size_t Peak = TestSupport::PeakBytesOf([&] {
        ASSERT_EQ(OleCreatePicture(Huge, nullptr, nullptr, Object.Put()), S_OK);
        TComPtr<IViewObject> View;
        ASSERT_EQ(Object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(View.Put())),
                  S_OK);
        ASSERT_EQ(View->Draw(DVASPECT_CONTENT, Target.Canvas(), TRect{0, 0, 64, 64}), S_OK);
    });
    // 4096 x 4096 pixels would be 16 MB at a byte each, 64 MB as colours.
    EXPECT_LT(Peak, std::size_t(4) * 1024 * 1024);
    EXPECT_LT(TestSupport::HeapBytesInUse() - Before, std::size_t(1024) * 1024);
    // At 64 x 64, x 10 falls in the red left half and x 50 in the blue right half.
    EXPECT_EQ(Target.Canvas()->Pixels(10, 30), clRed);
    EXPECT_EQ(Target.Canvas()->Pixels(50, 30), clBlue);
    SIZEL Size;
    ASSERT_EQ(Object->GetExtent(DVASPECT_CONTENT, &Size), S_OK);
    // The extent still follows the full size: 4096 * 2540 / 96 = 108373.
    EXPECT_EQ(Size.cx, 4096 * 2540 / 96);
}

// PNG bytes that do not decode are refused with E_INVALIDARG, and no object is made. A kind the
// object does not decode is accepted as opaque bytes, with the size the caller gives.
TEST(OlePictureObject, BadBytesOfAKnownKindAreRefusedOtherKindsKeptInAFrame)
{
    TOlePicture Broken;
    Broken.Kind = TOlePictureKind::Png;
    Broken.Bytes = "not a png";
    TComPtr<IOleObject> Object;
    EXPECT_EQ(OleCreatePicture(Broken, nullptr, nullptr, Object.Put()), E_INVALIDARG);
    EXPECT_FALSE(Object);

    TOlePicture Other;
    Other.Kind = TOlePictureKind::Other;
    Other.OtherKind = "jpegblip";
    // The length is passed so the string keeps exactly these 14 bytes of the literal.
    Other.Bytes = std::string("\xFF\xD8\xFF\xE0 whatever", 14);
    Other.Width = 20;
    Other.Height = 10;
    ASSERT_EQ(OleCreatePicture(Other, nullptr, nullptr, Object.Put()), S_OK);
    const TOleObjectContent Content = ContentOf(Object.Get());
    EXPECT_EQ(Content.Picture.Bytes, Other.Bytes);
    EXPECT_EQ(Content.Picture.OtherKind, "jpegblip");
    SIZEL Size;
    Object->GetExtent(DVASPECT_CONTENT, &Size);
    // 20 pixels wide gives 20 * 2540 / 96 = 529.
    EXPECT_EQ(Size.cx, 20 * 2540 / 96);

    TComPtr<IViewObject> View;
    Object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(View.Put()));
    TBitmap Target;
    Target.SetSize(30, 20);
    Target.Canvas()->Brush()->SetColor(clYellow);
    Target.Canvas()->FillRect(TRect{0, 0, 30, 20});
    // Drawn 20 x 10 over yellow, the corner pixel belongs to the gray frame and (5, 5) lies inside
    // it, left white.
    View->Draw(DVASPECT_CONTENT, Target.Canvas(), TRect{0, 0, 20, 10});
    EXPECT_EQ(Target.Canvas()->Pixels(0, 0), clGray);  // the frame
    EXPECT_EQ(Target.Canvas()->Pixels(5, 5), clWhite); // empty inside
}

// Each case builds an object into a fresh storage on a memory block, reopens that storage from the
// same bytes and loads it with OleLoad. Every field the content exposes, and the full user type,
// must match what the live object gave.
TEST(OleObjectStorage, EveryKindIsSavedIntoItsStorageAndLoadedBack)
{
    TestSupport::TTempFolder Temp;
    const std::string File = Temp.Path() + "notes.txt";
    WriteAll(File, "some notes");

    TOleObjectContent Foreign;
    Foreign.Kind = TOleObjectKind::Foreign;
    Foreign.ClassName = "Sheet.Document.8";
    // Passed with its length so the zero bytes in the literal stay in the string.
    Foreign.Data = std::string("\x01\x05\0\0binary", 10);
    Foreign.Picture = PngPicture();

    struct TCase {
        std::string Name;
        std::function<HRESULT(IStorage*, IOleObject**)> Make;
    };
    const std::vector<TCase> Cases = {
        {"picture",
         [](IStorage* S, IOleObject** O) { return OleCreatePicture(PngPicture(), nullptr, S, O); }},
        {"embedded file",
         [&](IStorage* S, IOleObject** O) { return OleCreateFromFile(File, nullptr, S, O); }},
        {"linked file",
         [&](IStorage* S, IOleObject** O) { return OleCreateLinkToFile(File, nullptr, S, O); }},
        {"other program's",
         [&](IStorage* S, IOleObject** O) { return OleCreateFromContent(Foreign, nullptr, S, O); }},
    };
    for (const TCase& Case : Cases) {
        TComPtr<ILockBytes> Bytes;
        // The same Bytes object is opened again below, and that is how the saved object is read
        // back.
        ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
        TComPtr<IStorage> Storage;
        ASSERT_EQ(StgCreateDocfileOnILockBytes(Bytes.Get(), 0x1012, 0, Storage.Put()), S_OK);
        TComPtr<IOleObject> Object;
        ASSERT_EQ(Case.Make(Storage.Get(), Object.Put()), S_OK) << Case.Name;
        // Read before reopening, from the object that wrote the storage.
        const TOleObjectContent Before = ContentOf(Object.Get());

        TComPtr<IStorage> Again;
        ASSERT_EQ(StgOpenStorageOnILockBytes(Bytes.Get(), nullptr, STGM_READWRITE, nullptr, 0,
                                             Again.Put()),
                  S_OK)
            << Case.Name;
        TComPtr<IOleObject> Loaded;
        ASSERT_EQ(
            OleLoad(Again.Get(), IID_IOleObject, nullptr, reinterpret_cast<void**>(Loaded.Put())),
            S_OK)
            << Case.Name;
        const TOleObjectContent After = ContentOf(Loaded.Get());
        EXPECT_EQ(After.Kind, Before.Kind) << Case.Name;
        EXPECT_EQ(After.ClassName, Before.ClassName) << Case.Name;
        EXPECT_EQ(After.Data, Before.Data) << Case.Name;
        EXPECT_EQ(After.FileName, Before.FileName) << Case.Name;
        EXPECT_EQ(After.SourcePath, Before.SourcePath) << Case.Name;
        EXPECT_EQ(After.Picture.Bytes, Before.Picture.Bytes) << Case.Name;
        EXPECT_EQ(UserType(Loaded.Get(), USERCLASSTYPE_FULL),
                  UserType(Object.Get(), USERCLASSTYPE_FULL))
            << Case.Name;
    }
}

// The foreign class name also serves as the full user type. The object offers no verbs, so even
// the primary verb fails with OLEOBJ_E_NOVERBS, and its native bytes come back unchanged.
TEST(OleForeignObject, KeepsItsDataShowsItsResultAndHasNoVerbs)
{
    TOleObjectContent Foreign;
    Foreign.Kind = TOleObjectKind::Foreign;
    Foreign.ClassName = "Sheet.Document.8";
    Foreign.Data = "native bytes";
    Foreign.Picture = PngPicture();
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreateFromContent(Foreign, nullptr, nullptr, Object.Put()), S_OK);
    EXPECT_EQ(UserType(Object.Get(), USERCLASSTYPE_FULL), "Sheet.Document.8");
    std::vector<std::string> Names;
    EXPECT_TRUE(VerbsOf(Object.Get(), &Names).empty());
    EXPECT_EQ(Object->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, 0, 0, nullptr), OLEOBJ_E_NOVERBS);
    EXPECT_EQ(ContentOf(Object.Get()).Data, "native bytes");
}

class OleFileObject : public TestSupport::TempFolderTest {
protected:
    // Points the open folder at a fresh "open" directory inside the temporary folder, so every
    // private copy a test makes lands where PrivateFolders can list it. TearDown clears the
    // setting for later tests.
    void SetUp() override
    {
        std::filesystem::create_directory(Folder + "open");
        SetOleOpenFolder(Folder + "open");
        Source = Folder + "report.txt";
        WriteAll(Source, "first");
    }
    void TearDown() override { SetOleOpenFolder(""); }

    // The private folders made in the open folder.
    std::vector<std::string> PrivateFolders() const
    {
        // Lists every entry of the open folder, files and directories alike.
        std::vector<std::string> Found;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder + "open"))
            Found.push_back(Entry.path().string());
        return Found;
    }

    std::string Source;
};

// An embedded file has exactly one verb: number 0, named Open and shown on the container's menu.
// Its content keeps the file's base name and bytes. Its picture is a PNG at least 36 pixels each
// way, and the picture's width also sets the extent.
TEST_F(OleFileObject, AnEmbeddedFileShowsAsItsIconWithOneOpenVerb)
{
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreateFromFile(Source, nullptr, nullptr, Object.Put()), S_OK);
    EXPECT_EQ(UserType(Object.Get(), USERCLASSTYPE_FULL), "File");
    std::vector<std::string> Names;
    const auto Verbs = VerbsOf(Object.Get(), &Names);
    ASSERT_EQ(Verbs.size(), 1u);
    EXPECT_EQ(Verbs[0].lVerb, 0);
    EXPECT_EQ(Names[0], "Open");
    EXPECT_NE(Verbs[0].grfAttribs & OLEVERBATTRIB_ONCONTAINERMENU, 0u);

    const TOleObjectContent Content = ContentOf(Object.Get());
    EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Content.FileName, "report.txt");
    EXPECT_EQ(Content.Data, "first");
    // The result a document shows: the icon and name as a PNG at the object's size.
    ASSERT_EQ(Content.Picture.Kind, TOlePictureKind::Png);
    EXPECT_TRUE(IsPng(reinterpret_cast<const std::uint8_t*>(Content.Picture.Bytes.data()),
                      Content.Picture.Bytes.size()));
    SIZEL Size;
    ASSERT_EQ(Object->GetExtent(DVASPECT_CONTENT, &Size), S_OK);
    EXPECT_EQ(Size.cx, Content.Picture.Width * 2540 / 96);
    EXPECT_GE(Content.Picture.Width, 32 + 4);
    EXPECT_GE(Content.Picture.Height, 32 + 4);

    // Unlike a linked file, an embedded file answers no IOleLink.
    TComPtr<IOleLink> Link;
    EXPECT_EQ(Object->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(Link.Put())),
              E_NOINTERFACE);
    TComPtr<IOleObject> Missing;
    EXPECT_EQ(OleCreateFromFile(Folder + "nothing", nullptr, nullptr, Missing.Put()),
              STG_E_FILENOTFOUND);
}

// Opening copies the file into one new private folder and launches it through the shell, with the
// copy's path as the last argument. Polling compares the copy with what the object holds. An
// unchanged copy tells nobody; a changed one updates the content and the storage and notifies the
// sink and the site once each.
TEST_F(OleFileObject, OpenHandsAPrivateCopyToTheShellAndTakesItsSavesBack)
{
    TComPtr<IStorage> Storage;
    ASSERT_EQ(CreateMemoryStorage(Storage.Put()), S_OK);
    TComPtr<TSite> Site(new TSite);
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreateFromFile(Source, Site.Get(), Storage.Get(), Object.Put()), S_OK);
    TComPtr<TSink> Sink(new TSink);
    DWORD Connection = 0;
    ASSERT_EQ(Object->Advise(Sink.Get(), &Connection), S_OK);

    TLaunchRecorder Recorder;
    ASSERT_EQ(Object->DoVerb(0, nullptr, Site.Get(), 0, 0, nullptr), S_OK);
    ASSERT_EQ(Recorder.Launches().size(), 1u);
    const std::string Copy = Recorder.Launches()[0].Argv.back();
    ASSERT_EQ(PrivateFolders().size(), 1u);
    EXPECT_EQ(Copy, PrivateFolders()[0] + "/report.txt");
    EXPECT_EQ(ReadAll(Copy), "first");
    EXPECT_EQ(Site->Shown, std::vector<bool>{true});

    // Nothing changed: nobody is told.
    OlePollOpenCopies();
    EXPECT_EQ(Sink->Saves, 0);

    WriteAll(Copy, "second, longer");
    OlePollOpenCopies();
    EXPECT_EQ(Sink->Saves, 1);
    EXPECT_EQ(Sink->Views, 1);
    EXPECT_EQ(Site->Saves, 1);
    EXPECT_EQ(ContentOf(Object.Get()).Data, "second, longer");
    // The storage has the new bytes too.
    TComPtr<IOleObject> Loaded;
    // Loaded straight from the storage the object was created with, so the new bytes must have
    // been written there, not only kept in the object.
    ASSERT_EQ(
        OleLoad(Storage.Get(), IID_IOleObject, nullptr, reinterpret_cast<void**>(Loaded.Put())),
        S_OK);
    EXPECT_EQ(ContentOf(Loaded.Get()).Data, "second, longer");

    // Opening again hands over the same copy.
    ASSERT_EQ(Object->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, 0, 0, nullptr), S_OK);
    ASSERT_EQ(Recorder.Launches().size(), 2u);
    EXPECT_EQ(Recorder.Launches()[1].Argv.back(), Copy);

    // Unknown verbs run the primary one and say so.
    EXPECT_EQ(Object->DoVerb(7, nullptr, nullptr, 0, 0, nullptr), OLEOBJ_S_INVALIDVERB);

    // Closing without saving removes the private folder and tells the sink; the site then records
    // the hide.
    ASSERT_EQ(Object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_TRUE(PrivateFolders().empty());
    EXPECT_EQ(Sink->Closes, 1);
    // Shown at each open, hidden once when closed.
    EXPECT_EQ(Site->Shown, (std::vector<bool>{true, true, true, false}));
    // A connection can be removed only once.
    EXPECT_EQ(Object->Unadvise(Connection), S_OK);
    EXPECT_EQ(Object->Unadvise(Connection), OLE_E_NOCONNECTION);
}

// WaitUntil runs until the sink has seen one save, giving up at the 10000 it is passed, so here
// the copy is polled from the loop's timer with no call to OlePollOpenCopies. Releasing the object
// at the end of the block removes its private folder.
TEST_F(OleFileObject, TheSaveIsSeenFromTheLoopsTimerAndTheCopyGoesWithTheObject)
{
    TVirtualTime Clock;
    TLaunchRecorder Recorder;
    TComPtr<TSink> Sink(new TSink);
    {
        TComPtr<IOleObject> Object;
        ASSERT_EQ(OleCreateFromFile(Source, nullptr, nullptr, Object.Put()), S_OK);
        DWORD Connection = 0;
        Object->Advise(Sink.Get(), &Connection);
        ASSERT_EQ(Object->DoVerb(0, nullptr, nullptr, 0, 0, nullptr), S_OK);
        WriteAll(Recorder.Launches().at(0).Argv.back(), "saved by the program");
        ASSERT_EQ(WaitUntil([&] { return Sink->Saves == 1; }, 10000), prDone);
        EXPECT_EQ(ContentOf(Object.Get()).Data, "saved by the program");
        // A save not yet seen when the object goes is not told to anyone.
        WriteAll(Recorder.Launches().at(0).Argv.back(), "too late");
    }
    EXPECT_EQ(Sink->Saves, 1);
    EXPECT_TRUE(PrivateFolders().empty());
}

// A link names its source instead of copying it. The display name is the normalised path, the
// moniker is a file moniker, and the update option starts at OLEUPDATE_ALWAYS, accepts
// OLEUPDATE_ONCALL and refuses 99.
TEST_F(OleFileObject, ALinkedFileOpensItsSourceAndAnswersItsLink)
{
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreateLinkToFile(Source, nullptr, nullptr, Object.Put()), S_OK);
    TComPtr<IOleLink> Link;
    ASSERT_EQ(Object->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(Link.Put())), S_OK);
    char* Name = nullptr;
    ASSERT_EQ(Link->GetSourceDisplayName(&Name), S_OK);
    EXPECT_EQ(std::string(Name), std::filesystem::path(Source).lexically_normal().string());
    CoTaskMemFree(Name);

    TComPtr<IMoniker> Moniker;
    ASSERT_EQ(Link->GetSourceMoniker(Moniker.Put()), S_OK);
    DWORD Kind = 0;
    Moniker->IsSystemMoniker(&Kind);
    EXPECT_EQ(Kind, static_cast<DWORD>(MKSYS_FILEMONIKER));

    DWORD Options = 0;
    Link->GetUpdateOptions(&Options);
    EXPECT_EQ(Options, static_cast<DWORD>(OLEUPDATE_ALWAYS));
    EXPECT_EQ(Link->SetUpdateOptions(OLEUPDATE_ONCALL), S_OK);
    EXPECT_EQ(Link->SetUpdateOptions(99), E_INVALIDARG);

    TLaunchRecorder Recorder;
    TComPtr<TSink> Sink(new TSink);
    DWORD Connection = 0;
    Object->Advise(Sink.Get(), &Connection);
    // Opening launches the source file itself, so no private folder is made. Polling still reports
    // a change written to the source.
    ASSERT_EQ(Object->DoVerb(0, nullptr, nullptr, 0, 0, nullptr), S_OK);
    ASSERT_EQ(Recorder.Launches().size(), 1u);
    EXPECT_EQ(Recorder.Launches()[0].Argv.back(), std::filesystem::path(Source).string());
    EXPECT_TRUE(PrivateFolders().empty());
    WriteAll(Source, "changed at the source");
    OlePollOpenCopies();
    EXPECT_EQ(Sink->Saves, 1);
    EXPECT_TRUE(ContentOf(Object.Get()).Data.empty()); // a link keeps no bytes

    // A new source must name an existing file and must not be empty. Once one is accepted, the
    // content's FileName follows it. Update binds to the source, so it fails after that file is
    // removed, and so does BindToSource.
    EXPECT_EQ(Link->SetSourceDisplayName((Folder + "gone.txt").c_str()), MK_E_NOOBJECT);
    EXPECT_EQ(Link->SetSourceDisplayName(""), E_INVALIDARG);
    const std::string Other = Folder + "other.txt";
    WriteAll(Other, "other");
    ASSERT_EQ(Link->SetSourceDisplayName(Other.c_str()), S_OK);
    EXPECT_EQ(ContentOf(Object.Get()).FileName, "other.txt");
    EXPECT_EQ(Object->Update(), S_OK);
    std::filesystem::remove(Other);
    EXPECT_EQ(Object->Update(), OLE_E_CANT_BINDTOSOURCE);
    EXPECT_EQ(Link->BindToSource(0, nullptr), MK_E_NOOBJECT);
    Object->Unadvise(Connection);
}

// A composite of two monikers reports itself as generic and joins the two display names with
// nothing between them. Enumerating forward starts with the first element object itself. A simple
// moniker answers Enum with S_OK and no enumerator.
TEST(OleMoniker, ACompositeEnumeratesItsElementsFirstToLast)
{
    TComPtr<IMoniker> File;
    TComPtr<IMoniker> Item;
    ASSERT_EQ(CreateFileMoniker("/data/sheet.ods", File.Put()), S_OK);
    ASSERT_EQ(CreateFileMoniker("!A1", Item.Put()), S_OK);
    TComPtr<IMoniker> Composite;
    ASSERT_EQ(CreateGenericComposite(File.Get(), Item.Get(), Composite.Put()), S_OK);
    DWORD Kind = 0;
    Composite->IsSystemMoniker(&Kind);
    EXPECT_EQ(Kind, static_cast<DWORD>(MKSYS_GENERICCOMPOSITE));
    char* Name = nullptr;
    Composite->GetDisplayName(&Name);
    EXPECT_EQ(std::string(Name), "/data/sheet.ods!A1");
    CoTaskMemFree(Name);
    TComPtr<IEnumMoniker> Enum;
    ASSERT_EQ(Composite->Enum(1, Enum.Put()), S_OK);
    IMoniker* First = nullptr;
    ASSERT_EQ(Enum->Next(1, &First, nullptr), S_OK);
    EXPECT_EQ(First, File.Get());
    // Next handed out a reference, which the test gives back.
    First->Release();
    TComPtr<IEnumMoniker> None;
    ASSERT_EQ(File->Enum(1, None.Put()), S_OK);
    EXPECT_FALSE(None);
}

// An icon cache entry is made with ADVF_NODATA, then filled by SetData with an icon picture.
// Asking the object's IDataObject for the same format returns a metafile-picture block of the same
// size, although the test freed the block it passed. That block loads as a picture at least 36
// pixels each way.
TEST(OleIcon, TheIconAspectIsCachedAsAPictureAndGivenAsData)
{
    TComPtr<IOleObject> Object;
    ASSERT_EQ(OleCreatePicture(PngPicture(), nullptr, nullptr, Object.Put()), S_OK);
    TComPtr<IOleCache> Cache;
    ASSERT_EQ(Object->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(Cache.Put())), S_OK);
    FORMATETC Any;
    Any.cfFormat = 0;
    Any.dwAspect = DVASPECT_ICON;
    Any.tymed = TYMED_MFPICT;
    DWORD Connection = 0;
    ASSERT_EQ(Cache->Cache(&Any, ADVF_NODATA, &Connection), S_OK);

    // A picture with a label of our own goes into the cache and comes back as data.
    const HGLOBAL Icon = OleGetIconOfClass(CLSID_TarnwickPicture, "Holiday", 0);
    ASSERT_NE(Icon, 0u);
    FORMATETC IconFormat = Any;
    IconFormat.cfFormat = CF_METAFILEPICT_OLE;
    STGMEDIUM Medium;
    Medium.tymed = TYMED_MFPICT;
    Medium.hGlobal = Icon;
    ASSERT_EQ(Cache->SetData(&IconFormat, &Medium, 0), S_OK);
    const std::size_t IconSize = GlobalSize(Icon);
    // Freed right after SetData; the GetData below must still return a block of this size.
    GlobalFree(Icon);

    TComPtr<IDataObject> Data;
    ASSERT_EQ(Object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(Data.Put())), S_OK);
    STGMEDIUM Got;
    ASSERT_EQ(Data->GetData(&IconFormat, &Got), S_OK);
    EXPECT_EQ(Got.tymed, static_cast<DWORD>(TYMED_MFPICT));
    EXPECT_EQ(GlobalSize(Got.hGlobal), IconSize);
    TMetafile Picture;
    {
        TStringStream Stream(
            std::string(static_cast<const char*>(GlobalLock(Got.hGlobal)), IconSize));
        GlobalUnlock(Got.hGlobal);
        Picture.LoadFromStream(&Stream);
    }
    EXPECT_GE(Picture.Width(), 36);
    EXPECT_GE(Picture.Height(), 36);
    ReleaseStgMedium(&Got);

    FORMATETC Content;
    EXPECT_EQ(Data->QueryGetData(&Content), DV_E_FORMATETC);

    TComPtr<IEnumSTATDATA> Entries;
    // The single cache entry carries the connection that Cache gave and the icon aspect. After
    // Uncache that connection is gone.
    ASSERT_EQ(Cache->EnumCache(Entries.Put()), S_OK);
    STATDATA Entry;
    ASSERT_EQ(Entries->Next(1, &Entry, nullptr), S_OK);
    EXPECT_EQ(Entry.dwConnection, Connection);
    EXPECT_EQ(Entry.formatetc.dwAspect, static_cast<DWORD>(DVASPECT_ICON));
    EXPECT_EQ(Cache->Uncache(Connection), S_OK);
    EXPECT_EQ(Cache->Uncache(Connection), OLE_E_NOCONNECTION);
}

} // namespace
