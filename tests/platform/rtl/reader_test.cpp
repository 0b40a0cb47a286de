/*
 * Tests reading component streams with ReadComponent, either into a new root or into an existing
 * one that already owns a component named Kept. Streams come either from the writer, via the
 * sample form, or are built by hand with TWriter through HandStream, Child and With, so flags, bad
 * values and odd layouts can be placed exactly. The checks cover parents, references, property
 * values of each kind, the order of setters and Loaded calls from StreamLog, and cleared loading
 * flags. A failing stream must raise its own exception and leave the existing root as it was.
 * Further tests cover the dump text, linear-time reference resolution and the fuzz seed files.
 */
#include "platform/rtl/reader.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streamdump.h"
#include "tests/platform/rtl/streamclasses.h"
#include "tests/support/growth.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/updategoldens.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ReaderTest {

using TWriteProc = std::function<void(TWriter&)>;

// A stream of one component written by hand: its properties, then its children.
std::string HandStream(const std::string& ClassName, const std::string& Name,
                       const TWriteProc& Properties, const TWriteProc& Children = {})
{
    // The stream is built in memory and handed back as bytes, so a test can cut or patch them
    // before reading.
    TStringStream Stream;
    TWriter W(&Stream);
    // The signature takes the first four bytes; the bad-format test swaps exactly these.
    W.WriteSignature();
    W.WriteStr(ClassName);
    W.WriteStr(Name);
    if (Properties)
        Properties(W);
    // This list end closes the property list and must come even when Properties is empty.
    W.WriteListEnd();
    if (Children)
        Children(W);
    // The second list end closes the children; without it the reader would take what follows as
    // another child.
    W.WriteListEnd();
    return Stream.DataString();
}

// A child component inside a hand-made stream.
TWriteProc Child(const std::string& ClassName, const std::string& Name,
                 const TWriteProc& Properties = {}, const TWriteProc& Children = {}, int Prefix = 0)
{
    // Captures by value: the returned procedure outlives these arguments and may be nested inside
    // other children up to a hundred deep.
    return [=](TWriter& W) {
        // A Prefix of 0 writes no flags byte; any other value is cut to one byte and written
        // before the class name, as with FilerFlagsMark | ffInherited | ffChildPos.
        if (Prefix != 0) {
            const auto Byte = static_cast<std::uint8_t>(Prefix);
            W.Write(&Byte, 1);
        }
        W.WriteStr(ClassName);
        W.WriteStr(Name);
        if (Properties)
            Properties(W);
        W.WriteListEnd();
        if (Children)
            Children(W);
        W.WriteListEnd();
    };
}

std::unique_ptr<TComponent> Read(const std::string& Bytes, TComponent* Root = nullptr)
{
    // The string stream lives only in this call; whatever is read must not point back into it.
    TStringStream Stream(Bytes);
    TComponent* Result = Stream.ReadComponent(Root);
    // Read into a given root, the caller already owns what comes back, so the pointer stays empty;
    // only a root created by the read is owned and freed here.
    return std::unique_ptr<TComponent>(Root == nullptr ? Result : nullptr);
}

