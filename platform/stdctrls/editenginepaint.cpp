// platform/stdctrls/editenginepaint.cpp: the edit's measures, line layout, scrolling, caret
// placement and painting. A byte that forms no UTF-8 character is shown as Windows-1252 reads it.
#include "platform/stdctrls/editengine.h"

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int TabChars = 8;

} // namespace

// ---- measures

void TEditEngine::FontChanged()
{
    FMeasure.SetFont(FFont.get());
    FWidths.clear();
    TTextMetric Metrics{};
    FMeasure.GetTextMetrics(Metrics);
    FLineHeight = std::max(1, static_cast<int>(Metrics.tmHeight));
    FTextTop = 0;
    FAveCharWidth = std::max(1, static_cast<int>(Metrics.tmAveCharWidth));
    FLayoutValid = false;
    if (FFocused) {
        CreateCaret(FWnd, nullptr, 1, FLineHeight);
        UpdateCaret();
        ShowCaret(FWnd);
    }
}

int TEditEngine::LineHeight()
{
    return FLineHeight;
}

std::string TEditEngine::DisplayChar(const std::string& S, std::size_t I, std::size_t Len) const
{
    std::string Out;
    if (FPasswordChar != 0) {
        AppendUtf8(Out, FPasswordChar);
        return Out;
    }
    if (Len > 1 || static_cast<unsigned char>(S[I]) < 0x80)
        return S.substr(I, Len);
    AppendUtf8(Out, Windows1252Code(static_cast<unsigned char>(S[I])));
    return Out;
}

int TEditEngine::CharWidth(const std::string& S, std::size_t I, std::size_t Len, int X)
{
    if (S[I] == '\t' && FPasswordChar == 0) {
        const int Stop = TabChars * FAveCharWidth;
        return Stop - X % Stop;
    }
    std::uint32_t Key = 0;
    if (FPasswordChar != 0) {
        Key = 0xFFFFFFFFu;
    } else if (Len == 1) {
        Key = 0x110000u + static_cast<unsigned char>(S[I]);
    } else {
        std::size_t J = I;
        char32_t Code = 0;
        DecodeUtf8At(S, J, Code);
        Key = Code;
    }
    auto Found = FWidths.find(Key);
    if (Found != FWidths.end())
        return Found->second;
    const int W = FMeasure.TextWidth(DisplayChar(S, I, Len));
    FWidths.emplace(Key, W);
    return W;
}

// ---- layout

TRect TEditEngine::FormatRect()
{
    if (FRectSet)
        return FRect;
    TRect R;
    GetClientRect(FWnd, R);
    R.Left += FLeftMargin;
    R.Right = std::max(R.Left, R.Right - FRightMargin);
    R.Top += 1;
    return R;
}

const std::vector<EditText::TLine>& TEditEngine::Lines()
{
    const TRect R = FormatRect();
    const bool Wrap = MultiLine() && !(Style() & ES_AUTOHSCROLL);
    const int Width = Wrap ? std::max(1, R.Width()) : 0;
    if (FLayoutValid && Width == FLayoutWidth)
        return FLines;
    FWrapStart = FWrapEnd = 0;
    FLines = EditText::Layout(FText, MultiLine(), Width,
                              [this](const std::string& S, std::size_t I, std::size_t Len, int X) {
                                  return WrapCharWidth(S, I, Len, X);
                              });
    FWrapWidths.clear();
    FLayoutValid = true;
    FLayoutWidth = Width;
    MeasureLineHeight();
    return FLines;
}

// Every line is as tall as the tallest face the text is drawn with, so that a Myanmar line
// neither runs into the next nor loses its tops at the edit's edge.
int TEditEngine::TextTop()
{
    if (MultiLine())
        return FTextTop;
    // A single line taller than the edit's room stands in its middle: the tallest face's
    // reach above and below is more than its glyphs ink, and both ends are to show.
    const int Room = FormatRect().Height();
    if (FLineHeight <= Room)
        return FTextTop;
    return std::max(0, FTextTop - (FLineHeight - Room) / 2);
}

