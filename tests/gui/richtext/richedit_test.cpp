// tests/gui/richtext/richedit_test.cpp: a rich edit on a private X server, used with the desktop's
// tools: text typed by xdotool, a selection made with Shift and with the mouse, copies that xclip
// reads as text and as text/rtf, rich text pasted from xclip, the wheel, and a click on a link
// telling the parent once of the press and once of the release, a press beside it of nothing.
// Each test has a server of its own: the CLIPBOARD is one per server.
#include "tests/gui/formfixture.h"

#include "platform/richtext/richedit.h"
#include "platform/richtext/richeditole.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/notify.h"
#include "platform/ui/oleobjects.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

// A rich edit that counts the link notifications it is given (the parent reflects them).
class TLinkRichEdit : public TRichEdit {
public:
    // The rich edit is created with the form as owner, so the form's teardown destroys it.
    explicit TLinkRichEdit(TComponent* AOwner) : TRichEdit(AOwner) {}
    // The link notifications received, in arrival order. Only mouse presses and releases are kept,
    // so a test can compare the exact sequence; tests clear it between cases.
    std::vector<UINT> LinkMessages;

protected:
    // Handles CN_NOTIFY, the notification the parent reflects back. An EN_LINK notification is
    // consumed here, and any other code goes to the inherited handler so the rich edit's own
    // notifications still work.
    void CNLinkNotify(TMessage& Message)
    {
        const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
        // LParam carries an NMHDR. Only when its code is EN_LINK is the same block read as an
        // ENLINK, which begins with that header.
        if (Header != nullptr && Header->code == EN_LINK) {
            const auto* Link = reinterpret_cast<const ENLINK*>(Header);
            if (Link->msg == WM_LBUTTONDOWN || Link->msg == WM_LBUTTONUP)
                LinkMessages.push_back(Link->msg);
            // Returns without Inherited for every EN_LINK message, including pointer moves over
            // the link that are not recorded.
            return;
        }
        Inherited(Message);
    }
    TW_MESSAGE_MAP();
};

// The map lists only CN_NOTIFY and chains to TCustomRichEdit's map, so every other message is
// handled as it would be without this subclass.
const TMessageMap& TLinkRichEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TLinkRichEdit::CNLinkNotify>(CN_NOTIFY),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomRichEdit::ClassMessageMap};
    return Map;
}

class TRichForm : public TForm {
public:
    explicit TRichForm(TComponent* AOwner) : TForm(AOwner), Rich(new TLinkRichEdit(this))
    {
        SetCaption("Rich text");
        SetClientWidth(420);
        SetClientHeight(220);
        Rich->SetParent(this);
        Rich->SetBounds(10, 10, 400, 200);
        // A vertical scroll bar gives the wheel test somewhere to scroll.
        Rich->SetScrollBars(ssVertical);
    }
    TLinkRichEdit* Rich;
};

class RichEditX11 : public guitest::FormScreenTest<TRichForm> {
protected:
    TRichForm* MakeForm() override { return new TRichForm(App.get()); }
    void TearDown() override
    {
        // The clipboard is cleared while the form still exists, before the base teardown; Form is
        // null when setup never built it.
        if (Form != nullptr)
            Clipboard()->Clear();
        guitest::FormScreenTest<TRichForm>::TearDown();
    }
    TLinkRichEdit* Rich() { return Form->Rich; }
    void FocusRich()
    {
        Rich()->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Rich()->Focused(); }));
    }
    std::string Read(const char* Target)
    {
        // A failing xclip is recorded as a non-fatal failure labelled with the target, and its
        // output, possibly empty, is still returned.
        const auto Out = RunTool(Display, {"xclip", "-o", "-selection", "clipboard", "-t", Target});
        EXPECT_EQ(Out.Status, 0) << Target;
        return Out.Output;
    }
    // Inside the character at Pos, or (Between) on its left edge.
    TPoint PointOf(int Pos, bool Between = false)
    {
        TPoint P;
        SendMessage(Rich()->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P), Pos);
        // EM_POSFROMCHAR fills P with the top-left of character Pos in client coordinates. If
        // character 10 starts at (60, 3), PointOf(10) gives (62, 7) and PointOf(10, true) gives
        // (60, 7).
        return TPoint{P.X + (Between ? 0 : 2), P.Y + 4};
    }
};

