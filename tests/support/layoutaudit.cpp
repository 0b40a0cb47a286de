#include "tests/support/layoutaudit.h"

#include "platform/forms/scrollingwincontrol.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/textlayout.h"
#include "platform/stdctrls/bevel.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listitems.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/shape.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/stdctrls/statusbarwindow.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

namespace TestSupport {

namespace {

// What the button window draws around its text, and the check mark beside a check box's.
constexpr int ButtonInset = 4;
constexpr int CheckRoom = 13 + 4;
// A header section's text margins, a list view row's text margins (its first column's beside
// the images), a status bar panel's, a string grid cell's left margin.
constexpr int HeadingMargin = 6;
constexpr int ListCellMargin = 6;
constexpr int ListCaptionMargin = 2;
constexpr int StatusMargin = 2;
constexpr int GridCellMargin = 2;
// The room a tab row leaves at the control's right, and the two arrows of a row that scrolls.
constexpr int TabRowMargin = 2;
constexpr int TabScrollArrows = 2 * 16;
// What a label's text keeps clear on either side.
constexpr int TextClearance = 1;
// What a check or radio box's caption keeps clear of the control after it: nearer, the caption
// reads as the next one's (a row of radio items).
constexpr int CaptionClearance = 4;
// A room no text is measured against (a list view's header is as tall as its font).
constexpr int Unbounded = 1 << 20;

struct TMeasured {
    TSize Size;
    int LineHeight = 0; // ascent plus descent
};

TMeasured Measure(const TTextRoom& Text)
{
    TCanvas Canvas;
    if (Text.Font != nullptr)
        Canvas.SetFont(Text.Font);
    TTextMetric Metrics;
    Canvas.GetTextMetrics(Metrics);
    TMeasured Result;
    Result.LineHeight = Metrics.tmAscent + Metrics.tmDescent + Text.Reach.cy;
    if (Text.Need) {
        Result.Size = *Text.Need;
        return Result;
    }
    const bool Wraps = (Text.Format & DT_WORDBREAK) != 0;
    TRect R =
        Rect(0, 0, Wraps ? std::max(1, Text.Room.Width() - Text.Reach.cx - Text.Beside) : 0, 0);
    Canvas.DrawText(
        Text.Text, R,
        (Text.Format & ~(DT_END_ELLIPSIS | DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT)) |
            DT_CALCRECT);
    Result.Size = TSize{R.Width() + Text.Reach.cx + Text.Beside, R.Height() + Text.Reach.cy};
    return Result;
}

std::string Sizes(int Need, int Have)
{
    return std::to_string(Need) + " px in " + std::to_string(Have);
}

unsigned PrefixFlag(bool ShowAccelChar)
{
    return ShowAccelChar ? 0u : DT_NOPREFIX;
}

int GlyphWidth(TBitmap* Glyph, int NumGlyphs)
{
    if (Glyph == nullptr || Glyph->Empty())
        return 0;
    return Glyph->Width() / std::max(1, NumGlyphs);
}

// Where a label's text lies in its parent as the label lays it out, whatever its bounds: a text
// wider or taller than them runs on past them (it would be drawn there if not cut), and one
// placed by its alignment or layout lies where that puts it. An opaque label also fills its
// bounds; a transparent one draws its text alone.
std::vector<TRect> LabelDrawn(const TCustomLabel* Label, const TTextRoom& Text)
{
    TTextRoom Free = Text;
    Free.Need.reset();
    const TSize Need = Measure(Free).Size;
    const TRect B = Label->BoundsRect();
    int X = B.Left;
    if (Label->Alignment() == taRightJustify)
        X = B.Right - Need.cx;
    else if (Label->Alignment() == taCenter)
        X = B.Left + (B.Width() - Need.cx) / 2;
    int Y = B.Top;
    if (Label->Layout() == tlBottom)
        Y = B.Bottom - Need.cy;
    else if (Label->Layout() == tlCenter)
        Y = B.Top + (B.Height() - Need.cy) / 2;
    // A text that touches its neighbour reads as one with it: a pixel on each side is its own.
    std::vector<TRect> Drawn{Rect(X - TextClearance, Y, X + Need.cx + TextClearance, Y + Need.cy)};
    if (!Label->Transparent())
        Drawn.push_back(B);
    return Drawn;
}

void LabelProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Label = dynamic_cast<TCustomLabel*>(Control);
    if (Label == nullptr || Label->Caption().empty())
        return;
    TTextRoom Text{"caption", Label->Caption(), Label->Font(), Label->ClientRect()};
    Text.Format = DT_EXPANDTABS | (Label->WordWrap() ? DT_WORDBREAK : DT_SINGLELINE) |
                  PrefixFlag(Label->ShowAccelChar());
    // A word-wrapped label breaks lines at its width; it only has to be tall enough.
    Layout.Texts.push_back(Text);
    Layout.Drawn = LabelDrawn(Label, Text);
}

void ButtonProbe(TControl* Control, TControlLayout& Layout)
{
    if (auto* Button = dynamic_cast<TButton*>(Control); Button != nullptr) {
        if (Button->Caption().empty())
            return;
        TTextRoom Text{"caption", Button->Caption(), Button->Font(), Button->ClientRect()};
        InflateRect(Text.Room, -ButtonInset, -ButtonInset);
        Text.Format = DT_SINGLELINE;
        if (auto* Bit = dynamic_cast<TBitBtn*>(Control); Bit != nullptr) {
            const int Glyph = GlyphWidth(Bit->Glyph(), Bit->NumGlyphs());
            if (Glyph > 0)
                Text.Beside = Glyph + std::max(0, Bit->Spacing());
        }
        Layout.Texts.push_back(Text);
        return;
    }
    if (auto* Speed = dynamic_cast<TSpeedButton*>(Control); Speed != nullptr) {
        if (Speed->Caption().empty())
            return;
        TTextRoom Text{"caption", Speed->Caption(), Speed->Font(), Speed->ClientRect()};
        InflateRect(Text.Room, -2, -2);
        Text.Format = DT_SINGLELINE;
        const int Glyph = GlyphWidth(Speed->Glyph(), Speed->NumGlyphs());
        if (Glyph > 0)
            Text.Beside = Glyph + std::max(0, Speed->Spacing());
        Layout.Texts.push_back(Text);
    }
}

void CheckProbe(TControl* Control, TControlLayout& Layout)
{
    std::optional<TAlignment> Side;
    if (auto* Check = dynamic_cast<TCustomCheckBox*>(Control); Check != nullptr)
        Side = Check->Alignment();
    else if (auto* Radio = dynamic_cast<TRadioButton*>(Control); Radio != nullptr)
        Side = Radio->Alignment();
    if (!Side || Control->Caption().empty())
        return;
    const TRect C = Control->ClientRect();
    TTextRoom Text{"caption", Control->Caption(), Control->Font(),
                   *Side == taLeftJustify ? Rect(C.Left, C.Top, C.Right - CheckRoom, C.Bottom)
                                          : Rect(C.Left + CheckRoom, C.Top, C.Right, C.Bottom)};
    Text.Format = DT_SINGLELINE;
    Layout.Texts.push_back(Text);
    // Its bounds, and its caption as drawn beside the mark (past the bounds too, when it does not
    // fit) with the room it keeps clear on its far side.
    const TRect B = Control->BoundsRect();
    const int Width = Measure(Text).Size.cx;
    const TRect Caption =
        *Side == taLeftJustify
            ? Rect(B.Right - CheckRoom - Width - CaptionClearance, B.Top, B.Right, B.Bottom)
            : Rect(B.Left, B.Top, B.Left + CheckRoom + Width + CaptionClearance, B.Bottom);
    Layout.Drawn = std::vector<TRect>{B, Caption};
}

void GroupProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Group = dynamic_cast<TCustomGroupBox*>(Control);
    if (Group == nullptr || Group->Caption().empty())
        return;
    TTextRoom Text{"caption", Group->Caption(), Group->Font(),
                   Rect(8, 0, Group->Width() - 8, Group->Height())};
    Text.Format = DT_SINGLELINE;
    Layout.Texts.push_back(Text);
}

void PanelProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Panel = dynamic_cast<TCustomPanel*>(Control);
    if (Panel == nullptr || Panel->Caption().empty())
        return;
    int Inset = Panel->BorderWidth();
    if (Panel->BevelOuter() != bvNone)
        Inset += Panel->BevelWidth();
    if (Panel->BevelInner() != bvNone)
        Inset += Panel->BevelWidth();
    TTextRoom Text{"caption", Panel->Caption(), Panel->Font(), Panel->ClientRect()};
    InflateRect(Text.Room, -Inset, -Inset);
    Text.Format = DT_SINGLELINE | DT_EXPANDTABS;
    Layout.Texts.push_back(Text);
}

void TabProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Tabs = dynamic_cast<TCustomTabControl*>(Control);
    if (Tabs == nullptr || !Tabs->HandleAllocated())
        return;
    const TRect C = Tabs->ClientRect();
    // A single row wider than its control scrolls, with its arrows over the row's right end.
    bool Scrolls = false;
    for (int I = 0; I < Tabs->Tabs()->Count() && !Tabs->MultiLine(); ++I) {
        const TRect Tab = Tabs->TabRect(I);
        Scrolls = Scrolls || IsRectEmpty(Tab) || Tab.Right > C.Right - TabRowMargin;
    }
    const int Seen = Scrolls ? C.Right - TabScrollArrows : C.Right;
    for (int I = 0; I < Tabs->Tabs()->Count(); ++I) {
        TTextRoom Text{"tab " + std::to_string(I + 1), Tabs->Tabs()->Strings(I), Tabs->Font(),
                       Tabs->TabRect(I)};
        Text.Format = DT_SINGLELINE;
        // Scrolled away, under the arrows, or past the control's edge: the tab cannot be read.
        if (IsRectEmpty(Text.Room) || Text.Room.Right > Seen) {
            Text.Room.Left = std::min(Text.Room.Left, Seen);
            Text.Room.Right = std::clamp(Text.Room.Right, Text.Room.Left, Seen);
        }
        Layout.Texts.push_back(Text);
    }
}