void TEditEngine::MeasureLineHeight()
{
    TTextMetric Metrics{};
    FMeasure.GetTextMetrics(Metrics);
    TFontInstance::TDrawnCell Cell{Metrics.tmAscent, Metrics.tmDescent};
    if (FPasswordChar == 0)
        Cell = FMeasure.DrawnCell(FText);
    const int Above = std::max(0, Cell.Ascent - Metrics.tmAscent);
    const int Height =
        std::max(1, static_cast<int>(Metrics.tmHeight) + Above +
                        std::max(0, Cell.Descent - static_cast<int>(Metrics.tmDescent)));
    FTextTop = Above;
    if (Height == FLineHeight)
        return;
    FLineHeight = Height;
    if (FFocused) {
        CreateCaret(FWnd, nullptr, 1, FLineHeight);
        ShowCaret(FWnd);
    }
}

int TEditEngine::WrapCharWidth(const std::string& S, std::size_t I, std::size_t Len, int X)
{
    const auto Breaks = [&S](std::size_t At) {
        return S[At] == '\t' || S[At] == '\r' || S[At] == '\n';
    };
    if (FPasswordChar != 0 || Breaks(I))
        return CharWidth(S, I, Len, X);
    if (I < FWrapStart || I >= FWrapEnd) {
        std::size_t Start = I, End = I;
        while (Start > 0 && !Breaks(Start - 1))
            --Start;
        while (End < S.size() && !Breaks(End))
            ++End;
        FWrapStart = Start;
        FWrapEnd = End;
        FWrapWidths.clear();
        const std::string Piece = S.substr(Start, End - Start);
        const bool Beyond = std::any_of(Piece.begin(), Piece.end(), [](char C) {
            return static_cast<unsigned char>(C) >= 0x80;
        });
        if (Beyond && IsValidUtf8(Piece)) {
            const std::vector<int> At = FMeasure.CharPositions(Piece);
            FWrapWidths.assign(Piece.size(), 0);
            for (std::size_t C = 0; C < Piece.size(); C += EditText::CharLength(Piece, C))
                FWrapWidths[C] = At[C + EditText::CharLength(Piece, C)] - At[C];
        }
    }
    if (FWrapWidths.empty())
        return CharWidth(S, I, Len, X);
    return FWrapWidths[I - FWrapStart];
}

// Text beyond ASCII is measured a piece between tabs at a time, as it is drawn: joined and
// shaped characters take their shaped widths. Other text takes each character's own width.
std::vector<int> TEditEngine::LineWidths(const EditText::TLine& Line)
{
    std::vector<int> Widths(Line.End - Line.Start, 0);
    const bool Whole = FPasswordChar == 0 && PaintedWhole(Line);
    int X = 0;
    for (std::size_t I = Line.Start; I < Line.End;) {
        std::size_t End = I;
        while (Whole && End < Line.End && FText[End] != '\t')
            ++End;
        if (End > I) {
            const std::vector<int> At = FMeasure.CharPositions(FText.substr(I, End - I));
            for (std::size_t C = I; C < End; C += EditText::CharLength(FText, C))
                Widths[C - Line.Start] = At[C + EditText::CharLength(FText, C) - I] - At[C - I];
            X += At.back();
            I = End;
            continue;
        }
        const std::size_t Len = EditText::CharLength(FText, I);
        Widths[I - Line.Start] = CharWidth(FText, I, Len, X);
        X += Widths[I - Line.Start];
        I += Len;
    }
    // The blanks where a line wraps are not drawn: they take no room, in either direction.
    if (Line.Next == Line.End && Line.End < FText.size())
        for (std::size_t I = Line.End; I > Line.Start && FText[I - 1] == ' '; --I)
            Widths[I - 1 - Line.Start] = 0;
    return Widths;
}

// Whether a line is drawn in pieces between tabs rather than character by character: text
// beyond ASCII read as UTF-8, so that it is shaped and put in reading order, and any line of a
// right-to-left edit, whose blanks and punctuation take their places by that order too.
bool TEditEngine::PaintedWhole(const EditText::TLine& Line) const
{
    bool Beyond = ReadsRightToLeft();
    for (std::size_t I = Line.Start; I < Line.End && !Beyond; ++I)
        if (static_cast<unsigned char>(FText[I]) >= 0x80)
            Beyond = true;
    return Beyond && IsValidUtf8(FText.substr(Line.Start, Line.End - Line.Start));
}