// A form with everything: children in parents, references backward, forward, to the root,
// nested and in collection items, defined properties.
std::unique_ptr<TStreamForm> SampleForm()
{
    // The form has no owner and is freed by the pointer; each component below is owned by the form
    // and goes with it.
    auto Form = std::make_unique<TStreamForm>(nullptr);
    Form->SetName("Form");
    Form->SetTitle("Sample");
    auto Label = new TStreamThing(Form.get());
    Label->SetName("Label");
    auto Panel = new TStreamControl(Form.get());
    Panel->SetName("Panel");
    // Panel is parented to the form and Button to Panel, so the stream nests Button inside Panel
    // while all four stay owned by the form.
    Panel->SetParent(Form.get());
    auto Button = new TStreamControl(Form.get());
    Button->SetName("Button");
    Button->SetParent(Panel);
    Button->SetCount(2);
    auto State = new TStreamStateThing(Form.get());
    State->SetName("State");
    Label->SetLink(Button);      // forward
    Button->SetLink(Label);      // backward
    Panel->SetLink(Form.get());  // the root
    Form->Pen()->SetLink(Panel); // nested, forward
    Panel->Pen()->SetWidth(4);
    // A reference inside a collection item, to a component written after the form's own
    // properties.
    auto Item = static_cast<TThingItem*>(Form->Items()->Add());
    Item->SetLink(State);
    Item->SetCaption("first");
    // Data and Points are properties the form writes itself; the dump shows them as a binary block
    // and as a list of integers.
    Form->Data = "\x01\x02\x03";
    // The second point lies outside the 16-bit range, next to a small one.
    Form->Points = {7, -70000};
    Label->Lines()->SetText("first\nsecond\n");
    Label->SetFlags({tfItalic});
    Label->SetRatio(-0.25);
    Label->SetColor(thcRed);
    Label->SetKind(thSmall);
    return Form;
}

TEST(StreamReader, ChildrenComeBackInTheirParentsWithTheirReferences)
{
    // Registration lets the reader make objects by class name; a name not registered raises
    // EClassNotFound.
    RegisterStreamClasses();
    auto Form = SampleForm();
    const std::string Bytes = StreamOf(Form.get());
    // The stream is first checked to come back equal through a full round trip before the detailed
    // checks below.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Form.get()));

    // Cleared after the write and round trip, so the log holds only what this read does.
    StreamLog().clear();
    auto Read = ReaderTest::Read(Bytes);
    auto Copy = dynamic_cast<TStreamForm*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    auto Label = dynamic_cast<TStreamThing*>(Copy->FindComponent("Label"));
    auto Panel = dynamic_cast<TStreamControl*>(Copy->FindComponent("Panel"));
    auto Button = dynamic_cast<TStreamControl*>(Copy->FindComponent("Button"));
    auto State = dynamic_cast<TStreamStateThing*>(Copy->FindComponent("State"));
    ASSERT_TRUE(Label && Panel && Button && State);
    // Four, not two: Button is owned by the form although its parent is Panel.
    EXPECT_EQ(Copy->ComponentCount(), 4);
    EXPECT_EQ(Panel->Parent(), Copy);
    EXPECT_EQ(Button->Parent(), Panel);
    EXPECT_EQ(Label->Link(), Button);
    EXPECT_EQ(Button->Link(), Label);
    EXPECT_EQ(Panel->Link(), Copy);
    EXPECT_EQ(Copy->Pen()->Link(), Panel);
    EXPECT_EQ(static_cast<TThingItem*>(Copy->Items()->Items(0))->Link(), State);
    EXPECT_EQ(Copy->Data, "\x01\x02\x03");
    EXPECT_EQ(Copy->Points, (std::vector<int>{7, -70000}));
    EXPECT_EQ(Label->Lines()->CommaText(), "first,second");
    // After the read no component may keep a loading or reading flag.
    for (TComponent* C : {static_cast<TComponent*>(Copy), static_cast<TComponent*>(Label),
                          static_cast<TComponent*>(Button)})
        EXPECT_TRUE(C->ComponentState().Empty()) << C->Name();

    // Parents before properties, csLoading seen by setters, ReadState overridden, and Loaded
    // once each in the order read, root first, after every reference is set.
    // The root hands its components without a parent first, then its controls.
    EXPECT_EQ(StreamLog(), (std::vector<std::string>{
                               "ReadState TStreamStateThing",
                               "parent of Panel before its properties",
                               "parent of Button before its properties",
                               "loading Button.Count",
                               "loaded Form",
                               "loaded Label link Button",
                               "loaded State",
                               "loaded Panel link Form",
                               "loaded Button link Label",
                           }));
}

