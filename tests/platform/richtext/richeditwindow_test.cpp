// The rich-edit window classes: text and lines with their line breaks, selection, find, formats
// by mask, streams, pages, notifications, the object interface and the context menu.
#include "tests/platform/richtext/richeditwindowtest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richeditole.h"
#include "platform/richtext/richeditstream.h"

#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(RichEditWindowTest, WholeTextGivesCrLfAndRangesAndLinesGiveCr)
{
    SetText("ab\r\ncd\nef");
    EXPECT_EQ(Text(), "ab\r\ncd\r\nef");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 10);
    EXPECT_EQ(Range(0, 8), "ab\rcd\ref");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 3);
    EXPECT_EQ(Send(EM_LINEINDEX, 1), 3);
    EXPECT_EQ(Send(EM_LINELENGTH, 3), 2);
    EXPECT_EQ(Send(EM_LINEINDEX, 3), -1);
    EXPECT_EQ(Send(EM_EXLINEFROMCHAR, 0, 7), 2);
}

TEST_F(RichEditWindowTest, GetLineWritesNoFurtherThanTheSizeTheBufferGives)
{
    SetText("abcdef\r\nxy");
    struct TCase {
        WORD Size;
        int Line;
        std::string Expected;
    };
    const std::vector<TCase> Cases = {
        {3, 0, "abc"}, {16, 0, "abcdef\r"}, {16, 1, "xy"}, {16, 2, ""}, {0, 0, ""}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        char Buffer[20];
        std::memset(Buffer, '#', sizeof Buffer);
        std::memcpy(Buffer, &Case.Size, sizeof Case.Size);
        const auto N =
            Send(EM_GETLINE, static_cast<WPARAM>(Case.Line), reinterpret_cast<LPARAM>(Buffer));
        ASSERT_EQ(N, static_cast<LRESULT>(Case.Expected.size()));
        EXPECT_EQ(std::string(Buffer, static_cast<std::size_t>(N)), Case.Expected);
        // Nothing past what was read, beyond the size word the call may overwrite.
        for (std::size_t I = std::max<std::size_t>(N, 2); I < sizeof Buffer; ++I)
            EXPECT_EQ(Buffer[I], '#') << I;
    }
}

TEST_F(RichEditWindowTest, TheSelectionNeverStopsInsideACharacter)
{
    SetText("a\xC3\xA9z"); // a é z
    // Offsets count bytes here, as the later cpMax of 4 for three characters shows, so offset 2
    // falls between the two bytes of the middle character and must move to 1 or 3.
    Select(2, 2);
    const CHARRANGE R = Selection();
    EXPECT_TRUE(R.cpMin == 1 || R.cpMin == 3) << R.cpMin;
    EXPECT_EQ(R.cpMin, R.cpMax);
    // A cpMax of -1 selects to the end, and the end is reported as the byte count, 4.
    Select(0, -1);
    EXPECT_EQ(Selection().cpMax, 4);
}