void ListViewProbe(TControl* Control, TControlLayout& Layout)
{
    auto* List = dynamic_cast<TCustomListView*>(Control);
    if (List == nullptr || List->ViewStyle() != vsReport)
        return;
    const int Edge = List->ClientWidth();
    int X = 0;
    for (int I = 0; I < List->Columns()->Count(); ++I) {
        const TListColumn* Column = List->Columns()->Items(I);
        const int Width = Column->Width();
        if (!Column->Caption().empty()) {
            const int Left = std::min(X + HeadingMargin, Edge);
            TTextRoom Text{
                "heading " + std::to_string(I + 1), Column->Caption(), List->Font(),
                Rect(Left, 0, std::max(Left, std::min(X + Width, Edge) - HeadingMargin), Unbounded),
                DT_SINGLELINE | DT_NOPREFIX};
            // As in a grid: a column the list's edge cuts shows only some of its rows.
            if (X + Width > Edge) {
                Text.What += " (its column passes the list's edge)";
                Text.Need = TSize{Width - 2 * HeadingMargin, 0};
            }
            Layout.Texts.push_back(Text);
        }
        X += Width;
    }
    // The rows' texts in their columns, as the list draws them.
    int Images = 0;
    for (const TCustomImageList* Pictures : {List->StateImages(), List->SmallImages()})
        if (Pictures != nullptr)
            Images += Pictures->Width();
    for (int Row = 0; Row < List->Items()->Count(); ++Row) {
        const TListItem* Item = List->Items()->Item(Row);
        // Only the rows the list shows: like a grid's, the others are scrolled or folded away.
        const TRect Shown = Item->DisplayRect(LVIR_BOUNDS);
        if (IsRectEmpty(Shown) || Shown.Top >= List->ClientHeight() || Shown.Bottom <= 0)
            continue;
        X = 0;
        for (int I = 0; I < List->Columns()->Count(); ++I) {
            const int Width = List->Columns()->Items(I)->Width();
            const std::string Cell = I == 0 ? Item->Caption()
                                     : I - 1 < Item->SubItems()->Count()
                                         ? Item->SubItems()->Strings(I - 1)
                                         : std::string();
            const int Left =
                std::min(X + (I == 0 ? Images + ListCaptionMargin : ListCellMargin), Edge);
            const int Right =
                std::min(X + Width, Edge) - (I == 0 ? ListCaptionMargin : ListCellMargin);
            if (!Cell.empty()) {
                TTextRoom Text{"row " + std::to_string(Row + 1) + " column " +
                                   std::to_string(I + 1),
                               Cell, List->Font(), Rect(Left, 0, std::max(Left, Right), Unbounded),
                               DT_SINGLELINE | DT_NOPREFIX};
                if (X + Width > Edge)
                    Text.What += " (its column passes the list's edge)";
                Layout.Texts.push_back(Text);
            }
            X += Width;
        }
    }
}

void GridProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Grid = dynamic_cast<TStringGrid*>(Control);
    if (Grid == nullptr)
        return;
    TGridHeadings How;
    How.Font = Grid->Font();
    How.FixedRows = Grid->FixedRows();
    How.FixedCols = Grid->FixedCols();
    How.LeftMargin = GridCellMargin;
    How.TopMargin = GridCellMargin;
    How.Cell = [Grid](int Col, int Row) { return Grid->Cells(Col, Row); };
    AddGridHeadings(Grid, How, Layout.Texts);
}

void StatusProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Status = dynamic_cast<TStatusBar*>(Control);
    if (Status == nullptr || !Status->HandleAllocated())
        return;
    // The text stands inside the edge a bevelled panel draws, and the margin inside that.
    auto PanelText = [&](UINT Index, const std::string& What, const std::string& Value, bool Edge) {
        if (Value.empty())
            return;
        TRect R;
        SendMessage(Status->Handle(), SB_GETRECT, Index, reinterpret_cast<LPARAM>(&R));
        TTextRoom Text{What, Value, Status->Font(), R};
        InflateRect(Text.Room, -StatusMargin - (Edge ? 1 : 0), 0);
        Text.Format = DT_SINGLELINE | DT_NOPREFIX;
        Layout.Texts.push_back(Text);
    };
    if (Status->SimplePanel()) {
        PanelText(SB_SIMPLEID, "simple text", Status->SimpleText(), true);
        return;
    }
    for (int I = 0; I < Status->Panels()->Count(); ++I)
        PanelText(static_cast<UINT>(I), "panel " + std::to_string(I + 1),
                  Status->Panels()->Items(I)->Text(),
                  Status->Panels()->Items(I)->Bevel() != pbNone);
}

const TUpDown* UpDownIn(const TWinControl* Parent, const TControl* Edit)
{
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        const TControl* Child = Parent->Controls(I);
        if (const auto* UpDown = dynamic_cast<const TUpDown*>(Child);
            UpDown != nullptr && UpDown->Associate() == Edit)
            return UpDown;
        if (const auto* Inner = dynamic_cast<const TWinControl*>(Child); Inner != nullptr)
            if (const TUpDown* UpDown = UpDownIn(Inner, Edit); UpDown != nullptr)
                return UpDown;
    }
    return nullptr;
}

// The up-down whose associate Edit is, wherever it stands in Edit's window: a form may keep its
// up-downs apart from their edits (in another panel, on the form itself).
const TUpDown* UpDownOf(const TControl* Edit)
{
    const TWinControl* Top = Edit->Parent();
    if (Top == nullptr)
        return nullptr;
    while (Top->Parent() != nullptr)
        Top = Top->Parent();
    return UpDownIn(Top, Edit);
}

void EntryProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Edit = dynamic_cast<TCustomEdit*>(Control);
    if (Edit != nullptr || dynamic_cast<TCustomComboBox*>(Control) != nullptr)
        Layout.EntryField = true;
    // A number field shows whole every value its up-down steps to: the ends of its range, as the
    // up-down writes them, between the edit's margins. Its height is the entry field's check.
    const TUpDown* UpDown = Edit != nullptr ? UpDownOf(Edit) : nullptr;
    if (UpDown == nullptr || !Edit->HandleAllocated())
        return;
    const auto Margins = static_cast<std::uintptr_t>(Edit->Perform(EM_GETMARGINS, 0, 0));
    const TRect Client = Edit->ClientRect();
    const TRect Room = Rect(Client.Left + static_cast<int>(LoWord(Margins)), 0,
                            Client.Right - static_cast<int>(HiWord(Margins)), Unbounded);
    for (const auto& [What, Value] : {std::pair{"its up-down's Min", UpDown->Min()},
                                      std::pair{"its up-down's Max", UpDown->Max()}})
        Layout.Texts.emplace_back(What, UpDown->TextOf(Value), Edit->Font(), Room,
                                  DT_SINGLELINE | DT_NOPREFIX);
}

// A drop-down shows its choice in the field before its button, 3 pixels in from either side:
// every item must show whole there, as any may be chosen. Owner-drawn ones draw their items
// themselves (a probe of their own tells their room).
void ComboProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Combo = dynamic_cast<TCustomComboBox*>(Control);
    if (Combo == nullptr || Combo->Style() == csSimple || Combo->Style() == csOwnerDrawFixed ||
        Combo->Style() == csOwnerDrawVariable)
        return;
    const TRect Client = Combo->ClientRect();
    const TRect Room = Rect(
        Client.Left + 3, 0,
        std::max(Client.Left + 3, Client.Right - GetSystemMetrics(SM_CXVSCROLL) - 3), Unbounded);
    int Widest = -1;
    std::string Longest;
    TCanvas Canvas;
    Canvas.SetFont(Combo->Font());
    for (int I = 0; I < Combo->Items()->Count(); ++I) {
        const std::string& Item = Combo->Items()->Strings(I);
        const int Width = Canvas.TextWidth(Item);
        if (Width > Widest) {
            Widest = Width;
            Longest = Item;
        }
    }
    if (Widest >= 0)
        Layout.Texts.emplace_back("its longest item", Longest, Combo->Font(), Room,
                                  DT_SINGLELINE | DT_NOPREFIX);
}