TEST(StreamReader, AStreamIsReadIntoAnExistingRoot)
{
    RegisterStreamClasses();
    auto Form = SampleForm();
    const std::string Bytes = StreamOf(Form.get());
    TStreamForm Existing(nullptr);
    auto Kept = new TStreamThing(&Existing);
    Kept->SetName("Kept");
    TStringStream Stream(Bytes);
    // Reading into a root gives back that very root, not a new object.
    EXPECT_EQ(Stream.ReadComponent(&Existing), &Existing);
    EXPECT_EQ(Existing.Name(), "Form");
    EXPECT_EQ(Existing.Title(), "Sample");
    // Five: Kept stays and the four read components are added after it, as the next check shows.
    EXPECT_EQ(Existing.ComponentCount(), 5);
    EXPECT_EQ(Existing.Components(0), Kept);
    EXPECT_TRUE(Existing.ComponentState().Empty());
}

TEST(StreamReader, AnInheritedChildIsFoundInsteadOfCreated)
{
    RegisterStreamClasses();
    TStreamForm Existing(nullptr);
    auto Kept = new TStreamThing(&Existing);
    Kept->SetName("Kept");
    // The stream names a child Kept that the existing root already owns, flagged as inherited and
    // with a child position.
    const std::string Bytes = HandStream("TStreamForm", "Form", {},
                                         Child(
                                             "TStreamThing", "Kept",
                                             [](TWriter& W) {
                                                 W.WritePropName("Count");
                                                 W.WriteInteger(9);
                                             },
                                             {}, FilerFlagsMark | ffInherited | ffChildPos));
    // A child position follows the flags: put it in by hand.
    std::string WithPos = Bytes;
    const std::size_t At = WithPos.find('\xF3');
    ASSERT_NE(At, std::string::npos);
    // Two bytes go in right after the found byte; HandStream has no way to write a child position.
    WithPos.insert(At + 1, std::string("\x02\x00", 2));
    TStringStream Stream(WithPos);
    Stream.ReadComponent(&Existing);
    // The count stays 1: the inherited child is looked up by name and filled in, not made anew.
    EXPECT_EQ(Existing.ComponentCount(), 1);
    EXPECT_EQ(Kept->Count(), 9);
    // The dump must read the patched stream too, showing the child as inherited with its position.
    EXPECT_NE(DumpComponentStream(WithPos).find("inherited Kept: TStreamThing [0]"),
              std::string::npos);
}

