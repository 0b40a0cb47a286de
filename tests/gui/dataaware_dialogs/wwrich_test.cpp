// tests/gui/dataaware_dialogs/wwrich_test.cpp: the rich edit's editor window on the suite's X
// server: F2 on a rich edit bound to a SQLite memo opens it; the typed text is made bold with
// Ctrl+B, the first-line marker dragged, a tab stop set in the tab dialog and a colour picked
// from the owner-drawn colour menu; Ctrl+S saves. The sqlite3 shell gives the field's rich text,
// in which pandoc reads the typed words in bold and which holds the indent, the stop and the
// colour. The window, the open colour menu and the tab and paragraph dialogs are held against
// reference pictures. The window, at its own and its smallest size, and its paragraph, tab and
// page set-up dialogs pass the layout audit.
#include "tests/gui/formfixture.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwrich.h"
#include "dataaware/dialogs/wwricheditor.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/dialogs/wwrichtb.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/dialogs/formdialogs.h"
#include "platform/dialogs/pagesetupform.h"
#include "platform/forms/menudraw.h"
#include "platform/forms/menus.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/screen.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "tests/interop/dataaware/base/richfieldpeers.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/layoutaudit.h"
#include "tests/support/sharedxvfb.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class TNoteForm : public TForm {
public:
    explicit TNoteForm(TComponent* AOwner) : TForm(AOwner), Note(new TwwDBRichEdit(this))
    {
        SetCaption("Notes");
        SetClientWidth(420);
        SetClientHeight(200);
        Note->SetParent(this);
        Note->SetBounds(10, 10, 400, 180);
    }
    TwwDBRichEdit* Note;
};

// The user's part inside the editor's modal loops: each step acts once the one before it has
// shown its effect; a step that never becomes ready fails the test instead of hanging. The steps
// run on a timer, which every loop turns (the menus' loops call no idle handler); a step that
// opens a modal loop lets the next ones run inside it, any other runs alone.
class TModalSteps {
public:
    struct TStep {
        std::function<bool()> Ready;
        std::function<void()> Act;
        bool OpensLoop = false;
    };
    // Over tells when the last step has had its effect (the window closed, say).
    TModalSteps(std::vector<TStep> Steps, std::function<bool()> Over)
        : FSteps(std::move(Steps)), FOver(std::move(Over))
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg == WM_TIMER)
                Tick();
            else
                Message.Result = DefWindowProc(FWnd, Message.Msg, Message.WParam, Message.LParam);
        });
        SetTimer(FWnd, 1, 20);
    }
    ~TModalSteps() { DeallocateHWnd(FWnd); }
    TModalSteps(const TModalSteps&) = delete;
    TModalSteps& operator=(const TModalSteps&) = delete;
    std::size_t Done() const { return FNext; }
    std::size_t Count() const { return FSteps.size(); }

private:
    void Tick()
    {
        if (FActing || (FNext >= FSteps.size() && FOver()))
            return;
        if (std::chrono::steady_clock::now() > FDeadline)
            throw std::runtime_error("the editor never showed what step " + std::to_string(FNext) +
                                     " waits for");
        if (FNext >= FSteps.size())
            return;
        TStep& Step = FSteps[FNext];
        if (!Step.Ready())
            return;
        ++FNext;
        FActing = !Step.OpensLoop;
        Step.Act();
        FActing = false;
        FDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    }

    HWND FWnd = 0;
    std::vector<TStep> FSteps;
    std::function<bool()> FOver;
    std::size_t FNext = 0;
    bool FActing = false;
    std::chrono::steady_clock::time_point FDeadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
};

// This process's open menu windows.
std::vector<HWND> OpenMenus()
{
    std::vector<HWND> Result;
    EnumWindows([&](HWND Wnd) {
        if (!IsForeignWindow(Wnd) && GetClassName(Wnd) == "#32768" && IsWindowVisible(Wnd))
            Result.push_back(Wnd);
        return true;
    });
    return Result;
}

// The shown dialog of class T, or null.
template <class T>
T* OpenDialog()
{
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (auto* Dialog = dynamic_cast<T*>(Screen->Forms(I));
            Dialog != nullptr && Dialog->Visible())
            return Dialog;
    return nullptr;
}

TwwRichTabDialog* OpenTabDialog()
{
    return OpenDialog<TwwRichTabDialog>();
}

TwwRichParagraphDialog* OpenParagraphDialog()
{
    return OpenDialog<TwwRichParagraphDialog>();
}

