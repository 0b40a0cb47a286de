// The tray icon on a private X server: docked in trayer (drawn, animated, the pointer's enter
// and exit with the tip, clicks, the pop-up menu), the hiding and showing of the forms with the
// taskbar entry, and, without a tray, the hidden start showing the main form, a tray that comes
// later, and a tray manager of the test's own that leaves (no stray window) and comes back.
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"

#include "desktop/pgappwnd.h"
#include "desktop/pgtray95.h"
#include "desktop/pgtray95tip.h"

#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/pngformat.h"
#include "platform/loop/ttimer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::Pump;
using guitest::PumpUntil;
using guitest::RunTool;

constexpr TColor Red = 0x0000FF;  // TColor is 0x00BBGGRR
constexpr TColor Blue = 0xFF0000; // pure blue

// A 16 x 16 icon file of one colour (0xRRGGBB) whose corners are transparent.
std::string WriteIcon(const std::string& Path, std::uint32_t Rgb)
{
    TIconImage Image;
    Image.Width = Image.Height = 16;
    Image.HasAlpha = true;
    Image.Pixels.assign(256, 0xFF000000u | Rgb);
    Image.Mask.assign(256, 0);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4 - Y; ++X) {
            Image.Pixels[static_cast<std::size_t>(Y) * 16 + X] = 0;
            Image.Mask[static_cast<std::size_t>(Y) * 16 + X] = 1;
        }
    TIcon Icon;
    Icon.SetHandle(CreateIconFromImage(Image));
    Icon.SaveToFile(Path);
    return Path;
}

// A tray manager of the test's own on a connection of its own: owns the selection, announces
// itself, takes icons into its panel (keeping them in its save-set, so that its leaving hands
// them back to the root window), and leaves by closing its connection.
class TMiniTray {
public:
    explicit TMiniTray(const std::string& DisplayName)
    {
        FDisplay = XOpenDisplay(DisplayName.c_str());
        if (FDisplay == nullptr)
            return;
        const Window Root = DefaultRootWindow(FDisplay);
        Panel = XCreateSimpleWindow(FDisplay, Root, 700, 0, 120, 32, 0, 0, 0x336699);
        XSelectInput(FDisplay, Panel, SubstructureNotifyMask);
        XMapWindow(FDisplay, Panel);
        const Atom Selection = XInternAtom(FDisplay, "_NET_SYSTEM_TRAY_S0", False);
        FOpcode = XInternAtom(FDisplay, "_NET_SYSTEM_TRAY_OPCODE", False);
        XSetSelectionOwner(FDisplay, Selection, Panel, CurrentTime);
        XEvent Manager{};
        Manager.xclient.type = ClientMessage;
        Manager.xclient.window = Root;
        Manager.xclient.message_type = XInternAtom(FDisplay, "MANAGER", False);
        Manager.xclient.format = 32;
        Manager.xclient.data.l[0] = CurrentTime;
        Manager.xclient.data.l[1] = static_cast<long>(Selection);
        Manager.xclient.data.l[2] = static_cast<long>(Panel);
        XSendEvent(FDisplay, Root, False, StructureNotifyMask, &Manager);
        XFlush(FDisplay);
    }
    ~TMiniTray() { Leave(); }
    TMiniTray(const TMiniTray&) = delete;
    TMiniTray& operator=(const TMiniTray&) = delete;

    // Takes the dock requests that came.
    void Turn()
    {
        while (FDisplay != nullptr && XPending(FDisplay) > 0) {
            XEvent Event;
            XNextEvent(FDisplay, &Event);
            if (Event.type != ClientMessage || Event.xclient.message_type != FOpcode ||
                Event.xclient.data.l[1] != 0)
                continue;
            const auto Icon = static_cast<Window>(Event.xclient.data.l[2]);
            XAddToSaveSet(FDisplay, Icon);
            XReparentWindow(FDisplay, Icon, Panel, 4 + 28 * static_cast<int>(Docked.size()), 4);
            XResizeWindow(FDisplay, Icon, 24, 24);
            XMapWindow(FDisplay, Icon);
            XFlush(FDisplay);
            Docked.push_back(Icon);
        }
    }

    void Leave()
    {
        if (FDisplay != nullptr)
            XCloseDisplay(FDisplay);
        FDisplay = nullptr;
    }

