// The library's rich edit: the window from the best library at hand and its fallbacks, a window
// made anew keeping text and formats, the object callback's answers, link clicks armed by the
// press, the form's "RichEditVersion" and "Data", and the word processor that is not there.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwrichlinks.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/modules.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/queue.h"
#include "platform/ui/shellopen.h"
#include "tests/support/streamroundtrip.h"

#include <vector>

namespace WwRichTest {

TEST_F(RichEditTest, StartsWithItsDefaults)
{
    TwwDBRichEdit* Rich = MakeRich();
    EXPECT_EQ(Rich->RichEditVersion(), 2);
    EXPECT_EQ(Rich->MSVersion(), 3);
    EXPECT_EQ(Rich->GutterWidth(), 3);
    // Both option sets are compared as whole bit values, and bold is not among the popup options.
    EXPECT_EQ(Rich->PopupOptions().Bits(), 32655u);
    EXPECT_FALSE(Rich->PopupOptions().Contains(rpoPopupBold));
    EXPECT_EQ(Rich->EditorOptions().Bits(), 32764u);
    EXPECT_EQ(Rich->EditorCaption(), "Edit Rich Text");
    EXPECT_EQ(Rich->HighlightColor(), TColor(65535));
    EXPECT_EQ(Rich->PrintPageSize(), 1);
    EXPECT_TRUE(Rich->WordWrap());
    EXPECT_TRUE(Rich->OleOptions() == TwwRichEditOleOptions{reoAdjustPopupMenu});
    EXPECT_NE(Rich->OleCallback(), nullptr);
}

// A window made for MSVersion.
TwwDBRichEdit* MakeRichFor(TForm* Form, int MSVersion)
{
    // MSVersion is set before parenting and HandleNeeded, so the window is made for that version.
    auto* Rich = new TwwDBRichEdit(Form);
    Rich->SetMSVersion(MSVersion);
    Rich->SetParent(Form);
    Rich->HandleNeeded();
    return Rich;
}

TEST_F(RichEditTest, TheWindowComesFromTheNewestLibraryAskedForAndFallsBack)
{
    TwwDBRichEdit* Rich = MakeRich();
    // HandleNeeded creates the window, which decides the library it comes from.
    Rich->HandleNeeded();
    // Version 3 takes the older library of version 2.
    EXPECT_EQ(Rich->RichEditLibrary(), GetModuleHandle(RichEdit20LibraryName));
    EXPECT_NE(Rich->RichEditOle(), nullptr);

    // Version 4 takes the 4.1 library.
    TwwDBRichEdit* Newest = MakeRichFor(Form, 4);
    EXPECT_EQ(Newest->RichEditLibrary(), GetModuleHandle(RichEdit41LibraryName));

    // Without the newest, the older; without both, the first version's class alone.
    WithdrawModule(RichEdit41LibraryName);
    TwwDBRichEdit* Second = MakeRichFor(Form, 4);
    EXPECT_EQ(Second->RichEditLibrary(), GetModuleHandle(RichEdit20LibraryName));
    WithdrawModule(RichEdit20LibraryName);
    TwwDBRichEdit* None = MakeRichFor(Form, 4);
    EXPECT_EQ(None->RichEditLibrary(), HMODULE(0));
    None->SetText("still editable");
    EXPECT_EQ(None->Text(), "still editable");
    // The classes stay registered from their first loads.
    PublishModule(RichEdit20LibraryName);
    PublishModule(RichEdit41LibraryName);

    // A freed window gives its library back.
    const int Before = ModuleLoadCount(GetModuleHandle(RichEdit41LibraryName));
    delete Newest;
    EXPECT_EQ(ModuleLoadCount(GetModuleHandle(RichEdit41LibraryName)), Before - 1);
}

TEST_F(RichEditTest, AWindowMadeAnewKeepsTextAndFormats)
{
    TwwDBRichEdit* Rich = MakeRich();
    LoadRtf(Rich, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} {\\i italic}\\par}");
    // A snapshot of the RTF taken before the window is made again.
    const std::string Before = SaveRtf(Rich);
    const HWND Old = Rich->Handle();
    // Adding reoDisableOLE makes a new window with no OLE interface, and the text and formats are
    // unchanged.
    Rich->SetOleOptions(TwwRichEditOleOptions{reoAdjustPopupMenu, reoDisableOLE});
    Rich->HandleNeeded();
    EXPECT_NE(Rich->Handle(), Old);
    EXPECT_EQ(Rich->RichEditOle(), nullptr);
    EXPECT_EQ(SaveRtf(Rich), Before);
    // Characters 6 to 9 are "bold".
    Rich->SetSelStart(6);
    Rich->SetSelLength(4);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));
    // Switching to version 1 also keeps the RTF as it was.
    Rich->SetRichEditVersion(1);
    EXPECT_EQ(SaveRtf(Rich), Before);
}