// The number after Word in Rtf (Word followed by a digit or a minus), or "" when it is absent.
std::string ControlValue(const std::string& Rtf, const std::string& Word)
{
    std::smatch Found;
    const std::regex Pattern("\\\\" + Word + "(-?[0-9]+)");
    return std::regex_search(Rtf, Found, Pattern) ? Found[1].str() : std::string();
}

class WwRichEditorX11 : public guitest::FormScreenTest<TNoteForm> {
protected:
    WwRichEditorX11() { SharedServer = "xvfb"; }
    void SetUp() override
    {
        {
            TDBFile File;
            File.Open(FileName);
            File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Body MEMO)");
            File.Execute("INSERT INTO notes VALUES (1, '{\\rtf1\\ansi{\\fonttbl{\\f0 "
                         "Arial;}}\\f0\\fs20 note\\par}')");
        }
        Notes = std::make_unique<TwwTable>(nullptr);
        Notes->SetDatabaseName(FileName);
        Notes->SetTableName("notes");
        Notes->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Notes.get());
        InstallRichEditorWindow();
        guitest::FormScreenTest<TNoteForm>::SetUp();
    }
    void TearDown() override
    {
        guitest::FormScreenTest<TNoteForm>::TearDown();
        InstallRichEditorHook({});
        Source.reset();
        Notes.reset();
    }
    TNoteForm* MakeForm() override
    {
        auto* Made = new TNoteForm(App.get());
        Made->Note->SetDataField("Body");
        Made->Note->SetDataSource(Source.get());
        return Made;
    }
    TwwRichEditForm* Editor() const
    {
        return dynamic_cast<TwwRichEditForm*>(Form->Note->EditorForm());
    }
    void Key(const std::string& Name)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Name}).Status, 0);
    }

    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "notes.sqlite";
    std::unique_ptr<TwwTable> Notes;
    std::unique_ptr<TDataSource> Source;
};

