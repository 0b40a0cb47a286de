// The class library's rich edit: Lines over the window's lines, whole lines however long,
// loading rich text with the plain-text fallback and chunks that keep their line breaks, saving
// through the atomic rewrite, the text and paragraph attributes, find, a re-created window, the
// events and printing.
#include "tests/platform/stdctrls/edittest.h"

#include "platform/loop/ttimer.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/files.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/richeditstrings.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/support/pdftools.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>

namespace {

class RichEditTest : public EditTest {
protected:
    TRichEdit* MakeRich(const std::string& Text = {})
    {
        TRichEdit* Rich = new TRichEdit(Form);
        Rich->SetParent(Form);
        Rich->SetBounds(10, 10, 300, 200);
        Rich->OnChange = [this](TObject*) { ++Changes; };
        Rich->SetText(Text);
        Changes = 0;
        return Rich;
    }
    static void Load(TRichEdit* Rich, const std::string& Bytes)
    {
        TMemoryStream Stream;
        Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        Stream.SetPosition(0);
        Rich->Lines()->LoadFromStream(&Stream);
    }
    static std::string Save(TRichEdit* Rich)
    {
        TMemoryStream Stream;
        Rich->Lines()->SaveToStream(&Stream);
        std::string Bytes(static_cast<std::size_t>(Stream.Size()), '\0');
        Stream.SetPosition(0);
        Stream.ReadBuffer(Bytes.data(), Stream.Size());
        return Bytes;
    }
};

// Hands the window at most Piece bytes a request, so that chunks end where a test wants.
class TSmallPieces : public TConversion {
public:
    static inline int Piece = 5;
    int ConvertReadStream(TStream* Stream, char* Buffer, int BufSize) override
    {
        return TConversion::ConvertReadStream(Stream, Buffer, std::min(BufSize, Piece));
    }
};

struct TConverterScope {
    explicit TConverterScope(TConversionClass Class) : Old(DefaultConverter)
    {
        DefaultConverter = Class;
    }
    ~TConverterScope() { DefaultConverter = Old; }
    TConversionClass Old;
};

} // namespace

TEST_F(RichEditTest, LinesAddInsertDeleteAndPutThroughTheWindow)
{
    TRichEdit* Rich = MakeRich();
    TStrings* Lines = Rich->Lines();
    Lines->Add("one");
    Lines->Add("thr\xC3\xA9\x65");
    Lines->Insert(1, "two");
    EXPECT_EQ(Rich->Text(), "one\r\ntwo\r\nthr\xC3\xA9\x65\r\n");
    EXPECT_EQ(Lines->Count(), 3);
    Lines->SetStrings(0, "ONE");
    Lines->Delete(1);
    EXPECT_EQ(Rich->Text(), "ONE\r\nthr\xC3\xA9\x65\r\n");
    EXPECT_EQ(Lines->Strings(1), "thr\xC3\xA9\x65");
    // After the last line, when it is empty, nothing is inserted.
    Rich->SetText("a\r\n");
    Lines->Insert(5, "x");
    EXPECT_EQ(Rich->Text(), "a\r\n");
    Lines->Clear();
    EXPECT_EQ(Lines->Count(), 0);
}

TEST_F(RichEditTest, ALineLongerThan4096BytesReadsWhole)
{
    TRichEdit* Rich = MakeRich();
    Rich->SetWordWrap(false);
    const std::string Long(5000, 'w');
    Rich->SetText("short\r\n" + Long + "\r\nend");
    ASSERT_EQ(Rich->Lines()->Count(), 3);
    EXPECT_EQ(Rich->Lines()->Strings(1), Long);
    EXPECT_EQ(Rich->Lines()->Text(), "short\r\n" + Long + "\r\nend\r\n");
}

TEST_F(RichEditTest, RichTextLoadsFormattedAndOtherTextAsPlainText)
{
    TRichEdit* Rich = MakeRich();
    Load(Rich, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold}\\par next}");
    EXPECT_EQ(Rich->Lines()->Strings(0), "plain bold");
    Rich->SetSelStart(7);
    Rich->SetSelLength(2);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));

    Load(Rich, "no rich text {\\b here}");
    EXPECT_EQ(Rich->Text(), "no rich text {\\b here}");

    // With PlainText the source itself is the text.
    Rich->SetPlainText(true);
    Load(Rich, "{\\rtf1 x}");
    EXPECT_EQ(Rich->Text(), "{\\rtf1 x}");
}

