// The grid forms place: its stored layout read when its window is first made and written when
// it goes, the core's selection hooks answered by the selection, the published values and owned
// objects through a component stream, the control kinds a grid may turn off and the export
// callbacks.
#include "dataaware/grid/wwdbgrid.h"

#include "dataaware/grid/wwibutton.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/scrollbars.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class WwDBGridTest : public GridTest {};

// The fixture comes from GridTest and adds nothing of its own; Temp, Form, Table, Source and
// PumpEdits used below all come from GridTest.
TEST_F(WwDBGridTest, TheLayoutIsReadOnceAndWrittenWhenTheGridGoes)
{
    const std::string File = Temp.Path() + "grid.ini";
    // Each key is a field name and each value holds width, title and a T/F flag joined by ";;".
    // Qty's escaped title comes back in Selected as "How;;many", so the escaped semicolons do not
    // split the value. Binary mode keeps the CR LF line ends exactly as written.
    std::ofstream(File, std::ios::binary) << "[G]\r\nQty=6;;How%3B%3Bmany;;F\r\nName=9;;Who;;T\r\n";
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetUseTFields(false);
    Grid->IniAttributes()->SetFileName(File);
    Grid->IniAttributes()->SetSectionName("G");
    Grid->IniAttributes()->SetEnabled(true);
    // The file, section and enabled flag are all set before SetParent. The handle is asserted to
    // exist before Selected is checked, so the layout is already read by the time Selected is
    // compared.
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    PumpEdits();
    ASSERT_TRUE(Grid->HandleAllocated());
    // Selected keeps the file's order, Qty before Name, and turns each value into a tab-separated
    // line: name, width, title, flag.
    ASSERT_EQ(Grid->Selected()->Count(), 2);
    EXPECT_EQ(Grid->Selected()->Strings(0), "Qty\t6\tHow;;many\tF");
    EXPECT_EQ(Grid->Selected()->Strings(1), "Name\t9\tWho\tT");

    TStringList Changed;
    Changed.Add("Price\t8\tPrice\tF");
    // Selected is replaced with a single Price entry. After deletion Qty no longer exists in the
    // section, so the stored keys follow the current Selected and keys from the earlier list do
    // not survive.
    Grid->SetSelected(&Changed);
    delete Grid;
    TIniFile Ini(File);
    // "Price\t8\tPrice\tF" is stored with the name as the key and the other fields joined by the
    // delimiter, giving "8;;Price;;F".
    EXPECT_EQ(Ini.ReadString("G", "Price", ""), "8;;Price;;F");
    EXPECT_FALSE(Ini.ValueExists("G", "Qty"));
}

// Going, the grid says nothing of a place it cannot use; the section defaults to the form's name
// and the grid's.
TEST_F(WwDBGridTest, TheGridGoesQuietlyAndNamesItsSection)
{
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetName("Customers");
    Grid->IniAttributes()->SetFormName("MainForm");
    // With no section name set, the form name and grid name are concatenated with no separator:
    // "MainForm" plus "Customers" gives "MainFormCustomers". An explicit section name set
    // afterwards replaces it.
    EXPECT_EQ(Grid->IniAttributes()->SectionName(), "MainFormCustomers");
    Grid->IniAttributes()->SetSectionName("Own");
    EXPECT_EQ(Grid->IniAttributes()->SectionName(), "Own");

    Grid->IniAttributes()->SetSaveToRegistry(true);
    Grid->IniAttributes()->SetEnabled(true);
    // The scripted dialog stands ready to answer OK, so an empty Calls list shows that no dialog
    // was raised at all, not merely that one was answered.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    delete Grid;
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(WwDBGridTest, TheCoreHooksSelect)
{
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    PumpEdits();
    // The hooks are called through a TwwCustomDBGrid pointer, the type the core works with, while
    // the results are read through the grid's own Selection.
    TwwCustomDBGrid* Core = Grid;
    int Asked = 0;
    // The handler only counts calls and leaves its bool arguments untouched, so selection goes
    // ahead as it would with no handler.
    Grid->OnMultiSelectRecord() = [&](TwwCustomDBGrid*, bool, bool&) { ++Asked; };
    Table->First();
    Table->Next();
    // After First and Next the second record is active, so once UpdateRowSelectionFlags refreshes
    // the per-row flags, row 1 is selected and row 0 is not.
    Core->SelectRecord();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Core->IsActiveRowSelected());
    Core->UpdateRowSelectionFlags();
    EXPECT_TRUE(Core->IsRowSelected(1));
    EXPECT_FALSE(Core->IsRowSelected(0));
    Core->UnselectRecord();
    EXPECT_EQ(Grid->Selection()->Count(), 0);
    // The record is selected again so that UnselectAll clears a selection that is not already
    // empty.
    Core->SelectRecord();
    Core->UnselectAll();
    EXPECT_EQ(Grid->Selection()->Count(), 0);
}