TEST_F(RichEditX11, TypedTextIsSelectedWithShiftCopiedForXclipAndRichTextPastedFromIt)
{
    FocusRich();
    Type("Hello world");
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Text() == "Hello world"; })) << Rich()->Text();
    // Five Shift+Left presses from the end of "Hello world" select back over its last five
    // characters, "world".
    Keys({"shift+Left", "shift+Left", "shift+Left", "shift+Left", "shift+Left"});
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() == 5; }));
    EXPECT_EQ(Rich()->SelText(), "world");
    Keys({"ctrl+c"});
    // Waiting until CF_TEXT is available makes sure the copy reached the clipboard before xclip is
    // asked for it.
    ASSERT_TRUE(PumpUntil([] { return IsClipboardFormatAvailable(CF_TEXT) != 0; }));
    EXPECT_EQ(Read("UTF8_STRING"), "world");
    const std::string Rtf = Read("text/rtf");
    // rfind from position 0 only matches at the start, so this checks that the data begins with
    // "{\rtf".
    EXPECT_EQ(Rtf.rfind("{\\rtf", 0), 0u) << Rtf;
    EXPECT_NE(Rtf.find("world"), std::string::npos);

    // Rich text from another program is pasted with its formats.
    Clipboard()->Clear();
    // With -loops 1, xclip serves one request and exits, so EndTool can expect status 0 once the
    // paste has read it.
    const pid_t Tool = guitest::StartTool(
        Display,
        {"xclip", "-i", "-selection", "clipboard", "-t", "text/rtf", "-quiet", "-loops", "1"},
        "{\\rtf1\\ansi {\\b Bold}}");
    ASSERT_NE(Tool, 0);
    const UINT RtfFormat = RegisterClipboardFormat("Rich Text Format");
    ASSERT_TRUE(PumpUntil([&] { return IsClipboardFormatAvailable(RtfFormat) != 0; }));
    Keys({"ctrl+v"});
    // The paste replaces the selected "world", giving "Hello Bold".
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Text() == "Hello Bold"; })) << Rich()->Text();
    EXPECT_EQ(guitest::EndTool(Tool), 0);
    // "Hello " is six characters, so positions 7 and 8 are "ol", inside the pasted bold word.
    Rich()->SetSelStart(7);
    Rich()->SetSelLength(2);
    EXPECT_TRUE(Rich()->SelAttributes()->Style().Contains(fsBold));
}

TEST_F(RichEditX11, TheMouseSelectsAndTheWheelScrolls)
{
    std::string Text;
    // Sixty lines are more than 200 pixels can show, so the control can scroll.
    for (int I = 0; I < 60; ++I)
        Text += "row " + std::to_string(I) + "\r\n";
    Rich()->SetText(Text);
    FocusRich();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    // Pointing at character edges makes the drag from 0 to 3 cover exactly "row".
    MoveTo(Rich(), PointOf(0, true));
    ASSERT_EQ(RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    MoveTo(Rich(), PointOf(3, true));
    ASSERT_EQ(RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() > 0; }));
    EXPECT_EQ(Rich()->SelText(), "row");

    const LRESULT Before = SendMessage(Rich()->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    MoveTo(Rich(), Middle(Rich()));
    // X reports the wheel turned down as button 5; two notches must move the first visible line
    // past its earlier value.
    ASSERT_EQ(RunTool(Display, {"xdotool", "click", "5", "click", "5"}).Status, 0);
    ASSERT_TRUE(PumpUntil(
        [&] { return SendMessage(Rich()->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0) > Before; }));
}