TEST_F(RichEditWindowTest, FindSearchesBothWaysWithCaseAndWholeWords)
{
    // With each CRLF counted as one position the searched text is "Cat concat cat\rcat", 18
    // positions long: the words start at 0, 4 and 11, and the last "cat" starts at 15.
    SetText("Cat concat cat\r\ncat");
    auto Find = [this](const char* What, LONG From, LONG To, WPARAM Flags) {
        FINDTEXTEX F;
        F.chrg = {From, To};
        F.lpstrText = What;
        return Send(EM_FINDTEXTEX, Flags, reinterpret_cast<LPARAM>(&F));
    };
    // Without FR_MATCHCASE "Cat" at 0 matches; with it the first lower-case "cat" is the one
    // inside "concat" at 7; FR_WHOLEWORD from 1 skips that one and finds 11.
    EXPECT_EQ(Find("cat", 0, -1, FR_DOWN), 0);
    EXPECT_EQ(Find("cat", 0, -1, FR_DOWN | FR_MATCHCASE), 7);
    EXPECT_EQ(Find("cat", 1, -1, FR_DOWN | FR_WHOLEWORD), 11);
    // No FR_DOWN means a backward search from cpMin 19 down to cpMax 0, so the last match, at 15,
    // is found first.
    EXPECT_EQ(Find("cat", 19, 0, 0), 15); // backwards from the end
    EXPECT_EQ(Find("dog", 0, -1, FR_DOWN), -1);
    FINDTEXTEX F;
    F.chrg = {0, -1};
    F.lpstrText = "concat";
    Send(EM_FINDTEXTEX, FR_DOWN, reinterpret_cast<LPARAM>(&F));
    // chrgText gets the found span, here "concat" from 4 to 10, with cpMax one past its last
    // character.
    EXPECT_EQ(F.chrgText.cpMin, 4);
    EXPECT_EQ(F.chrgText.cpMax, 10);

    // The first version searches forwards whatever the flags say.
    const HMODULE First = LoadLibrary(RichEdit10LibraryName);
    const HWND Old = Make(RichEdit10ClassName);
    ASSERT_NE(Old, HWND{0});
    SetWindowText(Old, "cat cat");
    F.chrg = {0, -1};
    F.lpstrText = "cat";
    // EM_FINDTEXT reads only the leading FINDTEXT part of the record, so a FINDTEXTEX serves; with
    // no FR_DOWN it still returns the first match at 0 and not the last at 4.
    EXPECT_EQ(SendMessage(Old, EM_FINDTEXT, 0, reinterpret_cast<LPARAM>(&F)), 0);
    DestroyWindow(Old);
    FreeLibrary(First);
}

TEST_F(RichEditWindowTest, RecordsHaveTheirSystemSizes)
{
    // These are the usual Win32 sizes of the records, which callers put in cbSize; the window
    // checks that field against them, as the refused size of 70 further down shows.
    EXPECT_EQ(sizeof(CHARFORMAT), 60u);
    EXPECT_EQ(sizeof(CHARFORMAT2), 84u);
    EXPECT_EQ(sizeof(PARAFORMAT), 156u);
    EXPECT_EQ(sizeof(PARAFORMAT2), 188u);
}

TEST_F(RichEditWindowTest, AMixedSelectionClearsTheMaskBitsThatDiffer)
{
    SetText("plain bold");
    Select(6, 10);
    CHARFORMAT2 Bold;
    Bold.dwMask = CFM_BOLD;
    Bold.dwEffects = CFE_BOLD;
    // Only "bold", offsets 6 to 10, is made bold; the return of 1 means the record was accepted.
    ASSERT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Bold)), 1);

    CHARFORMAT2 Read;
    Read.dwMask = CFM_ALL2;
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Read));
    EXPECT_TRUE(Read.dwMask & CFM_BOLD);
    EXPECT_TRUE(Read.dwEffects & CFE_BOLD);
    // A bold effect reads back together with the matching weight of 700.
    EXPECT_EQ(Read.wWeight, 700);

    Select(0, 10);
    CHARFORMAT2 Mixed;
    Mixed.dwMask = CFM_ALL2;
    // Over all ten characters "plain " is not bold while "bold" is, so CFM_BOLD is cleared; italic
    // (off in both) and the face (the same in both) keep their bits.
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Mixed));
    EXPECT_FALSE(Mixed.dwMask & CFM_BOLD);
    EXPECT_TRUE(Mixed.dwMask & CFM_ITALIC);
    EXPECT_TRUE(Mixed.dwMask & CFM_FACE);

    // A record of an unknown size is refused.
    CHARFORMAT2 Odd;
    Odd.cbSize = 70;
    Odd.dwMask = CFM_BOLD;
    EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Odd)), 0);
}

TEST_F(RichEditWindowTest, TheFirstVersionTakesOnlyItsOwnRecords)
{
    const HMODULE First = LoadLibrary(RichEdit10LibraryName);
    const HWND Old = Make(RichEdit10ClassName);
    SetWindowText(Old, "text");
    SendMessage(Old, EM_SETSEL, 0, -1);
    CHARFORMAT2 Two;
    Two.dwMask = CFM_BOLD;
    Two.dwEffects = CFE_BOLD;
    // A version 1.0 window accepts only the smaller CHARFORMAT record, so the CHARFORMAT2 is
    // refused with 0 and leaves the text as it was.
    EXPECT_EQ(SendMessage(Old, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Two)), 0);
    CHARFORMAT One;
    One.dwMask = CFM_BOLD;
    One.dwEffects = CFE_BOLD;
    EXPECT_EQ(SendMessage(Old, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&One)), 1);
    PARAFORMAT2 Para2;
    // Reading paragraph formats into a PARAFORMAT2 is refused in the same way.
    EXPECT_EQ(SendMessage(Old, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Para2)), 0);
    DestroyWindow(Old);
    FreeLibrary(First);
}