// How far right an owner-drawn list's item Index reaches as the list draws it, counted from the
// item's left edge: drawn into a room wider than any item needs, the last column that is not the
// list's background.
int OwnerDrawnReach(TOwnerDrawItemControl* Box, int Index, bool Field)
{
    constexpr int Wide = 2000;
    const int Height = std::max(1, Box->ItemHeight());
    TBitmap Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(Wide, Height);
    const TColor Back = ColorToRGB(Box->Color());
    Picture.Canvas()->Brush()->SetColor(Back);
    Picture.Canvas()->FillRect(Rect(0, 0, Wide, Height));
    TDrawItemStruct Draw;
    Draw.CtlType = Field ? ODT_COMBOBOX : ODT_LISTBOX;
    Draw.itemID = static_cast<UINT>(Index);
    Draw.itemAction = ODA_DRAWENTIRE;
    Draw.itemState = Field ? UINT(ODS_COMBOBOXEDIT) : 0u;
    Draw.hwndItem = Box->Handle();
    Draw.hDC = Picture.Canvas();
    Draw.rcItem = Rect(0, 0, Wide, Height);
    Box->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Draw));
    for (int X = Wide - 1; X >= 0; --X)
        for (int Y = 0; Y < Height; ++Y)
            if (ColorToRGB(Picture.Canvas()->Pixels(X, Y)) != Back)
                return X + 1;
    return 0;
}

// An owner-drawn list draws its items itself: each must show whole in the room the list gives it
// (a drop-down's field, 2 pixels in from its frame before the button; a list box's rows), measured
// as the list draws it.
void OwnerDrawnProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Box = dynamic_cast<TOwnerDrawItemControl*>(Control);
    if (Box == nullptr || !Box->HandleAllocated())
        return;
    const auto* Combo = dynamic_cast<TCustomComboBox*>(Control);
    const auto* List = dynamic_cast<TCustomListBox*>(Control);
    const bool Field = Combo != nullptr && (Combo->Style() == csOwnerDrawFixed ||
                                            Combo->Style() == csOwnerDrawVariable);
    if (!Field && (List == nullptr || List->Style() == lbStandard))
        return;
    const TRect Client = Control->ClientRect();
    const TRect Room =
        Field ? Rect(Client.Left + 2, Client.Top + 2,
                     std::max(Client.Left + 2, Client.Right - GetSystemMetrics(SM_CXVSCROLL) - 2),
                     std::max(Client.Top + 2, Client.Bottom - 2))
              : Client;
    int Widest = -1, Which = -1;
    for (int I = 0; I < Box->Items()->Count(); ++I)
        if (const int Reach = OwnerDrawnReach(Box, I, Field); Reach > Widest) {
            Widest = Reach;
            Which = I;
        }
    if (Which < 0)
        return;
    TTextRoom Text("its widest item as drawn", Box->Items()->Strings(Which), Control->Font(), Room,
                   DT_SINGLELINE | DT_NOPREFIX);
    Text.Need = TSize{Widest, 0};
    Layout.Texts.push_back(Text);
}

// A bevel draws its edges only: two pixels along the sides its shape names.
void BevelProbe(TControl* Control, TControlLayout& Layout)
{
    if (dynamic_cast<TShape*>(Control) != nullptr) {
        Layout.ThinByDesign = true;
        return;
    }
    auto* Bevel = dynamic_cast<TBevel*>(Control);
    if (Bevel == nullptr)
        return;
    Layout.ThinByDesign = true;
    const TRect B = Bevel->BoundsRect();
    const TRect Top = Rect(B.Left, B.Top, B.Right, std::min(B.Bottom, B.Top + 2));
    const TRect Bottom = Rect(B.Left, std::max(B.Top, B.Bottom - 2), B.Right, B.Bottom);
    const TRect Left = Rect(B.Left, B.Top, std::min(B.Right, B.Left + 2), B.Bottom);
    const TRect Right = Rect(std::max(B.Left, B.Right - 2), B.Top, B.Right, B.Bottom);
    switch (Bevel->Shape()) {
    case bsBox:
    case bsFrame:
        Layout.Drawn = std::vector<TRect>{Top, Bottom, Left, Right};
        break;
    case bsTopLine:
        Layout.Drawn = std::vector<TRect>{Top};
        break;
    case bsBottomLine:
        Layout.Drawn = std::vector<TRect>{Bottom};
        break;
    case bsLeftLine:
        Layout.Drawn = std::vector<TRect>{Left};
        break;
    case bsRightLine:
        Layout.Drawn = std::vector<TRect>{Right};
        break;
    case bsSpacer:
        Layout.Drawn = std::vector<TRect>{};
        break;
    }
}

void ScrollProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Scrolling = dynamic_cast<TScrollingWinControl*>(Control);
    if (Scrolling == nullptr)
        return;
    Layout.ScrollsHorizontally = Scrolling->HorzScrollBar()->IsScrollBarVisible();
    Layout.ScrollsVertically = Scrolling->VertScrollBar()->IsScrollBarVisible();
}

// An up-down may lie over its buddy's border, never over the room its text is drawn in (inside
// the border and the edit's margins).
bool UpDownOverBuddy(const TControl* Over, const TControl* Under)
{
    const auto* UpDown = dynamic_cast<const TUpDown*>(Over);
    if (UpDown == nullptr || UpDown->Associate() != Under)
        return false;
    auto* Edit = dynamic_cast<TCustomEdit*>(const_cast<TControl*>(Under));
    if (Edit == nullptr || !Edit->HandleAllocated())
        return true;
    const auto Margins = static_cast<std::uintptr_t>(Edit->Perform(EM_GETMARGINS, 0, 0));
    const TRect B = Edit->BoundsRect();
    const int Border = (Edit->Width() - Edit->ClientWidth()) / 2;
    const TRect Text = Rect(B.Left + Border + static_cast<int>(LoWord(Margins)), B.Top,
                            B.Right - Border - static_cast<int>(HiWord(Margins)), B.Bottom);
    const TRect U = UpDown->BoundsRect();
    return std::max(Text.Left, U.Left) >= std::min(Text.Right, U.Right) ||
           std::max(Text.Top, U.Top) >= std::min(Text.Bottom, U.Bottom);
}

std::string NameOf(const TControl* Control)
{
    return Control->Name().empty() ? "(" + Control->ClassName() + ")" : Control->Name();
}

// Control's caption when it is an unnamed check or radio item (a radio group's), else nothing.
std::string ItemCaption(const TControl* Control)
{
    const bool Item = dynamic_cast<const TCustomCheckBox*>(Control) != nullptr ||
                      dynamic_cast<const TRadioButton*>(Control) != nullptr;
    return Item && Control->Name().empty() ? Control->Caption() : std::string();
}

// Control as a report names it: by its name, or by its class and its caption, if any.
std::string ReportedName(const TControl* Control)
{
    const std::string Caption = ItemCaption(Control);
    return NameOf(Control) + (Caption.empty() ? "" : " \"" + Caption + "\"");
}

bool Intersect(const TRect& A, const TRect& B)
{
    return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) &&
           std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

} // namespace

void AddGridHeadings(TCustomGrid* Grid, const TGridHeadings& How, std::vector<TTextRoom>& Texts)
{
    const int Line = Grid->GridLineWidth();
    const int Edge = Grid->ClientWidth();
    int Top = 0;
    for (int Row = 0; Row < How.FixedRows; ++Row) {
        int X = 0;
        for (int Col = 0; Col < Grid->ColCount(); ++Col) {
            if (Col >= How.FixedCols && Col < Grid->LeftCol())
                continue;
            const int Width = Grid->ColWidths(Col);
            const std::string Heading = How.Cell(Col, Row);
            if (Width > 0 && !Heading.empty()) {
                const int Aside = How.Aside ? How.Aside(Col, Row) : 0;
                const int Left = std::min(X + How.LeftMargin, Edge);
                const int Right = std::min(X + Width, Edge) - How.RightMargin - Aside;
                TTextRoom Text{"heading " + std::to_string(Col + 1) +
                                   (Row > 0 ? " row " + std::to_string(Row + 1) : ""),
                               Heading, How.Font,
                               Rect(Left, Top + How.TopMargin, std::max(Left, Right),
                                    Top + Grid->RowHeights(Row)),
                               DT_SINGLELINE | DT_NOPREFIX};
                // A column the grid's edge cuts shows its cells only in half: it must show whole.
                if (X + Width > Edge) {
                    Text.What += " (its column passes the grid's edge)";
                    Text.Need = TSize{Width - How.LeftMargin - How.RightMargin - Aside, 0};
                }
                Texts.push_back(Text);
            }
            if (Width > 0)
                X += Width + Line;
        }
        Top += Grid->RowHeights(Row) + Line;
    }
}

std::string KindName(TLayoutFaultKind Kind)
{
    switch (Kind) {
    case TLayoutFaultKind::TooSmall:
        return "TooSmall";
    case TLayoutFaultKind::TextCut:
        return "TextCut";
    case TLayoutFaultKind::DescendersCut:
        return "DescendersCut";
    case TLayoutFaultKind::OutsideParent:
        return "OutsideParent";
    case TLayoutFaultKind::Overlap:
        return "Overlap";
    }
    return "?";
}