// A link notification as the window sends it: the mouse message, at the character Pos.
ENLINK LinkNotice(TwwDBRichEdit* Rich, UINT Msg, WPARAM Keys, int Pos, CHARRANGE Range)
{
    // EM_POSFROMCHAR fills P with the client position of character Pos. The lParam points two
    // pixels inside that character.
    TPoint P;
    SendMessage(Rich->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P), Pos);
    ENLINK Link;
    Link.nmhdr.hwndFrom = Rich->Handle();
    Link.nmhdr.code = EN_LINK;
    Link.msg = Msg;
    Link.wParam = Keys;
    Link.lParam = MakeLParam(P.X + 2, P.Y + 2);
    // The range comes from the caller rather than from Pos. This lets a notice name the link while
    // the press lands elsewhere.
    Link.chrg = Range;
    return Link;
}

void Notify(TwwDBRichEdit* Rich, ENLINK& Link)
{
    // The notice is delivered as CN_NOTIFY, the message a control receives for its own
    // notifications.
    Rich->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&Link.nmhdr));
}

TEST_F(RichEditTest, AClickOnALinkOpensItOnceAndAPressBesideItNothing)
{
    TLaunchRecorder Launches;
    TwwDBRichEdit* Rich = MakeRich("see www.example.org now");
    Rich->SetAutoURLDetect(true);
    std::vector<std::string> Opened;
    Rich->OnURLOpen = [&](TwwCustomRichEdit*, const std::string& Link, bool&) {
        Opened.push_back(Link);
    };
    const CHARRANGE Range{4, 19};
    ENLINK Down = LinkNotice(Rich, WM_LBUTTONDOWN, MK_LBUTTON, 8, Range);
    Notify(Rich, Down);
    EXPECT_TRUE(Rich->LinkArmed());
    ENLINK Up = LinkNotice(Rich, WM_LBUTTONUP, 0, 8, Range);
    Notify(Rich, Up);
    EXPECT_EQ(Opened, std::vector<std::string>{"www.example.org"});
    ASSERT_EQ(Launches.Launches().size(), 1u);
    EXPECT_EQ(Launches.Launches()[0].Argv.back(), "http://www.example.org");

    // A second release without a press opens nothing.
    Notify(Rich, Up);
    EXPECT_EQ(Opened.size(), 1u);

    // Pressed beside the link (the window names the link, the press is elsewhere).
    ENLINK Beside = LinkNotice(Rich, WM_LBUTTONDOWN, MK_LBUTTON, 1, Range);
    Notify(Rich, Beside);
    EXPECT_FALSE(Rich->LinkArmed());
    Notify(Rich, Up);
    EXPECT_EQ(Opened.size(), 1u);

    // The handler keeps the link from the shell.
    Rich->OnURLOpen = [&](TwwCustomRichEdit*, const std::string&, bool& UseDefault) {
        UseDefault = false;
    };
    Notify(Rich, Down);
    Notify(Rich, Up);
    EXPECT_EQ(Launches.Launches().size(), 1u);

    // The notification's handler, as the window's notice reaches it.
    Rich->OnURLOpen = [&](TwwCustomRichEdit*, const std::string& Link, bool&) {
        Opened.push_back(Link);
    };
    // Called directly, HandleLinkNotify arms on the press and disarms on the release. It opens the
    // link, which brings Opened to two entries.
    Rich->HandleLinkNotify(Down);
    EXPECT_TRUE(Rich->LinkArmed());
    Rich->HandleLinkNotify(Up);
    EXPECT_FALSE(Rich->LinkArmed());
    EXPECT_EQ(Opened.size(), 2u);
}