TEST_F(RichEditWindowTest, ParagraphFormatsAreSetAndReadByMask)
{
    SetText("one\r\ntwo");
    // An empty selection at 0 puts the change on the first paragraph only, which the two-paragraph
    // read below depends on.
    Select(0, 0);
    PARAFORMAT2 Set;
    Set.dwMask = PFM_ALIGNMENT | PFM_SPACEBEFORE | PFM_TABSTOPS | PFM_STARTINDENT;
    Set.wAlignment = PFA_CENTER;
    Set.dySpaceBefore = 120;
    Set.cTabCount = 2;
    // Tab stops and indents are in twips, so 720 and 1440 are half an inch and one inch.
    Set.rgxTabs[0] = 720;
    Set.rgxTabs[1] = 1440;
    Set.dxStartIndent = 360;
    ASSERT_EQ(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Set)), 1);

    PARAFORMAT2 Read;
    Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Read));
    EXPECT_EQ(Read.wAlignment, PFA_CENTER);
    EXPECT_EQ(Read.dySpaceBefore, 120);
    EXPECT_EQ(Read.cTabCount, 2);
    EXPECT_EQ(Read.rgxTabs[1], 1440);
    EXPECT_EQ(Read.dxStartIndent, 360);

    // Both paragraphs: the alignment differs, so its bit is clear.
    Select(0, -1);
    PARAFORMAT2 Both;
    Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Both));
    EXPECT_FALSE(Both.dwMask & PFM_ALIGNMENT);
    // The right indent was never set on either paragraph, so both hold the same value and its bit
    // stays set.
    EXPECT_TRUE(Both.dwMask & PFM_RIGHTINDENT);
}

TEST_F(RichEditWindowTest, StreamingInAsksFor4096BytesAndAnyChunkingGivesOneResult)
{
    std::string Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    // Every seventh piece is a bold paragraph, so the document has formatting and paragraph breaks
    // and not only plain runs.
    for (int I = 0; I < 800; ++I)
        Rtf += (I % 7 == 0) ? "\\b word\\b0 \\par " : "plain text ";
    Rtf += "}";
    std::string First;
    // A fixed seed keeps the piece sizes the same from run to run.
    std::mt19937 Random(52);
    for (int Round = 0; Round < 6; ++Round) {
        TCallbackStream In;
        In.Data = Rtf;
        // Round 0 hands over the whole document in one piece; later rounds give at most 1 to 700
        // bytes per call, so one request of 4096 bytes gets only part of it.
        In.Piece = Round == 0 ? Rtf.size() : 1 + Random() % 700;
        EDITSTREAM E = In.For(true);
        EXPECT_EQ(Send(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&E)),
                  static_cast<LRESULT>(Rtf.size()));
        EXPECT_EQ(E.dwError, 0u);
        // The window asks for 4096 bytes on every call, whatever size the callback gave back the
        // last time.
        for (LONG Size : In.Requests)
            EXPECT_EQ(Size, 4096);
        TCallbackStream Out;
        EDITSTREAM O = Out.For(false);
        Send(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&O));
        if (Round == 0)
            First = Out.Data;
        // What is streamed out after each round must match round 0's output, so how the input was
        // chunked leaves no trace.
        EXPECT_EQ(Out.Data, First);
    }
    EXPECT_NE(Text().find("word"), std::string::npos);
}