TEST_F(WwRichEditorX11, TheEditedTextWithItsFormatReachesTheField)
{
    ClickAt(Form->Note, TPoint{20, 10});
    ASSERT_TRUE(PumpUntil([&] { return Form->Note->Focused(); }));
    auto Shown = [&] { return Editor() != nullptr && Editor()->Visible(); };
    auto Rich = [&] { return Editor()->RichEdit1(); };
    auto Text = [&] { return Rich()->Text(); };
    auto Ruler = [&] { return dynamic_cast<TwwRulerPanel*>(Editor()->Ruler()); };
    auto WindowId = [&](HWND Wnd) { return std::to_string(DisplayDriver().NativeId(Wnd)); };
    // Nothing of the window waits to be painted.
    auto Painted = [&](TForm* Window) {
        bool Pending = GetUpdateRect(Window->Handle(), nullptr);
        EnumChildWindows(Window->Handle(), [&](HWND Wnd) {
            Pending = Pending || (IsWindowVisible(Wnd) && GetUpdateRect(Wnd, nullptr));
            return !Pending;
        });
        return !Pending;
    };
    // Inside a menu's loop the tools run with this process standing still: the menu takes
    // their input once they are done.
    auto Still = [&](std::vector<std::string> Args) {
        ASSERT_EQ(RunTool(Display, std::move(Args), {}, false).Status, 0);
    };
    TPoint FirstLineAt;
    int FirstLineLeft = 0;
    TModalSteps Steps(
        {
            {Shown,
             [&] {
                 Rich()->SetSelStart(0);
                 ASSERT_EQ(
                     RunTool(Display, {"xdotool", "type", "--delay", "5", "Bold words "}).Status,
                     0);
             }},
            {[&] { return Text().find("Bold words ") != std::string::npos; },
             [&] {
                 // The typed words selected, then made bold.
                 Rich()->SetSelStart(0);
                 Rich()->SetSelLength(10);
                 Key("ctrl+b");
             }},
            // The first-line marker pressed, moved half an inch to the right and let go, each once
            // the one before has been seen: the marker's drag loop holds the mouse meanwhile.
            {[&] { return Editor()->BoldButton->Down(); },
             [&] {
                 TwwTrackIcon* Marker = Ruler()->FirstLineMarker();
                 FirstLineAt = OnScreen(Ruler(), TPoint{Marker->Left() + Marker->Width() / 2,
                                                        Marker->Top() + Marker->Height() / 2});
                 FirstLineLeft = Marker->Left();
                 ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(FirstLineAt.X),
                                             std::to_string(FirstLineAt.Y), "mousedown", "1"})
                               .Status,
                           0);
             },
             true},
            {[&] { return GetCapture() == Editor()->Handle(); },
             [&] {
                 Still({"xdotool", "mousemove",
                        std::to_string(FirstLineAt.X + Screen->PixelsPerInch() / 2),
                        std::to_string(FirstLineAt.Y)});
             }},
            {[&] { return Ruler()->FirstLineMarker()->Left() != FirstLineLeft; },
             [&] {
                 Still({"xdotool", "mouseup", "1"});
             }},
            {[&] { return ReadRichParagraph(Rich()).dxStartIndent > 0; }, [&] { Key("alt+o"); },
             true},
            // "Tabs" of the Format menu, by its accelerator.
            {[&] { return OpenMenus().size() == 1; },
             [&] {
                 Still({"xdotool", "key", "t"});
             }},
            {[&] { return OpenTabDialog() != nullptr; },
             [&] {
                 ClickAt(OpenTabDialog()->Edit1, TPoint{5, 5});
             }},
            {[&] { return OpenTabDialog()->Edit1->Focused(); },
             [&] {
                 // One inch set, then Enter on the empty position confirms the dialog.
                 ASSERT_EQ(RunTool(Display, {"xdotool", "type", "1"}).Status, 0);
                 Key("Return");
             }},
            {[&] {
                 return OpenTabDialog() != nullptr &&
                        OpenTabDialog()->ListBox1->Items()->Count() == 1 &&
                        Painted(OpenTabDialog());
             },
             [&] {
                 ExpectLooksLike("wwricheditor_tabdialog", WindowId(OpenTabDialog()->Handle()));
                 Key("Return");
             }},
            // The paragraph dialog looked at and left with Escape.
            {[&] { return OpenTabDialog() == nullptr && ReadRichParagraph(Rich()).cTabCount == 1; },
             [&] { Key("alt+o"); }, true},
            {[&] { return OpenMenus().size() == 1; },
             [&] {
                 Still({"xdotool", "key", "p"});
             }},
            {[&] { return OpenParagraphDialog() != nullptr && Painted(OpenParagraphDialog()); },
             [&] {
                 ExpectLooksLike("wwricheditor_paragraphdialog",
                                 WindowId(OpenParagraphDialog()->Handle()));
                 Key("Escape");
             }},
            {[&] { return OpenParagraphDialog() == nullptr; },
             [&] { ClickAt(Editor()->ColorButton, Middle(Editor()->ColorButton)); }, true},
            {[&] {
                 const std::vector<HWND> Menus = OpenMenus();
                 return Menus.size() == 1 && !GetUpdateRect(Menus.front(), nullptr);
             },
             [&] {
                 const HWND Menu = OpenMenus().front();
                 ExpectLooksLike("wwricheditor_colormenu", WindowId(Menu));
                 // "Red", by the menu's own layout of its owner-drawn items.
                 const TMenuPopupLayout Layout =
                     LayoutMenuPopup(Editor()->PopupMenu1->Items(), &MenuMeasureCanvas(), 0);
                 TMenuItem* Red = Editor()->PopupMenu1->Items()->Find("Red");
                 ASSERT_NE(Red, nullptr);
                 TRect Where;
                 for (const auto& Entry : Layout.Entries)
                     if (Entry.Item == Red)
                         Where = Entry.Rect;
                 TRect MenuRect;
                 GetWindowRect(Menu, MenuRect);
                 Still({"xdotool", "mousemove",
                        std::to_string(MenuRect.Left + (Where.Left + Where.Right) / 2),
                        std::to_string(MenuRect.Top + (Where.Top + Where.Bottom) / 2), "click",
                        "1"});
             }},
            {[&] { return OpenMenus().empty() && Rich()->SelAttributes()->Color() == clRed; },
             [&] {
                 // Away from the window, so that no hint stands over it.
                 MoveToScreen(TPoint{1270, 1010});
             }},
            {[&] { return Painted(Editor()); },
             [&] {
                 ExpectLooksLike("wwricheditor_window", WindowId(Editor()->Handle()));
                 Key("ctrl+s");
             }},
        },
        [&] { return Editor() == nullptr; });
    Key("F2");
    ASSERT_TRUE(PumpUntil([&] { return Steps.Done() == Steps.Count() && Editor() == nullptr; }));
    Notes->Post();

    std::string Markdown;
    ASSERT_NO_FATAL_FAILURE(DBInterop::ReadRichFieldAsMarkdown(
        FileName, "SELECT Body FROM notes WHERE Id = 1", Folder.Path(), Markdown));
    EXPECT_NE(Markdown.find("**Bold words**"), std::string::npos) << Markdown;
    EXPECT_NE(Markdown.find("note"), std::string::npos) << Markdown;

    // The dragged first line, the stop and the colour, as the field holds them.
    const std::string Rtf = DBInterop::Shell(FileName, "SELECT Body FROM notes WHERE Id = 1");
    EXPECT_EQ(ControlValue(Rtf, "fi"), "720") << Rtf;
    EXPECT_EQ(ControlValue(Rtf, "tx"), "1440") << Rtf;
    EXPECT_NE(Rtf.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos) << Rtf;
    EXPECT_EQ(ControlValue(Rtf, "cf"), "1") << Rtf;
}

