/*
 * Handles the text, selection and line messages over Editor and Layout. Positions are byte
 * offsets: Range normalises character ranges, and handlers clamp single positions against Length.
 * Most text handed back goes through CopyOut, which stops one byte short of the given size and
 * adds a zero. Line positions, lengths and counts come from Layout, while LineText adds a CR where
 * a paragraph ends. The selection setters and EMReplaceSel scroll the caret into view afterwards.
 */
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/rtfreader.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>

namespace richedit {

namespace {

// Copies Text and a zero into Buffer when it holds Size bytes; the bytes copied, the zero left
// out.
LRESULT CopyOut(const std::string& Text, std::size_t Size, char* Buffer)
{
    // Size 4 with "hello" writes "hel" and a zero and returns 3.
    if (Buffer == nullptr || Size == 0)
        return 0;
    const std::size_t N = std::min(Text.size(), Size - 1);
    std::memcpy(Buffer, Text.data(), N);
    Buffer[N] = '\0';
    return static_cast<LRESULT>(N);
}

} // namespace

CHARRANGE TRichEditWindow::Range(CHARRANGE R) const
{
    // A negative or too large cpMax means the end, and a reversed range is swapped: {5, 2} becomes
    // {2, 5}, and {3, -1} with Length 10 becomes {3, 10}.
    if (R.cpMax < 0 || R.cpMax > Length())
        R.cpMax = Length();
    R.cpMin = std::clamp<LONG>(R.cpMin, 0, Length());
    if (R.cpMin > R.cpMax)
        std::swap(R.cpMin, R.cpMax);
    return R;
}

LRESULT TRichEditWindow::WMSetText(LPARAM Text)
{
    const char* Chars = reinterpret_cast<const char*>(Text);
    const std::string Value = Chars != nullptr ? Chars : "";
    // Rich text given as the window's text is read as such.
    if (!LooksLikeRtf(Value) || !Editor.LoadRtf(Value))
        Editor.SetText(Value);
    // Loaded text starts unmodified, with the caret and the view at the start.
    Modified = false;
    Editor.SetSel(0, 0);
    ScrollTo(0, 0);
    return 1;
}

LRESULT TRichEditWindow::WMGetText(WPARAM Size, LPARAM Buffer)
{
    return CopyOut(Editor.Text("\r\n"), Size, reinterpret_cast<char*>(Buffer));
}

LRESULT TRichEditWindow::WMGetTextLength()
{
    // Adds one byte for each of the ParagraphCount - 1 breaks between paragraphs.
    return Length() + Document().ParagraphCount() - 1; // each paragraph end as CR LF
}

LRESULT TRichEditWindow::EMGetSel(WPARAM Start, LPARAM End)
{
    if (auto* S = reinterpret_cast<DWORD*>(Start))
        *S = static_cast<DWORD>(Editor.SelStart());
    if (auto* E = reinterpret_cast<DWORD*>(End))
        *E = static_cast<DWORD>(Editor.SelEnd());
    // Each end is capped at 0xFFFF to fit its 16-bit half; the full values come back only through
    // the pointers.
    return static_cast<LRESULT>(
        MakeWParam(static_cast<unsigned>(std::min(Editor.SelStart(), 0xFFFF)),
                   static_cast<unsigned>(std::min(Editor.SelEnd(), 0xFFFF))));
}

LRESULT TRichEditWindow::EMSetSel(WPARAM Start, LPARAM End)
{
    // Going through LPARAM keeps the sign, so -1 reads as negative.
    const auto From = static_cast<int>(static_cast<LPARAM>(Start));
    const auto To = static_cast<int>(End);
    if (From < 0)
        Editor.SetSel(Editor.Caret(), Editor.Caret()); // no selection, the caret stays
    else
        Editor.SetSel(std::min(From, Length()), To < 0 ? -1 : std::min(To, Length()));
    ScrollCaretIntoView();
    return Editor.SelEnd();
}

LRESULT TRichEditWindow::EMExGetSel(LPARAM Value)
{
    if (auto* R = reinterpret_cast<CHARRANGE*>(Value)) {
        R->cpMin = Editor.SelStart();
        R->cpMax = Editor.SelEnd();
    }
    return 0;
}

LRESULT TRichEditWindow::EMExSetSel(LPARAM Value)
{
    const auto* R = reinterpret_cast<const CHARRANGE*>(Value);
    // cpMin passes through the same signed WPARAM as EM_SETSEL; a null range changes nothing.
    if (R != nullptr)
        EMSetSel(static_cast<WPARAM>(static_cast<LPARAM>(R->cpMin)), R->cpMax);
    return Editor.SelEnd();
}

LRESULT TRichEditWindow::EMGetTextRange(LPARAM Value)
{
    auto* TR = reinterpret_cast<TEXTRANGE*>(Value);
    if (TR == nullptr || TR->lpstrText == nullptr)
        return 0;
    const CHARRANGE R = Range(TR->chrg);
    // The caller sized the buffer for the range it asked for and a zero.
    const LONG Asked = TR->chrg.cpMax < 0 ? R.cpMax - R.cpMin : TR->chrg.cpMax - TR->chrg.cpMin;
    if (Asked < 0)
        return 0;
    return CopyOut(Editor.TextRange(R.cpMin, R.cpMax, "\r"), static_cast<std::size_t>(Asked) + 1,
                   TR->lpstrText);
}

LRESULT TRichEditWindow::EMGetSelText(LPARAM Buffer)
{
    const std::string Text = Editor.SelText("\r");
    // The buffer is taken to hold the whole selection and a zero.
    return CopyOut(Text, Text.size() + 1, reinterpret_cast<char*>(Buffer));
}

LRESULT TRichEditWindow::EMReplaceSel(WPARAM CanUndo, LPARAM Text)
{
    const char* Chars = reinterpret_cast<const char*>(Text);
    Editor.ReplaceSel(Chars != nullptr ? Chars : "", CanUndo != 0);
    ScrollCaretIntoView();
    return 0;
}

LRESULT TRichEditWindow::EMSelectionType()
{
    const int Start = Editor.SelStart(), End = Editor.SelEnd();
    if (Start == End)
        return SEL_EMPTY;
    const auto Objects = Document().Objects(Start, End);
    LRESULT Type = 0;
    if (!Objects.empty())
        Type |= Objects.size() > 1 ? SEL_OBJECT | SEL_MULTIOBJECT : SEL_OBJECT;
    // Characters of text: more than one when more bytes remain than the first character has.
    const int TextBytes = End - Start - static_cast<int>(Objects.size());
    if (TextBytes > 0) {
        std::string Text = Editor.SelText();
        Text.erase(std::remove(Text.begin(), Text.end(), RichObjectByte), Text.end());
        const auto Lead = static_cast<unsigned char>(Text.empty() ? 0 : Text[0]);
        const int First = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
        Type |= TextBytes > First ? SEL_TEXT | SEL_MULTICHAR : SEL_TEXT;
    }
    return Type;
}

LRESULT TRichEditWindow::EMGetLineCount()
{
    return Layout().LineCount();
}

LRESULT TRichEditWindow::EMLineIndex(WPARAM Line)
{
    auto Index = static_cast<int>(static_cast<LPARAM>(Line));
    // -1 means the caret's line; an index past the last line gives -1.
    if (Index < 0)
        Index = Layout().LineFromChar(Editor.Caret());
    if (Index >= Layout().LineCount())
        return -1;
    return Layout().LineStart(Index);
}

LRESULT TRichEditWindow::EMLineLength(WPARAM Pos)
{
    const auto At = static_cast<int>(static_cast<LPARAM>(Pos));
    if (At < 0) {
        // The unselected bytes of the lines the selection touches.
        const int First = Layout().LineFromChar(Editor.SelStart());
        const int Last = Layout().LineFromChar(Editor.SelEnd());
        const int Total =
            Layout().LineStart(Last) + Layout().Line(Last).Length - Layout().LineStart(First);
        return std::max(0, Total - (Editor.SelEnd() - Editor.SelStart()));
    }
    // Otherwise the length of the line holding At.
    if (At > Length())
        return 0;
    return Layout().Line(Layout().LineFromChar(At)).Length;
}

std::string TRichEditWindow::LineText(int Line)
{
    const int Start = Layout().LineStart(Line);
    const TRichLine& Info = Layout().Line(Line);
    // Paragraph ends inside the range come out as CR.
    std::string Text = Editor.TextRange(Start, Start + Info.Length, "\r");
    // A line that ends its paragraph ends with CR, but for the last.
    if (Info.LastInParagraph && Layout().ParagraphOfLine(Line) < Document().ParagraphCount() - 1)
        Text += '\r';
    return Text;
}

LRESULT TRichEditWindow::EMGetLine(WPARAM Line, LPARAM Buffer)
{
    auto* Out = reinterpret_cast<char*>(Buffer);
    const auto Index = static_cast<int>(static_cast<LPARAM>(Line));
    // A null buffer or an index outside the lines gives 0.
    if (Out == nullptr || Index < 0 || Index >= Layout().LineCount())
        return 0;
    // The buffer's first word holds its size; nothing is written past it, nor a zero.
    WORD Size = 0;
    // memcpy reads the size word without relying on alignment; the text then overwrites it.
    std::memcpy(&Size, Out, sizeof Size);
    const std::string Text = LineText(Index);
    const std::size_t N = std::min<std::size_t>(Text.size(), Size);
    std::memcpy(Out, Text.data(), N);
    return static_cast<LRESULT>(N);
}

LRESULT TRichEditWindow::EMLineFromChar(LPARAM Pos)
{
    // A negative Pos means the selection start; a larger one is capped at Length.
    const int At = Pos < 0 ? Editor.SelStart() : std::min(static_cast<int>(Pos), Length());
    return Layout().LineFromChar(At);
}

LRESULT TRichEditWindow::EMFindText(WPARAM Flags, LPARAM Value, bool Ex)
{
    auto* Find = reinterpret_cast<FINDTEXTEX*>(Value);
    if (Find == nullptr || Find->lpstrText == nullptr)
        return -1;
    unsigned Options = 0;
    // The first version searches forwards only.
    if ((Flags & FR_DOWN) || !Version2)
        Options |= rfoDown;
    if (Flags & FR_WHOLEWORD)
        Options |= rfoWholeWord;
    if (Flags & FR_MATCHCASE)
        Options |= rfoMatchCase;
    const std::string What = Find->lpstrText;
    // Both ends of chrgText are -1 when nothing is found; otherwise the end is the start plus
    // What's byte count.
    const long Found = Editor.Find(What, Find->chrg.cpMin, Find->chrg.cpMax, Options);
    if (Ex) {
        Find->chrgText.cpMin = static_cast<LONG>(Found);
        Find->chrgText.cpMax = Found < 0 ? -1 : static_cast<LONG>(Found + long(What.size()));
    }
    return Found;
}

LRESULT TRichEditWindow::EMExLimitText(LPARAM Value)
{
    // Zero or a negative limit gives 65536; larger values are capped at 0x7FFFFFFE.
    Editor.SetMaxLength(Value <= 0 ? 65536 : static_cast<int>(std::min<LPARAM>(Value, 0x7FFFFFFE)));
    return 0;
}

LRESULT TRichEditWindow::EMSetModify(WPARAM Value)
{
    Modified = Value != 0;
    return 0;
}

LRESULT TRichEditWindow::EMSetReadOnly(WPARAM Value)
{
    const DWORD Old = Style();
    SetWindowLong(
        Wnd, GWL_STYLE,
        static_cast<LONG_PTR>(Value != 0 ? Old | ES_READONLY : Old & ~DWORD(ES_READONLY)));
    // The new style is applied through WMStyleChanged; the result is always 1.
    WMStyleChanged();
    Invalidate();
    return 1;
}

LRESULT TRichEditWindow::EMCharFromPos(LPARAM Point)
{
    const auto* P = reinterpret_cast<const TPoint*>(Point);
    // The point is taken in client coordinates and converted before hit-testing; a null point
    // gives 0.
    return P != nullptr ? Layout().CharFromPos(ToLayout(*P)) : 0;
}

LRESULT TRichEditWindow::EMPosFromChar(WPARAM Point, LPARAM Pos)
{
    if (auto* P = reinterpret_cast<TPoint*>(Point))
        *P = ToClient(Layout().PosFromChar(std::clamp(static_cast<int>(Pos), 0, Length())));
    return 0;
}

} // namespace richedit