    Window Panel = 0;
    std::vector<Window> Docked;

private:
    Display* FDisplay = nullptr;
    Atom FOpcode = None;
};

class TrayX11 : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Main = new TForm(App.get());
        Main->SetCaption("Tray main");
        Main->SetBounds(200, 300, 320, 200);
        App->SetMainForm(Main);
        Tray = new TPGTrayIcon95(Main);
        const std::string Base = testing::TempDir() + "tray_" + std::to_string(getpid());
        Frames = {WriteIcon(Base + "_red.ico", 0xFF0000), WriteIcon(Base + "_blue.ico", 0x0000FF)};
        TIcon First;
        First.LoadFromFile(Frames[0]);
        Tray->SetIcon(&First);
        Tray->SetHint("Spam filter");
    }

    void TearDown() override
    {
        StopTrayer();
        for (const std::string& F : Frames)
            std::remove(F.c_str());
        App.reset();
        PGAppWndFinalize();
        guitest::XServerAppTest::TearDown();
    }

    void StartTrayer(const std::string& Edge = "top")
    {
        FTrayer = guitest::StartTool(Display,
                                     {"trayer", "--edge", Edge, "--align", "left", "--widthtype",
                                      "pixel", "--width", "120", "--heighttype", "pixel",
                                      "--height", "32", "--transparent", "false", "--expand",
                                      "false", "--SetDockType", "false"},
                                     "");
        ASSERT_NE(FTrayer, 0) << "trayer is not installed (scripts/setup --test)";
        ASSERT_TRUE(PumpUntil([&] { return TrayOwned(); })) << "trayer did not start";
    }

    void StopTrayer()
    {
        if (FTrayer == 0)
            return;
        kill(FTrayer, SIGTERM);
        guitest::EndTool(FTrayer);
        FTrayer = 0;
    }

    bool TrayOwned()
    {
        ::Display* Dpy = XOpenDisplay(Display.c_str());
        if (Dpy == nullptr)
            return false;
        const bool Owned =
            XGetSelectionOwner(Dpy, XInternAtom(Dpy, "_NET_SYSTEM_TRAY_S0", False)) != None;
        XCloseDisplay(Dpy);
        return Owned;
    }

    // The icon's X windows in the server's tree with their depth under the root (1: a top-level
    // window), from xwininfo -tree.
    std::vector<std::pair<std::string, int>> IconWindows()
    {
        const std::string Tree = RunTool(Display, {"xwininfo", "-root", "-tree"}).Output;
        std::vector<std::pair<std::string, int>> Found;
        std::istringstream Lines(Tree);
        std::string Line;
        // A line is the indent, the id ("0x..."), then the name and class in quotes.
        while (std::getline(Lines, Line)) {
            const std::size_t Indent = Line.find_first_not_of(' ');
            if (Indent == std::string::npos || Line.compare(Indent, 2, "0x") != 0 ||
                Line.find("\"tarnwick-tray\"") == std::string::npos)
                continue;
            const std::size_t End = Line.find(' ', Indent);
            if (End == std::string::npos)
                continue;
            Found.emplace_back(Line.substr(Indent, End - Indent),
                               (static_cast<int>(Indent) - 2) / 3);
        }
        return Found;
    }

    struct TPlace {
        bool Viewable = false;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    TPlace PlaceOf(const std::string& Id)
    {
        const std::string Info = RunTool(Display, {"xwininfo", "-id", Id}).Output;
        const auto Number = [&](const std::string& Label) {
            const auto At = Info.find(Label);
            return At == std::string::npos ? -1 : std::stoi(Info.substr(At + Label.size()));
        };
        return {Info.find("IsViewable") != std::string::npos, Number("Absolute upper-left X:"),
                Number("Absolute upper-left Y:"), Number("Width:"), Number("Height:")};
    }

    // The docked icon window: mapped, and inside another window.
    std::string WaitForDockedIcon()
    {
        std::string Id;
        PumpUntil([&] {
            const auto Windows = IconWindows();
            if (Windows.size() != 1 || Windows[0].second < 2)
                return false;
            Id = Windows[0].first;
            return PlaceOf(Id).Viewable;
        });
        return Id;
    }

    TDibImage Picture(const std::string& Id)
    {
        const std::string Png = RunTool(Display, {"import", "-window", Id, "png:-"}).Output;
        return ReadPng(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size());
    }

    TColor Centre(const std::string& Id)
    {
        const TDibImage P = Picture(Id);
        return P.Width > 0 ? P.Pixel(P.Width / 2, P.Height / 2) : TColor(-1);
    }

    bool Mapped(TCustomForm* Form)
    {
        const std::string Id = std::to_string(DisplayDriver().NativeId(Form->Handle()));
        return RunTool(Display, {"xwininfo", "-id", Id}).Output.find("IsViewable") !=
               std::string::npos;
    }

    bool SkipsTaskbar(TCustomForm* Form)
    {
        const std::string Id = std::to_string(DisplayDriver().NativeId(Form->Handle()));
        return RunTool(Display, {"xprop", "-id", Id, "_NET_WM_STATE"})
                   .Output.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos;
    }

    TForm* Main = nullptr;
    TPGTrayIcon95* Tray = nullptr;
    std::vector<std::string> Frames;
    std::vector<std::string> Events;

private:
    pid_t FTrayer = 0;
};