TEST_F(WwDBGridTest, ThePublishedGridAndWhatItOwnsRoundTrip)
{
    const TMetaClass* Class = TMetaClass::Of<TwwDBGrid>();
    TwwDBGrid Grid(nullptr);
    // Looking the class up by its name returns the same metaclass, which a form stream relies on
    // to recreate the grid.
    EXPECT_EQ(GetClass("TwwDBGrid"), Class);
    Grid.SetName("Grid");
    auto* Button = new TwwIButton(&Grid);
    Button->SetName("Corner");
    Button->SetParent(&Grid);
    Grid.SetIndicatorButton(Button);
    TStringList Lines;
    // This entry has five fields and a tilde in its title, to check that an extra field and an
    // unusual character survive the stream unchanged.
    Lines.Add("Name\t12\tWho~is it\tT\tPeople");
    Lines.Add("Qty\t6\tHow many\tF");
    Grid.SetSelected(&Lines);
    Grid.SetUseTFields(false);
    Grid.SetFixedCols(1);
    // The options are extended rather than replaced, so only the two additions differ from the
    // published default set.
    Grid.SetOptions(Grid.Options() + TwwDBGridOptions{dgFixedResizable, dgShowFooter});
    Grid.SetMemoAttributes({mGridShow, mViewOnly});
    Grid.SetTitleColor(clYellow);
    Grid.SetBorderStyle(bsNone);
    Grid.SetAnchors({akLeft, akRight});
    Grid.SetGroupFieldName("Name");
    Grid.IniAttributes()->SetFileName("layout.ini");
    Grid.IniAttributes()->SetDelimiter("|");
    Grid.IniAttributes()->SetCheckNewFields(true);
    Grid.Input()->DittoAttributes()->SetShortCutDittoField(0x4000 | 'D');
    Grid.Painter()->LineColors()->SetDataColor(clRed);
    Grid.PaintOptions()->SetAlternatingRowColor(clAqua);
    Grid.Editing()->PictureMasks()->Add("Qty\t###\tT");
    Grid.Layout()->SetTitleLines(2);
    Grid.Constraints()->SetMinWidth(50);
    TwwExportOptions* Export = Grid.ExportOptions();
    Export->SetExportType(wwgetSYLK);
    Export->SetDelimiter(";");
    Export->SetFileName("people.slk");
    Export->SetOptions({esoClipboard, esoShowRecordNo});
    Export->SetTitleName("People");
    Export->SetOutputWidthinTwips(9000);
    Export->SetHTMLBorderWidth(0);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Grid));
    // The indicator button is found again; the indicator colour is not stored.
    TwwDBGrid Fresh(nullptr);
    // IndicatorColor is changed after the round trip but before Fresh is streamed. Fresh still
    // reads icBlack, which shows the property is left out of the stream.
    Grid.SetIndicatorColor(icYellow);
    TStringStream In(TestSupport::ComponentStream(&Grid));
    // ReadComponent fills the existing Fresh instance in place rather than creating a new
    // component.
    In.ReadComponent(&Fresh);
    EXPECT_EQ(Fresh.IndicatorButton(), Fresh.FindComponent("Corner"));
    EXPECT_EQ(Fresh.IndicatorColor(), icBlack);
    EXPECT_EQ(Fresh.Selected()->Strings(0), "Name\t12\tWho~is it\tT\tPeople");
    EXPECT_EQ(Fresh.IniAttributes()->Delimiter(), "|");
    const TwwExportOptions* Read = Fresh.ExportOptions();
    EXPECT_EQ(Read->ExportType(), wwgetSYLK);
    EXPECT_EQ(Read->Delimiter(), ";");
    EXPECT_EQ(Read->FileName(), "people.slk");
    EXPECT_EQ(Read->Options(), (TwwExportSaveOptions{esoClipboard, esoShowRecordNo}));
    EXPECT_EQ(Read->TitleName(), "People");
    EXPECT_EQ(Read->OutputWidthinTwips(), 9000);
    EXPECT_EQ(Read->HTMLBorderWidth(), 0);
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

TEST_F(WwDBGridTest, TheDefaultsAreThePublishedOnes)
{
    TwwDBGrid Grid(nullptr);
    // A set value prints as bracketed, comma-separated member names, so the expected string must
    // list members in the same order the grid gives them.
    EXPECT_EQ(GetPropValue(&Grid, "Options"),
              "[dgEditing,dgTitles,dgIndicator,dgColumnResize,dgColLines,dgRowLines,dgTabs,"
              "dgConfirmDelete,dgCancelOnExit,dgWordWrap]");
    EXPECT_EQ(GetPropValue(&Grid, "MemoAttributes"), "[mSizeable,mWordWrap]");
    EXPECT_EQ(GetPropValue(&Grid, "KeyOptions"), "[dgAllowDelete,dgAllowInsert]");
    EXPECT_EQ(GetPropValue(&Grid, "EditControlOptions"), "[ecoSearchOwnerForm]");
    EXPECT_EQ(GetPropValue(&Grid, "LineStyle"), "glsDynamic");
    EXPECT_EQ(GetPropValue(&Grid, "PadColumnStyle"), "pcsPadHeaderAndData");
    EXPECT_EQ(GetPropValue(&Grid, "DragCursor"), "crDrag");
    EXPECT_EQ(GetPropValue(&Grid, "DragVertOffset"), "15");
    EXPECT_EQ(GetPropValue(&Grid, "FixedCols"), "0");
    EXPECT_EQ(GetPropValue(&Grid, "ParentColor"), "False");
    EXPECT_EQ(Grid.IniAttributes()->Delimiter(), ";;");
    // What a form stores of a fresh grid: nothing beyond its place and the values that are
    // always written.
    const std::string Dump = TestSupport::SafeDump(TestSupport::ComponentStream(&Grid));
    // Each name is searched for with a leading space and a trailing " =", so only a property line
    // matches. On failure the name and the whole dump are printed.
    for (const char* Name : {"Options", "MemoAttributes", "IndicatorButton", "IndicatorColor",
                             "ParentColor", "TabStop", "LineStyle", "RowHeightPercent",
                             "ExportType", "Delimiter", "HTMLBorderWidth", "OutputWidthinTwips"})
        EXPECT_EQ(Dump.find(" " + std::string(Name) + " ="), std::string::npos) << Name << "\n"
                                                                                << Dump;
}

