// platform/stdctrls/statusbar.cpp: TStatusBar and its panels.
#include "platform/stdctrls/statusbar.h"

#include "platform/stdctrls/statusbarwindow.h"
#include "platform/stdctrls/statusbarwindowimpl.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/queue.h"

#include <vector>

// ---- TStatusPanel

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::SetText(const std::string& Value)
{
    // Equal values return early, so setting the same text again sends nothing to the window.
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

void TStatusPanel::SetWidth(int Value)
{
    if (FWidth == Value)
        return;
    FWidth = Value;
    // A new width moves this part's right edge and every later one, so unlike the text, bevel,
    // alignment and style setters it passes true.
    Changed(true);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value)
{
    if (FBevel == Value)
        return;
    FBevel = Value;
    Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed(false);
}

void TStatusPanel::Assign(const TPersistent* Source)
{
    // A source that is not a status panel goes to the base Assign; a panel's five fields are
    // copied directly, without the setters, and a single Changed(true) follows for all of them.
    const auto* Panel = dynamic_cast<const TStatusPanel*>(Source);
    if (Panel == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    FText = Panel->FText;
    FWidth = Panel->FWidth;
    FBevel = Panel->FBevel;
    FAlignment = Panel->FAlignment;
    FStyle = Panel->FStyle;
    Changed(true);
}

std::string TStatusPanel::GetDisplayName() const
{
    // An empty text falls back to the base class's display name.
    return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

// ---- TStatusPanels

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(CollectionItemClass<TStatusPanel>()), FStatusBar(StatusBar)
{
}

void TStatusPanels::Update(TCollectionItem* Item)
{
    // A given item resends only that panel; null resends the part edges and every panel.
    if (Item != nullptr)
        FStatusBar->UpdatePanel(Item->Index());
    else
        FStatusBar->UpdatePanels();
}

// ---- TStatusBar

const TMessageMap& TStatusBar::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TStatusBar::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TStatusBar::CNDrawItem>(CN_DRAWITEM),
        OnMessage<&TStatusBar::CMFontChanged>(CM_FONTCHANGED),
    });
    // Messages not listed in Handlers fall through to TWrappedControl's map.
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

int TStatusBar::PanelWidthFor(int Index, const std::string& Text) const
{
    // This canvas only measures text in the bar's font; nothing is drawn on it.
    TCanvas Measure;
    Measure.SetFont(Font());
    const int Edge = FPanels->Items(Index)->Bevel() == pbNone ? 0 : 1;
    // The last panel reaches under the size grip: its text keeps clear of it.
    const int Grip =
        Index == FPanels->Count() - 1 && HandleAllocated() && statusbar::ShowsGrip(WindowHandle())
            ? statusbar::GripSize
            : 0;
    // For example, a first, lowered panel whose text is 40 pixels wide needs 0 + 2*(1+2) + 40 =
    // 46; a later panel with no bevel needs 2 + 2*(0+2) + 40 = 46; the last one adds 12 while the
    // grip shows.
    return (Index == 0 ? statusbar::BorderX : statusbar::PartGap) +
           2 * (Edge + statusbar::TextMargin) + Measure.TextWidth(Text) + Grip;
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWrappedControl(AOwner, StatusBarWndProc), FPanels(std::make_unique<TStatusPanels>(this)),
      FCanvas(std::make_unique<TControlCanvas>())
{
    // FCanvas belongs to this control; CNDrawItem points it at each owner-draw DC in turn.
    FCanvas->SetControl(this);
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 150, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar()
{
    Destroying();
    // DestroyHandle runs in this body, before FPanels and FCanvas are destroyed with the other
    // members.
    DestroyHandle();
}

void TStatusBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterStatusBarClass();
    // ShowsGrip reads this style from the window, so changing SizeGrip needs a new window
    // (SetSizeGrip).
    if (FSizeGrip)
        Params.Style |= SBARS_SIZEGRIP;
    // Without these class bits a resize does not force a full repaint; the window's WMSize
    // invalidates the client itself.
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TStatusBar::CreateWnd()
{
    // A new window starts with one empty part and its own font, so the font, the parts and their
    // texts, the simple text and the mode are all sent again here.
    TWinControl::CreateWnd();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 0);
    UpdatePanels();
    // The window's WMSetText stores this string as the simple part's text.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
    Perform(SB_SIMPLE, FSimplePanel ? 1 : 0, 0);
}

void TStatusBar::SetSimplePanel(bool Value)
{
    if (FSimplePanel == Value)
        return;
    FSimplePanel = Value;
    // Without a handle the value is only stored; CreateWnd sends it when the window exists.
    if (HandleAllocated())
        Perform(SB_SIMPLE, Value ? 1 : 0, 0);
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    if (FSimpleText == Value)
        return;
    FSimpleText = Value;
    // SB_SIMPLEID selects the simple part, which the window repaints only while simple mode is on.
    if (HandleAllocated())
        Perform(SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
}

void TStatusBar::SetSizeGrip(bool Value)
{
    if (FSizeGrip == Value)
        return;
    FSizeGrip = Value;
    RecreateWnd();
}

void TStatusBar::UpdatePanels()
{
    if (!HandleAllocated())
        return;
    const int Count = FPanels->Count();
    std::vector<int> Edges;
    int Right = 0;
    for (int I = 0; I < Count; ++I) {
        // Widths 50, 80 and 60 give edges 50, 130 and -1; the -1 makes the last part reach the
        // right of the client area.
        Right += FPanels->Items(I)->Width();
        // The last panel reaches the end of the bar.
        Edges.push_back(I == Count - 1 ? -1 : Right);
    }
    // With no panels the window still receives one part spanning the bar, since it rejects a count
    // below 1.
    if (Edges.empty())
        Edges.push_back(-1);
    Perform(SB_SETPARTS, Edges.size(), reinterpret_cast<LPARAM>(Edges.data()));
    if (Count == 0)
        Perform(SB_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    for (int I = 0; I < Count; ++I)
        UpdatePanel(I);
}

void TStatusBar::UpdatePanel(int Index)
{
    if (!HandleAllocated())
        return;
    const TStatusPanel* Panel = FPanels->Items(Index);
    // The index goes in the low byte and the flags in the high byte, which is how SBSetText splits
    // WParam.
    WPARAM Flags = static_cast<WPARAM>(Index);
    if (Panel->Bevel() == pbNone)
        Flags |= SBT_NOBORDERS;
    else if (Panel->Bevel() == pbRaised)
        Flags |= SBT_POPOUT;
    if (Panel->Style() == psOwnerDraw) {
        // The window keeps the panel pointer as the part's data and returns it in itemData;
        // CNDrawItem finds the panel by itemID instead.
        Perform(SB_SETTEXT, Flags | SBT_OWNERDRAW, reinterpret_cast<LPARAM>(Panel));
        return;
    }
    // The window centres text after a tab and right-aligns it after two.
    std::string Text = Panel->Text();
    // For example, right-justified "Ready" is sent as "\t\tReady"; PaintPart strips both tabs and
    // draws it with DT_RIGHT.
    if (Panel->Alignment() == taCenter)
        Text.insert(0, "\t");
    else if (Panel->Alignment() == taRightJustify)
        Text.insert(0, "\t\t");
    // SBSetText copies the characters into the part's own string, so this local may go when the
    // call returns.
    Perform(SB_SETTEXT, Flags, reinterpret_cast<LPARAM>(Text.c_str()));
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect)
{
    if (OnDrawPanel)
        OnDrawPanel(this, Panel, Rect);
    else
        FCanvas->FillRect(Rect);
}

void TStatusBar::CNDrawItem(TMessage& Message)
{
    const auto* Draw = reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
    // An itemID at or past the panel count has no TStatusPanel to draw and is left alone.
    if (Draw == nullptr || static_cast<int>(Draw->itemID) >= FPanels->Count())
        return;
    // The scope binds FCanvas to the window's DC only until this handler returns.
    TControlCanvas::TPaintScope Scope(FCanvas.get(), Draw->hDC);
    FCanvas->SetFont(Font());
    FCanvas->Brush()->SetColor(Color());
    FCanvas->Brush()->SetStyle(bsSolid);
    DrawPanel(FPanels->Items(static_cast<int>(Draw->itemID)), Draw->rcItem);
    Message.Result = 1;
}

void TStatusBar::CMFontChanged(TMessage& Message)
{
    // Inherited runs first so that Font() already holds the new font; LParam 1 makes WMSetFont
    // repaint the bar.
    Inherited(Message);
    if (HandleAllocated())
        Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 1);
}