TEST_F(RichEditTest, ACrEndingAChunkIsCarriedIntoTheNextOne)
{
    TConverterScope Scope(&MakeConversion<TSmallPieces>);
    TRichEdit* Rich = MakeRich();
    Rich->SetPlainText(true);
    struct TCase {
        int Piece;
        std::string Input;
        std::vector<std::string> Lines;
    };
    const std::vector<TCase> Cases = {
        {4, "abc\rdef\rgh", {"abc", "def", "gh"}}, // chunks end at the CR
        {4, "abc\r\ndef", {"abc", "def"}},         // CR LF split between chunks
        {1, "a\r\r\nb\rc\n", {"a", "", "b", "c"}}, // one byte a chunk
        {3, "ab\r", {"ab"}},                       // a CR at the very end
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Input);
        TSmallPieces::Piece = Case.Piece;
        Load(Rich, Case.Input);
        ASSERT_EQ(Rich->Lines()->Count(), static_cast<int>(Case.Lines.size()));
        for (std::size_t I = 0; I < Case.Lines.size(); ++I)
            EXPECT_EQ(Rich->Lines()->Strings(static_cast<int>(I)), Case.Lines[I]);
    }
}

TEST_F(RichEditTest, SavingWritesRichOrPlainTextAndFilesThroughTheAtomicRewrite)
{
    TestSupport::TTempFolder Folder;
    TRichEdit* Rich = MakeRich();
    Load(Rich, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 a {\\i b}\\par c}");
    const std::string Rtf = Save(Rich);
    EXPECT_EQ(Rtf.substr(0, 5), "{\\rtf");
    const std::string File = Folder.Path() + "note.rtf";
    {
        std::ofstream(File) << "old";
    }
    Rich->Lines()->SaveToFile(File);
    Rich->Clear();
    Rich->Lines()->LoadFromFile(File);
    EXPECT_EQ(Rich->Text(), "a b\r\nc");
    Rich->SetSelStart(2);
    Rich->SetSelLength(1);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsItalic));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path()), {}), 1);

    Rich->SetPlainText(true);
    EXPECT_EQ(Save(Rich), "a b\r\nc");
}

TEST_F(RichEditTest, SelectionAttributesSetAndTellWhatTheSelectionShares)
{
    TRichEdit* Rich = MakeRich("alpha beta");
    Rich->SetSelStart(0);
    Rich->SetSelLength(5);
    TTextAttributes* Sel = Rich->SelAttributes();
    Sel->SetStyle(TFontStyles{fsBold, fsUnderline});
    Sel->SetColor(clRed);
    Sel->SetSize(14);
    Sel->SetName("Courier New");
    EXPECT_EQ(Sel->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Sel->Color(), clRed);
    EXPECT_EQ(Sel->Size(), 14);
    EXPECT_EQ(Sel->Name(), "Courier New");
    EXPECT_TRUE(Sel->ConsistentAttributes().Contains(caBold));

    Rich->SetSelLength(10);
    const TConsistentAttributes Shared = Sel->ConsistentAttributes();
    EXPECT_FALSE(Shared.Contains(caBold));
    EXPECT_FALSE(Shared.Contains(caSize));
    EXPECT_TRUE(Shared.Contains(caStrikeOut));

    // Into a font and back.
    TFont Font;
    Rich->SetSelLength(5);
    Font.Assign(Sel);
    EXPECT_EQ(Font.Name(), "Courier New");
    EXPECT_EQ(Font.Size(), 14);
}

TEST_F(RichEditTest, TheControlsFontIsTheDefaultText)
{
    TRichEdit* Rich = MakeRich();
    Rich->Font()->SetName("Times New Roman");
    Rich->Font()->SetSize(16);
    Rich->HandleNeeded();
    EXPECT_EQ(Rich->DefAttributes()->Name(), "Times New Roman");
    EXPECT_EQ(Rich->DefAttributes()->Size(), 16);
    Rich->SetText("typed");
    Rich->SetSelStart(0);
    Rich->SetSelLength(5);
    EXPECT_EQ(Rich->SelAttributes()->Name(), "Times New Roman");
}