int TEditEngine::LineWidth(const EditText::TLine& Line)
{
    int Width = 0;
    for (int W : LineWidths(Line))
        Width += W;
    return Width;
}

// A piece between tabs is drawn whole, its characters in reading order; the caret after the
// line's last piece stands at its last character's trailing edge, the caret before a tab at
// the tab's left.
std::vector<TCaretStop> TEditEngine::LineCarets(const EditText::TLine& Line)
{
    const std::vector<int> Widths = LineWidths(Line);
    std::vector<TCaretStop> Stops(Line.End - Line.Start + 1);
    const bool Whole = FPasswordChar == 0 && PaintedWhole(Line);
    FMeasure.SetTextAlign(ReadsRightToLeft() ? unsigned(TA_RTLREADING) : unsigned(TA_LEFT));
    int X = 0;
    for (std::size_t I = Line.Start; I < Line.End;) {
        std::size_t End = I;
        while (Whole && End < Line.End && FText[End] != '\t')
            ++End;
        if (End == I)
            ++End; // a character drawn on its own
        const std::vector<TCaretStop> Piece =
            Whole && FText[I] != '\t'
                ? FMeasure.DrawnCaretStops(FText.substr(I, End - I), &Widths[I - Line.Start])
                : std::vector<TCaretStop>();
        int Width = 0;
        for (std::size_t B = I; B < End; ++B) {
            Stops[B - Line.Start] =
                Piece.empty()
                    ? TCaretStop{X + Width, false}
                    : TCaretStop{X + Piece[B - I].X, Piece[B - I].RightToLeft, Piece[B - I].Level};
            Width += Widths[B - Line.Start];
        }
        X += Width;
        Stops[End - Line.Start] = Piece.empty() || End < Line.End
                                      ? TCaretStop{X, false}
                                      : TCaretStop{X - Width + Piece.back().X,
                                                   Piece.back().RightToLeft, Piece.back().Level};
        I = End;
    }
    return Stops;
}

TDrawnLine TEditEngine::DrawnLine(const EditText::TLine& Line)
{
    TDrawnLine Drawn = MakeDrawnLine(FText.substr(Line.Start, Line.End - Line.Start),
                                     LineCarets(Line), LineWidths(Line), ReadsRightToLeft());
    // The end of a wrapped line is the next line's start.
    Drawn.EndTakesCaret = Line.Next != Line.End || Line.End == FText.size();
    return Drawn;
}

int TEditEngine::XInLine(const EditText::TLine& Line, std::size_t Pos)
{
    Pos = std::clamp(Pos, Line.Start, Line.End);
    if (FPasswordChar != 0 || !PaintedWhole(Line)) {
        const std::vector<int> Widths = LineWidths(Line);
        int X = 0;
        for (std::size_t I = Line.Start; I < Pos; ++I)
            X += Widths[I - Line.Start];
        return X;
    }
    return DrawnLine(Line).Stops[Pos - Line.Start].X;
}

// The character boundary nearest X (the line's own coordinates): in a character drawn right
// to left, its right half stands before it.
std::size_t TEditEngine::PosInLine(const EditText::TLine& Line, int X)
{
    const std::vector<int> Widths = LineWidths(Line);
    if (FPasswordChar == 0 && PaintedWhole(Line)) {
        const TDrawnLine Drawn = DrawnLine(Line);
        if (Drawn.RightToLeft() || ReadsRightToLeft())
            return Line.Start + Drawn.Hit(X);
    }
    int At = 0;
    for (std::size_t I = Line.Start; I < Line.End;) {
        const std::size_t Len = EditText::CharLength(FText, I);
        const int W = Widths[I - Line.Start];
        if (X < At + W / 2)
            return I;
        At += W;
        I += Len;
    }
    return Line.End;
}