TEST_F(TrayX11, TheIconDocksInTrayerAndItsFramesAlternate)
{
    StartTrayer();
    Tray->SetActive(true);
    const std::string Id = WaitForDockedIcon();
    ASSERT_FALSE(Id.empty()) << RunTool(Display, {"xwininfo", "-root", "-tree"}).Output;
    EXPECT_TRUE(Tray->Docked());
    const TPlace Place = PlaceOf(Id);
    EXPECT_GT(Place.Width, 0);

    ASSERT_TRUE(PumpUntil([&] { return Centre(Id) == Red; })) << "the icon is drawn";
    const TDibImage Shown = Picture(Id);
    // The transparent corner shows the tray, not the icon.
    EXPECT_NE(Shown.Pixel(0, 0), Red);

    auto Names = std::make_unique<TStringList>();
    Names->Add(Frames[0]);
    Names->Add(Frames[1]);
    Tray->Animation()->SetIcons(Names.get());
    Tray->Animation()->SetInterval(300);
    int Animations = 0;
    Tray->OnAnimation = [&](TObject*) { ++Animations; };
    Tray->SetState(tsAnimated);
    std::vector<TColor> Seen;
    PumpUntil([&] {
        const TColor Now = Centre(Id);
        if (Seen.empty() || Seen.back() != Now)
            Seen.push_back(Now);
        return Seen.size() >= 4;
    });
    ASSERT_GE(Seen.size(), 4u);
    for (std::size_t I = 1; I < Seen.size(); ++I) {
        EXPECT_TRUE(Seen[I] == Red || Seen[I] == Blue) << std::hex << Seen[I];
        EXPECT_NE(Seen[I], Seen[I - 1]);
    }
    EXPECT_GE(Animations, 3);
}

TEST_F(TrayX11, TrayerGivesTheIconTheWidthItAsksForAndItIsDrawnSquare)
{
    StartTrayer();
    Tray->SetActive(true);
    const std::string Id = WaitForDockedIcon();
    ASSERT_FALSE(Id.empty());
    // The size the server holds for the embedded window, once the tray has laid it out.
    ::Display* Dpy = XOpenDisplay(Display.c_str());
    ASSERT_NE(Dpy, nullptr);
    const auto Icon = static_cast<Window>(std::stoul(Id, nullptr, 0));
    XWindowAttributes Attributes{};
    const bool Sized = PumpUntil([&] {
        return XGetWindowAttributes(Dpy, Icon, &Attributes) != 0 && Attributes.width > 1 &&
               Attributes.height > 1;
    });
    XSizeHints Hints{};
    long Supplied = 0;
    const bool HasHints = XGetWMNormalHints(Dpy, Icon, &Hints, &Supplied) != 0;
    XCloseDisplay(Dpy);
    ASSERT_TRUE(Sized) << Attributes.width << " x " << Attributes.height;
    ASSERT_TRUE(HasHints) << "the icon window states its size";
    EXPECT_TRUE(Hints.flags & PMinSize);
    EXPECT_EQ(Hints.min_width, 22);
    EXPECT_EQ(Hints.min_height, 22);
    // trayer gives the width asked for and the height of its panel.
    EXPECT_EQ(Attributes.width, 22);
    EXPECT_GE(Attributes.height, 22);

    // The icon keeps its shape in the taller window: as many rows as columns show it.
    TDibImage Shown;
    ASSERT_TRUE(PumpUntil([&] {
        Shown = Picture(Id);
        return Shown.Width > 0 && Shown.Pixel(Shown.Width / 2, Shown.Height / 2) == Red;
    }));
    std::set<int> Rows, Columns;
    for (int Y = 0; Y < Shown.Height; ++Y)
        for (int X = 0; X < Shown.Width; ++X)
            if (Shown.Pixel(X, Y) == Red) {
                Rows.insert(Y);
                Columns.insert(X);
            }
    EXPECT_EQ(Rows.size(), Columns.size());
    EXPECT_EQ(Columns.size(), 22u);
}

