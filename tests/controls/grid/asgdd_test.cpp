// The grid's drag-and-drop objects on their own: the effects a drop target answers, the drag
// source's steps, the formats a drag offers, the rich-text switch, the reading of foreign
// blocks, and failures of the handlers kept out of the drag loop.
#include "controls/grid/asgdd.h"

#include "platform/rtl/clipformats.h"
#include "platform/ui/shelldata.h"
#include "tests/controls/grid/advgridfixture.h"
#include "tests/controls/grid/blockdataobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Returns its argument unchanged. A literal passed here is read as a C string, so it ends at its
// first zero byte: Bytes("a\0") gives the one-byte block "a" with no terminator.
std::string Bytes(const std::string& S)
{
    return S;
}

// Gives the four native bytes of the column number as a block, the layout the column format is
// read in; a three-byte block is read as no column (-1) further down.
std::string ColumnBlock(std::int32_t Column)
{
    return std::string(reinterpret_cast<const char*>(&Column), sizeof Column);
}

// Records which operation each drop reached.
class TRecordingTarget : public TASGDropTarget {
public:
    // Each entry is "kind:payload", in the order the target reached the overrides, so a test can
    // compare the whole sequence at once.
    std::vector<std::string> Calls;
    // When set, DragMoving clears Allow, and the target is expected to answer DROPEFFECT_NONE to
    // DragOver.
    bool Refuse = false;
    // When set, DropText records its call first and then throws, which is how the test at the end
    // checks that the failure is held back until after the drop.
    bool Throw = false;

protected:
    void DropText(TPoint, const std::string& Text) override
    {
        Calls.push_back("text:" + Text);
        if (Throw)
            throw Exception("drop failed");
    }
    void DropColumn(TPoint, int Column) override
    {
        Calls.push_back("column:" + std::to_string(Column));
    }
    void DropRichText(TPoint, const std::string& RichText) override
    {
        Calls.push_back("rich:" + RichText);
    }
    void DropFiles(TPoint, TStrings* Files) override
    {
        // Records the count and the first name, so it needs at least one file in the list.
        Calls.push_back("files:" + std::to_string(Files->Count()) + ":" + Files->Strings(0));
    }
    void DragMoving(TPoint, bool& Allow, int Formats) override
    {
        // Formats is a bit set of the asgdd Drag* flags; a TSourceDataObject with text and no
        // column gives DragText | DragRichText.
        Calls.push_back("moving:" + std::to_string(Formats));
        if (Refuse)
            Allow = false;
    }
    void DragEntered() override { Calls.push_back("entered"); }
    void DragLeft() override { Calls.push_back("left"); }
};

// Counts every QueryContinueDrag step and keeps each effect GiveFeedback is asked about.
class TRecordingSource : public TASGDropSource {
public:
    int Steps = 0;
    std::vector<DWORD> Feedback;

protected:
    void DragStepped() override { ++Steps; }
    void FeedbackReceived(DWORD Effect) override { Feedback.push_back(Effect); }
};

class AsgddTest : public ::testing::Test {
protected:
    // The rich-text switch is global, so it is turned off after each test, including one that
    // fails while it is on.
    void TearDown() override { asgdd::SetRichTextDrops(false); }

    // DragEnter and Drop with Blocks, with the key state given.
    DWORD EnterAndDrop(TRecordingTarget& Target, IDataObject* Data, DWORD Keys,
                       DWORD Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE)
    {
        // The effect is in and out: it goes in as the allowed effects and comes back as the chosen
        // one. It is reset to Allowed before Drop because DragEnter overwrote it, and Entered
        // keeps DragEnter's answer for the caller.
        DWORD Effect = Allowed;
        EXPECT_EQ(Target.DragEnter(Data, Keys, TPoint{5, 5}, &Effect), S_OK);
        Entered = Effect;
        Effect = Allowed;
        EXPECT_EQ(Target.Drop(Data, Keys, TPoint{5, 5}, &Effect), S_OK);
        return Effect;
    }

    TRecordingApplication App;
    DWORD Entered = 0;
};

