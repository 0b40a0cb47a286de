/*
 * Checks how TWriter streams a component, read through the text that DumpComponentStream renders:
 * what a fresh component writes, which properties each storage rule keeps or leaves out, writing a
 * child against a different root, and the refusal of a reference outside the root. It also checks
 * the test support's round-trip helpers, which compare published values and defaults after reading
 * back and show differences between dumps line by line. Each test registers the stream test
 * classes first, and every case in the rules test builds its own form.
 */
#include "platform/rtl/writer.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streamdump.h"
#include "tests/platform/rtl/streamclasses.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WriterTest {

// Streams Root with StreamOf and renders the bytes as indented "object ... end" text.
std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(StreamOf(Root));
}

TEST(StreamWriter, AFreshThingWritesOnlyWhatItsRulesKeep)
{
    // Each test that streams the test classes calls this first, so it is called repeatedly in one
    // run.
    RegisterStreamClasses();
    TStreamThing Thing(nullptr);
    Thing.SetName("T");
    // Only four properties survive on a fresh component. Level and Flags have no declared default,
    // so they are written even at 0 and []. Offset is written because its stored-when rule holds
    // while Enabled is at its default. Items is written as "<>" even when the collection is empty.
    EXPECT_EQ(DumpOf(&Thing), "object T: TStreamThing\n"
                              "  Level = 0\n"
                              "  Flags = []\n"
                              "  Offset = 0\n"
                              "  Items = <>\n"
                              "end\n");
}