TEST(StreamReader, ValuesAreReadByTheKindOfTheirProperty)
{
    RegisterStreamClasses();
    struct TCase {
        const char* What;
        TWriteProc Properties;
        std::function<bool(TStreamThing&)> Holds;
    };
    // Each case writes one property into a root named T of class TStreamThing and then checks it
    // through a getter.
    const std::vector<TCase> Cases = {
        {"an integer of any size",
         [](TWriter& W) {
             W.WritePropName("Big");
             W.WriteInteger(-5);
         },
         [](TStreamThing& T) { return T.Big() == -5; }},
        {"a colour identifier",
         [](TWriter& W) {
             W.WritePropName("Color");
             W.WriteIdent("thcRed");
         },
         [](TStreamThing& T) { return T.Color() == thcRed; }},
        {"a float from an integer",
         [](TWriter& W) {
             // A float property accepts an integer value; 3 is read as 3.0.
             W.WritePropName("Ratio");
             W.WriteInteger(3);
         },
         [](TStreamThing& T) { return T.Ratio() == 3; }},
        {"a float from a single",
         [](TWriter& W) {
             W.WritePropName("Ratio");
             W.WriteSingle(0.5f);
         },
         [](TStreamThing& T) { return T.Ratio() == 0.5; }},
        {"a wide string",
         [](TWriter& W) {
             W.WritePropName("Title");
             W.WriteValue(vaWString);
             // The string's bytes are written raw after the vaWString tag, since the writer has no
             // call for this kind.
             W.Write("\x01\x00\x00\x00\xE9\x00", 6);
         },
         [](TStreamThing& T) { return T.Title() == "\xC3\xA9"; }},
        {"a boolean",
         [](TWriter& W) {
             W.WritePropName("Enabled");
             W.WriteBoolean(false);
         },
         [](TStreamThing& T) { return !T.Enabled(); }},
        {"a char as an integer",
         [](TWriter& W) {
             W.WritePropName("Letter");
             W.WriteInteger('q');
         },
         [](TStreamThing& T) { return T.Letter() == 'q'; }},
        {"a collection with order numbers",
         [](TWriter& W) {
             W.WritePropName("Items");
             W.WriteValue(vaCollection);
             // The 3 before the list is an order number; it does not make three items, the result
             // holds one item with Value 8.
             W.WriteInteger(3);
             W.WriteListBegin();
             W.WritePropName("Value");
             W.WriteInteger(8);
             W.WriteListEnd();
             // The first list end closes the item, the second the collection.
             W.WriteListEnd();
         },
         [](TStreamThing& T) {
             return T.Items()->Count() == 1 &&
                    static_cast<TThingItem*>(T.Items()->Items(0))->Value() == 8;
         }},
        {"an older name as an integer",
         [](TWriter& W) {
             // OldLevel is not one of the class's published properties; the class reads it under
             // this older name into Legacy.
             W.WritePropName("OldLevel");
             W.WriteInteger(7);
         },
         [](TStreamThing& T) { return T.Legacy == 7; }},
        {"an older name as an identifier",
         [](TWriter& W) {
             W.WritePropName("OldLevel");
             // Given as an identifier, the older name maps High to 100, as the check below
             // expects.
             W.WriteIdent("High");
         },
         [](TStreamThing& T) { return T.Legacy == 100; }},
        {"a nil reference",
         [](TWriter& W) {
             W.WritePropName("Link");
             // The identifier nil sets the reference to null rather than looking up a component so
             // named.
             W.WriteIdent("nil");
         },
         [](TStreamThing& T) { return T.Link() == nullptr; }},
        {"a reference by its owner's name",
         [](TWriter& W) {
             W.WritePropName("Pen.Link");
             // A dotted name reaches the Pen's own property, and T is the root's own name, so the
             // link points back to the thing itself.
             W.WriteIdent("T");
         },
         [](TStreamThing& T) { return T.Pen()->Link() == &T; }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Read into no root, so the pointer owns the result and frees it after each case.
        auto Read = ReaderTest::Read(HandStream("TStreamThing", "T", Case.Properties));
        auto Thing = dynamic_cast<TStreamThing*>(Read.get());
        ASSERT_NE(Thing, nullptr);
        EXPECT_TRUE(Case.Holds(*Thing));
    }
}

// What a failed read into an existing root must leave: the root as it was, nothing attached.
void ExpectNothingLeft(TStreamForm& Root, TStreamThing& Kept)
{
    // One component means only Kept, and no children means nothing read was attached to the root.
    EXPECT_EQ(Root.ComponentCount(), 1);
    EXPECT_EQ(Root.Children().size(), 0u);
    // Loading and reading flags must be cleared on both the root and Kept even when the read
    // throws.
    EXPECT_FALSE(Root.ComponentState().Contains(csLoading));
    EXPECT_FALSE(Root.ComponentState().Contains(csReading));
    EXPECT_FALSE(Kept.ComponentState().Contains(csLoading));
}

template <class TError>
void ExpectRefused(const std::string& Bytes, const std::string& MessagePart = "")
{
    TStreamForm Root(nullptr);
    auto Kept = new TStreamThing(&Root);
    Kept->SetName("Kept");
    try {
        TStringStream Stream(Bytes);
        Stream.ReadComponent(&Root);
        // Reached only when the read did not throw; an exception of another type escapes and fails
        // the test in its own way.
        ADD_FAILURE() << "no exception";
    } catch (const TError& E) {
        // An empty MessagePart is found at position 0 of any message, so such calls check only the
        // exception type.
        EXPECT_NE(E.Message().find(MessagePart), std::string::npos) << E.Message();
    }
    ExpectNothingLeft(Root, *Kept);
    // Into no root: whatever was made is freed (LeakSanitizer watches).
    TStringStream Stream(Bytes);
    // With no root, anything the read made must be freed before the exception leaves.
    EXPECT_THROW(Stream.ReadComponent(nullptr), TError);
}

// A child that is read fully before the fault, holding references to what stays.
TWriteProc Made()
{
    // Made's link names Kept, so a reference into the remaining root is already recorded when the
    // later fault comes.
    return Child("TStreamControl", "Made", [](TWriter& W) {
        W.WritePropName("Link");
        W.WriteIdent("Kept");
    });
}

TWriteProc With(const TWriteProc& A, const TWriteProc& B)
{
    // A first and B second into the same writer, so the two children follow one another in the
    // stream.
    return [=](TWriter& W) {
        A(W);
        B(W);
    };
}

TEST(StreamReader, BadStreamsRaiseTheirErrorAndLeaveNothingAttached)
{
    RegisterStreamClasses();
    // TPF1 replaces the first four bytes, where WriteSignature wrote, leaving the rest of the
    // stream intact.
    ExpectRefused<EReadError>("TPF1" + HandStream("TStreamForm", "F", {}).substr(4),
                              "Invalid stream format");
    // The unknown class comes after Made is fully read, so the read must undo Made too.
    ExpectRefused<EClassNotFound>(
        HandStream("TStreamForm", "F", {}, With(Made(), Child("TNoSuchClass", "X"))),
        "TNoSuchClass");
    // A reference in a collection that only a defined property reads cannot be set once the
    // root is read: refused, not dropped.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F",
                                         [](TWriter& W) {
                                             W.WritePropName("Notes");
                                             W.WriteValue(vaCollection);
                                             W.WriteListBegin();
                                             W.WritePropName("Link");
                                             W.WriteIdent("Kept");
                                             W.WriteListEnd();
                                             W.WriteListEnd();
                                         }),
                              "Cannot set the reference to 'Kept'");
    // An unknown property name is refused, and the message names it.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("NoSuchProperty");
                                                                W.WriteInteger(1);
                                                            }))),
                              "NoSuchProperty");
    // A string given for the integer property Count; no message part, so only the type is checked.
    ExpectRefused<EReadError>(
        HandStream("TStreamForm", "F", {}, With(Made(), Child("TStreamThing", "X", [](TWriter& W) {
                                                    W.WritePropName("Count");
                                                    W.WriteString("many");
                                                }))));
    // An enumeration identifier that the property's type has no value for.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("Kind");
                                                                W.WriteIdent("thHuge");
                                                            }))),
                              "thHuge");
    // The message must name Extra, which this class writes but does not read.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("Extra");
                                                                W.WriteString("written only");
                                                            }))),
                              "Extra");
    // A property with no setter is refused with a message saying it is read-only.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("Version");
                                                                W.WriteString("2.0");
                                                            }))),
                              "read-only");
    // An event property given a method name is refused, with OnChange in the message.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("OnChange");
                                                                W.WriteIdent("FormChange");
                                                            }))),
                              "OnChange");
    // Ghost names no component in the stream or in the root, so the reference cannot be resolved.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("Link");
                                                                W.WriteIdent("Ghost");
                                                            }))),
                              "'Ghost'");
    // A long string whose four raw bytes after the tag the reader must reject; no message part is
    // checked.
    ExpectRefused<EReadError>(
        HandStream("TStreamForm", "F", {}, With(Made(), Child("TStreamThing", "X", [](TWriter& W) {
                                                    W.WritePropName("Title");
                                                    W.WriteValue(vaLString);
                                                    W.Write("\x00\x00\x00\x40", 4);
                                                }))));
    // The dotted path reaches Pen, which has no property named Nothing.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {},
                                         With(Made(), Child("TStreamThing", "X",
                                                            [](TWriter& W) {
                                                                W.WritePropName("Pen.Nothing");
                                                                W.WriteInteger(1);
                                                            }))),
                              "Pen.Nothing");
    // A setter's own exception goes on unchanged.
    ExpectRefused<EThingRefused>(HandStream("TStreamForm", "F", {},
                                            With(Made(), Child("TStreamThing", "X",
                                                               [](TWriter& W) {
                                                                   // A value of 13 makes the setter throw
                                                                   // EThingRefused, which must reach the caller as that
                                                                   // type, not wrapped in EReadError.
                                                                   W.WritePropName("Count");
                                                                   W.WriteInteger(13);
                                                               }))),
                                 "Thirteen");
    // A control inside a component that is no control: its class refuses the parent.
    ExpectRefused<EComponentError>(
        HandStream("TStreamForm", "F", {},
                   With(Made(), Child("TStreamThing", "T", {}, Child("TStreamControl", "Lost")))));
    // A class that is registered but is no component.
    ExpectRefused<EReadError>(
        HandStream("TStreamForm", "F", {}, With(Made(), Child("TThingPen", "X"))));
}