TEST_F(AsgddTest, CtrlCopiesAndNoKeyMovesNarrowedToWhatTheDragAllows)
{
    struct TCase {
        DWORD Keys;
        DWORD Allowed;
        DWORD Effect;
    };
    // Control asks for a copy and no key asks for a move, but only within what is allowed: with
    // copy alone allowed a plain drag copies, and with move alone allowed Control still moves.
    const std::vector<TCase> Cases = {
        {MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {MK_LBUTTON, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {MK_LBUTTON | MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
    };
    for (const TCase& Case : Cases) {
        TComPtr<TRecordingTarget> Target(new TRecordingTarget);
        TComPtr<IDataObject> Data(new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("a\0")}}));
        EXPECT_EQ(EnterAndDrop(*Target.Get(), Data.Get(), Case.Keys, Case.Allowed), Case.Effect);
        EXPECT_EQ(Entered, Case.Effect);
        DWORD Over = Case.Allowed;
        // A fresh DragEnter on the same target, so that DragOver answers for a drag it has entered
        // and the key rule is checked there too.
        Target->DragEnter(Data.Get(), Case.Keys, TPoint{}, &Over);
        Over = Case.Allowed;
        EXPECT_EQ(Target->DragOver(Case.Keys, TPoint{}, &Over), S_OK);
        EXPECT_EQ(Over, Case.Effect);
    }
}

TEST_F(AsgddTest, TheSourceDropsOnReleaseCancelsOnEscapeAndStepsEachTime)
{
    TComPtr<TRecordingSource> Source(new TRecordingSource);
    // The first argument is whether Escape is pressed. With the left button still down the drag
    // goes on; once it is up (Control alone) the source drops; Escape cancels even with the button
    // down.
    EXPECT_EQ(Source->QueryContinueDrag(0, MK_LBUTTON), S_OK);
    EXPECT_EQ(Source->QueryContinueDrag(0, MK_CONTROL), DRAGDROP_S_DROP);
    EXPECT_EQ(Source->QueryContinueDrag(1, MK_LBUTTON), DRAGDROP_S_CANCEL);
    // All three calls count as steps, whatever their answer.
    EXPECT_EQ(Source->Steps, 3);
    EXPECT_EQ(Source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(Source->Feedback, std::vector<DWORD>{DROPEFFECT_COPY});
}

TEST_F(AsgddTest, AColumnDragAnswersOnlyForTheColumnFormatThoughItListsTheTextFormats)
{
    // No text, no rich text and column 3; a column of -1 would mean no column format at all.
    TComPtr<IDataObject> Data(new TSourceDataObject("", "", 3));
    std::vector<CLIPFORMAT> Listed;
    TComPtr<IEnumFORMATETC> Enum;
    ASSERT_EQ(Data->EnumFormatEtc(DATADIR_GET, Enum.Put()), S_OK);
    FORMATETC Record;
    while (Enum->Next(1, &Record, nullptr) == S_OK) {
        Listed.push_back(Record.cfFormat);
        // Every format is listed, but only the column format answers QueryGetData, so a target
        // that checks with QueryGetData sees a column drag and nothing else.
        EXPECT_EQ(Data->QueryGetData(&Record) == S_OK,
                  Record.cfFormat == asgdd::GridColumnFormat());
    }
    EXPECT_EQ(Listed,
              (std::vector<CLIPFORMAT>{CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_UNICODETEXT),
                                       asgdd::RichTextFormat(), asgdd::GridColumnFormat()}));
    TEnumFormats Reader(Data.Get());
    EXPECT_EQ(Reader.ReadColumn(), 3);
    EXPECT_EQ(Reader.ReadText(), "");
    // Only the get direction has a format list.
    EXPECT_EQ(Data->EnumFormatEtc(DATADIR_SET, Enum.Put()), E_NOTIMPL);
}