TEST(StreamWriter, PropertiesAreLeftOutByTheirRules)
{
    RegisterStreamClasses();
    // Rule names and labels the case. Set changes Thing and may point it at Other. Written lines
    // must appear whole. LeftOut names must not appear after a two-space indent.
    struct TCase {
        const char* Rule;
        std::function<void(TStreamThing&, TStreamThing& Other)> Set;
        std::vector<std::string> Written;
        std::vector<std::string> LeftOut;
    };
    // Some rules here are easy to miss. A float of 0 with no default is left out (Ratio), but
    // Scale, whose default is 1, is written at 0. An empty string is left out, and apostrophes are
    // doubled. A colour without an identifier is written in decimal (0x123 gives 291). Nested
    // properties are dotted, as in "Pen.Width". The root is named "Owner". Defined properties
    // write bytes in hex and lists in parentheses, and each can be write-only or read-only.
    const std::vector<TCase> Cases = {
        {"declared default", [](TStreamThing& T, TStreamThing&) { T.SetCount(0); }, {}, {"Count"}},
        {"off the declared default",
         [](TStreamThing& T, TStreamThing&) { T.SetCount(5); },
         {"  Count = 5"},
         {}},
        {"an ordinal without default",
         [](TStreamThing& T, TStreamThing&) { T.SetLevel(0); },
         {"  Level = 0"},
         {}},
        {"a set without default",
         [](TStreamThing& T, TStreamThing&) {
             T.SetFlags({tfBold, tfUnderline});
         },
         {"  Flags = [tfBold, tfUnderline]"},
         {}},
        {"a float of 0", [](TStreamThing& T, TStreamThing&) { T.SetRatio(0); }, {}, {"Ratio"}},
        {"a float", [](TStreamThing& T, TStreamThing&) { T.SetRatio(2.5); }, {"  Ratio = 2.5"}, {}},
        {"a float at its default",
         [](TStreamThing& T, TStreamThing&) { T.SetScale(1); },
         {},
         {"Scale"}},
        {"a float of 0 off its default",
         [](TStreamThing& T, TStreamThing&) { T.SetScale(0); },
         {"  Scale = 0"},
         {}},
        {"an empty string", [](TStreamThing& T, TStreamThing&) { T.SetTitle(""); }, {}, {"Title"}},
        {"a string",
         [](TStreamThing& T, TStreamThing&) { T.SetTitle("it's"); },
         {"  Title = 'it''s'"},
         {}},
        {"an enumeration",
         [](TStreamThing& T, TStreamThing&) { T.SetKind(thLarge); },
         {"  Kind = thLarge"},
         {}},
        {"a boolean off its default and a stored-when rule",
         [](TStreamThing& T, TStreamThing&) {
             // With Enabled false, Offset's stored-when rule fails, so Offset is left out even
             // though it is 4.
             T.SetEnabled(false);
             T.SetOffset(4);
         },
         {"  Enabled = False"},
         {"Offset"}},
        {"a stored-when rule that holds",
         [](TStreamThing& T, TStreamThing&) { T.SetOffset(4); },
         {"  Offset = 4"},
         {}},
        {"never stored", [](TStreamThing& T, TStreamThing&) { T.SetSecret(7); }, {}, {"Secret"}},
        {"a colour with an identifier",
         [](TStreamThing& T, TStreamThing&) { T.SetColor(thcRed); },
         {"  Color = thcRed"},
         {}},
        {"a colour without one",
         [](TStreamThing& T, TStreamThing&) { T.SetColor(0x123); },
         {"  Color = 291"},
         {}},
        {"a char",
         [](TStreamThing& T, TStreamThing&) { T.SetLetter('z'); },
         {"  Letter = 'z'"},
         {}},
        {"a 64-bit integer",
         [](TStreamThing& T, TStreamThing&) { T.SetBig(Int64{1} << 40); },
         {"  Big = 1099511627776"},
         {}},
        {"a read-only value", [](TStreamThing&, TStreamThing&) {}, {}, {"Version"}},
        {"an event handler",
         [](TStreamThing& T, TStreamThing&) { T.OnChange = [](TObject*) {}; },
         {},
         {"OnChange"}},
        {"nested persistent",
         [](TStreamThing& T, TStreamThing&) {
             // Setting both nested values puts each on its own dotted line, one level under the
             // component.
             T.Pen()->SetWidth(3);
             T.Pen()->SetColor(thcRed);
         },
         {"  Pen.Width = 3", "  Pen.Color = thcRed"},
         {}},
        {"nested at its defaults", [](TStreamThing&, TStreamThing&) {}, {}, {"Pen."}},
        {"a reference",
         [](TStreamThing& T, TStreamThing& Other) { T.SetLink(&Other); },
         {"  Link = Other"},
         {}},
        {"a reference to the root",
         [](TStreamThing& T, TStreamThing&) { T.SetLink(&T); },
         {"  Link = Owner"},
         {}},
        {"a nested reference",
         [](TStreamThing& T, TStreamThing& Other) { T.Pen()->SetLink(&Other); },
         {"  Pen.Link = Other"},
         {}},
        {"a nil reference",
         [](TStreamThing& T, TStreamThing&) { T.SetLink(nullptr); },
         {},
         {"Link"}},
        {"a collection",
         [](TStreamThing& T, TStreamThing& Other) {
             // Add returns the base item type, which is cast to reach TThingItem's setters; the
             // second item, left at its defaults, is still written with "Value = 0".
             auto Item = static_cast<TThingItem*>(T.Items()->Add());
             Item->SetValue(4);
             Item->SetLink(&Other);
             T.Items()->Add();
         },
         {"  Items = <\n    item\n      Value = 4\n      Link = Other\n    end\n    item\n"
          "      Value = 0\n    end>"},
         {}},
        {"binary defined",
         [](TStreamThing& T, TStreamThing&) { T.Data = std::string("\x01\x02", 2); },
         {"  Data = {0102}"},
         {}},
        {"list defined",
         [](TStreamThing& T, TStreamThing&) {
             // An integer list is written one value per line inside parentheses.
             T.Points = {1, 300};
         },
         {"  Points = (\n    1\n    300)"},
         {}},
        {"defined without data",
         [](TStreamThing&, TStreamThing&) {},
         {},
         {"Data", "Points", "Extra", "Lines"}},
        {"a string list",
         [](TStreamThing& T, TStreamThing&) {
             // The empty line is kept as '' in the list rather than dropped.
             T.Lines()->Add("one");
             T.Lines()->Add("");
         },
         {"  Lines.Strings = (\n    'one'\n    '')"},
         {}},
        {"defined, written only",
         [](TStreamThing& T, TStreamThing&) { T.WriteExtra = true; },
         {"  Extra = 'extra'"},
         {}},
        {"defined, read only",
         [](TStreamThing& T, TStreamThing&) { T.Legacy = 5; },
         {},
         {"OldLevel"}},
    };
    // A fresh Root per case keeps one case's changes and references out of the next.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Rule);
        TStreamForm Root(nullptr);
        Root.SetName("Root");
        auto Thing = new TStreamThing(&Root);
        Thing->SetName("T");
        auto Other = new TStreamThing(&Root);
        Other->SetName("Other");
        // The case changes Thing before it is written, so the dump shows the changed values.
        Case.Set(*Thing, *Other);
        // References are named from the form, as a component written inside it would be.
        TStringStream InForm;
        // The root decides how references are named. With Root as the root, a link to Other is
        // written "Other". With Thing as the root, its link to itself becomes "Owner".
        TWriter FormWriter(&InForm);
        FormWriter.WriteSignature();
        FormWriter.SetRoot(Case.Rule == std::string("a reference to the root") ? Thing : &Root);
        FormWriter.WriteComponent(Thing);
        const std::string Dump = DumpComponentStream(InForm.DataString());
        for (const std::string& Line : Case.Written)
            EXPECT_NE(Dump.find(Line + "\n"), std::string::npos) << Line << " in\n" << Dump;
        for (const std::string& Name : Case.LeftOut)
            EXPECT_EQ(Dump.find("  " + Name), std::string::npos) << Name << " in\n" << Dump;
        // Defined properties come after the published ones.
        if (Dump.find("Data =") != std::string::npos) {
            // Data must come after the published Items line.
            EXPECT_GT(Dump.find("Data ="), Dump.find("Items ="));
        }
    }
}

