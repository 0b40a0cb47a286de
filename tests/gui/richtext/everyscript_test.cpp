// tests/gui/richtext/everyscript_test.cpp: what a user does with text in every script, on a
// private X server with the machine's fonts: a memo, a grid cell and the rich edit typed by
// xdotool with Latin, Arabic and Hebrew, clicked beyond their ends, Home, End and the arrows;
// Thai and Khmer paragraphs resized, their lines starting only where the line-breaking rules
// let them; abiword's document with merged cells and a numbered list and pandoc's with a table
// and numbered lists loaded, saved, reloaded and read back by abiword. With TARNWICK_SHOT_DIR set,
// the window's pictures are left there.
#include "tests/gui/formfixture.h"

#include "platform/gfx/linebreaks.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/process.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/messages.h"
#include "tests/support/linebreaktexts.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

const std::string Fixtures = std::string(TARNWICK_FIXTURES) + "/richtext/";
const std::string Mixed = "Hello \u0645\u0631\u062d\u0628\u0627 \u05e9\u05dc\u05d5\u05dd";

class TScriptsForm : public TForm {
public:
    explicit TScriptsForm(TComponent* AOwner)
        : TForm(AOwner), Memo(new TMemo(this)), Grid(new TStringGrid(this)),
          Rich(new TRichEdit(this))
    {
        SetCaption("Every script");
        SetClientWidth(640);
        SetClientHeight(420);
        Memo->SetParent(this);
        Memo->SetBounds(10, 10, 300, 150);
        Grid->SetParent(this);
        Grid->SetBounds(320, 10, 310, 150);
        Grid->SetColCount(2);
        Grid->SetRowCount(3);
        Grid->SetColWidths(1, 240);
        TGridOptions Options = Grid->Options();
        Options.Include(goEditing);
        Grid->SetOptions(Options);
        Rich->SetParent(this);
        Rich->SetBounds(10, 170, 620, 240);
    }
    TMemo* Memo;
    TStringGrid* Grid;
    TRichEdit* Rich;
};

class EveryScriptX11 : public guitest::FormScreenTest<TScriptsForm> {
protected:
    TScriptsForm* MakeForm() override { return new TScriptsForm(App.get()); }

    void Shot(const std::string& Name)
    {
        const char* Dir = std::getenv("TARNWICK_SHOT_DIR");
        if (Dir == nullptr)
            return;
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        std::ofstream(std::string(Dir) + "/" + Name + ".png", std::ios::binary)
            << WritePng(Screenshot());
    }
    static int SelStart(TWinControl* Control)
    {
        DWORD Start = 0, End = 0;
        SendMessage(Control->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                    reinterpret_cast<LPARAM>(&End));
        return static_cast<int>(End);
    }
    // The first line's middle height, beyond the right end of its text.
    static TPoint BeyondTheEnd(TWinControl* Control)
    {
        return TPoint{Control->ClientWidth() - 12, 8};
    }
    // Where each line of an edit starts (EM_LINEINDEX), line by line.
    static std::vector<std::size_t> LineStarts(TWinControl* Control)
    {
        std::vector<std::size_t> Starts;
        const auto Count = SendMessage(Control->Handle(), EM_GETLINECOUNT, 0, 0);
        for (LRESULT I = 0; I < Count; ++I)
            Starts.push_back(
                static_cast<std::size_t>(SendMessage(Control->Handle(), EM_LINEINDEX, I, 0)));
        return Starts;
    }
};

} // namespace

