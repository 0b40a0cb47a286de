// The library's stored forms in the component stream: the controller's command tables as
// "TableList" with only the differences of the built-in ones, "About" never written, and the
// label offsets only while the label is shown.
#include "controls/entry/ovcbase.h"
#include "controls/entry/ovccmd.h"
#include "controls/entry/ovccolor.h"
#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovclabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/entry/ovctimer.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/streamvalues.h"
#include "platform/rtl/writer.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/input.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace OvcStreamTest {

// Renders Root's binary stream as text, one property per line, so expected lines can be searched
// for.
std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

// Reads the bytes into a fresh owner-less controller, which the caller then owns.
std::unique_ptr<TOvcController> ReadController(const std::string& Bytes)
{
    auto Read = std::make_unique<TOvcController>(nullptr);
    TStringStream In(Bytes);
    In.ReadComponent(Read.get());
    return Read;
}

TEST(OvcStream, AFreshControllerStoresItsBuiltInTablesWithoutPairsAndNoAbout)
{
    RegisterClasses<TOvcController, TOvcTimerPool>();
    TOvcController Controller(nullptr);
    const std::string Dump = DumpOf(&Controller);
    EXPECT_EQ(Dump.find("About"), std::string::npos) << Dump;
    // With no changes, each built-in table is written by name and active flag only, with an empty
    // pair list.
    EXPECT_NE(Dump.find("  EntryCommands.TableList = (\n"
                        "    'Default'\n"
                        "    True\n"
                        "    ()\n"
                        "    'WordStar'\n"
                        "    False\n"),
              std::string::npos)
        << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Controller));

    // The timer pool likewise leaves About out.
    TOvcTimerPool Pool(nullptr);
    EXPECT_EQ(DumpOf(&Pool).find("About"), std::string::npos);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Pool));
}

TEST(OvcStream, ChangedAndOwnTablesReadBackThroughTheStream)
{
    RegisterClasses<TOvcController, TOvcTimerPool>();
    TOvcController Controller(nullptr);
    TOvcCommandProcessor* P = Controller.EntryCommands();
    TOvcCommandTable* Default = P->Table(0);
    // Taken before the delete so the dump and the read-back can be checked for this key.
    const std::uint32_t Removed = Default->Commands(0).Keys();
    Default->Delete(0);
    P->AddCommand("Default", VK_F5, 0, 0, 0, ccRedo);
    P->Table(1)->SetActive(true);
    P->CreateCommandTable("Mine", false);
    P->AddCommand("Mine", VK_F3, 0, 0, 0, ccUser + 7);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Controller));

    // The built-in table holds its two differences: the removed key and the added one.
    const std::string Dump = DumpOf(&Controller);
    // Each difference is a key followed by a command: the removed key with 0, then F5 with ccRedo.
    EXPECT_NE(Dump.find("'Default'\n    True\n    (\n      " + std::to_string(Removed) +
                        "\n      0\n      " + std::to_string(VK_F5) + "\n      " +
                        std::to_string(ccRedo) + ")\n"),
              std::string::npos)
        << Dump;

    auto Read = ReadController(TestSupport::ComponentStream(&Controller));
    TOvcCommandProcessor* Q = Read->EntryCommands();
    // Three built-in tables, as a fresh controller has, plus "Mine".
    ASSERT_EQ(Q->Count(), 4);
    for (int T = 0; T < 4; ++T) {
        SCOPED_TRACE(T);
        EXPECT_EQ(Q->Table(T)->TableName(), P->Table(T)->TableName());
        EXPECT_EQ(Q->Table(T)->IsActive(), P->Table(T)->IsActive());
        ASSERT_EQ(Q->Table(T)->Count(), P->Table(T)->Count());
        for (int I = 0; I < P->Table(T)->Count(); ++I)
            EXPECT_EQ(Q->Table(T)->Commands(I).Keys(), P->Table(T)->Commands(I).Keys());
    }
    // The removal, stored as a pair with 0, is applied on reading, so the built-in key does not
    // come back.
    EXPECT_EQ(Q->Table(0)->IndexOf(Removed), -1);

    // A processor without tables writes no list, and reads back without any.
    P->Clear();
    EXPECT_EQ(DumpOf(&Controller).find("TableList"), std::string::npos);
}