TEST_F(RichEditTest, ALinkThatIsNoWebOrMailAddressNeverReachesTheShell)
{
    TLaunchRecorder Launches;
    struct TCase {
        const char* Link;
        const char* Opened; // nullptr: refused
    };
    const std::vector<TCase> Cases = {
        {"http://example.org/a", "http://example.org/a"},
        {"https://example.org", "https://example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"www.example.org", "http://www.example.org"},
        {"file:///etc/passwd", nullptr},
        {"ftp://example.org", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"xterm", nullptr},
        {"http://exa mple.org", nullptr},
        {"http://example.org/\n-x", nullptr},
        {"", nullptr},
    };
    for (const TCase& Case : Cases) {
        const std::size_t Before = Launches.Launches().size();
        // OpenRichLink's result says whether a launch happened, and the launch count must agree
        // with it.
        EXPECT_EQ(OpenRichLink(0, Case.Link), Case.Opened != nullptr) << Case.Link;
        if (Case.Opened != nullptr) {
            ASSERT_EQ(Launches.Launches().size(), Before + 1) << Case.Link;
            EXPECT_EQ(Launches.Launches().back().Argv.back(), Case.Opened);
        } else {
            EXPECT_EQ(Launches.Launches().size(), Before) << Case.Link;
        }
    }
}

class TRichForm : public TForm {
public:
    using TForm::TForm;
};

TEST_F(RichEditTest, TheFormKeepsTheFormattedTextAsData)
{
    // The form class is registered so that reading a stream can create it.
    RegisterClass<TRichForm>();
    TRichForm Source(&App);
    auto* Rich = new TwwDBRichEdit(&Source);
    Rich->SetName("Note");
    Rich->SetParent(&Source);
    LoadRtf(Rich, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 A {\\b bold} word\\par}");
    Rich->PrintHeader()->SetCenterText("Release note");
    Rich->PrintMargins()->SetLeft(0.5);
    // After the helper's round trip, a second, manual one reads the same stream into another form
    // and finds the control by its name.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Source));

    TStringStream Stream;
    Stream.WriteComponent(&Source);
    TRichForm Target(&App);
    Stream.SetPosition(0);
    Stream.ReadComponent(&Target);
    auto* Read = dynamic_cast<TwwDBRichEdit*>(Target.FindComponent("Note"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->RichEditVersion(), 2);
    EXPECT_EQ(Read->Text(), Rich->Text());
    // The first 11 characters are "A bold word", and characters 2 to 5 are bold. The print header
    // and the margin survive the read as well.
    EXPECT_EQ(Read->Text().substr(0, 11), "A bold word");
    Read->SetSelStart(2);
    Read->SetSelLength(4);
    EXPECT_TRUE(Read->SelAttributes()->Style().Contains(fsBold));
    EXPECT_EQ(Read->PrintHeader()->CenterText(), "Release note");
    EXPECT_EQ(Read->PrintMargins()->Left(), 0.5);
}

// A component stream of one rich edit written by hand: without "RichEditVersion", with "Data"
// of the given bytes (none: left out).
std::string HandWritten(const std::string* Data, const std::vector<std::string>& Lines = {})
{
    // The stream holds the signature, the class and component names, optional "Lines.Strings", and
    // optional "Data".
    TStringStream Stream;
    TWriter Writer(&Stream);
    Writer.WriteSignature();
    Writer.WriteStr("TwwDBRichEdit");
    Writer.WriteStr("Old");
    if (!Lines.empty()) {
        Writer.WritePropName("Lines.Strings");
        Writer.WriteListBegin();
        for (const std::string& Line : Lines)
            Writer.WriteString(Line);
        Writer.WriteListEnd();
    }
    if (Data != nullptr) {
        // "Data" starts with its length in four bytes, lowest first, so 5 bytes become 05 00 00
        // 00.
        std::string Bytes(4, '\0');
        const auto N = static_cast<std::uint32_t>(Data->size());
        for (int I = 0; I < 4; ++I)
            Bytes[static_cast<std::size_t>(I)] = static_cast<char>(N >> (8 * I));
        Writer.WritePropName("Data");
        Writer.WriteBinary(Bytes + *Data);
    }
    // Two list ends close the property list and the empty child list.
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    return Stream.DataString();
}

TEST_F(RichEditTest, AFormWithoutTheVersionGivesTheFirstVersionsWindow)
{
    auto* Rich = new TwwDBRichEdit(Form);
    const std::string Empty;
    // Empty data still carries its four-byte length of 0.
    TStringStream Stream(HandWritten(&Empty));
    Stream.ReadComponent(Rich);
    // Read without "RichEditVersion", the version is 1, and its window has no library.
    EXPECT_EQ(Rich->RichEditVersion(), 1);
    Rich->SetParent(Form);
    Rich->HandleNeeded();
    EXPECT_EQ(Rich->RichEditLibrary(), HMODULE(0));
    // Data of length 0 leaves the control empty.
    EXPECT_EQ(Rich->Text(), "");
}

TEST_F(RichEditTest, RichTextStoredAsLinesBecomesFormattedText)
{
    TwwDBRichEdit* Rich = MakeRich();
    TStringStream Stream(HandWritten(
        nullptr, {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}", "\\f0 {\\b Bold} text\\par}"}));
    Stream.ReadComponent(Rich);
    EXPECT_EQ(Rich->Text().substr(0, 9), "Bold text");
    EXPECT_EQ(Rich->Text().find('{'), std::string::npos);
    Rich->SetSelStart(0);
    Rich->SetSelLength(4);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));
    EXPECT_FALSE(Rich->PlainText());
}

TEST_F(RichEditTest, AControlWithoutAWindowToHoldTextWritesEmptyData)
{
    PublishDBRichEdit();
    // This control has no owner and no parent, so it has no window.
    TwwDBRichEdit Loose(nullptr);
    // Not bound, so "Data" is written: the length 0 alone.
    EXPECT_EQ(FormDataOf(TestSupport::ComponentStream(&Loose)), std::string(4, '\0'));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Loose));
    // What a form gave it is kept until a window can take it, and written back whole.
    const std::string Rtf = "{\\rtf1\\ansi kept\\par}";
    // A stream read into a control without a window keeps "Data" and writes it back: the four
    // length bytes, then the same RTF.
    TStringStream Stream(HandWritten(&Rtf));
    TwwDBRichEdit Read(nullptr);
    Stream.ReadComponent(&Read);
    const std::optional<std::string> Data = FormDataOf(TestSupport::ComponentStream(&Read));
    ASSERT_TRUE(Data.has_value());
    EXPECT_EQ(Data->substr(4), Rtf);
}