TEST(StreamReader, DeepNestingIsRefused)
{
    RegisterStreamClasses();
    TWriteProc Nested;
    // Each round wraps the nesting built so far in one more control, so C99 is outermost and C0
    // innermost, a hundred levels under the form.
    for (int I = 0; I < 100; ++I)
        Nested = Child("TStreamControl", "C" + std::to_string(I), {}, Nested);
    // The read must be refused somewhere within these hundred levels, with a message saying the
    // nesting is too deep.
    ExpectRefused<EReadError>(HandStream("TStreamForm", "F", {}, Nested), "nested too deep");
}

TEST(StreamReader, AStreamCutAtAnyByteRaisesReadError)
{
    RegisterStreamClasses();
    auto Form = SampleForm();
    const std::string Bytes = StreamOf(Form.get());
    // Every prefix from the empty one up to one byte short of the whole stream; the full stream is
    // never tried.
    for (std::size_t Cut = 0; Cut < Bytes.size(); ++Cut) {
        SCOPED_TRACE(Cut);
        TStreamForm Root(nullptr);
        auto Kept = new TStreamThing(&Root);
        Kept->SetName("Kept");
        TStringStream Stream(Bytes.substr(0, Cut));
        // A cut stream must raise EReadError, never another type, and leave the root as it was.
        EXPECT_THROW(Stream.ReadComponent(&Root), EReadError);
        ExpectNothingLeft(Root, *Kept);
        TStringStream Again(Bytes.substr(0, Cut));
        EXPECT_THROW(Again.ReadComponent(nullptr), EReadError);
        // The dump reads the same format and must refuse each cut stream the same way.
        EXPECT_THROW(DumpComponentStream(Bytes.substr(0, Cut)), EReadError);
    }
}