TEST(OvcStream, ATableListOfAnotherShapeIsAReadError)
{
    RegisterClasses<TOvcController, TOvcTimerPool>();
    TOvcController Controller(nullptr);
    const std::string Good = TestSupport::ComponentStream(&Controller);
    // Just past the name's seven letters, at At + 7, come the active flag and then the table's
    // pair list.
    const std::size_t At = Good.find("Default");
    ASSERT_NE(At, std::string::npos);
    std::string NoFlag = Good;
    NoFlag[At + 7] = static_cast<char>(vaInt8); // the flag becomes an integer
    std::string Odd = Good;
    // The first table's empty pair list gets a single integer.
    Odd.replace(At + 7, 3,
                std::string{static_cast<char>(vaTrue), static_cast<char>(vaList),
                            static_cast<char>(vaInt8), '\x05', '\0'});
    for (const std::string& Bytes : {NoFlag, Odd}) {
        auto Read = std::make_unique<TOvcController>(nullptr);
        TStringStream In(Bytes);
        EXPECT_THROW(In.ReadComponent(Read.get()), EReadError);
        // After the refused list the controller still counts three tables.
        EXPECT_EQ(Read->EntryCommands()->Count(), 3);
    }
}

// Gives the base class's constructors a concrete type that can be created and streamed.
class TPlainOvcControl : public TOvcCustomControl {
public:
    using TOvcCustomControl::TOvcCustomControl;
};

TEST(OvcStream, LabelOffsetsAreStoredOnlyWhileTheLabelIsShown)
{
    TPlainOvcControl Control(nullptr); // publishes the label info
    EXPECT_EQ(DumpOf(&Control).find("About"), std::string::npos);
    TOvcLabelInfo Info;
    const TPropInfo* OffsetX = GetPropInfo(&Info, "OffsetX");
    const TPropInfo* OffsetY = GetPropInfo(&Info, "OffsetY");
    ASSERT_NE(OffsetX, nullptr);
    ASSERT_NE(OffsetY, nullptr);
    // Non-zero offsets are still not stored while the label is hidden, so visibility alone
    // decides.
    Info.SetOffsets(3, -20);
    EXPECT_FALSE(IsStoredProp(&Info, OffsetX));
    EXPECT_FALSE(IsStoredProp(&Info, OffsetY));
    Info.SetVisible(true);
    EXPECT_TRUE(IsStoredProp(&Info, OffsetX));
    EXPECT_TRUE(IsStoredProp(&Info, OffsetY));
}

// A component that publishes an owned TOvcEfColors, so the colours can be streamed on their own.
class TColorsHolder : public TComponent {
public:
    explicit TColorsHolder(TComponent* AOwner) : TComponent(AOwner) {}
    TOvcEfColors* Colors() const { return FColors.get(); }

private:
    std::unique_ptr<TOvcEfColors> FColors = std::make_unique<TOvcEfColors>();
};

void RegisterColorsHolder()
{
    // The static's initializer runs on the first call only, so the property is published and the
    // class registered once, however often this is called.
    static const bool Done = [] {
        TPublished<TColorsHolder>().Property("Colors", &TColorsHolder::Colors);
        RegisterClass<TColorsHolder>();
        return true;
    }();
    (void)Done;
}