TEST_F(AsgddTest, TheRichTextSwitchDecidesWhatADropReachesAndWhatADragOffers)
{
    // With the switch off a drop reaches DropText even though rich text is offered; with it on,
    // DropRichText is reached instead.
    for (bool On : {false, true}) {
        asgdd::SetRichTextDrops(On);
        TComPtr<TRecordingTarget> Target(new TRecordingTarget);
        TComPtr<IDataObject> Data(
            new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("plain")},
                                  {asgdd::RichTextFormat(), std::string("{\\rtf1 r}\0", 10)}}));
        EnterAndDrop(*Target.Get(), Data.Get(), MK_LBUTTON);
        EXPECT_EQ(Target->Calls,
                  (std::vector<std::string>{"entered", On ? "rich:{\\rtf1 r}" : "text:plain"}));

        TComPtr<IDataObject> Ours(new TSourceDataObject("cell", "", -1));
        FORMATETC Rich{asgdd::RichTextFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // A drag offers rich text only while the switch is on, even when the drag's rich text is
        // empty.
        EXPECT_EQ(Ours->QueryGetData(&Rich) == S_OK, On);
        if (On) {
            // An empty rich text is just its terminator.
            STGMEDIUM Medium;
            ASSERT_EQ(Ours->GetData(&Rich, &Medium), S_OK);
            EXPECT_EQ(GlobalSize(Medium.hGlobal), 1u);
            ReleaseStgMedium(&Medium);
        }
    }
}

TEST_F(AsgddTest, FilesWithTextReachBothOperations)
{
    TComPtr<TRecordingTarget> Target(new TRecordingTarget);
    TComPtr<IDataObject> Data(
        new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("t")},
                              {CLIPFORMAT(CF_HDROP), BuildDropFiles({"/tmp/a.csv"})}}));
    EnterAndDrop(*Target.Get(), Data.Get(), MK_LBUTTON);
    // One drop reaches both handlers, the text first and then the files.
    EXPECT_EQ(Target->Calls, (std::vector<std::string>{"entered", "text:t", "files:1:/tmp/a.csv"}));
}

TEST_F(AsgddTest, ATargetWithAcceptTextOffRefusesATextDrag)
{
    TComPtr<TRecordingTarget> Target(new TRecordingTarget);
    Target->AcceptText = false;
    TComPtr<IDataObject> Data(new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("t")}}));
    // With AcceptText off, both DragEnter and Drop answer DROPEFFECT_NONE, and DropText is never
    // called.
    EXPECT_EQ(EnterAndDrop(*Target.Get(), Data.Get(), MK_LBUTTON), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Entered, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Target->Calls, std::vector<std::string>{"entered"});
}

TEST_F(AsgddTest, DataWithoutAFormatListIsNotAccepted)
{
    TComPtr<TRecordingTarget> Target(new TRecordingTarget);
    TComPtr<TBlockDataObject> Data(
        new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("t")}}, false));
    EXPECT_EQ(EnterAndDrop(*Target.Get(), Data.Get(), MK_LBUTTON), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Target->Calls, std::vector<std::string>{"entered"});
    // Zero fetches over both DragEnter and Drop: a target that gets no format list does not fall
    // back to asking GetData.
    EXPECT_EQ(Data->Fetches, 0);
}

TEST_F(AsgddTest, DragMovingMayRefuseAndLeavingIsTold)
{
    TComPtr<TRecordingTarget> Target(new TRecordingTarget);
    Target->Refuse = true;
    TComPtr<IDataObject> Data(new TSourceDataObject("x", "", -1));
    DWORD Effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target->DragEnter(Data.Get(), MK_LBUTTON, TPoint{}, &Effect);
    Effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target->DragOver(MK_LBUTTON, TPoint{}, &Effect);
    // The refusal in DragMoving turns the answer into DROPEFFECT_NONE, even though the data could
    // be copied or moved.
    EXPECT_EQ(Effect, DWORD(DROPEFFECT_NONE));
    Target->DragLeave();
    EXPECT_EQ(
        Target->Calls,
        (std::vector<std::string>{
            "entered", "moving:" + std::to_string(asgdd::DragText | asgdd::DragRichText), "left"}));
}