TEST_F(RichEditX11, AClickOnALinkIsToldOnceAndAPressBesideItNothing)
{
    SendMessage(Rich()->Handle(), EM_AUTOURLDETECT, 1, 0);
    const LRESULT Mask = SendMessage(Rich()->Handle(), EM_GETEVENTMASK, 0, 0);
    // ENM_LINK is added to the existing mask, so the events already enabled stay on.
    SendMessage(Rich()->Handle(), EM_SETEVENTMASK, 0, Mask | ENM_LINK);
    Rich()->SetText("visit www.example.org today");
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    // "visit " is six characters, so the link starts at 6 and position 10 lies inside it.
    ClickAt(Rich(), PointOf(10));
    ASSERT_TRUE(PumpUntil([&] { return Rich()->LinkMessages.size() >= 2; }));
    // Settling lets late notifications arrive, so the equality check also catches a duplicated
    // press or release.
    guitest::Settle();
    EXPECT_EQ(Rich()->LinkMessages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

    // Pressed beside the link and released on it: the press tells nothing.
    Rich()->LinkMessages.clear();
    // Position 1 lies in "visit", off the link.
    MoveTo(Rich(), PointOf(1));
    ASSERT_EQ(RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    MoveTo(Rich(), PointOf(10));
    ASSERT_EQ(RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    guitest::Settle();
    // Only the press is checked; the release over the link may or may not be reported.
    for (UINT Msg : Rich()->LinkMessages)
        EXPECT_NE(Msg, UINT(WM_LBUTTONDOWN));
}

// Drops from another program: tkdnd under wish drags a file, which becomes an object holding
// it, then text, which lands at the caret.
TEST_F(RichEditX11, AFileDraggedFromTkdndBecomesAnObjectAndTextLandsAsText)
{
    const auto Probe = RunTool(Display, {"wish"}, "puts [package require tkdnd]; exit\n");
    if (Probe.Status != 0 || Probe.Output.empty())
        GTEST_SKIP() << "wish with tkdnd is not installed (scripts/setup --test)";
    // OLE is initialised for the drop and uninitialised when the test finishes.
    OleInitialize(nullptr);
    // The process id keeps these names apart from other runs; the dragged file's name contains a
    // space.
    const std::string Report = testing::TempDir() + "richedit_xdnd_" + std::to_string(getpid());
    const std::string File =
        testing::TempDir() + "richedit_xdnd_" + std::to_string(getpid()) + " notes.txt";
    std::ofstream(File) << "file bytes";
    auto ReadReport = [&] {
        std::ifstream In(Report);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    };
    IRichEditOle* Ole = nullptr;
    // A result of 1 means the interface was returned; it is released once the object has been
    // read.
    ASSERT_EQ(SendMessage(Rich()->Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole)),
              1);
    // Theirs matches the script's geometry "200x150+600+100", so the drag starts at its centre,
    // (700, 175).
    const TRect Theirs{600, 100, 800, 250};
    const TPoint Into = OnScreen(Rich(), TPoint{100, 100});
    struct TCase {
        const char* Kind;
        std::string Data;
    };
    for (const TCase& Case : {TCase{"files", File}, TCase{"text", "dropped words"}}) {
        SCOPED_TRACE(Case.Kind);
        // The previous case's report is removed so the "ready" awaited next comes from this wish.
        std::remove(Report.c_str());
        const pid_t Wish =
            guitest::StartTool(Display,
                               {"wish", std::string(TARNWICK_FIXTURES) + "/xdnd/dragsource.tcl",
                                Report, "200x150+600+100", "copy", Case.Kind, Case.Data},
                               "");
        ASSERT_NE(Wish, 0);
        ASSERT_TRUE(PumpUntil([&] { return ReadReport().find("ready\n") != std::string::npos; }));
        const std::size_t Before = Rich()->Text().size();
        const auto Gesture =
            RunTool(Display, guitest::DragGesture(TPoint{(Theirs.Left + Theirs.Right) / 2,
                                                         (Theirs.Top + Theirs.Bottom) / 2},
                                                  Into));
        EXPECT_EQ(Gesture.Status, 0);
        ASSERT_TRUE(PumpUntil([&] { return Rich()->Text().size() > Before; }));
        // wish keeps running after the drop, so it is terminated and then reaped.
        kill(Wish, SIGTERM);
        guitest::EndTool(Wish);
    }
    // Only the file case should create an object; the text case adds plain text.
    ASSERT_EQ(Ole->GetObjectCount(), 1);
    REOBJECT R;
    ASSERT_EQ(Ole->GetObject(0, &R, REO_GETOBJ_POLEOBJ), S_OK);
    TOleObjectContent Content;
    ASSERT_EQ(OleGetContent(R.poleobj, &Content), S_OK);
    // The object returned by REO_GETOBJ_POLEOBJ is released once its content has been read.
    R.poleobj->Release();
    Ole->Release();
    EXPECT_EQ(Content.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(Content.Data, "file bytes");
    EXPECT_NE(Rich()->Text().find("dropped words"), std::string::npos);
    std::remove(Report.c_str());
    std::remove(File.c_str());
    OleUninitialize();
}

} // namespace