int TEditEngine::AlignOffset(const EditText::TLine& Line)
{
    // WS_EX_RIGHT stands for ES_RIGHT, as a right-to-left control's window gives it.
    DWORD Align = Style() & (ES_CENTER | ES_RIGHT);
    if (Align == 0 && (GetWindowLong(FWnd, GWL_EXSTYLE) & WS_EX_RIGHT))
        Align = ES_RIGHT;
    if (Align == 0)
        return 0;
    const int Room = FormatRect().Width() - LineWidth(Line);
    if (Room <= 0)
        return 0;
    return Align & ES_CENTER ? Room / 2 : Room;
}

TPoint TEditEngine::PosToClient(std::size_t Pos)
{
    const auto& L = Lines();
    const int Index = EditText::LineOfPos(L, Pos);
    const EditText::TLine& Line = L[Index];
    const TRect R = FormatRect();
    return TPoint{R.Left - FScrollX + AlignOffset(Line) + XInLine(Line, Pos),
                  R.Top + (Index - FTopLine) * FLineHeight};
}

std::size_t TEditEngine::ClientToPos(int X, int Y)
{
    const auto& L = Lines();
    const TRect R = FormatRect();
    int Index = FTopLine + (Y >= R.Top ? (Y - R.Top) / FLineHeight : -1);
    Index = std::clamp(Index, 0, static_cast<int>(L.size()) - 1);
    const EditText::TLine& Line = L[Index];
    return PosInLine(Line, X - R.Left + FScrollX - AlignOffset(Line));
}

int TEditEngine::VisibleLines()
{
    return std::max(1, FormatRect().Height() / FLineHeight);
}

// ---- scrolling

void TEditEngine::ScrollCaret()
{
    const auto& L = Lines();
    const int Line = EditText::LineOfPos(L, FCaret);
    const int OldTop = FTopLine;
    const int OldX = FScrollX;
    if (MultiLine()) {
        if (Line < FTopLine)
            FTopLine = Line;
        else if (Line >= FTopLine + VisibleLines())
            FTopLine = Line - VisibleLines() + 1;
    }
    const bool Wraps = MultiLine() && !(Style() & ES_AUTOHSCROLL);
    if (Wraps) {
        FScrollX = 0;
    } else {
        const int Width = std::max(1, FormatRect().Width());
        const int X = XInLine(L[Line], FCaret);
        // Jumps by a third of the width, as the classic edit does, so typing does not scroll
        // at every character.
        if (X < FScrollX)
            FScrollX = std::max(0, X - Width / 3);
        else if (X >= FScrollX + Width)
            FScrollX = X - Width + Width / 3;
    }
    if (OldTop != FTopLine || OldX != FScrollX) {
        Repaint();
        UpdateScrollBars();
    }
}

void TEditEngine::ScrollLines(int Delta)
{
    const int Count = static_cast<int>(Lines().size());
    const int Top = std::clamp(FTopLine + Delta, 0, std::max(0, Count - 1));
    if (Top == FTopLine)
        return;
    FTopLine = Top;
    UpdateCaret();
    Repaint();
    UpdateScrollBars();
}

// Vertically lines (range the line count, page the whole lines shown, position the top line),
// horizontally pixels (range the widest line, page the formatting width, position the offset).
// As in the classic edit the bars stay shown, disabled while there is nothing to scroll.
void TEditEngine::UpdateScrollBars()
{
    const DWORD Bars = Style() & (WS_VSCROLL | WS_HSCROLL);
    if (Bars == 0 || !IsWindow(FWnd))
        return;
    const auto& L = Lines();
    if (Bars & WS_VSCROLL) {
        TScrollInfo Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        Info.nMax = std::max(0, static_cast<int>(L.size()) - 1);
        Info.nPage = static_cast<UINT>(VisibleLines());
        Info.nPos = FTopLine;
        SetScrollInfo(FWnd, SB_VERT, Info, true);
    }
    if (Bars & WS_HSCROLL) {
        int Widest = 0;
        for (const EditText::TLine& Line : L)
            Widest = std::max(Widest, LineWidth(Line));
        TScrollInfo Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        Info.nMax = std::max(0, Widest + FAveCharWidth - 1); // room for the caret after the end
        Info.nPage = static_cast<UINT>(std::max(1, FormatRect().Width()));
        Info.nPos = FScrollX;
        SetScrollInfo(FWnd, SB_HORZ, Info, true);
    }
}