// A grid whose fields name their control kinds.
class TKindsDBGrid : public TwwDBGrid {
public:
    using TwwDBGrid::TwwDBGrid;
    // Kind only forwards to ControlTypeOfField, so the test can ask for a field's kind and
    // parameters directly.
    void Kind(const std::string& FieldName, std::string& Type, std::string& Params)
    {
        ControlTypeOfField(FieldName, Type, Params);
    }
};

TEST_F(WwDBGridTest, CustomControlsCanBeTurnedOff)
{
    TKindsDBGrid Grid(nullptr);
    const char* const Kinds[] = {"CustomEdit", "LookupCombo", "Combo", "RichEdit",
                                 "CheckBox",   "URL-Link",    "Bitmap"};
    for (const char* Kind : Kinds)
        Grid.Editing()->ControlType()->Add(std::string(Kind) + "Field;" + Kind + ";Param");
    // Every kind is checked twice: first with custom controls on, then with
    // ecoDisableCustomControls added.
    for (bool Off : {false, true}) {
        Grid.Editing()->SetEditControlOptions(
            Off ? TwwEditControlOptions{ecoSearchOwnerForm, ecoDisableCustomControls}
                : TwwEditControlOptions{ecoSearchOwnerForm});
        for (const char* Kind : Kinds) {
            SCOPED_TRACE(std::string(Kind) + (Off ? " off" : " on"));
            std::string Type, Params;
            Grid.Kind(std::string(Kind) + "Field", Type, Params);
            // When custom controls are off, the embedded kinds report an empty type, while
            // CheckBox, URL-Link and Bitmap keep their names in both passes.
            const bool Embedded = std::string(Kind) != "CheckBox" &&
                                  std::string(Kind) != "URL-Link" && std::string(Kind) != "Bitmap";
            EXPECT_EQ(Type, Off && Embedded ? "" : Kind);
        }
    }
}

TEST_F(WwDBGridTest, ExportCallbacksAskTheirEvents)
{
    TwwDBGrid Grid(nullptr);
    TField* Qty = Table->FieldByName("Qty");
    bool Accept = true;
    std::string Format = "P0;FG0G";
    // With no handlers assigned, both calls leave Accept and Format exactly as they were passed
    // in.
    Grid.ExportField(Qty, Accept);
    Grid.ExportSYLKFormat(Qty, Format);
    EXPECT_TRUE(Accept);
    EXPECT_EQ(Format, "P0;FG0G");
    Grid.OnExportField = [&](TwwDBGrid* Sender, TField* Field, bool& A) {
        EXPECT_EQ(Sender, &Grid);
        // The handler rejects Qty only, so Accept turns false for this field.
        A = Field != Qty;
    };
    Grid.OnExportSYLKFormat = [&](TwwDBGrid*, TField*, std::string& F) { F = "P1;FF2G"; };
    Grid.ExportField(Qty, Accept);
    Grid.ExportSYLKFormat(Qty, Format);
    EXPECT_FALSE(Accept);
    EXPECT_EQ(Format, "P1;FF2G");
}

// A grid without its vertical bar keeps the bar's range at 0..0 whatever set it.
TEST_F(WwDBGridTest, WithoutItsVerticalBarTheRangeIsNone)
{
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    PumpEdits();
    Grid->Layout()->SetShowVertScrollBar(false);
    // The range is set straight on the window to 0..40, then a repaint is forced; the grid then
    // reports 0..0 again.
    SetScrollRange(Grid->Handle(), SB_VERT, 0, 40, false);
    Grid->Invalidate();
    Grid->Update();
    // Min and Max start at -1 so that a call which left them unwritten could not pass as 0..0.
    int Min = -1;
    int Max = -1;
    ASSERT_TRUE(GetScrollRange(Grid->Handle(), SB_VERT, Min, Max));
    EXPECT_EQ(Min, 0);
    EXPECT_EQ(Max, 0);
}

} // namespace