std::string Describe(const TLayoutFault& Fault)
{
    std::string Line = KindName(Fault.Kind) + ": " + Fault.Path;
    if (!Fault.Caption.empty())
        Line += " \"" + Fault.Caption + "\"";
    Line += " (" + Fault.Class + ")";
    if (!Fault.Other.empty())
        Line += " " + Fault.Other;
    return Line + ": " + Fault.Detail;
}

std::string Describe(const std::vector<TLayoutFault>& Faults)
{
    std::string Text;
    for (const TLayoutFault& Fault : Faults)
        Text += Describe(Fault) + "\n";
    return Text;
}

void PrintTo(const TLayoutFault& Fault, std::ostream* Out)
{
    *Out << Describe(Fault);
}

TLayoutAudit::TLayoutAudit()
{
    FProbes = {LabelProbe, ButtonProbe,     CheckProbe, GroupProbe,  PanelProbe,
               TabProbe,   ListViewProbe,   GridProbe,  StatusProbe, EntryProbe,
               ComboProbe, OwnerDrawnProbe, BevelProbe, ScrollProbe};
    FOverlapRules = {UpDownOverBuddy};
}

TLayoutAudit& TLayoutAudit::AddProbe(TLayoutProbe Probe)
{
    FProbes.push_back(std::move(Probe));
    return *this;
}

TLayoutAudit& TLayoutAudit::AddOverlapRule(TOverlapRule Rule)
{
    FOverlapRules.push_back(std::move(Rule));
    return *this;
}

TLayoutAudit& TLayoutAudit::Allow(TLayoutFaultKind Kind, const std::string& Control,
                                  const std::string& Other, const std::string& Reason)
{
    FAllowances.push_back({Kind, Control, Other, Reason});
    return *this;
}

TControlLayout TLayoutAudit::LayoutOf(TControl* Control) const
{
    TControlLayout Layout;
    for (const TLayoutProbe& Probe : FProbes)
        Probe(Control, Layout);
    return Layout;
}

std::vector<std::string> TLayoutAudit::UnusedAllowances() const
{
    std::vector<std::string> Unused;
    for (const TAllowance& Allowance : FAllowances)
        if (!Allowance.Used)
            Unused.push_back(KindName(Allowance.Kind) + " " + Allowance.Control +
                             (Allowance.Other.empty() ? "" : "/" + Allowance.Other));
    return Unused;
}

namespace {

// Control is the fault's control's name, or the end of its path ("Group.(TGroupButton)").
bool Names(const std::string& Control, const TLayoutFault& Fault)
{
    if (Control == Fault.Control)
        return true;
    const std::string End = "." + Control;
    return Control.find('.') != std::string::npos && Fault.Path.size() > End.size() &&
           Fault.Path.compare(Fault.Path.size() - End.size(), End.size(), End) == 0;
}

} // namespace

bool TLayoutAudit::Allowed(const TLayoutFault& Fault)
{
    for (TAllowance& Allowance : FAllowances)
        if (Allowance.Kind == Fault.Kind &&
            ((Names(Allowance.Control, Fault) &&
              (Allowance.Other.empty() || Allowance.Other == Fault.Other)) ||
             // Which of two overlapping siblings is named first is their order in the parent.
             (Fault.Kind == TLayoutFaultKind::Overlap && Allowance.Control == Fault.Other &&
              Allowance.Other == Fault.Control))) {
            Allowance.Used = true;
            return true;
        }
    return false;
}

bool TLayoutAudit::MeantToLieOver(const TControl* A, const TControl* B) const
{
    return std::any_of(FOverlapRules.begin(), FOverlapRules.end(),
                       [&](const TOverlapRule& Rule) { return Rule(A, B) || Rule(B, A); });
}

std::vector<TLayoutFault> TLayoutAudit::Audit(TWinControl* Root)
{
    std::vector<TLayoutFault> Faults;
    if (Root == nullptr || !Root->Showing())
        return Faults;
    AuditControl(Root, NameOf(Root), Faults);
    std::vector<TLayoutFault> Kept;
    for (TLayoutFault& Fault : Faults)
        if (!Allowed(Fault))
            Kept.push_back(std::move(Fault));
    return Kept;
}