void TEditEngine::WMVScroll(TMessage& Message)
{
    if (!MultiLine())
        return;
    switch (LoWord(Message.WParam)) {
    case SB_LINEUP:
        ScrollLines(-1);
        break;
    case SB_LINEDOWN:
        ScrollLines(1);
        break;
    case SB_PAGEUP:
        ScrollLines(-VisibleLines());
        break;
    case SB_PAGEDOWN:
        ScrollLines(VisibleLines());
        break;
    case SB_TOP:
        ScrollLines(-FTopLine);
        break;
    case SB_BOTTOM:
        ScrollLines(static_cast<int>(Lines().size()));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollLines(static_cast<int>(HiWord(Message.WParam)) - FTopLine);
        break;
    default:
        break;
    }
}

void TEditEngine::WMHScroll(TMessage& Message)
{
    int X = FScrollX;
    const int Page = std::max(1, FormatRect().Width());
    switch (LoWord(Message.WParam)) {
    case SB_LINELEFT:
        X -= FAveCharWidth;
        break;
    case SB_LINERIGHT:
        X += FAveCharWidth;
        break;
    case SB_PAGELEFT:
        X -= Page;
        break;
    case SB_PAGERIGHT:
        X += Page;
        break;
    case SB_LEFT:
        X = 0;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        X = static_cast<int>(HiWord(Message.WParam));
        break;
    default:
        break;
    }
    X = std::max(0, X);
    if (X == FScrollX)
        return;
    FScrollX = X;
    UpdateCaret();
    Repaint();
    UpdateScrollBars();
}

// ---- caret and painting

void TEditEngine::UpdateCaret()
{
    if (!FFocused)
        return;
    const TPoint P = PosToClient(FCaret);
    SetCaretPos(P.X, P.Y);
}

void TEditEngine::Repaint()
{
    InvalidateRect(FWnd, nullptr, false);
}

void TEditEngine::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1; // painting fills the whole client area
}

void TEditEngine::WMPaint(TMessage& Message)
{
    if (Message.WParam != 0) {
        Paint(reinterpret_cast<HDC>(Message.WParam));
        return;
    }
    TPaintStruct PaintStruct;
    const HDC DC = BeginPaint(FWnd, PaintStruct);
    if (DC == nullptr)
        return;
    Paint(DC);
    EndPaint(FWnd, PaintStruct);
}

// A line drawn a piece between tabs at a time, each piece as one text at the widths LineWidths
// gave, so that its characters are shaped and in reading order. The selected characters are
// marked where they are drawn, which in right-to-left text need not be one span, and their
// part of the piece is drawn again over the mark in the selection's colour.
void TEditEngine::PaintPieces(TCanvas* Canvas, const EditText::TLine& Line,
                              const std::vector<int>& Widths, int Origin, int Y, bool ShowSel,
                              TColor Fore)
{
    const TDrawnLine Drawn = DrawnLine(Line);
    const unsigned Reading = ReadsRightToLeft() ? unsigned(ETO_RTLREADING) : 0u;
    const std::size_t SelFrom = ShowSel ? std::max(SelMin(), Line.Start) - Line.Start : 0;
    const std::size_t SelTo = ShowSel ? std::max(SelMax(), Line.Start) - Line.Start : 0;
    int X = 0;
    for (std::size_t I = Line.Start; I < Line.End;) {
        std::size_t End = I;
        int Width = 0;
        std::vector<int> Dx;
        while (End < Line.End && (End == I || (FText[End] != '\t' && FText[I] != '\t'))) {
            Width += Widths[End - Line.Start];
            Dx.push_back(Widths[End - Line.Start]);
            ++End;
        }
        std::vector<TRect> Marks;
        for (const auto& [Left, Right] :
             Drawn.Marks(std::max(SelFrom, I - Line.Start), std::min(SelTo, End - Line.Start)))
            Marks.push_back(TRect{Origin + Left, Y, Origin + Right, Y + FLineHeight});
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clHighlight);
        for (const TRect& Mark : Marks)
            Canvas->FillRect(Mark);
        Canvas->Brush()->SetStyle(bsClear);
        const int Left = Origin + X;
        X += Width;
        if (FText[I] != '\t') {
            const std::string Piece = FText.substr(I, End - I);
            int Saved = Canvas->SaveDC();
            for (const TRect& Mark : Marks)
                Canvas->ExcludeClipRect(Mark.Left, Mark.Top, Mark.Right, Mark.Bottom);
            Canvas->SetTextColor(Fore);
            Canvas->ExtTextOut(Left, Y + TextTop(), Reading, nullptr, Piece, Dx.data());
            Canvas->RestoreDC(Saved);
            for (const TRect& Mark : Marks) {
                Saved = Canvas->SaveDC();
                Canvas->IntersectClipRect(Mark.Left, Mark.Top, Mark.Right, Mark.Bottom);
                Canvas->SetTextColor(clHighlightText);
                Canvas->ExtTextOut(Left, Y + TextTop(), Reading, nullptr, Piece, Dx.data());
                Canvas->RestoreDC(Saved);
            }
        }
        I = End;
    }
}

