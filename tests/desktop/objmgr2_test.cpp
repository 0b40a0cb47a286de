/*
 * Tests TObjMgr, which loads and saves published properties of components on its owner form
 * through registry strings, one line per property: component, property, key, value name, then a
 * default and more fields. The fixture builds a form named frmMain owning a TStateProbe named
 * Probe and the store. Lines replaces the store's lines before LoadFromRegistry or SaveToRegistry,
 * while Stored and Put read and seed registry strings directly. Cases cover defaults on a first
 * start, round trips, bad stored values, the text form of each property kind, colour and cursor
 * identifiers or numbers, empty keys, skipped lines, an owner that is not a form, and copying
 * assigned lines.
 */
#include "desktop/objmgr2.h"

#include "platform/forms/form.h"
#include "platform/gfx/color.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "tests/support/productkey.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using TestSupport::ProductKey;

namespace {

// A component with a property of each kind the store knows.
class TStateProbe : public TComponent {
public:
    using TComponent::TComponent;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }
    char Letter() const { return FLetter; }
    void SetLetter(char Value) { FLetter = Value; }
    std::string Text() const { return FText; }
    void SetText(const std::string& Value) { FText = Value; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool Value) { FFlag = Value; }

private:
    // These starting values are what the load tests reset to or expect left alone.
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    int FCount = 0;
    char FLetter = 'a';
    std::string FText;
    bool FFlag = false;
};

// Registers the six properties at static initialisation; Color and Cursor are named as TColor and
// TCursor, and EachKindHasItsTextForm expects them saved as identifiers such as clRed and
// crHourGlass.
const bool ProbePublished = [] {
    TPublished<TStateProbe>()
        .Property("Color", &TStateProbe::Color, &TStateProbe::SetColor, "TColor")
        .Property("Cursor", &TStateProbe::Cursor, &TStateProbe::SetCursor, "TCursor")
        .Property("Count", &TStateProbe::Count, &TStateProbe::SetCount)
        .Property("Letter", &TStateProbe::Letter, &TStateProbe::SetLetter)
        .Property("Text", &TStateProbe::Text, &TStateProbe::SetText)
        .Property("Flag", &TStateProbe::Flag, &TStateProbe::SetFlag);
    return true;
}();

class TStoreApplication : public TApplication {
public:
    TStoreApplication() : TApplication(nullptr) { Application = this; }
};

class ObjMgrTest : public TestSupport::TempFolderTest {
protected:
    // TARNWICK_REGISTRY is set to this test's own folder before any TRegistry is made and removed
    // after the form is freed; the expectations of an empty store rest on that per-test folder.
    void SetUp() override
    {
        (void)ProbePublished;
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
        // The probe and the store are both owned by the form, so deleting Form in TearDown frees
        // all three.
        Form = new TForm(nullptr);
        Form->SetName("frmMain");
        Probe = new TStateProbe(Form);
        Probe->SetName("Probe");
        Store = new TObjMgr(Form);
    }
    void TearDown() override
    {
        delete Form;
        ::unsetenv("TARNWICK_REGISTRY");
    }
    void Lines(const std::vector<std::string>& Items)
    {
        // Clears first, so each call defines the store's whole set of lines.
        Store->Items()->Clear();
        for (const std::string& Item : Items)
            Store->Items()->Add(Item);
    }
    // Gives "<missing>" when the key or the value is absent, so an absent value and an empty one
    // can be told apart.
    std::string Stored(const std::string& Key, const std::string& Name)
    {
        TRegistry Registry;
        if (!Registry.OpenKeyReadOnly(Key) || !Registry.ValueExists(Name))
            return "<missing>";
        return Registry.ReadString(Name);
    }
    void Put(const std::string& Key, const std::string& Name, const std::string& Value)
    {
        TRegistry Registry;
        // Passing true creates the key when it does not exist.
        ASSERT_TRUE(Registry.OpenKey(Key, true));
        Registry.WriteString(Name, Value);
    }

    TStoreApplication App;
    TForm* Form = nullptr;
    TStateProbe* Probe = nullptr;
    TObjMgr* Store = nullptr;
};

// Top and Left default to 10, Width to 640 and Height to 440 when nothing is stored.
const std::vector<std::string> MainWindowLines = {
    "frmMain;Top;" + ProductKey + ";FormTop;10;1",
    "frmMain;Left;" + ProductKey + ";FormLeft;10;1",
    "frmMain;Width;" + ProductKey + ";FormWidth;640;1",
    "frmMain;Height;" + ProductKey + ";FormHeight;440;1",
};