TEST(StreamWriter, TheRootWrittenMayDifferFromTheComponentWritten)
{
    RegisterStreamClasses();
    // Button is owned by Form but parented to Panel, and Label, owned by Form, is only referred
    // to.
    TStreamForm Form(nullptr);
    Form.SetName("Form");
    auto Panel = new TStreamControl(&Form);
    Panel->SetName("Panel");
    Panel->SetParent(&Form);
    auto Button = new TStreamControl(&Form);
    Button->SetName("Button");
    Button->SetParent(Panel);
    auto Label = new TStreamThing(&Form);
    Label->SetName("Label");
    Button->SetLink(Label);

    TStringStream Stream;
    TWriter Writer(&Stream);
    Writer.WriteSignature();
    Writer.SetRoot(&Form);
    // Writing Panel with Form as the root nests Button under Panel, its parent, and names Label
    // relative to Form even though Label itself is not written.
    Writer.WriteComponent(Panel);
    EXPECT_EQ(DumpComponentStream(Stream.DataString()), "object Panel: TStreamControl\n"
                                                        "  Level = 0\n"
                                                        "  Flags = []\n"
                                                        "  Offset = 0\n"
                                                        "  Items = <>\n"
                                                        "  object Button: TStreamControl\n"
                                                        "    Level = 0\n"
                                                        "    Flags = []\n"
                                                        "    Offset = 0\n"
                                                        "    Items = <>\n"
                                                        "    Link = Label\n"
                                                        "  end\n"
                                                        "end\n");
}

TEST(StreamWriter, AReferenceOutsideTheRootIsAnError)
{
    RegisterStreamClasses();
    // Outside shares no owner with Thing, so the link cannot be named from the root being written.
    TStreamThing Outside(nullptr);
    Outside.SetName("Outside");
    TStreamThing Thing(nullptr);
    Thing.SetLink(&Outside);
    TStringStream Stream;
    EXPECT_THROW(Stream.WriteComponent(&Thing), EWriteError);
    // Thing's csWriting state must be cleared even when writing throws.
    EXPECT_FALSE(Thing.ComponentState().Contains(csWriting));
}