TEST_F(RichEditWindowTest, ACallbacksErrorStopsTheTransferAndIsKept)
{
    SetText("kept");
    TCallbackStream In;
    In.Data = std::string(10000, 'x');
    // FailAfter 1 lets the first read succeed and makes the second return Error, which is why
    // exactly two requests are logged.
    In.FailAfter = 1;
    In.Error = 42;
    EDITSTREAM E = In.For(true);
    EXPECT_EQ(Send(EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&E)), 0);
    EXPECT_EQ(E.dwError, 42u);
    EXPECT_EQ(In.Requests.size(), 2u);
    // The error is copied into dwError, the call returns 0, and the text from before stays, so a
    // failed read replaces nothing.
    EXPECT_EQ(Text(), "kept");

    TCallbackStream Out;
    // With FailAfter 0 the first write of the stream-out already fails, so only one request is
    // made.
    Out.FailAfter = 0;
    Out.Error = 9;
    EDITSTREAM O = Out.For(false);
    Send(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&O));
    EXPECT_EQ(O.dwError, 9u);
    EXPECT_EQ(Out.Requests.size(), 1u);
}

TEST_F(RichEditWindowTest, TextThatIsNotRichTextIsRefusedThroughTheError)
{
    SetText("kept");
    TCallbackStream In;
    In.Data = "just words\r\nand more";
    EDITSTREAM E = In.For(true);
    EXPECT_EQ(Send(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&E)), 0);
    // Input that does not start as rich text is refused with StreamErrorNotRtf in dwError, and the
    // text stays.
    EXPECT_EQ(E.dwError, StreamErrorNotRtf);
    EXPECT_EQ(Text(), "kept");

    // As plain text it reads.
    In.Read = 0;
    E = In.For(true);
    Send(EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&E));
    EXPECT_EQ(E.dwError, 0u);
    EXPECT_EQ(Text(), "just words\r\nand more");
}

TEST_F(RichEditWindowTest, TheSelectionStreamsInAndOutAlone)
{
    SetText("one two three");
    Select(4, 7);
    TCallbackStream Out;
    EDITSTREAM O = Out.For(false);
    // SFF_SELECTION writes only the selected span, offsets 4 to 7, which is "two".
    Send(EM_STREAMOUT, SF_TEXT | SFF_SELECTION, reinterpret_cast<LPARAM>(&O));
    EXPECT_EQ(Out.Data, "two");

    TCallbackStream In;
    In.Data = "{\\rtf1 {\\b 2}}";
    EDITSTREAM E = In.For(true);
    // With SFF_SELECTION the read replaces only the selection, so the group's "2" takes the place
    // of "two".
    Send(EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&E));
    EXPECT_EQ(Text(), "one 2 three");

    TCallbackStream Plain;
    SetText("a\r\nb");
    EDITSTREAM P = Plain.For(false);
    Send(EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&P));
    // Plain-text output is the text as is, with CRLF and no trailing NUL.
    EXPECT_EQ(Plain.Data, "a\r\nb");

    TCallbackStream Rich;
    EDITSTREAM R = Rich.For(false);
    Send(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&R));
    ASSERT_FALSE(Rich.Data.empty());
    EXPECT_EQ(Rich.Data.substr(0, 5), "{\\rtf");
    // Rich-text output, in contrast, ends with a NUL byte, which the other test file's StreamOut
    // strips off.
    EXPECT_EQ(Rich.Data.back(), '\0');
}

TEST_F(RichEditWindowTest, PagesPlaceAtLeastOneLineAndNoRangeReleasesTheLayout)
{
    std::string Long;
    for (int I = 0; I < 30; ++I)
        Long += "line " + std::to_string(I) + "\r\n";
    SetText(Long);
    TRasterDevice Device(800, 1000, clWhite);
    Device.SetPixelsPerInch(300, 300);
    TCanvas Canvas(&Device);
    FORMATRANGE Range;
    Range.hdc = &Canvas;
    Range.hdcTarget = &Canvas;
    // The rectangle is in twips, so 2880 is two inches wide and the height of 1 fits no line, yet
    // each page still places one line, so the loop always advances.
    Range.rc = TRect{0, 0, 1440 * 2, 1}; // one twip high: still a line a page
    Range.rcPage = Range.rc;
    Range.chrg = {0, -1};
    LONG Pos = 0;
    int Pages = 0;
    for (;;) {
        Range.chrg.cpMin = Pos;
        const auto Next =
            static_cast<LONG>(Send(EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&Range)));
        // EM_FORMATRANGE returns the first position not placed; when that does not move past Pos
        // all text has been placed.
        if (Next <= Pos)
            break;
        Pos = Next;
        ++Pages;
        // This bound stops the loop if a page ever placed nothing.
        ASSERT_LT(Pages, 100);
    }
    EXPECT_EQ(Pages, 30); // the empty last paragraph makes no page of its own
    // An FORMATRANGE pointer of 0 releases the cached layout and returns 0.
    EXPECT_EQ(Send(EM_FORMATRANGE, 0, 0), 0);

    // A page tall enough holds everything.
    Range.rc = TRect{0, 0, 1440 * 2, 1440 * 20};
    Range.chrg.cpMin = 0;
    // With 1 in wParam the page is drawn as well as measured; the whole text fits, and the result
    // is Long.size() - 30 because each of the 30 CRLFs counts as one position.
    EXPECT_EQ(Send(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range)),
              static_cast<LRESULT>(Long.size() - 30));
}

