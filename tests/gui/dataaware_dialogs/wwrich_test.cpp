// tests/gui/dataaware_dialogs/wwrich_test.cpp: the rich edit's editor window on the suite's X
// server: F2 on a rich edit bound to a SQLite memo opens it, the typed text is made bold with
// Ctrl+B, saved with Ctrl+S, and the sqlite3 shell gives the field's rich text, in which pandoc
// reads the typed words in bold.
#include "tests/gui/formfixture.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwrich.h"
#include "dataaware/dialogs/wwricheditor.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/stdctrls/speedbutton.h"
#include "tests/interop/dataaware/base/richfieldpeers.h"
#include "tests/support/sharedxvfb.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class TNoteForm : public TForm {
public:
    explicit TNoteForm(TComponent* AOwner) : TForm(AOwner), Note(new TwwDBRichEdit(this))
    {
        SetCaption("Notes");
        SetClientWidth(420);
        SetClientHeight(200);
        Note->SetParent(this);
        Note->SetBounds(10, 10, 400, 180);
    }
    TwwDBRichEdit* Note;
};

// The user's part inside the editor's modal loop: each step acts once the one before it has
// shown its effect; a step that never becomes ready fails the test instead of hanging.
class TModalSteps {
public:
    struct TStep {
        std::function<bool()> Ready;
        std::function<void()> Act;
    };
    explicit TModalSteps(std::vector<TStep> Steps) : FSteps(std::move(Steps))
    {
        Application->OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            if (FNext >= FSteps.size())
                return;
            if (std::chrono::steady_clock::now() > FDeadline)
                throw std::runtime_error("the editor window never showed what a step waits for");
            if (!FSteps[FNext].Ready())
                return;
            FSteps[FNext++].Act();
            FDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        };
    }
    ~TModalSteps() { Application->OnIdle = nullptr; }
    std::size_t Done() const { return FNext; }

private:
    std::vector<TStep> FSteps;
    std::size_t FNext = 0;
    std::chrono::steady_clock::time_point FDeadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
};

class WwRichEditorX11 : public guitest::FormScreenTest<TNoteForm> {
protected:
    WwRichEditorX11() { SharedServer = "xvfb"; }
    void SetUp() override
    {
        {
            TDBFile File;
            File.Open(FileName);
            File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Body MEMO)");
            File.Execute("INSERT INTO notes VALUES (1, '{\\rtf1\\ansi{\\fonttbl{\\f0 "
                         "Arial;}}\\f0\\fs20 note\\par}')");
        }
        Notes = std::make_unique<TwwTable>(nullptr);
        Notes->SetDatabaseName(FileName);
        Notes->SetTableName("notes");
        Notes->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Notes.get());
        InstallRichEditorWindow();
        guitest::FormScreenTest<TNoteForm>::SetUp();
    }
    void TearDown() override
    {
        guitest::FormScreenTest<TNoteForm>::TearDown();
        InstallRichEditorHook({});
        Source.reset();
        Notes.reset();
    }
    TNoteForm* MakeForm() override
    {
        auto* Made = new TNoteForm(App.get());
        Made->Note->SetDataField("Body");
        Made->Note->SetDataSource(Source.get());
        return Made;
    }
    TwwRichEditForm* Editor() const
    {
        return dynamic_cast<TwwRichEditForm*>(Form->Note->EditorForm());
    }
    void Key(const std::string& Name)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Name}).Status, 0);
    }

    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "notes.sqlite";
    std::unique_ptr<TwwTable> Notes;
    std::unique_ptr<TDataSource> Source;
};

TEST_F(WwRichEditorX11, F2OpensTheEditorAndTheBoldTypedTextReachesTheField)
{
    ClickAt(Form->Note, TPoint{20, 10});
    ASSERT_TRUE(PumpUntil([&] { return Form->Note->Focused(); }));
    auto Shown = [&] { return Editor() != nullptr && Editor()->Visible(); };
    auto Text = [&] { return Editor()->RichEdit1()->Text(); };
    TModalSteps Steps({
        {Shown,
         [&] {
             Editor()->RichEdit1()->SetSelStart(0);
             ASSERT_EQ(RunTool(Display, {"xdotool", "type", "--delay", "5", "Bold words "}).Status,
                       0);
         }},
        {[&] { return Text().find("Bold words ") != std::string::npos; },
         [&] {
             // The typed words selected, then made bold.
             Editor()->RichEdit1()->SetSelStart(0);
             Editor()->RichEdit1()->SetSelLength(10);
             Key("ctrl+b");
         }},
        {[&] { return Editor()->BoldButton->Down(); }, [&] { Key("ctrl+s"); }},
    });
    Key("F2");
    ASSERT_TRUE(PumpUntil([&] { return Steps.Done() == 3 && Editor() == nullptr; }));
    Notes->Post();

    std::string Markdown;
    ASSERT_NO_FATAL_FAILURE(DBInterop::ReadRichFieldAsMarkdown(
        FileName, "SELECT Body FROM notes WHERE Id = 1", Folder.Path(), Markdown));
    EXPECT_NE(Markdown.find("**Bold words**"), std::string::npos) << Markdown;
    EXPECT_NE(Markdown.find("note"), std::string::npos) << Markdown;
}

} // namespace