TEST_F(ObjMgrTest, AFirstStartGivesTheDefaultsWithoutMakingAKey)
{
    // These bounds give way to the defaults since nothing is stored yet, and loading must create
    // neither ProductKey nor even Software.
    Form->SetBounds(100, 200, 300, 250);
    Lines(MainWindowLines);
    Store->LoadFromRegistry();
    EXPECT_EQ(Form->Top(), 10);
    EXPECT_EQ(Form->Left(), 10);
    EXPECT_EQ(Form->Width(), 640);
    EXPECT_EQ(Form->Height(), 440);
    TRegistry Registry;
    EXPECT_FALSE(Registry.KeyExists(ProductKey));
    EXPECT_FALSE(Registry.KeyExists("Software"));
}

TEST_F(ObjMgrTest, SavingWritesDecimalTextsThatLoadBack)
{
    Lines(MainWindowLines);
    // A negative Left is saved as "-8" and comes back as -8.
    Form->SetBounds(-8, 33, 700, 500);
    Store->SaveToRegistry();
    EXPECT_EQ(Stored(ProductKey, "FormLeft"), "-8");
    EXPECT_EQ(Stored(ProductKey, "FormTop"), "33");
    EXPECT_EQ(Stored(ProductKey, "FormWidth"), "700");
    EXPECT_EQ(Stored(ProductKey, "FormHeight"), "500");
    Form->SetBounds(0, 0, 10, 10);
    Store->LoadFromRegistry();
    EXPECT_EQ(Form->Left(), -8);
    EXPECT_EQ(Form->Top(), 33);
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 500);
}

TEST_F(ObjMgrTest, ABadStoredValueLeavesThePropertyAndTheOtherLinesGoOn)
{
    Lines(MainWindowLines);
    // FormWidth holds text that is no number and FormHeight an integer, not a string: both leave
    // 321 and 123 in place, while FormLeft loads -8 and FormTop, absent, takes its default 10.
    Put(ProductKey, "FormWidth", "wide");
    Put(ProductKey, "FormLeft", "-8");
    {
        TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey(ProductKey, false));
        Registry.WriteInteger("FormHeight", 999); // not a string: the read fails, no default
    }
    Form->SetBounds(5, 6, 321, 123);
    Store->LoadFromRegistry();
    EXPECT_EQ(Form->Width(), 321);
    EXPECT_EQ(Form->Height(), 123);
    EXPECT_EQ(Form->Left(), -8);
    EXPECT_EQ(Form->Top(), 10);
}

TEST_F(ObjMgrTest, EachKindHasItsTextForm)
{
    struct TCase {
        std::string Property;
        std::function<void()> Set;
        std::string Saved;
    };
    // 0x123456 names no colour and saves as its decimal 1193046; a bool saves as an empty string,
    // which Stored tells apart from a missing value.
    const std::vector<TCase> Cases = {
        {"Color", [this] { Probe->SetColor(clRed); }, "clRed"},
        {"Color", [this] { Probe->SetColor(0x123456); }, "1193046"},
        {"Cursor", [this] { Probe->SetCursor(crHourGlass); }, "crHourGlass"},
        {"Count", [this] { Probe->SetCount(-42); }, "-42"},
        {"Letter", [this] { Probe->SetLetter('Q'); }, "Q"},
        {"Text", [this] { Probe->SetText("caf\xC3\xA9; x"); }, "caf\xC3\xA9; x"},
        {"Flag", [this] { Probe->SetFlag(true); }, ""},
    };
    for (const TCase& Case : Cases) {
        // Four fields only: no default.
        Lines({"Probe;" + Case.Property + ";Software\\Probe;Value"});
        Case.Set();
        Store->SaveToRegistry();
        EXPECT_EQ(Stored("Software\\Probe", "Value"), Case.Saved) << Case.Property;
    }
}