TEST_F(AsgddTest, NextForTenGivesTheThreeOrFourRecordsAndSFalse)
{
    // With no column (-1) there are three records (text, wide text, rich text); with column 2 the
    // column format makes four.
    for (int Column : {-1, 2}) {
        TComPtr<IDataObject> Data(new TSourceDataObject("x", "", Column));
        TComPtr<IEnumFORMATETC> Enum;
        ASSERT_EQ(Data->EnumFormatEtc(DATADIR_GET, Enum.Put()), S_OK);
        FORMATETC Records[10];
        ULONG Fetched = 0;
        // Asking for more records than remain fetches what there is and answers S_FALSE.
        EXPECT_EQ(Enum->Next(10, Records, &Fetched), S_FALSE);
        EXPECT_EQ(Fetched, Column == -1 ? 3u : 4u);
        for (ULONG I = 0; I < Fetched; ++I) {
            EXPECT_EQ(Records[I].dwAspect, DWORD(DVASPECT_CONTENT));
            EXPECT_EQ(Records[I].lindex, -1);
            EXPECT_EQ(Records[I].tymed, DWORD(TYMED_HGLOBAL));
        }
        EXPECT_EQ(Enum->Reset(), S_OK);
        // After Reset and Skip(1) the enumerator stands on the second record. The clone starts
        // from that same place, so its first record is the wide text.
        EXPECT_EQ(Enum->Skip(1), S_OK);
        TComPtr<IEnumFORMATETC> Copy;
        ASSERT_EQ(Enum->Clone(Copy.Put()), S_OK);
        EXPECT_EQ(Copy->Next(1, Records, &Fetched), S_OK);
        EXPECT_EQ(Records[0].cfFormat, CLIPFORMAT(CF_UNICODETEXT));
        // Enum is still at the second record, so skipping ten runs past the end and answers
        // S_FALSE; a Next after that fetches nothing.
        EXPECT_EQ(Enum->Skip(10), S_FALSE);
        EXPECT_EQ(Enum->Next(1, Records, &Fetched), S_FALSE);
        EXPECT_EQ(Fetched, 0u);
    }
}