TEST_F(RichEditTest, ParagraphAttributesInPoints)
{
    TRichEdit* Rich = MakeRich("para");
    TParaAttributes* P = Rich->Paragraph();
    P->SetAlignment(taCenter);
    P->SetFirstIndent(12);
    P->SetRightIndent(6);
    EXPECT_EQ(P->Alignment(), taCenter);
    EXPECT_EQ(P->FirstIndent(), 12);
    EXPECT_EQ(P->RightIndent(), 6);
    P->SetNumbering(nsBullet);
    EXPECT_EQ(P->Numbering(), nsBullet);
    EXPECT_EQ(P->LeftIndent(), 10);
    P->SetNumbering(nsNone);
    EXPECT_EQ(P->LeftIndent(), 0);
    // A tab set past the count joins the stops.
    P->SetTab(0, 36);
    EXPECT_EQ(P->TabCount(), 1);
    EXPECT_EQ(P->Tab(0), 36);
    P->SetTab(1, 72);
    EXPECT_EQ(P->TabCount(), 2);
    EXPECT_EQ(P->Tab(1), 72);
}

TEST_F(RichEditTest, FindTextWithinARangeWithOptions)
{
    TRichEdit* Rich = MakeRich("Word words word");
    EXPECT_EQ(Rich->FindText("word", 0, 15, {}), 0);
    EXPECT_EQ(Rich->FindText("word", 0, 15, TSearchTypes{stMatchCase}), 5);
    EXPECT_EQ(Rich->FindText("word", 1, 14, TSearchTypes{stWholeWord}), 11);
    EXPECT_EQ(Rich->FindText("word", 12, 3, {}), -1);
}

TEST_F(RichEditTest, ARecreatedWindowKeepsTextAndFormats)
{
    TRichEdit* Rich = MakeRich("keep this");
    Rich->SetSelStart(5);
    Rich->SetSelLength(4);
    Rich->SelAttributes()->SetStyle(TFontStyles{fsItalic});
    Rich->SetModified(true);
    const HWND Before = Rich->Handle();
    Rich->SetHideScrollBars(false);
    Rich->HandleNeeded();
    EXPECT_NE(Rich->Handle(), Before);
    EXPECT_EQ(Rich->Text(), "keep this");
    EXPECT_TRUE(Rich->Modified());
    Rich->SetSelStart(6);
    Rich->SetSelLength(2);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsItalic));
    EXPECT_EQ(GetClassName(Rich->Handle()), Rich->ClassName());
}

TEST_F(RichEditTest, SelectionProtectionAndSizeEventsFire)
{
    TRichEdit* Rich = MakeRich("guarded text");
    int Selections = 0;
    std::vector<TRect> Sizes;
    std::vector<std::pair<int, int>> Asked;
    bool Allow = false;
    Rich->OnSelectionChange = [&](TObject*) { ++Selections; };
    Rich->OnResizeRequest = [&](TObject*, const TRect& R) { Sizes.push_back(R); };
    Rich->OnProtectChange = [&](TObject*, int Start, int End, bool& AllowChange) {
        Asked.emplace_back(Start, End);
        AllowChange = Allow;
    };
    Rich->SetSelStart(0);
    Rich->SetSelLength(7);
    EXPECT_GT(Selections, 0);
    Rich->SelAttributes()->SetProtected(true);
    Rich->SetSelLength(3);
    Rich->SetSelText("X");
    EXPECT_EQ(Rich->Text(), "guarded text");
    ASSERT_FALSE(Asked.empty());
    Allow = true;
    Rich->SetSelText("X");
    EXPECT_EQ(Rich->Text(), "Xrded text");
    Rich->SetSelStart(10);
    Rich->SetSelText("\r\nmore\r\nlines");
    ASSERT_FALSE(Sizes.empty());
    EXPECT_GT(Sizes.back().Height(), 0);
}