TEST_F(RichEditWindowTest, AMeasuredRangeComesBackAsHighAsItsLines)
{
    TRasterDevice Device(800, 1000, clWhite);
    Device.SetPixelsPerInch(300, 300);
    TCanvas Canvas(&Device);
    auto Measured = [&](const std::string& Text) {
        SetText(Text);
        FORMATRANGE Range;
        Range.hdc = &Canvas;
        Range.hdcTarget = &Canvas;
        Range.rc = TRect{0, 0, 1440 * 2, 1440 * 20};
        Range.rcPage = Range.rc;
        Range.chrg = {0, -1};
        // On return rc holds only the height the placed lines used, which is what the lambda
        // reports.
        Send(EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&Range));
        // The layout is released before the next SetText so each measurement starts fresh.
        Send(EM_FORMATRANGE, 0, 0);
        return Range.rc.Height();
    };
    const int One = Measured("one");
    EXPECT_GT(One, 0);
    // Each line's height is rounded up on its own, so three lines may differ from three times one
    // line by a few twips, hence the tolerance of 3.
    EXPECT_NEAR(Measured("one\r\ntwo\r\nthree"), 3 * One, 3); // each line rounded up
}

TEST_F(RichEditWindowTest, ChangesAndSelectionReachTheParentAsTheMaskAllows)
{
    SetText("abc");
    // The event mask starts at 0, so the SetText above raised no EN_CHANGE.
    EXPECT_EQ(Changes, 0);
    Send(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(Changes, 1);
    Select(1, 2);
    // Only keeps the recorded notifications of the given code; the last EN_SELCHANGE carries the
    // new selection, 1 to 2.
    const auto Sel = Only(EN_SELCHANGE);
    ASSERT_FALSE(Sel.empty());
    EXPECT_EQ(Sel.back().Range.cpMin, 1);
    EXPECT_EQ(Sel.back().Range.cpMax, 2);
    EXPECT_EQ(Send(EM_GETEVENTMASK), LRESULT(ENM_CHANGE | ENM_SELCHANGE));
}

TEST_F(RichEditWindowTest, AParentThatRefusesProtectedTextKeepsIt)
{
    SetText("open locked open");
    // Offsets 5 to 11 are the word "locked", which gets the protected effect.
    Select(5, 11);
    CHARFORMAT Locked;
    Locked.dwMask = CFM_PROTECTED;
    Locked.dwEffects = CFE_PROTECTED;
    Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Locked));
    Send(EM_SETEVENTMASK, 0, ENM_PROTECTED);
    // With RefuseProtected set the parent answers EN_PROTECTED by refusing, so the change to
    // offsets 6 to 8, inside the protected word, does not happen.
    RefuseProtected = 1;
    Select(6, 8);
    Send(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("X"));
    EXPECT_EQ(Text(), "open locked open");
    const auto Asked = Only(EN_PROTECTED);
    ASSERT_FALSE(Asked.empty());
    // The notification names the message that tried the change.
    EXPECT_EQ(Asked.back().Msg, UINT(EM_REPLACESEL));
    RefuseProtected = 0;
    Send(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("X"));
    // Once the parent allows it, "oc" at 6 to 8 is replaced by "X".
    EXPECT_EQ(Text(), "open lXked open");
}