TEST_F(AsgddTest, TheDragsTextTravelsAsBytesAndAsItsCharactersInUtf16)
{
    struct TCase {
        std::string Text;
        std::u16string Wide;
    };
    const std::vector<TCase> Cases = {
        {"a\tb\r\n", u"a\tb\r\n"},
        {"gr\xc3\xbc\xc3\x9f", u"gr\u00fc\u00df"}, // UTF-8
        {"\x80 caf\xe9", u"\u20ac caf\u00e9"},     // Windows-1252
    };
    for (const TCase& Case : Cases) {
        TComPtr<IDataObject> Data(new TSourceDataObject(Case.Text, "", -1));
        FORMATETC Wide{CLIPFORMAT(CF_UNICODETEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM Medium;
        ASSERT_EQ(Data->GetData(&Wide, &Medium), S_OK);
        // Two bytes per UTF-16 unit plus a two-byte terminator: "a\tb\r\n" has five units, so its
        // block is 12 bytes.
        ASSERT_EQ(GlobalSize(Medium.hGlobal), 2 * Case.Wide.size() + 2);
        std::u16string Got(Case.Wide.size(), u'\0');
        std::memcpy(Got.data(), GlobalLock(Medium.hGlobal), 2 * Got.size());
        GlobalUnlock(Medium.hGlobal);
        EXPECT_EQ(Got, Case.Wide);
        ReleaseStgMedium(&Medium);
        TEnumFormats Reader(Data.Get());
        // Reading the text back gives the drag's own bytes, not a conversion of the wide text.
        EXPECT_EQ(Reader.ReadText(), Case.Text);
    }
    TComPtr<IDataObject> Data(new TSourceDataObject("x", "", -1));
    FORMATETC Icon{CLIPFORMAT(CF_TEXT), nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL};
    FORMATETC File{CLIPFORMAT(CF_TEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_FILE};
    STGMEDIUM Medium;
    // Only the content aspect and an HGLOBAL medium are served; any other aspect or medium is
    // refused with DV_E_FORMATETC by each of these calls.
    EXPECT_EQ(Data->QueryGetData(&Icon), DV_E_FORMATETC);
    EXPECT_EQ(Data->GetData(&File, &Medium), DV_E_FORMATETC);
    EXPECT_EQ(Data->GetDataHere(&Icon, &Medium), DV_E_FORMATETC);
    EXPECT_EQ(Data->SetData(&Icon, &Medium, 0), DV_E_FORMATETC);
    EXPECT_EQ(Data->DAdvise(&Icon, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED);
}

TEST_F(AsgddTest, ForeignBlocksAreNeverReadPastTheirEnd)
{
    // The header alone of an 8-bit file list, as the start of the broken file blocks below.
    std::string Header = BuildDropFiles({"/a"}, false).substr(0, sizeof(DROPFILES));
    DROPFILES Far{};
    std::memcpy(&Far, Header.data(), sizeof Far);
    // The list offset points well past the end of a block that is only the header and eight zero
    // bytes.
    Far.pFiles = 1000;
    const std::string FarOffset(reinterpret_cast<const char*>(&Far), sizeof Far);
    struct TCase {
        const char* Name;
        CLIPFORMAT Format;
        std::string Block;
        std::string Text;
        int Column;
        std::vector<std::string> Files;
    };
    // Each block is offered under its one format, and the reader is expected to stop at the
    // block's end: text with no zero is read to the end, a name that runs out or a list with no
    // end gives no files, and a header too short to hold DROPFILES gives no files.
    const std::vector<TCase> Cases = {
        {"text without a zero", CF_TEXT, "abc", "abc", -1, {}},
        {"text up to its zero", CF_TEXT, std::string("ab\0cd", 5), "ab", -1, {}},
        {"a column", asgdd::GridColumnFormat(), ColumnBlock(7), "", 7, {}},
        {"a short column", asgdd::GridColumnFormat(), "\x07\x00\x00", "", -1, {}},
        {"files, wide",
         CF_HDROP,
         BuildDropFiles({"/x/\xc3\xa9.csv", "/y"}),
         "",
         -1,
         {"/x/\xc3\xa9.csv", "/y"}},
        {"files, 8-bit", CF_HDROP, BuildDropFiles({"/z.xls"}, false), "", -1, {"/z.xls"}},
        {"files, offset outside", CF_HDROP, FarOffset + std::string(8, '\0'), "", -1, {}},
        {"files, name runs out", CF_HDROP, Header + "/abc", "", -1, {}},
        {"files, no end of list", CF_HDROP, Header + std::string("/abc\0", 5), "", -1, {}},
        {"files, short header", CF_HDROP, Header.substr(0, 10), "", -1, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComPtr<IDataObject> Data(new TBlockDataObject({{Case.Format, Case.Block}}));
        TEnumFormats Reader(Data.Get());
        EXPECT_EQ(Reader.ReadText(), Case.Text);
        EXPECT_EQ(Reader.ReadColumn(), Case.Column);
        TStringList Files;
        // The stale entry is expected to be gone afterwards in every case, so ReadFiles clears the
        // list even when it reads no files.
        Files.Add("stale");
        EXPECT_EQ(Reader.ReadFiles(&Files), !Case.Files.empty());
        std::vector<std::string> Got;
        for (int I = 0; I < Files.Count(); ++I)
            Got.push_back(Files.Strings(I));
        EXPECT_EQ(Got, Case.Files);
    }
}

TEST_F(AsgddTest, AFailingDropIsReportedOnceAfterTheDrop)
{
    TComPtr<TRecordingTarget> Target(new TRecordingTarget);
    Target->Throw = true;
    TComPtr<IDataObject> Data(new TBlockDataObject({{CLIPFORMAT(CF_TEXT), Bytes("t")}}));
    // The exception does not come out of Drop.
    EXPECT_NO_THROW(EnterAndDrop(*Target.Get(), Data.Get(), MK_LBUTTON));
    // No message is shown while Drop is still running; the failure is queued.
    EXPECT_TRUE(App.Messages.empty()) << "not inside the drag loop";
    App.ProcessMessages();
    // Processing the queue reports the failure once, with the exception's message.
    EXPECT_EQ(App.Messages, std::vector<std::string>{"drop failed"});
}

} // namespace