TEST_F(RichEditTest, PrintingPutsTheWholeTextOnPagesOnce)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TTempFolder Folder;
    TRichEdit* Rich = MakeRich();
    std::string Text;
    for (int I = 1; I <= 150; ++I)
        Text += "Line number " + std::to_string(I) + "\r\n";
    Rich->SetText(Text);
    Rich->SetPageRect(TRect{150, 150, 2300, 3300});
    Printer()->SetPrinterIndex(0);
    const std::string File = Folder.Path() + "rich.pdf";
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, File);
    Rich->Print("Rich text");
    const std::string Printed = TestSupport::PdfText(File);
    int Pages = 1;
    for (char C : Printed)
        Pages += C == '\f' ? 1 : 0;
    EXPECT_GE(Pages, 3);
    // Every line once, in order.
    std::size_t At = 0;
    for (int I = 1; I <= 150; ++I) {
        const std::string Line = "Line number " + std::to_string(I) + "\n";
        const std::size_t Found = Printed.find(Line, At);
        ASSERT_NE(Found, std::string::npos) << I;
        EXPECT_EQ(Printed.find(Line, Found + 1), std::string::npos) << I;
        At = Found + Line.size();
    }
}

namespace {

// The font a saved text was written in: the face of the font table's first entry and the
// first \fs value.
std::string SavedFont(const std::string& Rtf)
{
    const std::size_t Table = Rtf.find("{\\fonttbl");
    const std::size_t Face = Rtf.find(' ', Rtf.find("\\f0", Table));
    const std::string Name = Rtf.substr(Face + 1, Rtf.find(';', Face) - Face - 1);
    const std::size_t Size = Rtf.find("\\fs", Table);
    return Name + " " +
           Rtf.substr(Size + 3, Rtf.find_first_not_of("0123456789", Size + 3) - Size - 3);
}

} // namespace

// A new rich edit writes every text in one font, the control's: the first text set before its
// window is made is no exception.
TEST_F(RichEditTest, EveryTextSetIsInTheControlsFont)
{
    // The first text goes in before the window is made (the form is not shown yet).
    auto* Hidden = new TForm(&App);
    TRichEdit* Rich = new TRichEdit(Hidden);
    Rich->SetParent(Hidden);
    Rich->SetText("first");
    const std::string First = SavedFont(Save(Rich));
    Rich->SetText("second");
    EXPECT_EQ(SavedFont(Save(Rich)), First);
    EXPECT_EQ(First, Rich->Font()->Name() + " " + std::to_string(Rich->Font()->Size() * 2));
    EXPECT_FALSE(Rich->Modified());
}

// A program's life with a form kept by a static object made before it runs: an application
// object made or not (KEPT_APPLICATION "none"), the form with a rich edit shown and edited, the
// application object freed ("freed") or kept to the end ("kept"), and then, as the process ends,
// the static object frees the form, after the window layer's own statics, made later than it.
// The rich edit asks its window for its text as its window goes.
namespace {

std::unique_ptr<TForm> KeptForm;

} // namespace

TARNWICK_PROCESS_ROLE(RichEditFormKeptPastTheApplication)
{
    const char* Asked = std::getenv("KEPT_APPLICATION");
    const std::string Application_ = Asked != nullptr ? Asked : "freed";
    std::unique_ptr<TEditTestApplication> App;
    if (Application_ != "none")
        App = std::make_unique<TEditTestApplication>();
    KeptForm = std::make_unique<TForm>(nullptr);
    auto* Rich = new TRichEdit(KeptForm.get());
    Rich->SetParent(KeptForm.get());
    Rich->SetText("kept past the application");
    KeptForm->Show();
    if (App)
        PumpEdits();
    if (Rich->Text() != "kept past the application")
        return 1;
    if (Application_ == "kept")
        static_cast<void>(App.release()); // freed by nobody, as a program may leave it
    return 0;
}

// Ending the process frees what outlives the application object as it frees everything else:
// the window layer stays whole until the last window of the process has gone (a freed window
// object was read, as the rich edit's window went). Freed memory is filled, so that reading it
// fails at once.
TEST(RichEditExit, AFormKeptPastTheApplicationEndsTheProcessCleanly)
{
    for (const char* Kept : {"none", "freed", "kept"}) {
        SCOPED_TRACE(Kept);
        const pid_t Child = TestSupport::StartProcessRole(
            "RichEditFormKeptPastTheApplication",
            {"MALLOC_PERTURB_=165", std::string("KEPT_APPLICATION=") + Kept});
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    }
}