// What the layout audit finds in Window at its size, and when it is sizeable at the
// smallest size it allows (its size given back after).
std::string LayoutFaults(TForm* Window, const std::string& What)
{
    TestSupport::TLayoutAudit Auditor;
    std::string Found = TestSupport::Describe(Auditor.Audit(Window));
    if (Window->BorderStyle() == bsSizeable) {
        const TRect Own = Window->BoundsRect();
        Window->SetBounds(Own.Left, Own.Top, 0, 0);
        const std::string Smallest = TestSupport::Describe(Auditor.Audit(Window));
        if (!Smallest.empty())
            Found += "at its smallest size (" + std::to_string(Window->Width()) + " x " +
                     std::to_string(Window->Height()) + "):\n" + Smallest;
        Window->SetBoundsRect(Own);
    }
    return Found.empty() ? Found : What + ":\n" + Found;
}

// A suite of its own, so a process of its own under CTest: the library's default texts go with
// the first application of a process and are not made again for a second one. On a server of
// its own: the keys it sends would reach the other suite's windows on the shared one.
class WwRichEditorLayoutX11 : public WwRichEditorX11 {
protected:
    WwRichEditorLayoutX11() { SharedServer.clear(); }
};

TEST_F(WwRichEditorLayoutX11, TheWindowAndItsDialogsFit)
{
    TFormDialogs Forms;
    IDialogService* Before = SetDialogService(&Forms);
    ClickAt(Form->Note, TPoint{20, 10});
    ASSERT_TRUE(PumpUntil([&] { return Form->Note->Focused(); }));
    auto Shown = [&] { return Editor() != nullptr && Editor()->Visible(); };
    std::string Faults;
    TModalSteps Steps(
        {
            {Shown,
             [&] {
                 Faults += LayoutFaults(Editor(), "the editor window");
                 Editor()->Paragraph1Click(nullptr);
             },
             true},
            {[&] { return OpenParagraphDialog() != nullptr; },
             [&] {
                 Faults += LayoutFaults(OpenParagraphDialog(), "the paragraph dialog");
                 OpenParagraphDialog()->SetModalResult(mrCancel);
             }},
            {[&] { return OpenParagraphDialog() == nullptr; },
             [&] { Editor()->Tabs1Click(nullptr); }, true},
            {[&] { return OpenTabDialog() != nullptr; },
             [&] {
                 Faults += LayoutFaults(OpenTabDialog(), "the tab dialog");
                 OpenTabDialog()->SetModalResult(mrCancel);
             }},
            {[&] { return OpenTabDialog() == nullptr; },
             [&] { Editor()->PageSetup1Click(nullptr); }, true},
            {[&] { return OpenDialog<TPageSetupForm>() != nullptr; },
             [&] {
                 Faults += LayoutFaults(OpenDialog<TPageSetupForm>(), "the page set-up dialog");
                 OpenDialog<TPageSetupForm>()->SetModalResult(mrCancel);
             }},
            {[&] { return OpenDialog<TPageSetupForm>() == nullptr; },
             [&] { Editor()->Exit1Click(nullptr); }},
        },
        [&] { return Editor() == nullptr; });
    Key("F2");
    EXPECT_TRUE(PumpUntil([&] { return Steps.Done() == Steps.Count() && Editor() == nullptr; }));
    SetDialogService(Before);
    EXPECT_EQ(Faults, "");
}

} // namespace
