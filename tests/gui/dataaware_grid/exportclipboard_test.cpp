// tests/gui/dataaware_grid/exportclipboard_test.cpp: a grid exported to the clipboard on the
// suite's X server, read by xclip as another program reads it: the text, the HTML as text/html
// (the description block's StartHTML to EndHTML) and the SYLK spreadsheet as application/x-sylk
// beside the text.
#include "tests/gui/formfixture.h"

#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/table.h"
#include "platform/ui/clipboard.h"
#include "tests/support/sharedxvfb.h"
#include "tests/support/tempfolder.h"

#include <memory>
#include <string>

// A server of its own: the customers grid of this binary runs beside it on the shared one, and
// a second form mapped there would take that grid's focus away between its click and its check.

namespace {

using guitest::RunTool;

class TExportForm : public TForm {
public:
    explicit TExportForm(TComponent* AOwner) : TForm(AOwner), Grid(new TwwDBGrid(this))
    {
        SetCaption("Export");
        SetClientWidth(400);
        SetClientHeight(200);
        Grid->SetParent(this);
        Grid->SetBounds(8, 8, 384, 184);
    }
    TwwDBGrid* Grid;
};

class WwExportClipboardX11 : public guitest::FormScreenTest<TExportForm> {
protected:
    void SetUp() override
    {
        {
            TDBFile File;
            File.Open(FileName);
            File.Execute("CREATE TABLE cities (Id INTEGER PRIMARY KEY, Name VARCHAR(20))");
            File.Execute("INSERT INTO cities VALUES (1, 'Oslo'), (2, 'Bergen; <Vest>')");
        }
        Cities = std::make_unique<TTable>(nullptr);
        Cities->SetDatabaseName(FileName);
        Cities->SetTableName("cities");
        Cities->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Cities.get());
        guitest::FormScreenTest<TExportForm>::SetUp();
    }
    void TearDown() override
    {
        guitest::FormScreenTest<TExportForm>::TearDown();
        Source.reset();
        Cities.reset();
    }
    TExportForm* MakeForm() override
    {
        auto* Made = new TExportForm(App.get());
        Made->Grid->SetDataSource(Source.get());
        Made->Grid->ExportOptions()->SetOptions({esoClipboard, esoShowHeader});
        return Made;
    }
    std::string Xclip(const std::string& Target)
    {
        const auto Out = RunTool(Display, {"xclip", "-o", "-selection", "clipboard", "-t", Target});
        EXPECT_EQ(Out.Status, 0) << Target;
        return Out.Output;
    }

    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "cities.sqlite";
    std::unique_ptr<TTable> Cities;
    std::unique_ptr<TDataSource> Source;
};

TEST_F(WwExportClipboardX11, XclipReadsTheTextTheHtmlAndTheSylk)
{
    TwwExportOptions* Export = Form->Grid->ExportOptions();
    Export->Save();
    EXPECT_EQ(Xclip("UTF8_STRING"), "Id,Name\r\n1,Oslo\r\n2,Bergen; <Vest>\r\n");

    Export->SetExportType(wwgetHTML);
    Export->Save();
    const std::string Html = Xclip("text/html");
    EXPECT_EQ(Html.rfind("<!--StartFragment-->\r\n<HTML>", 0), 0u) << Html;
    const std::string End = "</HTML>\r\n<!--EndFragment-->";
    ASSERT_GE(Html.size(), End.size());
    EXPECT_EQ(Html.substr(Html.size() - End.size()), End);
    EXPECT_NE(Html.find(">Bergen; &lt;Vest&gt;</TD>"), std::string::npos);

    Export->SetExportType(wwgetSYLK);
    Export->Save();
    EXPECT_NE(Xclip("TARGETS").find("application/x-sylk"), std::string::npos);
    const std::string Sylk = Xclip("application/x-sylk");
    EXPECT_EQ(Sylk.rfind("ID;PRavo 3000;N;E\r\n", 0), 0u);
    EXPECT_NE(Sylk.find("C;K\"Bergen;; <Vest>\"\r\n"), std::string::npos);
    EXPECT_EQ(Sylk.back(), 'E');
    EXPECT_EQ(Xclip("UTF8_STRING"), Sylk) << "the same text beside it";
}

} // namespace