TEST_F(ObjMgrTest, ColoursAndCursorsLoadFromIdentifiersOrNumbers)
{
    struct TCase {
        std::string Property;
        std::string Text;
        int Expected;
    };
    // 255 and $0000FF both give clRed, -11 gives crHourGlass, and $10 is read as hexadecimal, 16,
    // for a plain integer.
    const std::vector<TCase> Cases = {
        {"Color", "clRed", clRed},
        {"Color", "255", clRed},
        {"Color", "$0000FF", clRed},
        {"Cursor", "crHourGlass", crHourGlass},
        {"Cursor", "-11", crHourGlass},
        {"Count", "$10", 16},
        {"Count", "17", 17},
    };
    for (const TCase& Case : Cases) {
        // Reset before each case so a value left by the previous case cannot pass for a load.
        Probe->SetColor(clBtnFace);
        Probe->SetCursor(crDefault);
        Probe->SetCount(0);
        Put("Software\\Probe", "Value", Case.Text);
        // Spaces around the names, the lowercase "probe" and extra fields after an empty fifth one
        // still match Probe's property.
        Lines({" probe ; " + Case.Property + " ;Software\\Probe;Value;;extra;fields"});
        Store->LoadFromRegistry();
        const int Got = Case.Property == "Color"    ? Probe->Color()
                        : Case.Property == "Cursor" ? Probe->Cursor()
                                                    : Probe->Count();
        EXPECT_EQ(Got, Case.Expected) << Case.Property << " " << Case.Text;
    }
}

TEST_F(ObjMgrTest, OtherKindsLoadNothingAndEmptyTextsLeaveIntegers)
{
    // Flag and Letter load nothing even from stored text, and an empty text leaves Count at 5.
    Put("Software\\Probe", "Flag", "True");
    Put("Software\\Probe", "Count", "");
    Put("Software\\Probe", "Letter", "");
    Probe->SetCount(5);
    Lines({"Probe;Flag;Software\\Probe;Flag", "Probe;Count;Software\\Probe;Count",
           "Probe;Letter;Software\\Probe;Letter"});
    Store->LoadFromRegistry();
    EXPECT_FALSE(Probe->Flag());
    EXPECT_EQ(Probe->Count(), 5);
    EXPECT_EQ(Probe->Letter(), 'a');
}

TEST_F(ObjMgrTest, EmptyKeyAndValueNameUseTheRootsDefaultValue)
{
    Probe->SetText("at the root");
    // An empty key and an empty value name address the root's default value, for saving and
    // loading alike.
    Lines({"Probe;Text;;"});
    Store->SaveToRegistry();
    EXPECT_EQ(Stored("", ""), "at the root");
    Probe->SetText("");
    Store->LoadFromRegistry();
    EXPECT_EQ(Probe->Text(), "at the root");
}

TEST_F(ObjMgrTest, LinesThatDoNotTakePartOrNameNothingAreSkipped)
{
    // Empty lines, lines naming no component, an unknown component or property, and the form spelt
    // FRMMAIN take no part: nothing is saved, and Top stays 3 despite the default 77.
    Lines({"", ";;;", ";;;;9", "Nobody;Top;Software\\Probe;X;1",
           "frmMain;NoSuch;Software\\Probe;X;1", "FRMMAIN;Top;Software\\Probe;Y;77"});
    Form->SetTop(3);
    Store->SaveToRegistry();
    TRegistry Registry;
    EXPECT_FALSE(Registry.KeyExists("Software\\Probe"));
    Store->LoadFromRegistry();
    EXPECT_EQ(Form->Top(), 3); // the form's own name is matched exactly
}

TEST_F(ObjMgrTest, AnOwnerThatIsNoFormFailsOnceALineTakesPart)
{
    // The owner is a plain component, so the first line that takes part fails the cast to a form;
    // with no lines nothing is looked up; Lonely is freed with Owner.
    TComponent Owner(nullptr);
    auto* Lonely = new TObjMgr(&Owner);
    Lonely->LoadFromRegistry(); // no lines: nothing to fail
    Lonely->Items()->Add("x;Top;Software\\Probe;Top");
    EXPECT_THROW(Lonely->LoadFromRegistry(), EInvalidCast);
    EXPECT_THROW(Lonely->SaveToRegistry(), EInvalidCast);
}

TEST_F(ObjMgrTest, AssigningItemsCopiesTheLines)
{
    TStringList Source;
    Source.Add("frmMain;Top;Software\\Probe;Top;4");
    // SetItems copies the lines: clearing Source afterwards still leaves one, and its default 4
    // then loads into Top.
    Store->SetItems(&Source);
    Source.Clear();
    ASSERT_EQ(Store->Items()->Count(), 1);
    Store->LoadFromRegistry();
    EXPECT_EQ(Form->Top(), 4);
}

} // namespace