TEST(OvcStream, ColoursAreStoredAndAnOlderUseDefaultIsReadAndIgnored)
{
    RegisterColorsHolder();
    TColorsHolder Holder(nullptr);
    Holder.Colors()->Error()->SetBackColor(clYellow);
    Holder.Colors()->Highlight()->SetTextColor(clRed);
    const std::string Dump = DumpOf(&Holder);
    EXPECT_NE(Dump.find("  Colors.Error.BackColor = clYellow\n"), std::string::npos) << Dump;
    // The changed colour is written under its dotted name, and no UseDefault flag is written at
    // all.
    EXPECT_EQ(Dump.find("UseDefault"), std::string::npos) << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TColorsHolder>()));

    // An older form: the flag after the colour would bring the default back if it were taken.
    TStringStream Old;
    {
        TWriter Writer(&Old);
        // Signature, class name and empty component name, then the two properties, then the two
        // list ends that close the component.
        Writer.WriteSignature();
        Writer.WriteStr("TColorsHolder");
        Writer.WriteStr("");
        Writer.WritePropName("Colors.Error.BackColor");
        Writer.WriteIdent("clYellow");
        Writer.WritePropName("Colors.Error.UseDefault");
        Writer.WriteBoolean(true);
        Writer.WriteListEnd();
        Writer.WriteListEnd();
    }
    TColorsHolder Read(nullptr);
    TStringStream In(Old.DataString());
    In.ReadComponent(&Read);
    EXPECT_EQ(Read.Colors()->Error()->BackColor(), clYellow);
    // The flag is read without error but not applied, so the yellow set just before it stays.
    EXPECT_FALSE(Read.Colors()->Error()->UseDefault());
}

TEST(OvcStream, RangeLimitsAreStoredAsTenRawBytes)
{
    RegisterClasses<TOvcController, TOvcTimerPool, TOvcNumericField>();
    TPanel Root(nullptr);
    Root.SetName("Root");
    auto* Field = new TOvcNumericField(&Root);
    static_cast<TComponent*>(Field)->SetName("Minutes");
    Field->SetParent(&Root);
    Field->SetRawRangeLo(TRangeType::FromLong(2));
    Field->SetRawRangeHi(TRangeType::FromLong(600));
    const std::string Bytes = TestSupport::ComponentStream(&Root);
    // Expected bytes of one binary property: the name's length byte and the name, the binary
    // marker, the size ten as four bytes low byte first, then the ten stored bytes.
    const auto Binary = [](const std::string& Name, const TRangeType& Range) {
        return static_cast<char>(Name.size()) + Name + static_cast<char>(vaBinary) +
               std::string("\x0A\0\0\0", 4) +
               std::string(reinterpret_cast<const char*>(Range.Bytes.data()), 10);
    };
    EXPECT_NE(Bytes.find(Binary("RangeHigh", TRangeType::FromLong(600))), std::string::npos);
    EXPECT_NE(Bytes.find(Binary("RangeLow", TRangeType::FromLong(2))), std::string::npos);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Root));

    TPanel Read(nullptr);
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    auto* ReadField = dynamic_cast<TOvcNumericField*>(Read.FindComponent("Minutes"));
    ASSERT_NE(ReadField, nullptr);
    EXPECT_EQ(ReadField->RawRangeHi().AsLong(), 600);
    EXPECT_EQ(ReadField->RawRangeLo().AsLong(), 2);

    // A limit longer than its storage is refused.
    std::string Long = Bytes;
    const std::size_t At = Long.find(Binary("RangeHigh", TRangeType::FromLong(600)));
    // At is the name's length byte, so At + 10 is the marker and At + 11 to At + 14 hold the size,
    // set here to 11. One byte is added after the ten data bytes that start at At + 15, so the
    // rest of the stream still lines up.
    Long[At + 11] = '\x0B';
    Long.insert(At + 15 + 10, 1, '\0');
    TPanel Refused(nullptr);
    TStringStream Bad(Long);
    EXPECT_THROW(Bad.ReadComponent(&Refused), EReadError);
    // The failed read leaves the panel without any component.
    EXPECT_EQ(Refused.ComponentCount(), 0);
}

} // namespace OvcStreamTest