TEST_F(RichEditWindowTest, AGrowingTextRequestsItsHeight)
{
    Send(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
    SetText("one");
    // Notes from SetText are cleared so that only requests caused by the growth are counted.
    Notes.clear();
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\r\ntwo\r\nthree"));
    const auto Asked = Only(EN_REQUESTRESIZE);
    ASSERT_FALSE(Asked.empty());
    const int Grown = Asked.back().Rect.Height();
    // EM_REQUESTRESIZE forces another request, which must report the same height as the one the
    // growth caused.
    Send(EM_REQUESTRESIZE);
    ASSERT_GT(Only(EN_REQUESTRESIZE).size(), Asked.size());
    EXPECT_EQ(Only(EN_REQUESTRESIZE).back().Rect.Height(), Grown);
    EXPECT_GT(Grown, 0);
}

TEST_F(RichEditWindowTest, APressOnALinkTellsTheParentTheLinksRange)
{
    // URL detection is turned on before the text is set, so the link is found when the text comes
    // in.
    Send(EM_AUTOURLDETECT, 1);
    Send(EM_SETEVENTMASK, 0, ENM_LINK);
    SetText("see http://example.org/x now");
    TPoint At;
    // EM_POSFROMCHAR takes the TPoint in wParam and the character in lParam; character 8 lies
    // inside the link, and the small offset of the press lands it on that glyph and not on its
    // edge.
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&At), 8);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(At.X + 1, At.Y + 2));
    Send(WM_LBUTTONUP, 0, MakeLParam(At.X + 1, At.Y + 2));
    const auto Links = Only(EN_LINK);
    ASSERT_EQ(Links.size(), 2u);
    EXPECT_EQ(Links[0].Msg, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(Links[1].Msg, UINT(WM_LBUTTONUP));
    // The link runs from 4 to 24, the 20 characters of the address after "see ".
    EXPECT_EQ(Links[0].Range.cpMin, 4);
    EXPECT_EQ(Links[0].Range.cpMax, 24);

    // Beside the link: nothing.
    Notes.clear();
    // Character 1 is inside "see", outside the link, so a press there gives no EN_LINK.
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&At), 1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(At.X + 1, At.Y + 2));
    Send(WM_LBUTTONUP, 0, MakeLParam(At.X + 1, At.Y + 2));
    EXPECT_TRUE(Only(EN_LINK).empty());
}