void TEditEngine::Paint(TCanvas* Canvas)
{
    const bool Enabled = IsWindowEnabled(FWnd);
    const bool Static = ReadOnly() || !Enabled;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Static ? clBtnFace : clWindow);
    Canvas->SetFont(FFont.get());
    Canvas->Font()->SetColor(clWindowText);
    Canvas->SetTextColor(clWindowText);
    const HWND Parent = GetParent(FWnd);
    if (Parent != 0)
        SendMessage(Parent, Static ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                    reinterpret_cast<WPARAM>(Canvas), static_cast<LPARAM>(FWnd));
    if (!Enabled)
        Canvas->SetTextColor(clGrayText);
    const TColor Back = Canvas->Brush()->Color();
    const TColor Fore = Canvas->TextColor();
    TRect Client;
    GetClientRect(FWnd, Client);
    Canvas->FillRect(Client);

    const auto& L = Lines();
    const TRect R = FormatRect();
    const bool ShowSel = SelMin() != SelMax() && Enabled && (FFocused || (Style() & ES_NOHIDESEL));
    // Characters cut by the formatting rectangle's edges show only inside it.
    const int Saved = Canvas->SaveDC();
    Canvas->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
    // The characters go over what is filled: the selection's colour or the background.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBkMode(TRANSPARENT);
    const int Last = std::min(static_cast<int>(L.size()), FTopLine + VisibleLines() + 1);
    for (int Index = FTopLine; Index < Last; ++Index) {
        const EditText::TLine& Line = L[Index];
        const int Y = R.Top + (Index - FTopLine) * FLineHeight;
        const int Origin = R.Left - FScrollX + AlignOffset(Line);
        const std::vector<int> Widths = LineWidths(Line);
        if (FPasswordChar == 0 && PaintedWhole(Line)) {
            PaintPieces(Canvas, Line, Widths, Origin, Y, ShowSel, Fore);
            continue;
        }
        int X = 0;
        for (std::size_t I = Line.Start; I < Line.End;) {
            const std::size_t Len = EditText::CharLength(FText, I);
            const int W = Widths[I - Line.Start];
            const int Left = Origin + X;
            X += W;
            const std::size_t At = I;
            I += Len;
            if (Left + W <= R.Left)
                continue;
            if (Left >= R.Right)
                break;
            const bool Selected = ShowSel && At >= SelMin() && At < SelMax();
            if (Selected) {
                Canvas->Brush()->SetStyle(bsSolid);
                Canvas->Brush()->SetColor(clHighlight);
                Canvas->FillRect(
                    TRect{std::max(Left, R.Left), Y, std::min(Left + W, R.Right), Y + FLineHeight});
                Canvas->Brush()->SetStyle(bsClear);
            }
            if (FText[At] == '\t' && FPasswordChar == 0)
                continue;
            Canvas->SetTextColor(Selected ? clHighlightText : Fore);
            Canvas->TextOut(Left, Y + TextTop(), DisplayChar(FText, At, Len));
        }
    }
    Canvas->RestoreDC(Saved);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Back);
    Canvas->SetTextColor(Fore);
}