TEST_F(TrayX11, ThePointerOverTheIconEntersShowsTheTipClicksAndOpensTheMenu)
{
    StartTrayer();
    auto* Menu = new TPopupMenu(Main);
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("Main screen");
    Item->OnClick = [&](TObject*) { Events.push_back("item"); };
    Menu->Items()->Add(Item);
    Tray->SetPopupMenu(Menu);
    Tray->SetAutoPopup(true);
    Tray->OnMouseEnter = [&](TObject*, TShiftState, int, int) { Events.push_back("enter"); };
    Tray->OnMouseExit = [&](TObject*, TShiftState, int, int) { Events.push_back("exit"); };
    Tray->OnClick = [&](TObject*) { Events.push_back("click"); };
    Tray->SetActive(true);
    const std::string Id = WaitForDockedIcon();
    ASSERT_FALSE(Id.empty());
    const TPlace Place = PlaceOf(Id);
    const int X = Place.X + Place.Width / 2, Y = Place.Y + Place.Height / 2;
    const auto Has = [&](const char* What) {
        return std::find(Events.begin(), Events.end(), What) != Events.end();
    };

    RunTool(Display, {"xdotool", "mousemove", std::to_string(X), std::to_string(Y)});
    ASSERT_TRUE(PumpUntil([&] { return Has("enter"); }));
    ASSERT_TRUE(PumpUntil([&] { return Tray->Tip()->Showing(); })) << "the tip comes";
    EXPECT_EQ(Tray->Tip()->Text(), "Spam filter");

    RunTool(Display, {"xdotool", "mousemove", "600", "600"});
    ASSERT_TRUE(PumpUntil([&] { return Has("exit"); }));
    EXPECT_FALSE(Tray->Tip()->Showing());

    RunTool(Display, {"xdotool", "mousemove", std::to_string(X), std::to_string(Y)});
    RunTool(Display, {"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return Has("click"); }));

    // The menu's loop runs inside the press: the tool picks the item while it is up.
    const pid_t Picker = guitest::StartTool(Display,
                                            {"xdotool", "click", "3", "sleep", "1",
                                             "mousemove_relative", "--", "20", "10", "click", "1"},
                                            "");
    ASSERT_TRUE(PumpUntil([&] { return Has("item"); }));
    guitest::EndTool(Picker);
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{X, Y})) << "at the pointer";
}

// A tray on the bottom edge that reserves no room of its own: the tip comes above the icon,
// inside the screen, clear of the pointer, and stays while the pointer rests on the icon.
TEST_F(TrayX11, AtABottomTrayTheTipComesAboveTheIconAndStays)
{
    StartTrayer("bottom");
    Tray->SetActive(true);
    const std::string Id = WaitForDockedIcon();
    ASSERT_FALSE(Id.empty());
    const TPlace Icon = PlaceOf(Id);
    ASSERT_GT(Icon.Y, 700) << "trayer is not at the bottom";
    const int X = Icon.X + Icon.Width / 2, Y = Icon.Y + Icon.Height / 2;
    RunTool(Display, {"xdotool", "mousemove", std::to_string(X), std::to_string(Y)});
    ASSERT_TRUE(PumpUntil([&] { return Tray->Tip()->Showing(); })) << "the tip comes";
    ASSERT_TRUE(guitest::Settle());
    // Had it come under the pointer, the icon would have lost the pointer and the tip with it.
    EXPECT_TRUE(Tray->Tip()->Showing());
    TRect Tip;
    GetWindowRect(Tray->Tip()->Window()->Handle(), Tip);
    EXPECT_LE(Tip.Bottom, Icon.Y) << "above the icon";
    EXPECT_FALSE(X >= Tip.Left && X < Tip.Right && Y >= Tip.Top && Y < Tip.Bottom);
    const TRect Work = DisplayDriver().NativeScreen().WorkArea;
    EXPECT_TRUE(Tip.Left >= Work.Left && Tip.Right <= Work.Right && Tip.Top >= Work.Top &&
                Tip.Bottom <= Work.Bottom);
    // The X server shows it there too.
    const std::string Shown =
        std::to_string(DisplayDriver().NativeId(Tray->Tip()->Window()->Handle()));
    const TPlace Placed = PlaceOf(Shown);
    EXPECT_TRUE(Placed.Viewable);
    EXPECT_EQ(Placed.Y + Placed.Height, Tip.Bottom);
}