TEST_F(RichEditTest, OnSaveClipboardDecidesWhetherACopyOutlivesTheWindow)
{
    for (const bool Keep : {true, false}) {
        SCOPED_TRACE(Keep);
        // "été" is UTF-8 here, so the text is 8 characters in 10 bytes. The handler receives the
        // 8.
        TwwDBRichEdit* Rich = MakeRich("copy \xC3\xA9t\xC3\xA9");
        int Objects = -1, Characters = -1;
        Rich->OnSaveClipboard = [&](TObject*, int O, int C, bool& Save) {
            Objects = O;
            Characters = C;
            Save = Keep;
        };
        Rich->SelectAll();
        Rich->CopyToClipboard();
        ASSERT_TRUE(Clipboard()->HasFormat(CF_TEXT));
        // Deleting the window asks OnSaveClipboard, and Save decides whether the copied text stays
        // on the clipboard.
        delete Rich;
        EXPECT_EQ(Objects, 0);
        EXPECT_EQ(Characters, 8);
        EXPECT_EQ(Clipboard()->HasFormat(CF_TEXT), Keep);
    }
    // A copy another has replaced is not the window's to keep or drop.
    TwwDBRichEdit* Rich = MakeRich("mine");
    bool Asked = false;
    Rich->OnSaveClipboard = [&](TObject*, int, int, bool& Save) {
        Asked = true;
        Save = false;
    };
    Rich->SelectAll();
    Rich->CopyToClipboard();
    // Once other text has replaced the copy, deleting the window does not call the handler, and
    // the other text stays.
    Clipboard()->SetAsText("other");
    delete Rich;
    EXPECT_FALSE(Asked);
    EXPECT_EQ(Clipboard()->AsText(), "other");
}

TEST_F(RichEditTest, PrintingThroughAWordProcessorTellsItIsNotThere)
{
    TwwDBRichEdit* Rich = MakeRich("text");
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    // With an empty argument, PrintThroughWord returns false and shows exactly one message, the
    // text that says the word processor was not found.
    EXPECT_FALSE(Rich->PrintThroughWord(""));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, DefaultIntl()->UserMessages()->RichEditMSWordNotFound());
}

} // namespace WwRichTest

namespace WwRichTest {

TEST_F(RichEditTest, AFramedControlShowsTheUnfocusedColourUntilItHasTheFocus)
{
    auto* Other = new TwwDBRichEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 220, 100, 40);
    auto* Rich = new TwwDBRichEdit(Form);
    // With the frame enabled, the control shows the non-focus colour clInfoBk while unfocused,
    // even though Color was set to clWindow. Focus shows clWindow, and leaving shows clInfoBk
    // again.
    Rich->Frame()->SetEnabled(true);
    Rich->Frame()->SetNonFocusColor(clInfoBk);
    Rich->SetColor(clWindow);
    Rich->SetParent(Form);
    Rich->HandleNeeded();
    EXPECT_EQ(Rich->Color(), clInfoBk);
    Rich->SetFocus();
    EXPECT_TRUE(Rich->HasFocus());
    EXPECT_EQ(Rich->Color(), clWindow);
    Other->SetFocus();
    EXPECT_FALSE(Rich->HasFocus());
    EXPECT_EQ(Rich->Color(), clInfoBk);
}

} // namespace WwRichTest