// An owner callback that answers only the context-menu question: it counts the calls, keeps the
// selection type and range, and returns no menu; the other answers are fixed.
class TMenuCallback final : public TInterfacedObject<IRichEditOleCallback> {
public:
    HRESULT GetNewStorage(IStorage**) override { return E_NOTIMPL; }
    HRESULT GetInPlaceContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**,
                              OLEINPLACEFRAMEINFO*) override
    {
        return E_NOTIMPL;
    }
    HRESULT ShowContainerUI(BOOL) override { return E_NOTIMPL; }
    HRESULT QueryInsertObject(GUID*, IStorage*, LONG) override { return S_OK; }
    HRESULT DeleteObject(IOleObject*) override { return S_OK; }
    HRESULT QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HANDLE) override
    {
        return S_OK;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
    HRESULT GetClipboardData(CHARRANGE*, DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT GetDragDropEffect(BOOL, DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT GetContextMenu(WORD SelType, IOleObject*, CHARRANGE* Range, HMENU* Menu) override
    {
        ++Asked;
        LastType = SelType;
        LastRange = *Range;
        *Menu = 0;
        return S_OK;
    }
    int Asked = 0;
    WORD LastType = 0;
    CHARRANGE LastRange;
};

TEST_F(RichEditWindowTest, ARightReleaseAsksTheCallbackElseSendsTheContextMenuMessage)
{
    int ContextMenus = 0;
    // The window procedure is wrapped so WM_CONTEXTMENU is counted and eaten, and every other
    // message goes on to the previous procedure.
    SetWindowProc(Edit,
                  [Old = GetWindowProc(Edit), &ContextMenus](HWND W, UINT Msg, WPARAM WP,
                                                             LPARAM LP) -> LRESULT {
                      if (Msg == WM_CONTEXTMENU) {
                          ++ContextMenus;
                          return 0;
                      }
                      return CallWindowProc(Old, W, Msg, WP, LP);
                  });
    SetText("some text");
    Select(0, 4);
    // With no OLE callback set, a right-button release sends WM_CONTEXTMENU to the window itself.
    Send(WM_RBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(ContextMenus, 1);

    auto* Callback = new TMenuCallback;
    Callback->AddRef();
    EXPECT_EQ(Send(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(Callback)), 1);
    Send(WM_RBUTTONUP, 0, MakeLParam(5, 5));
    // Once a callback is set it is asked instead, and no further WM_CONTEXTMENU arrives.
    EXPECT_EQ(ContextMenus, 1);
    EXPECT_EQ(Callback->Asked, 1);
    // The selection from 0 to 4 is text of more than one character, so both type bits are set.
    EXPECT_EQ(Callback->LastType, WORD(SEL_TEXT | SEL_MULTICHAR));
    EXPECT_EQ(Callback->LastRange.cpMax, 4);
    // The window holds its own reference until it goes.
    EXPECT_EQ(Callback->RefCount(), 2u);
    DestroyWindow(Edit);
    // Destroying the window drops its reference, leaving only the one this test took.
    EXPECT_EQ(Callback->RefCount(), 1u);
    Callback->Release();
}

TEST_F(RichEditWindowTest, TheObjectInterfaceHasNoObjects)
{
    IRichEditOle* Ole = nullptr;
    ASSERT_EQ(Send(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole)), 1);
    ASSERT_NE(Ole, nullptr);
    EXPECT_EQ(Ole->GetObjectCount(), 0);
    REOBJECT Object;
    // With no objects, index 0 is past the end and is refused.
    EXPECT_EQ(Ole->GetObject(0, &Object, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);
    IUnknown* Unknown = nullptr;
    // QueryInterface adds a reference that the test must release along with the interface itself.
    EXPECT_EQ(Ole->QueryInterface(IID_IRichEditOle, reinterpret_cast<void**>(&Unknown)), S_OK);
    Unknown->Release();
    Ole->Release();
}

TEST_F(RichEditWindowTest, TypingUndoesAndReadOnlyRefusesTheUserButNotTheProgram)
{
    for (char C : std::string("hi there"))
        Send(WM_CHAR, static_cast<unsigned char>(C));
    EXPECT_EQ(Text(), "hi there");
    EXPECT_EQ(Send(EM_CANUNDO), 1);
    // A single undo removes all eight typed characters, so the typing was kept as one undo step.
    Send(EM_UNDO);
    EXPECT_EQ(Text(), "");
    Send(EM_REDO);
    EXPECT_EQ(Text(), "hi there");

    Send(EM_SETREADONLY, 1);
    // Read-only refuses typed input, but EM_REPLACESEL from the program still changes the text.
    Send(WM_CHAR, 'X');
    EXPECT_EQ(Text(), "hi there");
    Send(EM_SETSEL, 0, 0);
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(">"));
    EXPECT_EQ(Text(), ">hi there");
}

TEST_F(RichEditWindowTest, AWithdrawnLibraryFailsToLoadWhileTheOthersStill)
{
    WithdrawModule(RichEdit41LibraryName);
    // A LoadLibrary result below HINSTANCE_ERROR means the load failed.
    EXPECT_LT(LoadLibrary(RichEdit41LibraryName), HINSTANCE_ERROR);
    const HMODULE Other = LoadLibrary(RichEdit20LibraryName);
    EXPECT_GE(Other, HINSTANCE_ERROR);
    FreeLibrary(Other);
    // Publishing the module again makes it loadable once more, as the next load checks.
    PublishModule(RichEdit41LibraryName);
    const HMODULE Back = LoadLibrary(RichEdit41LibraryName);
    EXPECT_GE(Back, HINSTANCE_ERROR);
    FreeLibrary(Back);
}

} // namespace

// A rich edit still alive when the process exits goes with the static objects; revoking its
// drop target then must not touch a registry already destroyed. A child process exits so and
// must end cleanly (the sanitizer build reports a read of freed memory as a failure).
TEST_F(RichEditWindowTest, ARichEditAliveAtExitEndsTheProcessCleanly)
{
    // A negative result means fork failed; in the child the result is 0.
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        Make(RichEditClassName);
        // exit runs the static destructors while the window made just before is still alive.
        std::exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    // The child must have ended normally with status 0; a crash or a sanitizer report gives
    // another status.
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
}