// Under openbox, the icon docked at the bottom and the main form hidden: a dialog to open from
// the tray, and a box to open from the dialog, each modally.
class TrayModalX11 : public TrayX11 {
protected:
    void SetUp() override
    {
        TrayX11::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!WindowManager.Start(Display))
            GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
        StartTrayer("bottom");
        Tray->SetActive(true);
        ASSERT_FALSE(WaitForDockedIcon().empty());
        Dialog = new TForm(App.get());
        Dialog->SetCaption("Dialog");
        Dialog->SetBounds(400, 250, 420, 300); // over the main form's right part
        Box = new TForm(App.get());
        Box->SetCaption("Box");
        Box->SetBounds(600, 300, 200, 100);
    }
    void TearDown() override
    {
        WindowManager.Stop();
        TrayX11::TearDown();
    }

    static unsigned long Id(TCustomForm* Form) { return DisplayDriver().NativeId(Form->Handle()); }
    // Whether the server's focus comes to Form.
    bool Focused(TCustomForm* Form)
    {
        return PumpUntil([&] {
            return std::stoul(RunTool(Display, {"xdotool", "getwindowfocus"}).Output) == Id(Form);
        });
    }

    guitest::TWindowManager WindowManager;
    TForm* Dialog = nullptr;
    TForm* Box = nullptr;
};