TEST_F(EveryScriptX11, MixedLinesTypedAndClickedBeyondTheirEndsTypeOnAtTheEnd)
{
    // The memo: typed, a click right of the line, "x" goes after the Hebrew, where the caret is.
    ClickAt(Form->Memo, TPoint{20, 8});
    ASSERT_TRUE(PumpUntil([&] { return Form->Memo->Focused(); }));
    Type(Mixed);
    ASSERT_TRUE(PumpUntil([&] { return Form->Memo->Text() == Mixed; })) << Form->Memo->Text();
    Keys({"Home"});
    ASSERT_TRUE(PumpUntil([&] { return SelStart(Form->Memo) == 0; }));
    ClickAt(Form->Memo, BeyondTheEnd(Form->Memo));
    ASSERT_TRUE(PumpUntil([&] { return SelStart(Form->Memo) == static_cast<int>(Mixed.size()); }))
        << SelStart(Form->Memo);
    const auto XOf = [&](std::size_t Pos) {
        return static_cast<int>(
            static_cast<short>(LoWord(SendMessage(Form->Memo->Handle(), EM_POSFROMCHAR, Pos, 0))));
    };
    const int End = GetCaretState().Pos.X;
    Type("x");
    ASSERT_TRUE(PumpUntil([&] { return Form->Memo->Text() == Mixed + "x"; })) << Form->Memo->Text();
    // That caret stood at the line's right end: right of every other place of the line (the
    // places before the line's characters, as EM_POSFROMCHAR gives them).
    for (std::size_t Pos = 0; Pos < Mixed.size(); ++Pos)
        EXPECT_LT(XOf(Pos), End) << Pos;
    // Home and End go to the stored ends; Left from the end goes one place left.
    Keys({"Home"});
    ASSERT_TRUE(PumpUntil([&] { return SelStart(Form->Memo) == 0; }));
    Keys({"End"});
    ASSERT_TRUE(
        PumpUntil([&] { return SelStart(Form->Memo) == static_cast<int>(Mixed.size()) + 1; }));
    const int AtEnd = GetCaretState().Pos.X;
    Keys({"Left"});
    ASSERT_TRUE(PumpUntil([&] { return GetCaretState().Pos.X < AtEnd; }));
    Shot("memo");

    // The grid's editor: the same in a cell.
    const TRect Cell = Form->Grid->CellRect(1, 1);
    ClickAt(Form->Grid, TPoint{Cell.Left + 5, Cell.Top + 5});
    ClickAt(Form->Grid, TPoint{Cell.Left + 5, Cell.Top + 5});
    Keys({"F2"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Grid->EditorMode(); }));
    Type(Mixed);
    ASSERT_TRUE(PumpUntil([&] { return Form->Grid->Cells(1, 1) == Mixed; }))
        << Form->Grid->Cells(1, 1);
    Keys({"Home"});
    ClickAt(Form->Grid, TPoint{Cell.Right - 8, Cell.Top + Cell.Height() / 2});
    Type("x");
    ASSERT_TRUE(PumpUntil([&] { return Form->Grid->Cells(1, 1) == Mixed + "x"; }))
        << Form->Grid->Cells(1, 1);
    Keys({"Return"});
    Shot("grid");

    // The rich edit.
    ClickAt(Form->Rich, TPoint{20, 8});
    ASSERT_TRUE(PumpUntil([&] { return Form->Rich->Focused(); }));
    Type(Mixed);
    ASSERT_TRUE(PumpUntil([&] { return Form->Rich->Text() == Mixed; })) << Form->Rich->Text();
    Keys({"Home"});
    ClickAt(Form->Rich, BeyondTheEnd(Form->Rich));
    ASSERT_TRUE(PumpUntil([&] { return SelStart(Form->Rich) == static_cast<int>(Mixed.size()); }))
        << SelStart(Form->Rich);
    Type("x");
    ASSERT_TRUE(PumpUntil([&] { return Form->Rich->Text() == Mixed + "x"; })) << Form->Rich->Text();
    Shot("rich");
}

