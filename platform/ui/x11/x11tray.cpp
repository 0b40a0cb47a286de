// platform/ui/x11/x11tray.cpp: the notification area on X11, by the system tray protocol. The
// tray is the owner of _NET_SYSTEM_TRAY_S<screen>; each icon is a small window of ours that asks
// it to dock (SYSTEM_TRAY_REQUEST_DOCK) and is embedded by XEmbed (_XEMBED_INFO). The icon is
// drawn at the size the tray gives it, its transparent pixels showing the tray: through an ARGB
// visual when the tray names one, else over a ParentRelative background. Pointer input over it
// reaches the record's window as the callback message. An icon added while no tray runs waits;
// a tray that comes later (MANAGER on the root window) gets it; a tray that goes leaves no window
// of ours behind.
#include "platform/gfx/icon.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/x11driver.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <list>

namespace {

// Opcode 0 of _NET_SYSTEM_TRAY_OPCODE asks the tray to dock a window; XEmbedMapped is the flag in
// _XEMBED_INFO that asks the embedder to map the window.
constexpr long SystemTrayRequestDock = 0;
constexpr long XEmbedMapped = 1;
// The size asked for before the tray gives its own.
constexpr int IconSize = 22;

// Maps X buttons 1 to 3 to the left, middle and right messages. Button 3 gives index 2, so a right
// press that completes a double click becomes WM_RBUTTONDBLCLK. Only buttons 1 to 3 may come here;
// the caller drops the rest.
UINT ButtonMessage(unsigned Button, bool Down, bool Double)
{
    static const UINT Downs[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT Doubles[] = {WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
    static const UINT Ups[] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    const unsigned I = Button - Button1;
    return !Down ? Ups[I] : Double ? Doubles[I] : Downs[I];
}

} // namespace

// One icon of a (window, ID) pair. Record keeps what the program last gave; the other fields hold
// only while a tray shows the icon, and go back to their empty values when it leaves.
struct TX11Driver::TTrayIcon {
    TNotifyIcon Record;
    Window Id = 0; // none while no tray shows the icon
    // The size the tray last configured the window to; the image is drawn square inside it.
    int Width = IconSize;
    int Height = IconSize;
    // Set when the window was made with the tray's 32-bit visual; Map is then the colormap such a
    // window needs, else Map stays 0.
    bool Argb = false;
    Colormap Map = 0;
    GC Gc = nullptr;
    // Server time of the last press, read with LastButton to tell a double click.
    Time LastPress = 0;
    unsigned LastButton = 0; // 0: the next press cannot be a double click
};

// Made at the first NotifyIcon call: the atoms, the present tray window, and each icon, docked or
// waiting.
struct TX11Driver::TTray {
    Atom Selection = None;
    Atom Opcode = None;
    Atom Manager = None;
    Atom EmbedInfo = None;
    Atom Visual = None;
    // The window owning the tray selection, or 0 while no tray is known; its DestroyNotify is
    // watched.
    Window Owner = 0;
    // A list keeps each icon at one address while others are added, so a TTrayIcon pointer taken
    // before a push_back stays good and NIM_DELETE can remove by address.
    std::list<TTrayIcon> Icons;

    // The icon is named by its window handle and ID together: the same ID under two handles is two
    // icons.
    TTrayIcon* Find(HWND Wnd, UINT ID)
    {
        for (TTrayIcon& Icon : Icons)
            if (Icon.Record.Wnd == Wnd && Icon.Record.ID == ID)
                return &Icon;
        return nullptr;
    }
    TTrayIcon* FindWindow(Window Id)
    {
        // The Id test keeps an event for window 0 from matching an icon that waits undocked.
        for (TTrayIcon& Icon : Icons)
            if (Id != 0 && Icon.Id == Id)
                return &Icon;
        return nullptr;
    }
};

// Defined here, where TTray is complete, so the driver can hold its tray by pointer without the
// header knowing TTray.
void TX11Driver::TTrayDeleter::operator()(TTray* Tray) const
{
    delete Tray;
}

// Gives the pointer in root coordinates. XQueryPointer answers False when the pointer is on
// another screen, and Where is then left as it was.
bool TX11Driver::QueryPointer(TPoint& Where)
{
    Window Root = 0, Child = 0;
    int RootX = 0, RootY = 0, X = 0, Y = 0;
    unsigned Buttons = 0;
    const bool Known =
        XQueryPointer(FDisplay, FRoot, &Root, &Child, &RootX, &RootY, &X, &Y, &Buttons);
    // The round trip read whatever events came before the reply: the loop must hear of them.
    Done();
    if (!Known)
        return false;
    Where = TPoint{RootX, RootY};
    return true;
}

// Adds, changes or removes the icon of Record.Wnd and Record.ID. An add with no tray running keeps
// the icon, which docks when a tray comes, yet the caller hears false.
bool TX11Driver::NotifyIcon(DWORD Message, const TNotifyIcon& Record)
{
    if (!FTray) {
        FTray.reset(new TTray);
        // The selection is per screen: on screen 0 it is _NET_SYSTEM_TRAY_S0.
        const std::string Name = "_NET_SYSTEM_TRAY_S" + std::to_string(FScreen);
        FTray->Selection = Intern(Name.c_str());
        FTray->Opcode = Intern("_NET_SYSTEM_TRAY_OPCODE");
        FTray->Manager = Intern("MANAGER");
        FTray->EmbedInfo = Intern("_XEMBED_INFO");
        FTray->Visual = Intern("_NET_SYSTEM_TRAY_VISUAL");
    }
    TTrayIcon* Icon = FTray->Find(Record.Wnd, Record.ID);
    bool Result = true;
    switch (Message) {
    case NIM_ADD:
        // A second add of the same pair fails and changes nothing.
        if (Icon != nullptr)
            return false;
        FTray->Icons.push_back(TTrayIcon());
        FTray->Icons.back().Record = Record;
        // The tray is looked up only while none is known; afterwards MANAGER and DestroyNotify
        // keep Owner current. Watching its structure brings the DestroyNotify that HandleTrayEvent
        // reads.
        if (FTray->Owner == 0) {
            FTray->Owner = XGetSelectionOwner(FDisplay, FTray->Selection);
            if (FTray->Owner != 0)
                XSelectInput(FDisplay, FTray->Owner, StructureNotifyMask);
        }
        DockIcons();
        Result = FTray->Owner != 0;
        break;
    case NIM_MODIFY:
        if (Icon == nullptr)
            return false;
        // Only the parts Flags names are taken, so a modify with just NIF_TIP keeps image and
        // callback. An undocked icon shows the new image once docked and exposed.
        if (Record.Flags & NIF_MESSAGE)
            Icon->Record.Callback = Record.Callback;
        if (Record.Flags & NIF_ICON) {
            Icon->Record.HasImage = Record.HasImage;
            Icon->Record.Image = Record.Image;
        }
        if (Record.Flags & NIF_TIP)
            Icon->Record.Tip = Record.Tip;
        if (Icon->Id != 0)
            DrawTrayIcon(*Icon);
        break;
    case NIM_DELETE:
        if (Icon == nullptr)
            return false;
        // The window, GC and colormap exist only while docked; each is freed if present before the
        // record goes.
        if (Icon->Id != 0)
            XDestroyWindow(FDisplay, Icon->Id);
        if (Icon->Gc != nullptr)
            XFreeGC(FDisplay, Icon->Gc);
        if (Icon->Map != 0)
            XFreeColormap(FDisplay, Icon->Map);
        FTray->Icons.remove_if([&](const TTrayIcon& I) { return &I == Icon; });
        break;
    default:
        return false;
    }
    Done();
    return Result;
}

bool TX11Driver::NotifyIconDocked(HWND Wnd, UINT ID)
{
    // Docked means the icon has a window and a tray is known; an icon left behind by a tray that
    // went reads as not docked.
    const TTrayIcon* Icon = FTray ? FTray->Find(Wnd, ID) : nullptr;
    return Icon != nullptr && Icon->Id != 0 && FTray->Owner != 0;
}

void TX11Driver::DockIcons()
{
    // Only icons with no window get one, so calling this again after a tray comes docks just those
    // that wait.
    if (!FTray || FTray->Owner == 0)
        return;
    // An ARGB visual the tray names lets the icon blend into it.
    Visual* IconVisual = FVisual;
    int IconDepth = FDepth;
    {
        Atom Type = None;
        int Format = 0;
        unsigned long Count = 0, After = 0;
        unsigned char* Data = nullptr;
        // _NET_SYSTEM_TRAY_VISUAL holds one visual ID; Xlib hands 32-bit property items back as
        // longs, hence the read through unsigned long.
        if (XGetWindowProperty(FDisplay, FTray->Owner, FTray->Visual, 0, 1, False, XA_VISUALID,
                               &Type, &Format, &Count, &After, &Data) == Success &&
            Type == XA_VISUALID && Format == 32 && Count == 1 && Data != nullptr) {
            XVisualInfo Wanted{};
            Wanted.visualid = static_cast<VisualID>(*reinterpret_cast<const unsigned long*>(Data));
            int Found = 0;
            XVisualInfo* Info = XGetVisualInfo(FDisplay, VisualIDMask, &Wanted, &Found);
            // The visual is taken only if its layout is the one DrawTrayIcon writes: 32 bits,
            // alpha above the red, green and blue bytes. Any other named visual, or none, leaves
            // the driver's own visual and the ParentRelative background.
            if (Info != nullptr && Found > 0 && Info->depth == 32 && Info->c_class == TrueColor &&
                Info->red_mask == 0xFF0000 && Info->green_mask == 0xFF00 &&
                Info->blue_mask == 0xFF) {
                IconVisual = Info->visual;
                IconDepth = 32;
            }
            if (Info != nullptr)
                XFree(Info);
        }
        if (Data != nullptr)
            XFree(Data);
    }
    for (TTrayIcon& Icon : FTray->Icons) {
        if (Icon.Id != 0)
            continue;
        XSetWindowAttributes Attributes{};
        // X refuses a window whose depth or visual differs from its parent's unless it gets its
        // own border pixel and colormap; both are given for the ARGB case.
        unsigned long Fields = CWEventMask | CWBorderPixel;
        Attributes.border_pixel = 0;
        Attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                                ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                LeaveWindowMask;
        Icon.Argb = IconDepth == 32;
        if (Icon.Argb) {
            Icon.Map = XCreateColormap(FDisplay, FRoot, IconVisual, AllocNone);
            Attributes.colormap = Icon.Map;
            // A zero pixel is fully transparent in the ARGB visual, so the tray shows wherever the
            // icon draws nothing.
            Attributes.background_pixel = 0;
            Fields |= CWColormap | CWBackPixel;
        } else {
            // The window shows its parent's background, which after embedding is the tray's.
            Attributes.background_pixmap = ParentRelative;
            Fields |= CWBackPixmap;
        }
        Icon.Width = Icon.Height = IconSize;
        // The window starts on the root at the asked size; the tray reparents it and sends its own
        // size by ConfigureNotify.
        Icon.Id = XCreateWindow(FDisplay, FRoot, 0, 0, IconSize, IconSize, 0, IconDepth,
                                InputOutput, IconVisual, Fields, &Attributes);
        Icon.Gc = XCreateGC(FDisplay, Icon.Id, 0, nullptr);
        XClassHint Hint;
        std::string Name = "tarnwick-tray";
        Hint.res_name = Name.data();
        Hint.res_class = Name.data();
        XSetClassHint(FDisplay, Icon.Id, &Hint);
        // A tray sizes what it embeds by the window's normal hints; without them it allots
        // the smallest, one pixel wide.
        XSizeHints* Size = XAllocSizeHints();
        if (Size != nullptr) {
            Size->flags = PSize | PMinSize | PBaseSize;
            Size->width = Size->min_width = Size->base_width = IconSize;
            Size->height = Size->min_height = Size->base_height = IconSize;
            XSetWMNormalHints(FDisplay, Icon.Id, Size);
            XFree(Size);
        }
        const long Info[2] = {0, XEmbedMapped}; // protocol version 0, map me
        XChangeProperty(FDisplay, Icon.Id, FTray->EmbedInfo, FTray->EmbedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Info), 2);
        // The dock request goes to the tray window: time, opcode, then the window to embed. The
        // window is not mapped here; the XEmbed flag asks the tray to do it.
        XEvent Request{};
        Request.xclient.type = ClientMessage;
        Request.xclient.window = FTray->Owner;
        Request.xclient.message_type = FTray->Opcode;
        Request.xclient.format = 32;
        Request.xclient.data.l[0] = static_cast<long>(FLastTime);
        Request.xclient.data.l[1] = SystemTrayRequestDock;
        Request.xclient.data.l[2] = static_cast<long>(Icon.Id);
        XSendEvent(FDisplay, FTray->Owner, False, NoEventMask, &Request);
    }
    Done();
}

// Destroys each icon's window, GC and colormap but keeps the records, so the icons can dock again;
// clearing LastButton keeps a press before from pairing with one after.
void TX11Driver::DropTrayWindows()
{
    if (!FTray)
        return;
    for (TTrayIcon& Icon : FTray->Icons) {
        if (Icon.Id != 0)
            XDestroyWindow(FDisplay, Icon.Id);
        if (Icon.Gc != nullptr)
            XFreeGC(FDisplay, Icon.Gc);
        if (Icon.Map != 0)
            XFreeColormap(FDisplay, Icon.Map);
        Icon.Id = 0;
        Icon.Gc = nullptr;
        Icon.Map = 0;
        Icon.LastButton = 0;
    }
    // With the windows gone the pointer can no longer be over an icon, so a shown tip is told to
    // go.
    if (NotifyTipHooks().Leave)
        NotifyTipHooks().Leave();
}

// Clears LastButton on each icon, so no next press counts as the second of a double click.
void TX11Driver::ForgetTrayPresses()
{
    if (FTray)
        for (TTrayIcon& Icon : FTray->Icons)
            Icon.LastButton = 0;
}

void TX11Driver::DrawTrayIcon(TTrayIcon& Icon)
{
    if (Icon.Id == 0 || Icon.Gc == nullptr)
        return;
    // A tray that gives more room one way than the other gets the icon square, in the middle.
    const int Side = std::max(std::min(Icon.Width, Icon.Height), 1);
    const int Left = std::max((Icon.Width - Side) / 2, 0),
              Top = std::max((Icon.Height - Side) / 2, 0);
    const int Width = Side, Height = Side;
    // Without an image the window is only cleared to its background, showing the tray.
    if (!Icon.Record.HasImage || Icon.Record.Image.Width <= 0 || Icon.Record.Image.Height <= 0) {
        XClearWindow(FDisplay, Icon.Id);
        Done();
        return;
    }
    const TIconImage Scaled = ScaleIconImage(Icon.Record.Image, Width, Height);
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Width) * Height);
    // One bit per pixel, rows of whole bytes, the first pixel in the lowest bit.
    const int MaskStride = (Width + 7) / 8;
    // A 22-pixel row takes 3 bytes, and pixel 10 of it is bit 2 of byte 1.
    std::vector<char> MaskBits(static_cast<std::size_t>(MaskStride) * Height, 0);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const std::size_t At = static_cast<std::size_t>(Y) * Width + X;
            const std::uint32_t P = Scaled.Pixels[At];
            const std::uint32_t Alpha = P >> 24;
            if (Icon.Argb) {
                // Premultiplied, as a compositing tray reads it.
                const auto Channel = [&](int Shift) {
                    // Rounded to nearest: a channel of 200 under alpha 128 gives (25600 + 127) /
                    // 255 = 100.
                    return (((P >> Shift) & 0xFF) * Alpha + 127) / 255 << Shift;
                };
                Pixels[At] = Alpha << 24 | Channel(16) | Channel(8) | Channel(0);
            } else {
                // With no alpha in the visual, the colour is drawn only where the mask bit is set,
                // that is where alpha is at least 128.
                Pixels[At] = P & 0xFFFFFF;
                if (Alpha >= 128)
                    MaskBits[static_cast<std::size_t>(Y) * MaskStride + X / 8] |=
                        static_cast<char>(1 << (X % 8));
            }
        }
    XWindowAttributes Attributes{};
    XGetWindowAttributes(FDisplay, Icon.Id, &Attributes);
    // Each pixel is one uint32 of the vector, so the image is made with 32-bit units and padding.
    XImage* Image =
        XCreateImage(FDisplay, Attributes.visual, Icon.Argb ? 32 : FDepth, ZPixmap, 0,
                     reinterpret_cast<char*>(Pixels.data()), static_cast<unsigned>(Width),
                     static_cast<unsigned>(Height), 32, 0);
    if (Image == nullptr)
        return;
    Pixmap Clip = None;
    if (!Icon.Argb) {
        // The mask becomes a clip, so XPutImage writes only the opaque pixels; its origin at Left,
        // Top lines it up with the square.
        Clip = XCreateBitmapFromData(FDisplay, Icon.Id, MaskBits.data(),
                                     static_cast<unsigned>(Width), static_cast<unsigned>(Height));
        XSetClipMask(FDisplay, Icon.Gc, Clip);
        XSetClipOrigin(FDisplay, Icon.Gc, Left, Top);
    }
    XPutImage(FDisplay, Icon.Id, Icon.Gc, Image, 0, 0, Left, Top, static_cast<unsigned>(Width),
              static_cast<unsigned>(Height));
    if (Clip != None) {
        // The clip is taken off the GC so later draws are not limited to it.
        XSetClipMask(FDisplay, Icon.Gc, None);
        XFreePixmap(FDisplay, Clip);
        // The tray shows through where this frame is transparent: only there is the window
        // cleared, after the frame is up, so that no capture or repaint ever sees it blank.
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width;) {
                const auto Opaque = [&](int At) {
                    return (MaskBits[static_cast<std::size_t>(Y) * MaskStride + At / 8] >>
                            (At % 8)) &
                           1;
                };
                // Each row is cleared in runs of transparent pixels, one XClearArea per run rather
                // than per pixel.
                if (Opaque(X)) {
                    ++X;
                    continue;
                }
                const int From = X;
                while (X < Width && !Opaque(X))
                    ++X;
                XClearArea(FDisplay, Icon.Id, Left + From, Top + Y, static_cast<unsigned>(X - From),
                           1, False);
            }
        // The room around the square.
        if (Left > 0) {
            // A zero width or height clears to the window's edge: with Left 4 and Side 22 in a
            // 30-wide window, columns 0 to 3 and 26 to 29 are cleared at full height.
            XClearArea(FDisplay, Icon.Id, 0, 0, static_cast<unsigned>(Left), 0, False);
            XClearArea(FDisplay, Icon.Id, Left + Side, 0, 0, 0, False);
        }
        if (Top > 0) {
            XClearArea(FDisplay, Icon.Id, 0, 0, 0, static_cast<unsigned>(Top), False);
            XClearArea(FDisplay, Icon.Id, 0, Top + Side, 0, 0, False);
        }
    }
    Image->data = nullptr; // the vector's
    XDestroyImage(Image);
    Done();
}