// A dialog opened from the tray while the main form is hidden, and a box opened from it, are up
// when the application shows itself (an automatic check that found spam): the main form comes
// behind them, and the box, which alone takes input, has the focus. Over them, the main form hid
// the box, and the windows the user saw took no click and no key.
TEST_F(TrayModalX11, ShownWhileWindowsRunModallyTheMainFormStaysBehindThem)
{
    // The window manager's stacking, bottom first.
    const auto Stacking = [&] {
        std::vector<unsigned long> Order;
        std::istringstream Said(
            RunTool(Display, {"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).Output);
        std::string Word;
        while (Said >> Word)
            if (Word.rfind("0x", 0) == 0)
                Order.push_back(std::stoul(Word, nullptr, 16));
        return Order;
    };
    const auto Place = [&](unsigned long Window) {
        const auto Order = Stacking();
        return std::find(Order.begin(), Order.end(), Window) - Order.begin();
    };
    bool Looked = false;
    TTimer OpenBox(nullptr), ShowApp(nullptr), Look(nullptr);
    for (TTimer* Step : {&OpenBox, &ShowApp, &Look}) {
        Step->SetInterval(100);
        Step->SetEnabled(false);
    }
    OpenBox.OnTimer = [&](TObject*) {
        OpenBox.SetEnabled(false);
        ShowApp.SetEnabled(true);
        Box->ShowModal();
    };
    ShowApp.OnTimer = [&](TObject*) {
        if (!Mapped(Box))
            return;
        ShowApp.SetEnabled(false);
        Look.SetEnabled(true);
        Tray->ShowApplication();
    };
    Look.OnTimer = [&](TObject*) {
        if (!Mapped(Main))
            return;
        Look.SetEnabled(false);
        // The window manager restacks as the requests come: until it has done so for all.
        EXPECT_TRUE(PumpUntil([&] {
            return Place(Id(Main)) < Place(Id(Dialog)) && Place(Id(Dialog)) < Place(Id(Box));
        })) << "main "
            << Place(Id(Main)) << ", dialog " << Place(Id(Dialog)) << ", box " << Place(Id(Box));
        EXPECT_TRUE(Focused(Box)) << "the box has not the focus";
        // The main form takes no input while they run, as had it been shown when they opened:
        // a click on it brings the box forward with the focus, so a key reaches it; so does a
        // click on the dialog, which the box disabled.
        EXPECT_FALSE(IsWindowEnabled(Main->Handle()));
        const TPlace M = PlaceOf(std::to_string(Id(Main)));
        RunTool(Display, {"xdotool", "mousemove", std::to_string(M.X + 20),
                          std::to_string(M.Y + M.Height - 20), "click", "1"});
        EXPECT_TRUE(Focused(Box)) << "the focus stayed on the main form";
        EXPECT_TRUE(PumpUntil([&] { return Place(Id(Box)) > Place(Id(Main)); }));
        const TPlace D = PlaceOf(std::to_string(Id(Dialog)));
        RunTool(Display, {"xdotool", "mousemove", std::to_string(D.X + D.Width - 10),
                          std::to_string(D.Y + 10), "click", "1"});
        EXPECT_TRUE(Focused(Box)) << "the focus stayed on the disabled dialog";
        EXPECT_TRUE(PumpUntil([&] { return Place(Id(Box)) > Place(Id(Main)); }));
        Looked = true;
        Box->SetModalResult(mrOk);
        Dialog->SetModalResult(mrOk);
    };
    OpenBox.SetEnabled(true);
    Tray->ShowModalForm(Dialog);
    EXPECT_TRUE(Looked);
    EXPECT_TRUE(IsWindowEnabled(Main->Handle())) << "the dialog closed, the main form takes input";
}

// The main form hidden in the tray, a dialog opened from the tray and a box from the dialog: the
// box closed, the dialog has the focus again, so that its keys (Escape) reach it.
TEST_F(TrayModalX11, ABoxClosedGivesTheFocusBackToTheDialogItCameFrom)
{
    bool Looked = false;
    TTimer OpenBox(nullptr), CloseBox(nullptr), Look(nullptr);
    for (TTimer* Step : {&OpenBox, &CloseBox, &Look}) {
        Step->SetInterval(100);
        Step->SetEnabled(false);
    }
    OpenBox.OnTimer = [&](TObject*) {
        OpenBox.SetEnabled(false);
        EXPECT_TRUE(Focused(Dialog)) << "the dialog opened from the tray has not the focus";
        CloseBox.SetEnabled(true);
        Box->ShowModal();
        // Freed at once, as a window made for one showing is.
        delete Box;
        Box = nullptr;
        Look.SetEnabled(true);
    };
    CloseBox.OnTimer = [&](TObject*) {
        if (!Mapped(Box))
            return;
        CloseBox.SetEnabled(false);
        EXPECT_TRUE(Focused(Box));
        Box->SetModalResult(mrOk);
    };
    Look.OnTimer = [&](TObject*) {
        Look.SetEnabled(false);
        EXPECT_TRUE(Focused(Dialog)) << "the focus went nowhere";
        Looked = true;
        Dialog->SetModalResult(mrOk);
    };
    OpenBox.SetEnabled(true);
    Tray->ShowModalForm(Dialog);
    EXPECT_TRUE(Looked);
}

// A click elsewhere between two presses on the icon (here on the menu's item) makes the second
// a press of its own, not a double click, however soon it comes: the menu opens again.
TEST_F(TrayX11, ARightClickSoonAfterAMenuChoiceOpensTheMenuAgain)
{
    StartTrayer();
    auto* Menu = new TPopupMenu(Main);
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("Main screen");
    Item->OnClick = [&](TObject*) { Events.push_back("item"); };
    Menu->Items()->Add(Item);
    Menu->OnPopup = [&](TObject*) { Events.push_back("popup"); };
    Tray->SetPopupMenu(Menu);
    Tray->SetAutoPopup(true);
    Tray->OnDblClick = [&](TObject*) { Events.push_back("double"); };
    Tray->SetActive(true);
    const std::string Id = WaitForDockedIcon();
    ASSERT_FALSE(Id.empty());
    const TPlace Place = PlaceOf(Id);
    RunTool(Display, {"xdotool", "mousemove", std::to_string(Place.X + Place.Width / 2),
                      std::to_string(Place.Y + Place.Height / 2)});
    // Both presses on the icon within the double-click time, the item picked between them; the
    // second menu is closed by Escape.
    const pid_t Picker = guitest::StartTool(
        Display, {"xdotool", "click", "3",     "sleep", "0.1", "mousemove_relative",
                  "--",      "20",    "10",    "click", "1",   "mousemove_relative",
                  "--",      "-20",   "-10",   "click", "3",   "sleep",
                  "0.3",     "key",   "Escape"},
        "");
    const auto Count = [&](const char* What) {
        return std::count(Events.begin(), Events.end(), std::string(What));
    };
    EXPECT_TRUE(PumpUntil([&] { return Count("popup") == 2; }))
        << "the second press was taken for a double click";
    guitest::EndTool(Picker);
    EXPECT_EQ(Count("item"), 1);
    EXPECT_EQ(Count("double"), 0);
}

TEST_F(TrayX11, HidingUnmapsEveryFormAndShowingMapsTheMainOneWithItsTaskbarEntry)
{
    StartTrayer();
    Tray->SetActive(true);
    ASSERT_FALSE(WaitForDockedIcon().empty());
    auto* Other = new TForm(App.get());
    Other->SetCaption("Other");
    Other->SetBounds(500, 300, 200, 150);
    Main->Show();
    Other->Show();
    ASSERT_TRUE(PumpUntil([&] { return Mapped(Main) && Mapped(Other); }));

    Tray->HideApplication();
    EXPECT_TRUE(PumpUntil([&] { return !Mapped(Main) && !Mapped(Other); }));

    Tray->ShowApplication();
    ASSERT_TRUE(PumpUntil([&] { return Mapped(Main); }));
    EXPECT_FALSE(SkipsTaskbar(Main)) << "the application window carries the entry";

    Tray->HideApplication();
    EXPECT_TRUE(PumpUntil([&] { return !Mapped(Main); }));
    Tray->SetOptions(Tray->Options() + TPGTrayIconOptions{toHideTaskBarIconOnShowApp});
    Tray->ShowApplication();
    ASSERT_TRUE(PumpUntil([&] { return Mapped(Main); }));
    EXPECT_TRUE(SkipsTaskbar(Main));
}

TEST_F(TrayX11, WithoutATrayTheMainFormShowsAndTraysThatComeAndGoAreFollowed)
{
    Tray->SetActive(true);
    EXPECT_TRUE(Tray->Active());
    EXPECT_FALSE(Tray->Docked());
    PostQuitMessage(0);
    RunApplicationHidden();
    ASSERT_TRUE(PumpUntil([&] { return Mapped(Main); })) << "the hidden start shows the form";
    EXPECT_TRUE(IconWindows().empty());

    // trayer started later docks the icon.
    StartTrayer();
    ASSERT_FALSE(WaitForDockedIcon().empty());
    StopTrayer();
    ASSERT_TRUE(PumpUntil([&] { return !Tray->Docked(); })) << "the tray's leaving went unseen";

    // The test's own tray: the icon docks into its panel; its leaving hands the icon back to the
    // root window, where it must not stay.
    const auto Docked = [&](TMiniTray& Mini) {
        return PumpUntil([&] {
            Mini.Turn();
            const auto Windows = IconWindows();
            return Mini.Docked.size() == 1 && Windows.size() == 1 && Windows[0].second >= 2;
        });
    };
    {
        TMiniTray Mini(Display);
        ASSERT_NE(Mini.Panel, 0u);
        ASSERT_TRUE(Docked(Mini));
        Mini.Leave();
    }
    EXPECT_TRUE(PumpUntil([&] { return IconWindows().empty(); }))
        << RunTool(Display, {"xwininfo", "-root", "-tree"}).Output;
    EXPECT_FALSE(Tray->Docked());
    Pump(300); // a while, in which no stray window may come
    EXPECT_TRUE(IconWindows().empty()) << "no stray window";

    TMiniTray Back(Display);
    EXPECT_TRUE(Docked(Back)) << "a returning tray gets the icon again";
    EXPECT_TRUE(Tray->Docked());
}

} // namespace