TEST(StreamReader, AFailedReadUnhooksWhatItMadeFromWhatStays)
{
    RegisterStreamClasses();
    TStreamForm Root(nullptr);
    auto Kept = new TStreamThing(&Root);
    Kept->SetName("Kept");
    const std::string Bytes = HandStream("TStreamForm", "F", {},
                                         With(Child("TStreamControl", "Made",
                                                    [](TWriter& W) {
                                                        W.WritePropName("Link");
                                                        W.WriteIdent("Kept");
                                                    }),
                                              Child("TNoSuchClass", "X")));
    TStringStream Stream(Bytes);
    // Made was read and linked to Kept before the unknown class stopped the read.
    EXPECT_THROW(Stream.ReadComponent(&Root), EClassNotFound);
    // Kept no longer lists the freed component: freeing it now tells nobody gone.
    delete Kept;
    // Zero: Kept was the root's only component, so Made was removed as well.
    EXPECT_EQ(Root.ComponentCount(), 0);
}

TEST(StreamDump, ShowsEachComponentAsABlock)
{
    RegisterStreamClasses();
    auto Form = SampleForm();
    // The root's properties come first, then children without a parent (Label, State) in creation
    // order, then the controls with Button inside Panel. Values at their default such as Level = 0
    // and Offset = 0 are still listed, and Panel's link to the root shows as Owner, not as Form.
    EXPECT_EQ(DumpComponentStream(StreamOf(Form.get())), "object Form: TStreamForm\n"
                                                         "  Level = 0\n"
                                                         "  Title = 'Sample'\n"
                                                         "  Flags = []\n"
                                                         "  Offset = 0\n"
                                                         "  Pen.Link = Panel\n"
                                                         "  Items = <\n"
                                                         "    item\n"
                                                         "      Value = 0\n"
                                                         "      Caption = 'first'\n"
                                                         "      Link = State\n"
                                                         "    end>\n"
                                                         "  Data = {010203}\n"
                                                         "  Points = (\n"
                                                         "    7\n"
                                                         "    -70000)\n"
                                                         "  object Label: TStreamThing\n"
                                                         "    Level = 0\n"
                                                         "    Ratio = -0.25\n"
                                                         "    Kind = thSmall\n"
                                                         "    Flags = [tfItalic]\n"
                                                         "    Color = thcRed\n"
                                                         "    Offset = 0\n"
                                                         "    Items = <>\n"
                                                         "    Lines.Strings = (\n"
                                                         "      'first'\n"
                                                         "      'second')\n"
                                                         "    Link = Button\n"
                                                         "  end\n"
                                                         "  object State: TStreamStateThing\n"
                                                         "    Level = 0\n"
                                                         "    Flags = []\n"
                                                         "    Offset = 0\n"
                                                         "    Items = <>\n"
                                                         "  end\n"
                                                         "  object Panel: TStreamControl\n"
                                                         "    Level = 0\n"
                                                         "    Flags = []\n"
                                                         "    Offset = 0\n"
                                                         "    Pen.Width = 4\n"
                                                         "    Items = <>\n"
                                                         "    Link = Owner\n"
                                                         "    object Button: TStreamControl\n"
                                                         "      Count = 2\n"
                                                         "      Level = 0\n"
                                                         "      Flags = []\n"
                                                         "      Offset = 0\n"
                                                         "      Items = <>\n"
                                                         "      Link = Label\n"
                                                         "    end\n"
                                                         "  end\n"
                                                         "end\n");
}