// Returns true when the event belonged to the tray or to an icon window; a MANAGER message for
// another selection, or an event for another window, is left to the caller.
bool TX11Driver::HandleTrayEvent(const XEvent& Event)
{
    if (!FTray)
        return false;
    TTray& Tray = *FTray;
    if (Event.type == ClientMessage && Event.xclient.window == FRoot &&
        Event.xclient.message_type == Tray.Manager &&
        static_cast<Atom>(Event.xclient.data.l[1]) == Tray.Selection) {
        // A tray came: the icons that wait go to it.
        DropTrayWindows();
        // In a MANAGER message the second item names the selection and the third its new owner.
        // The windows dropped just before go back to waiting, so DockIcons gives each icon a fresh
        // window for this tray.
        Tray.Owner = static_cast<Window>(Event.xclient.data.l[2]);
        XSelectInput(FDisplay, Tray.Owner, StructureNotifyMask);
        DockIcons();
        return true;
    }
    if (Event.type == DestroyNotify && Tray.Owner != 0 &&
        Event.xdestroywindow.window == Tray.Owner) {
        // The tray went: its icons go with it, and wait for the next one.
        Tray.Owner = 0;
        DropTrayWindows();
        // Another tray may already hold the selection; it is asked for now rather than waiting for
        // its MANAGER message.
        Tray.Owner = XGetSelectionOwner(FDisplay, Tray.Selection);
        if (Tray.Owner != 0) {
            XSelectInput(FDisplay, Tray.Owner, StructureNotifyMask);
            DockIcons();
        }
        Done();
        return true;
    }
    TTrayIcon* Icon = Tray.FindWindow(Event.xany.window);
    if (Icon == nullptr)
        return false;
    const TNotifyIcon& Record = Icon->Record;
    // The callback goes with the icon's ID as wParam and the mouse message as lParam; nothing is
    // posted without a callback or once the record's window is gone.
    const auto Post = [&](UINT Mouse) {
        if (Record.Callback != 0 && IsWindow(Record.Wnd))
            PostMessage(Record.Wnd, Record.Callback, Record.ID, static_cast<LPARAM>(Mouse));
    };
    switch (Event.type) {
    case Expose:
        // Only the last Expose of a series redraws, so damage given in several rectangles draws
        // once.
        if (Event.xexpose.count == 0)
            DrawTrayIcon(*Icon);
        break;
    case ConfigureNotify:
        // Only a change of size redraws; a move alone keeps the picture.
        if (Event.xconfigure.width != Icon->Width || Event.xconfigure.height != Icon->Height) {
            Icon->Width = Event.xconfigure.width;
            Icon->Height = Event.xconfigure.height;
            DrawTrayIcon(*Icon);
        }
        break;
    case DestroyNotify:
        // Taken away with a tray that did not give it back.
        if (Icon->Gc != nullptr)
            XFreeGC(FDisplay, Icon->Gc);
        if (Icon->Map != 0)
            XFreeColormap(FDisplay, Icon->Map);
        // The window is already gone, so only its GC and colormap are freed; Id 0 leaves the icon
        // waiting for the next DockIcons.
        Icon->Id = 0;
        Icon->Gc = nullptr;
        Icon->Map = 0;
        break;
    case EnterNotify:
        // Each pointer event records its server time in FLastTime, which DockIcons puts in the
        // dock request.
        FLastTime = Event.xcrossing.time;
        Post(WM_MOUSEMOVE);
        if (NotifyTipHooks().Enter) {
            const XCrossingEvent& Crossing = Event.xcrossing;
            // The icon's place on screen comes from the pointer: root position less window
            // position. At root 500,10 and window 6,4 a 22-pixel icon spans 494,6 to 516,28.
            const int Left = Crossing.x_root - Crossing.x, Top = Crossing.y_root - Crossing.y;
            NotifyTipHooks().Enter(Record.Tip, TPoint{Crossing.x_root, Crossing.y_root},
                                   TRect{Left, Top, Left + Icon->Width, Top + Icon->Height});
        }
        break;
    case LeaveNotify:
        FLastTime = Event.xcrossing.time;
        if (NotifyTipHooks().Leave)
            NotifyTipHooks().Leave();
        break;
    case MotionNotify:
        FLastTime = Event.xmotion.time;
        Post(WM_MOUSEMOVE);
        break;
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& Button = Event.xbutton;
        FLastTime = Button.time;
        // Wheel and other buttons bring no message; this also keeps ButtonMessage's index within 0
        // to 2.
        if (Button.button < Button1 || Button.button > Button3)
            break;
        const bool Down = Event.type == ButtonPress;
        bool Double = false;
        if (Down) {
            // A press hides any shown tip.
            if (NotifyTipHooks().Leave)
                NotifyTipHooks().Leave();
            // With a 500 ms double-click time, presses of one button at 1000 and 1300 make a
            // double click and clear LastButton, so one at 1500 is single again; another button
            // pressed between starts over.
            Double = Icon->LastButton == Button.button &&
                     Button.time - Icon->LastPress <= GetDoubleClickTime();
            // A third press starts again.
            Icon->LastButton = Double ? 0 : Button.button;
            Icon->LastPress = Button.time;
        }
        Post(ButtonMessage(Button.button, Down, Double));
        break;
    }
    default:
        break;
    }
    // Any other event on an icon window still belongs to the tray and is taken.
    return true;
}