TEST_F(EveryScriptX11, ThaiAndKhmerParagraphsResizedBreakBetweenWords)
{
    for (const TBreakSample& Sample : BreakSamples) {
        const std::string Text = BreakSampleText(Sample);
        const std::set<std::size_t> Permitted = PermittedStarts(Sample);
        const std::vector<std::size_t> Breaks = TLineBreaks(Text).Positions();
        for (TCustomMemo* Edit :
             {static_cast<TCustomMemo*>(Form->Memo), static_cast<TCustomMemo*>(Form->Rich)}) {
            Edit->SetText(Text);
            for (int Width : {300, 220, 160, 110, 80}) {
                Edit->SetWidth(Width);
                ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
                const std::vector<std::size_t> Starts = LineStarts(Edit);
                for (std::size_t L = 1; L < Starts.size(); ++L)
                    EXPECT_TRUE(StartsRightly(Permitted, Breaks, Starts[L - 1], Starts[L]))
                        << Sample.Name << " in " << Edit->ClassName() << " " << Width
                        << " wide: a line starts with \"" << Text.substr(Starts[L]) << "\"";
                if (Width == 110)
                    Shot(std::string(Sample.Name) + "-" + Edit->ClassName());
            }
            Edit->SetWidth(Edit == Form->Memo ? 300 : 620);
        }
    }
}

TEST_F(EveryScriptX11, AbiwordsAndPandocsDocumentsLoadSaveAndReloadAlike)
{
    const TestSupport::TTempFolder Folder;
    const std::string Dir = Folder.Path();
    TestSupport::WriteAll(Dir + "merged.html", TestSupport::ReadAll(Fixtures + "merged.html"));
    const auto Run = [&](const std::vector<std::string>& Argv) {
        TSpawnOptions Options;
        Options.Argv = Argv;
        Options.Directory = Dir;
        std::string Output;
        EXPECT_TRUE(RunProcessOutput(Options, Output, 120000, 16 << 20)) << Argv[0] << Output;
    };
    // abiword's text of a file: its lines that hold more than blanks.
    const auto AbiwordText = [&](const std::string& Name) {
        Run({"abiword", "--to=txt", Name, "-o", Name + ".txt"});
        std::istringstream In(TestSupport::ReadAll(Dir + Name + ".txt"));
        std::string Text, Line;
        while (std::getline(In, Line))
            if (Line.find_first_not_of(" \t\r") != std::string::npos)
                Text += Line + "\n";
        return Text;
    };
    Run({"abiword", "--to=rtf", "merged.html", "-o", "merged.rtf"});
    Run({"pandoc", "-s", "-f", "markdown", "-t", "rtf", Fixtures + "report.md", "-o",
         "pandoc.rtf"});
    for (const std::string Name : {"merged", "pandoc"}) {
        SCOPED_TRACE(Name);
        Form->Rich->Lines()->LoadFromFile(Dir + Name + ".rtf");
        const std::string Loaded = Form->Rich->Text();
        EXPECT_NE(Loaded.find("First step"), std::string::npos) << Loaded;
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        Shot(Name);
        Form->Rich->Lines()->SaveToFile(Dir + Name + "-saved.rtf");
        Form->Rich->Lines()->Clear();
        Form->Rich->Lines()->LoadFromFile(Dir + Name + "-saved.rtf");
        EXPECT_EQ(Form->Rich->Text(), Loaded);
        EXPECT_EQ(AbiwordText(Name + "-saved.rtf"), AbiwordText(Name + ".rtf"));
        Shot(Name + "-reloaded");
    }
    // abiword's merged cells and its list stay merges and a list.
    const std::string Saved = TestSupport::ReadAll(Dir + "merged-saved.rtf");
    for (const char* Control : {"\\clvmgf", "\\clvmrg", "\\listtext", "\\ls"})
        EXPECT_NE(Saved.find(Control), std::string::npos) << Control;
    // Its items' numbers, worked out from the list, in their list texts.
    for (const char* Number : {" 1.\\tab}", " 2.\\tab}", " 3.\\tab}"})
        EXPECT_NE(Saved.find(Number), std::string::npos) << Number;
}