TEST(StreamWriter, TheTestClassesHoldTheirValuesThroughTheStream)
{
    RegisterStreamClasses();
    // StreamDefaultsHold must pass for every test class; the test after this one shows how it
    // reports a value that reads back differently.
    for (const TMetaClass* Class :
         {TMetaClass::Of<TStreamThing>(), TMetaClass::Of<TStreamControl>(),
          TMetaClass::Of<TStreamForm>(), TMetaClass::Of<TStreamStateThing>()})
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

// A class whose constructor sets a value the implicit rules leave out: a period of 0 would
// read back as 1. The check finds it.
class TStreamPeriodic : public TComponent {
public:
    using TComponent::TComponent;
    double Period() const { return FPeriod; }
    void SetPeriod(double Value) { FPeriod = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }

private:
    // These start at 1 and "Periodic" rather than 0 and empty. With no declared default, a set 0
    // or "" is left out of the stream, so the reader keeps these constructor values.
    double FPeriod = 1;
    std::string FCaption = "Periodic";
};

TEST(StreamWriter, TheRoundTripCheckFindsAClassThatNeedsADeclaredDefault)
{
    // Published with no defaults, so the check must fail and name both properties; the empty
    // caption leaves two spaces in "set to  reads back".
    TPublished<TStreamPeriodic>()
        .Property("Period", &TStreamPeriodic::Period, &TStreamPeriodic::SetPeriod)
        .Property("Caption", &TStreamPeriodic::Caption, &TStreamPeriodic::SetCaption);
    auto Result = TestSupport::StreamDefaultsHold(TMetaClass::Of<TStreamPeriodic>());
    ASSERT_FALSE(Result);
    EXPECT_NE(std::string(Result.message()).find("Period set to 0 reads back as 1"),
              std::string::npos)
        << Result.message();
    EXPECT_NE(std::string(Result.message()).find("Caption set to  reads back as Periodic"),
              std::string::npos)
        << Result.message();

    // After publishing again with defaults equal to the constructor's values, the check must pass.
    TPublished<TStreamPeriodic>()
        .Property("Period", &TStreamPeriodic::Period, &TStreamPeriodic::SetPeriod)
        .Default(1.0)
        .Property("Caption", &TStreamPeriodic::Caption, &TStreamPeriodic::SetCaption)
        .Default(std::string("Periodic"));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TStreamPeriodic>()));
}

TEST(StreamWriter, TheRoundTripCheckShowsTheDumpDifference)
{
    RegisterStreamClasses();
    TStreamThing Thing(nullptr);
    Thing.SetName("T");
    // Secret is never stored, so the bytes match while the object read back has Secret 0;
    // StreamRoundTrip compares published values and reports "Secret: 3 became 0".
    Thing.SetSecret(3); // never stored: still equal bytes, but another published value
    auto Result = TestSupport::StreamRoundTrip(&Thing);
    ASSERT_FALSE(Result);
    EXPECT_NE(std::string(Result.message()).find("Secret: 3 became 0"), std::string::npos)
        << Result.message();
    EXPECT_EQ(TestSupport::DumpDifference(StreamOf(&Thing),
                                          [] {
                                              TStreamThing Other(nullptr);
                                              Other.SetName("T");
                                              Other.SetCount(2);
                                              return StreamOf(&Other);
                                          }()),
              "line 2:\n-   Level = 0\n+   Count = 2\n"
              "line 3:\n-   Flags = []\n+   Level = 0\n"
              "line 4:\n-   Offset = 0\n+   Flags = []\n"
              "line 5:\n-   Items = <>\n+   Offset = 0\n"
              "line 6:\n- end\n+   Items = <>\n"
              "line 7:\n- (end)\n+ end\n");
}

} // namespace WriterTest