// A stream of N references resolves them in time linear in N: four times the references take
// about four times as long (each resolved reference was once taken from the front of a list).
TEST(StreamReader, ManyReferencesResolveInLinearTime)
{
    RegisterStreamClasses();
    // Builds a root holding Links collection items, each linking to the same Target.
    const auto StreamOfLinks = [](int Links) {
        TStreamThing Root(nullptr);
        Root.SetName("Root");
        auto Target = new TStreamThing(&Root);
        Target->SetName("Target");
        for (int I = 0; I < Links; ++I)
            static_cast<TThingItem*>(Root.Items()->Add())->SetLink(Target);
        return StreamOf(&Root);
    };
    // Gives back a closure for timing; it keeps Bytes by reference, which holds because Small and
    // Large outlive each call.
    const auto Read = [](const std::string& Bytes, int Links) {
        return [&Bytes, Links] {
            auto Root = ReaderTest::Read(Bytes);
            auto Thing = dynamic_cast<TStreamThing*>(Root.get());
            ASSERT_NE(Thing, nullptr);
            ASSERT_EQ(Thing->Items()->Count(), Links);
            // The last item is checked, so all references must be resolved, not only the first.
            EXPECT_EQ(static_cast<TThingItem*>(Thing->Items()->Items(Links - 1))->Link(),
                      Thing->FindComponent("Target"));
        };
    };
    const int N = 10000;
    const std::string Small = StreamOfLinks(N);
    const std::string Large = StreamOfLinks(4 * N);
    // The input grows four times; 7.0 leaves room for timing noise but not for quadratic growth,
    // near sixteen times.
    EXPECT_TRUE(TestSupport::GrowsLessThan(7.0, Read(Small, N), Read(Large, 4 * N)));
}