namespace {

// The list numbers the rich edit draws, top down: its text formatted onto a recorded page.
std::vector<std::string> DrawnNumbers(TRichEdit* Rich)
{
    TRecordingDevice Device(800, 2000);
    TCanvas Canvas(&Device);
    FORMATRANGE Range;
    Range.hdc = &Canvas;
    Range.hdcTarget = &Canvas;
    Range.rc = TRect{0, 0, 1440 * 8, 1440 * 20};
    Range.rcPage = Range.rc;
    Range.chrg = {0, -1};
    SendMessage(Rich->Handle(), EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range));
    SendMessage(Rich->Handle(), EM_FORMATRANGE, 0, 0);
    std::vector<std::string> Numbers;
    for (const auto& Call : Device.Calls()) {
        const std::string& Text = Call.DeviceText.Text;
        if (Call.Name == "TextOut" && Text.size() >= 2 && Text.back() == '.' &&
            Text.find_first_not_of("0123456789") == Text.size() - 1)
            Numbers.push_back(Text);
    }
    return Numbers;
}

// The list texts a saved file gives its items' numbers, in order.
std::vector<std::string> ListTexts(const std::string& Rtf)
{
    std::vector<std::string> Numbers;
    for (std::size_t I = Rtf.find("{\\listtext"); I != std::string::npos;
         I = Rtf.find("{\\listtext", I + 1)) {
        const std::size_t Blank = Rtf.find(' ', I), End = Rtf.find("\\tab}", I);
        Numbers.push_back(Rtf.substr(Blank + 1, End - Blank - 1));
    }
    return Numbers;
}

} // namespace

// Enter typed at the end of the first item of abiword's list of three makes a fourth: the
// items are numbered 1 to 4 on the screen and in the saved file, and undo brings back 1 to 3.
TEST_F(EveryScriptX11, AnItemTypedIntoAListRenumbersIt)
{
    const TestSupport::TTempFolder Folder;
    const std::string Dir = Folder.Path();
    TestSupport::WriteAll(Dir + "merged.html", TestSupport::ReadAll(Fixtures + "merged.html"));
    TSpawnOptions Options;
    Options.Argv = {"abiword", "--to=rtf", "merged.html", "-o", "merged.rtf"};
    Options.Directory = Dir;
    std::string Output;
    ASSERT_TRUE(RunProcessOutput(Options, Output, 120000, 16 << 20)) << Output;
    Form->Rich->Lines()->LoadFromFile(Dir + "merged.rtf");
    const std::string Loaded = Form->Rich->Text();
    EXPECT_EQ(DrawnNumbers(Form->Rich), (std::vector<std::string>{"1.", "2.", "3."}));
    // The end of the first item, counting each line end as one position.
    std::string Shown = Loaded.substr(0, Loaded.find("First step") + 10);
    const auto Ends = std::count(Shown.begin(), Shown.end(), '\n');
    const auto End = static_cast<WPARAM>(Shown.size() - static_cast<std::size_t>(Ends));
    ClickAt(Form->Rich, TPoint{20, 8});
    ASSERT_TRUE(PumpUntil([&] { return Form->Rich->Focused(); }));
    SendMessage(Form->Rich->Handle(), EM_SETSEL, End, static_cast<LPARAM>(End));
    Keys({"Return"});
    Type("Inserted step");
    ASSERT_TRUE(PumpUntil([&] {
        return Form->Rich->Text().find("Inserted step") != std::string::npos;
    })) << Form->Rich->Text();
    Shot("list-typed");
    EXPECT_EQ(DrawnNumbers(Form->Rich), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    Form->Rich->Lines()->SaveToFile(Dir + "typed.rtf");
    EXPECT_EQ(ListTexts(TestSupport::ReadAll(Dir + "typed.rtf")),
              (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    for (int Tries = 0; Tries < 20 && Form->Rich->Text() != Loaded; ++Tries) {
        Keys({"ctrl+z"});
        PumpUntil([&] { return Form->Rich->Text() == Loaded; });
    }
    EXPECT_EQ(Form->Rich->Text(), Loaded);
    EXPECT_EQ(DrawnNumbers(Form->Rich), (std::vector<std::string>{"1.", "2.", "3."}));
    Form->Rich->Lines()->SaveToFile(Dir + "undone.rtf");
    EXPECT_EQ(ListTexts(TestSupport::ReadAll(Dir + "undone.rtf")),
              (std::vector<std::string>{"1.", "2.", "3."}));
}