void TLayoutAudit::AuditControl(TControl* Control, const std::string& Path,
                                std::vector<TLayoutFault>& Faults) const
{
    const TControlLayout Layout = LayoutOf(Control);
    auto Fault = [&](TLayoutFaultKind Kind, const std::string& Other, const std::string& Detail) {
        Faults.push_back({Kind, NameOf(Control), Control->ClassName(), Path, Other, Detail,
                          ItemCaption(Control)});
    };

    const int Thinnest = std::min(Control->Width(), Control->Height());
    if (Thinnest <= 2 && !Layout.ThinByDesign)
        Fault(TLayoutFaultKind::TooSmall, "",
              std::to_string(Control->Width()) + " x " + std::to_string(Control->Height()) + " px");
    if (Layout.EntryField && Thinnest > 2) {
        TCanvas Canvas;
        Canvas.SetFont(Control->Font());
        TTextMetric Metrics;
        Canvas.GetTextMetrics(Metrics);
        const TRect Client = Control->ClientRect();
        if (Client.Width() < 2 * Metrics.tmAveCharWidth)
            Fault(TLayoutFaultKind::TooSmall, "width",
                  "two characters need " + Sizes(2 * Metrics.tmAveCharWidth, Client.Width()));
        if (Client.Height() < Metrics.tmAscent + Metrics.tmDescent)
            Fault(TLayoutFaultKind::TooSmall, "height",
                  "a line needs " + Sizes(Metrics.tmAscent + Metrics.tmDescent, Client.Height()));
    }

    for (const TTextRoom& Text : Layout.Texts) {
        const TMeasured Need = Measure(Text);
        const std::string Quoted = "\"" + Text.Text + "\"";
        if (Need.LineHeight > Text.Room.Height())
            Fault(TLayoutFaultKind::DescendersCut, Text.What,
                  Quoted + ": a line needs " + Sizes(Need.LineHeight, Text.Room.Height()));
        else if (Need.Size.cy > Text.Room.Height())
            Fault(TLayoutFaultKind::TextCut, Text.What,
                  Quoted + ": its lines need " + Sizes(Need.Size.cy, Text.Room.Height()));
        if (!Text.WidthMayCut && Need.Size.cx > Text.Room.Width())
            Fault(TLayoutFaultKind::TextCut, Text.What,
                  Quoted + " needs " + Sizes(Need.Size.cx, Text.Room.Width()));
    }

    if (auto* Parent = dynamic_cast<TWinControl*>(Control); Parent != nullptr)
        AuditChildren(Parent, Path, Faults);
}

void TLayoutAudit::AuditChildren(TWinControl* Parent, const std::string& Path,
                                 std::vector<TLayoutFault>& Faults) const
{
    const TControlLayout ParentLayout = LayoutOf(Parent);
    const TRect Client = Parent->ClientRect();
    std::vector<TControl*> Shown;
    for (int I = 0; I < Parent->ControlCount(); ++I)
        if (Parent->Controls(I)->Showing())
            Shown.push_back(Parent->Controls(I));

    std::vector<std::vector<TRect>> Drawn;
    for (TControl* Child : Shown) {
        const std::string ChildPath = Path + "." + NameOf(Child);
        const TRect B = Child->BoundsRect();
        const bool OutX =
            !ParentLayout.ScrollsHorizontally && (B.Left < Client.Left || B.Right > Client.Right);
        const bool OutY =
            !ParentLayout.ScrollsVertically && (B.Top < Client.Top || B.Bottom > Client.Bottom);
        if (OutX || OutY)
            Faults.push_back({TLayoutFaultKind::OutsideParent, NameOf(Child), Child->ClassName(),
                              ChildPath, NameOf(Parent),
                              "(" + std::to_string(B.Left) + ", " + std::to_string(B.Top) + ")-(" +
                                  std::to_string(B.Right) + ", " + std::to_string(B.Bottom) +
                                  ") in a client of " + std::to_string(Client.Width()) + " x " +
                                  std::to_string(Client.Height()),
                              ItemCaption(Child)});
        const TControlLayout Layout = LayoutOf(Child);
        Drawn.push_back(Layout.Drawn ? *Layout.Drawn : std::vector<TRect>{B});
        AuditControl(Child, ChildPath, Faults);
    }

    for (std::size_t I = 0; I < Shown.size(); ++I)
        for (std::size_t J = I + 1; J < Shown.size(); ++J) {
            bool Meets = false;
            for (const TRect& A : Drawn[I])
                for (const TRect& B : Drawn[J])
                    Meets = Meets || Intersect(A, B);
            if (!Meets || MeantToLieOver(Shown[I], Shown[J]))
                continue;
            Faults.push_back(
                {TLayoutFaultKind::Overlap, NameOf(Shown[I]), Shown[I]->ClassName(),
                 Path + "." + NameOf(Shown[I]), NameOf(Shown[J]),
                 "lies over " + ReportedName(Shown[J]) + " (" + Shown[J]->ClassName() + ")",
                 ItemCaption(Shown[I])});
        }
}

} // namespace TestSupport