// A collection given again drops the references read into its earlier items, in time linear in
// the stream however many references came before (each time once looked at all of them).
TEST(StreamReader, ACollectionGivenAgainAfterManyReferencesReadsInLinearTime)
{
    RegisterStreamClasses();
    const auto StreamOfRepeats = [](int Repeats) {
        // Repeats links on the root, then the Items collection given Repeats times, each time with
        // one item linking to Root.
        return HandStream("TStreamThing", "Root", [Repeats](TWriter& W) {
            for (int I = 0; I < Repeats; ++I) {
                W.WriteStr("Link");
                W.WriteIdent("Root");
            }
            for (int I = 0; I < Repeats; ++I) {
                W.WriteStr("Items");
                W.WriteValue(vaCollection);
                W.WriteListBegin();
                W.WriteStr("Link");
                W.WriteIdent("Root");
                W.WriteListEnd();
                W.WriteListEnd();
            }
        });
    };
    const auto Read = [](const std::string& Bytes) {
        return [&Bytes] {
            auto Root = ReaderTest::Read(Bytes);
            auto Thing = dynamic_cast<TStreamThing*>(Root.get());
            ASSERT_NE(Thing, nullptr);
            // One item at the end: each new Items collection replaces the items of the one before.
            ASSERT_EQ(Thing->Items()->Count(), 1);
            EXPECT_EQ(static_cast<TThingItem*>(Thing->Items()->Items(0))->Link(), Thing);
        };
    };
    const int N = 5000;
    const std::string Small = StreamOfRepeats(N);
    const std::string Large = StreamOfRepeats(4 * N);
    // Each repeat must not look at every reference read before it; the bound of 7.0 for four times
    // the input shows that.
    EXPECT_TRUE(TestSupport::GrowsLessThan(7.0, Read(Small), Read(Large)));
}

// The seeds of the stream's fuzz target are what the writer writes: a test keeps them so.
TEST(StreamReader, TheFuzzSeedsAreWhatTheWriterWrites)
{
    RegisterStreamClasses();
    std::vector<std::pair<std::string, std::string>> Seeds;
    auto Form = SampleForm();
    Seeds.emplace_back("form.tpf", StreamOf(Form.get()));
    TStreamThing Thing(nullptr);
    Thing.SetName("Thing");
    // A value of minus two to the fortieth, well beyond 32 bits.
    Thing.SetBig(-(Int64{1} << 40));
    Thing.SetScale(0);
    Thing.SetLetter('\0');
    // A title of 300 characters, more than 255.
    Thing.SetTitle(std::string(300, 'w'));
    Thing.SetEnabled(false);
    // With WriteExtra set the thing writes its Extra property, which a read would refuse.
    Thing.WriteExtra = true;
    Seeds.emplace_back("thing.tpf", StreamOf(&Thing));
    TStreamForm Empty(nullptr);
    // A form with nothing set, the smallest stream the writer makes.
    Seeds.emplace_back("empty.tpf", StreamOf(&Empty));

    // The corpus folder is found relative to the test fixtures folder, two levels up.
    const std::filesystem::path Folder = std::filesystem::path(TARNWICK_FIXTURES) / ".." / ".." /
                                         "fuzz" / "corpus" / "componentstream";
    for (const auto& [Name, Bytes] : Seeds) {
        SCOPED_TRACE(Name);
        // When goldens are being updated the files are written first, so the check below passes;
        // otherwise the kept files must equal what the writer writes now.
        if (UpdatingGoldens()) {
            std::filesystem::create_directories(Folder);
            std::ofstream(Folder / Name, std::ios::binary) << Bytes;
        }
        std::ifstream In(Folder / Name, std::ios::binary);
        // The whole file is read as bytes; a missing file reads as empty and fails the comparison.
        std::string Kept((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Kept, Bytes) << TestSupport::DumpDifference(Kept, Bytes);
    }
}

} // namespace ReaderTest
